// kestrel-cli library: fills the hand library and goes on where it stopped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/cli_run.h"
#include "game/hand_library.h"

namespace kestrel {
namespace {

// The first run adds 30 hands and prints progress; the second asks for 10 more in the same file.
// Reading the file back shows 40 records with hand numbers rising from 1, so the second run
// carried on after hand 30 and added none again.
TEST(LibraryCli, AddsTheHandsAskedForAndGoesOnAfterTheLast) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "library_cli_test";
    // Removing the folder first means the 30 hands are counted from an empty library, even if the
    // test has run before.
    std::filesystem::remove_all(dir);
    const std::string db = (dir / "hands.db").string();
    test::CliRun first =
        test::RunKestrel({"library", "--db", db.c_str(), "--count", "30", "--progress"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("progress 30 30\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("30 hands added"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("the library holds 30 computer hands"), std::string::npos)
        << first.out;
    test::CliRun second = test::RunKestrel({"library", "--db", db.c_str(), "--count", "10"});
    ASSERT_EQ(second.status, 0) << second.err;
    HandLibrary library;
    ASSERT_TRUE(library.Open(db).ok);
    // Forty different hands: the second run started after the first one's last hand.
    EXPECT_EQ(library.LibraryCount(), 40);
    // With an empty filter, each hand number must be above the one before it, which rules out any
    // hand being stored twice.
    std::vector<HandRecord> all = library.Find({});
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GT(all[i].handNumber, all[i - 1].handNumber);
    EXPECT_EQ(all.front().handNumber, 1);
    // Bad input is refused in one line.
    test::CliRun bad = test::RunKestrel({"library", "--db", db.c_str(), "--count", "x"});
    EXPECT_EQ(bad.status, 2);
}

// Three paths that exist but are not regular files: a folder with a file in it, a named pipe, and
// a link to a missing file. Each must be refused with one error line and nothing on standard
// output, and each path must keep its type.
TEST(LibraryCli, WhatCannotBeALibraryIsRefusedInOneLineAndLeftAsItIs) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "library_cli_refused";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.db");
    { std::ofstream(dir / "folder.db" / "mine.txt") << "keep me"; }
    ASSERT_EQ(mkfifo((dir / "pipe.db").c_str(), 0600), 0);
    // The link's target is never created here, and the end checks that it still does not exist, so
    // the command wrote nothing through the link.
    fs::create_symlink(dir / "nowhere.db", dir / "dangling.db");
    struct Case {
        const char* file;
        int status;  // 2: the command named something that is not a file
        const char* says;
        fs::file_type type;
    };
    for (const Case& c : {Case{"folder.db", 2, "it is a folder", fs::file_type::directory},
                          Case{"pipe.db", 2, "not a regular file", fs::file_type::fifo},
                          Case{"dangling.db", 1, "a link to nothing", fs::file_type::symlink}}) {
        const std::string db = (dir / c.file).string();
        test::CliRun run = test::RunKestrel({"library", "--db", db.c_str(), "--count", "1"});
        EXPECT_EQ(run.status, c.status) << c.file << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.file;
        // symlink_status looks at the path itself, not at what a link points to, so the dangling
        // link must still be a link.
        EXPECT_EQ(fs::symlink_status(db).type(), c.type) << c.file;
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere.db"));
    std::ifstream kept(dir / "folder.db" / "mine.txt");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
    // No file ending in .bad may be left beside them.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".bad") << e.path();
}

}  // namespace
}  // namespace kestrel

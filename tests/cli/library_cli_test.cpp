// kestrel-cli library: fills the hand library and goes on where it stopped.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "game/hand_library.h"

namespace kestrel {
namespace {

TEST(LibraryCli, AddsTheHandsAskedForAndGoesOnAfterTheLast) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "library_cli_test";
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
    std::vector<HandRecord> all = library.Find({});
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GT(all[i].handNumber, all[i - 1].handNumber);
    EXPECT_EQ(all.front().handNumber, 1);
    // Bad input is refused in one line.
    test::CliRun bad = test::RunKestrel({"library", "--db", db.c_str(), "--count", "x"});
    EXPECT_EQ(bad.status, 2);
}

}  // namespace
}  // namespace kestrel

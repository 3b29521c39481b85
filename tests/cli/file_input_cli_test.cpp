// Files named on the command line are read whole, within a limit, and only when they are plain
// files: anything else is refused in one line with status 2, and nothing from a file reaches
// the terminal unescaped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "game/pbn_reader.h"
#include "game/settings_file.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

const char* kDeal = "N:AKQ2.J54.T98.765 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2";

// A folder of its own for each test, removed afterwards.
class FileInputCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "kestrel_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A file that reads as zeros, of the given size, taking no room on the disk.
    std::string Sparse(const std::string& name, std::uintmax_t size) {
        const std::string path = Write(name, "");
        fs::resize_file(path, size);
        return path;
    }
    std::string Fifo(const std::string& name) {
        const std::string path = dir_ + "/" + name;
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string dir_;
};

// What each kind of file is refused with.
struct Refused {
    std::string path, problem;
};

// --settings of every command that takes it: a folder, a device, a pipe and a file far too big
// for a settings file are each named in one line, exit 2.
TEST_F(FileInputCli, SettingsThatCannotBeReadAreRefusedInOneLine) {
    const std::vector<Refused> files = {
        {dir_, "it is a directory"},
        {"/dev/zero", "it is not a file of its own (a device or a pipe)"},
        {Fifo("settings.fifo"), "it is not a file of its own (a device or a pipe)"},
        {Sparse("big.ini", kMaxSettingsBytes + 1), "the file is far too big"},
    };
    const std::vector<std::vector<const char*>> commands = {
        {"play", "--hand", "1"},
        {"rubber", "--max-hands", "1"},
        {"selfplay", "--count", "1"},
        {"decide", "--deal", kDeal, "--dealer", "N"},
        {"evaluate", "--deal", kDeal},
    };
    for (const Refused& f : files)
        for (std::vector<const char*> args : commands) {
            args.push_back("--settings");
            args.push_back(f.path.c_str());
            CliRun r = RunKestrel(args);
            EXPECT_EQ(r.status, 2) << args[0] << " " << f.path;
            EXPECT_EQ(r.err, "kestrel-cli: cannot read the settings file " + f.path + ": " + f.problem + "\n")
                << args[0];
            EXPECT_EQ(r.out, "") << args[0] << " " << f.path;
        }
}

// analyse --pbn and selfplay --deals: a file that holds no boards, a folder, a device, a pipe
// and a file over the limit are each named in one line, exit 2.
TEST_F(FileInputCli, BoardFilesThatCannotBeReadAreRefusedInOneLine) {
    const std::string noBoards = "it holds no boards (a file of deals has [Deal \"...\"] tags)";
    const std::vector<Refused> files = {
        {Write("empty.pbn", ""), noBoards},
        {Write("binary.pbn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)), noBoards},
        {dir_, "it is a directory"},
        {"/dev/zero", "it is not a file of its own (a device or a pipe)"},
        {Fifo("boards.fifo"), "it is not a file of its own (a device or a pipe)"},
        {Sparse("big.pbn", kMaxPbnBytes + 1), "the file is far too big"},
    };
    for (const Refused& f : files) {
        CliRun a = RunKestrel({"analyse", "--pbn", f.path.c_str()});
        EXPECT_EQ(a.status, 2) << f.path;
        EXPECT_EQ(a.err, "kestrel-cli: cannot analyse the boards of " + f.path + ": " + f.problem + "\n");
        EXPECT_EQ(a.out, "") << f.path;
        CliRun s = RunKestrel({"selfplay", "--deals", f.path.c_str()});
        EXPECT_EQ(s.status, 2) << f.path;
        EXPECT_EQ(s.err, "kestrel-cli: cannot play the deals of " + f.path + ": " + f.problem + "\n");
        EXPECT_EQ(s.out, "") << f.path;
    }
}

// Board names and values from a file are escaped in every line that names a board: a terminal
// never receives their control bytes, and the JSON output takes bytes that are not UTF-8.
TEST_F(FileInputCli, BoardNamesAndErrorsFromAFileAreEscaped) {
    // A played board (the first of a known file) under a name of its own, and two broken ones.
    std::ifstream known(std::string(KESTREL_TEST_DATA) + "/analyse_three.pbn");
    std::string played, line;
    while (std::getline(known, line) && !line.empty()) played += line + "\n";
    ASSERT_EQ(played.rfind("[Board \"1\"]\n", 0), 0u);
    played.replace(0, 11, "[Board \"3\x1b[0m\"]");
    const std::string path =
        Write("hostile.pbn", played + "\n[Board \"1\x1b]0;title\x07\"]\n[Dealer \"\x1b[2J\"]\n[Deal \"" + kDeal +
                                 "\"]\n\n[Board \"2\xff\"]\n[Deal \"N:\"]\n");
    const std::string first = "Board 1\\x1b]0;title\\x07: unknown dealer \"\\x1b[2J\"";
    const std::string second = "Board 2\\xff: deal must have four hands, found 0";

    CliRun a = RunKestrel({"analyse", "--pbn", path.c_str()});
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out.rfind("Board 3\\x1b[0m: 7NT by S, vulnerable None\n", 0), 0u) << a.out;
    EXPECT_NE(a.out.find("\nskipped " + first + "\nskipped " + second + "\n"), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find('\x1b'), std::string::npos);

    CliRun s = RunKestrel({"selfplay", "--deals", path.c_str(), "--check"});
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.err, path + ": " + first + "\n" + path + ": " + second + "\n");

    CliRun j = RunKestrel({"analyse", "--pbn", path.c_str(), "--json"});
    EXPECT_EQ(j.status, 0);
    nlohmann::json doc = nlohmann::json::parse(j.out);
    EXPECT_EQ(doc["boards"][0]["board"], "Board 3\x1b[0m");
    ASSERT_EQ(doc["skipped"].size(), 2u);
    EXPECT_EQ(doc["skipped"][0], "Board 1\x1b]0;title\x07: unknown dealer \"\x1b[2J\"");
    EXPECT_EQ(doc["skipped"][1], "Board 2\xef\xbf\xbd: deal must have four hands, found 0");
    EXPECT_EQ(j.out.find('\x1b'), std::string::npos);
}

// A megabyte of blanks inside a deal: the board is read at once by both commands. The suite
// runs under a short time limit.
class FileInputCliLongInput : public FileInputCli {};

TEST_F(FileInputCliLongInput, MegabyteOfBlanksInADeal) {
    const std::string path =
        Write("blanks.pbn", "[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"" + std::string(1 << 20, ' ') + kDeal + "\"]\n");
    CliRun s = RunKestrel({"selfplay", "--deals", path.c_str(), "--check"});
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("1 hands in"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("all invariants hold"), std::string::npos) << s.out;
    CliRun a = RunKestrel({"analyse", "--pbn", path.c_str()});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, "skipped Board 1: no play record\n");
}

}  // namespace
}  // namespace kestrel::test

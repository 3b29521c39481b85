// selfplay --script: the deals a script of the deal generator makes, played to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_run.h"
#include "game/deal_script.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

// SetUp stops the test if the deal program cannot be found. Otherwise it gives each test an empty
// folder named after the test, so files left by one test are never seen by another.
class ScriptCli : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(FindDealProgram().empty())
            << "the deal generator dealer is not installed (Debian package dealer): run scripts/install-deps";
        dir = fs::path(::testing::TempDir()) / "script_cli_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Writes the text to a file in the test's folder, replacing any earlier file of that name, and
    // returns the path ready to pass as an argument.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir;
};

// Six deals are played with seed 21 and --check and saved as PBN. The same script is then run on
// its own with the same count and seed, and each board must give every card to the same owner. The
// dealers must be 1, 2, 3, 4, 1, 2, since i % 4 + 1 starts again at 1 on the fifth board.
TEST_F(ScriptCli, PlaysTheScriptsDealsWithEveryInvariantChecked) {
    const std::string script = std::string(KESTREL_SCRIPT_DIR) + "/1nt-partner.dlr";
    const std::string pbn = (dir / "played.pbn").string();
    CliRun r = RunKestrel({"selfplay", "--script", script.c_str(), "--count", "6", "--seed", "21", "--check",
                           "--pbn", pbn.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("6 hands in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("all invariants hold"), std::string::npos) << r.out;
    // The records played are the script's deals, dealt by the rubber's dealer from South on.
    PbnFile played = ReadPbnFile(pbn);
    ASSERT_EQ(played.boards.size(), 6u) << played.problem;
    std::string text, problem;
    ASSERT_TRUE(ReadDealScript(script, text, problem));
    DealScriptRun run;
    run.count = 6;
    run.seed = 21;
    DealScriptResult made = RunDealScript(text, run);
    ASSERT_EQ(made.boards.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(OwnersOf(played.boards[i].owner), OwnersOf(made.boards[i].owner)) << i;
        EXPECT_EQ(played.boards[i].dealer, static_cast<int>(i % 4) + 1) << i;
    }
    // The same seed plays the same hands.
    CliRun again = RunKestrel({"selfplay", "--script", script.c_str(), "--count", "6", "--seed", "21", "--signature"});
    CliRun once = RunKestrel({"selfplay", "--script", script.c_str(), "--count", "6", "--seed", "21", "--signature"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, once.out);
}

TEST_F(ScriptCli, AScriptErrorOrAScriptThatFindsNothingIsOneLineWithStatusTwo) {
    const std::string broken = Write("broken.dlr", "# two lines\ncondition hcp(north) >> 3\n");
    CliRun e = RunKestrel({"selfplay", "--script", broken.c_str(), "--count", "2"});
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.err, "kestrel-cli: " + broken + ": The script has an error on line 2: syntax error\n");
    EXPECT_EQ(e.out, "");

    // No hand can hold more than 37 points, so no deal ever meets this condition. The one-second
    // limit stops the run long before the billion deals it asks for, and the run ends with status
    // 2.
    const std::string never = Write("never.dlr", "generate 1000000000\ncondition hcp(north) > 37\n");
    CliRun t = RunKestrel({"selfplay", "--script", never.c_str(), "--count", "2", "--time-limit", "1"});
    EXPECT_EQ(t.status, 2);
    EXPECT_EQ(t.err, "kestrel-cli: " + never +
                         ": The script produced no deal within the time limit of 1 second: its condition may be too "
                         "rare or impossible.\n");

    const std::string missing = (dir / "missing.dlr").string();
    CliRun m = RunKestrel({"selfplay", "--script", missing.c_str(), "--count", "2"});
    EXPECT_EQ(m.status, 2);
    // rfind with position 0 checks only the start of the message, since the reason that follows
    // comes from the system.
    EXPECT_EQ(m.err.rfind("kestrel-cli: cannot read the script " + missing + ": ", 0), 0u) << m.err;
}

}  // namespace
}  // namespace kestrel::test

/*
 * Runs deal scripts through the external generator and checks what comes back. Example scripts are
 * run with fixed seeds and each board is recounted by the engine's own evaluation. Other tests
 * cover script errors, time limits, and small shell scripts put in the generator's place to hang,
 * crash, go missing or record their arguments. The last tests hand the boards to SetScriptDeals
 * and check that NewDeal plays them in order before shuffling resumes. Evaluate and those tests
 * work through the global G, so each starts from ResetHandState or EngineTest's setup.
 */
#include "game/deal_script.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/state.h"
#include "game/flow.h"
#include "game/pick_cards.h"
#include "test_util.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test.
fs::path ScratchDir() {
    // The folder is named after the running test and emptied first, so files such as a pid left by
    // an earlier run cannot be read back.
    fs::path dir = fs::path(::testing::TempDir()) / "deal_script_test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A stand-in for the generator: a shell script of the given body, made executable.
std::string FakeProgram(const fs::path& dir, const std::string& body) {
    const fs::path path = dir / "dealer";
    // The unnamed ofstream is closed at the end of this statement, so the script is on disk before
    // its permissions are set and it is run.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // owner_all replaces the mode with read, write and execute for the owner, which the exec
    // needs.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
}

std::string ReadExample(const std::string& name) {
    std::string text, problem;
    // EXPECT rather than ASSERT because this helper returns a value; on failure the test goes on
    // with empty text.
    EXPECT_TRUE(ReadDealScript(std::string(KESTREL_SCRIPT_DIR) + "/" + name, text, problem)) << problem;
    return text;
}

// The tests that run the generator itself need it installed (make test installs it).
class DealScriptTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An ASSERT failing in SetUp skips the test body, so generator tests report the missing
        // package instead of failing on their own.
        ASSERT_FALSE(FindDealProgram().empty())
            << "the deal generator dealer is not installed (Debian package dealer): run scripts/install-deps";
    }
};

// What our own evaluation counts of a board's hands.
struct Counted {
    // Seats and suits are counted from 1 to 4, so index 0 stays zero.
    int hcp[5] = {};
    int length[5][5] = {};  // [seat][suit]
};

Counted Evaluate(const PbnBoard& b) {
    // The hand state is cleared before cards 1 to 52 get the board's owners, so EvaluateHands
    // counts only this board.
    ResetHandState();
    for (int card = 1; card <= 52; ++card) G.CardOwner[card] = b.owner[card];
    EvaluateHands();
    Counted c;
    for (int seat = 1; seat <= 4; ++seat) {
        c.hcp[seat] = G.SeatInfo[seat].HighCardPoints;
        for (int suit = 1; suit <= 4; ++suit) c.length[seat][suit] = G.SuitInfo[seat][suit].Length;
    }
    return c;
}

// Balanced means no suit shorter than two, at most one doubleton and no suit longer than five:
// 5-3-3-2 passes, 4-4-4-1 fails on the singleton and 5-4-2-2 on its two doubletons.
bool Balanced(const Counted& c, int seat) {
    int shortest = 13, doubletons = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        shortest = std::min(shortest, c.length[seat][suit]);
        doubletons += c.length[seat][suit] == 2 ? 1 : 0;
    }
    bool fiveAndMore = false;
    for (int suit = 1; suit <= 4; ++suit) fiveAndMore |= c.length[seat][suit] > 5;
    return shortest >= 2 && doubletons <= 1 && !fiveAndMore;
}

struct Example {
    const char* file;
    std::function<bool(const Counted&)> meets;
};

class ExampleScriptTest : public DealScriptTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleScriptTest, EveryDealMeetsTheScriptsConditionByOurOwnCount) {
    const Example& e = GetParam();
    DealScriptRun run;
    // Thirty boards from a fixed seed give the same deals on every run, so a failure can be
    // replayed.
    run.count = 30;
    run.seed = 4711;
    DealScriptResult r = RunDealScript(ReadExample(e.file), run);
    ASSERT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.boards.size(), 30u);
    for (const PbnBoard& b : r.boards) {
        // The deal is checked to be complete before it is evaluated, so a short board is not
        // counted as a failed condition.
        ASSERT_TRUE(IsCompleteDeal(OwnersOf(b.owner))) << b.name;
        EXPECT_TRUE(e.meets(Evaluate(b))) << e.file << " " << b.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleScriptTest,
    ::testing::Values(
        Example{"1nt-partner.dlr",
                [](const Counted& c) { return Balanced(c, North) && c.hcp[North] >= 15 && c.hcp[North] <= 17; }},
        Example{"major-two-suiter.dlr",
                [](const Counted& c) {
                    const int s = c.length[South][Spades], h = c.length[South][Hearts];
                    return ((s == 5 && h == 4) || (s == 4 && h == 5)) && c.hcp[South] >= 8 && c.hcp[South] <= 15;
                }},
        Example{"slam.dlr",
                [](const Counted& c) { return c.hcp[North] + c.hcp[South] >= 33 && c.hcp[South] >= 12; }},
        Example{"weak-two.dlr",
                [](const Counted& c) {
                    const int s = c.length[South][Spades], h = c.length[South][Hearts];
                    return ((h == 6 && s < 4) || (s == 6 && h < 4)) && c.hcp[South] >= 6 && c.hcp[South] <= 10;
                }}),
    [](const auto& example) {
        // The file name becomes the test name: "1nt-partner.dlr" is cut to "1nt-partner", the dash
        // becomes "_1nt_partner" after the underscore prefix.
        std::string n = example.param.file;
        n = n.substr(0, n.find('.'));
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return "_" + n;
    });

TEST_F(DealScriptTest, TheSameSeedGivesTheSameDealsAndAnotherSeedOthers) {
    const std::string script = ReadExample("weak-two.dlr");
    DealScriptRun run;
    run.count = 5;
    run.seed = 99;
    // Only the card owners are compared, so the same seed must give the same hands, whatever else
    // the boards carry.
    auto deals = [&script](const DealScriptRun& asked) {
        std::vector<CardOwners> out;
        for (const PbnBoard& b : RunDealScript(script, asked).boards) out.push_back(OwnersOf(b.owner));
        return out;
    };
    const auto first = deals(run);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(deals(run), first);
    run.seed = 100;
    // A second seed must change at least one of the five deals.
    EXPECT_NE(deals(run), first);
}

TEST_F(DealScriptTest, AScriptErrorGivesTheGeneratorsMessageAndItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"# North is strong\ncondition hcp(north) > 20\nfrobnicate 3\n", 3, "unknown variable"},
        {"condition hcp(north) > 10\npredeal north SAKQJ, SA\n", 2, "Card predealt twice"},
        {"condition hcp(north) >> 10\n", 1, "syntax error"},
    };
    for (const Case& c : cases) {
        DealScriptRun run;
        run.count = 3;
        DealScriptResult r = RunDealScript(c.script, run);
        EXPECT_TRUE(r.boards.empty()) << c.script;
        EXPECT_EQ(r.line, c.line) << r.problem;
        EXPECT_EQ(r.problem, "The script has an error on line " + std::to_string(c.line) + ": " + c.message)
            << c.script;
    }
}

TEST_F(DealScriptTest, AScriptThatFindsNothingInTimeSaysSoAndStopsTheGenerator) {
    DealScriptRun run;
    run.count = 3;
    // 400 milliseconds appear in the message as 0.4 seconds.
    run.timeLimitMs = 400;
    const auto start = std::chrono::steady_clock::now();
    // No hand holds more than 37 high card points, so the condition never holds and the large
    // generate count keeps the generator busy until it is stopped.
    DealScriptResult r = RunDealScript("generate 1000000000\ncondition hcp(north) > 37\n", run);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(r.timedOut);
    EXPECT_TRUE(r.boards.empty());
    EXPECT_EQ(r.problem,
              "The script produced no deal within the time limit of 0.4 seconds: its condition may be too rare or "
              "impossible.");
    // Not a measure of speed: a run that waited for the generator would take hours.
    EXPECT_LT(seconds, 30.0);
}

TEST_F(DealScriptTest, BoardsBeforeTheTimeLimitAreKept) {
    // A hundred thousand 1NT openings take the generator some twenty seconds.
    DealScriptRun run;
    // Asking for the most deals allowed of a common condition lets the one-second limit cut the
    // run short with some boards already made.
    run.count = kMaxScriptDeals;
    run.timeLimitMs = 1000;
    DealScriptResult r = RunDealScript(ReadExample("1nt-partner.dlr"), run);
    EXPECT_TRUE(r.timedOut);
    ASSERT_FALSE(r.boards.empty());
    EXPECT_LT(r.boards.size(), static_cast<std::size_t>(kMaxScriptDeals));
    EXPECT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_NE(r.problem.find("The script produced only " + std::to_string(r.boards.size()) + " of the " +
                             std::to_string(kMaxScriptDeals) + " deals asked for within the time limit of 1 second"),
              std::string::npos)
        << r.problem;
}

TEST(DealScriptProgram, AGeneratorThatHangsIsKilledAtTheTimeLimit) {
    const fs::path dir = ScratchDir();
    // $$ is the shell's process id; the exec that follows keeps that id for sleep, so the file
    // names the process that must be killed.
    const std::string notePid = "echo $$ > " + (dir / "pid").string() + "\n";
    // One that keeps its output open, and one that closes it and goes on running.
    for (const std::string& body : {notePid + "exec sleep 600", "exec 0<&- 1>&- 2>&-\n" + notePid + "exec sleep 600"}) {
        // The old pid file is removed so a value from the first body is not read for the second.
        fs::remove(dir / "pid");
        DealScriptRun run;
        run.program = FakeProgram(dir, body);
        run.timeLimitMs = 300;
        DealScriptResult r = RunDealScript("condition 1\n", run);
        EXPECT_TRUE(r.timedOut) << body;
        EXPECT_TRUE(r.boards.empty()) << body;
        pid_t pid = 0;
        std::ifstream(dir / "pid") >> pid;
        ASSERT_GT(pid, 0) << body;
        // Killed and reaped: no such process any more.
        EXPECT_EQ(::kill(pid, 0), -1) << body;
        EXPECT_EQ(errno, ESRCH) << body;
    }
}

TEST(DealScriptProgram, AMissingGeneratorIsToldClearly) {
    const fs::path dir = ScratchDir();
    // Looked for in the PATH's absolute folders, then in the extra ones; "." is never used.
    EXPECT_EQ(FindDealProgram("/nonexistent:" + dir.string(), {}), "");
    const std::string fake = FakeProgram(dir, "exit 0");
    EXPECT_EQ(FindDealProgram("/nonexistent:" + dir.string(), {}), fake);
    EXPECT_EQ(FindDealProgram("/nonexistent", {dir.string()}), fake);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    // With the working folder holding the program, "." and the empty entries must still not find
    // it.
    EXPECT_EQ(FindDealProgram(".::", {}), "");
    // The working folder is restored so later tests are not run from the scratch folder.
    fs::current_path(before);

    DealScriptRun run;
    run.program = (dir / "not-there" / "dealer").string();
    DealScriptResult r = RunDealScript("condition 1\n", run);
    EXPECT_TRUE(r.boards.empty());
    EXPECT_EQ(r.problem, "The deal generator " + run.program + " is missing.");
}

TEST(DealScriptProgram, AGeneratorThatCrashesIsToldAndItsGoodBoardsKept) {
    const fs::path dir = ScratchDir();
    DealScriptRun run;
    // The script sends SIGSEGV to itself, which the message reports as signal 11.
    run.program = FakeProgram(dir, "kill -SEGV $$");
    DealScriptResult r = RunDealScript("condition 1\n", run);
    EXPECT_TRUE(r.boards.empty());
    EXPECT_EQ(r.problem, "The deal generator " + run.program + " stopped unexpectedly (signal 11).");

    // A board it printed broken is reported by its number; the others are dealt.
    run.program = FakeProgram(dir, R"(cat > /dev/null
echo '[Board "1"]'
echo '[Dealer "N"]'
echo '[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"]'
echo
echo '[Board "2"]'
echo '[Dealer "N"]'
echo '[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.76A"]'
)");
    run.count = 2;
    r = RunDealScript("condition 1\n", run);
    ASSERT_EQ(r.boards.size(), 1u);
    EXPECT_EQ(r.boards[0].board, "1");
    ASSERT_EQ(r.errors.size(), 1u);
    // rfind from position 0 checks that the error message begins with the board's number.
    EXPECT_EQ(r.errors[0].rfind("Board 2: ", 0), 0u) << r.errors[0];
    EXPECT_EQ(r.problem, "The script produced only 1 of the 2 deals asked for in the deals it generated.");
}

TEST(DealScriptProgram, TheScriptGoesInWithThePrintingActionSeedAndCount) {
    const fs::path dir = ScratchDir();
    DealScriptRun run;
    // The program writes its arguments to one file and copies its input to another.
    run.program = FakeProgram(dir, "echo \"$@\" > " + (dir / "args").string() + "\ncat > " + (dir / "input").string());
    run.seed = 12345;
    run.count = 7;
    RunDealScript("condition hcp(south) > 12\naction printall", run);
    std::string args, input;
    std::getline(std::ifstream(dir / "args"), args);
    std::ifstream in(dir / "input");
    input.assign(std::istreambuf_iterator<char>(in), {});
    // The seed goes in as -s and the count as -p.
    EXPECT_EQ(args, "-s 12345 -p 7");
    // The script's own lines keep their numbers; the last action is the one that counts.
    EXPECT_EQ(input, "condition hcp(south) > 12\naction printall\naction printpbn\n");
}

// ---- The boards as the next deals ---------------------------------------------------------

TEST_F(DealScriptTest, TheBoardsAreTheNextDealsWithTheRubbersDealerAndThenTheShuffleReturns) {
    DealScriptRun run;
    run.count = 2;
    run.seed = 3;
    DealScriptResult r = RunDealScript(ReadExample("1nt-partner.dlr"), run);
    ASSERT_EQ(r.boards.size(), 2u) << r.problem;
    SetScriptDeals("1nt-partner", r.boards);
    EXPECT_EQ(ScriptDealsLeft(), 2);
    // With East as the last dealer, the first board is dealt by South and the second by West.
    G.Dealer = East;  // the rubber's last dealer
    for (int k = 0; k < 2; ++k) {
        NewDeal();
        EXPECT_EQ(OwnersOf(G.CardOwner), OwnersOf(r.boards[k].owner)) << k;
        EXPECT_EQ(G.DealLabel, "Board " + std::to_string(k + 1) + " of 1nt-partner");
        EXPECT_EQ(DealName(), G.DealLabel);
        EXPECT_EQ(G.DealScript, "1nt-partner");
        EXPECT_EQ(G.DealNumbered, 0);
        // The dealer goes round as the rubber's does, whatever the board says.
        EXPECT_EQ(G.Dealer, k == 0 ? South : West);
        for (int seat = 1; seat <= 4; ++seat) {
            int held = 0;
            // Each of the 13 places in every hand must hold a card that G.CardOwner gives to that
            // seat.
            for (int i = 1; i <= 13; ++i) held += G.Hand[seat][i] != 0 && G.CardOwner[G.Hand[seat][i]] == seat;
            EXPECT_EQ(held, 13) << seat;
        }
    }
    EXPECT_EQ(ScriptDealsLeft(), 0);
    // With the queue empty, NewDeal shuffles again: no script name, DealNumbered back to -1, and
    // the dealer after West is North.
    NewDeal();
    EXPECT_EQ(G.DealScript, "");
    EXPECT_EQ(G.DealNumbered, -1);
    EXPECT_EQ(G.Dealer, North);
}

TEST_F(DealScriptTest, BestHandsDoesNotTurnAScriptsBoard) {
    DealScriptRun run;
    run.count = 6;
    run.seed = 8;
    // Boards where East-West hold more than North-South: Best Hands would turn them.
    DealScriptResult r = RunDealScript("condition hcp(east) + hcp(west) > 24\n", run);
    ASSERT_EQ(r.boards.size(), 6u) << r.problem;
    // Best Hands is switched on, and each board must still be dealt exactly as the script made it.
    G.Options.BestHands = -1;
    SetScriptDeals("east-west", r.boards);
    for (const PbnBoard& b : r.boards) {
        NewDeal();
        EXPECT_EQ(OwnersOf(G.CardOwner), OwnersOf(b.owner)) << b.name;
    }
}

}  // namespace
}  // namespace kestrel

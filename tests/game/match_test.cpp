#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bidding/auction_fixture.h"
#include "core/cards.h"
#include "core/text_file.h"
#include "game/flow.h"
#include "game/match.h"
#include "game/saved_game.h"
#include "scoring/duplicate.h"
#include "scoring/rubber.h"
#include "test_util.h"

namespace kestrel {
namespace {

// A host that may force every seat's calls (the auction of a board made to order) and counts
// the boards recorded.
class BoardHost : public test::ScriptedCallHost {
public:
    void MatchChanged() override { ++matchChanges; }
    int matchChanges = 0;
};

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        SetHost(host);
        SetActiveMatch(std::nullopt);
    }
    void TearDown() override { SetActiveMatch(std::nullopt); }
    // A rubber under way: North-South vulnerable with a game, East-West 60 below the line.
    void SetRubber() {
        G.GameScore[1][1] = 120;
        G.GameScore[2][2] = 60;
        G.AboveTheLine[1] = 50;
        G.AboveTheLine[2] = 300;
        G.RubbersWon[1] = 2;
        G.RubbersWon[2] = 1;
        RestorePartScores();
    }
    BoardHost host;
};

TableResult Result(int contract, int doubled, int declarer, int tricks) {
    TableResult r;
    r.played = true;
    r.contract = contract;
    r.doubled = doubled;
    r.declarer = declarer;
    r.tricks = tricks;
    return r;
}

TEST(Duplicate, BoardsDealAndAreVulnerableAsDuplicateBoardsAre) {
    struct Case {
        int board, dealer;
        bool ns, ew;
    } cases[] = {{1, North, false, false}, {2, East, true, false},  {3, South, false, true},
                 {4, West, true, true},    {5, North, true, false}, {8, West, false, false},
                 {9, North, false, true},  {13, North, true, true}, {16, West, false, true},
                 {17, North, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoardDealer(c.board), c.dealer) << "board " << c.board;
        EXPECT_EQ(BoardVulnerable(c.board, 1), c.ns) << "board " << c.board;
        EXPECT_EQ(BoardVulnerable(c.board, 2), c.ew) << "board " << c.board;
    }
}

TEST(Match, TwoBoardMatchScoredInImpsByHand) {
    Match m = MakeMatch({101, 202});
    ASSERT_EQ(m.boards.size(), 2u);
    // Board 1, nobody vulnerable. Here 4S by North makes ten tricks: 120 + 300 = +420. There
    // 2S by North makes ten: 60 + 50 + 60 = +170. North-South gain 250: 6 IMPs (220 to 269).
    m.boards[0].here = Result(44, 0, North, 10);
    m.boards[0].other = Result(42, 0, North, 10);
    // Board 2, North-South vulnerable. Here 3NT by South goes one down: -100. There 4H
    // doubled by East, not vulnerable, makes ten: 240 + 300 + 50 = 590, so -590 for
    // North-South. North-South gain 490: 10 IMPs (430 to 499).
    m.boards[1].here = Result(53, 0, South, 8);
    m.boards[1].other = Result(34, 1, East, 10);
    EXPECT_EQ(m.boards[0].HereScore(), 420);
    EXPECT_EQ(m.boards[0].OtherScore(), 170);
    EXPECT_EQ(m.boards[0].ImpsWon(), 6);
    EXPECT_EQ(m.boards[1].HereScore(), -100);
    EXPECT_EQ(m.boards[1].OtherScore(), -590);
    EXPECT_EQ(m.boards[1].Difference(), 490);
    EXPECT_EQ(m.boards[1].ImpsWon(), 10);
    EXPECT_EQ(m.TotalImps(), 16);
    EXPECT_TRUE(m.Finished());
    EXPECT_EQ(ContractText(m.boards[1].other), "4HX by E");
    EXPECT_EQ(ResultText(m.boards[1].here), "-1");
    EXPECT_EQ(ResultText(m.boards[0].here), "=");
    // A board not yet played at this table counts nothing and is the current one.
    m.boards[1].here = TableResult{};
    EXPECT_EQ(m.TotalImps(), 6);
    ASSERT_NE(m.Current(), nullptr);
    EXPECT_EQ(m.Current()->number, 2);
}

class MatchFileTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("kestrel-match-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "match.json").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        MatchTest::TearDown();
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(MatchFileTest, AMatchComesBackFromItsFile) {
    Match m = MakeMatch({7, 32767, 1});
    for (MatchBoard& b : m.boards) PlayOtherTable(b);
    m.boards[0].here = Result(35, 2, West, 9);
    m.boards[0].here.calls = {0, 35, 1, 2, 0, 0, 0};
    ASSERT_TRUE(WriteMatchFile(path, m).ok);
    MatchRead r = ReadMatchFile(path);
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.damaged) << r.problem;
    ASSERT_TRUE(r.match);
    EXPECT_EQ(*r.match, m);
    // No file, no match and nothing to tell.
    std::filesystem::remove(path);
    r = ReadMatchFile(path);
    EXPECT_FALSE(r.found);
    EXPECT_FALSE(r.match);
    EXPECT_EQ(DamagedMatchMessage(r, path), "");
}

TEST_F(MatchFileTest, ADamagedMatchFileIsSetAsideAndTold) {
    Match m = MakeMatch({7, 8});
    for (MatchBoard& b : m.boards) PlayOtherTable(b);
    const std::string good = MatchText(m);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),          // cut short
        "\x01\x02 not a match",                   // garbage
        replaced("\"dealer\": 3", "\"dealer\": 2"),  // the first board's dealer is not North
        replaced("\"hand\": 7", "\"hand\": 0"),       // no such hand number
        replaced("\"board\": 2", "\"board\": 5"),     // boards out of order
    };
    for (const std::string& text : damaged) {
        std::string problem;
        EXPECT_FALSE(ParseMatch(text, problem)) << text;
        EXPECT_FALSE(problem.empty());
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        MatchRead r = ReadMatchFile(path);
        EXPECT_TRUE(r.damaged);
        EXPECT_FALSE(r.match);
        EXPECT_FALSE(r.keptAs.empty());
        EXPECT_TRUE(std::filesystem::exists(r.keptAs));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_NE(DamagedMatchMessage(r, path).find("could not be read"), std::string::npos);
    }
}

TEST_F(MatchTest, TheOtherTableLeavesTheGameAsItWas) {
    SetRubber();
    G.HandNumber = 1234;
    G.Dealer = West;
    const GameState before = G;
    Match m = MakeMatch({4321});
    PlayOtherTable(m.boards[0]);
    EXPECT_TRUE(m.boards[0].other.played);
    EXPECT_EQ(&GetHost(), &host);
    EXPECT_EQ(G.HandNumber, before.HandNumber);
    EXPECT_EQ(G.Dealer, before.Dealer);
    EXPECT_EQ(G.MatchBoard, 0);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(G.AboveTheLine[side], before.AboveTheLine[side]);
        EXPECT_EQ(G.PartScore[side], before.PartScore[side]);
        EXPECT_EQ(G.RubbersWon[side], before.RubbersWon[side]);
    }
    EXPECT_EQ(host.matchChanges, 0);
    EXPECT_TRUE(host.questions.empty());
}

// The player's table with the computer's proposals accepted is the other table played again:
// the same deal, dealer and vulnerability give the same auction and play, and no IMPs; the
// rubber's pad is not touched and its vulnerability and part scores stand again afterwards.
TEST_F(MatchTest, ABoardIsPlayedOnItsOwnDealAndLeavesTheRubberAlone) {
    SetRubber();
    ASSERT_EQ(G.PartScore[2], 60);
    const GameState rubber = G;
    Match m = MakeMatch({4321, 999});
    for (MatchBoard& b : m.boards) PlayOtherTable(b);
    SetActiveMatch(m);
    G.HumanSeat = South;
    MenuDeal_Click();
    const Match& now = *ActiveMatch();
    const MatchBoard& b = now.boards[0];
    ASSERT_TRUE(b.here.played);
    EXPECT_FALSE(now.boards[1].here.played);
    EXPECT_EQ(host.matchChanges, 1);
    EXPECT_EQ(G.HandNumber, 4321);
    EXPECT_EQ(G.Dealer, North);
    // Board 1: nobody vulnerable, although North-South are in the rubber.
    EXPECT_EQ(G.DealtVulnerable[1], 0);
    EXPECT_EQ(G.DealtVulnerable[2], 0);
    EXPECT_EQ(b.here.calls, b.other.calls);
    EXPECT_EQ(b.here.play, b.other.play);
    EXPECT_EQ(b.here, b.other);
    EXPECT_EQ(b.ImpsWon(), 0);
    // The rubber as it was.
    EXPECT_EQ(G.MatchBoard, 0);
    EXPECT_TRUE(IsVulnerable(1));
    for (int side = 1; side <= 2; ++side) {
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(G.GameScore[row][side], rubber.GameScore[row][side]);
        EXPECT_EQ(G.AboveTheLine[side], rubber.AboveTheLine[side]);
        EXPECT_EQ(G.RubberTotal[side], rubber.RubberTotal[side]);
        EXPECT_EQ(G.RubbersWon[side], rubber.RubbersWon[side]);
        EXPECT_EQ(G.PartScore[side], rubber.PartScore[side]);
    }
    // The next deal is board 2, East dealing, North-South vulnerable.
    host.calls = {Pass, Pass, Pass, Pass};
    MenuDeal_Click();
    const MatchBoard& second = ActiveMatch()->boards[1];
    EXPECT_EQ(G.HandNumber, 999);
    EXPECT_EQ(G.Dealer, East);
    EXPECT_EQ(G.DealtVulnerable[1], -1);
    EXPECT_EQ(G.DealtVulnerable[2], 0);
    // Passed out at this table: a result of 0.
    ASSERT_TRUE(second.here.played);
    EXPECT_EQ(second.here.contract, 0);
    EXPECT_EQ(second.HereScore(), 0);
    EXPECT_EQ(ActiveMatch()->TotalImps(), second.ImpsWon());
    EXPECT_EQ(second.ImpsWon(), Imps(-second.OtherScore()));
    EXPECT_TRUE(ActiveMatch()->Finished());
    EXPECT_EQ(G.RubbersWon[1], 2);
    EXPECT_EQ(G.AboveTheLine[2], 300);
}

// A saved game of another deal is not taken for the board: the board waits for the next hand.
TEST_F(MatchTest, ASavedGameOfAnotherDealIsNotTheBoard) {
    Match m = MakeMatch({4321});
    PlayOtherTable(m.boards[0]);
    SetActiveMatch(m);
    G.HandNumber = 77;
    G.Dealer = South;
    G.SavedGame = SavedGameText();
    SavedGameRecord saved;
    ASSERT_TRUE(ParseSavedGame(G.SavedGame, saved)) << G.SavedGame;
    ASSERT_EQ(saved.hand, 77);
    BeginMatchBoard();
    EXPECT_EQ(G.MatchBoard, 0);
    G.SavedGame.clear();
    BeginMatchBoard();
    EXPECT_EQ(G.MatchBoard, 1);
    EXPECT_EQ(G.HandNumber, 4321);
    EndMatchBoard();
    EXPECT_EQ(G.MatchBoard, 0);
}

}  // namespace
}  // namespace kestrel

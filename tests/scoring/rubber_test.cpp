/*
 * Tests rubber-bridge scoring: the points and explanation of one hand, part scores and games
 * across hands, the end of a rubber, honours, the pad-clearing commands and RubberValue. Each test
 * writes the finished play into the global G, usually through Result, and then calls ScoreHand or
 * another scoring entry point. It checks both G and what the ScoreHost recorded: its log of window
 * commands, the snapshot of G taken when the result was shown, the pad labels and the number of
 * Continue presses. Parameter tables hold the cases for single hands, rubber ends, honours and the
 * restoring of part scores.
 */
#include "scoring/rubber.h"

#include <gtest/gtest.h>

#include "game/flow.h"
#include "scoring/score_host.h"
#include "test_util.h"

namespace kestrel::test {
namespace {

// The fixed sentences of the explanation, as the scorer writes them.
const std::string kVul = "The offense is vulnerable. ";
// Each sentence ends in "a total of ", and the case texts continue with a space before each
// number, so the figures appear with a doubled space, as in " 0 above and  40 below".
const std::string kMinor =
    "The offense gets 20 points below the line for each bid trick and 20 above the line for "
    "every over trick for a total of ";
const std::string kMajor =
    "The offense gets 30 points below the line for each bid trick and 30 above the line for "
    "every over trick for a total of ";
const std::string kNoTrump =
    "The offense gets 40 points for the first and 30 points below the line for each additional "
    "bid trick and 30 above the line for every over trick for a total of ";
// The doubled sentence carries the 50 insult bonus. The redoubled sentence below has none, and the
// case tables show none added for a redouble.
const std::string kDoubled =
    "All points are doubled, because the defense doubled, plus 50 points for the insult for a "
    "total of ";
const std::string kRedoubled =
    "All points are quadrupled, because the offense redoubled for a total of ";

// Routes everything the scorer shows or waits for into sh. The host is set after the base
// fixture's own SetUp has run.
class ScoringTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetHost(sh);
    }

    // The state the play leaves behind: the contract, declarer and the tricks of his side.
    static void Result(int level, int strain, int doubled, int declarer, int tricks) {
        // The contract, double state and trump suit match, so one call describes the whole hand to
        // the scorer.
        G.Contract = MakeBid(level, strain);
        G.DoubleState = doubled;
        G.TrumpSuit = strain;
        G.Declarer = declarer;
        G.Dummy = PartnerOf(declarer);
        // The declaring side is identified by a sum of seats: South 1 plus North 3 gives 4, and
        // West 2 plus East 4 gives 6.
        G.DeclaringSideSum = G.Declarer + G.Dummy;
        // The declaring side takes the given tricks and the other side (3 minus the side) takes
        // the rest of the 13. For example, 4S by South with 13 tricks gives TricksWon[1] = 13 and
        // TricksWon[2] = 0.
        G.TricksWon[SideOf(declarer)] = tricks;
        G.TricksWon[3 - SideOf(declarer)] = 13 - tricks;
    }

    // Records the log, the labels, the state snapshot at the result and the Continue presses that
    // the checks read.
    ScoreHost sh;
};

// Scores held at the largest kept stay there, whatever the hand adds: nothing wraps round.
TEST_F(ScoringTest, ScoresStopAtTheLargestKept) {
    // North-South already hold one game, so a made game in this hand ends the rubber and adds its
    // bonus on top of scores that are already at or near kMaxScore.
    G.GameScore[1][1] = 100;  // North-South won the first game
    G.AboveTheLine[1] = kMaxScore - 5;
    G.RubbersWon[1] = kMaxScore;
    // Four Spades redoubled with three over tricks: game, the rubber and its bonus.
    Result(4, Spades, 2, South, 13);
    ScoreHand();
    // Starting at kMaxScore - 5, the over tricks, slam and rubber bonuses would go far past the
    // limit, but the value is held at kMaxScore.
    EXPECT_EQ(sh.atResult.AboveTheLine[1], kMaxScore);
    EXPECT_EQ(G.RubbersWon[1], kMaxScore);
    EXPECT_EQ(sh.rubberTotal[1], kMaxScore);
    // East-West score nothing in this hand or before it, so their rubber total is 0.
    EXPECT_EQ(sh.rubberTotal[2], 0);
}

// ---------------------------------------------------------------------------------------------
// One hand: every strain family, exact and over tricks, doubling, slams, sets.

struct HandCase {
    const char* name;
    // A hand made with 13 tricks at level 7 has tricks - 6 = 7, which fills the third column of
    // the result line.
    int level, strain, doubled, declarer, tricks;
    // The test gives the offense a 100 game in row 1 to make the side vulnerable, so this hand's
    // points go into row 2.
    bool vulnerable;  // the declaring side has won a game
    // Below is the offense's score toward game; above is its bonus score above the line; penalty
    // is what the defense gets above the line when the contract is set.
    int below, above, penalty;
    const char* caption;
    std::string why;
};

// Lets gtest print a failing parameter by its name.
std::ostream& operator<<(std::ostream& os, const HandCase& c) { return os << c.name; }

class HandScoring : public ScoringTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandScoring, PointsAndExplanation) {
    const HandCase& c = GetParam();
    // Sides are 1 for North-South and 2 for East-West, so 3 minus a side gives the other side.
    int offense = SideOf(c.declarer), defense = 3 - offense;
    if (c.vulnerable) G.GameScore[1][offense] = 100;
    int row = c.vulnerable ? 2 : 1;
    Result(c.level, c.strain, c.doubled, c.declarer, c.tricks);
    ScoreHand();

    EXPECT_EQ(sh.whyAtResult, c.why);
    // The points as they stood when the result was shown (a vulnerable game ends the rubber).
    const GameState& at = sh.atResult;
    // The snapshot is read instead of live G, because a vulnerable game ends the rubber and the
    // later wipe would clear the live pad.
    EXPECT_EQ(at.GameScore[row][offense], c.below);
    EXPECT_EQ(at.GameScore[row][defense], 0);
    EXPECT_EQ(at.AboveTheLine[offense], c.above);
    EXPECT_EQ(at.AboveTheLine[defense], c.penalty);
    // The result on the waiting window, with the level and the tricks over six.
    EXPECT_TRUE(sh.Logged("labels Bidding|Making"));
    // Str puts a space before the number, so 3NT made with 9 tricks logs "result You Won|    3|
    // 3".
    EXPECT_TRUE(sh.Logged("result " + std::string(c.caption) + "|   " + Str(c.level) + "|   " +
                          Str(c.tricks - 6)));
    EXPECT_TRUE(sh.Logged("result Continue||"));
    // The Scoring flag is -1 while the result waits on screen and back to 0 once ScoreHand
    // returns.
    EXPECT_EQ(sh.scoringAtResult, -1);
    EXPECT_EQ(G.Scoring, 0);
    // A part score is kept; a game clears both.
    if (c.below > 0 && c.below < 100) { EXPECT_EQ(at.PartScore[offense], c.below); }
    if (c.below >= 100) { EXPECT_EQ(at.PartScore[offense], 0); }
    // The pad shows what changed.
    auto shown = [this](ScoreLabel kind, int index) {
        // The labels are indexed by the label kind, then by a slot within that kind.
        return sh.labelAtResult[static_cast<int>(kind)][index];
    };
    // The game slots run row by row: row 1 uses slots 1 (North-South) and 2 (East-West), and row 2
    // uses 3 and 4.
    if (c.below > 0) { EXPECT_EQ(shown(ScoreLabel::Game, 2 * (row - 1) + offense), Str(c.below)); }
    if (c.above > 0) { EXPECT_EQ(shown(ScoreLabel::AboveTheLine, offense), Str(c.above)); }
    if (c.penalty > 0) { EXPECT_EQ(shown(ScoreLabel::AboveTheLine, defense), Str(c.penalty)); }
    // Only a game won while vulnerable ends the rubber here.
    const bool rubber = c.vulnerable && c.below >= 100;
    EXPECT_EQ(G.WipeScorePending != 0, rubber);
    // The hand's own score outlasts the pad, the rubber's bonus (two games to none) included.
    EXPECT_EQ(G.HandBelow[offense], c.below);
    // A vulnerable offense holds the only earlier game, so a second game wins the rubber two to
    // none, worth 750.
    EXPECT_EQ(G.HandAbove[offense], c.above + (rubber ? 750 : 0));
    EXPECT_EQ(G.HandBelow[defense], 0);
    EXPECT_EQ(G.HandAbove[defense], c.penalty);
    // The same arithmetic on its own, as an older record is scored again.
    const ContractPoints alone =
        PointsOfContract(c.level, c.strain, c.doubled, c.tricks, c.vulnerable);
    EXPECT_EQ(alone.below, c.below);
    EXPECT_EQ(alone.above, c.above);
    EXPECT_EQ(alone.penalty, c.penalty);
}

// Worked examples from the table. For 2S doubled by East with 9 tricks, 60 below is doubled to
// 120, and 30 over is doubled to 60 plus the 50 insult, giving 110. For 3NT doubled and down
// three, 100 + 200 + 200 = 500, or 200 + 300 + 300 = 800 vulnerable. For 7NT with no tricks, the
// offense is down 13 at 50 each, giving 650.
INSTANTIATE_TEST_SUITE_P(
    Table, HandScoring,
    ::testing::Values(
        HandCase{"MinorExactly", 2, Clubs, 0, South, 8, false, 40, 0, 0, "You Won",
                 kMinor + " 0 above and  40 below the line The grand totals are  0 above and  40 below the line "},
        HandCase{"MinorOverTricks", 3, Diamonds, 0, West, 11, false, 60, 40, 0, "They Won",
                 kMinor + " 40 above and  60 below the line The grand totals are  40 above and  60 below the line "},
        HandCase{"MajorGameOverTrick", 4, Hearts, 0, South, 11, false, 120, 30, 0, "You Won",
                 kMajor + " 30 above and  120 below the line The grand totals are  30 above and  120 below the line "},
        HandCase{"MajorVulnerable", 2, Spades, 0, East, 8, true, 60, 0, 0, "They Won",
                 kVul + kMajor + " 0 above and  60 below the line The grand totals are  0 above and  60 below the line "},
        HandCase{"NoTrumpOne", 1, NoTrump, 0, North, 7, false, 40, 0, 0, "You Won",
                 kNoTrump + " 0 above and  40 below the line The grand totals are  0 above and  40 below the line "},
        HandCase{"NoTrumpGameVulnerable", 3, NoTrump, 0, South, 10, true, 100, 30, 0, "You Won",
                 kVul + kNoTrump + " 30 above and  100 below the line The grand totals are  30 above and  100 below the line "},
        HandCase{"DoubledMadeOverTrick", 2, Spades, 1, East, 9, false, 120, 110, 0, "They Won",
                 kMajor + " 30 above and  60 below the line " + kDoubled +
                     " 110 above and  120 below the line The grand totals are  110 above and  120 below the line "},
        HandCase{"DoubledMadeVulnerable", 3, Clubs, 1, South, 9, true, 120, 50, 0, "You Won",
                 kVul + kMinor + " 0 above and  60 below the line " + kDoubled +
                     " 50 above and  120 below the line The grand totals are  50 above and  120 below the line "},
        HandCase{"RedoubledMadeExactly", 2, Spades, 2, East, 8, false, 240, 0, 0, "They Won",
                 kMajor + " 0 above and  60 below the line " + kRedoubled +
                     " 0 above and  240 below the line The grand totals are  0 above and  240 below the line "},
        HandCase{"RedoubledOverTricksVulnerable", 1, NoTrump, 2, South, 9, true, 160, 240, 0, "You Won",
                 kVul + kNoTrump + " 60 above and  40 below the line " + kRedoubled +
                     " 240 above and  160 below the line The grand totals are  240 above and  160 below the line "},
        HandCase{"SmallSlam", 6, Clubs, 0, West, 12, false, 120, 500, 0, "They Won",
                 kMinor + " 0 above and  120 below the line A small slam nets an additional 500 points. "
                          "The grand totals are  500 above and  120 below the line "},
        HandCase{"SmallSlamVulnerable", 6, Hearts, 0, North, 13, true, 180, 1030, 0, "You Won",
                 kVul + kMajor + " 30 above and  180 below the line A small slam nets an additional 1000 "
                                 "points because we are vulnerable. The grand totals are  1030 above and  "
                                 "180 below the line "},
        HandCase{"GrandSlam", 7, Spades, 0, East, 13, false, 210, 750, 0, "They Won",
                 kMajor + " 0 above and  210 below the line A grand slam nets an additional 750 points. "
                          "The grand totals are  750 above and  210 below the line "},
        HandCase{"GrandSlamVulnerable", 7, NoTrump, 0, South, 13, true, 220, 1500, 0, "You Won",
                 kVul + kNoTrump + " 0 above and  220 below the line A grand slam nets an additional 1500 "
                                   "points because we are vulnerable. The grand totals are  1500 above and  "
                                   "220 below the line "},
        HandCase{"DoubledSlam", 6, Spades, 1, South, 12, false, 360, 550, 0, "You Won",
                 kMajor + " 0 above and  180 below the line " + kDoubled +
                     " 50 above and  360 below the line A small slam nets an additional 500 points. "
                     "The grand totals are  550 above and  360 below the line "},
        HandCase{"SetUndoubled", 3, NoTrump, 0, South, 6, false, 0, 0, 150, "You Set",
                 "The offense set. The defense gets 50 for each trick the offense set by. The totals "
                 "points to put above the line are  150."},
        HandCase{"SetUndoubledVulnerable", 4, Spades, 0, West, 8, true, 0, 0, 200, "They Set",
                 kVul + "The offense set. They are vulnerable. The defense gets 100 for each trick the "
                        "offense set by. The totals points to put above the line are  200."},
        HandCase{"SetDoubledOne", 2, Diamonds, 1, North, 7, false, 0, 0, 100, "You Set",
                 "The offense set. We doubled them, 100 for the first trick, 200 for an additional "
                 "tricks the offense set by. The totals points to put above the line are  100."},
        HandCase{"SetDoubled", 3, NoTrump, 1, South, 6, false, 0, 0, 500, "You Set",
                 "The offense set. We doubled them, 100 for the first trick, 200 for an additional "
                 "tricks the offense set by. The totals points to put above the line are  500."},
        HandCase{"SetDoubledVulnerable", 3, NoTrump, 1, South, 6, true, 0, 0, 800, "You Set",
                 kVul + "The offense set. They are vulnerable. We doubled them, 200 for the first "
                        "trick, 300 for an additional tricks the offense set by. The totals points "
                        "to put above the line are  800."},
        HandCase{"SetRedoubled", 4, Hearts, 2, East, 8, false, 0, 0, 600, "They Set",
                 "The offense set. They redoubled, 200 for the first trick, 400 for an additional "
                 "tricks the offense set by. The totals points to put above the line are  600."},
        HandCase{"SetRedoubledVulnerable", 4, Hearts, 2, East, 8, true, 0, 0, 1000, "They Set",
                 kVul + "The offense set. They are vulnerable. They redoubled, 400 for the first "
                        "trick, 600 for an additional tricks the offense set by. The totals points "
                        "to put above the line are  1000."},
        HandCase{"NoTricksAtAll", 7, NoTrump, 0, North, 0, false, 0, 0, 650, "You Set",
                 "The offense set. The defense gets 50 for each trick the offense set by. The totals "
                 "points to put above the line are  650."}),
    [](const ::testing::TestParamInfo<HandCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// Games and part scores across hands.

TEST_F(ScoringTest, PartScoresAddUpToGameAndTheNextHandIsInRowTwo) {
    // East-West hold a part score of 40 that the game will cancel.
    Result(2, Diamonds, 0, East, 8);
    // East-West's 40 in row 1 is a part score that later hands must clear.
    ScoreHand();
    EXPECT_EQ(G.PartScore[2], 40);
    // 60 for North-South: a part score.
    Result(2, Hearts, 0, South, 8);
    ScoreHand();
    EXPECT_EQ(G.GameScore[1][1], 60);
    EXPECT_EQ(G.PartScore[1], 60);
    EXPECT_EQ(G.PartScore[2], 40);
    EXPECT_FALSE(IsVulnerable(1));
    // 40 more: 100 exceeds 99, a game; both part scores go.
    Result(2, Clubs, 0, North, 8);
    ScoreHand();
    EXPECT_EQ(G.GameScore[1][1], 100);
    EXPECT_EQ(G.PartScore[1], 0);
    EXPECT_EQ(G.PartScore[2], 0);
    EXPECT_TRUE(IsVulnerable(1));
    EXPECT_FALSE(IsVulnerable(2));
    // Row 1 holds a game, so hands are now written into row 2.
    EXPECT_EQ(CurrentGameRow(), 2);
    // The next hand goes into row 2, and the explanation says North-South are vulnerable.
    Result(1, Spades, 0, South, 7);
    ScoreHand();
    EXPECT_EQ(G.GameScore[2][1], 30);
    EXPECT_EQ(G.GameScore[1][1], 100);
    EXPECT_EQ(G.PartScore[1], 30);
    // The explanation starts with the vulnerable sentence, because North-South now hold a game.
    EXPECT_EQ(sh.whyAtResult.rfind(kVul, 0), 0u);
    // One game to none does not end the rubber, so no rubber is counted.
    EXPECT_EQ(G.RubbersWon[1] + G.RubbersWon[2], 0);
}

// West's 3H with 8 tricks is down one, so North-South get 50 above the line. Their 70 part score
// stays, and East-West score nothing below.
TEST_F(ScoringTest, SetContractLeavesPartScoresAlone) {
    G.GameScore[1][1] = 70;
    G.PartScore[1] = 70;
    Result(3, Hearts, 0, West, 8);
    ScoreHand();
    EXPECT_EQ(G.PartScore[1], 70);
    EXPECT_EQ(G.AboveTheLine[1], 50);
    EXPECT_EQ(G.GameScore[1][2], 0);
}

// ---------------------------------------------------------------------------------------------
// The end of the rubber.

struct RubberCase {
    const char* name;
    // Rows and sides are indexed from 1, so row 0 and side 0 are left empty by the leading {} and
    // 0 entries.
    int rows[4][3];  // the game rows before the last hand
    int aboveBefore[3];
    // The last hand is always made exactly, with 6 + level tricks, so its score below the line is
    // known from the level and strain alone.
    int declarer, level, strain;  // the last hand, made exactly
    const char* bonusSentence;
    // The side that gets the rubber bonus (1 or 2) and the size of that bonus.
    int bonusSide, bonus;
    // Decided by the totals, not by who won the games; see the tie cases in the table.
    const char* outcome;
};

std::ostream& operator<<(std::ostream& os, const RubberCase& c) { return os << c.name; }

class RubberEnd : public ScoringTest, public ::testing::WithParamInterface<RubberCase> {};

TEST_P(RubberEnd, BonusTotalsOutcomeAndClearedPad) {
    const RubberCase& c = GetParam();
    for (int row = 1; row <= 3; ++row)
        for (int side = 1; side <= 2; ++side) G.GameScore[row][side] = c.rows[row][side];
    G.AboveTheLine[1] = c.aboveBefore[1];
    G.AboveTheLine[2] = c.aboveBefore[2];
    // The counts start at 3 and 4, so a win shows as 4 and 4 for us and a loss as 3 and 5.
    G.RubbersWon[1] = 3;
    G.RubbersWon[2] = 4;
    G.PartScore[1] = 0;
    G.PartScore[2] = 0;
    G.Options.WhyAlwaysUp = -1;
    Result(c.level, c.strain, 0, c.declarer, 6 + c.level);
    int offense = SideOf(c.declarer);
    // No trump scores 40 for the first trick and 30 for each one after, hearts and spades 30 a
    // level, and clubs and diamonds 20. For example, 3NT gives 100, 4S gives 120 and 5C gives 100.
    int below = c.strain == NoTrump ? 40 + (c.level - 1) * 30 : c.level * (c.strain >= Hearts ? 30 : 20);
    int total[3];
    // Each side's total is its three game rows, its score above the line before the hand, this
    // hand's score below if it declared, and the bonus if it won the rubber.
    for (int side = 1; side <= 2; ++side)
        total[side] = c.rows[1][side] + c.rows[2][side] + c.rows[3][side] + c.aboveBefore[side] +
                      (side == offense ? below : 0) + (side == c.bonusSide ? c.bonus : 0);
    ScoreHand();

    // The whole explanation, hand and rubber, in the Why window.
    std::string why = G.WhyText;
    // The hand's explanation had already been captured when the result was shown, so whatever
    // WhyText holds after it is the rubber sentence.
    EXPECT_EQ(why.substr(sh.whyAtResult.size()), c.bonusSentence);
    EXPECT_TRUE(sh.Logged("why " + why));
    EXPECT_TRUE(sh.Logged("caption " + std::string(c.outcome)));
    bool weWin = std::string(c.outcome) == "You Win";
    EXPECT_EQ(G.RubbersWon[1], weWin ? 4 : 3);
    EXPECT_EQ(G.RubbersWon[2], weWin ? 4 : 5);
    // The totals were shown before the pad was cleared.
    EXPECT_TRUE(sh.Logged("labels We|They"));
    EXPECT_TRUE(sh.Logged("result Rubbers|" + Str(G.RubbersWon[1]) + "|" + Str(G.RubbersWon[2])));
    EXPECT_TRUE(sh.Logged("rubbers WE " + Str(G.RubbersWon[1]) + "\\THEY " + Str(G.RubbersWon[2])));
    // Two waits: the hand's result and the rubbers.
    EXPECT_EQ(sh.continuesPressed, 2);
    // The pad is clear for the next rubber; the part scores are gone.
    for (int r = 1; r <= 3; ++r)
        for (int side = 1; side <= 2; ++side) EXPECT_EQ(G.GameScore[r][side], 0);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(G.AboveTheLine[side], 0);
        EXPECT_EQ(G.RubberTotal[side], 0);
        EXPECT_EQ(G.PartScore[side], 0);
        EXPECT_EQ(PadLabel(sh, ScoreLabel::RubberScore, side), "");
    }
    // The pending flag is still -1 after the pad's values have gone to zero.
    EXPECT_EQ(G.WipeScorePending, -1);
    // The totals shown were the rows, above the line and the bonus.
    EXPECT_EQ(sh.rubberTotal[1], total[1]);
    EXPECT_EQ(sh.rubberTotal[2], total[2]);
    EXPECT_EQ(sh.rubberLabel[1], Str(total[1]));
}

// In WeTwoOne, North-South hold 100 in row 1 and East-West hold 110 in row 2 and 60 in row 3.
// North's 4S adds 120 in row 3, so North-South win two games to one for 500. Their total is 100 +
// 120 + 500 = 720, against 170 for East-West.
INSTANTIATE_TEST_SUITE_P(
    Table, RubberEnd,
    ::testing::Values(
        RubberCase{"WeTwoNil", {{}, {0, 120, 40}, {0, 0, 0}, {}}, {0, 50, 0}, South, 4, Hearts,
                   "We get a 750 bonus for winning 2 out of 2. ", 1, 750, "You Win"},
        RubberCase{"TheyTwoNil", {{}, {0, 0, 100}, {0, 60, 0}, {}}, {0, 0, 0}, East, 3, NoTrump,
                   "They get a 750 bonus for winning 2 out of 2. ", 2, 750, "You Lose"},
        RubberCase{"TheyTwoOne", {{}, {0, 0, 120}, {0, 100, 0}, {}}, {0, 0, 0}, West, 5, Clubs,
                   "They get a 500 bonus for winning 2 out of 3. ", 2, 500, "You Lose"},
        RubberCase{"WeTwoOne", {{}, {0, 100, 0}, {0, 0, 110}, {0, 0, 60}}, {0, 0, 0}, North, 4,
                   Spades, "We get a 500 bonus for winning 2 out of 3. ", 1, 500, "You Win"},
        // They win 2-0 with 100 + 120 + 750 = 970; we hold exactly 970 above: a tie loses.
        RubberCase{"TieLoses", {{}, {0, 0, 100}, {}, {}}, {0, 970, 0}, East, 4, Spades,
                   "They get a 750 bonus for winning 2 out of 2. ", 2, 750, "You Lose"},
        // One point more and the rubber is ours although they won it.
        RubberCase{"OnePointMoreWins", {{}, {0, 0, 100}, {}, {}}, {0, 971, 0}, East, 4, Spades,
                   "They get a 750 bonus for winning 2 out of 2. ", 2, 750, "You Win"}),
    [](const ::testing::TestParamInfo<RubberCase>& p) { return std::string(p.param.name); });

TEST_F(ScoringTest, RubberTotalsShownBeforeTheWipe) {
    G.GameScore[1][1] = 120;
    G.GameScore[1][2] = 40;
    G.AboveTheLine[2] = 300;
    Result(3, NoTrump, 0, South, 9);
    ScoreHand();
    // 120 + 100 + 750 against 40 + 300.
    EXPECT_EQ(sh.label[static_cast<int>(ScoreLabel::RubberScore)][1], "");
    // Gives the first index of an entry in the log, or -1 if it is absent. The ASSERT_GE below
    // stops an absent first entry from passing the order checks that follow.
    auto at = [this](const std::string& entry) {
        for (size_t i = 0; i < sh.log.size(); ++i)
            if (sh.log[i] == entry) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("result You Won|    3|    3"), 0);
    // The hand's result comes first, then the outcome caption, then the rubber counts.
    EXPECT_LT(at("result You Won|    3|    3"), at("caption You Win"));
    EXPECT_LT(at("caption You Win"), at("result Rubbers| 1| 0"));
    EXPECT_EQ(G.RubbersWon[1], 1);
    EXPECT_EQ(G.WhyText,
              kVul + kNoTrump + " 0 above and  100 below the line The grand totals are  0 above and  "
                                "100 below the line We get a 750 bonus for winning 2 out of 2. ");
}

TEST_F(ScoringTest, RubberTotalIsGamesPlusAboveTheLine) {
    G.GameScore[1][2] = 100;
    G.GameScore[2][1] = 110;
    G.GameScore[3][1] = 20;
    G.AboveTheLine[1] = 230;
    G.AboveTheLine[2] = 80;
    // Row 3 is the open row after one game each, so this call sets North-South's part score to
    // their 20 there.
    RestorePartScores();
    // 60 below and 30 above for them: 60 in game 3 is no game yet.
    Result(2, Hearts, 0, West, 9);
    ScoreHand();
    // The rubber goes on, so the host is never given a total and the value stays at -1.
    EXPECT_EQ(sh.rubberTotal[1], -1);
    EXPECT_EQ(G.PartScore[1], 20);
    EXPECT_EQ(G.PartScore[2], 60);
    // 60 more: 120 in game 3, they win two games to one.
    Result(2, Spades, 0, East, 8);
    ScoreHand();
    EXPECT_EQ(sh.rubberTotal[1], 110 + 20 + 230);
    // East-West's 100 in row 1, 120 in row 3, 80 held above, 30 for the over trick of the first
    // hand, and 500 for winning two games to one.
    EXPECT_EQ(sh.rubberTotal[2], 100 + 120 + 80 + 30 + 500);
    // Str puts a space before the number, so 360 becomes " 360".
    EXPECT_EQ(sh.rubberLabel[1], " 360");
    EXPECT_EQ(G.RubbersWon[2], 1);
}

// ---------------------------------------------------------------------------------------------
// Dont Score Hand, a passed-out hand, one-level hands scored without play.

TEST_F(ScoringTest, DontScoreHandShowsTheResultAndWaitsButScoresNothing) {
    G.Options.DontScoreHand = -1;
    // This would be North-South's second game, so scoring it would end the rubber and set
    // WipeScorePending.
    G.GameScore[1][1] = 100;  // a game would end the rubber if it were scored
    G.WhyText = "the last card's reasons";
    Result(4, Spades, 1, South, 10);
    ScoreHand();
    EXPECT_EQ(G.GameScore[2][1], 0);
    EXPECT_EQ(G.AboveTheLine[1], 0);
    EXPECT_EQ(G.RubbersWon[1], 0);
    // The explanation left by the play is not replaced by a scoring explanation.
    EXPECT_EQ(G.WhyText, "the last card's reasons");
    EXPECT_TRUE(sh.Logged("result You Won|    4|    4"));
    EXPECT_EQ(sh.continuesPressed, 1);
    EXPECT_FALSE(sh.Logged("show score"));
    // No game was scored, so no wipe is pending.
    EXPECT_EQ(G.WipeScorePending, 0);
}

TEST_F(ScoringTest, PassedOutHandIsNotScored) {
    // Contract 0 is a passed-out hand, so ScoreHand neither logs anything nor waits.
    G.Contract = 0;
    ScoreHand();
    EXPECT_TRUE(sh.log.empty());
    EXPECT_EQ(sh.continuesPressed, 0);
}

TEST_F(ScoringTest, PadComesUpAndGoesAwayUnlessAlwaysUp) {
    Result(1, Clubs, 0, South, 7);
    ScoreHand();
    EXPECT_TRUE(sh.Logged("show score"));
    // Unless the pad stays up, it is hidden again at the end, as the last thing logged.
    EXPECT_EQ(sh.log.back(), "hide score");
    // Clears the first hand's entries, so the check below sees only the second hand.
    sh.log.clear();
    G.Options.ScoreAlwaysUp = -1;
    Result(1, Clubs, 0, South, 7);
    ScoreHand();
    EXPECT_FALSE(sh.Logged("hide score"));
}

// The hand driver scores a one-level contract without play as made exactly: no declarer, the
// declaring side known only from DeclaringSideSum.
TEST_F(ScoringTest, OneLevelWithoutPlayTheirSide) {
    G.Contract = MakeBid(1, Hearts);
    G.TricksWon[2] = 7;
    G.TricksWon[1] = 6;
    // 6 is West 2 plus East 4, so East-West declare, and 1H made exactly scores 30 for them.
    G.DeclaringSideSum = 6;
    ScoreHand();
    EXPECT_EQ(G.GameScore[1][2], 30);
    EXPECT_EQ(G.PartScore[2], 30);
    EXPECT_TRUE(sh.Logged("result They Won|    1|    1"));
    EXPECT_EQ(G.WhyText,
              kMajor + " 0 above and  30 below the line The grand totals are  0 above and  30 below the line ");
}

TEST_F(ScoringTest, OneLevelWithoutPlayOurSide) {
    G.Contract = MakeBid(1, NoTrump);
    G.TricksWon[1] = 7;
    G.TricksWon[2] = 6;
    // 0 still counts as North-South, just as 4 (South plus North) does.
    G.DeclaringSideSum = 0;
    ScoreHand();
    EXPECT_EQ(G.GameScore[1][1], 40);
    EXPECT_TRUE(sh.Logged("result You Won|    1|    1"));
}

// ---------------------------------------------------------------------------------------------
// Honours, scored when the dummy goes down.

struct HonoursCase {
    const char* name;
    int strain, declarer;
    // Indexed by seat from 1 to 4, with entry 0 unused. Each entry is a space-separated list of
    // card codes.
    const char* cards[5];  // cards that must lie with each seat (1 South .. 4 East)
    // The seat the display marks for the honours, or 0 when there is no bonus.
    int bonus, markedSeat;
};

std::ostream& operator<<(std::ostream& os, const HonoursCase& c) { return os << c.name; }

// Deals the given cards to their seats and the rest, in card order, to whoever has room.
void DealWith(const char* const cards[5]) {
    int count[5] = {};
    // Every card starts unowned, so a card left over from an earlier deal cannot block the fill
    // below.
    for (int card = 1; card <= 52; ++card) G.CardOwner[card] = 0;
    for (int seat = 1; seat <= 4; ++seat)
        for (const std::string& code : SplitWords(cards[seat])) {
            int card = Card(code.c_str());
            ASSERT_NE(card, 0) << code;
            // A card given to two seats stops the deal.
            ASSERT_EQ(G.CardOwner[card], 0) << code;
            G.CardOwner[card] = seat;
            ++count[seat];
        }
    // Each remaining card goes to the first seat, counting from South, that holds fewer than 13
    // cards. For example, with five spades given to North, South fills first, then West, and North
    // takes only eight more.
    for (int card = 1; card <= 52; ++card) {
        if (G.CardOwner[card] != 0) continue;
        int seat = 1;
        while (count[seat] == 13) ++seat;
        G.CardOwner[card] = seat;
        ++count[seat];
    }
}

class Honours : public ScoringTest, public ::testing::WithParamInterface<HonoursCase> {};

TEST_P(Honours, DummyFirstThenDeclarerNeverDefendersNorNoTrump) {
    const HonoursCase& c = GetParam();
    DealWith(c.cards);
    // Result gives the contract, trumps, declarer and dummy; the tricks are then zeroed because
    // honours are scored before any play.
    Result(4, c.strain, 0, c.declarer, 0);
    G.TricksWon[1] = G.TricksWon[2] = 0;
    int side = SideOf(c.declarer);
    ScoreHonours();
    EXPECT_EQ(G.AboveTheLine[side], c.bonus);
    EXPECT_EQ(G.AboveTheLine[3 - side], 0);
    // FindHonours works from the card owners, declarer, dummy and strain alone, and must agree
    // with what ScoreHonours added to the pad.
    const HonoursHeld found = FindHonours(G.CardOwner, c.declarer, PartnerOf(c.declarer), c.strain);
    EXPECT_EQ(found.bonus, c.bonus);
    EXPECT_EQ(found.seat, c.markedSeat);
    // Without a bonus, nothing is shown and nothing waits.
    if (c.bonus == 0) {
        EXPECT_TRUE(sh.log.empty());
        EXPECT_EQ(sh.continuesPressed, 0);
    } else {
        // The marked seat's trump honours are shown with "out", the bonus caption follows, the
        // cards are put "back", and a Continue is waited for.
        std::string mark = "mark " + std::to_string(c.markedSeat) + " " + std::to_string(c.strain);
        ASSERT_EQ(sh.log.size(), 4u);
        EXPECT_EQ(sh.log[0], mark + " out");
        EXPECT_EQ(sh.log[1], "caption " + std::to_string(c.bonus) + " Honors");
        EXPECT_EQ(sh.log[2], mark + " back");
        EXPECT_EQ(sh.log[3], "caption Continue");
        EXPECT_EQ(sh.continuesPressed, 1);
        EXPECT_EQ(PadLabel(sh, ScoreLabel::AboveTheLine, side), Str(c.bonus));
    }
}

// The table expects 150 for all five trump honours in one hand and 100 for A-K-Q-J alone, as with
// K-Q-J-T or A-K-Q-T. Dummy is checked before declarer, the defenders never score, and no trump
// never scores, even with four aces in one hand.
INSTANTIATE_TEST_SUITE_P(
    Table, Honours,
    ::testing::Values(
        // South declares with North the dummy unless said otherwise.
        HonoursCase{"DummyAllFive", Spades, South, {"", "", "", "SA SK SQ SJ ST", ""}, 150, North},
        HonoursCase{"DeclarerFourDummyNothing", Spades, South, {"", "SA SK SQ SJ", "", "", "ST"}, 100, South},
        HonoursCase{"DeclarerAllFive", Spades, South, {"", "SA SK SQ SJ ST", "", "", ""}, 150, South},
        HonoursCase{"DummyFourDeclarerTheTen", Spades, South, {"", "ST", "", "SA SK SQ SJ", ""}, 100, North},
        HonoursCase{"DummyWithoutTheAce", Spades, South, {"", "", "", "SK SQ SJ ST", "SA"}, 0, 0},
        HonoursCase{"FourWithoutTheJack", Spades, South, {"", "", "SJ", "SA SK SQ ST", ""}, 0, 0},
        HonoursCase{"SplitBetweenDeclarerAndDummy", Hearts, South, {"", "HA HK", "", "HQ HJ HT", ""}, 0, 0},
        HonoursCase{"DefendersNeverScore", Spades, South, {"", "", "SA SK SQ SJ ST", "", ""}, 0, 0},
        HonoursCase{"NoTrumpNever", NoTrump, South, {"", "SA HA DA CA", "", "SK SQ SJ ST", ""}, 0, 0},
        HonoursCase{"MinorDeclarer", Clubs, South, {"", "CA CK CQ CJ", "", "CT", ""}, 100, South},
        // East declares hearts with West the dummy holding all five.
        HonoursCase{"TheirDummy", Hearts, East, {"", "", "HA HK HQ HJ HT", "", ""}, 150, West}),
    [](const ::testing::TestParamInfo<HonoursCase>& p) { return std::string(p.param.name); });

TEST_F(ScoringTest, ShowDummyScoresHonours) {
    const char* cards[5] = {"", "", "", "SA SK SQ SJ ST", ""};
    DealWith(cards);
    G.Contract = MakeBid(4, Spades);
    G.TrumpSuit = Spades;
    G.Declarer = South;
    G.Dummy = North;
    // 4 marks North-South as the declaring side, as Result would set it for South and North.
    G.DeclaringSideSum = 4;
    // Putting the dummy down is what scores the honours, here 150 for North's five spades.
    ShowDummy();
    EXPECT_EQ(G.AboveTheLine[1], 150);
    EXPECT_TRUE(sh.Logged("caption 150 Honors"));
}

// Honours of a hand that is abandoned before its score do not stay on the pad; those of a
// scored hand do.
TEST_F(ScoringTest, HonoursOfAnAbandonedHandAreTakenBack) {
    const char* cards[5] = {"", "", "", "SA SK SQ SJ ST", ""};
    DealWith(cards);
    G.AboveTheLine[1] = 40;
    Result(4, Spades, 0, South, 10);
    // The 150 for dummy's honours goes onto the pad at once, making 40 + 150 = 190, before the
    // hand is scored.
    ScoreHonours();
    EXPECT_EQ(G.AboveTheLine[1], 190);
    // The hand was never scored, so its honours are taken off again and the label shows the
    // earlier 40.
    WithdrawUnfinishedHonours();
    EXPECT_EQ(G.AboveTheLine[1], 40);
    EXPECT_EQ(PadLabel(sh, ScoreLabel::AboveTheLine, 1), " 40");
    // Scored this time: the 150 stays.
    ScoreHonours();
    // Once ScoreHand has run, the honours belong to a finished hand, and the withdraw below leaves
    // them.
    ScoreHand();
    WithdrawUnfinishedHonours();
    EXPECT_EQ(G.AboveTheLine[1], 40 + 150 + 0);
    // Ten tricks make 4S exactly, so 120 goes below and nothing goes above for over tricks.
    EXPECT_EQ(G.GameScore[1][1], 120);
}

// The grand totals of a hand are what it adds to the pad: its honours are among them.
TEST_F(ScoringTest, GrandTotalsCountTheHandsHonours) {
    const char* cards[5] = {"", "", "", "SA SK SQ SJ ST", ""};
    DealWith(cards);
    G.AboveTheLine[1] = 40;  // an earlier hand's
    Result(4, Spades, 0, South, 11);
    ScoreHonours();
    ScoreHand();
    // The hand adds 30 for the over trick plus 150 for honours, so its grand total above the line
    // is 180.
    EXPECT_EQ(sh.whyAtResult, kMajor + " 30 above and  120 below the line The grand totals are  180 above and  "
                                       "120 below the line ");
    EXPECT_EQ(sh.atResult.AboveTheLine[1] - 40, 180);
    // The pad shows the earlier 40 plus this hand's 180.
    EXPECT_EQ(PadLabel(sh, ScoreLabel::AboveTheLine, 1), " 220");
}

TEST_F(ScoringTest, NextDealTakesBackHonoursOfTheAbandonedHand) {
    G.AboveTheLine[1] = 100;
    // 100 of the 100 held above the line are honours of a hand that was never scored.
    G.HonoursPending[1] = 100;
    // A whole hand played by the computer.
    G.HumanSeat = 0;
    G.HandNumber = 3;
    G.Dealer = North;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    MenuDeal_Click();
    // By the time of the deal, the pending 100 had been taken off, leaving 0.
    EXPECT_EQ(sh.aboveAtDeal[1], 0);
    EXPECT_EQ(G.HonoursPending[1], 0);
}

// ---------------------------------------------------------------------------------------------
// Restoring part scores, clearing commands, the pad.

struct RestoreCase {
    const char* name;
    int rows[4][3];
    // The part scores expected for North-South and East-West after restoring.
    int part1, part2;
};

std::ostream& operator<<(std::ostream& os, const RestoreCase& c) { return os << c.name; }

class RestoreParts : public ScoringTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreParts, FromTheLatestOpenRow) {
    const RestoreCase& c = GetParam();
    for (int row = 1; row <= 3; ++row)
        for (int side = 1; side <= 2; ++side) G.GameScore[row][side] = c.rows[row][side];
    // Both start at 999, so each case proves the values are overwritten, including with 0.
    G.PartScore[1] = G.PartScore[2] = 999;
    RestorePartScores();
    EXPECT_EQ(G.PartScore[1], c.part1);
    EXPECT_EQ(G.PartScore[2], c.part2);
}

// Part scores come from the latest row that is still open. In RowTwoAfterAGame, North-South won
// row 1, so only East-West's 70 in row 2 counts.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreParts,
    ::testing::Values(RestoreCase{"Empty", {{}, {}, {}, {}}, 0, 0},
                      RestoreCase{"BothInRowOne", {{}, {0, 60, 40}, {}, {}}, 60, 40},
                      RestoreCase{"RowTwoAfterAGame", {{}, {0, 120, 40}, {0, 0, 70}, {}}, 0, 70},
                      RestoreCase{"RowThree", {{}, {0, 120, 0}, {0, 0, 110}, {0, 30, 0}}, 30, 0},
                      // A won game is no part score: a fresh game after one won has none.
                      RestoreCase{"GameJustWonInRowOne", {{}, {0, 120, 40}, {}, {}}, 0, 0},
                      RestoreCase{"TwoGamesWonRowThreeEmpty", {{}, {0, 120, 0}, {0, 0, 110}, {}}, 0, 0}),
    [](const ::testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

// Puts a non-zero value in every kind of score, so each clearing command shows what it clears and
// what it keeps.
void FillScores() {
    G.GameScore[1][1] = 120;
    G.GameScore[2][2] = 60;
    G.AboveTheLine[1] = 50;
    G.AboveTheLine[2] = 300;
    G.RubberTotal[1] = 10;
    G.PartScore[2] = 60;
    G.RubbersWon[1] = 2;
    G.RubbersWon[2] = 5;
}

// Checks only the game rows, the scores above the line and the rubber totals. Part scores and
// rubbers won are checked by each test on its own.
bool ScoresCleared() {
    for (int row = 1; row <= 3; ++row)
        for (int side = 1; side <= 2; ++side)
            if (G.GameScore[row][side] != 0) return false;
    for (int side = 1; side <= 2; ++side)
        if (G.AboveTheLine[side] != 0 || G.RubberTotal[side] != 0) return false;
    return true;
}

TEST_F(ScoringTest, WipeOutScoreKeepsRubbersAndPartScores) {
    FillScores();
    sh.label[static_cast<int>(ScoreLabel::Game)][1] = " 120";
    // The wipe clears the pad and its game label but keeps East-West's 60 part score and the
    // rubbers won.
    WipeOutScore();
    EXPECT_TRUE(ScoresCleared());
    EXPECT_EQ(G.PartScore[2], 60);
    EXPECT_EQ(G.RubbersWon[2], 5);
    EXPECT_EQ(PadLabel(sh, ScoreLabel::Game, 1), "");
}

TEST_F(ScoringTest, ClearScorePadEmptiesLabelsOnlyWhenThePadIsOpen) {
    FillScores();
    sh.label[static_cast<int>(ScoreLabel::Game)][1] = " 120";
    // Unlike the wipe, clearing the pad also drops the part scores, but it keeps the rubbers won.
    MenuClearScorePad();
    EXPECT_TRUE(ScoresCleared());
    EXPECT_EQ(G.PartScore[2], 0);
    EXPECT_EQ(G.RubbersWon[2], 5);
    EXPECT_EQ(PadLabel(sh, ScoreLabel::Game, 1), " 120");  // closed: nothing drawn
    // Once the pad is open, the same command also empties its labels.
    G.ScoreShown = -1;
    MenuClearScorePad();
    EXPECT_EQ(PadLabel(sh, ScoreLabel::Game, 1), "");
}

TEST_F(ScoringTest, ClearRubberScoresChangesTheCaptionOnly) {
    FillScores();
    MenuClearRubberScores();
    EXPECT_EQ(G.RubbersWon[1], 0);
    EXPECT_EQ(G.RubbersWon[2], 0);
    EXPECT_EQ(G.AboveTheLine[2], 300);
    // Only the counts are cleared: the single log entry is the rubbers caption, and the pad's
    // scores stay.
    EXPECT_EQ(sh.log, std::vector<std::string>{"rubbers WE  0\\THEY  0"});
}

TEST_F(ScoringTest, ClearAllScores) {
    FillScores();
    MenuClearAllScores();
    EXPECT_TRUE(ScoresCleared());
    EXPECT_EQ(G.PartScore[2], 0);
    EXPECT_EQ(G.RubbersWon[1] + G.RubbersWon[2], 0);
    EXPECT_TRUE(sh.Logged("rubbers WE  0\\THEY  0"));
}

TEST_F(ScoringTest, RubbersCaptionWritesBothCounts) {
    G.RubbersWon[1] = 12;
    G.RubbersWon[2] = 3;
    // Str puts a space before each count, which gives the double space after "WE" and "THEY".
    EXPECT_EQ(RubbersCaption(), "WE  12\\THEY  3");
}

TEST_F(ScoringTest, LoadScorePadLeavesZeroLabelsEmpty) {
    G.GameScore[1][2] = 70;
    G.AboveTheLine[1] = 50;
    LoadScorePad();
    // Non-zero scores get a label with a leading space; zero scores leave the label empty.
    EXPECT_EQ(PadLabel(sh, ScoreLabel::Game, 2), " 70");
    EXPECT_EQ(PadLabel(sh, ScoreLabel::Game, 1), "");
    EXPECT_EQ(PadLabel(sh, ScoreLabel::AboveTheLine, 1), " 50");
    EXPECT_EQ(PadLabel(sh, ScoreLabel::AboveTheLine, 2), "");
}

// What a result is worth to the declaring side in the rubber: the points, plus a game at 300 and
// a part score at 100 as in an unfinished rubber; the rubber's bonus when a game ends it.
TEST(RubberValue, PointsPlusWhatTheRubberGains) {
    struct Case {
        const char* what;
        // Indexed by side from 1 to 2, with entry 0 unused, so {} means neither side.
        bool vulnerable[3];
        int partScore[3];
        int level, strain, doubled, tricks;
        int value;
    } cases[] = {
        {"a new part score", {}, {}, 2, Spades, 0, 8, 60 + 100},
        {"an overtrick on a part score", {}, {}, 2, Spades, 0, 9, 90 + 100},
        {"added to a part score held", {false, false, false}, {0, 40, 0}, 1, Clubs, 0, 7, 20},
        {"a part score that completes the game", {}, {0, 60, 0}, 2, Diamonds, 0, 8, 40 + 300 - 100},
        {"a game wipes the other side's part score", {}, {0, 0, 70}, 4, Hearts, 0, 10, 120 + 300 + 100},
        {"the first game with the other side's game held", {false, false, true}, {}, 3, NoTrump, 0, 9, 100 + 300},
        {"the second game: 750, the game held goes", {false, true, false}, {}, 3, NoTrump, 0, 9, 100 + 750 - 300},
        {"the third game: 500", {false, true, true}, {}, 4, Spades, 0, 10, 120 + 500},
        {"a doubled part score that is game", {}, {}, 2, Hearts, 1, 8, 120 + 50 + 300},
        {"a slam, not vulnerable", {}, {}, 6, Spades, 0, 12, 180 + 500 + 300},
        {"set two, vulnerable, doubled", {false, true, false}, {}, 4, Spades, 1, 8, -500},
        {"set one", {}, {0, 60, 0}, 3, Clubs, 0, 8, -50},
    };
    for (const Case& k : cases) {
        RubberPosition p;
        for (int side = 1; side <= 2; ++side) {
            p.vulnerable[side] = k.vulnerable[side];
            p.partScore[side] = k.partScore[side];
        }
        // Every case is valued for side 1, North-South, as the declaring side.
        EXPECT_EQ(RubberValue(p, 1, k.level, k.strain, k.doubled, k.tricks), k.value) << k.what;
    }
}

}  // namespace
}  // namespace kestrel::test


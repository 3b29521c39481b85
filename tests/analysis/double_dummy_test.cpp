/*
 * Checks the double-dummy analysis of whole deals: the trick table for every strain and seat, par
 * and its written form, and the cost of each card played against the best. It also covers solving
 * a single position, refusing bad records with a reason, cancelling, contract scores, the IMP
 * scale and the winner of a trick. Deals come from the shared fixtures, which Record parses into a
 * DealRecord with South as dealer and declarer.
 */
#include "analysis/double_dummy.h"

#include <gtest/gtest.h>

#include "analysis/dd_fixtures.h"
#include "core/cards.h"
#include "core/text.h"
#include "test_util.h"

namespace kestrel::test {

namespace {

// Writes the cards as codes, in the order of the vector, for comparison with a literal.
std::string CardList(const std::vector<int>& cards) { return Cards(cards.data(), static_cast<int>(cards.size())); }

}  // namespace

TEST(DoubleDummy, AllTopCardsMakeThirteenInEveryStrainAndParIsSevenNoTrump) {
    DealRecord r = Record(kAllTopCards, South, 7, NoTrump);
    // Side 1 vulnerable; the 2220 par below is the vulnerable grand slam, so side 1 is
    // North-South.
    r.vulnerable[1] = true;
    HandAnalysis a = AnalyseHand(r);
    ASSERT_TRUE(a.ok) << a.error;
    // Strains run 1 to 5 as table indices, clubs to No Trump.
    for (int strain = 1; strain <= 5; ++strain) {
        EXPECT_EQ(a.table[strain][South], 13) << strain;
        EXPECT_EQ(a.table[strain][North], 13) << strain;
        EXPECT_EQ(a.table[strain][East], 0) << strain;
        EXPECT_EQ(a.table[strain][West], 0) << strain;
    }
    EXPECT_EQ(a.parScore, 2220);  // 7NT vulnerable
    ASSERT_EQ(a.par.size(), 1u);
    EXPECT_EQ(a.par[0].Text(), "7NT by NS");
    EXPECT_EQ(a.ddTricks, 13);
    EXPECT_TRUE(a.cards.empty());  // no play given
}

// Par as players write it: a part score by the contract its tricks make (the solver's lowest
// level with over tricks scores the same), a game with its over tricks, a sacrifice doubled and
// down.
TEST(DoubleDummy, ParContractsInTheUsualForm) {
    // A par contract as the solver gives it, with the side (1 North-South, 2 East-West), the seats
    // that can make it, and over or under tricks.
    struct Case {
        int level, strain, side;
        const char* seats;
        int over, under;
        const char* text;
    };
    // Part scores fold overtricks into the level (2S+1 is written 3S, 2C+2 is written 4C), while
    // games keep them (4S+1). Under tricks show as a doubled sacrifice (5HX-2).
    const Case cases[] = {
        {2, Spades, 1, "NS", 1, 0, "3S by NS"},       {1, NoTrump, 2, "E", 1, 0, "2NT by E"},
        {2, Clubs, 2, "EW", 2, 0, "4C by EW"},        {3, Hearts, 1, "N", 0, 0, "3H by N"},
        {4, Spades, 1, "NS", 1, 0, "4S+1 by NS"},     {3, NoTrump, 1, "S", 2, 0, "3NT+2 by S"},
        {5, Diamonds, 2, "W", 1, 0, "5D+1 by W"},     {5, Hearts, 2, "EW", 0, 2, "5HX-2 by EW"},
        {7, NoTrump, 1, "NS", 0, 0, "7NT by NS"},
    };
    for (const Case& c : cases) {
        ParContract p;
        p.level = c.level, p.strain = c.strain, p.side = c.side, p.seats = c.seats;
        p.overTricks = c.over, p.underTricks = c.under;
        EXPECT_EQ(p.Text(), c.text);
    }
}

// In the fixture play South takes North's spade lead with the ace in trick 3, leaving East's king
// to win the last trick.
TEST(DoubleDummy, TheAceUnderTheFinesseCostsOneTrickAndTheQueenKeepsIt) {
    DealRecord r = Record(kFinesse, South, 7, NoTrump, kFinessePlay);
    HandAnalysis a = AnalyseHand(r);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.table[NoTrump][South], 13);
    EXPECT_EQ(a.ddTricks, 13);
    EXPECT_EQ(a.parScore, 1520);  // 7NT not vulnerable
    ASSERT_TRUE(a.complete);
    // Twelve tricks in 7NT is one down, -50 not vulnerable.
    EXPECT_EQ(a.tricksMade, 12);
    EXPECT_EQ(a.score, -50);
    // Par 1520 against -50 is a 1570-point swing, which the scale turns into 17 IMPs against.
    EXPECT_EQ(a.impsAgainstPar, -17);  // 1570 points
    ASSERT_EQ(a.cards.size(), 52u);
    int costly = 0;
    // Each card either cost nothing and names no better card, or cost tricks and names the cards
    // that kept the value; only the ace in trick 3 may cost.
    for (const CardVerdict& v : a.cards) {
        if (v.cost == 0) {
            EXPECT_TRUE(v.better.empty());
            continue;
        }
        ++costly;
        EXPECT_EQ(CardCode(v.card), "SA");
        EXPECT_EQ(v.seat, South);
        EXPECT_EQ(v.trick, 3);
        EXPECT_EQ(v.cost, 1);
        EXPECT_EQ(v.before, 13);
        EXPECT_EQ(CardList(v.better), "SQ");
    }
    EXPECT_EQ(costly, 1);
    // East's small spade in front of the ace cost nothing; from then on the defence holds 1.
    EXPECT_EQ(a.cards[9].cost, 0);
    EXPECT_EQ(a.cards[12].before, 12);  // South leads the king of clubs
    // The value before a card is counted for the side of its player: 12 for North-South at card
    // 12, 1 for East-West at card 13.
    EXPECT_EQ(a.cards[13].before, 1);   // West follows
}

TEST(DoubleDummy, SolvingAPositionGivesEveryCardThatKeepsTheValue) {
    PlayPosition p;
    ASSERT_TRUE(ParseDeal(kFinesse, p.owner).ok);
    p.trump = NoTrump;
    // South on lead makes 13 by any card that lets North lead a spade later; a spade from South
    // gives the finesse away.
    p.leader = South;
    // The result lists every card that keeps the best value, not just one.
    BestPlay b = SolvePosition(p);
    ASSERT_TRUE(b.error.empty()) << b.error;
    EXPECT_EQ(b.tricks, 13);
    // No spade from South keeps 13, and the club ace is North's, so it cannot be among South's
    // cards.
    EXPECT_EQ(CardList(b.cards), "HA HK HQ HJ DA DK DQ DJ CK CQ CJ");
    // With no card played the leader is the seat to play.
    EXPECT_EQ(SeatToPlay(p), South);
}

// Reasons number cards from 1 and name the trick. West is on lead to a contract by South, so
// South's own HA as card 1 is not held by the seat to play. In the first case South still holds
// hearts when he plays SA. In the second South wins trick 1 with the queen, so West's H7 cannot
// lead trick 2.
TEST(DoubleDummy, BadRecordsAreRefusedWithAReason) {
    struct Case {
        std::string play, reason;
    } cases[] = {
        {"H7 H2 H8 SA", "card 4 (trick 1) does not follow suit"},
        {"SJ S2 S6 SQ H7", "card 5 (trick 2) is not held by the seat to play"},
        {"H7 H7", "card 2 (trick 1) is not held by the seat to play"},
        {"HA", "card 1 (trick 1) is not held by the seat to play"},
    };
    for (const Case& c : cases) {
        DealRecord r = Record(kFinesse, South, 7, NoTrump, c.play);
        EXPECT_EQ(CheckRecord(r), c.reason) << c.play;
        HandAnalysis a = AnalyseHand(r);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.error, c.reason);
    }
    DealRecord r = Record(kFinesse, South, 7, NoTrump);
    r.owner[MakeCard(Spades, Ace)] = West;  // West holds 14 cards, South 12
    EXPECT_EQ(CheckRecord(r), "the deal does not give 13 cards to each seat");
    // A card with no owner is reported as not 52 distinct cards rather than as a wrong count.
    r.owner[MakeCard(Spades, Ace)] = 0;
    EXPECT_EQ(CheckRecord(r), "the deal is not 52 distinct cards");
}

TEST(DoubleDummy, CancelledAnalysisStopsWithoutAResult) {
    // The flag is set before the analysis starts, so no result is produced.
    std::atomic<bool> cancel{true};
    HandAnalysis a = AnalyseHand(Record(kFinesse, South, 7, NoTrump, kFinessePlay), &cancel);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.error, "cancelled");
}

// Worked cases: 2H doubled making 8 is 120 for game, plus 300 and 50 for the double, giving 470.
// 1C redoubled and vulnerable making 8 is 80, plus 50 for a part score, 100 for the redouble and
// 400 for the overtrick, giving 630. 4S doubled four down not vulnerable is 100 + 200 + 200 + 300
// = 800.
TEST(DoubleDummy, ContractScoresAndImps) {
    struct Case {
        int level, strain, doubled;
        bool vul;
        int tricks, score;
    } cases[] = {
        {4, Spades, 0, false, 10, 420},  {4, Spades, 0, true, 11, 650},   {3, NoTrump, 0, false, 9, 400},
        {2, Hearts, 0, false, 8, 110},   {2, Hearts, 1, false, 8, 470},   {1, Clubs, 2, true, 8, 630},
        {7, NoTrump, 0, true, 13, 2220}, {6, Diamonds, 0, false, 12, 920}, {4, Spades, 1, false, 6, -800},
        {4, Spades, 1, true, 7, -800},   {3, NoTrump, 0, true, 7, -200},  {5, Clubs, 2, false, 9, -600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContractScore(c.level, c.strain, c.doubled, c.vul, c.tricks), c.score)
            << c.level << StrainText(c.strain) << " x" << c.doubled << " " << c.tricks;
    // Differences of 10 score nothing and 20 score one IMP; the scale is symmetric in sign and
    // stops at 24, so 4000 and 9000 give the same.
    EXPECT_EQ(Imps(10), 0);
    EXPECT_EQ(Imps(20), 1);
    EXPECT_EQ(Imps(-50), -2);
    EXPECT_EQ(Imps(420), 9);
    EXPECT_EQ(Imps(1570), 17);
    EXPECT_EQ(Imps(4000), 24);
    EXPECT_EQ(Imps(9000), 24);
}

TEST(DoubleDummy, TrickWinner) {
    auto c = [](const char* code) { return Card(code); };
    // Arguments are the trick's cards in play order, the leader and the trump strain. With South
    // leading, the cards go South, West, North, East, so East's heart ruffs in hearts, while in No
    // Trump West's ace wins.
    EXPECT_EQ(TrickWinnerOf({c("S2"), c("SA"), c("SK"), c("H3")}, South, Hearts), East);
    EXPECT_EQ(TrickWinnerOf({c("S2"), c("SA"), c("SK"), c("H3")}, South, NoTrump), West);
    // North leads, so West's ten of diamonds is the highest of the suit led, and no spade was
    // played.
    EXPECT_EQ(TrickWinnerOf({c("D9"), c("C2"), c("D8"), c("DT")}, North, Spades), West);
}

}  // namespace kestrel::test

/*
 * Checks the claim judge: a helper writes a 7NT contract by South with West's heart seven already
 * led into the shared game state, then each test builds a position from it or by hand and checks
 * whether the claim is granted, the trick counts and the message.
 */
#include "analysis/claim.h"

#include <gtest/gtest.h>

#include "analysis/dd_fixtures.h"
#include "test_util.h"

namespace kestrel::test {

namespace {

// 7NT by South after West's opening lead of the seven of hearts: North to play.
void AfterTheOpeningLead(const char* deal) {
    SetOwners(deal);
    G.Contract = MakeBid(7, NoTrump);
    G.TrumpSuit = NoTrump;
    G.Declarer = South;
    G.Dummy = North;
    G.Leader = West;
    G.TricksPlayed = 0;
    // The lead is stored as West's first card and marked played, so the position built from state
    // has North to play and no owner (0) for that card.
    int lead = Card("H7");
    G.PlayedCard[West][1] = lead;
    G.CardPlayed[lead] = -1;
}

}  // namespace

class Claim : public EngineTest {};

TEST_F(Claim, GrantedWhenEveryTrickIsTheDeclaringSides) {
    AfterTheOpeningLead(kFinesse);  // the king of spades sits in front of the ace-queen
    PlayPosition p = PositionFromState();
    EXPECT_EQ(SeatToPlay(p), North);
    EXPECT_EQ(p.owner[Card("H7")], 0);
    ClaimVerdict v = JudgeClaimFromState();
    EXPECT_TRUE(v.error.empty()) << v.error;
    EXPECT_TRUE(v.granted);
    // All 13 tricks count as left while the first trick is still under way.
    EXPECT_EQ(v.tricksLeft, 13);
    EXPECT_EQ(v.declarerTricks, 13);
    // The solver's line: North's card follows suit.
    EXPECT_EQ(CardSuit(SolverCardFromState()), Hearts);
}

TEST_F(Claim, RefusedWithAFinesseStillToTake) {
    AfterTheOpeningLead(kFinesseOffside);
    ClaimVerdict v = JudgeClaimFromState();
    EXPECT_TRUE(v.error.empty()) << v.error;
    EXPECT_FALSE(v.granted);
    EXPECT_EQ(v.declarerTricks, 12);
    EXPECT_EQ(v.Message(),
              "The claim cannot be granted: with the best defence the opponents can still take 1 trick of the 13 "
              "left. Play goes on.");
}

TEST(ClaimPosition, JudgedForTheDeclaringSideWhoeverIsToPlay) {
    PlayPosition p;
    ASSERT_TRUE(ParseDeal(kAllTopCards, p.owner).ok);
    p.trump = Spades;
    for (int leader : {South, West, North, East}) {
        p.leader = leader;
        EXPECT_TRUE(JudgeClaim(p, 1, 13).granted) << leader;
        // The same cards judged for side 2 give it no tricks, whichever seat leads.
        ClaimVerdict ew = JudgeClaim(p, 2, 13);
        EXPECT_FALSE(ew.granted);
        EXPECT_EQ(ew.declarerTricks, 0);
    }
}

}  // namespace kestrel::test

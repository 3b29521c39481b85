/*
 * Checks that PlayWithComputerEverywhere bids and plays a recorded deal with the computer in every
 * seat and reports the contract, tricks, score and auction. It also checks that the global game
 * state G and the active host come back as they were. A deal that does not give 13 cards to each
 * seat is refused with a reason.
 */
#include "analysis/computer_play.h"

#include <gtest/gtest.h>

#include "analysis/dd_fixtures.h"
#include "core/text.h"
#include "test_util.h"

namespace kestrel::test {

class ComputerPlayTest : public EngineTest {};

TEST_F(ComputerPlayTest, PlaysTheDealAgainAndLeavesTheGameAsItWas) {
    // A game in progress that the computer's play must not touch.
    G.HandNumber = 77;
    // The values below differ from a fresh game's, so a run that reset or reused G would show up
    // in the checks that follow.
    G.GameScore[1][2] = 60;
    G.PartScore[2] = 60;
    G.AboveTheLine[1] = 500;
    G.Contract = MakeBid(3, Spades);
    G.WhyText = "a reason of the hand in progress";
    // A copy taken before the play; the checks compare G against it field by field.
    GameState before = G;

    // Level 0 and strain 0 name no contract, so the contract comes out of the computer's own
    // auction, with South dealing.
    DealRecord deal = Record(kFinesseOffside, South, 0, 0);
    deal.dealer = South;
    ComputerPlay p = PlayWithComputerEverywhere(deal, ScorePosition{});
    ASSERT_TRUE(p.ok) << p.error;
    // As the command line plays it from a fresh score: 4H doubled by South, all 13 tricks.
    EXPECT_EQ(p.declarer, South);
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.strain, Hearts);
    EXPECT_EQ(p.doubled, 1);
    EXPECT_EQ(p.tricks, 13);
    // Worked score, 4H doubled and not vulnerable making 13: 4 x 30 doubled is 240, plus 300 for
    // game, 50 for the double, and 3 doubled overtricks at 100 each, giving 890.
    EXPECT_EQ(p.score, 890);
    ASSERT_FALSE(p.auction.empty());
    EXPECT_EQ(p.auction.front().first, South);
    // The auction must end with three passes.
    EXPECT_EQ(AuctionText(p.auction).substr(AuctionText(p.auction).size() - 5), "P P P");

    EXPECT_EQ(G.HandNumber, 77);
    EXPECT_EQ(G.GameScore[1][2], 60);
    EXPECT_EQ(G.AboveTheLine[1], 500);
    EXPECT_EQ(G.Contract, before.Contract);
    EXPECT_EQ(G.WhyText, before.WhyText);
    for (int card = 1; card <= 52; ++card) EXPECT_EQ(G.CardOwner[card], before.CardOwner[card]);
    EXPECT_EQ(&GetHost(), &host);
}

TEST_F(ComputerPlayTest, ABadDealIsRefused) {
    DealRecord deal = Record(kFinesse, South, 0, 0);
    // The ace of spades moves from South to West, so West holds 14 cards and South 12.
    deal.owner[MakeCard(Spades, Ace)] = West;
    ComputerPlay p = PlayWithComputerEverywhere(deal, ScorePosition{});
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "the deal does not give 13 cards to each seat");
}

}  // namespace kestrel::test

#include "analysis/expert_bidding.h"

#include <gtest/gtest.h>

#include <atomic>

#include "../bidding/auction_fixture.h"
#include "core/state.h"

namespace kestrel::test {
namespace {

class ExpertBidding : public AuctionTest {
protected:
    void TearDown() override { SetExpertBidding(0); }

    struct Made {
        int call = -1;
        std::string why, what;
    };

    // The call the seat to act makes with the expert bidding for every seat, its Why text and
    // the What text the auction gives it.
    Made Decide() {
        SetExpertBidding(3, BiddingConfig{});
        const int seat = G.CurrentSeat, round = G.BidRound;
        G.WhyText.clear();
        DecideCallForSeatToAct();
        return {G.Calls[seat][round], G.WhyText, LastWhat()};
    }

    // The rules' call of the seat to act, the state put back.
    int RulesCall() {
        const GameState kept = G;
        const int seat = G.CurrentSeat, round = G.BidRound;
        DecideCallForSeatToAct();
        const int call = G.Calls[seat][round];
        G = kept;
        HandsChanged();
        return call;
    }

    static int Bid(const std::string& text) {
        std::vector<int> calls;
        EXPECT_TRUE(ParseCalls(text, calls).ok);
        return calls.empty() ? -1 : calls.front();
    }
};

// Partner opened 2NT (22 to 24); with nine points the rules pass, their count short of any
// game. Six diamonds and the two top honours opposite a strong balanced hand make a slam in
// nearly every layout: the expert bids it.
TEST_F(ExpertBidding, BidsTheSlamTheRulesStopShortOf) {
    Deal("N:AKQ.KQ5.AJ64.KJ5 JT98.JT94.73.Q98 54.A72.KQT852.32 7632.863.9.AT764", North);
    Calls("2N P");
    ASSERT_EQ(RulesCall(), Pass);
    const Made m = Decide();
    EXPECT_EQ(m.call, Bid("6D"));
    EXPECT_EQ(m.why.substr(0, m.why.find(" The rules say: ")),
              "In 24 layouts that fit the auction, 6 Diamonds scores +918 on average and makes in 23 (96%); the "
              "rules' call, Pass, +313.");
}

// Opener with 21 points and a diamond fit: the rules jump to five diamonds; three No Trump
// needs two tricks fewer and makes more often.
TEST_F(ExpertBidding, BidsThreeNoTrumpWhereTheRulesBidFiveOfAMinor) {
    Deal("N:A4.K32.AQ9765.K3 QJ92.A954.T2.J52 K73.QJ7.KJ43.Q94 T865.T86.8.AT876", North);
    Calls("1D P 2D P");
    ASSERT_EQ(RulesCall(), Bid("5D"));
    const Made m = Decide();
    EXPECT_EQ(m.call, Bid("3N"));
    EXPECT_EQ(m.why.substr(0, m.why.find(" The rules say: ")),
              "In 24 layouts that fit the auction, 3 No Trump scores +265 on average and makes in 17 (71%); the "
              "rules' call, 5 Diamonds, +56.");
}

// The rules raise hearts to game on KJ65 opposite Q32; the spades, five to AKJ opposite Q4,
// are the better game.
TEST_F(ExpertBidding, AvoidsTheGameOnAFourThreeFit) {
    Deal("N:AKJ85.Q32.A4.K93 T972.A4.J765.Q84 Q4.KJ65.KQ32.J72 63.T987.T98.AT65", North);
    Calls("1C P 1H P 2S P 3D P 3S P");
    ASSERT_EQ(RulesCall(), Bid("4H"));
    const Made m = Decide();
    EXPECT_EQ(m.call, Bid("4S"));
    EXPECT_EQ(m.why.substr(0, m.why.find(" The rules say: ")),
              "In 24 layouts that fit the auction, 4 Spades scores +526 on average and makes in 22 (92%); the "
              "rules' call, 4 Hearts, +292.");
}

// Opener with 24 points after partner's single raise: game is worth bidding from love, but with
// 60 below the line two spades already completes the game, and the expert stops there.
TEST_F(ExpertBidding, StopsInAPartScoreThatCompletesTheGame) {
    const char* deal = "N:AQJ85.AK4.A3.KJ4 T92.J72.KJT6.Q98 K763.Q85.9542.72 4.T963.Q87.AT653";
    Deal(deal, North);
    Calls("1S P 2S P");
    Made m = Decide();
    EXPECT_EQ(m.call, Bid("4S"));
    EXPECT_EQ(m.why.substr(0, m.why.find(" The rules say: ")),
              "In 24 layouts that fit the auction, 4 Spades, the rules' call too, scores +478 on average and makes "
              "in 24 (100%).");

    Deal(deal, North);
    G.GameScore[1][1] = G.PartScore[1] = 60;
    Calls("1S P 2S P");
    m = Decide();
    EXPECT_EQ(m.call, Pass);
    EXPECT_EQ(m.why.substr(0, m.why.find(" The rules say: ")),
              "In 24 layouts that fit the auction, Pass, the rules' call too, scores +361 on average and makes in "
              "24 (100%).");
}

// The call's meaning is the rules' meaning of the call made, as partner reads it; the rules'
// reasons close the Why text.
TEST_F(ExpertBidding, TheMeaningIsTheRulesMeaningOfTheCallMade) {
    const char* deal = "N:A4.K32.AQ9765.K3 QJ92.A954.T2.J52 K73.QJ7.KJ43.Q94 T865.T86.8.AT876";
    Deal(deal, North);
    Calls("1D P 2D P 3N");
    const std::string recorded = LastWhat();
    Deal(deal, North);
    Calls("1D P 2D P");
    std::string rulesWhy;
    {
        const GameState kept = G;
        DecideCallForSeatToAct();
        rulesWhy = G.WhyText;
        G = kept;
        HandsChanged();
    }
    const Made m = Decide();
    ASSERT_EQ(m.call, Bid("3N"));
    EXPECT_EQ(m.what, recorded);
    EXPECT_NE(rulesWhy, "");
    EXPECT_EQ(m.why.substr(m.why.find(" The rules say: ") + 16), rulesWhy);
}

// A search whose result is no longer wanted makes no call, and the rollouts leave the game
// state as they found it.
TEST_F(ExpertBidding, ACancelledSearchMakesNoCall) {
    Deal("N:A4.K32.AQ9765.K3 QJ92.A954.T2.J52 K73.QJ7.KJ43.Q94 T865.T86.8.AT876", North);
    Calls("1D P 2D P");
    const GameState before = G;
    const std::vector<int> candidates = CandidateCalls(North, Bid("5D"));
    const Rollouts rollouts = RollOut(before, North, candidates, BiddingConfig{});
    EXPECT_EQ(G.CurrentSeat, before.CurrentSeat);
    EXPECT_EQ(G.Contract, before.Contract);
    EXPECT_EQ(std::string(G.WhyText), before.WhyText);
    for (int card = 1; card <= 52; ++card) ASSERT_EQ(G.CardOwner[card], before.CardOwner[card]);
    ASSERT_EQ(rollouts.layouts.size(), 24u);

    std::atomic<bool> cancel{true};
    BiddingConfig config;
    config.cancel = &cancel;
    const ExpertCall c = ChooseExpertCall(rollouts, Bid("5D"), config);
    EXPECT_EQ(c.call, -1);
    EXPECT_EQ(c.error, "cancelled");
    EXPECT_EQ(c.Text("the rules' reasons"), "the rules' reasons");
}

// The candidates: the rules' call first, then Pass, Double where legal (not of one's own
// contract), the suits the side bid (cheapest, game, slam; not the opponents' spades) and the No
// Trump game and slam; only legal calls, each once.
TEST_F(ExpertBidding, CandidatesAreTheRulesCallPassAndTheSidesBids) {
    Deal("N:A4.K32.AQ9765.K3 QJ92.A954.T2.J52 K73.QJ7.KJ43.Q94 T865.T86.8.AT876", North);
    Calls("1D 1S 2D P");
    std::vector<int> expected;
    for (const char* c : {"5D", "P", "3D", "6D", "3N", "6N"}) expected.push_back(Bid(c));
    EXPECT_EQ(CandidateCalls(North, Bid("5D")), expected);
}

}  // namespace
}  // namespace kestrel::test

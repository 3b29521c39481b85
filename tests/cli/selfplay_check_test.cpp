// The self-play check of the auction: a call the recording step had to refuse is reported with
// the seat and round that made it.
#include <gtest/gtest.h>

#include "bidding/auction_fixture.h"
#include "cli/commands.h"
#include "cli/session.h"

namespace kestrel::test {
namespace {

// Dealer North: after South's 7 No Trump is doubled and redoubled, West passes and North is to
// call with a contract at the seven level.
constexpr const char* kGrandDeal =
    "N:J75.3.T9.AKQ9752 KT9642.T72.KJ.64 Q8.K9854.43.JT83 A3.AQJ6.AQ87652.";
constexpr const char* kGrandAuction = "1N P 3D 3S 4C P 4N P P 5N 6C P 6S P 7N P P X XX P";

using SelfplayCheck = AuctionTest;

TEST_F(SelfplayCheck, FindsABidAboveSevenNoTrump) {
    Deal(kGrandDeal, North);
    Calls(kGrandAuction);
    ASSERT_EQ(G.CurrentSeat, North);
    EXPECT_EQ(cli::CheckDealAndPlay().find("above 7NT"), std::string::npos);
    // Eight Clubs reaches the recording step: the auction ends and the check names the call.
    host.calls.push_back(MakeBid(8, Clubs));
    Bid2Screen(North);
    EXPECT_EQ(G.PassCount, 4);
    EXPECT_EQ(cli::CheckDealAndPlay(), "bid above 7NT (level 8, code 18) by N in round 6");
}

TEST_F(SelfplayCheck, FindsAnInsufficientBid) {
    Deal(kGrandDeal, North);
    Calls("1N P");
    host.calls.push_back(MakeBid(1, Spades));
    Bid2Screen(South);
    EXPECT_EQ(cli::CheckDealAndPlay(), "call the auction could not record (code 41) by S in round 1");
}

// The engine's own call in that position stays within the auction: the hand goes on.
TEST_F(SelfplayCheck, EngineCallAfterTheRedoubledGrandSlamIsRecorded) {
    Deal(kGrandDeal, North);
    Calls(kGrandAuction);
    DecideCallForSeatToAct();
    EXPECT_EQ(cli::CheckDealAndPlay().find("above 7NT"), std::string::npos) << cli::CheckDealAndPlay();
    EXPECT_EQ(G.Bidding.RefusedCall, -1);
    EXPECT_LT(G.PassCount, 4);
}

// A shown range whose maximum is below its minimum is reported with the seat and the call.
TEST_F(SelfplayCheck, FindsAnInvertedRange) {
    cli::RecordingHost rec;
    cli::PlayHandNumber(3, cli::DefaultDealer(3), rec);
    SetHost(host);
    ASSERT_FALSE(rec.calls.empty());
    EXPECT_EQ(cli::CheckHand(rec), "");
    cli::CallRecord& first = rec.calls.front();
    first.max = first.min - 1;
    EXPECT_NE(cli::CheckHand(rec).find("range of " + std::string(1, SeatLetter(first.seat)) + " inverted after"),
              std::string::npos)
        << cli::CheckHand(rec);
}

}  // namespace
}  // namespace kestrel::test

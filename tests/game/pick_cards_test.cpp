#include <gtest/gtest.h>

#include <string>

#include "game/flow.h"
#include "game/pick_cards.h"
#include "core/random.h"
#include "test_util.h"

namespace kestrel {
namespace {

class PickCardsTest : public test::EngineTest {};

// A partial pick: `placed` cards given, in card order, to the seats listed in `seats`
// (one seat letter a card, repeated), or one full hand.
struct PartialPick {
    const char* name;
    int placed;       // cards picked before Fillout
    const char* seats;  // seat of each picked card in turn, cycling ("S" = South only ...)
};

CardOwners MakePick(const PartialPick& p) {
    CardOwners owner{};
    std::string seats = p.seats;
    for (int i = 0; i < p.placed; ++i) {
        char c = seats[i % seats.size()];
        owner[i + 1] = c == 'S' ? South : c == 'W' ? West : c == 'N' ? North : East;
    }
    return owner;
}

class FilloutTest : public PickCardsTest, public ::testing::WithParamInterface<PartialPick> {};

TEST_P(FilloutTest, CompletesEveryHandAndKeepsEveryPick) {
    const PartialPick& p = GetParam();
    for (std::uint64_t seed : {1u, 2u, 77u, 12345u}) {
        CardOwners picked = MakePick(p);
        CardOwners owner = picked;
        DealRandom rnd;
        rnd.Seed(seed);
        auto given = Fillout(owner, rnd);
        EXPECT_EQ(static_cast<int>(given.size()), 52 - p.placed) << p.name;
        EXPECT_TRUE(IsCompleteDeal(owner)) << p.name << " seed " << seed;
        for (int card = 1; card <= 52; ++card) {
            if (picked[card] != 0) {
                EXPECT_EQ(owner[card], picked[card]) << p.name << " card " << card;
            }
        }
        // Only free cards were given, each once.
        for (auto [card, seat] : given) EXPECT_EQ(picked[card], 0) << p.name << " card " << card;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Picks, FilloutTest,
    ::testing::Values(PartialPick{"nothing", 0, "S"}, PartialPick{"twenty", 20, "SWNE"},
                      PartialPick{"twenty_lopsided", 20, "SSSSSNNNNW"},
                      PartialPick{"fifty_one", 51, "SWNE"},
                      PartialPick{"south_full", 13, "S"}, PartialPick{"east_full", 13, "E"},
                      PartialPick{"east_one", 1, "E"}, PartialPick{"north_east_full", 26, "NE"},
                      PartialPick{"three_full", 39, "SWE"}),
    [](const ::testing::TestParamInfo<PartialPick>& pick) { return std::string(pick.param.name); });

// Seats are served round by round: with nothing picked each seat gets its n-th card before
// any seat gets its (n+1)-th, starting with South.
TEST_F(PickCardsTest, FilloutServesTheSeatsRoundByRound) {
    CardOwners owner{};
    DealRandom rnd;
    rnd.Seed(9);
    auto given = Fillout(owner, rnd);
    ASSERT_EQ(given.size(), 52u);
    for (std::size_t i = 0; i < given.size(); ++i)
        EXPECT_EQ(given[i].second, static_cast<int>(i % 4) + 1) << i;
}

// A hand that holds picked cards waits until the others have caught up with it.
TEST_F(PickCardsTest, FilloutSkipsAHandAheadOfTheRound) {
    CardOwners owner{};
    for (int card = 1; card <= 3; ++card) owner[card] = West;
    DealRandom rnd;
    rnd.Seed(4);
    auto given = Fillout(owner, rnd);
    std::string order;
    for (std::size_t i = 0; i < 12; ++i) order += "?SWNE"[given[i].second];
    EXPECT_EQ(order, "SNESNESNESWN");
}

TEST_F(PickCardsTest, FilloutWithEverythingPlacedGivesNothing) {
    CardOwners owner{};
    for (int card = 1; card <= 52; ++card) owner[card] = (card - 1) / 13 + 1;
    CardOwners before = owner;
    DealRandom rnd;
    rnd.Seed(1);
    EXPECT_TRUE(Fillout(owner, rnd).empty());
    EXPECT_EQ(owner, before);
}

// The dealer is kept when set, else the seat to act, else South; a dealer given (a deal from
// a file) deals whatever was set. The picked cards are played.
TEST_F(PickCardsTest, PlayKeepsOrSetsTheDealer) {
    struct Case {
        int dealer, currentSeat, expected, given = 0;
    };
    for (Case c : {Case{0, 0, South}, Case{West, 0, West}, Case{North, East, North},
                   Case{0, East, East}, Case{North, East, West, West}, Case{0, 0, East, East}}) {
        ResetAllState();
        CardOwners owner{};
        for (int card = 1; card <= 52; ++card) owner[card] = (card - 1) % 4 + 1;
        G.Dealer = c.dealer;
        G.CurrentSeat = c.currentSeat;
        SetPickedDeal(owner, c.given);
        // Nothing changes before the next deal.
        EXPECT_EQ(G.Dealer, c.dealer);
        EXPECT_EQ(G.CurrentSeat, c.currentSeat);
        EXPECT_EQ(G.CardOwner[1], 0);
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        NewDeal();
        EXPECT_EQ(G.Dealer, c.expected);
        EXPECT_EQ(G.CurrentSeat, c.expected);
        EXPECT_EQ(G.PickedDealReady, 0);
        for (int card = 1; card <= 52; ++card) EXPECT_EQ(G.CardOwner[card], owner[card]);
    }
}

}  // namespace
}  // namespace kestrel

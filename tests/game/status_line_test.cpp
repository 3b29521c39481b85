/*
 * Checks the status-bar text for a table of game states. Each case starts from ResetAllState, lets
 * its setter change a few fields of the global G, and compares StatusLine() with the expected
 * line. The setters build on three shared positions: an auction, a play by East and a play by
 * South. The named cases then adjust the seat to move, the scores or the calls. Seats are numbered
 * 1 South, 2 West, 3 North and 4 East, as the expected lines show.
 */
#include "game/status_line.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace kestrel {
namespace {

// One game state per case, and the line the status bar shows for it.
struct StatusCase {
    // Becomes the test's name through the name generator at the end of the instantiation.
    const char* name;
    // Changes G after the reset, so it only needs to set what differs from the reset defaults.
    void (*set)();
    const char* line;
};

class StatusLineTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, ShowsTheStateOfTheHand) {
    // Resetting first keeps one case's fields from leaking into the next, because every setter
    // assumes the defaults.
    ResetAllState();
    GetParam().set();
    EXPECT_EQ(StatusLine(), GetParam().line);
}

// The auction with East to deal (Dealer 4) and the human South to call, with AwaitingUser -1,
// gives "Your call".
void Auction() {
    G.Dealing = -1;
    G.Dealer = 4;
    G.HumanSeat = 1;
    G.CurrentSeat = 1;
    G.AwaitingUser = -1;
}

// East (4) declares with West (2) as dummy, with contract 34 doubled (DoubleState 1 shows "X").
// North-South have 3 tricks and East-West 2, and North (3) is to play.
void PlayByEast() {
    G.PlayInProgress = -1;
    G.Dealer = 2;
    G.HumanSeat = 1;
    G.Contract = 34;  // 4 Hearts
    G.DoubleState = 1;
    G.Declarer = 4;
    G.Dummy = 2;
    G.TricksWon[1] = 3;
    G.TricksWon[2] = 2;
    G.CurrentSeat = 3;
}

// South declares 57, shown as 7N, redoubled (DoubleState 2 shows "XX"). North is dummy and is the
// seat to play, so the human South is asked for a card from dummy.
void PlayBySouth() {
    G.PlayInProgress = -1;
    G.Dealer = 1;
    G.HumanSeat = 1;
    G.Contract = 57;
    G.DoubleState = 2;
    G.Declarer = 1;
    G.Dummy = 3;
    G.SeatInfo[1].OnOffense = -1;
    G.SeatInfo[3].OnOffense = -1;
    G.CurrentSeat = 3;
    G.AwaitingUser = -1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLineTest,
    ::testing::Values(
        StatusCase{"no_hand", [] {},
                   "Vulnerable: None   Deal a new hand from the File menu or the deck"},
        StatusCase{"first_call", Auction,
                   "Dealer: East   Vulnerable: None   No bid yet   Your call"},
        StatusCase{"bid_so_far",
                   [] {
                       // After Auction, AwaitingUser is set back to 0 with North to act, so the
                       // line names North instead of asking the human.
                       Auction();
                       // East opened 1 Spade, West raised to 2 Spades: East would declare.
                       G.Calls[4][1] = 41;
                       G.Calls[2][1] = 42;
                       G.Contract = 42;
                       G.ContractBidder = 2;
                       G.CurrentSeat = 3;
                       G.AwaitingUser = 0;
                       G.GameScore[1][1] = 120;  // North-South have a game
                   },
                   "Dealer: East   Vulnerable: North-South   Bid: 2S by East   North to call"},
        StatusCase{"defending",
                   [] {
                       PlayByEast();
                       // Both sides hold a game in row 1, so the line reads "Vulnerable: Both".
                       G.GameScore[1][1] = 100;
                       G.GameScore[1][2] = 100;
                   },
                   "Dealer: West   Vulnerable: Both   Contract: 4H X by East   Tricks: NS 3, EW 2"
                   "   North to play"},
        StatusCase{"own_card",
                   [] {
                       PlayByEast();
                       // With South, the human, to play and the user awaited, the line ends "Your
                       // card".
                       G.CurrentSeat = 1;
                       G.AwaitingUser = -1;
                   },
                   "Dealer: West   Vulnerable: None   Contract: 4H X by East   Tricks: NS 3, EW 2"
                   "   Your card"},
        StatusCase{
            "from_dummy", PlayBySouth,
            "Dealer: South   Vulnerable: None   Contract: 7N XX by South   Tricks: NS 0, EW 0"
            "   Your card from dummy"},
        StatusCase{
            "from_declarer",
            [] {
                PlayBySouth();
                // Swapping declarer and dummy makes North the declarer, so South's turn for
                // North's hand reads "from North". The OnOffense flags on seats 1 and 3 still
                // hold.
                G.Declarer = 3;
                G.Dummy = 1;
            },
            "Dealer: South   Vulnerable: None   Contract: 7N XX by North   Tricks: NS 0, EW 0"
            "   Your card from North"}),
    [](const ::testing::TestParamInfo<StatusCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel

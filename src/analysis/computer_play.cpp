/*
 * Plays a recorded deal again headless with the computer at every seat, then reads the auction,
 * contract and result back out of the global game state. PlayWithComputerEverywhere checks the
 * record's cards first; a StateGuard then saves the state, the deal generator and the current host
 * before a HeadlessHost is installed. The flow flags are reset, the record's score position,
 * dealer and card owners are set, and the deal menu action runs the whole hand. The guard's
 * destructor puts everything back on a normal return and when an exception is caught.
 */
#include "analysis/computer_play.h"

#include <algorithm>
#include <exception>

#include "core/cards.h"
#include "game/flow.h"
#include "game/headless_host.h"
#include "game/pick_cards.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel {

namespace {

// Puts the state, the deal generator and the host back when the headless hand is over,
// however it ends.
class StateGuard {
public:
    StateGuard() : state_(G), generator_(Generator()), host_(GetHost()) {}
    ~StateGuard() {
        // G is restored before HandsChanged is called, so that call sees the saved hands rather
        // than the headless ones.
        G = state_;
        HandsChanged();
        Generator() = generator_;
        SetHost(host_);
    }

private:
    GameState state_;
    DealRandom generator_;
    Host& host_;
};

}  // namespace

ScorePosition ScorePositionFromState() {
    ScorePosition p;
    // The 4 * 3 run copies the whole two-dimensional score array as one flat block of ints.
    std::copy(&G.GameScore[0][0], &G.GameScore[0][0] + 4 * 3, &p.gameScore[0][0]);
    std::copy(G.PartScore, G.PartScore + 3, p.partScore);
    return p;
}

std::string AuctionText(const std::vector<std::pair<int, int>>& auction) {
    std::string out;
    for (const auto& [seat, call] : auction) out += (out.empty() ? "" : " ") + CallCode(call);
    return out;
}

ComputerPlay PlayWithComputerEverywhere(const DealRecord& deal, const ScorePosition& position) {
    ComputerPlay out;
    DealRecord cards = deal;
    cards.play.clear();
    std::string bad = CheckRecord(cards);
    // The play is cleared before the check, so only the cards can fail it; an error returns before
    // any state is touched.
    if (!bad.empty()) return out.error = bad, out;
    StateGuard guard;
    HeadlessHost host;
    SetHost(host);
    try {
        // A fresh hand: the flow's flags cleared, the player's options kept.
        G.HandRunning = 0;
        G.DealRequested = G.CloseRequested = 0;
        G.AwaitingUser = G.WaitingForContinue = G.PlayInterrupt = 0;
        G.TutorialRunning = 0;
        G.HumanSeat = 0;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.SavedGame.clear();
        std::copy(&position.gameScore[0][0], &position.gameScore[0][0] + 4 * 3, &G.GameScore[0][0]);
        std::copy(position.partScore, position.partScore + 3, G.PartScore);
        G.Dealer = deal.dealer;
        CardOwners owner{};
        // Only slots 1..52 are copied, since cards are numbered from 1.
        std::copy(deal.owner + 1, deal.owner + 53, owner.begin() + 1);
        SetPickedDeal(owner);
        // Runs the hand to its end under the headless host; the auction and play are then read
        // from G.
        MenuDeal_Click();
        // Each round is read from the dealer around the table; a negative entry means that seat
        // made no call in that round.
        for (int round = 1; round <= 7; ++round) {
            int seat = G.Dealer;
            for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
                if (G.Calls[seat][round] >= 0) out.auction.emplace_back(seat, G.Calls[seat][round]);
        }
        // Only a contract played through all 13 tricks fills in the result; otherwise declarer and
        // score stay 0.
        if (G.Contract != 0 && G.Declarer != 0 && G.TricksPlayed == 13) {
            out.declarer = G.Declarer;
            out.level = CallLevel(G.Contract);
            out.strain = CallStrain(G.Contract);
            out.doubled = G.DoubleState;
            int side = SideOf(G.Declarer);
            out.tricks = G.TricksWon[side];
            int s = ContractScore(out.level, out.strain, out.doubled, deal.vulnerable[side], out.tricks);
            // Side 1 is North-South, so an East-West declarer's score is negated to keep it
            // North-South's.
            out.score = side == 1 ? s : -s;
        }
        out.ok = true;
    } catch (const std::exception& e) {
        out.error = std::string("the computer's play stopped: ") + e.what();
    }
    return out;
}

}  // namespace kestrel

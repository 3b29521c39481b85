/*
 * Replays a recorded auction on a dealt layout and checks it against the record: the rules make
 * each call, and every call must match. Deviations holds the deal, round and seat of calls the
 * rules would not reproduce, and ReplayOnLayout feeds those through RolloutHost::Next as recorded
 * calls. ReplayScope saves the game state and host, installs its silent RolloutHost, and puts the
 * host back when it is destroyed.
 */
#include "analysis/auction_replay.h"

#include <set>

#include "analysis/expert_play.h"
#include "bidding/auction.h"
#include "core/state.h"

namespace kestrel {

// A substituted candidate serves one call only. Resetting it to -1 sends later calls back to the
// rules until Next is called again.
bool RolloutHost::SubstituteCall(int, int& call) {
    if (candidate_ < 0) return false;
    call = candidate_;
    candidate_ = -1;
    return true;
}

namespace {

std::set<std::string>& Deviations() {
    static std::set<std::string> deviations;
    return deviations;
}

std::string DeviationKey(const GameState& s, int round, int seat) {
    return DealKey(s) + '|' + std::to_string(round) + '|' + std::to_string(seat);
}

// Three passes end the auction from round 2 on; four passes end it in any round.
bool AuctionOver() { return (G.PassCount >= 3 && G.BidRound >= 2) || G.PassCount >= 4; }

}  // namespace

std::string DealKey(const GameState& s) {
    std::string k = std::to_string(s.HandNumber) + ':';
    for (int card = 1; card <= 52; ++card) k += static_cast<char>('0' + s.CardOwner[card]);
    return k;
}

void NoteDeviation(const GameState& s, int round, int seat) {
    // The set is emptied whole once it holds more than 4096 keys. This bounds its size, but every
    // deviation noted before is forgotten.
    if (Deviations().size() > 4096) Deviations().clear();
    Deviations().insert(DeviationKey(s, round, seat));
}

void ClearDeviations() { Deviations().clear(); }

bool ReplayOnLayout(const GameState& before, const int* owner, int seat, int kept, RolloutHost& host) {
    DealAndEvaluate(before, owner, true);
    // The auction in progress: the calls get their meanings (the ranges the rules go by).
    G.Dealing = -1;
    G.PlayInProgress = 0;
    G.HumanSeat = 0;
    G.CurrentSeat = G.Dealer;
    // With seat 0 the loop runs to the end of the auction. Otherwise it stops when seat is to act
    // in the round `before` stands at. Passing round 7, or an auction that ends first, fails the
    // replay.
    while (seat == 0 ? !AuctionOver() : !(G.BidRound == before.BidRound && G.CurrentSeat == seat)) {
        if (G.BidRound > 7 || AuctionOver()) return false;
        const int x = G.CurrentSeat, round = G.BidRound;
        const int recorded = before.Calls[x][round];
        G.WhyText.clear();
        // Kept seats, the user's seat and noted deviations are fed the recorded call through the
        // host, with the slot cleared to -1 before Bid2Screen.
        if (x == kept || (before.HumanSeat != 0 && x == before.HumanSeat) ||
            Deviations().count(DeviationKey(before, round, x))) {
            host.Next(recorded);
            G.Calls[x][round] = -1;
            Bid2Screen(x);
        } else {
            DecideCallForSeatToAct();
        }
        // The first call that differs from the record rejects the layout.
        if (G.Calls[x][round] != recorded) return false;
    }
    return true;
}

// The destructor body runs first and puts the saved host back. Then rulesAlone ends, and the state
// keeper is destroyed last.
struct ReplayScope::Kept {
    GameStateKeeper state;
    Host& host = GetHost();
    RulesAloneScope rulesAlone;
    ~Kept() { SetHost(host); }
};

// kept_ is built in the initializer list, so Kept saves the current host before the body installs
// silent_.
ReplayScope::ReplayScope() : kept_(std::make_unique<Kept>()) { SetHost(silent_); }

ReplayScope::~ReplayScope() = default;

}  // namespace kestrel

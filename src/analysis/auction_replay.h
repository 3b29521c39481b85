// The auction replayed on a layout of the hidden cards: the seats at this table bid by the
// rules, so a layout fits the auction exactly when the rules, given its hands, make the calls
// that were made. Shared by the expert bidder (its rollouts) and the expert card player (the
// layouts it deals).
#pragma once

#include <memory>
#include <string>

#include "core/host.h"

namespace kestrel {

struct GameState;

// The host of replays and rollouts: nothing is shown, nobody is asked, and the next call
// substituted (Next) is made as a recorded call.
class RolloutHost : public Host {
public:
    void KeepAlive() override {}
    long Now() override { return 0; }
    Answer Ask(const std::string&, Buttons, Icon, const std::string&, Answer defaultButton) override {
        return defaultButton;
    }
    bool ContinuesToNextDeal() override { return false; }
    bool SubstituteCall(int, int& call) override;
    void Next(int candidate) { candidate_ = candidate; }

private:
    int candidate_ = -1;
};

// The deviations: calls the expert bidder made that the rules would not have, by deal, round
// and seat. The rules cannot be asked to reproduce them when the auction is replayed.
void NoteDeviation(const GameState& s, int round, int seat);
void ClearDeviations();
// The deal of a state, as a key: hand number and the owner of every card.
std::string DealKey(const GameState& s);

// The auction of `before` replayed from the deal with the cards dealt as owner says (a seat for
// each of the 52 cards): the calls of `kept` (a seat whose hand is real), the user's and the
// expert's deviations are made as recorded, every other call by the rules, and each must come
// out as recorded. Stops at the turn of `seat` in the round `before` stands at, or with seat 0
// at the end of the auction recorded. The game state is then what the rules would hold had the
// cards lain so; the caller puts the real state back. False at the first call that differs.
bool ReplayOnLayout(const GameState& before, const int* owner, int seat, int kept, RolloutHost& host);

// Keeps the game state and host while it lives, with the silent host installed and the expert
// bidder's advice off: the scope of replays and rollouts.
class ReplayScope {
public:
    ReplayScope();
    ~ReplayScope();
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
    RolloutHost& Silent() { return silent_; }

private:
    RolloutHost silent_;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace kestrel

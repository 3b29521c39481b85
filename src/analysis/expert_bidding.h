// Expert bidding: the computer deals layouts of the three hands its seat cannot see that agree
// with the auction, finishes the auction after each candidate call with the rules for every
// seat (the seats at this table bid by them), solves the final contract double dummy and makes
// the call of the best mean score for the rubber position. Ties go to the rules' call.
// The rollouts run on the thread that owns the game state; the solving and the choice touch no
// game state and may run on a worker.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "analysis/expert_play.h"
#include "scoring/rubber.h"

namespace kestrel {

struct GameState;

struct BiddingConfig {
    // Layouts dealt for every call: a fixed number, so that a hand is bid the same way whatever
    // the machine's speed (a saved game replays with the same calls).
    int layouts = 24;
    // When given and set (from another thread), the solving stops between batches and no call
    // is chosen.
    const std::atomic<bool>* cancel = nullptr;
};

// The calls judged for the seat to call, in the game state as it stands before the call: the
// rules' call first, then Pass, Double and Redouble where legal, the cheapest bid, the game and
// the small slam in each suit the seat's side has bid (and in the seat's own suits of five
// cards or more), and 3 and 6 No Trump; only legal calls, each once.
std::vector<int> CandidateCalls(int seat, int rulesCall);

// How an auction ended: the contract (level 0 when passed out), its declarer and doubling.
struct FinalContract {
    int level = 0, strain = 0, declarer = 0, doubled = 0;
};

// The auctions finished by the rules after each candidate call, on each layout.
struct Rollouts {
    int seat = 0;
    std::vector<int> candidates;
    std::vector<Layout> layouts;  // the owner of every card (the seat's own included)
    Relaxed relaxed = Relaxed::None;
    // [layout][2 * candidate + k]: k 0 the rules bid on for every seat; k 1 the seat's side
    // passes after the candidate.
    std::vector<std::vector<FinalContract>> finals;
    RubberPosition rubber;
};

// Deals the layouts and finishes the auctions. Runs on the thread that owns the game state and
// leaves it as it found it; the screen is not touched meanwhile. The layouts' seed comes from
// the hand number, the round and the seat.
Rollouts RollOut(const GameState& before, int seat, const std::vector<int>& candidates,
                 const BiddingConfig& config);

struct CallScore {
    int call = 0;
    long score = 0;   // the seat's side's worth of the results, summed over the layouts
    int declares = 0; // layouts in which the seat's side declares
    int makes = 0;    // ... and makes
    int against = 0;  // layouts in which the other side declares
    int sets = 0;     // ... and is set
};

struct ExpertCall {
    int call = -1;      // -1 when no choice was made (cancelled, or the solver failed)
    int rulesCall = -1;
    int layouts = 0;
    Relaxed relaxed = Relaxed::None;
    std::vector<CallScore> scores;  // every candidate, in the candidates' order
    std::string error;
    const CallScore* Score(int call) const;
    // The Why text: what the call scored, and what the rules' call would have; the rules'
    // reasons after them.
    std::string Text(const std::string& rulesWhy) const;
};

// Solves the final contracts and chooses. Touches no game state.
ExpertCall ChooseExpertCall(const Rollouts& rollouts, int rulesCall, const BiddingConfig& config);

// The rollouts and the choice together, on the calling thread (tests, the command line).
ExpertCall DecideExpertCall(const GameState& before, int seat, int rulesCall, const BiddingConfig& config);

// The seats whose calls the expert chooses: bit 1 North-South, bit 2 East-West (0: none). The
// user's seat is judged too when its side's bit is on: his proposal comes from the expert.
// Installs the call adviser of the auction when sides is not 0, removes it otherwise.
void SetExpertBidding(int sides, const BiddingConfig& config = {});
int ExpertBiddingSides();
// "NS", "EW", "all" or "none" to the bits above; -1 for any other text.
int ParseExpertBiddingSides(const std::string& text);
// The calls the installed adviser chose by simulation and the time it spent on them.
ExpertStats& ExpertBiddingStats();

}  // namespace kestrel

// The auction record, its queries, and the bidding loop.
#pragma once

#include <functional>
#include <string>

namespace kestrel {

struct GameState;

void GetBid();
// Asks the decision procedure of the seat to act's role for its call.
void DecideCallForSeatToAct();
void Bid2Screen(int player);

int LastCall(int seat);
int FirstCall(int seat);
int LastCallRound(int seat);
// The seat's first call above Pass (its entry into the auction), and the round of it; 0 when
// it has only passed.
int EntryRound(int seat);
int EntryCall(int seat);
int MinimumLevel(int strain);
// The right-hand opponent has called (bid, doubled or redoubled), or partner passed.
bool IsFreeBidder(int seat);
// The right-hand opponent's call in the round (the round before for the dealer) is above Pass.
bool RhoCalledBefore(int seat, int round);
// The seat's call of the round skipped at least one level of its strain.
bool IsJumpBid(int seat, int round);
// False when the seat's second suit was a reverse (low suit first, then a higher one above it).
bool BidsHighThenLow(int seat);
// The seat to act when its current 4 Clubs or 4 No Trump asks for Aces, else 0.
int AskingForAces();

// Whether the seat may make the call now (bids above the contract, doubles of the opponents'
// undoubled contract, redoubles of one's own doubled contract, and Pass).
bool IsLegalCall(int seat, int call);

// The roles the bidding box gives the user (or a recorded call) from the call actually made.
void AssignCallerRoles(int player, int call);
void TakeBackCallerRoles(int player);

// Told of every call of the user once it is described (its What text and range are in the
// state): the seat, the call, and the call the engine proposed with its reasons. Replayed
// calls are told again. Empty by default.
using UserCallObserver = std::function<void(int player, int call, int proposal, const std::string& proposalWhy)>;
void SetUserCallObserver(UserCallObserver observer);

// A second opinion on a call before it takes effect (the expert bidder sits above the engine and
// installs one). `wants` says whether it judges the call of a seat (the user's seat: his
// proposal); `advise` gets the state kept before the seat's decision procedure ran, the rules'
// call and their reasons, and returns the call to make, with its reasons in `why`. When it
// differs from the rules' call, the state is put back and the call is made as a recorded one,
// the roles following the call actually made. It may throw (a take-back, a new deal).
struct CallAdviser {
    std::function<bool(int seat)> wants;
    std::function<int(int seat, const GameState& before, int rulesCall, std::string& why)> advise;
};
void SetCallAdviser(CallAdviser adviser);
// While one lives, no call is advised: the rules alone decide (the adviser's own rollouts).
class RulesAloneScope {
public:
    RulesAloneScope();
    ~RulesAloneScope();
    RulesAloneScope(const RulesAloneScope&) = delete;
    RulesAloneScope& operator=(const RulesAloneScope&) = delete;
};

}  // namespace kestrel

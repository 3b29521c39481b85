/*
 * Builds a double-dummy position from the hand in play. From it, it judges whether the declaring
 * side takes every remaining trick, and it gives the solver's card for the seat to play.
 */
#include "analysis/claim.h"

#include "core/cards.h"
#include "core/state.h"

namespace kestrel {

PlayPosition PositionFromState() {
    PlayPosition p;
    // Played cards get owner 0, so only cards still held enter the position.
    for (int card = 1; card <= 52; ++card) p.owner[card] = G.CardPlayed[card] ? 0 : G.CardOwner[card];
    p.trump = G.TrumpSuit;
    // The current trick: its leader's card and those played after it.
    int trick = G.TricksPlayed + 1;
    p.leader = G.Leader;
    if (trick <= 13) {
        int seat = p.leader;
        // At most three cards are read from the leader on, stopping at the first seat that has not
        // played to this trick.
        for (int n = 0; n < 3 && G.PlayedCard[seat][trick] != 0; ++n, seat = NextPlayer(seat))
            p.trick.push_back(G.PlayedCard[seat][trick]);
    }
    return p;
}

std::string ClaimVerdict::Message() const {
    if (!error.empty()) return "The claim cannot be judged: " + error + ".";
    int lost = tricksLeft - declarerTricks;
    return "The claim cannot be granted: with the best defence the opponents can still take " +
           std::to_string(lost) + (lost == 1 ? " trick" : " tricks") + " of the " + std::to_string(tricksLeft) +
           " left. Play goes on.";
}

ClaimVerdict JudgeClaim(const PlayPosition& p, int declaringSide, int tricksLeft) {
    ClaimVerdict v;
    v.tricksLeft = tricksLeft;
    BestPlay best = SolvePosition(p);
    if (!best.error.empty()) {
        v.error = best.error;
        return v;
    }
    // The solver's tricks belong to the side on play. With 5 tricks left and a defender on play
    // taking 2, declarer gets 3.
    v.declarerTricks = SideOf(SeatToPlay(p)) == declaringSide ? best.tricks : tricksLeft - best.tricks;
    v.granted = v.declarerTricks == tricksLeft;
    return v;
}

ClaimVerdict JudgeClaimFromState() {
    return JudgeClaim(PositionFromState(), SideOf(G.Declarer), 13 - G.TricksPlayed);
}

int SolverCardFromState() {
    BestPlay best = SolvePosition(PositionFromState());
    // 0 when the solver lists no card.
    return best.cards.empty() ? 0 : best.cards.front();
}

}  // namespace kestrel

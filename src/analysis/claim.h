// Claiming the remaining tricks: granted only when double dummy gives the declaring side every
// trick still to play against any defence; then the solver supplies the cards of the play-out.
#pragma once

#include <string>

#include "analysis/double_dummy.h"

namespace kestrel {

// The position of the hand being played, from the game state.
PlayPosition PositionFromState();

struct ClaimVerdict {
    bool granted = false;
    int tricksLeft = 0;       // tricks still to be played, the current one included
    int declarerTricks = 0;   // of those, the declaring side's with best play by all
    std::string error;        // the solver refused the position
    std::string Message() const;  // what the player is told when the claim is not granted
};

// The verdict on a claim by the given side in the given position.
ClaimVerdict JudgeClaim(const PlayPosition& p, int declaringSide, int tricksLeft);
// The claim of the declaring side in the hand being played.
ClaimVerdict JudgeClaimFromState();

// The solver's card for the seat to play in the hand being played (0 when it has none).
int SolverCardFromState();

}  // namespace kestrel

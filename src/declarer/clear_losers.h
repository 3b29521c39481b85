// Clearing losers before drawing trumps in a game contract, and the No Trump lead routine.
#pragma once

#include "play/losers.h"

namespace kestrel {

// A lead that clears a loser, or 0; does not play it.
int ClearLosersLead();
// Chooses and plays the declaring side's lead in No Trump.
void PlayNoTrump();
// The sure winners of each hand in No Trump: the cash flags and counts, MyWinners, PartnerWinners.
void CountSureWinners();

}  // namespace kestrel

// The hand driver's entry points that the rules call: the waits, the card a rule hands over, the
// recorded call of a replayed saved game. Declared here, below every rule, so that bidding,
// scoring and the play rules need not include the driver; defined by the driver in game/
// (flow.cpp, saved_game.cpp).
#pragma once

namespace kestrel {

// Plays the card of the seat: the user's proposal on his turn, else the card goes to the trick.
void PlayCard(int player, int card);

// Waits n hundredths of a second while processing user events; returns at once below 10.
void Pause(int hundredths);
// Shows the Continue window and waits until the user presses Continue.
void WaitForContinue();
// Processes pending user events once; unwinds the running hand when the user asked for a new
// deal or to close the program.
void KeepAlive();

// While a saved game is replayed: the user's recorded call of this turn, true when there is one.
bool ApplySavedGameCall(int player, int& call);

}  // namespace kestrel

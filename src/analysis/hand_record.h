// The hand to analyse, taken from the game just played or from a game record of a file.
#pragma once

#include <string>

#include "analysis/double_dummy.h"
#include "game/pbn_reader.h"

namespace kestrel {

// The hand in the game state: the deal, the contract and the cards played so far, with the
// vulnerability the hand was dealt at.
DealRecord RecordFromState(bool vulnerableNS, bool vulnerableEW);

// The hand of one board of a file. An empty text when it can be analysed; otherwise why not
// ("no play record", "passed out", a bad contract, declarer, card or trick).
std::string RecordFromPbn(const PbnBoard& board, DealRecord& record);

}  // namespace kestrel

// The hand to analyse, taken from the game just played or from a game record of a file.
#pragma once

#include <string>
#include <vector>

#include "analysis/double_dummy.h"
#include "game/pbn_reader.h"

namespace kestrel {

// The hand in the game state: the deal, the contract and the cards played so far, with the
// vulnerability the hand was dealt at.
DealRecord RecordFromState(bool vulnerableNS, bool vulnerableEW);

// The hand of one board of a file. An empty text when it can be analysed; otherwise why not
// ("no play record", "passed out", a bad contract, declarer, card or trick).
std::string RecordFromPbn(const PbnBoard& board, DealRecord& record);

// The calls of one board's auction from its dealer, the closing passes written out ("AP", all
// pass, stands for them); notes and marks on the calls are dropped. An empty text when the
// auction can be read; otherwise why not ("no auction record", an unknown call, an auction
// that does not start with the dealer).
std::string AuctionFromPbn(const PbnBoard& board, std::vector<int>& calls);

// Where a play that stops early ends, from the number of cards played: "before the opening
// lead", "after trick 5", "in trick 6, after 2 cards".
std::string PlayEndText(std::size_t cards);

}  // namespace kestrel

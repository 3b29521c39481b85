// The losers of the declaring side's suits, counted from what the seat to play knows; the
// declarer's plans and the declaring side's discards read them.
#pragma once

namespace kestrel {

// Fills the Losers of declarer's and dummy's side suits.
void CountLosers();

}  // namespace kestrel

// Shorthand the declaring side's rules share: the hand on lead, its partner, a hand's length
// and top rank in a suit, whether a suit is a side suit (not trumps), and its counted losers.
#pragma once

#include "core/cards.h"
#include "core/state.h"

namespace kestrel::shorthand {

inline int Me() { return G.CurrentSeat; }
inline int Partner() { return PartnerOf(G.CurrentSeat); }
inline int Len(int seat, int suit) { return CountInSuit(seat, suit); }
inline int Top(int seat, int suit) { return HighestRankOf(seat, suit); }
// In No Trump the trump value is 5, so every suit is a side suit.
inline bool SideSuit(int suit) { return suit != G.TrumpSuit; }
// The losers the declaring side counted in a seat's suit.
inline int& Losers(int seat, int suit) { return G.SuitInfo[seat][suit].Losers; }

}  // namespace kestrel::shorthand

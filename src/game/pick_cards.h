// A deal chosen by the user instead of the shuffle: the cards still free are dealt at random
// round by round, and the finished deal is handed to the next hand.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"

namespace kestrel {

// Owners by card number (index 1..52); 0 = not yet given to a hand.
using CardOwners = std::array<int, 53>;

// Cards held by a seat in an owner table.
int CountOwned(const CardOwners& owner, int seat);

// Deals every card without an owner, serving the seats round by round from South: in round p
// each seat holding fewer than p cards gets one, clockwise, so a hand that already holds picked
// cards waits until the others have caught up with it. Picked cards never move and no hand
// gets more than 13. Returns the cards given, in the order given, as (card, seat).
std::vector<std::pair<int, int>> Fillout(CardOwners& owner, DealRandom& rnd);

// What a deal picked card by card is called on the table.
inline constexpr const char* kPickedDealLabel = "Picked deal";

// The next deal plays exactly these owners (every card owned, 13 a seat) with the dealer given
// (a deal read from a file); with none (0) the dealer is kept when one was set, else the seat
// to act, else South. The deal goes by `label` instead of a hand number. Nothing of a hand
// still running changes until the next deal takes the cards (TakePickedDeal).
void SetPickedDeal(const CardOwners& owner, int dealer = 0, const std::string& label = kPickedDealLabel);
// The owners of a deal as an owner table (index 1..52 of a plain array).
CardOwners OwnersOf(const int owner[53]);
// Run by the deal of a picked hand: puts the chosen owners, dealer and label in place. Does
// nothing when the owners were put in CardOwner directly.
void TakePickedDeal();

// Whether an owner table is a complete deal: every card owned, 13 cards a seat.
bool IsCompleteDeal(const CardOwners& owner);

}  // namespace kestrel

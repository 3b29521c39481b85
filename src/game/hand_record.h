// The record of a hand from the game state, the conventions and doubles of its auction, and
// the next deal taken from a record.
#pragma once

#include "core/hand_record.h"

namespace kestrel {

// The points on the pad for each side: the three game rows and above the line.
int PadPoints(int side);

// The record of the hand just scored, from the game state. `pointsBefore` are PadPoints of both
// sides before the hand's own points (honours included) were written.
HandRecord RecordOfScoredHand(const int pointsBefore[3], int rubbersBefore[3], int vulnerable);

// The conventions and doubles of the auction in the state, as record bits; the seats of the
// last Double and Redouble.
int ConventionsOfAuction();
int DoublesOfAuction(int* doubler, int* redoubler);

// The next deal plays the record's deal: its number and dealer with its arrangement, or its
// cards with its dealer. Nothing of a hand still running changes until the next deal. False
// (nothing changes) when the record holds no valid deal.
bool SetChosenDeal(const HandRecord& r);

}  // namespace kestrel

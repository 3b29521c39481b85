// The record of a hand from the game state, the conventions and doubles of its auction, and
// the next deal taken from a record.
#pragma once

#include <string>
#include <vector>

#include "core/hand_record.h"

namespace kestrel {

// The record of the hand just scored, from the game state, with the points the scorer gave it.
// `rubbersBefore` are the rubbers each side had won before the hand, `vulnerable` the sides
// vulnerable when it was scored (bit 1 North-South, bit 2 East-West).
HandRecord RecordOfScoredHand(const int rubbersBefore[3], int vulnerable);

// The conventions and doubles of the auction in the state, as record bits; the seats of the
// last Double and Redouble.
int ConventionsOfAuction();
int DoublesOfAuction(int* doubler, int* redoubler);

// The cards of a record's deal (owner[card] = seat): the cards it keeps, or its number dealt
// again as a chosen hand is, under the options now in force, without disturbing the game in
// progress. False when the record holds no valid deal.
bool CardsOfRecord(const HandRecord& r, int owner[53]);

// Works out again what each record's hand scored, from what it keeps: the contract and the
// tricks under the vulnerability it was played at, the honours of its cards and, when it ended
// the rubber, the rubber's bonus, as the scorer counts them. For hands that were scored. A
// record whose deal or result cannot be read back is marked as of unknown points.
void RescoreRecords(std::vector<HandRecord>& records);

// A record's contract in words: "4 Spades", "3 No Trump doubled".
std::string ContractWords(const HandRecord& r);

// The next deal plays the record's deal: its number and dealer with its arrangement, or its
// cards with its dealer. Nothing of a hand still running changes until the next deal. False
// (nothing changes) when the record holds no valid deal.
bool SetChosenDeal(const HandRecord& r);

}  // namespace kestrel

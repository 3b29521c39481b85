// Fills the hand library with hands the computer plays at all four seats. The deals vary the
// dealer, the Best/Worst Hands arrangement and each side's majors by hand number, so that every
// filter of the choose-hand dialog finds hands; the same numbers give the same library.
#pragma once

#include <functional>
#include <string>

#include "game/hand_library.h"

namespace kestrel {

// How a library hand is dealt and bid.
struct LibraryDeal {
    int dealer = 1;
    int bestWorst = kNormalDeal;
    int majorsNS = 4, majorsEW = 4;
};
LibraryDeal LibraryDealOf(int hand);

struct LibraryFillResult {
    int recorded = 0;  // hands added to the library
    int played = 0;    // hands played (passed-out ones are not recorded)
    int nextHand = 1;  // where a later fill goes on
    bool stopped = false;
    bool failed = false;
    std::string error;  // why the library could not be written
};

struct LibraryFillOptions {
    int from = 1;                      // the first hand number
    int count = kDefaultLibraryHands;  // hands to add
    int batch = 200;                   // hands per transaction
    // Called after each stored batch with the hands added so far.
    std::function<void(int recorded)> progress;
    // Asked between hands; true ends the fill after storing what has been played.
    std::function<bool()> stop;
};

// Plays hands from `from` on (after 32767 comes 1) until `count` new hands are stored, every
// hand number has been tried once, or `stop` says so. Each batch is one transaction, so a fill
// that is stopped or killed keeps every batch stored before. Uses the game state and the
// host it sets: the caller's hand, if any, is gone afterwards.
LibraryFillResult FillLibrary(HandLibrary& library, const LibraryFillOptions& options);

}  // namespace kestrel

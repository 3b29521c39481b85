// Records of the hand library for test fixtures: the fields the filters read.
#pragma once

#include "core/cards.h"
#include "core/hand_record.h"

namespace kestrel::test {

// Fills only the record fields the filters read, and marks the record as coming from the library.
// The dummy is derived as the declarer's partner, and the trailing arguments default to a normal,
// uncontested deal with four cards in the majors for each side.
inline HandRecord Hand(int number, int dealer, int declarer, int level, int strain, int tricks,
                       int plan = 0, int bestWorst = kNormalDeal, int majorsNS = 4,
                       int majorsEW = 4, int conventions = 0, int doubles = 0) {
    HandRecord r;
    r.source = HandSource::Library;
    r.handNumber = number;
    r.dealer = dealer;
    r.declarer = declarer;
    r.dummy = PartnerOf(declarer);
    r.level = level;
    r.strain = strain;
    r.tricks = tricks;
    // The contract counts as made when tricks reach book plus level: for level 4, 10 tricks make
    // and 9 do not.
    r.made = tricks >= 6 + level;
    r.plan = plan;
    r.bestWorst = bestWorst;
    r.majorsNS = majorsNS;
    r.majorsEW = majorsEW;
    r.conventions = conventions;
    r.doubles = doubles;
    return r;
}

}  // namespace kestrel::test

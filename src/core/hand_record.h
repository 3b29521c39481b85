// One finished hand as the hand library keeps it: how the deal was made (so that it can be
// dealt again), the contract and who played it, the declarer's plan, the result, the
// conventions and doubles of the auction, and what the hand scored.
#pragma once

#include <string>

namespace kestrel {

// Who played the hand: the user at the table, or the computer building the library.
enum class HandSource { Player = 0, Library = 1 };

// The Best Hands / Worst Hands arrangement a deal was made with.
enum BestWorst { kNormalDeal = 0, kBestDeal = 1, kWorstDeal = 2 };

// Conventions the auction used (bits of HandRecord::conventions).
enum ConventionBit { kStayman = 1, kGerber = 2, kBlackwood = 4 };

// Doubles and redoubles of the auction (bits of HandRecord::doubles): a penalty double, a
// redouble of one, a take-out double (the overcaller's entry by a Double) and a redouble of one.
enum DoubleBit {
    kPenaltyDouble = 1,
    kPenaltyRedouble = 2,
    kTakeOutDouble = 4,
    kTakeOutRedouble = 8
};

struct HandRecord {
    long long id = 0;  // the record's number in the library (0 until stored)
    HandSource source = HandSource::Player;
    std::string playedAt;  // local date and time, "2026-12-13 11:40"

    // The deal: the hand number and dealer with the Best/Worst arrangement and the majors in
    // force. `deal` holds the cards ("N:..." from the dealer) only when the number cannot
    // give them back (a picked deal, Same Hand turned a seat on); handNumber is then 0.
    int handNumber = 0;
    int dealer = 0;
    int bestWorst = kNormalDeal;
    int majorsNS = 4, majorsEW = 4;
    std::string deal;
    // The script whose board the deal was ("weak-two"); empty for any other deal.
    std::string script;

    // The contract: level 1..7, strain 1..5, 0 / 1 doubled / 2 redoubled.
    int declarer = 0, dummy = 0;
    int level = 0, strain = 0, doubled = 0;
    int plan = 0;    // the declarer's plan after the opening lead (0 none .. 4 End Game)
    int tricks = 0;  // tricks taken by the declaring side
    bool made = false;
    bool played = true;  // false for a one-level contract scored without play
    int conventions = 0;
    int doubles = 0;
    int doubler = 0, redoubler = 0;  // the seat of the last Double and of the last Redouble

    // Points the hand brought each side (index 1 North-South, 2 East-West), honours and the
    // rubber's bonus included; 0 when the hand was not scored.
    int pointsNS = 0, pointsEW = 0;
    // False when the points could not be told (a record from an older library whose score was
    // kept wrongly and cannot be worked out again).
    bool pointsKnown = true;
    int rubberWonBy = 0;  // 1 or 2 when the hand ended the rubber
    int vulnerable = 0;   // bit 1 North-South, bit 2 East-West, when the hand was dealt

    // Tricks over (positive) or under (negative) the contract.
    int Deviation() const { return tricks - 6 - level; }
    bool DeclaredByNorthSouth() const { return declarer == 1 || declarer == 3; }
};

}  // namespace kestrel

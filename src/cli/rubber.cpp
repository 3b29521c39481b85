// kestrel-cli rubber: the computer plays hand after hand from a given number until a rubber
// ends, and prints each hand's result and explanation, then the rubber's totals.
#include <climits>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "cli/session.h"
#include "core/cards.h"
#include "core/state.h"

namespace kestrel::cli {

namespace {

// Points a hand added, by side: below the line and above it (honours included).
struct HandPoints {
    // Both arrays are indexed by side, 1 for North-South and 2 for East-West; index 0 is unused.
    int below[3] = {};
    int above[3] = {};
};

// Subtracts the score before the hand from the score after it. Below the line, it sums the three
// game rows: if row 1 for North-South goes from 40 to 100, that side gets 60 below.
HandPoints PointsOf(const HandScore& s) {
    HandPoints p;
    for (int side = 1; side <= 2; ++side) {
        for (int row = 1; row <= 3; ++row) p.below[side] += s.afterHand.game[row][side] - s.before.game[row][side];
        p.above[side] = s.afterHand.above[side] - s.before.above[side];
    }
    return p;
}

}  // namespace

// Plays hands from HandNumberAfter(from, i) until a hand ends the rubber or maxHands are played.
// The ended argument reports which of the two happened.
std::string RubberText(int from, int maxHands, bool& ended) {
    std::ostringstream out;
    RecordingHost host;
    int sum[3] = {};  // points of all hands of the rubber, by side
    ended = false;
    for (int i = 0; i < maxHands && !ended; ++i) {
        int hand = HandNumberAfter(from, i);
        PlayHandNumber(hand, DefaultDealer(hand), host);
        const HandScore& s = host.score;
        out << "Hand # " << hand << ", dealer " << SeatName(G.Dealer) << ": ";
        // A passed-out hand scores nothing and cannot end the rubber, so the loop goes on to the
        // next number.
        if (G.Contract == 0 || !s.shown) {
            out << "passed out\n";
            continue;
        }
        int level = CallLevel(G.Contract);
        int offense = SideOf(G.Declarer);
        // The count of tricks over six, the book. With 9 tricks in a 4-level contract, made is 3,
        // which gives "down 1".
        int made = G.TricksWon[offense] - 6;
        out << ContractCode() << " by " << SeatName(G.Declarer) << ", " << G.TricksWon[offense]
            << " tricks, " << (made >= level ? "made" : "down " + std::to_string(level - made)) << " ("
            << s.result << ")\n";
        HandPoints p = PointsOf(s);
        if (s.honours != 0)
            out << "  Honours: " << s.honours << " to "
                << (s.honoursSide == 1 ? "North-South" : "East-West") << "\n";
        out << "  Points: North-South " << p.below[1] << " below, " << p.above[1]
            << " above; East-West " << p.below[2] << " below, " << p.above[2] << " above\n";
        out << "  Why: " << host.scoreText << "\n";
        for (int side = 1; side <= 2; ++side) sum[side] += p.below[side] + p.above[side];
        // The last hand's score tells whether the rubber is over; the loop test stops at once when
        // it is.
        ended = s.rubberEnded;
    }
    if (!ended) {
        // Without an end, the current score pad is printed in place of the totals.
        out << "The rubber did not end within " << maxHands << " hands.\n" << PadText(TakeScore());
        return out.str();
    }
    const HandScore& s = host.score;
    out << "Rubber over: " << s.outcome << "\n" << PadText(s.rubber);
    // Every point of the totals comes from a hand or from the rubber's bonus.
    for (int side = 1; side <= 2; ++side) {
        // The rubber pad's above-the-line points minus those after the last hand give what the
        // rubber bonus added.
        int bonus = s.rubber.above[side] - s.afterHand.above[side];
        out << "  " << (side == 1 ? "North-South" : "East-West") << ": hands " << sum[side]
            << " + bonus " << bonus << " = " << sum[side] + bonus << ", total "
            << s.rubber.total[side] << (sum[side] + bonus == s.rubber.total[side] ? "" : " (MISMATCH)")
            << "\n";
    }
    return out.str();
}

void AddRubberCommand(CLI::App& app, Action& action) {
    struct Options {
        int from = 1, maxHands = 200;
        TableOptions table;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "rubber",
        "The computer plays hands until a rubber ends; exit status 1 when it has not ended "
        "within --max-hands");
    AddNumberOption(cmd, "--from", o->from, 1, 32767, "First hand number, 1 to 32767");
    // Any positive count up to INT_MAX is accepted.
    AddNumberOption(cmd, "--max-hands", o->maxHands, 1, INT_MAX,
                    "Give up after this many hands, with exit status 1 (default 200)");
    AddTableOptions(cmd, o->table, true, false);
    action = [o]() {
        ApplyTableOptions(o->table);
        bool ended = false;
        std::cout << RubberText(o->from, o->maxHands, ended);
        // Exit status 1 means the rubber did not end within --max-hands.
        return ended ? 0 : 1;
    };
}

}  // namespace kestrel::cli

// Double-dummy analysis of a hand: what the cards make with perfect play by all four seats,
// the par result, and which played cards gave tricks away. Built on the double-dummy solver
// library; plain structs in and out, nothing here changes the game state.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

// TrickWinnerOf, used with the records here, lives with the other card helpers.
#include "core/cards.h"
#include "scoring/duplicate.h"

namespace kestrel {

// A finished (or partly played) hand, in the program's numbering of seats, suits and cards.
struct DealRecord {
    int owner[53] = {};  // the seat that was dealt each card
    int dealer = 0;
    int declarer = 0;    // 0 when the hand was passed out
    int strain = 0;      // 1 Clubs .. 4 Spades, 5 No Trump
    int level = 0;       // 1..7
    int doubled = 0;     // 0, 1 doubled, 2 redoubled
    bool vulnerable[3] = {};  // by side: 1 North-South, 2 East-West
    std::vector<int> play;    // the cards in the order they were played, from the opening lead
    // Declarer's tricks in all as the record gives them (a Result tag, a claim) when the play
    // stops before its end; -1 when not given.
    int claimedTricks = -1;
};

// The verdict on one played card.
struct CardVerdict {
    int trick = 0;   // 1..13
    int seat = 0;
    int card = 0;
    int before = 0;  // the side's double-dummy tricks before the card (tricks already won counted)
    int cost = 0;    // tricks the card gave away to the other side (0 when it kept the value)
    std::vector<int> better;  // when it cost: the cards that would have kept the value
};

// One par contract: "3S by NS", "4S+1 by NS", "5HX-2 by EW".
struct ParContract {
    int level = 0, strain = 0;
    int side = 0;         // 1 North-South, 2 East-West
    std::string seats;    // "N", "S", "NS", "E", "W" or "EW": who can be declarer
    int overTricks = 0, underTricks = 0;  // a sacrifice is doubled and goes down
    std::string Text() const;
};

struct HandAnalysis {
    bool ok = false;
    std::string error;  // what went wrong, for the person reading it
    // Tricks for each declarer (seat 1..4) in each strain (1..5).
    int table[6][5] = {};
    int parScore = 0;  // North-South's view, duplicate scoring with the hand's vulnerability
    std::vector<ParContract> par;
    bool played = false;   // a contract was played (the rest needs one)
    int ddTricks = 0;      // declarer's tricks in the contract with best play from the start
    int tricksMade = 0;    // declarer's tricks as played (only when all 13 tricks were played)
    bool complete = false; // all 13 tricks were played
    // The play stops early and the record's result (claimedTricks) fits it: tricksMade, score
    // and impsAgainstPar are from that result.
    bool resultGiven = false;
    // The play stops early and the record's result does not fit it: what is wrong (the result
    // is then left unused).
    std::string resultProblem;
    int score = 0;         // North-South's score for the result as played
    int impsAgainstPar = 0;  // North-South's view
    std::vector<CardVerdict> cards;
};

// Calls the solver's one-time set-up (all processor cores). Safe to call from any thread, any
// number of times; every analysis calls it.
void StartSolver();

// An empty text when the deal holds 52 distinct cards, 13 to a seat, and the play is a legal
// card sequence of that deal (cards held, suit followed, the winner of each trick leading next);
// otherwise what is wrong with it.
std::string CheckRecord(const DealRecord& record);

// The whole analysis. cancel, when given and set, stops it between solver calls (ok false).
HandAnalysis AnalyseHand(const DealRecord& record, const std::atomic<bool>* cancel = nullptr);

// A position in the play: the cards still held, the trump and the cards of the current trick.
struct PlayPosition {
    int owner[53] = {};  // seat of each card still held, 0 for a card played
    int trump = 0;       // 1..4, 5 for No Trump
    int leader = 0;      // the seat that led (or is to lead) the current trick
    std::vector<int> trick;  // cards of the current trick so far, from the leader
};
int SeatToPlay(const PlayPosition& p);

// The tricks still to be played that the side of the seat to play wins with best play, and the
// cards that achieve it; error set when the solver refused the position.
struct BestPlay {
    int tricks = 0;
    std::vector<int> cards;
    std::string error;
};
BestPlay SolvePosition(const PlayPosition& p);

// Every legal card of the seat to play with the tricks still to be played that its side wins
// after it, with best play afterwards; error set when the solver refused the position.
struct CardTricks {
    std::vector<std::pair<int, int>> cards;  // (card, tricks)
    std::string error;
};
CardTricks SolveAllCards(const PlayPosition& p);
// The same for many positions at once, on every core the solver has; empty when cancelled
// (checked between batches).
std::vector<CardTricks> SolveAllCards(const std::vector<PlayPosition>& positions,
                                      const std::atomic<bool>* cancel = nullptr);

// A whole deal to be solved for one declarer in one strain.
struct ContractDeal {
    int owner[53] = {};  // the seat of each of the 52 cards
    int strain = 0;      // 1 Clubs .. 4 Spades, 5 No Trump
    int declarer = 0;
};
// Declarer's tricks with best play from the opening lead, one for each deal, solved in batches
// on all the solver's threads; error set (and tricks incomplete) when the solver refused a
// batch or cancel was set between batches.
struct ContractTricks {
    std::vector<int> tricks;
    std::string error;
};
ContractTricks SolveContracts(const std::vector<ContractDeal>& deals, const std::atomic<bool>* cancel = nullptr);

// Declarer's tricks in a record played to the end (-1 when fewer than 52 cards were played).
int DeclarerTricks(const DealRecord& record);

// "S", "H", "D", "C" or "NT".
std::string StrainText(int strain);

}  // namespace kestrel

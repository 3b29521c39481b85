// A teams match against the computer: a number of boards, each played twice on the same deal,
// dealer and vulnerability (by the board's number): by the player at this table and by the
// computer in all four seats at the other. The two North-South scores are compared in IMPs.
// The match in progress, its file (JSON), and the hooks through which the hand driver deals
// and scores its boards. The rubber's score pad is never touched by a board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text_file.h"

namespace kestrel {

// The boards a match may have.
constexpr int kMatchBoardChoices[] = {8, 16, 32};
// The largest match file that is read; anything bigger is damaged.
constexpr std::size_t kMaxMatchBytes = 1024 * 1024;

// One table's result of a board.
struct TableResult {
    bool played = false;  // the board has a result at this table
    int contract = 0;     // call code of the final bid, 0 when passed out
    int doubled = 0;      // 0, 1 doubled, 2 redoubled
    int declarer = 0;     // seat, 0 when passed out
    int tricks = 0;       // declarer's tricks
    std::vector<int> calls;  // the auction, from the dealer
    std::vector<int> play;   // the cards in the order they were played (empty when not played)
    bool operator==(const TableResult&) const = default;
};

struct MatchBoard {
    int number = 0;  // 1..N
    int hand = 0;    // the hand number that gives the deal
    int dealer = 0;
    TableResult here, other;
    bool Vulnerable(int side) const;
    // North-South's duplicate score at each table; 0 when passed out.
    int HereScore() const;
    int OtherScore() const;
    // The player's side (North-South here) gains this table's score less the other's.
    int Difference() const { return HereScore() - OtherScore(); }
    int ImpsWon() const;
    bool operator==(const MatchBoard&) const = default;
};

struct Match {
    std::vector<MatchBoard> boards;
    // The first board without a result at this table; null when the match is over.
    const MatchBoard* Current() const;
    MatchBoard* Current();
    int BoardsPlayed() const;
    // The running total of IMPs for the player's side over the boards played.
    int TotalImps() const;
    bool Finished() const { return Current() == nullptr; }
    bool operator==(const Match&) const = default;
};

// "4S by N", "3NX by E", "passed out"; "" when the table has no result yet.
std::string ContractText(const TableResult& r);
// "=", "+1", "-2" against the contract; "" when passed out or not played.
std::string ResultText(const TableResult& r);

// The hand numbers of a new match's boards: drawn from the deal generator seeded from the
// clock, each 1..32767, no number twice.
std::vector<int> DrawMatchHands(int boards);
// A new match of `boards` boards on the hand numbers given (one per board; each 1..32767),
// the other table not yet played.
Match MakeMatch(const std::vector<int>& hands);
// Plays a board at the other table: the rules in all four seats, on the board's deal, dealer
// and vulnerability, aside from the game (its state, its host and the expert advisers are put
// back afterwards). Must not be called while a hand runs.
void PlayOtherTable(MatchBoard& board);

// The match file's text, and the match read back from it (nullopt and the problem when the
// text is not a sound match file).
std::string MatchText(const Match& match);
std::optional<Match> ParseMatch(const std::string& text, std::string& problem);

// Writes the match file whole (temporary file renamed over the old one).
FileResult WriteMatchFile(const std::string& path, const Match& match);
struct MatchRead {
    bool found = false;    // there was a file
    bool damaged = false;  // it could not be read as a match: set aside, no match
    std::string problem;
    std::string keptAs;    // where the damaged file now is ("" when it could not move)
    std::optional<Match> match;
};
MatchRead ReadMatchFile(const std::string& path);
// The message for the user about a damaged match file.
std::string DamagedMatchMessage(const MatchRead& r, const std::string& path);

// The match in progress, which the hand driver deals its boards from; null when none.
Match* ActiveMatch();
void SetActiveMatch(std::optional<Match> match);

// The hand driver's hooks. Before a hand: the next board of the match in progress is set up
// (its number, vulnerability, no part scores, its hand number and dealer), unless a saved game
// of another deal is being replayed; NewDeal then deals the board from its number and dealer.
void BeginMatchBoard();
// The board has a result at this table (played, scored without play, or passed out): kept in
// the match, and the host told.
void RecordMatchBoard();
// After the hand, however it ended: the rubber's vulnerability and part scores stand again.
void EndMatchBoard();

}  // namespace kestrel

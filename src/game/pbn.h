// Reading and writing deals, calls and cards in the notation players exchange deals in:
// "N:AKQ2.J54.T98.765 ..." (four hands clockwise from the named seat, suits S.H.D.C),
// calls "1C".."7N", "P", "X", "XX", cards "SA", "HT", "D2".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// Bad input from outside: the message names what is wrong.
struct ParseResult {
    bool ok = true;
    std::string error;
    static ParseResult Fail(std::string message) { return {false, std::move(message)}; }
};

// Fills owner[1..52] with the seat of each card. When allowed, one hand may be given as "-":
// it holds the 13 cards the other three do not.
ParseResult ParseDeal(const std::string& text, int owner[53], bool oneHandMayBeMissing = false);
// The deal in G.CardOwner, starting with the given seat.
std::string FormatDeal(int firstSeat);
// The deal of owner[1..52] (the seat of each card), starting with the given seat.
std::string FormatDeal(const int owner[53], int firstSeat);

ParseResult ParseCalls(const std::string& text, std::vector<int>& calls);
ParseResult ParseCards(const std::string& text, std::vector<int>& cards);

// Splits on blanks, commas and line ends.
std::vector<std::string> SplitWords(const std::string& text);
// The text without the blanks (spaces, tabs, line ends) at either end.
std::string_view TrimBlanks(std::string_view text);

// "None", "NS", "EW" or "All" from each side's vulnerability.
std::string VulnerabilityName(bool ns, bool ew);

// Today's date as a game record gives it: "2026.12.13".
std::string PbnDate();

// A whole game record of the hand just finished, from the state: the mandatory tags, the
// auction and the play. The vulnerability is the one in force when the hand was dealt, which
// the score of the hand may since have changed. The Board tag is the board named (a deal read
// from a file keeps its own), else the hand number of a deal that number gives, else empty: a
// picked deal has no board number.
std::string PbnRecord(const std::string& date, const std::string& vulnerable,
                      const std::string& board = "");

}  // namespace kestrel

// Text forms of numbers, cards, suits and calls.
#pragma once

#include <optional>
#include <string>

namespace kestrel {

// Number to text with one leading blank for non-negative numbers (" 16", "-3").
std::string Str(long n);

// Trick-history form of a card: " AS", " 10H".
std::string CardName(int card);

// "Clubs ", "Diamonds ", "Hearts ", "Spades ", "No Trump " (with the trailing blank).
std::string SuitName(int strain);
// With flag -1 the trailing blank is cut and ". " added ("Hearts. "); any other flag is as above.
std::string SuitName(int strain, int flag);

// "clubs", "diamonds", "hearts", "spades" (empty for anything else).
const char* SuitWord(int suit);

// Suit letters "C", "D", "H", "S", "N".
char StrainLetter(int strain);
// 0 when the letter names no strain.
int StrainFromLetter(char c);

// Short card form "SA", "HT", "D2".
std::string CardCode(int card);
// 0 when the text is no card.
int ParseCardCode(const std::string& text);

// Call form "1C".."7N", "P", "X", "XX".
std::string CallCode(int call);
// -2 when the text is no call.
int ParseCallCode(const std::string& text);

// A whole number written in decimal digits with an optional leading minus; nothing else (no
// blanks, no plus, no other base, not empty). A number too long for any range reads as one
// beyond every range, never as a wrapped value.
std::optional<long long> ParseDecimal(const std::string& text);

// Text from outside made safe to repeat in a one-line message: line breaks, tabs and other
// control bytes, backslashes and bytes that are not valid UTF-8 are written as escapes (\n,
// \t, \\, \xff); valid UTF-8 stays as it is.
std::string EscapeForMessage(const std::string& text);

// The local time now, written by strftime's format (at most 63 characters).
std::string LocalTimeText(const char* format);

// "S", "W", "N", "E".
char SeatLetter(int seat);
// "South", "West", "North", "East"; "" for no seat.
const char* SeatName(int seat);
int SeatFromLetter(char c);

}  // namespace kestrel

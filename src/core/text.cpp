/*
 * Converts the program's integer codes for cards, strains, calls and seats to and from their text
 * forms, and makes outside text fit for a one-line message. Card and call text is built from
 * CardRank, CardSuit, CallLevel and CallStrain with the letter tables here, and parsing runs the
 * other way through StrainFromLetter, MakeCard and MakeBid. Bad input gives a fixed fallback
 * rather than an error: an empty string, '?', "--", 0 or -2, depending on the function.
 * EscapeForMessage walks the text byte by byte and asks Utf8Length whether a multi-byte sequence
 * may be kept whole.
 */
#include "core/text.h"

#include <cctype>
#include <ctime>

#include "core/cards.h"

namespace kestrel {

// The blank keeps signed columns aligned: 16 gives " 16" and -3 gives "-3".
std::string Str(long n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

std::string CardName(int card) {
    if (card < 1 || card > 52) return "";
    static const char* honours[] = {" J", " Q", " K", " A"};
    int rank = CardRank(card);
    // Honours index the table by rank - Jack. Lower ranks print rank + 1 through Str, so rank 1
    // gives " 2" and rank 9 gives " 10".
    std::string text = rank >= Jack ? honours[rank - Jack] : Str(rank + 1);
    return text + StrainLetter(CardSuit(card));
}

std::string SuitName(int strain) {
    static const char* names[] = {"", "Clubs ", "Diamonds ", "Hearts ", "Spades ", "No Trump "};
    return strain >= 1 && strain <= 5 ? names[strain] : "";
}

std::string SuitName(int strain, int flag) {
    std::string name = SuitName(strain);
    // Only the one trailing blank is swapped, so "Hearts " becomes "Hearts. ". An unknown strain
    // gives an empty name, which stays empty.
    if (flag == -1 && !name.empty()) name = name.substr(0, name.size() - 1) + ". ";
    return name;
}

const char* SuitWord(int suit) {
    static const char* names[] = {"", "clubs", "diamonds", "hearts", "spades"};
    return suit >= 1 && suit <= 4 ? names[suit] : "";
}

char StrainLetter(int strain) {
    static const char letters[] = " CDHSN";
    return strain >= 1 && strain <= 5 ? letters[strain] : '?';
}

int StrainFromLetter(char c) {
    switch (c) {
        case 'C': case 'c': return Clubs;
        case 'D': case 'd': return Diamonds;
        case 'H': case 'h': return Hearts;
        case 'S': case 's': return Spades;
        case 'N': case 'n': return NoTrump;
        default: return 0;
    }
}

namespace {
// Indexed by rank - 1: rank 1 is '2' and rank 13 is 'A'.
const char kRankChars[] = "23456789TJQKA";
}

std::string CardCode(int card) {
    if (card < 1 || card > 52) return "--";
    return std::string{StrainLetter(CardSuit(card)), kRankChars[CardRank(card) - 1]};
}

int ParseCardCode(const std::string& text) {
    std::string t = text;
    // A ten may be written "S10" or "ST". Only a 3-character text ending in "10" is rewritten.
    if (t.size() == 3 && t.substr(1) == "10") t = t.substr(0, 1) + "T";
    if (t.size() != 2) return 0;
    int suit = StrainFromLetter(t[0]);
    // 'N' parses as a strain but names no suit of a card, so it is refused here.
    if (suit < 1 || suit > 4) return 0;
    // Case is ignored for the rank letter, as StrainFromLetter already ignores it for the suit.
    char r = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
    for (int i = 0; i < 13; ++i)
        if (kRankChars[i] == r) return MakeCard(suit, i + 1);
    return 0;
}

std::string CallCode(int call) {
    if (call == Pass) return "P";
    if (call == Double) return "X";
    if (call == Redouble) return "XX";
    // Any code outside 11..57 that is not Pass, Double or Redouble prints as "?".
    if (call < 11 || call > 57) return "?";
    return std::to_string(CallLevel(call)) + StrainLetter(CallStrain(call));
}

int ParseCallCode(const std::string& text) {
    std::string t;
    for (char c : text) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "P" || t == "PASS") return Pass;
    if (t == "X" || t == "D" || t == "DBL") return Double;
    if (t == "XX" || t == "R" || t == "RDBL") return Redouble;
    // A bid is two characters ("1H", "1N") or three ending in "NT" ("3NT"). For "3NT", t[1] is
    // 'N', which gives No Trump.
    if (t == "NT" || t.size() < 2 || t.size() > 3) return -2;
    if (t.size() == 3 && t.substr(1) != "NT") return -2;
    int level = t[0] - '0';
    int strain = StrainFromLetter(t[1]);
    // "8S", "0C" and "1Q" all fail here with -2.
    if (level < 1 || level > 7 || strain == 0) return -2;
    return MakeBid(level, strain);
}

std::optional<long long> ParseDecimal(const std::string& text) {
    // Beyond this the digits no longer matter: the value is outside every range already.
    constexpr long long kCeiling = 1'000'000'000'000'000LL;
    // A lone "-" keeps i at 0, so the '-' fails the digit test, and an empty text returns at once.
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // Once value reaches kCeiling, later digits are still checked but no longer added. Twenty
        // digits thus give a value of at least 10^15 without overflowing.
        if (value < kCeiling) value = value * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -value : value;
}

namespace {

// The length of the valid, printable UTF-8 sequence starting at text[i], or 0 when there is
// none.
size_t Utf8Length(const std::string& text, size_t i) {
    auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte sets the length: C2..DF two, E0..EF three, F0..F4 four. ASCII, continuation
    // bytes, C0, C1 and F5..FF give 0.
    size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    // The control characters U+0080 to U+009F and the line and paragraph separators break a
    // line as well: they are escaped byte by byte.
    if (lead == 0xC2 && second < 0xA0) return 0;
    if (lead == 0xE2 && second == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) return 0;
    return n;
}

}  // namespace

std::string EscapeForMessage(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A byte of 0x80 or above is first tried as a whole sequence. If that fails, only this one
        // byte is escaped and the next byte is tried afresh, so a lone 0xFF becomes "\xff".
        if (c >= 0x80) {
            size_t n = Utf8Length(text, i);
            if (n > 0) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        }
        ++i;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

char SeatLetter(int seat) {
    // Index 0 is the no-seat '?'; seats 1..4 are S, W, N, E in that order.
    static const char letters[] = "?SWNE";
    return seat >= 1 && seat <= 4 ? letters[seat] : '?';
}

int SeatFromLetter(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'S': return South;
        case 'W': return West;
        case 'N': return North;
        case 'E': return East;
        default: return 0;
    }
}

const char* SeatName(int seat) {
    static const char* names[] = {"", "South", "West", "North", "East"};
    return seat >= 1 && seat <= 4 ? names[seat] : "";
}

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the local tm instead of a shared static buffer.
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

}  // namespace kestrel

/*
 * Reads and writes the auction and play sections of a board record, and derives the contract and
 * declarer's tricks from them. Reading splits a section into words and drops glyphs, comment marks
 * and irregularity marks; a note reference attaches its note to the call before it. The section
 * must start at the expected seat before any call or card is accepted. The play section lists each
 * trick's cards in a fixed seat order from the opening leader, while the card vector holds them in
 * played order. Both directions of play conversion therefore follow the trick leader through
 * TrickWinnerOf. BoardRecordText builds a whole record from tags and the board's raw section text.
 */
#include "game/board_sections.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "core/cards.h"
#include "core/text.h"
#include "game/pbn.h"

namespace kestrel {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The seat a one-letter tag value names; 0 for anything else.
int SeatOfTag(const std::string& value) {
    return value.size() == 1 ? SeatFromLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])))) : 0;
}

// A note reference: "=1=".
bool IsNoteReference(const std::string& w) { return w.size() > 2 && w.front() == '=' && w.back() == '='; }

// Glyphs ("$12") and irregularity marks ("^S") stand beside a call or card and are none.
bool IsMark(const std::string& w) { return w[0] == '$' || w[0] == '^'; }

// A call or card without the "!" and "?" that comment on it.
std::string WithoutComment(std::string w) {
    while (!w.empty() && (w.back() == '!' || w.back() == '?')) w.pop_back();
    return w;
}

// Quotes and backslashes in the value get a backslash before them, so the value a"b becomes [Name
// "a\"b"].
std::string Tag(const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
}

// A section's text as lines without blanks at either end, empty lines left out.
std::string SectionLines(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string_view t = TrimBlanks(line);
        if (!t.empty()) out += std::string(t) + "\n";
    }
    return out;
}

}  // namespace

// Works in two passes: first it collects the words, with their alert flags and notes, then it
// checks the starting seat and turns each word into a call. A note reference before any call is
// dropped. A reference whose number has no note still marks the call as alerted, with an empty
// note.
std::string ReadAuctionSection(const PbnBoard& b, std::vector<RecordedCall>& calls) {
    calls.clear();
    struct Word {
        std::string text;
        std::string note;
        bool alerted = false;
    };
    std::vector<Word> words;
    for (const std::string& token : SplitWords(b.auction)) {
        if (token == "*") break;  // the auction is not given further
        if (IsNoteReference(token)) {
            if (!words.empty()) {
                words.back().alerted = true;
                auto it = b.notes.find(token.substr(1, token.size() - 2));
                if (it != b.notes.end()) words.back().note = it->second;
            }
            continue;
        }
        if (IsMark(token) || token == "+" || token == "-") continue;
        std::string w = WithoutComment(token);
        if (!w.empty()) words.push_back({w, "", false});
    }
    // An empty auction tag, or no calls at all, both count as no record.
    if (b.auctionFrom.empty() || words.empty()) return "no auction record";
    const int first = SeatOfTag(b.auctionFrom);
    if (first == 0) return "unknown seat \"" + b.auctionFrom + "\" to start the auction";
    if (first != b.dealer) return "the auction starts with " + std::string(1, SeatLetter(first)) + ", not the dealer";
    for (std::size_t i = 0; i < words.size(); ++i) {
        // "AP" must be the last word, and it becomes as many passes as the auction still needs.
        // For 1H P AP, one pass already follows a bid, so two more are added to give three. For AP
        // alone, four passes are added.
        if (Upper(words[i].text) == "AP") {
            if (i + 1 != words.size()) return "calls after \"AP\" in the auction";
            const bool called = std::any_of(calls.begin(), calls.end(), [](const RecordedCall& c) { return c.call != Pass; });
            std::size_t passes = 0;
            while (passes < calls.size() && calls[calls.size() - 1 - passes].call == Pass) ++passes;
            for (std::size_t n = passes; n < (called ? 3u : 4u); ++n) calls.push_back({Pass, false, ""});
            break;
        }
        const int call = ParseCallCode(words[i].text);
        // ParseCallCode returns a negative value for text it cannot read.
        if (call < 0) return "unknown call \"" + words[i].text + "\" in the auction";
        calls.push_back({call, words[i].alerted, words[i].note});
    }
    return "";
}

// Counts the passes at the end of the auction; any call before them means a bid was made. For {1C,
// P, P} there are two passes after a bid, so the auction is not finished. An empty vector needs
// four passes and so is not finished either.
bool AuctionFinished(const std::vector<int>& calls) {
    std::size_t passes = 0;
    while (passes < calls.size() && calls[calls.size() - 1 - passes] == Pass) ++passes;
    const bool called = passes < calls.size();
    return called ? passes >= 3 : passes >= 4;
}

BoardContract ContractOfCalls(int dealer, const std::vector<int>& calls) {
    BoardContract c;
    // An unfinished auction or a dealer outside 1..4 gives the default contract, with declarer 0.
    if (!AuctionFinished(calls) || dealer < 1 || dealer > 4) return c;
    int seat = dealer, bidder = 0, bid = 0, doubled = 0;
    // Indexed by SideOf and CallStrain, so the side index runs up to 2 and the strain index up to
    // 5.
    int firstToName[3][6] = {};  // [side][strain]: the first of the side to bid the strain
    for (int call : calls) {
        if (call == Double) {
            doubled = 1;
        } else if (call == Redouble) {
            doubled = 2;
        } else if (call != Pass) {
            // A new bid clears any double, so only a double or redouble after the last bid counts.
            bid = call, bidder = seat, doubled = 0;
            int& first = firstToName[SideOf(seat)][CallStrain(call)];
            if (first == 0) first = seat;
        }
        seat = NextPlayer(seat);
    }
    if (bid == 0) return c;
    c.level = CallLevel(bid);
    c.strain = CallStrain(bid);
    c.doubled = doubled;
    // If North bids 1H and South later bids 4H, North named hearts first for the side, so North
    // declares.
    c.declarer = firstToName[SideOf(bidder)][c.strain];
    return c;
}

// Input is upper-cased, so "3ntx" is read as level 3, strain 5 (No Trump), doubled 1. The strain
// is its position in "CDHSN" plus one.
bool ParseContractText(const std::string& text, BoardContract& r) {
    const std::string t = Upper(text);
    if (t.size() < 2 || t[0] < '1' || t[0] > '7') return false;
    static const std::string strains = "CDHSN";
    const std::size_t s = strains.find(t[1]);
    if (s == std::string::npos) return false;
    std::size_t i = 2;
    const int strain = static_cast<int>(s) + 1;
    // Only No Trump takes an optional "T", so both "3N" and "3NT" are read.
    if (strain == NoTrump && i < t.size() && t[i] == 'T') ++i;
    const std::string rest = t.substr(i);
    int doubled = 0;
    if (rest == "X")
        doubled = 1;
    else if (rest == "XX")
        doubled = 2;
    else if (!rest.empty())
        return false;
    r.level = t[0] - '0';
    r.strain = strain;
    r.doubled = doubled;
    return true;
}

std::string ReadPlaySection(const PbnBoard& b, int declarer, int trump, std::vector<int>& cards) {
    cards.clear();
    std::vector<std::string> cells;
    for (const std::string& token : SplitWords(b.play)) {
        if (token == "*" || token == "+") break;  // the play goes no further
        if (IsNoteReference(token) || IsMark(token)) continue;
        std::string w = WithoutComment(token);
        if (!w.empty()) cells.push_back(w);
    }
    if (b.playFrom.empty() || cells.empty()) return "no play record";
    const int first = SeatOfTag(b.playFrom);
    if (first != NextPlayer(declarer)) return "the play does not start with the seat after declarer";
    // Each trick in seat order from the opening leader; the cards are put in the order they
    // were played, from the trick's leader, up to the first card not given.
    int leader = first;
    // Reads at most 13 tricks; a short final line leaves the missing columns at 0.
    for (std::size_t t = 0; t * 4 < cells.size() && t < 13; ++t) {
        std::array<int, 4> bySeat{};  // index: seats after the opening leader
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = t * 4 + static_cast<std::size_t>(k);
            // A "-" or a missing cell leaves that seat's card unknown (0).
            if (at >= cells.size() || cells[at] == "-") continue;
            const int card = ParseCardCode(Upper(cells[at]));
            if (card == 0) return "unknown card \"" + cells[at] + "\" in trick " + std::to_string(t + 1);
            bySeat[static_cast<std::size_t>(k)] = card;
        }
        std::array<int, 4> trick{};
        int seat = leader;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            // Maps a seat to its column. With first = 2 and the trick led by seat 4, the leader's
            // card is in column (4 - 2 + 4) % 4 = 2.
            const int card = bySeat[static_cast<std::size_t>((seat - first + 4) % 4)];
            // The first unknown card in played order ends the play. This is not an error: the
            // cards before it are kept.
            if (card == 0) return "";
            trick[static_cast<std::size_t>(n)] = card;
            cards.push_back(card);
        }
        // An illegal trick is refused by the record check; its winner is only needed when it holds.
        leader = TrickWinnerOf(trick, leader, trump);
    }
    return "";
}

// Tricks are written in the opposite direction to ReadPlaySection, with the same column mapping. A
// part trick gets "-" in the seats that have not played.
std::string PlaySectionText(int declarer, int trump, const std::vector<int>& cards) {
    std::string out;
    const int first = NextPlayer(declarer);
    int leader = first;
    for (std::size_t t = 0; t * 4 < cards.size() && t < 13; ++t) {
        std::array<std::string, 4> bySeat{"-", "-", "-", "-"};
        std::array<int, 4> trick{};
        int seat = leader;
        for (std::size_t n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            if (t * 4 + n >= cards.size()) break;
            trick[n] = cards[t * 4 + n];
            bySeat[static_cast<std::size_t>((seat - first + 4) % 4)] = CardCode(trick[n]);
        }
        out += bySeat[0] + " " + bySeat[1] + " " + bySeat[2] + " " + bySeat[3] + "\n";
        // The leader moves on only after a complete trick; a part trick is always the last one
        // written.
        if (trick[3] != 0) leader = TrickWinnerOf(trick, leader, trump);
    }
    if (!cards.empty() && cards.size() < 52) out += "*\n";
    return out;
}

// For a No Trump bid, "T" is added to CallCode's text.
std::string AuctionCallText(int call) {
    if (call == Pass) return "Pass";
    if (call == Double) return "X";
    if (call == Redouble) return "XX";
    std::string text = CallCode(call);
    if (CallStrain(call) == NoTrump) text += "T";
    return text;
}

// The notes map is cleared first, so notes are numbered 1, 2, 3 in call order.
std::string AuctionSectionText(const std::vector<RecordedCall>& calls, std::map<std::string, std::string>& notes) {
    notes.clear();
    std::vector<int> plain;
    for (const RecordedCall& c : calls) plain.push_back(c.call);
    // The closing passes become "AP" when the auction is finished and none of them is alerted.
    std::size_t end = calls.size();
    if (AuctionFinished(plain))
        while (end > 0 && calls[end - 1].call == Pass && !calls[end - 1].alerted) --end;
    const bool allPass = end < calls.size();
    std::vector<std::string> words;
    for (std::size_t i = 0; i < end; ++i) {
        std::string w = AuctionCallText(calls[i].call);
        if (calls[i].alerted) {
            const std::string number = std::to_string(notes.size() + 1);
            notes[number] = calls[i].note;
            w += " =" + number + "=";
        }
        words.push_back(w);
    }
    if (allPass) words.push_back("AP");
    // An unfinished auction ends in "*", so that a reader stops there.
    if (!AuctionFinished(plain)) words.push_back("*");
    std::string out;
    // "AP" and "*" count as words in the four-per-line layout; a note reference stays on the same
    // line as its call.
    for (std::size_t i = 0; i < words.size(); ++i) out += words[i] + (i % 4 == 3 || i + 1 == words.size() ? "\n" : " ");
    return out;
}

int TricksOfPlay(int declarer, int trump, const std::vector<int>& cards) {
    int leader = NextPlayer(declarer), won = 0;
    // Counts only complete tricks, at most 13; the winner of each trick leads the next.
    for (std::size_t t = 0; t + 1 < 14 && t * 4 + 3 < cards.size(); ++t) {
        leader = TrickWinnerOf({cards[t * 4], cards[t * 4 + 1], cards[t * 4 + 2], cards[t * 4 + 3]}, leader, trump);
        if (SideOf(leader) == SideOf(declarer)) ++won;
    }
    return won;
}

std::string BoardRecordText(const PbnBoard& b) {
    // Event, Site and Date are written with empty values. The player tags follow in the order
    // West, North, East, South.
    std::string out = Tag("Event", "") + Tag("Site", "") + Tag("Date", "") + Tag("Board", b.board);
    static const int kTagSeats[] = {West, North, East, South};
    static const char* const kTagNames[] = {"West", "North", "East", "South"};
    for (int i = 0; i < 4; ++i) out += Tag(kTagNames[i], b.players[kTagSeats[i]]);
    out += Tag("Dealer", std::string(1, SeatLetter(b.dealer)));
    out += Tag("Vulnerable", b.vulnerable.empty() ? "?" : b.vulnerable);
    out += Tag("Deal", FormatDeal(b.owner, b.dealer));
    out += Tag("Declarer", b.declarer) + Tag("Contract", b.contract) + Tag("Result", b.result);
    const std::string auction = SectionLines(b.auction);
    // A section is written only when both its starting-seat tag and its text are non-empty. Its
    // lines are the board's raw text with blank lines dropped.
    if (!b.auctionFrom.empty() && !auction.empty()) out += Tag("Auction", b.auctionFrom) + auction;
    for (const auto& [number, text] : b.notes) out += Tag("Note", number + ":" + text);
    const std::string play = SectionLines(b.play);
    if (!b.playFrom.empty() && !play.empty()) out += Tag("Play", b.playFrom) + play;
    return out;
}

}  // namespace kestrel

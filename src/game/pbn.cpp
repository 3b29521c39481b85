/*
 * Converts deals, calls and cards between text and the game's numbers, and writes the record of a
 * finished hand. ParseDeal, ParseCalls and ParseCards split their text with SplitWords and stop at
 * the first bad word, returning a ParseResult that names it. FormatDeal writes an owner array back
 * in the deal notation ParseDeal reads. PbnRecord reads the global state G and writes the tags,
 * then the auction from the dealer, then the play, one trick a line from the opening leader.
 */
#include "game/pbn.h"

#include <cctype>
#include <sstream>

#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"
#include "game/board_sections.h"

namespace kestrel {

// Runs of separators give no empty words: "1S,, P\n2H" gives 1S, P and 2H.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Returns a view into the text given, so that text must outlive it; ParseDeal copies the result
// into a string at once.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

ParseResult ParseDeal(const std::string& text, int owner[53], bool oneHandMayBeMissing) {
    // Cleared first; a failure returns with the cards placed so far still set.
    for (int card = 0; card <= 52; ++card) owner[card] = 0;
    const std::string t(TrimBlanks(text));
    // The first character names the seat of the first hand, and the other hands follow in
    // NextPlayer order.
    if (t.size() < 2 || t[1] != ':' || SeatFromLetter(t[0]) == 0)
        return ParseResult::Fail("deal must start with a seat and a colon, as in N:AKQ2.J54.T98.765 ...");
    int seat = SeatFromLetter(t[0]);
    std::vector<std::string> hands = SplitWords(t.substr(2));
    if (hands.size() != 4)
        return ParseResult::Fail("deal must have four hands, found " + std::to_string(hands.size()));
    // The rank is the index plus one: '2' is 1, 'T' is 9, 'A' is 13; lower-case letters pass
    // through toupper.
    static const char kRanks[] = "23456789TJQKA";
    std::vector<int> missing;
    for (const std::string& hand : hands) {
        if (oneHandMayBeMissing && hand == "-") {
            missing.push_back(seat);
            seat = NextPlayer(seat);
            continue;
        }
        // Suits run down from Spades, each dot moving to the next suit. A fourth dot falls below
        // Clubs and fails at once, and fewer than three dots fail after the hand;
        // "AKQ2.J54.T98.765" gives 4+3+3+3 = 13 cards.
        int suit = Spades;
        int count = 0;
        for (char ch : hand) {
            if (ch == '.') {
                if (--suit < Clubs)
                    return ParseResult::Fail(std::string("hand of ") + SeatLetter(seat) +
                                             " has more than four suits");
                continue;
            }
            char r = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            int rank = 0;
            for (int i = 0; i < 13; ++i)
                if (kRanks[i] == r) rank = i + 1;
            if (rank == 0)
                return ParseResult::Fail(std::string("unknown card '") + ch + "' in the hand of " +
                                         SeatLetter(seat));
            int card = MakeCard(suit, rank);
            if (owner[card] != 0)
                return ParseResult::Fail("card " + CardCode(card) + " is dealt twice");
            owner[card] = seat;
            ++count;
        }
        if (suit != Clubs)
            return ParseResult::Fail(std::string("hand of ") + SeatLetter(seat) +
                                     " must have four suits separated by dots");
        if (count != 13)
            return ParseResult::Fail(std::string("hand of ") + SeatLetter(seat) + " has " +
                                     std::to_string(count) + " cards, not 13");
        seat = NextPlayer(seat);
    }
    // Two or more missing hands cannot be filled, and the message lists them as "N and E" or "N, E
    // and S".
    if (missing.size() > 1) {
        std::string seats;
        for (std::size_t i = 0; i < missing.size(); ++i)
            seats += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") +
                     std::string(1, SeatLetter(missing[i]));
        return ParseResult::Fail("the hands of " + seats + " are not given");
    }
    // The one hand not given holds the 13 cards the other three do not.
    if (missing.size() == 1)
        for (int card = 1; card <= 52; ++card)
            if (owner[card] == 0) owner[card] = missing[0];
    return {};
}

std::string FormatDeal(int firstSeat) { return FormatDeal(G.CardOwner, firstSeat); }

std::string FormatDeal(const int owner[53], int firstSeat) {
    static const char kRanks[] = "23456789TJQKA";
    std::string out{SeatLetter(firstSeat), ':'};
    int seat = firstSeat;
    for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
        if (n > 0) out += ' ';
        // Suits run from Spades to Clubs and ranks from 13 down, so a void shows as an empty place
        // between dots, or a leading dot for spades.
        for (int suit = Spades; suit >= Clubs; --suit) {
            if (suit != Spades) out += '.';
            for (int rank = 13; rank >= 1; --rank)
                if (owner[MakeCard(suit, rank)] == seat) out += kRanks[rank - 1];
        }
    }
    return out;
}

ParseResult ParseCalls(const std::string& text, std::vector<int>& calls) {
    calls.clear();
    for (const std::string& word : SplitWords(text)) {
        // A negative code means the word is not a call; the calls read before it stay in the
        // vector.
        int call = ParseCallCode(word);
        if (call < 0) return ParseResult::Fail("unknown call '" + word + "'");
        calls.push_back(call);
    }
    return {};
}

ParseResult ParseCards(const std::string& text, std::vector<int>& cards) {
    cards.clear();
    for (const std::string& word : SplitWords(text)) {
        // Zero means the word is not a card; the cards read before it stay in the vector.
        int card = ParseCardCode(word);
        if (card == 0) return ParseResult::Fail("unknown card '" + word + "'");
        cards.push_back(card);
    }
    return {};
}

namespace {

std::string Tag(const std::string& name, const std::string& value) {
    // One tag a line, as [Name "value"]; the value is written exactly as given.
    return "[" + name + " \"" + value + "\"]\n";
}

std::string PbnCall(int call) { return AuctionCallText(call); }

std::string PbnContract() {
    // Without a contract and declarer the contract tag reads "Pass"; otherwise it is the final bid
    // with X or XX added for doubled or redoubled.
    if (G.Contract == 0 || G.Declarer == 0) return "Pass";
    std::string text = PbnCall(G.Contract);
    if (G.DoubleState == 1) text += "X";
    if (G.DoubleState == 2) text += "XX";
    return text;
}

std::string SeatTag(int seat) { return std::string(1, SeatLetter(seat)); }

}  // namespace

std::string VulnerabilityName(bool ns, bool ew) {
    return ns && ew ? "All" : ns ? "NS" : ew ? "EW" : "None";
}

std::string PbnDate() { return LocalTimeText("%Y.%m.%d"); }

std::string PbnRecord(const std::string& date, const std::string& vulnerable,
                      const std::string& board) {
    // Only a hand with both a contract and a declarer counts as played; otherwise the Declarer and
    // Result tags are empty.
    bool played = G.Contract != 0 && G.Declarer != 0;
    std::ostringstream out;
    out << Tag("Event", "Kestrel rubber bridge") << Tag("Site", "") << Tag("Date", date)
        << Tag("Board", !board.empty() ? board : G.DealNumbered ? std::to_string(G.HandNumber) : "")
        << Tag("West", "Kestrel")
        << Tag("North", "Kestrel") << Tag("East", "Kestrel") << Tag("South", "Kestrel")
        << Tag("Dealer", SeatTag(G.Dealer)) << Tag("Vulnerable", vulnerable)
        << Tag("Deal", FormatDeal(G.Dealer)) << Tag("Scoring", "Rubber")
        << Tag("Declarer", played ? SeatTag(G.Declarer) : "") << Tag("Contract", PbnContract())
        << Tag("Result", played ? std::to_string(G.TricksWon[SideOf(G.Declarer)]) : "");

    // The auction from the dealer; the closing passes are written as AP.
    std::vector<int> calls;
    for (int round = 1; round <= 7; ++round) {
        int seat = G.Dealer;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
            if (G.Calls[seat][round] >= 0) calls.push_back(G.Calls[seat][round]);
    }
    // All trailing passes are dropped and written as a single AP: "1S P 2S P P P" becomes "1S P 2S
    // AP", and four passes give only "AP".
    size_t end = calls.size();
    while (end > 0 && calls[end - 1] == Pass) --end;
    bool allPass = end < calls.size();
    out << Tag("Auction", SeatTag(G.Dealer));
    int onLine = 0;
    for (size_t i = 0; i < end; ++i) {
        out << (onLine ? " " : "") << PbnCall(calls[i]);
        // Four calls a line; a final line is closed only when it holds something.
        if (++onLine == 4) {
            out << "\n";
            onLine = 0;
        }
    }
    if (allPass) {
        out << (onLine ? " " : "") << "AP";
        ++onLine;
    }
    if (onLine) out << "\n";

    // The play: one trick a line, in seat order from the opening leader.
    if (played && G.TricksPlayed > 0) {
        // The opening leader sits after the declarer. Every trick line starts with that seat
        // rather than with the trick's leader, and an unplayed card shows as "-".
        int leader = NextPlayer(G.Declarer);
        out << Tag("Play", SeatTag(leader));
        for (int t = 1; t <= G.TricksPlayed; ++t) {
            int seat = leader;
            for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
                int card = G.PlayedCard[seat][t];
                out << (n ? " " : "") << (card ? CardCode(card) : "-");
            }
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace kestrel

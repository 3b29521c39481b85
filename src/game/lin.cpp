/*
 * Reads and writes hand records made of key|value| pairs as PbnBoard values. ReadLin walks the
 * pairs in order and gathers them into a LinBoard. A qx, or a second md, closes the board in
 * progress through Finish, which checks it with MakeBoard (the deal via ParseHands, the order of
 * the calls, each card from the right hand) and adds either a board or an error line to the
 * PbnFile. LinRecord writes one board back as pairs and reports what it had to leave out.
 * ReadBoardFile chooses between this reader and the PBN one.
 */
#include "game/lin.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "core/cards.h"
#include "core/text.h"
#include "core/text_file.h"
#include "game/board_sections.h"
#include "game/pbn.h"

namespace kestrel {

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The digits of a value ("o3", "Board 3" give "3"); empty when it has none.
std::string DigitsOf(const std::string& value) {
    std::string digits;
    for (char c : value)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Only the last nine digits are kept: "Board 1234567890" gives "234567890".
    return digits.size() > 9 ? digits.substr(digits.size() - 9) : digits;
}

// One board as it is gathered from its pairs.
struct LinBoard {
    // These flags record which keys opened this board, so ReadLin can tell when a new qx or md
    // starts the next one.
    bool hasDeal = false, hasNumber = false;
    std::string deal;    // the md value
    std::string number;  // from qx or ah
    std::string vulnerable;
    std::vector<RecordedCall> calls;
    std::vector<int> cards;
    std::string claim;  // the mc value
    // Indexed by seat 1 to 4; index 0 is unused.
    std::string players[5];
    // Only the first problem is kept; later pairs are still gathered, but MakeBoard reports this
    // one.
    std::string problem;  // the first thing found wrong while gathering
    // A board holding only players, vulnerability or a claim counts as empty, and Finish drops it
    // unless it has a problem.
    bool Empty() const { return !hasDeal && !hasNumber && calls.empty() && cards.empty(); }
};

// The hands of an md value after its dealer digit: South, West, North, East, comma separated,
// each as suit letters followed by their ranks; the last hand may be left out.
std::string ParseHands(const std::string& text, int owner[53]) {
    for (int card = 0; card <= 52; ++card) owner[card] = 0;
    // Text without commas is one hand; each comma opens the next, and blanks anywhere are dropped.
    std::vector<std::string> hands(1);
    for (char c : text) {
        if (c == ',')
            hands.emplace_back();
        else if (!std::isspace(static_cast<unsigned char>(c)))
            hands.back() += c;
    }
    if (hands.size() > 4) {
        // A closing comma after the fourth hand is harmless; more hands are not.
        for (std::size_t i = 4; i < hands.size(); ++i)
            if (!hands[i].empty()) return "the deal has more than four hands";
        hands.resize(4);
    }
    static const char kRanks[] = "23456789TJQKA";
    int missing = 0, given = 0;
    for (std::size_t h = 0; h < hands.size(); ++h) {
        const int seat = static_cast<int>(h) + 1;
        // An empty field is the hand left out; a second empty field is an error.
        if (hands[h].empty()) {
            if (missing != 0) return "the deal leaves out more than one hand";
            missing = seat;
            continue;
        }
        ++given;
        // The suit stays in force until the next suit letter, so "SAKHJ" gives the spade ace and
        // king and the heart jack; a rank before any suit letter is an error.
        int suit = 0, count = 0;
        const std::string& hand = hands[h];
        for (std::size_t i = 0; i < hand.size(); ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(hand[i])));
            const int s = StrainFromLetter(c);
            if (s >= Clubs && s <= Spades) {
                suit = s;
                continue;
            }
            char r = c;
            // "10" is read as "T", and ++i skips its zero.
            if (c == '1' && i + 1 < hand.size() && hand[i + 1] == '0') r = 'T', ++i;
            const char* at = std::char_traits<char>::find(kRanks, 13, r);
            if (suit == 0 || at == nullptr)
                return std::string("unknown card '") + hand[i] + "' in the hand of " + SeatLetter(seat);
            // The rank is the position in kRanks plus one: '2' gives 1 and 'A' gives 13.
            const int card = MakeCard(suit, static_cast<int>(at - kRanks) + 1);
            if (owner[card] != 0) return "the card " + CardCode(card) + " is in two hands";
            owner[card] = seat;
            ++count;
        }
        if (count != 13)
            return std::string("the hand of ") + SeatLetter(seat) + " has " + std::to_string(count) + " cards, not 13";
    }
    // With three full hands and no empty field, as in "S..,W..,N..", the missing hand is East's.
    // With four full hands of distinct cards, every card is already owned.
    if (given < 3) return "the deal gives only " + std::to_string(given) + (given == 1 ? " hand" : " hands") + "; three are needed";
    if (missing == 0 && given == 3) missing = 4;
    // The hand not given holds the 13 cards the other three do not.
    if (missing != 0)
        for (int card = 1; card <= 52; ++card)
            if (owner[card] == 0) owner[card] = missing;
    // An empty text means the deal was read.
    return "";
}

// Maps the sv letter, without regard to case, to the PBN names. An unknown letter sets problem and
// returns an empty text.
std::string VulnerabilityOfLin(const std::string& value, std::string& problem) {
    const std::string v = Lower(value);
    if (v == "o" || v == "0" || v == "-") return "None";
    if (v == "n") return "NS";
    if (v == "e") return "EW";
    if (v == "b") return "All";
    problem = "unknown vulnerability \"" + value + "\"";
    return "";
}

// The board made from what was gathered; an empty text, or what is wrong with it.
std::string MakeBoard(const LinBoard& g, PbnBoard& b) {
    // A problem found while gathering outranks anything found here.
    if (!g.problem.empty()) return g.problem;
    if (!g.hasDeal) return "no deal (md)";
    if (g.deal.empty() || g.deal[0] < '1' || g.deal[0] > '4') return "the deal does not start with the dealer (1 to 4)";
    // The dealer digit numbers the seats as the game does: 1 South, 2 West, 3 North, 4 East.
    b.dealer = g.deal[0] - '0';
    std::string why = ParseHands(g.deal.substr(1), b.owner);
    if (!why.empty()) return why;
    b.vulnerable = g.vulnerable;
    for (int seat = 1; seat <= 4; ++seat) b.players[seat] = g.players[seat];
    // A deal without an auction is a valid board; cards without calls are not.
    if (g.calls.empty()) {
        if (!g.cards.empty()) return "cards played without an auction";
        return "";
    }
    std::vector<int> calls;
    for (const RecordedCall& c : g.calls) {
        // Each call is checked against those before it, so a call after the auction has ended is
        // named by its 1-based position.
        if (AuctionFinished(calls)) return "call " + std::to_string(calls.size() + 1) + " comes after the auction ended";
        calls.push_back(c.call);
    }
    b.auctionFrom = std::string(1, SeatLetter(b.dealer));
    b.auction = AuctionSectionText(g.calls, b.notes);
    const BoardContract c = ContractOfCalls(b.dealer, calls);
    // With no declarer, only four or more calls that are all passes give the contract "Pass"; an
    // unfinished auction leaves the contract empty.
    if (c.declarer == 0) {
        bool passedOut = calls.size() >= 4;
        for (int call : calls) passedOut = passedOut && call == Pass;
        if (passedOut) b.contract = "Pass";
        if (!g.cards.empty()) return "cards played without a contract";
        return "";
    }
    b.declarer = std::string(1, SeatLetter(c.declarer));
    b.contract = AuctionCallText(MakeBid(c.level, c.strain)) + (c.doubled == 2 ? "XX" : c.doubled == 1 ? "X" : "");
    // Each card from the hand of the seat to play, once.
    int held[53];
    // The check works on a copy, so removing played cards leaves b.owner whole.
    std::copy(b.owner, b.owner + 53, held);
    // The player after declarer leads first; after every fourth card, the winner of the trick
    // leads the next.
    int leader = NextPlayer(c.declarer), seat = leader;
    std::array<int, 4> trick{};
    // The i < 52 bound keeps the check within one deal; a longer play is rejected after the loop.
    for (std::size_t i = 0; i < g.cards.size() && i < 52; ++i) {
        const int card = g.cards[i];
        // A card already played was zeroed in held, so playing it again fails here as well.
        if (held[card] != seat)
            return "card " + std::to_string(i + 1) + " (" + CardCode(card) + ") is not in the hand of " +
                   std::string(1, SeatLetter(seat));
        held[card] = 0;
        trick[i % 4] = card;
        seat = NextPlayer(seat);
        if (i % 4 == 3) seat = leader = TrickWinnerOf(trick, leader, c.strain);
    }
    if (g.cards.size() > 52) return "more than 52 cards played";
    if (!g.cards.empty()) {
        b.playFrom = std::string(1, SeatLetter(NextPlayer(c.declarer)));
        b.play = PlaySectionText(c.declarer, c.strain, g.cards);
    }
    // A play to its end gives its own result; a claim gives declarer's tricks in all.
    if (g.cards.size() == 52) {
        b.result = std::to_string(TricksOfPlay(c.declarer, c.strain, g.cards));
    } else if (!g.claim.empty()) {
        const std::optional<long long> n = ParseDecimal(g.claim);
        if (!n || *n < 0 || *n > 13) return "unknown claim \"" + g.claim + "\"";
        b.result = std::to_string(*n);
    }
    return "";
}

// A board that is not empty, or that has a problem, takes the next place and becomes a board or an
// error line. The reset keeps the players, so a single pn names the seats of every later board.
void Finish(LinBoard& g, int& place, PbnFile& file) {
    if (!g.Empty() || !g.problem.empty()) {
        ++place;
        PbnBoard b;
        b.board = g.number;
        // The third board of a file with no number is named "board 3 of the file".
        b.name = !b.board.empty() ? "Board " + b.board : "board " + std::to_string(place) + " of the file";
        const std::string why = MakeBoard(g, b);
        if (why.empty())
            file.boards.push_back(b);
        else
            file.errors.push_back(b.name + ": " + why);
    }
    LinBoard next;
    for (int seat = 1; seat <= 4; ++seat) next.players[seat] = g.players[seat];
    g = next;
}

// A call as the records write it: "p", "d", "r", "1S", "3N".
std::string LinCall(int call) {
    if (call == Pass) return "p";
    if (call == Double) return "d";
    if (call == Redouble) return "r";
    return CallCode(call);
}

// A value written between bars: a bar in it would end it early, so it becomes a blank.
std::string LinValue(std::string value) {
    // Line breaks would also split the record, so they become blanks too.
    for (char& c : value)
        if (c == '|' || c == '\n' || c == '\r') c = ' ';
    return value;
}

}  // namespace

PbnFile ReadLin(std::string_view text) {
    PbnFile file;
    // A UTF-8 byte-order mark is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    LinBoard g;
    int place = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // The key runs to the next bar and its value to the bar after that, or to the end of the
        // text. Keys are trimmed and lower-cased.
        const std::size_t keyEnd = text.find('|', i);
        if (keyEnd == std::string_view::npos) break;  // trailing text without a value
        const std::string key = Lower(std::string(TrimBlanks(text.substr(i, keyEnd - i))));
        std::size_t valueEnd = text.find('|', keyEnd + 1);
        if (valueEnd == std::string_view::npos) valueEnd = n;
        const std::string value(TrimBlanks(text.substr(keyEnd + 1, valueEnd - keyEnd - 1)));
        i = valueEnd + 1;
        if (key == "qx") {
            // A qx closes any board that has a deal or a number, but an md closes one only when it
            // already has a deal, so "qx|o1|md|..." stays one board.
            if (g.hasDeal || g.hasNumber) Finish(g, place, file);
            g.number = DigitsOf(value);
            g.hasNumber = true;
        } else if (key == "md") {
            if (g.hasDeal) Finish(g, place, file);
            g.deal = value;
            g.hasDeal = true;
        } else if (key == "ah") {
            // The digits of ah replace those of qx only when it has some; ah never closes a board.
            if (!DigitsOf(value).empty()) g.number = DigitsOf(value);
            g.hasNumber = true;
        } else if (key == "sv") {
            std::string why;
            g.vulnerable = VulnerabilityOfLin(value, why);
            if (g.problem.empty()) g.problem = why;
        } else if (key == "mb") {
            std::string call = value;
            bool alerted = false;
            while (!call.empty() && (call.back() == '!' || call.back() == '?')) alerted |= call.back() == '!', call.pop_back();
            const int code = ParseCallCode(call);
            if (code < 0) {
                if (g.problem.empty()) g.problem = "unknown call \"" + value + "\"";
            } else {
                g.calls.push_back({code, alerted, ""});
            }
        } else if (key == "an") {
            // An explanation alerts the call before it; one that comes before any call is dropped.
            if (!g.calls.empty()) {
                g.calls.back().alerted = true;
                g.calls.back().note = value;
            }
        } else if (key == "pc") {
            std::string card = value;
            // Upper case lets "sa" read like "SA"; ParseCardCode gives 0 for anything it cannot
            // read.
            for (char& c : card) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const int code = ParseCardCode(card);
            if (code == 0) {
                if (g.problem.empty()) g.problem = "unknown card \"" + value + "\"";
            } else {
                g.cards.push_back(code);
            }
        } else if (key == "mc") {
            g.claim = value;
        } else if (key == "pn") {
            // South, West, North, East; a match's record may name more players after them.
            std::vector<std::string> names(1);
            for (char c : value) {
                if (c == ',')
                    names.emplace_back();
                else
                    names.back() += c;
            }
            // Names after the fourth are ignored, and seats beyond the names given are left empty.
            for (int seat = 1; seat <= 4; ++seat)
                g.players[seat] = seat <= static_cast<int>(names.size()) ? std::string(TrimBlanks(names[static_cast<std::size_t>(seat - 1)])) : "";
        }
        // Every other key (pg, rh, st, nt, sk, rs, mn, vg, ...) is skipped.
    }
    // The last board has no key after it to close it.
    Finish(g, place, file);
    return file;
}

std::string LinRecord(const PbnBoard& b, std::string* problem) {
    std::string out;
    // Each pair is written as key|value|, with the value made bar-free.
    auto pair = [&out](const char* key, const std::string& value) { out += std::string(key) + "|" + LinValue(value) + "|"; };
    std::string left;  // what could not be written
    // The "o" prefix is dropped again by DigitsOf when the record is read back.
    if (!b.board.empty()) pair("qx", "o" + b.board);
    bool named = false;
    for (int seat = 1; seat <= 4; ++seat) named = named || !b.players[seat].empty();
    if (named) pair("pn", b.players[1] + "," + b.players[2] + "," + b.players[3] + "," + b.players[4]);
    // The dealer digit, then all four hands in seat order, each with its suits from spades down
    // and each suit's ranks from ace down.
    std::string deal(1, static_cast<char>('0' + b.dealer));
    static const char kRanks[] = "23456789TJQKA";
    static const char kSuits[] = " CDHS";
    for (int seat = 1; seat <= 4; ++seat) {
        if (seat > 1) deal += ',';
        for (int suit = Spades; suit >= Clubs; --suit) {
            deal += kSuits[suit];
            for (int rank = Ace; rank >= 1; --rank)
                if (b.owner[MakeCard(suit, rank)] == seat) deal += kRanks[rank - 1];
        }
    }
    pair("md", deal);
    pair("rh", "");
    if (!b.board.empty()) pair("ah", "Board " + b.board);
    // Vulnerability is written only for one of the four known names; anything else leaves out sv.
    if (b.vulnerable == "None" || b.vulnerable == "NS" || b.vulnerable == "EW" || b.vulnerable == "All")
        pair("sv", b.vulnerable == "None" ? "o" : b.vulnerable == "NS" ? "n" : b.vulnerable == "EW" ? "e" : "b");
    // The auction; the play only with the contract the auction reaches.
    std::vector<RecordedCall> recorded;
    std::vector<int> calls;
    // An auction with any fault is left out entirely, with the reason recorded in left.
    if (!b.auction.empty() || !b.auctionFrom.empty()) {
        std::string why = ReadAuctionSection(b, recorded);
        std::vector<int> before;
        for (const RecordedCall& c : recorded) {
            if (why.empty() && AuctionFinished(before))
                why = "call " + std::to_string(before.size() + 1) + " comes after the auction ended";
            before.push_back(c.call);
        }
        if (!why.empty()) {
            recorded.clear();
            left = "the auction is left out: " + why;
        }
    }
    for (const RecordedCall& c : recorded) {
        calls.push_back(c.call);
        pair("mb", LinCall(c.call) + (c.alerted ? "!" : ""));
        if (c.alerted && !c.note.empty()) pair("an", c.note);
    }
    if (!recorded.empty()) pair("pg", "");
    std::size_t played = 0;
    if (!b.play.empty() || !b.playFrom.empty()) {
        const BoardContract c = ContractOfCalls(b.dealer, calls);
        std::vector<int> cards;
        // The play is written only when the auction reaches a contract; "no play record" counts as
        // no play, not as a fault.
        std::string why = c.declarer == 0 ? "the auction gives no contract" : ReadPlaySection(b, c.declarer, c.strain, cards);
        if (why == "no play record") why.clear();
        if (!why.empty()) {
            left += (left.empty() ? "" : "; ") + std::string("the play is left out: ") + why;
            cards.clear();
        }
        for (std::size_t i = 0; i < cards.size(); ++i) {
            pair("pc", CardCode(cards[i]));
            // A pg after every fourth card closes each trick.
            if (i % 4 == 3) pair("pg", "");
        }
        played = cards.size();
    }
    // A claim: declarer's tricks in all, for a contract whose play stops early.
    const std::optional<long long> result = ParseDecimal(std::string(TrimBlanks(b.result)));
    // A claim is written only for a contract whose play stops short of 52 cards, with a result
    // from 0 to 13.
    if (ContractOfCalls(b.dealer, calls).declarer != 0 && played < 52 && result && *result >= 0 && *result <= 13) {
        pair("mc", std::to_string(*result));
        pair("pg", "");
    }
    // An empty text here means everything was written.
    if (problem) *problem = left;
    return out + "\n";
}

bool LooksLikeLin(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t letters = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i, ++letters;
    // One to three letters and then a bar, after an optional byte-order mark and leading blanks:
    // "qx|" matches, "[Event" does not.
    return letters >= 1 && letters <= 3 && i < text.size() && text[i] == '|';
}

bool IsLinPath(const std::string& path) {
    // The extension is compared without regard to case.
    return path.size() >= 4 && Lower(path.substr(path.size() - 4)) == ".lin";
}

PbnFile ReadBoardFile(const std::string& path) {
    std::string text, problem;
    if (!ReadWholeFile(path, kMaxPbnBytes, text, problem)) {
        PbnFile file;
        file.problem = problem;
        return file;
    }
    const bool pbnName = path.size() >= 4 && Lower(path.substr(path.size() - 4)) == ".pbn";
    // A ".lin" name always reads as LIN and a ".pbn" name always as PBN; any other name is judged
    // by how the text starts.
    const bool lin = IsLinPath(path) || (!pbnName && LooksLikeLin(text));
    PbnFile file = lin ? ReadLin(text) : ReadPbn(text);
    // A file with neither boards nor errors gets a problem that says what the reader looked for.
    if (file.boards.empty() && file.errors.empty())
        file.problem = lin ? "it holds no boards (a hand record has an md|...| pair)"
                           : "it holds no boards (a file of deals has [Deal \"...\"] tags)";
    return file;
}

}  // namespace kestrel

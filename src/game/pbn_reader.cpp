#include "game/pbn_reader.h"

#include <cctype>
#include <map>

#include "game/pbn.h"
#include "core/text.h"
#include "core/text_file.h"

namespace kestrel {

namespace {

// The longest value of a tag the reader keeps; a deal is some 70 characters.
constexpr std::size_t kMaxTagValue = 256;

// The tags of one game that the reader uses; others are skipped.
struct Game {
    int number = 0;
    bool hasTags = false;
    std::map<std::string, std::string> tags;  // by lower-case name: board, dealer, deal, vulnerable,
                                              // declarer, contract, play, auction
    std::string play;     // the text of the play section
    std::string auction;  // the text of the auction section
    std::string lastTag;  // the last tag read, in lower case: the section after it is its own
    std::string tooLong;  // the first kept tag whose value is longer than kMaxTagValue
    std::map<std::string, std::string> notes;  // the Note tags, by number
    bool Has(const char* name) const { return tags.count(name) != 0; }
    std::string Get(const char* name) const {
        auto it = tags.find(name);
        return it == tags.end() ? std::string() : it->second;
    }
};

// A tag's value as it is kept: without blanks at either end, and in a deal each run of blanks
// or tabs made one blank (they only separate its hands). A repeated value ("#") then costs no
// more than the value kept.
std::string KeptValue(const std::string& name, const std::string& value) {
    const std::string_view v = TrimBlanks(value);
    if (name != "deal") return std::string(v);
    std::string out;
    for (char c : v) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank)
            out += c;
        else if (out.back() != ' ')
            out += ' ';
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "10" becomes "T" and a "-" standing for an empty suit is dropped; a whole hand "-" (a hand
// not given) is kept for the deal's parser.
std::string NormaliseDeal(const std::string& deal) {
    std::string out;
    for (std::size_t i = 0; i < deal.size(); ++i) {
        char c = deal[i];
        if (c == '1' && i + 1 < deal.size() && deal[i + 1] == '0') {
            out += 'T';
            ++i;
        } else if (c == '-' && i > 1) {
            bool alone = (out.empty() || out.back() == ' ' || out.back() == ':') &&
                         (i + 1 == deal.size() || std::isspace(static_cast<unsigned char>(deal[i + 1])));
            if (alone) out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The dealer as a seat: a seat's letter or name in any case; 0 when it is none of them.
int DealerSeat(const std::string& value) {
    if (value.size() == 1) return SeatFromLetter(value[0]);
    const std::string v = Lower(value);
    for (int seat = 1; seat <= 4; ++seat)
        if (v == Lower(SeatName(seat))) return seat;
    return 0;
}

// The usual spellings of the vulnerability, written one way; an unknown one is kept as given.
std::string VulnerabilityOf(const std::string& value) {
    const std::string v = Lower(value);
    if (v.empty() || v == "?") return "";
    if (v == "none" || v == "love" || v == "-") return "None";
    if (v == "ns") return "NS";
    if (v == "ew") return "EW";
    if (v == "all" || v == "both") return "All";
    return value;
}

// A text saved as UTF-16 after its byte-order mark, as 8-bit text: the characters outside
// ASCII (only in names and comments of a file of deals) become '?'.
std::string FromUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const unsigned hi = static_cast<unsigned char>(text[bigEndian ? i : i + 1]);
        const unsigned lo = static_cast<unsigned char>(text[bigEndian ? i + 1 : i]);
        const unsigned c = hi << 8 | lo;
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

void Finish(Game& g, PbnFile& file) {
    if (g.hasTags && (g.Has("deal") || g.Has("board"))) {
        PbnBoard b;
        b.board = g.Get("board");
        b.name = !b.board.empty() ? "Board " + b.board : "game " + std::to_string(g.number);
        b.vulnerable = VulnerabilityOf(g.Get("vulnerable"));
        b.declarer = g.Get("declarer");
        b.contract = g.Get("contract");
        b.playFrom = g.Get("play");
        b.play = g.play;
        b.auctionFrom = g.Get("auction");
        b.auction = g.auction;
        b.result = g.Get("result");
        if (b.result == "?") b.result.clear();
        b.notes = g.notes;
        for (int seat = 1; seat <= 4; ++seat) b.players[seat] = g.Get(Lower(SeatName(seat)).c_str());
        std::string deal = NormaliseDeal(g.Get("deal"));
        ParseResult r = !g.tooLong.empty() ? ParseResult::Fail("the " + g.tooLong + " tag is too long")
                        : g.Has("deal")    ? ParseDeal(deal, b.owner, true)
                                           : ParseResult::Fail("no Deal tag");
        if (r.ok) {
            // An unknown dealer ("" or "?") is the seat the deal starts with, as with no tag.
            std::string d = g.Get("dealer");
            b.dealer = d.empty() || d == "?" ? SeatFromLetter(deal[0]) : DealerSeat(d);
            if (b.dealer == 0) r = ParseResult::Fail("unknown dealer \"" + d + "\"");
        }
        if (r.ok)
            file.boards.push_back(b);
        else
            file.errors.push_back(b.name + ": " + r.error);
    }
    int next = g.number + 1;
    g = Game{};
    g.number = next;
}

}  // namespace

PbnFile ReadPbn(std::string_view text) {
    PbnFile file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // A file saved as UTF-16 (marked by its byte-order mark) is read as the text it holds.
    std::string converted;
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        converted = FromUtf16(text.substr(2), text[0] == '\xFE');
        text = converted;
    }
    Game g;
    g.number = 1;
    // The values of the previous game, for a tag whose value is "#" (the same again).
    std::map<std::string, std::string> previous;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // A line ends with LF, CR LF, or a CR alone (files from older systems).
    auto endOfLine = [&](std::size_t k) {
        return text[k] == '\n' || (text[k] == '\r' && (k + 1 >= n || text[k + 1] != '\n'));
    };
    auto skipToEndOfLine = [&] {
        while (i < n && !endOfLine(i)) ++i;
    };
    bool lineHasText = false;
    while (i < n) {
        char c = text[i];
        if (endOfLine(i)) {
            if (!lineHasText && g.hasTags) Finish(g, file);  // an empty line ends a game
            if (g.lastTag == "play") g.play += "\n";
            if (g.lastTag == "auction") g.auction += "\n";
            lineHasText = false;
            ++i;
        } else if (c == '\r' || c == ' ' || c == '\t') {
            ++i;
        } else if (c == '%' && !lineHasText) {
            skipToEndOfLine();  // an escaped line
        } else if (c == ';') {
            skipToEndOfLine();  // comment to the end of the line
            lineHasText = true;
        } else if (c == '{') {
            while (i < n && text[i] != '}') ++i;  // a comment, across lines
            if (i < n) ++i;
            lineHasText = true;
        } else if (c == '[') {
            lineHasText = true;
            ++i;
            std::string name;
            while (i < n && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '"' &&
                   text[i] != ']')
                name += text[i++];
            while (i < n && text[i] != '"' && text[i] != ']' && !endOfLine(i)) ++i;
            std::string value;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"' && !endOfLine(i)) {
                    if (text[i] == '\\' && i + 1 < n) ++i;
                    value += text[i++];
                }
                if (i < n && text[i] == '"') ++i;
            }
            while (i < n && text[i] != ']' && !endOfLine(i)) ++i;
            if (i < n && text[i] == ']') ++i;
            name = Lower(name);
            if (name == "note") {
                // "1:15-17": the note's number, a colon and its text.
                const std::string v = KeptValue(name, value);
                const std::size_t colon = v.find(':');
                if (colon != std::string::npos && colon > 0 && v.size() <= kMaxTagValue)
                    g.notes[std::string(TrimBlanks(v.substr(0, colon)))] = std::string(TrimBlanks(v.substr(colon + 1)));
            } else if (name == "board" || name == "dealer" || name == "deal" || name == "vulnerable" ||
                name == "declarer" || name == "contract" || name == "play" || name == "auction" ||
                name == "result" || name == "south" || name == "west" || name == "north" || name == "east") {
                // A second Board or Deal without an empty line before it starts the next game.
                if ((name == "board" || name == "deal") && g.Has(name.c_str())) Finish(g, file);
                value = KeptValue(name, value);
                if (value == "#") value = previous[name];
                if (value.size() > kMaxTagValue) {
                    if (g.tooLong.empty()) {
                        g.tooLong = name;  // as the tag is usually written: "Deal"
                        g.tooLong[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
                    }
                    value.clear();
                }
                g.tags[name] = value;
                previous[name] = value;
            }
            g.lastTag = name;
            g.hasTags = true;
        } else {
            // Auction and play sections, notes: skipped to the end of the line; the text of
            // the play and auction sections is kept.
            const std::size_t from = i;
            while (i < n && !endOfLine(i) && text[i] != '[' && text[i] != '{' && text[i] != ';') ++i;
            if (g.lastTag == "play") g.play += std::string(text.substr(from, i - from)) + " ";
            if (g.lastTag == "auction") g.auction += std::string(text.substr(from, i - from)) + " ";
            lineHasText = true;
        }
    }
    Finish(g, file);
    return file;
}

PbnFile ReadPbnFile(const std::string& path) {
    std::string text, problem;
    if (!ReadWholeFile(path, kMaxPbnBytes, text, problem)) {
        PbnFile file;
        file.problem = problem;
        return file;
    }
    PbnFile file = ReadPbn(text);
    if (file.boards.empty() && file.errors.empty())
        file.problem = "it holds no boards (a file of deals has [Deal \"...\"] tags)";
    return file;
}

}  // namespace kestrel

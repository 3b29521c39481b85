/*
 * Reads the text of a PBN file into a list of boards, one per game with a Deal or Board tag, and a
 * list of errors for the games that could not be used. ReadPbn walks the text one character at a
 * time and collects each game's tag values into a Game. An empty line after a tag, or the end of
 * the text, hands that Game to Finish. Finish trims and checks the values, parses the deal, picks
 * the dealer and appends either a board or an error that names the game. It then resets the Game
 * for the next one.
 */
#include "core/pbn_reader.h"

#include <cctype>

#include "core/pbn.h"
#include "core/text.h"

namespace kestrel {

namespace {

// Tag values of the game being read; lastTag tells the untagged lines that follow a Play tag to be
// kept as the play text.
struct Game {
    int number = 0;
    bool hasTags = false;
    std::string board, dealer, deal, declarer, contract, vulnerable, playFrom, play;
    std::string lastTag;
    bool hasDeal = false, hasBoard = false, hasDealer = false;
};

std::string Trim(std::string s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.erase(0, 1);
    while (!s.empty() && blank(s.back())) s.pop_back();
    return s;
}

// "10" becomes "T" and a "-" standing for an empty suit is dropped.
std::string NormaliseDeal(const std::string& deal) {
    std::string out;
    for (std::size_t i = 0; i < deal.size(); ++i) {
        char c = deal[i];
        // For example "AK1098" becomes "AKT98".
        if (c == '1' && i + 1 < deal.size() && deal[i + 1] == '0') {
            out += 'T';
            ++i;
        } else if (c == '-' && i > 1) {
            // A whole hand "-" is not given: kept, so that the deal is refused by name.
            bool alone = (out.empty() || out.back() == ' ') &&
                         (i + 1 == deal.size() || std::isspace(static_cast<unsigned char>(deal[i + 1])));
            if (alone) out += c;
        } else {
            out += c;
        }
    }
    return out;
}

void Finish(Game& g, PbnFile& file) {
    // A game with tags but neither a Deal nor a Board tag is dropped without an error.
    if (g.hasTags && (g.hasDeal || g.hasBoard)) {
        std::string name = g.hasBoard && !Trim(g.board).empty() ? "Board " + Trim(g.board)
                                                                : "game " + std::to_string(g.number);
        PbnBoard b;
        b.name = name;
        b.declarer = Trim(g.declarer);
        b.contract = Trim(g.contract);
        b.vulnerable = Trim(g.vulnerable);
        b.playFrom = Trim(g.playFrom);
        b.play = g.play;
        std::string deal = NormaliseDeal(Trim(g.deal));
        ParseResult r = g.hasDeal ? ParseDeal(deal, b.owner) : ParseResult::Fail("no Deal tag");
        // A "-" left after NormaliseDeal can only be a hand standing alone as "-", so any dash
        // here means a missing hand.
        if (r.ok && deal.find('-') != std::string::npos)
            r = ParseResult::Fail("a hand of the deal is not given");
        if (r.ok) {
            std::string d = Trim(g.dealer);
            // With a Dealer tag only a single letter counts; without one the dealer is the seat
            // the deal starts from, so "E:..." gives East.
            b.dealer = g.hasDealer ? (d.size() == 1 ? SeatFromLetter(d[0]) : 0)
                                   : SeatFromLetter(deal[0]);
            if (b.dealer == 0) r = ParseResult::Fail("unknown dealer \"" + d + "\"");
        }
        if (r.ok)
            file.boards.push_back(b);
        else
            file.errors.push_back(name + ": " + r.error);
    }
    // The number goes up even when no board was stored, so "game N" names the Nth game that was
    // closed.
    int next = g.number + 1;
    g = Game{};
    g.number = next;
}

}  // namespace

PbnFile ReadPbn(std::string_view text) {
    PbnFile file;
    // Drops a UTF-8 byte order mark at the start.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Game g;
    g.number = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool lineHasText = false;
    while (i < n) {
        char c = text[i];
        if (c == '\n') {
            // Only an empty line after at least one tag ends a game; empty lines before the first
            // tag change nothing.
            if (!lineHasText && g.hasTags) Finish(g, file);  // an empty line ends a game
            if (g.lastTag == "Play") g.play += "\n";
            lineHasText = false;
            ++i;
        } else if (c == '\r' || c == ' ' || c == '\t') {
            ++i;
        } else if (c == '%' && !lineHasText) {
            while (i < n && text[i] != '\n') ++i;  // an escaped line
        } else if (c == ';') {
            while (i < n && text[i] != '\n') ++i;  // comment to the end of the line
            // A comment counts as text, so its line does not end the game.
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
            while (i < n && text[i] != '"' && text[i] != ']' && text[i] != '\n') ++i;
            std::string value;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"' && text[i] != '\n') {
                    // A backslash makes the next character part of the value, so \" does not close
                    // it.
                    if (text[i] == '\\' && i + 1 < n) ++i;
                    value += text[i++];
                }
                if (i < n && text[i] == '"') ++i;
            }
            while (i < n && text[i] != ']' && text[i] != '\n') ++i;
            if (i < n && text[i] == ']') ++i;
            g.hasTags = true;
            // A tag with any other name still marks the game as having tags and becomes lastTag.
            if (name == "Board") g.board = value, g.hasBoard = true;
            if (name == "Dealer") g.dealer = value, g.hasDealer = true;
            if (name == "Deal") g.deal = value, g.hasDeal = true;
            if (name == "Declarer") g.declarer = value;
            if (name == "Contract") g.contract = value;
            if (name == "Vulnerable") g.vulnerable = value;
            if (name == "Play") g.playFrom = value;
            g.lastTag = name;
        } else {
            // Auction and play sections, notes: skipped to the end of the line; the play
            // section's text is kept.
            std::size_t from = i;
            while (i < n && text[i] != '\n' && text[i] != '[' && text[i] != '{' && text[i] != ';') ++i;
            // Lines of the play section are joined with a space, and a newline is added when each
            // line ends.
            if (g.lastTag == "Play") g.play += std::string(text.substr(from, i - from)) + " ";
            lineHasText = true;
        }
    }
    // Closes the last game when the text ends without an empty line; Finish skips a Game that has
    // no tags.
    Finish(g, file);
    return file;
}

}  // namespace kestrel

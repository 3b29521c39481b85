/*
 * Plays a hand with the computer at every seat and records it through a host whose table and info
 * views capture each shown call, card and score caption. The records are then joined with the game
 * state G and turned into JSON or readable text. PlayHandNumber and PlayPickedHand install the
 * host, reset its records, take a score snapshot and play. HandJson and HandText read both the
 * host and G, so they describe only the hand played last. The file also parses the shared
 * command-line options straight into G, throwing CliError on any bad item.
 */
#include "cli/session.h"

#include <climits>
#include <cstdio>
#include <sstream>

#include "core/cards.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/duplicate.h"
#include "scoring/rubber.h"

namespace kestrel::cli {

// Both views hold a reference back to this host, so a copy of a RecordingHost would still have
// views pointing at the original.
RecordingHost::RecordingHost() : table_(*this), info_(*this) {}

void RecordingHost::OnCallShown(int seat, int call) {
    CallRecord r;
    r.seat = seat;
    r.call = call;
    r.min = G.SeatInfo[seat].ShownMinPoints;
    r.max = G.SeatInfo[seat].ShownMaxPoints;
    // The human's meaning is taken whole, but the auction text keeps growing, so whatSeen_ marks
    // how much of it earlier calls already took. For example, if the text was 8 characters long at
    // the last call and is 20 now, this call gets characters 8 to 19.
    const std::string& what = seat == G.HumanSeat ? G.HumanWhatText : G.AuctionWhatText;
    if (seat == G.HumanSeat) {
        r.what = what;
    } else {
        // A text shorter than what was seen means it was started afresh, so reading begins again
        // from its start.
        if (what.size() < whatSeen_) whatSeen_ = 0;
        r.what = what.substr(whatSeen_);
        whatSeen_ = what.size();
    }
    // Each meaning ends with its line breaks; they separate calls in the Why window only.
    while (!r.what.empty() && r.what.back() == '\n') r.what.pop_back();
    // The reason is read as it stands at the moment the call is shown.
    r.why = G.WhyText;
    calls.push_back(r);
}

void RecordingHost::OnCardShown(int seat, int card) { cards.push_back({seat, card, G.WhyText}); }

void RecordingHost::Table_::MakeBidVisible(int seat, int call) {
    // Negative calls are not recorded.
    if (call >= 0) host_.OnCallShown(seat, call);
}
void RecordingHost::Table_::ShowTrickCard(int seat, int card) { host_.OnCardShown(seat, card); }
void RecordingHost::Table_::ShowDeck() {
    // The scorer shows the deck once the play is over; the explanation is written after it.
}

// Only sides 1 and 2 and game rows 1 to 3 are copied, so index 0 of every array stays zero.
ScoreRecord TakeScore() {
    ScoreRecord r;
    for (int side = 1; side <= 2; ++side) {
        for (int row = 1; row <= 3; ++row) r.game[row][side] = G.GameScore[row][side];
        r.above[side] = G.AboveTheLine[side];
        r.total[side] = G.RubberTotal[side];
        r.rubbers[side] = G.RubbersWon[side];
        r.part[side] = G.PartScore[side];
    }
    return r;
}

// The caption "Rubbers" marks the end of the rubber and "Continue" is ignored. Any other caption
// is taken as the hand's result. The two labels are not used.
void RecordingHost::Info_::ShowResult(const std::string& caption, const std::string&,
                                      const std::string&) {
    HandScore& s = host_.score;
    if (caption == "Rubbers") {
        s.rubberEnded = true;
        s.rubber = TakeScore();
    } else if (caption != "Continue") {
        s.shown = true;
        s.result = caption;
        s.afterHand = TakeScore();
    }
}

void RecordingHost::Info_::SetContinueCaption(const std::string& caption) {
    HandScore& s = host_.score;
    if (caption == "You Win" || caption == "You Lose") s.outcome = caption;
    if (caption == "150 Honors" || caption == "100 Honors") {
        // The first two characters tell 150 from 100. A DeclaringSideSum below 5 credits side 1,
        // North-South; anything else credits side 2.
        s.honours = caption[0] == '1' && caption[1] == '5' ? 150 : 100;
        s.honoursSide = G.DeclaringSideSum < 5 ? 1 : 2;
    }
}

namespace {

// Splits the text into words and turns each KEY=VALUE word into a pair, in order, keeping
// duplicates. For example "S=2" gives ("S", 2). "=2", "S=" and "S2" throw, and so does any value
// outside the int range.
std::vector<std::pair<std::string, int>> KeyValues(const std::string& text, const std::string& what) {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& item : SplitWords(text)) {
        auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 >= item.size())
            throw CliError{"bad " + what + " item '" + item + "', expected KEY=VALUE"};
        std::optional<long long> value = ParseDecimal(item.substr(eq + 1));
        if (!value || *value < INT_MIN || *value > INT_MAX)
            throw CliError{"bad number in " + what + " item '" + item + "'"};
        out.emplace_back(item.substr(0, eq), static_cast<int>(*value));
    }
    return out;
}

}  // namespace

int ReadNumber(const std::string& text, const std::string& name, int min, int max) {
    std::optional<long long> value = ParseDecimal(text);
    if (!value) throw CliError{name + " takes a decimal number, not '" + text + "'"};
    // The message reads "0 or 1" when the range holds exactly two values, and "0 to 4" otherwise.
    if (*value < min || *value > max)
        throw CliError{name + " must be " + std::to_string(min) + (max == min + 1 ? " or " : " to ") +
                       std::to_string(max)};
    return static_cast<int>(*value);
}

int ParseSeat(const std::string& text) {
    // Only a single letter is looked up. SeatFromLetter returning 0, or text of any other length,
    // means an unknown seat.
    int seat = text.size() == 1 ? SeatFromLetter(text[0]) : 0;
    if (seat == 0) throw CliError{"unknown seat '" + text + "', expected S, W, N or E"};
    return seat;
}

void ApplyAggressiveness(const std::string& text) {
    // Items are applied one by one, so when a seat is named twice the later value wins. An error
    // thrown partway leaves the earlier items already set.
    for (auto& [key, value] : KeyValues(text, "aggressiveness")) {
        int seat = ParseSeat(key);
        if (value < 0 || value > 4)
            throw CliError{"aggressiveness of " + key + " must be 0 to 4"};
        G.Aggressiveness[seat] = value;
    }
}

void ApplyMajors(const std::string& text) {
    for (auto& [key, value] : KeyValues(text, "majors")) {
        if (key != "NS" && key != "EW") throw CliError{"unknown side '" + key + "', expected NS or EW"};
        if (value != 4 && value != 5) throw CliError{"majors of " + key + " must be 4 or 5"};
        // Four-card majors are stored as -1 and five-card majors as 0, under index 1 for
        // North-South and 2 for East-West.
        G.FourCardMajors[key == "NS" ? 1 : 2] = value == 4 ? -1 : 0;
    }
}

void SetRubberPosition(int nsGames, int ewGames, int nsBelow, int ewBelow) {
    // Every row is cleared, including row 0.
    for (auto& row : G.GameScore)
        for (int& v : row) v = 0;
    // A game won makes a side vulnerable: North-South's in the first row, East-West's in the
    // first, or in the second when North-South won the first. The points below the line go in
    // the row of the game being played and are the part scores the bidding reads.
    if (nsGames) G.GameScore[1][1] = 100;
    if (ewGames) G.GameScore[nsGames ? 2 : 1][2] = 100;
    // The row of the game being played is the next one after the games already won. For example,
    // one game to each side gives row 3, and one to North-South alone gives row 2.
    int row = 1 + nsGames + ewGames;
    G.GameScore[row][1] = G.PartScore[1] = nsBelow;
    G.GameScore[row][2] = G.PartScore[2] = ewBelow;
}

void SetFixedScorePosition(int hand) {
    // The vulnerability of the board of that number.
    SetRubberPosition(BoardVulnerable(hand, 1) ? 1 : 0, BoardVulnerable(hand, 2) ? 1 : 0, 0, 0);
}

std::string DealtVulnerability(const RecordingHost& host) {
    return VulnerabilityName(host.score.vulnerable[1], host.score.vulnerable[2]);
}

int HandNumberAfter(int first, int hands) {
    // The sum is taken as long long so that large counts cannot overflow. For example, first 32767
    // plus 1 hand gives (32766 + 1) % 32767 + 1 = 1, and first 5 plus 3 hands gives 8.
    return static_cast<int>((first - 1 + static_cast<long long>(hands)) % 32767 + 1);
}

// Hands 1, 5 and 9 give seat 1, and hand 4 gives seat 4.
int DefaultDealer(int hand) { return (hand - 1) % 4 + 1; }

namespace {

// Plays the hand the state is set up for, the computer at every seat, recording it in the host.
void PlayRecordedHand(RecordingHost& host) {
    // The records are emptied first so that they hold only this hand. The snapshot and the
    // vulnerability are taken before the play changes them.
    host.calls.clear();
    host.cards.clear();
    host.score = HandScore{};
    host.score.before = TakeScore();
    for (int side = 1; side <= 2; ++side) host.score.vulnerable[side] = IsVulnerable(side);
    PlayComputerHand();
    // The explanation is kept only when there was a contract and scoring was not switched off;
    // otherwise it is left empty.
    host.scoreText = G.Contract != 0 && !G.Options.DontScoreHand ? G.WhyText : "";
}

}  // namespace

void PlayPickedHand(const CardOwners& owner, int dealer, RecordingHost& host) {
    // The host is installed before the deal is set and played.
    SetHost(host);
    SetPickedDeal(owner, dealer);
    PlayRecordedHand(host);
}

void PlayHandNumber(int hand, int dealer, RecordingHost& host) {
    // The range is checked before any state is changed.
    if (hand < 1 || hand > 32767) throw CliError{"hand number must be 1 to 32767"};
    SetHost(host);
    G.HandNumber = hand;
    G.Dealer = dealer;
    PlayRecordedHand(host);
}

nlohmann::json HandJson(const RecordingHost& host) {
    using nlohmann::json;
    json j;
    j["hand"] = G.HandNumber;
    j["dealer"] = std::string(1, SeatLetter(G.Dealer));
    j["deal"] = FormatDeal(G.Dealer);
    json auction = json::array();
    // Each call carries its seat letter, its code, its meaning and point range as shown, and its
    // reason.
    for (const CallRecord& c : host.calls)
        auction.push_back({{"seat", std::string(1, SeatLetter(c.seat))},
                           {"call", CallCode(c.call)},
                           {"what", c.what},
                           {"min", c.min},
                           {"max", c.max},
                           {"why", c.why}});
    j["auction"] = auction;
    // A hand counts as played only with both a contract and a declarer. Otherwise the contract is
    // "P" and the declarer is empty.
    bool played = G.Contract != 0 && G.Declarer != 0;
    j["contract"] = played ? ContractCode() : "P";
    j["declarer"] = played ? std::string(1, SeatLetter(G.Declarer)) : "";
    json tricks = json::array();
    for (int t = 1; t <= G.TricksPlayed; ++t) {
        json cards = json::array();
        int seat = G.TrickLeader[t];
        // The cards are listed in the order of play, starting from the trick's leader and going
        // round by NextPlayer.
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
            cards.push_back(CardCode(G.PlayedCard[seat][t]));
        tricks.push_back({{"leader", std::string(1, SeatLetter(G.TrickLeader[t]))},
                          {"cards", cards},
                          {"winner", std::string(1, SeatLetter(G.TrickWinner[t]))}});
    }
    j["tricks"] = tricks;
    j["tricks_ns"] = G.TricksWon[1];
    j["tricks_ew"] = G.TricksWon[2];
    const HandScore& s = host.score;
    json score = {{"explanation", host.scoreText},
                  {"result", s.result},
                  {"above", {G.AboveTheLine[1], G.AboveTheLine[2]}},
                  {"part_score", {G.PartScore[1], G.PartScore[2]}},
                  {"honours", s.honours},
                  {"pad", PadJson(TakeScore())}};
    if (s.shown) {
        json below = json::array(), above = json::array();
        for (int side = 1; side <= 2; ++side) {
            int b = 0;
            // The hand's points below the line are the rise summed over all three game rows. For
            // example, 60 added in row 2 gives 60.
            for (int row = 1; row <= 3; ++row) b += s.afterHand.game[row][side] - s.before.game[row][side];
            below.push_back(b);
            above.push_back(s.afterHand.above[side] - s.before.above[side]);
        }
        score["hand"] = {{"below", below}, {"above", above}};
    }
    if (s.rubberEnded) score["rubber"] = {{"outcome", s.outcome}, {"pad", PadJson(s.rubber)}};
    j["score"] = score;
    return j;
}

std::string ContractCode() {
    if (G.Contract == 0) return "P";
    // For example, 4S doubled gives "4SX" and 3N redoubled gives "3NXX".
    return CallCode(G.Contract) + (G.DoubleState == 1 ? "X" : G.DoubleState == 2 ? "XX" : "");
}

nlohmann::json PadJson(const ScoreRecord& pad) {
    using nlohmann::json;
    json j;
    for (int side = 1; side <= 2; ++side) {
        const char* key = side == 1 ? "ns" : "ew";
        j[key] = {{"above", pad.above[side]},
                  {"games", {pad.game[1][side], pad.game[2][side], pad.game[3][side]}},
                  {"total", pad.total[side]},
                  {"part_score", pad.part[side]},
                  {"rubbers_won", pad.rubbers[side]}};
    }
    return j;
}

std::string PadText(const ScoreRecord& pad) {
    std::ostringstream out;
    auto row = [&out](const std::string& name, int we, int they) {
        char buf[64];
        // Names are left-aligned in 8 columns and numbers right-aligned in 7. Side 1 is printed as
        // "We".
        std::snprintf(buf, sizeof buf, "  %-8s %7d %7d\n", name.c_str(), we, they);
        out << buf;
    };
    char head[64];
    std::snprintf(head, sizeof head, "  %-8s %7s %7s\n", "Pad", "We", "They");
    out << head;
    row("Above", pad.above[1], pad.above[2]);
    for (int g = 1; g <= 3; ++g) row("Game " + std::to_string(g), pad.game[g][1], pad.game[g][2]);
    row("Total", pad.total[1], pad.total[2]);
    out << "  Part scores: We " << pad.part[1] << ", They " << pad.part[2] << "; rubbers won: We "
        << pad.rubbers[1] << ", They " << pad.rubbers[2] << "\n";
    return out.str();
}

namespace {

std::string HandLine(int seat) {
    // A rank indexes this table at rank - 1, so rank 1 prints '2' and rank 13 prints 'A'.
    static const char kRanks[] = "23456789TJQKA";
    std::string out;
    // Suits run from spades down to clubs, each highest card first, with '-' for a void and two
    // spaces between suits.
    for (int suit = Spades; suit >= Clubs; --suit) {
        out += StrainLetter(suit);
        out += ' ';
        bool any = false;
        for (int rank = 13; rank >= 1; --rank)
            if (G.CardOwner[MakeCard(suit, rank)] == seat) {
                out += kRanks[rank - 1];
                any = true;
            }
        if (!any) out += '-';
        out += suit == Clubs ? "" : "  ";
    }
    return out;
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '\n') out += ch;
    return out;
}

std::string HandText(const RecordingHost& host, bool why) {
    std::ostringstream out;
    out << "Hand # " << G.HandNumber << ", dealer " << SeatName(G.Dealer) << "\n";
    out << "Deal " << FormatDeal(G.Dealer) << "\n";
    // Each seat name is padded to six columns so the hands line up.
    for (int seat : {North, West, East, South})
        out << "  " << SeatName(seat) << std::string(6 - std::string(SeatName(seat)).size(), ' ')
            << HandLine(seat) << "   (" << G.SeatInfo[seat].Points << " points)\n";
    out << "Auction:\n";
    for (const CallRecord& c : host.calls) {
        out << "  " << SeatLetter(c.seat) << " " << CallCode(c.call);
        if (c.min != 0 || c.max != 0) out << "  [" << c.min << "-" << c.max << "]";
        if (!c.what.empty()) out << "  " << OneLine(c.what);
        out << "\n";
        if (why && !c.why.empty()) out << "      why: " << c.why << "\n";
    }
    // A passed-out hand prints only the pad after the auction and returns early.
    if (G.Contract == 0 || G.Declarer == 0) {
        out << "Passed out.\n" << PadText(TakeScore());
        return out.str();
    }
    out << "Contract " << ContractCode() << " by " << SeatName(G.Declarer) << "\n";
    // k walks through host.cards in recorded order, up to four per trick, so each trick's reasons
    // come from the next four recorded cards. The bound stops it when the records run out.
    size_t k = 0;
    for (int t = 1; t <= G.TricksPlayed; ++t) {
        out << "  Trick " << (t < 10 ? " " : "") << t << ":";
        int seat = G.TrickLeader[t];
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
            out << " " << SeatLetter(seat) << " " << CardCode(G.PlayedCard[seat][t]);
        out << "   won by " << SeatName(G.TrickWinner[t]) << "\n";
        if (why)
            for (int n = 0; n < 4 && k < host.cards.size(); ++n, ++k)
                if (!host.cards[k].why.empty())
                    out << "      " << SeatLetter(host.cards[k].seat) << " "
                        << CardCode(host.cards[k].card) << ": " << host.cards[k].why << "\n";
    }
    out << "Tricks: North-South " << G.TricksWon[1] << ", East-West " << G.TricksWon[2] << "\n";
    const HandScore& s = host.score;
    if (s.honours != 0)
        out << "Honours: " << s.honours << " to " << (s.honoursSide == 1 ? "North-South" : "East-West")
            << "\n";
    if (!s.result.empty()) out << "Result: " << s.result << "\n";
    if (!host.scoreText.empty()) out << "Score: " << host.scoreText << "\n";
    // When the rubber ended, the pad shown is the one captured before it was cleared, followed by
    // a note. Otherwise the current pad is printed.
    if (s.rubberEnded) {
        out << "Rubber over: " << s.outcome << "\n" << PadText(s.rubber);
        out << "The pad is cleared for the next rubber.\n";
    } else {
        out << PadText(TakeScore());
    }
    return out.str();
}

}  // namespace kestrel::cli

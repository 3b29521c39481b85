/*
 * Keeps the one match in progress in a function-local static and drives it through three hooks.
 * BeginMatchBoard sets the state up for the first board not yet played here. RecordMatchBoard
 * copies the finished hand's result from the state into that board. EndMatchBoard clears the board
 * number and vulnerability and restores the part scores. PlayOtherTable plays the same board with
 * the computer in every seat under a quiet host, with a flag raised so the hooks return at once.
 * Each table is scored as North-South's duplicate score, and the difference becomes IMPs;
 * MatchText and ParseMatch write and check the JSON file, and ReadMatchFile sets a damaged one
 * aside.
 */
#include "game/match.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "bidding/auction.h"
#include "core/cards.h"
#include "core/host.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "game/flow.h"
#include "game/headless_host.h"
#include "game/saved_game.h"
#include "game/settings_file.h"
#include "scoring/duplicate.h"
#include "scoring/rubber.h"

namespace kestrel {

namespace {

// The version written into the file; a file of another version is not read.
constexpr int kMatchFileVersion = 1;

// Empty until SetActiveMatch stores a match; a pointer from ActiveMatch points into this optional,
// so it is only good until the next SetActiveMatch.
std::optional<Match>& TheMatch() {
    static std::optional<Match> match;
    return match;
}

// True while the other table is being played: the hooks then leave the match alone.
bool& PlayingOtherTable() {
    static bool playing = false;
    return playing;
}

// Zero for an unplayed or passed-out table; otherwise the declaring side's contract score, negated
// unless side 1 declared, so the result is always from side 1's (North-South's) view: a contract
// worth 420 made by the other side gives -420.
int NorthSouthScore(const TableResult& r, const MatchBoard& b) {
    if (!r.played || r.contract == 0 || r.declarer == 0) return 0;
    const int side = SideOf(r.declarer);
    const int score = ContractScore(CallLevel(r.contract), CallStrain(r.contract), r.doubled,
                                    b.Vulnerable(side), r.tricks);
    return side == 1 ? score : -score;
}

// Sets the state up for the board: its deal's number and dealer, its vulnerability, no part
// scores (every board stands alone).
void SetUpBoard(const MatchBoard& b) {
    // A non-zero MatchBoard is what RecordMatchBoard and EndMatchBoard test to know a match board
    // is in play.
    G.MatchBoard = b.number;
    for (int side = 1; side <= 2; ++side) {
        // Vulnerable sides get -1, the others 0, taken from the board number alone and not from
        // the rubber's standing.
        G.MatchVulnerable[side] = b.Vulnerable(side) ? -1 : 0;
        G.PartScore[side] = 0;
    }
    G.HandNumber = b.hand;
    G.Dealer = b.dealer;
}

// The result of the hand just ended at its table, from the state.
TableResult ResultFromState() {
    TableResult r;
    r.played = true;
    // Collects up to seven rounds, each in seat order from the dealer, skipping the -1 entries of
    // seats that made no call in that round.
    for (int round = 1; round <= 7; ++round) {
        int seat = G.Dealer;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
            if (G.Calls[seat][round] != -1) r.calls.push_back(G.Calls[seat][round]);
    }
    // A passed-out hand keeps its calls but leaves contract, declarer and tricks at zero, which
    // NorthSouthScore, ContractText and ResultText read as passed out.
    if (G.Contract == 0) return r;
    r.contract = G.Contract;
    r.doubled = G.DoubleState;
    // A one-level contract scored without play has no declarer fixed yet.
    r.declarer = G.Declarer != 0 ? G.Declarer : DeclarerOfContract();
    // Counted for the declarer's side, so tricks won by dummy's seat count as well.
    r.tricks = G.TricksWon[SideOf(r.declarer)];
    // Each trick is read from the seat that led it, so play holds the cards in the order played;
    // no more than 13 tricks are read.
    for (int t = 1; t <= G.TricksPlayed && t <= 13; ++t) {
        int seat = G.TrickLeader[t];
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) r.play.push_back(G.PlayedCard[seat][t]);
    }
    return r;
}

// Puts the game's host back however the other table ends.
class HostSwap {
public:
    explicit HostSwap(Host& stand_in) : old_(GetHost()) { SetHost(stand_in); }
    ~HostSwap() { SetHost(old_); }
    HostSwap(const HostSwap&) = delete;

private:
    Host& old_;
};

// Raises the flag for its lifetime and sets it to false on destruction, whatever it held before.
struct Flag {
    explicit Flag(bool& f) : f_(f) { f_ = true; }
    ~Flag() { f_ = false; }
    bool& f_;
};

}  // namespace

bool MatchBoard::Vulnerable(int side) const { return BoardVulnerable(number, side); }
int MatchBoard::HereScore() const { return NorthSouthScore(here, *this); }
int MatchBoard::OtherScore() const { return NorthSouthScore(other, *this); }

// Zero until both tables have a result, so a board played only at one table adds nothing to
// TotalImps.
int MatchBoard::ImpsWon() const {
    if (!here.played || !other.played) return 0;
    return Imps(Difference());
}

// Boards are played in order: the first one with no result here is the one in play; null once
// every board has one.
const MatchBoard* Match::Current() const {
    for (const MatchBoard& b : boards)
        if (!b.here.played) return &b;
    return nullptr;
}

// Shares the const search and casts the constness away, which is sound because it is only reached
// through a non-const Match.
MatchBoard* Match::Current() { return const_cast<MatchBoard*>(std::as_const(*this).Current()); }

int Match::BoardsPlayed() const {
    return static_cast<int>(std::count_if(boards.begin(), boards.end(), [](const MatchBoard& b) { return b.here.played; }));
}

int Match::TotalImps() const {
    int total = 0;
    for (const MatchBoard& b : boards) total += b.ImpsWon();
    return total;
}

std::string ContractText(const TableResult& r) {
    if (!r.played) return "";
    if (r.contract == 0 || r.declarer == 0) return "passed out";
    return CallCode(r.contract) + (r.doubled == 2 ? "XX" : r.doubled == 1 ? "X" : "") + " by " +
           SeatLetter(r.declarer);
}

std::string ResultText(const TableResult& r) {
    if (!r.played || r.contract == 0 || r.declarer == 0) return "";
    // Tricks above six plus the level: a four-level contract with 9 tricks gives 9 - 6 - 4 = -1,
    // shown as "-1"; with 11 tricks it gives "+1", and exactly 10 gives "=".
    const int over = r.tricks - 6 - CallLevel(r.contract);
    return over == 0 ? "=" : over > 0 ? "+" + std::to_string(over) : std::to_string(over);
}

std::vector<int> DrawMatchHands(int boards) {
    SeedGeneratorFromClock();
    std::vector<int> hands;
    while (static_cast<int>(hands.size()) < boards) {
        // Draws until there are enough distinct numbers; a draw above 32767 or one already taken
        // is thrown away and drawn again.
        const int hand = 1 + static_cast<int>(Generator().Rnd() * 32767);
        if (hand <= 32767 && std::find(hands.begin(), hands.end(), hand) == hands.end()) hands.push_back(hand);
    }
    return hands;
}

// Boards are numbered from 1 in the order the hands are given, each dealer taken from its board
// number; neither table has a result yet.
Match MakeMatch(const std::vector<int>& hands) {
    Match m;
    int number = 0;
    for (int hand : hands) {
        ++number;
        MatchBoard b;
        b.number = number;
        b.hand = hand;
        b.dealer = BoardDealer(number);
        m.boards.push_back(b);
    }
    return m;
}

void PlayOtherTable(MatchBoard& board) {
    if (G.HandRunning) throw std::logic_error("the other table is played while a hand runs");
    // These guards are destroyed in the reverse of their declaration order: the flag drops first,
    // then the two rules scopes, then the host swap, and the state keeper last.
    GameStateKeeper keeper;
    HeadlessHost quiet;
    HostSwap swap(quiet);
    // The rules alone, as the computer plays every seat it holds; nobody watches these cards.
    CardRulesAloneScope rulesCards;
    RulesAloneScope rulesCalls;
    // While set, BeginMatchBoard, RecordMatchBoard and EndMatchBoard return at once, so the board
    // played here is not recorded as this table's result.
    Flag aside(PlayingOtherTable());
    // Nothing of the game's own deal sources may take the board's place.
    G.SavedGame.clear();
    G.PickedDeal = 0;
    G.ChosenDeal = 0;
    G.Options.BestHands = 0;
    G.Options.WorstHands = 0;
    G.DealRequested = G.StopRequested = G.CloseRequested = 0;
    SetUpBoard(board);
    PlayComputerHand();
    // A contract with no declarer, or with fewer than 13 tricks played, means the play did not
    // finish; board.other then keeps its old value, and the guards still unwind as the exception
    // passes.
    if (G.Contract != 0 && (G.Declarer == 0 || G.TricksPlayed != 13))
        throw std::runtime_error("board " + std::to_string(board.number) + " could not be played at the other table");
    board.other = ResultFromState();
}

std::string MatchText(const Match& match) {
    using nlohmann::json;
    // Every field of both tables is written, so ParseMatch can check each one on the way back;
    // dump(1) indents by one space.
    auto table = [](const TableResult& r) {
        return json{{"played", r.played}, {"contract", r.contract}, {"doubled", r.doubled},
                    {"declarer", r.declarer}, {"tricks", r.tricks}, {"calls", r.calls}, {"play", r.play}};
    };
    json boards = json::array();
    for (const MatchBoard& b : match.boards)
        boards.push_back({{"board", b.number}, {"hand", b.hand}, {"dealer", b.dealer},
                          {"here", table(b.here)}, {"other", table(b.other)}});
    json j = {{"kestrel_match", kMatchFileVersion}, {"boards", boards}};
    return j.dump(1) + "\n";
}

namespace {

struct Bad {
    std::string what;
};

// Accepts only an integer within min..max inclusive. ParseMatch passes min equal to max for the
// board number, so the boards must run 1, 2, 3 in file order.
int Number(const nlohmann::json& j, const char* key, int min, int max, const std::string& where) {
    if (!j.contains(key) || !j[key].is_number_integer()) throw Bad{where + ": " + key + " is missing"};
    const long long v = j[key].get<long long>();
    if (v < min || v > max) throw Bad{where + ": " + key + " is out of range"};
    return static_cast<int>(v);
}

// Besides pass, double and redouble, accepts a code from 11 to 57 whose units digit is 1 to 7: 57
// passes, while 20 and 58 do not.
bool LegalCallCode(int c) { return c == Pass || c == Double || c == Redouble || (c >= 11 && c <= 57 && c % 10 >= 1 && c % 10 <= 7); }

TableResult ReadTable(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw Bad{where + " is not a table's result"};
    TableResult r;
    if (!j.contains("played") || !j["played"].is_boolean()) throw Bad{where + ": played is missing"};
    r.played = j["played"].get<bool>();
    r.contract = Number(j, "contract", 0, 57, where);
    r.doubled = Number(j, "doubled", 0, 2, where);
    r.declarer = Number(j, "declarer", 0, 4, where);
    r.tricks = Number(j, "tricks", 0, 13, where);
    // A non-zero contract must be a legal call code of at least 11 and have a declarer.
    if (r.contract != 0 && (!LegalCallCode(r.contract) || r.contract < 11 || r.declarer == 0))
        throw Bad{where + ": the contract is not a contract"};
    // A passed-out table must carry all zeros, as ResultFromState writes it.
    if (r.contract == 0 && (r.declarer != 0 || r.doubled != 0 || r.tricks != 0))
        throw Bad{where + ": a passed-out board with a declarer"};
    // Both lists must be present, and neither may hold more than 52 entries.
    for (const char* key : {"calls", "play"})
        if (!j.contains(key) || !j[key].is_array() || j[key].size() > 52) throw Bad{where + ": " + key + " is missing"};
    for (const auto& c : j["calls"]) {
        if (!c.is_number_integer() || !LegalCallCode(c.get<int>())) throw Bad{where + ": an unknown call"};
        r.calls.push_back(c.get<int>());
    }
    // Indexed by card 1..52, so a card appearing twice in one table's play is refused.
    bool seen[53] = {};
    for (const auto& c : j["play"]) {
        if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > 52 || seen[c.get<int>()])
            throw Bad{where + ": an unknown or repeated card"};
        seen[c.get<int>()] = true;
        r.play.push_back(c.get<int>());
    }
    return r;
}

}  // namespace

std::optional<Match> ParseMatch(const std::string& text, std::string& problem) {
    using nlohmann::json;
    try {
        const json j = json::parse(text);
        if (!j.is_object() || !j.contains("kestrel_match") || j["kestrel_match"] != kMatchFileVersion)
            throw Bad{"it is not a match file of this version"};
        // Between 1 and 64 boards are accepted; an empty array counts as holding none.
        if (!j.contains("boards") || !j["boards"].is_array() || j["boards"].empty() || j["boards"].size() > 64)
            throw Bad{"it holds no boards"};
        Match m;
        int number = 0;
        for (const json& jb : j["boards"]) {
            ++number;
            const std::string where = "board " + std::to_string(number);
            if (!jb.is_object()) throw Bad{where + " is not a board"};
            MatchBoard b;
            b.number = Number(jb, "board", number, number, where);
            b.hand = Number(jb, "hand", 1, 32767, where);
            b.dealer = Number(jb, "dealer", 1, 4, where);
            // The dealer is checked against BoardDealer, so it must agree with the one MakeMatch
            // derives from the board number.
            if (b.dealer != BoardDealer(b.number)) throw Bad{where + ": the dealer is not the board's"};
            // A missing table is read as JSON null, which ReadTable refuses as not a table's
            // result.
            b.here = ReadTable(jb.contains("here") ? jb["here"] : json(), where + " at this table");
            b.other = ReadTable(jb.contains("other") ? jb["other"] : json(), where + " at the other table");
            // This table's result may still be unplayed, but every stored board must carry the
            // other table's.
            if (!b.other.played) throw Bad{where + " was not played at the other table"};
            m.boards.push_back(std::move(b));
        }
        problem.clear();
        return m;
    } catch (const Bad& bad) {
        problem = bad.what;
    } catch (const json::exception&) {
        problem = "it is not readable JSON";
    }
    return std::nullopt;
}

FileResult WriteMatchFile(const std::string& path, const Match& match) {
    return WriteWholeFile(path, MatchText(match));
}

MatchRead ReadMatchFile(const std::string& path) {
    MatchRead r;
    std::string text, problem;
    // A missing file is no match; any other failure is told.
    std::error_code ec;
    // A file that does not exist gives found false and no problem; if exists itself failed, the
    // read below reports the failure.
    if (!std::filesystem::exists(path, ec) && !ec) return r;
    // A file that cannot be read is reported as damaged but left where it is; only a file that
    // reads but fails to parse is set aside.
    if (!ReadWholeFile(path, kMaxMatchBytes, text, problem)) {
        r.found = true;
        r.damaged = true;
        r.problem = problem;
        return r;
    }
    r.found = true;
    r.match = ParseMatch(text, problem);
    if (!r.match) {
        r.damaged = true;
        r.problem = problem;
        r.keptAs = SetFileAside(path);
    }
    return r;
}

std::string DamagedMatchMessage(const MatchRead& r, const std::string& path) {
    if (!r.damaged) return "";
    std::string text = "The match file " + path + " could not be read (" + r.problem + "); the match is lost";
    if (!r.keptAs.empty()) text += " and the file was kept as " + r.keptAs;
    return text + ". The game goes on.";
}

Match* ActiveMatch() { return TheMatch() ? &*TheMatch() : nullptr; }

void SetActiveMatch(std::optional<Match> match) { TheMatch() = std::move(match); }

void BeginMatchBoard() {
    // The other table sets its board up itself.
    if (PlayingOtherTable() || G.MatchBoard != 0) return;
    Match* m = ActiveMatch();
    const MatchBoard* b = m ? m->Current() : nullptr;
    if (!b) return;
    // A saved game is a board only when it holds the board's deal.
    if (G.SavedGame.size() > 10) {
        SavedGameRecord saved;
        // A saved game that fails to parse, or holds another hand or dealer, leaves the hand
        // running with no match board set up.
        if (!ParseSavedGame(G.SavedGame, saved) || saved.hand != b->hand || saved.dealer != b->dealer) return;
    }
    SetUpBoard(*b);
}

void RecordMatchBoard() {
    if (PlayingOtherTable() || G.MatchBoard == 0) return;
    Match* m = ActiveMatch();
    MatchBoard* b = m ? m->Current() : nullptr;
    // Only the board that BeginMatchBoard set up takes the result; a different number leaves the
    // match untouched.
    if (!b || b->number != G.MatchBoard) return;
    b->here = ResultFromState();
    GetHost().MatchChanged();
}

void EndMatchBoard() {
    if (PlayingOtherTable() || G.MatchBoard == 0) return;
    // Clearing the number lets the next BeginMatchBoard set up the following board.
    G.MatchBoard = 0;
    G.MatchVulnerable[1] = G.MatchVulnerable[2] = 0;
    RestorePartScores();
}

}  // namespace kestrel

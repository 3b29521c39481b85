/*
 * Wraps the DDS double-dummy solver: it converts the game's seats, strains and ranks to the
 * solver's numbering and solves single positions, batches of positions, whole deals for a
 * contract, and a full hand record. Every solver call runs StartSolver first and is made while
 * holding one mutex, so calls from different threads take turns in thread slot 0. AnalyseHand
 * checks the record, computes the trick table and par, traces the played cards to find what each
 * card cost double dummy, and solves the position again for the better cards only where a card
 * cost tricks; GiveResult then adds the tricks, the score and the IMPs against par.
 */
#include "analysis/double_dummy.h"

#include <dds/dll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "bidding/call_rules.h"
#include "core/cards.h"

namespace kestrel {

namespace {

// The solver numbers hands North 0, East 1, South 2, West 3; suits Spades 0 .. Clubs 3 with No
// Trump 4; ranks Two 2 .. Ace 14, a holding being a mask of rank bits.
int SolverHand(int seat) { return (seat + 1) % 4; }
// Clubs 1 .. Spades 4 become 3 .. 0; for example Hearts 3 becomes 1, and No Trump becomes 4.
int SolverStrain(int strain) { return strain == NoTrump ? 4 : 4 - strain; }
// Game ranks are one below the solver's, so a game Ace is 13 and becomes 14.
int SolverRank(int card) { return CardRank(card) + 1; }
// The inverse of the two mappings above: 4 - suit undoes itself, and the rank loses the one added.
int CardOfSolver(int suit, int rank) { return MakeCard(4 - suit, rank - 1); }

// The solver keeps per-thread tables; every call goes through thread slot 0 under this lock, so
// the game's claim check and the analysis window's worker never meet inside it.
std::mutex& SolverLock() {
    static std::mutex m;
    return m;
}

std::string SolverError(int code) {
    // ErrorMessage fills the buffer with the solver's text for the code; an empty text falls back
    // to the number itself.
    char line[80] = {};
    ErrorMessage(code, line);
    std::string text(line);
    if (text.empty()) text = "error " + std::to_string(code);
    return "the double-dummy solver failed: " + text;
}

// A null pointer means no cancellation was asked for.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// Every card still owned (owner not 0) sets bit SolverRank in its hand's suit mask; played cards
// are absent, so the masks hold only the remaining cards.
deal PositionDeal(const PlayPosition& p) {
    deal dl{};
    dl.trump = SolverStrain(p.trump);
    dl.first = SolverHand(p.leader);
    for (int card = 1; card <= 52; ++card)
        if (p.owner[card] != 0)
            dl.remainCards[SolverHand(p.owner[card])][4 - CardSuit(card)] |= 1u << SolverRank(card);
    // Cards already played to the current trick are passed here, at most three, and first stays
    // the seat that led the trick.
    for (size_t i = 0; i < p.trick.size() && i < 3; ++i) {
        dl.currentTrickSuit[i] = 4 - CardSuit(p.trick[i]);
        dl.currentTrickRank[i] = SolverRank(p.trick[i]);
    }
    return dl;
}

// The position after the first n cards of the record's play.
PlayPosition PositionAfter(const DealRecord& r, size_t n) {
    // Starts from the full deal with the opening leader at declarer's left; each card leaves its
    // owner and joins the trick, and a fourth card hands the lead to the trick's winner and
    // empties the trick.
    PlayPosition p;
    std::copy(r.owner, r.owner + 53, p.owner);
    p.trump = r.strain;
    p.leader = NextPlayer(r.declarer);
    for (size_t i = 0; i < n; ++i) {
        p.owner[r.play[i]] = 0;
        p.trick.push_back(r.play[i]);
        if (p.trick.size() == 4) {
            p.leader = TrickWinnerOf({p.trick[0], p.trick[1], p.trick[2], p.trick[3]}, p.leader, p.trump);
            p.trick.clear();
        }
    }
    return p;
}

int VulnerabilityCode(const bool vulnerable[3]) {
    // Index 1 is North-South and 2 East-West; the solver's codes are 0 none, 1 both, 2 North-South
    // only, 3 East-West only.
    return vulnerable[1] && vulnerable[2] ? 1 : vulnerable[1] ? 2 : vulnerable[2] ? 3 : 0;
}

}  // namespace

std::string StrainText(int strain) {
    static const char* names[] = {"", "C", "D", "H", "S", "NT"};
    // Any strain outside 1..5 shows as "?" instead of reading past the table.
    return strain >= 1 && strain <= 5 ? names[strain] : "?";
}

std::string ParContract::Text() const {
    // The solver names the lowest level that wins the auction, with over tricks ("2S+1"). A
    // part score is told as the contract its tricks make ("3S"), which scores the same; a game
    // keeps its over tricks ("4S+1"), a sacrifice its down tricks ("5HX-2").
    int shown = level, over = overTricks;
    // For example 2S with one over tricks: 3S is not a game, so it shows as "3S"; 3S with one over
    // would reach 4S, a game, so it stays "3S+1".
    if (underTricks == 0 && over > 0 && !IsGameBid(MakeBid(level + over, strain))) shown += over, over = 0;
    std::string t = std::to_string(shown) + StrainText(strain);
    if (underTricks > 0) t += "X-" + std::to_string(underTricks);
    if (over > 0) t += "+" + std::to_string(over);
    return t + " by " + seats;
}

void StartSolver() {
    static std::once_flag once;
    // call_once makes the setup happen once for the process, however many threads reach
    // StartSolver first.
    std::call_once(once, [] { SetMaxThreads(0); });
}

int SeatToPlay(const PlayPosition& p) {
    int seat = p.leader;
    // Each card already in the trick moves the turn one seat on from the leader.
    for (size_t i = 0; i < p.trick.size(); ++i) seat = NextPlayer(seat);
    return seat;
}

namespace {

// Each card of a solver's answer, with the cards equal to it, and the tricks after it.
CardTricks CardsOf(const futureTricks& fut) {
    // The solver reports one card per group of equal cards and marks the rest in the equals mask;
    // each of those is added with the same tricks, so a reported King whose mask holds rank 12
    // also yields the Queen.
    CardTricks out;
    for (int k = 0; k < fut.cards; ++k) {
        out.cards.emplace_back(CardOfSolver(fut.suit[k], fut.rank[k]), fut.score[k]);
        for (int rank = 2; rank <= 14; ++rank)
            if (fut.equals[k] & (1 << rank)) out.cards.emplace_back(CardOfSolver(fut.suit[k], rank), fut.score[k]);
    }
    return out;
}

// The solver's answer for the seat to play: each card it reports, with the cards equal to it,
// and the tricks the side takes after it. solutions 2: the best cards only; 3: every card.
CardTricks SolveCards(const PlayPosition& p, int solutions) {
    StartSolver();
    CardTricks out;
    futureTricks fut{};
    int code;
    {
        std::lock_guard<std::mutex> lock(SolverLock());
        // Thread index 0 is the slot the lock guards; target -1 asks for the most tricks.
        code = SolveBoard(PositionDeal(p), -1, solutions, 1, &fut, 0);
    }
    if (code != RETURN_NO_FAULT) {
        out.error = SolverError(code);
        return out;
    }
    return CardsOf(fut);
}

}  // namespace

BestPlay SolvePosition(const PlayPosition& p) {
    BestPlay out;
    // With solutions 2 only cards that reach the maximum come back, so the largest score is the
    // position's value for the side to play.
    const CardTricks all = SolveCards(p, 2);
    out.error = all.error;
    for (const auto& [card, tricks] : all.cards) {
        out.tricks = std::max(out.tricks, tricks);
        out.cards.push_back(card);
    }
    // Sorted by card number, highest first.
    std::sort(out.cards.begin(), out.cards.end(), std::greater<int>());
    return out;
}

CardTricks SolveAllCards(const PlayPosition& p) { return SolveCards(p, 3); }

// Positions go to the solver in chunks of at most MAXNOOFBOARDS, and the results keep their order.
// A cancel between chunks returns an empty vector; a failed chunk gives each of its positions an
// entry carrying the error, so there is still one entry per position.
std::vector<CardTricks> SolveAllCards(const std::vector<PlayPosition>& positions, const std::atomic<bool>* cancel) {
    StartSolver();
    std::vector<CardTricks> out;
    // Both are allocated once on the heap and refilled for every chunk.
    auto batch = std::make_unique<boards>();
    auto solved = std::make_unique<solvedBoards>();
    for (size_t first = 0; first < positions.size(); first += MAXNOOFBOARDS) {
        if (Cancelled(cancel)) return {};
        const size_t n = std::min<size_t>(MAXNOOFBOARDS, positions.size() - first);
        batch->noOfBoards = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) {
            batch->deals[i] = PositionDeal(positions[first + i]);
            batch->target[i] = -1;
            batch->solutions[i] = 3;
            batch->mode[i] = 1;
        }
        int code;
        {
            std::lock_guard<std::mutex> lock(SolverLock());
            code = SolveAllChunksBin(batch.get(), solved.get(), 1);
        }
        for (size_t i = 0; i < n; ++i) {
            if (code != RETURN_NO_FAULT) {
                out.push_back({});
                out.back().error = SolverError(code);
            } else {
                out.push_back(CardsOf(solved->solvedBoard[i]));
            }
        }
    }
    return out;
}

ContractTricks SolveContracts(const std::vector<ContractDeal>& deals, const std::atomic<bool>* cancel) {
    StartSolver();
    ContractTricks out;
    auto batch = std::make_unique<boards>();
    auto solved = std::make_unique<solvedBoards>();
    for (size_t first = 0; first < deals.size(); first += MAXNOOFBOARDS) {
        // A cancel keeps the tricks of the chunks already solved, with the error set.
        if (Cancelled(cancel)) return out.error = "cancelled", out;
        const size_t n = std::min<size_t>(MAXNOOFBOARDS, deals.size() - first);
        batch->noOfBoards = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) {
            const ContractDeal& d = deals[first + i];
            PlayPosition p;
            std::copy(d.owner, d.owner + 53, p.owner);
            p.trump = d.strain;
            p.leader = NextPlayer(d.declarer);
            batch->deals[i] = PositionDeal(p);
            batch->target[i] = -1;
            // solutions 1 returns only the best card's score, which is all the trick count needs.
            batch->solutions[i] = 1;
            batch->mode[i] = 1;
        }
        int code;
        {
            std::lock_guard<std::mutex> lock(SolverLock());
            code = SolveAllChunksBin(batch.get(), solved.get(), 1);
        }
        if (code != RETURN_NO_FAULT) return out.error = SolverError(code), out;
        // The solver answers for the side on lead: the defenders.
        for (size_t i = 0; i < n; ++i) out.tricks.push_back(13 - solved->solvedBoard[i].score[0]);
    }
    return out;
}

// Checks that each of the 52 cards belongs to one seat 1..4 with 13 to each seat, then replays any
// play from the opening leader; the first problem found comes back as text, and an empty string
// means the record passed.
std::string CheckRecord(const DealRecord& r) {
    int count[5] = {};
    for (int card = 1; card <= 52; ++card) {
        if (r.owner[card] < 1 || r.owner[card] > 4) return "the deal is not 52 distinct cards";
        count[r.owner[card]]++;
    }
    for (int seat = 1; seat <= 4; ++seat)
        if (count[seat] != 13) return "the deal does not give 13 cards to each seat";
    if (r.play.empty()) return "";
    if (r.declarer < 1 || r.declarer > 4 || r.strain < 1 || r.strain > 5 || r.level < 1 || r.level > 7)
        return "the play has no contract and declarer";
    if (r.play.size() > 52) return "more than 52 cards played";
    int owner[53];
    std::copy(r.owner, r.owner + 53, owner);
    int leader = NextPlayer(r.declarer), seat = leader;
    std::array<int, 4> trick{};
    for (size_t i = 0; i < r.play.size(); ++i) {
        int card = r.play[i], n = static_cast<int>(i % 4);
        std::string where = "card " + std::to_string(i + 1) + " (trick " + std::to_string(i / 4 + 1) + ")";
        if (card < 1 || card > 52) return where + " is not a card";
        // A seat that no longer holds the card, having played it already, fails here too, since
        // played cards are set to owner 0.
        if (owner[card] != seat) return where + " is not held by the seat to play";
        // A card off the led suit is refused only when the seat still holds a card of that suit.
        if (n > 0 && CardSuit(card) != CardSuit(trick[0]))
            for (int c = 1; c <= 52; ++c)
                if (owner[c] == seat && CardSuit(c) == CardSuit(trick[0]))
                    return where + " does not follow suit";
        owner[card] = 0;
        trick[n] = card;
        seat = NextPlayer(seat);
        // After the fourth card the trick's winner becomes both the leader and the seat to play.
        if (n == 3) seat = leader = TrickWinnerOf(trick, leader, r.strain);
    }
    return "";
}

int DeclarerTricks(const DealRecord& r) {
    // -1 when the play is not complete or there is no declarer.
    if (r.play.size() != 52 || r.declarer == 0) return -1;
    int leader = NextPlayer(r.declarer), won = 0;
    for (size_t t = 0; t < 13; ++t) {
        leader = TrickWinnerOf({r.play[4 * t], r.play[4 * t + 1], r.play[4 * t + 2], r.play[4 * t + 3]}, leader, r.strain);
        if (SideOf(leader) == SideOf(r.declarer)) ++won;
    }
    return won;
}

// The result as played, or as the record gives it when the play stops early and the result
// fits the tricks played: the tricks, the score and the IMPs against par.
static void GiveResult(const DealRecord& r, int side, HandAnalysis& out) {
    // Only an unfinished play with a given result is checked: the claim must lie between the
    // tricks already won and that plus the tricks not yet played; 6 won after 8 full tricks allows
    // 6 to 11.
    if (!out.complete && r.claimedTricks >= 0) {
        // The tricks declarer's side won in the tricks played, and those still to play.
        int won = 0, lead = NextPlayer(r.declarer);
        // A partly played trick counts among the open tricks.
        const size_t full = r.play.size() / 4;
        for (size_t t = 0; t < full; ++t) {
            lead = TrickWinnerOf({r.play[4 * t], r.play[4 * t + 1], r.play[4 * t + 2], r.play[4 * t + 3]}, lead, r.strain);
            if (SideOf(lead) == side) ++won;
        }
        const int open = 13 - static_cast<int>(full);
        if (r.claimedTricks < won || r.claimedTricks > won + open)
            out.resultProblem = "the result of " + std::to_string(r.claimedTricks) + " tricks does not fit the play (" +
                                std::to_string(won) + " won in " + std::to_string(full) + " tricks played)";
        else
            out.resultGiven = true;
    }
    if (out.complete || out.resultGiven) {
        out.tricksMade = out.complete ? DeclarerTricks(r) : r.claimedTricks;
        int s = ContractScore(r.level, r.strain, r.doubled, r.vulnerable[side], out.tricksMade);
        out.score = side == 1 ? s : -s;
        // Both the score and par are North-South's, so the difference is North-South's gain over
        // par.
        out.impsAgainstPar = Imps(out.score - out.parScore);
    }
}

HandAnalysis AnalyseHand(const DealRecord& r, const std::atomic<bool>* cancel) {
    HandAnalysis out;
    out.error = CheckRecord(r);
    if (!out.error.empty()) return out;
    StartSolver();
    // 1. The table: tricks for every declarer in every strain.
    ddTableDeal tableDeal{};
    for (int card = 1; card <= 52; ++card)
        tableDeal.cards[SolverHand(r.owner[card])][4 - CardSuit(card)] |= 1u << SolverRank(card);
    ddTableResults table{};
    parResultsMaster par{};
    {
        std::lock_guard<std::mutex> lock(SolverLock());
        int code = CalcDDtable(tableDeal, &table);
        if (code != RETURN_NO_FAULT) return out.error = SolverError(code), out;
        // 2. Par, with the side that deals bidding first.
        code = DealerParBin(&table, &par, SolverHand(r.dealer), VulnerabilityCode(r.vulnerable));
        if (code != RETURN_NO_FAULT) return out.error = SolverError(code), out;
    }
    for (int strain = 1; strain <= 5; ++strain)
        for (int seat = 1; seat <= 4; ++seat)
            out.table[strain][seat] = table.resTable[SolverStrain(strain)][SolverHand(seat)];
    out.parScore = par.score;
    static const char* seatNames[] = {"N", "E", "S", "W", "NS", "EW"};
    // At most ten par contracts are read from the result.
    for (int k = 0; k < par.number && k < 10; ++k) {
        const contractType& c = par.contracts[k];
        ParContract pc;
        pc.level = c.level;
        // The solver's denomination 0 is No Trump and 1..4 Spades..Clubs, so 5 - denom gives the
        // game's strain; Spades 1 becomes 4.
        pc.strain = c.denom == 0 ? NoTrump : 5 - c.denom;
        pc.seats = c.seats >= 0 && c.seats <= 5 ? seatNames[c.seats] : "?";
        // Seat codes 0, 2 and 4 (N, S, NS) belong to North-South, side 1.
        pc.side = (c.seats == 0 || c.seats == 2 || c.seats == 4) ? 1 : 2;
        pc.overTricks = c.overTricks;
        pc.underTricks = c.underTricks;
        out.par.push_back(pc);
    }
    // Cancellation is checked only here and before each extra solve of a costly card.
    if (Cancelled(cancel)) return out.error = "cancelled", out;
    out.ok = true;
    if (r.declarer == 0) {
        // A passed-out hand scores 0, so its IMPs are minus par.
        out.impsAgainstPar = Imps(-out.parScore);
        return out;
    }
    // 3. The contract: best play from the start, and the result as played.
    out.played = true;
    int side = SideOf(r.declarer);
    out.ddTricks = out.table[r.strain][r.declarer];
    out.complete = r.play.size() == 52;
    // With no play only a given result can supply the score.
    if (r.play.empty()) return GiveResult(r, side, out), out;
    // 4. The value after every card played, from declarer's side.
    deal start = PositionDeal(PositionAfter(r, 0));
    playTraceBin trace{};
    trace.number = static_cast<int>(r.play.size());
    for (size_t i = 0; i < r.play.size(); ++i) {
        trace.suit[i] = 4 - CardSuit(r.play[i]);
        trace.rank[i] = SolverRank(r.play[i]);
    }
    solvedPlay solved{};
    {
        std::lock_guard<std::mutex> lock(SolverLock());
        int code = AnalysePlayBin(start, trace, &solved, 0);
        if (code != RETURN_NO_FAULT) {
            out.ok = false;
            out.error = SolverError(code);
            return out;
        }
    }
    // The solver leaves out the last trick, where every card is forced: values there stay.
    int values = std::min(trace.number, 48) + 1;
    if (solved.number < values) {
        out.ok = false;
        out.error = "the double-dummy solver analysed only part of the play";
        return out;
    }
    int seat = NextPlayer(r.declarer), leader = seat;
    std::array<int, 4> trick{};
    for (size_t i = 0; i < r.play.size(); ++i) {
        CardVerdict v;
        v.trick = static_cast<int>(i / 4) + 1;
        v.seat = seat;
        v.card = r.play[i];
        bool declaring = SideOf(seat) == side;
        int at = static_cast<int>(i);
        // Indices past the last value are clamped to it, so a card of the last trick reads the
        // same value before and after and costs 0; card index 50 reads value 48 twice.
        int before = solved.tricks[std::min(at, values - 1)], after = solved.tricks[std::min(at + 1, values - 1)];
        // The values are read as declarer's side's tricks, so a defender's side is shown 13 less.
        v.before = declaring ? before : 13 - before;
        // A card costs when the value moves against its own side: declarer's side at 9 before and
        // 8 after costs 1, and a move in its favour is clamped to 0.
        v.cost = std::max(0, declaring ? before - after : after - before);
        if (v.cost > 0) {
            if (Cancelled(cancel)) return out.ok = false, out.error = "cancelled", out;
            // The position after the first i cards is the one this card was played from, so the
            // best cards found are the alternatives to it.
            BestPlay best = SolvePosition(PositionAfter(r, i));
            if (!best.error.empty()) return out.ok = false, out.error = best.error, out;
            v.better = best.cards;
        }
        out.cards.push_back(v);
        trick[i % 4] = v.card;
        seat = NextPlayer(seat);
        // The trick's winner leads to the next trick and is the next seat to play.
        if (i % 4 == 3) seat = leader = TrickWinnerOf(trick, leader, r.strain);
    }
    GiveResult(r, side, out);
    return out;
}

}  // namespace kestrel

/*
 * Plays many hands in a row with no human, taken from numbered hands, a file of boards or a deal
 * script. It reports counts, a hash of every choice, double-dummy summaries or IMP comparisons.
 * For each hand, the action built by AddSelfplayCommand plays it with a RecordingHost that
 * collects the calls, cards and score. It can then check the hand with CheckHand, hash it, analyse
 * it and write its PBN record. Every check returns an empty string when it holds, or else the
 * first message found. The IMP modes play each deal twice from copies of G and put G back after
 * each deal.
 */
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>

#include "analysis/analysis_summary.h"
#include "analysis/double_dummy.h"
#include "analysis/expert_bidding.h"
#include "analysis/expert_play.h"
#include "analysis/hand_record.h"
#include "cli/commands.h"
#include "cli/session.h"
#include "core/cards.h"
#include "game/deal_script.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "core/text.h"
#include "declarer/plan.h"

namespace kestrel::cli {

namespace {

// A call the recording step refused ends the auction at once and throws the hand in; the
// engine must never make one, least of all a bid above 7 No Trump.
std::string CheckRefusedCall() {
    // -1 means no call was refused, and the check passes.
    int c = G.Bidding.RefusedCall;
    if (c == -1) return "";
    std::string at = std::string(1, SeatLetter(G.Bidding.RefusedSeat)) + " in round " + std::to_string(G.Bidding.RefusedRound);
    // The c > 10 test keeps CallLevel to bids; other refused codes get the general message.
    if (c > 10 && CallLevel(c) > 7)
        return "bid above 7NT (level " + std::to_string(CallLevel(c)) + ", code " + std::to_string(c) + ") by " + at;
    return "call the auction could not record (code " + std::to_string(c) + ") by " + at;
}

// Replays the auction in the order it was made and checks that every call was legal then.
std::string CheckAuction() {
    std::string refused = CheckRefusedCall();
    if (!refused.empty()) return refused;
    // The replay tracks the last bid, its seat, its doubling (0, 1 or 2) and the passes since the
    // last bid, double or redouble.
    int contract = 0, bidder = 0, doubled = 0, passes = 0, calls = 0;
    // Each of the seven rounds starts at the dealer and goes clockwise; -1 marks a seat that made
    // no call in that round, and it is skipped.
    for (int round = 1; round <= 7; ++round) {
        int seat = G.Dealer;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            int c = G.Calls[seat][round];
            if (c == -1) continue;
            ++calls;
            std::string at = std::string(1, SeatLetter(seat)) + " in round " + std::to_string(round);
            if (c == Pass) {
                ++passes;
            } else if (c == Double) {
                // A double needs a bid to double, no double or redouble already on it, and a
                // caller from the side opposite the bidder.
                if (contract == 0 || doubled != 0 || SideOf(bidder) == SideOf(seat))
                    return "illegal double by " + at;
                doubled = 1;
                passes = 0;
            } else if (c == Redouble) {
                // A redouble needs an undoubled-once contract and a caller from the bidder's side.
                if (doubled != 1 || SideOf(bidder) != SideOf(seat))
                    return "illegal redouble by " + at;
                doubled = 2;
                passes = 0;
            } else {
                // A bid must have a code from 11 to 57 whose last digit is 1 to 7, and it must
                // rank above the contract so far.
                if (c < 11 || c > 57 || c % 10 == 0 || c % 10 > 7 || BidRank(c) <= BidRank(contract))
                    return "insufficient or unknown bid " + CallCode(c) + " by " + at;
                contract = c;
                bidder = seat;
                doubled = 0;
                passes = 0;
            }
        }
    }
    // No auction can end in fewer than four calls, so a shorter one was cut off.
    if (calls < 4) return "auction of fewer than four calls";
    if (contract != G.Contract || doubled != G.DoubleState) return "contract does not match the calls";
    // With no bid, every call was a pass, so exactly four are needed.
    if (contract == 0 && passes != 4) return "passed-out auction without four passes";
    return "";
}

std::string CheckPlay() {
    if (G.TricksPlayed != 13) return "play ended after " + std::to_string(G.TricksPlayed) + " tricks";
    if (G.TricksWon[1] + G.TricksWon[2] != 13) return "tricks won do not add up to 13";
    // playedAt[card] holds the trick at which the card was played, or 0; it feeds the revoke check
    // below.
    int playedAt[53] = {};
    int won[3] = {};
    for (int t = 1; t <= 13; ++t) {
        int leader = G.TrickLeader[t];
        // From the second trick on, the winner of the previous trick must lead.
        if (t > 1 && leader != G.TrickWinner[t - 1]) return "trick " + std::to_string(t) + " led by the wrong seat";
        int led = CardSuit(G.PlayedCard[leader][t]);
        int best = G.PlayedCard[leader][t], bestSeat = leader;
        for (int seat = 1; seat <= 4; ++seat) {
            int card = G.PlayedCard[seat][t];
            // Every seat must have played a card coded 1 to 52 to every trick, and it must be a
            // card that seat was dealt.
            if (card < 1 || card > 52) return "no card from " + std::string(1, SeatLetter(seat)) + " in trick " + std::to_string(t);
            if (G.CardOwner[card] != seat) return CardCode(card) + " played by a seat that does not hold it";
            if (playedAt[card]) return CardCode(card) + " played twice";
            playedAt[card] = t;
        }
        // The winner is found by going clockwise from the leader. A trump beats a non-trump or a
        // lower trump; otherwise only a higher card of the suit led wins. The card > best
        // comparison takes codes within one suit to rise with rank.
        for (int seat = leader, n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            int card = G.PlayedCard[seat][t];
            bool trump = CardSuit(card) == G.TrumpSuit, bestTrump = CardSuit(best) == G.TrumpSuit;
            if ((trump && (!bestTrump || card > best)) || (!bestTrump && CardSuit(card) == led && card > best)) {
                best = card;
                bestSeat = seat;
            }
        }
        if (bestSeat != G.TrickWinner[t]) return "trick " + std::to_string(t) + " given to the wrong seat";
        won[SideOf(bestSeat)]++;
    }
    // Suit followed when possible: a card of the suit led still held at that trick is a revoke.
    for (int t = 1; t <= 13; ++t) {
        int led = CardSuit(G.PlayedCard[G.TrickLeader[t]][t]);
        for (int seat = 1; seat <= 4; ++seat) {
            if (CardSuit(G.PlayedCard[seat][t]) == led) continue;
            for (int card = 1; card <= 52; ++card)
                if (G.CardOwner[card] == seat && CardSuit(card) == led && playedAt[card] > t)
                    return std::string(1, SeatLetter(seat)) + " did not follow suit in trick " + std::to_string(t);
        }
    }
    // The winners found above must add up to the stored trick counts for both sides.
    if (won[1] != G.TricksWon[1] || won[2] != G.TricksWon[2]) return "tricks won do not match the tricks";
    return "";
}

// The score records in one line, for messages.
std::string Describe(const ScoreRecord& r) {
    // Gives each side's three game rows, above, total, part score and rubber count, North-South
    // first.
    std::string out;
    for (int side = 1; side <= 2; ++side) {
        out += side == 1 ? "NS" : "; EW";
        out += " games " + std::to_string(r.game[1][side]) + "/" + std::to_string(r.game[2][side]) +
               "/" + std::to_string(r.game[3][side]) + " above " + std::to_string(r.above[side]) +
               " total " + std::to_string(r.total[side]) + " part " + std::to_string(r.part[side]) +
               " rubbers " + std::to_string(r.rubbers[side]);
    }
    return out;
}

// 100 or more in a game row means that side won that game.
bool GameWon(const ScoreRecord& r, int row, int side) { return r.game[row][side] >= 100; }

// The honours the declaring side holds in one hand: the dummy's count first, then declarer's.
int ExpectedHonours() {
    // Only suit contracts are checked; any other strain scores no honours here.
    int trump = CallStrain(G.Contract);
    if (trump < Clubs || trump > Spades) return 0;
    for (int seat : {G.Dummy, G.Declarer}) {
        int held = 0;
        for (int rank : {Ace, King, Queen, Jack})
            if (G.CardOwner[MakeCard(trump, rank)] == seat) ++held;
        // A hand holding all of A K Q J of trumps scores 100, or 150 if it also holds the ten; any
        // other holding gives 0.
        if (held == 4) return G.CardOwner[MakeCard(trump, Ten)] == seat ? 150 : 100;
    }
    return 0;
}

}  // namespace

std::string CheckScore(const RecordingHost& host) {
    const HandScore& s = host.score;
    // now is the score as it stands after the hand, including any clearing of the pad at the end
    // of a rubber.
    ScoreRecord now = TakeScore();
    // Between hands each part score is the side's entry in the game being played.
    int openRow = 1;
    while (openRow < 3 && (GameWon(now, openRow, 1) || GameWon(now, openRow, 2))) ++openRow;
    // A side's part score must be its entry in the open row, or 0 if it has already won that row.
    for (int side = 1; side <= 2; ++side)
        if (now.part[side] != (GameWon(now, openRow, side) ? 0 : now.game[openRow][side]))
            return "part scores do not match the game rows: " + Describe(now);
    // A passed-out hand, and an auction still open after its seventh round (the record holds
    // seven rounds; such a hand is dealt again like a passed-out one), score nothing.
    if (G.Contract == 0 || (G.PassCount == 4 && G.BidRound > 7 && G.Declarer == 0))
        return now == s.before ? "" : "the score changed on a hand that was not played";
    if (!s.shown) return "the hand was not scored";
    int offense = SideOf(G.Declarer), defense = 3 - offense;
    int strain = CallStrain(G.Contract), level = CallLevel(G.Contract);
    int tricks = G.TricksWon[offense];
    // expect starts as the score before the hand and has this hand's honours, trick score, bonuses
    // or penalty added to it, to be compared with what was shown.
    ScoreRecord expect = s.before;
    // Honours are scored when the dummy goes down.
    int honours = ExpectedHonours();
    if (s.honours != honours || (honours != 0 && s.honoursSide != offense))
        return "honours scored " + std::to_string(s.honours) + ", expected " + std::to_string(honours);
    expect.above[offense] += honours;
    // The game being played and the declaring side's vulnerability before the hand.
    int row = 1;
    while (row < 3 && (GameWon(expect, row, 1) || GameWon(expect, row, 2))) ++row;
    bool vulnerable = GameWon(expect, 1, offense) || GameWon(expect, 2, offense);
    // Undoubled, doubled and redoubled multiply the trick values by 1, 2 and 4.
    int factor = G.DoubleState == 2 ? 4 : G.DoubleState == 1 ? 2 : 1;
    // Side 1 is shown as "You", side 2 as "They".
    std::string result = std::string(offense == 1 ? "You" : "They");
    std::string sentence;
    if (tricks >= 6 + level) {
        result += " Won";
        // Hearts and above (the majors and No Trump) score 30 a trick, and the first No Trump
        // trick earns 10 more. So 3NT with 10 tricks gives 100 below and 30 above.
        int perTrick = strain >= Hearts ? 30 : 20;
        int below = 0, above = 0;
        for (int k = 1; k <= level; ++k) below += perTrick + (strain == NoTrump && k == 1 ? 10 : 0);
        for (int k = level + 1; k <= tricks - 6; ++k) above += perTrick;
        below *= factor;
        above *= factor;
        // A made doubled contract earns 50 above. For 4S doubled with 11 tricks, not vulnerable,
        // that gives 240 below and 60 + 50 = 110 above.
        if (G.DoubleState == 1) above += 50;
        if (level == 6) above += vulnerable ? 1000 : 500;
        if (level == 7) above += vulnerable ? 1500 : 750;
        expect.game[row][offense] += below;
        expect.above[offense] += above;
        // Winning the game clears both sides' part scores; otherwise the declaring side's part
        // score becomes its entry in that row.
        if (GameWon(expect, row, offense))
            expect.part[1] = expect.part[2] = 0;
        else
            expect.part[offense] = expect.game[row][offense];
        // The hand's grand totals count its honours too.
        sentence = "The grand totals are " + Str(above + honours) + " above and " + Str(below) + " below the line ";
    } else {
        result += " Set";
        int penalty = 0;
        // Each undertrick costs 50, or 100 vulnerable, when undoubled. Doubled, it costs 100 or
        // 200 for the first and 200 or 300 for each after, and redoubled twice that. So
        // vulnerable, doubled and three down gives 200 + 300 + 300 = 800.
        for (int k = 1; k <= 6 + level - tricks; ++k) {
            int doubledTrick = k == 1 ? (vulnerable ? 200 : 100) : (vulnerable ? 300 : 200);
            penalty += G.DoubleState == 0 ? (vulnerable ? 100 : 50) : doubledTrick * G.DoubleState;
        }
        expect.above[defense] += penalty;
        sentence = "The totals points to put above the line are " + Str(penalty) + ".";
    }
    if (s.result != result) return "result shown as '" + s.result + "', expected '" + result + "'";
    if (!(s.afterHand == expect))
        return "score after the hand is " + Describe(s.afterHand) + ", expected " + Describe(expect);
    // Only the sentence built above is looked for in the explanation text, so it must match word
    // for word.
    if (host.scoreText.find(sentence) == std::string::npos)
        return "the explanation lacks '" + sentence + "'";
    // The end of the rubber: a side won game 3, or one side won games 1 and 2.
    bool over = GameWon(expect, 3, 1) || GameWon(expect, 3, 2) ||
                (GameWon(expect, 1, 1) && GameWon(expect, 2, 1)) ||
                (GameWon(expect, 1, 2) && GameWon(expect, 2, 2));
    if (over != s.rubberEnded) return over ? "the rubber did not end" : "the rubber ended too soon";
    // Mid-rubber, the score as it stands must be exactly the expected one.
    if (!over) return now == expect ? "" : "the score changed after the result was shown";
    ScoreRecord rubber = expect;
    rubber.part[1] = rubber.part[2] = 0;
    // With no entries in game 3, the rubber ended two games to nil: the winner of game 1 gets 750,
    // otherwise the winner of game 3 gets 500.
    bool twoNil = rubber.game[3][1] == 0 && rubber.game[3][2] == 0;
    int winner = twoNil ? (GameWon(rubber, 1, 1) ? 1 : 2) : (GameWon(rubber, 3, 1) ? 1 : 2);
    rubber.above[winner] += twoNil ? 750 : 500;
    for (int side = 1; side <= 2; ++side)
        rubber.total[side] = rubber.game[1][side] + rubber.game[2][side] + rubber.game[3][side] + rubber.above[side];
    // Only a larger North-South total counts as a win for side 1; an equal total counts the rubber
    // to side 2.
    bool weWin = rubber.total[1] > rubber.total[2];
    rubber.rubbers[weWin ? 1 : 2] += 1;
    if (!(s.rubber == rubber))
        return "rubber scored as " + Describe(s.rubber) + ", expected " + Describe(rubber);
    if (s.outcome != (weWin ? "You Win" : "You Lose")) return "rubber outcome shown as '" + s.outcome + "'";
    // The pad is clear for the next rubber; the count of rubbers stays.
    ScoreRecord cleared;
    cleared.rubbers[1] = rubber.rubbers[1];
    cleared.rubbers[2] = rubber.rubbers[2];
    if (!(now == cleared)) return "the pad was not cleared after the rubber: " + Describe(now);
    return "";
}

std::string CheckDealAndPlay() {
    // Every card must belong to a seat from 1 to 4, and each seat must hold 13 cards.
    int count[5] = {};
    for (int card = 1; card <= 52; ++card) {
        int seat = G.CardOwner[card];
        if (seat < 1 || seat > 4) return CardCode(card) + " was not dealt";
        count[seat]++;
    }
    for (int seat = 1; seat <= 4; ++seat)
        if (count[seat] != 13) return std::string(1, SeatLetter(seat)) + " was dealt " + std::to_string(count[seat]) + " cards";
    std::string error = CheckAuction();
    if (!error.empty()) return error;
    // Through seven rounds, a contract must have a declarer; beyond seven rounds it is the hand
    // dealt again, and no play is checked.
    if (G.Contract != 0 && G.Declarer == 0 && G.BidRound <= 7)
        return "auction ended with a contract that was not played";
    if (G.Declarer != 0) return CheckPlay();
    return "";
}

// Every call's shown range has its maximum at or above its minimum.
std::string CheckShownRanges(const RecordingHost& host) {
    for (const CallRecord& r : host.calls)
        if (r.max < r.min)
            return "range of " + std::string(1, SeatLetter(r.seat)) + " inverted after " + CallCode(r.call) + ":" +
                   Str(r.min) + " to" + Str(r.max) + " (" + r.what + ")";
    return "";
}

std::string CheckHand(const RecordingHost& host) {
    std::string error = CheckDealAndPlay();
    // The shown ranges and the score are checked only once deal, auction and play hold, since the
    // score check builds on the contract and tricks those checks confirm.
    if (error.empty()) error = CheckShownRanges(host);
    return error.empty() ? CheckScore(host) : error;
}

namespace {

// FNV-1a over every call and card chosen.
struct Signature {
    // Add feeds the four low bytes of v, least significant first, xoring each in and then
    // multiplying.
    std::uint64_t h = 1469598103934665603ULL;
    void Add(int v) {
        for (int i = 0; i < 4; ++i) {
            h ^= static_cast<std::uint8_t>(v >> (8 * i));
            h *= 1099511628211ULL;
        }
    }
};

// The calls of the hand just played, in order.
std::vector<int> CallsOf(const RecordingHost& host) {
    std::vector<int> calls;
    for (const CallRecord& c : host.calls) calls.push_back(c.call);
    return calls;
}

// The declaring side's duplicate score for the hand just played to the end; 0 when passed out.
int DeclarerScore(const RecordingHost& host) {
    if (G.Contract == 0 || G.Declarer == 0) return 0;
    // The vulnerability is taken from the recorded score of the hand, not from the current
    // position.
    DealRecord r = RecordFromState(host.score.vulnerable[1], host.score.vulnerable[2]);
    int tricks = DeclarerTricks(r);
    // A negative trick count means the play did not reach its end, and then there is no score to
    // compare.
    if (tricks < 0) throw CliError{"hand " + std::to_string(G.HandNumber) + " was not played to the end"};
    return ContractScore(r.level, r.strain, r.doubled, r.vulnerable[SideOf(r.declarer)], tricks);
}

// Plays every deal twice from the fixed score position of its number, with the same auction:
// the expert declaring against the rules' defence, then the rules declaring against the
// expert's defence, and prints what the expert's side gained in IMPs (as in a team match: its
// declaring score less the declaring score it let through).
int CompareImps(int from, int count, const TableOptions& table) {
    RecordingHost host;
    int total = 0, deals = 0, won = 0, lost = 0;
    for (int i = 0; i < count; ++i) {
        int hand = HandNumberAfter(from, i);
        // before keeps G as it was, so that the sequence of hands outside the comparison is left
        // unchanged; start is the fixed position both tables play from.
        const GameState before = G;
        SetFixedScorePosition(hand);
        const GameState start = G;
        ApplyExpertOption(table, "declarer");
        PlayHandNumber(hand, DefaultDealer(hand), host);
        std::vector<int> calls = CallsOf(host);
        // The first table's contract, declarer and tricks are kept before G is reset for the
        // second table.
        int contract = G.Contract, declarer = G.Declarer, tricks = G.TricksWon[SideOf(G.Declarer)];
        int expertDeclaring = DeclarerScore(host);
        G = start;
        ApplyExpertOption(table, "defence");
        PlayHandNumber(hand, DefaultDealer(hand), host);
        // The comparison only holds if the auction is the same at both tables, so a different
        // auction ends the command.
        if (CallsOf(host) != calls || G.Contract != contract || G.Declarer != declarer)
            throw CliError{"hand " + std::to_string(hand) + " was bid differently the second time"};
        int rulesDeclaring = DeclarerScore(host);
        // expertDeclaring is the expert declaring; rulesDeclaring is the rules declaring against
        // the expert's defence. For example, 620 against 170 passes a difference of 450 to Imps.
        int imps = Imps(expertDeclaring - rulesDeclaring);
        std::cout << "hand " << hand << ": ";
        // Passed-out deals, and those left undeclared after seven rounds, are printed but left out
        // of the counts and the mean.
        if (contract == 0 || declarer == 0) {
            std::cout << "not played\n";
        } else {
            ++deals;
            total += imps;
            won += imps > 0 ? 1 : 0;
            lost += imps < 0 ? 1 : 0;
            std::cout << ContractCode() << " by " << SeatLetter(declarer) << ", expert declaring " << tricks
                      << " tricks " << std::showpos << expertDeclaring << ", rules declaring "
                      << std::noshowpos << G.TricksWon[SideOf(declarer)] << " tricks " << std::showpos
                      << rulesDeclaring << ", " << imps << std::noshowpos << " IMPs\n";
        }
        G = before;
    }
    char mean[32];
    // The mean is printed with its sign and three decimals, and it is 0 when no deal was counted.
    std::snprintf(mean, sizeof mean, "%+.3f", deals > 0 ? static_cast<double>(total) / deals : 0.0);
    std::cout << "deals played: " << deals << " (expert's side gained on " << won << ", lost on " << lost
              << ")\nIMPs to the expert: " << std::showpos << total << std::noshowpos << " in total, " << mean
              << " per deal\n";
    return 0;
}

// The score of the hand just played for North-South (duplicate scoring); 0 when passed out.
int NorthSouthScore(const RecordingHost& host) {
    if (G.Contract == 0 || G.Declarer == 0) return 0;
    const int score = DeclarerScore(host);
    // A declarer of side 2 gives North-South the negative of its score.
    return SideOf(G.Declarer) == 1 ? score : -score;
}

// "4S by N", or "passed out".
std::string ContractWords() {
    if (G.Contract == 0 || G.Declarer == 0) return "passed out";
    return ContractCode() + " by " + SeatLetter(G.Declarer);
}

// Plays every deal twice from the fixed score position of its number, as in a team match: at
// one table the expert bids for its side, at the other the rules bid; the cards are played
// the same way at both. Prints what the expert's side gained in IMPs.
int CompareBiddingImps(int from, int count, const TableOptions& table) {
    // Only one side's bidding can be compared: side 1 or side 2.
    const int sides = ParseExpertBiddingSides(table.expertBidding);
    if (sides != 1 && sides != 2) throw CliError{"--imps compares one side's expert bidding: give --expert-bidding NS or EW"};
    RecordingHost host;
    int total = 0, deals = 0, won = 0, lost = 0, differed = 0;
    // The expert bidding statistics are reset, so the timing printed below covers this run only.
    ExpertBiddingStats() = {};
    // The contracts of each table against par, double dummy.
    ContractSummary contracts[2];
    auto judge = [&host](ContractSummary& summary) {
        // Hands left undeclared after seven rounds are not judged; passed-out and played hands
        // are.
        if (G.Contract != 0 && G.Declarer == 0) return;
        const DealRecord record = RecordFromState(host.score.vulnerable[1], host.score.vulnerable[2]);
        summary.Add(record, AnalyseHand(record));
    };
    for (int i = 0; i < count; ++i) {
        const int hand = HandNumberAfter(from, i);
        const GameState before = G;
        SetFixedScorePosition(hand);
        const GameState start = G;
        ApplyExpertBiddingOption(table, table.expertBidding);
        PlayHandNumber(hand, DefaultDealer(hand), host);
        const std::vector<int> calls = CallsOf(host);
        const int expertScore = NorthSouthScore(host);
        const std::string expertContract = ContractWords();
        judge(contracts[0]);
        G = start;
        ApplyExpertBiddingOption(table, "none");
        PlayHandNumber(hand, DefaultDealer(hand), host);
        const int rulesScore = NorthSouthScore(host);
        judge(contracts[1]);
        // Both scores are for North-South. When the expert bids for East-West its gain is the
        // rules' table less its own; for example, −100 at its table and +420 at the rules' gives a
        // gain of 520.
        const int gain = sides == 1 ? expertScore - rulesScore : rulesScore - expertScore;
        const int imps = Imps(gain);
        // Unlike CompareImps, every deal is counted here, passed out or not.
        ++deals;
        total += imps;
        won += imps > 0 ? 1 : 0;
        lost += imps < 0 ? 1 : 0;
        differed += CallsOf(host) != calls ? 1 : 0;
        std::cout << "hand " << hand << ": expert bidding " << expertContract << " " << std::showpos << expertScore
                  << std::noshowpos << ", rules " << ContractWords() << " " << std::showpos << rulesScore << ", "
                  << imps << std::noshowpos << " IMPs\n";
        G = before;
    }
    const ExpertStats& stats = ExpertBiddingStats();
    char mean[32], perCall[32];
    std::snprintf(mean, sizeof mean, "%+.3f", deals > 0 ? static_cast<double>(total) / deals : 0.0);
    // The mean time per expert call is 0 when the expert made no call.
    std::snprintf(perCall, sizeof perCall, "%.3f", stats.cards > 0 ? stats.seconds / stats.cards : 0.0);
    std::cout << "deals played: " << deals << " (auctions that differed: " << differed << "; the expert's side gained on "
              << won << ", lost on " << lost << ")\nIMPs to the expert bidding: " << std::showpos << total
              << std::noshowpos << " in total, " << mean << " per deal\nexpert calls: " << stats.cards
              << ", mean time per expert call " << perCall << " s\nthe expert's table: " << contracts[0].Text()
              << "the rules' table: " << contracts[1].Text();
    return 0;
}

}  // namespace

void AddSelfplayCommand(CLI::App& app, Action& action) {
    struct Options {
        // The options live in a shared object because the parser fills them during parsing and the
        // action reads them later.
        int from = 1, count = 100;
        bool check = false, signature = false, analyse = false, fixedScore = false, imps = false;
        std::string pbn, deals, script;
        int seed = 1;
        int timeLimit = 60;
        TableOptions table;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("selfplay", "The computer plays many hands in a row");
    CLI::Option* from = AddNumberOption(cmd, "--from", o->from, 1, 32767, "First hand number, 1 to 32767");
    // Hand numbers go from the start with HandNumberAfter, so a count beyond 32767 goes round to
    // hand 1 again.
    CLI::Option* count = AddNumberOption(cmd, "--count", o->count, 0, INT_MAX, "Number of hands (after 32767 comes 1)");
    CLI::Option* deals = cmd->add_option("--deals", o->deals, "Play every deal of this file of boards, each with its dealer");
    // A file of boards decides which deals are played and how many, so --from and --count cannot
    // be used with it. A script still uses --count but not --from.
    deals->excludes(from)->excludes(count);
    CLI::Option* script = cmd->add_option(
        "--script", o->script,
        "Play --count deals made by the deal generator dealer from this script; the rubber keeps its own "
        "dealer and vulnerability");
    script->excludes(deals)->excludes(from);
    AddNumberOption(cmd, "--seed", o->seed, 1, INT_MAX,
                    "The deal generator's seed for --script (the same seed, the same deals)");
    AddNumberOption(cmd, "--time-limit", o->timeLimit, 1, 3600,
                    "Seconds the deal generator may take for --script (60)");
    cmd->add_flag("--check", o->check, "Verify the invariants after every hand");
    cmd->add_flag("--signature", o->signature, "Print one hash of every call and card chosen");
    cmd->add_option("--pbn", o->pbn, "Write every hand's game record to this file");
    cmd->add_flag("--analyse", o->analyse, "Double-dummy analysis of every hand played, and its summary");
    CLI::Option* fixed = cmd->add_flag("--fixed-score", o->fixedScore,
                                       "Play every hand from love, vulnerable by the cycle of sixteen boards");
    // A fixed score and the IMP comparison both play numbered hands, so neither can be used with
    // --deals.
    fixed->excludes(deals);
    CLI::Option* imps = cmd->add_flag("--imps", o->imps,
                                      "Play every deal twice from a fixed score and count the IMPs the expert "
                                      "gains: declaring and then defending, or with --expert-bidding, its side's "
                                      "bidding at one table and the rules' at the other");
    AddTableOptions(cmd, o->table, true, false);
    imps->excludes(deals);
    action = [o]() {
        if (o->imps) {
            // The comparison prints its own report and plays each deal twice, which the hash,
            // checks, analysis and records do not cover.
            if (o->analyse || o->signature || o->check || !o->pbn.empty())
                throw CliError{"--imps cannot be combined with --analyse, --signature, --check or --pbn"};
            ApplyTableOptions(o->table);
            // --expert-bidding chooses the bidding comparison; otherwise the expert declares and
            // defends in turn, and an --expert setting is refused.
            if (o->table.expertBidding != "none") return CompareBiddingImps(o->from, o->count, o->table);
            if (o->table.expert != "none") throw CliError{"--imps chooses the expert's sides itself; leave out --expert"};
            return CompareImps(o->from, o->count, o->table);
        }
        // The deals of a file: a broken board is reported and the others are played.
        PbnFile file;
        if (!o->deals.empty()) {
            file = ReadPbnFile(o->deals);
            // A problem means the whole file could not be read. Errors are for single boards: they
            // are printed now, and they make the final status 2.
            if (!file.problem.empty()) throw CliError{"cannot play the deals of " + o->deals + ": " + file.problem};
            for (const std::string& error : file.errors) std::cerr << EscapeForMessage(o->deals + ": " + error) << "\n";
            if (file.boards.empty()) throw CliError{"no board of " + o->deals + " can be played"};
        }
        // The deals of a script, made by the deal generator.
        if (!o->script.empty()) {
            std::string text, problem;
            if (!ReadDealScript(o->script, text, problem)) throw CliError{"cannot read the script " + o->script + ": " + problem};
            // The script must make between 1 and kMaxScriptDeals deals; the same seed gives the
            // same deals.
            if (o->count < 1 || o->count > kMaxScriptDeals)
                throw CliError{"--script needs a --count of 1 to " + std::to_string(kMaxScriptDeals)};
            DealScriptRun run;
            run.count = o->count;
            run.seed = static_cast<std::uint64_t>(o->seed);
            run.timeLimitMs = o->timeLimit * 1000;
            DealScriptResult made = RunDealScript(text, run);
            if (!made.ok()) throw CliError{o->script + ": " + made.problem};
            file.boards = std::move(made.boards);
            file.errors = std::move(made.errors);
            // A script that ran but reported a problem is warned about, and its deals are still
            // played.
            if (!made.problem.empty()) std::cerr << EscapeForMessage(o->script + ": " + made.problem) << "\n";
            for (const std::string& error : file.errors) std::cerr << EscapeForMessage(o->script + ": " + error) << "\n";
        }
        const bool fromScript = !o->script.empty();
        const bool fromFile = !o->deals.empty() || fromScript;
        // From a file or script, one hand is played per board; otherwise --count hands.
        const int hands = fromFile ? static_cast<int>(file.boards.size()) : o->count;
        ApplyTableOptions(o->table);
        std::ofstream pbn;
        // A record that could not be written fails the command, whatever went wrong: a file
        // that cannot be opened is bad input (status 2), a write that fails later status 1.
        auto failedWrite = [&o](int status) {
            return CliError{"cannot write the game records to " + o->pbn + ": " +
                                (errno ? std::strerror(errno) : "write error"),
                            status};
        };
        if (!o->pbn.empty()) {
            errno = 0;
            pbn.open(o->pbn);
            if (!pbn) throw failedWrite(2);
        }
        // One date is used for every record written in this run.
        std::string date = PbnDate();
        RecordingHost host;
        Signature sig;
        std::map<std::string, int> byContract;
        // The plan the declarer chose after the opening lead, per hand played.
        std::map<std::string, int> byPlan;
        int passedOut = 0, rubbers = 0, outOfRounds = 0;
        AnalysisSummary summary, rulesSummary;
        std::vector<std::string> analysisErrors;
        // With the expert on, --analyse plays each hand with the rules alone first, from the same
        // state, so that both are measured on the same deals and auctions.
        const bool compareRules = o->analyse && (ExpertSides() != 0 || ExpertBiddingSides() != 0);
        int auctionsDiffering = 0;
        ExpertPlayStats() = {};
        ExpertBiddingStats() = {};
        ContractSummary contracts, rulesContracts;
        double analysisSeconds = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < hands; ++i) {
            // The hand: the next number, or the next board of the file.
            std::string name;
            if (fromFile) {
                const PbnBoard& b = file.boards[static_cast<std::size_t>(i)];
                name = b.name;
                // A script's board is dealt by the rubber's dealer: South first, then clockwise.
                PlayPickedHand(OwnersOf(b.owner), fromScript ? DefaultDealer(i + 1) : b.dealer, host);
            } else {
                int hand = HandNumberAfter(o->from, i);
                name = "hand " + std::to_string(hand);
                if (o->fixedScore) SetFixedScorePosition(hand);
                std::vector<int> rulesCalls;
                if (compareRules) {
                    // The rules alone play first, from a copy of G. G and both expert settings are
                    // then restored, so the real play starts from the same state.
                    const GameState handStart = G;
                    ApplyExpertOption(o->table, "none");
                    ApplyExpertBiddingOption(o->table, "none");
                    PlayHandNumber(hand, DefaultDealer(hand), host);
                    rulesCalls = CallsOf(host);
                    // Passed-out hands and played hands are analysed; hands left open after seven
                    // rounds are not.
                    if (G.Contract == 0 || G.Declarer != 0) {
                        DealRecord record = RecordFromState(host.score.vulnerable[1], host.score.vulnerable[2]);
                        HandAnalysis analysis = AnalyseHand(record);
                        if (analysis.ok) {
                            rulesSummary.Add(record, analysis);
                            rulesContracts.Add(record, analysis);
                        } else {
                            analysisErrors.push_back(name + " (rules alone): " + analysis.error);
                        }
                    }
                    G = handStart;
                    ApplyExpertOption(o->table, o->table.expert);
                    ApplyExpertBiddingOption(o->table, o->table.expertBidding);
                }
                PlayHandNumber(hand, DefaultDealer(hand), host);
                // The auctions differ when the expert's calls for the hand are not the same as
                // those of the rules alone.
                if (compareRules && CallsOf(host) != rulesCalls) ++auctionsDiffering;
            }
            // The first hand that fails a check is reported, and the command stops with status 1.
            if (o->check) {
                std::string error = CheckHand(host);
                if (!error.empty()) {
                    std::cerr << EscapeForMessage(name + ": " + error) << "\n";
                    return 1;
                }
            }
            if (host.score.rubberEnded) ++rubbers;
            // The hash takes every call and then every card of each hand, across all hands, so one
            // changed choice changes the value printed.
            for (const CallRecord& c : host.calls) sig.Add(c.call);
            for (const CardRecord& c : host.cards) sig.Add(c.card);
            if (G.Contract == 0) {
                ++passedOut;
            } else if (G.Declarer == 0) {
                ++outOfRounds;  // still open after seven rounds: dealt again, not played
            } else {
                std::string key = "level " + std::to_string(CallLevel(G.Contract)) +
                                  (G.DoubleState == 1 ? " doubled" : G.DoubleState == 2 ? " redoubled" : "");
                byContract[key]++;
                if (G.Declarer != 0) byPlan[PlanName(G.Plan.ChosenPlan)]++;
            }
            // Passed-out deals count for the contracts against par; they have no play to judge.
            if (o->analyse && (G.Contract == 0 || G.Declarer != 0)) {
                const auto began = std::chrono::steady_clock::now();
                DealRecord record = RecordFromState(host.score.vulnerable[1], host.score.vulnerable[2]);
                HandAnalysis analysis = AnalyseHand(record);
                if (analysis.ok) {
                    summary.Add(record, analysis);
                    contracts.Add(record, analysis);
                } else
                    analysisErrors.push_back(name + ": " + analysis.error);
                analysisSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            }
            if (pbn.is_open()) {
                errno = 0;
                // Records after the first are separated by a blank line; a board from a file keeps
                // its board text, and others get an empty one.
                if (!(pbn << (i ? "\n" : "") << PbnRecord(date, DealtVulnerability(host),
                                                            fromFile ? file.boards[static_cast<std::size_t>(i)].board : "")))
                    throw failedWrite(1);
            }
        }
        if (pbn.is_open()) {
            errno = 0;
            // Closing flushes the last records, so a failure there is also reported, with status
            // 1.
            pbn.close();
            if (!pbn) throw failedWrite(1);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (o->signature) {
            char buf[32];
            // The hash is printed as sixteen hex digits with leading zeros.
            std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(sig.h));
            std::cout << buf << "\n";
            // With --signature only the hash is printed, so runs can be compared; refused boards
            // still give status 2.
            return file.errors.empty() ? 0 : 2;
        }
        std::cout << hands << " hands in " << seconds << " s, "
                  << (seconds > 0 ? hands / seconds : 0.0) << " hands per second\n";
        if (!file.errors.empty()) std::cout << "boards refused: " << file.errors.size() << "\n";
        std::cout << "passed out: " << passedOut << "\n";
        if (outOfRounds) std::cout << "auctions still open after seven rounds: " << outOfRounds << "\n";
        std::cout << "rubbers: " << rubbers << " (won " << G.RubbersWon[1] << ", lost " << G.RubbersWon[2] << ")\n";
        for (auto& [key, n] : byContract) std::cout << key << ": " << n << "\n";
        for (auto& [key, n] : byPlan) std::cout << "plan " << key << ": " << n << "\n";
        if (o->check) std::cout << "all invariants hold\n";
        if (o->analyse) {
            std::cout << "double-dummy analysis (" << analysisSeconds << " s of the time above)"
                      << (compareRules ? ", expert card play " + o->table.expert + ", expert bidding " +
                                             o->table.expertBidding
                                       : std::string())
                      << ":\n"
                      << summary.Text() << contracts.Text();
            if (compareRules) {
                const ExpertStats& stats = ExpertPlayStats();
                const ExpertStats& calls = ExpertBiddingStats();
                std::cout << "expert cards: " << stats.cards << ", mean time per expert card "
                          << (stats.cards > 0 ? stats.seconds / stats.cards : 0.0) << " s (processor time "
                          << (stats.cards > 0 ? stats.cpuSeconds / stats.cards : 0.0) << " s), opening leads: "
                          << stats.leads << ", mean time per lead "
                          << (stats.leads > 0 ? stats.leadSeconds / stats.leads : 0.0) << " s\n"
                          << "layouts per expert card: "
                          << (stats.cards > 0 ? static_cast<double>(stats.layouts) / stats.cards : 0.0)
                          << ", of them replaying the auction " << PercentText(stats.replayed, stats.layouts)
                          << ", cards with layouts added from the auction's ranges: " << stats.toppedUp << "\n"
                          << "expert calls: " << calls.cards << ", mean time per expert call "
                          << (calls.cards > 0 ? calls.seconds / calls.cards : 0.0) << " s\n"
                          << "the same hands with the rules alone (auctions that differed: " << auctionsDiffering
                          << "):\n"
                          << rulesSummary.Text() << rulesContracts.Text();
            }
            // Hands whose analysis failed are listed after the summaries, escaped one per line.
            for (const std::string& e : analysisErrors) std::cout << "not analysed: " << EscapeForMessage(e) << "\n";
        }
        // Refused boards fail the command once the others have been played.
        return file.errors.empty() ? 0 : 2;
    };
}

}  // namespace kestrel::cli

#include "game/saved_game.h"

#include <algorithm>
#include <vector>

#include "bidding/auction.h"
#include "core/cards.h"
#include "core/errors.h"
#include "core/host.h"
#include "core/state.h"
#include "core/text.h"
#include "game/pick_cards.h"
#include "scoring/rubber.h"

namespace kestrel {

namespace {

// The replay under way: the record being entered and the text it came from.
struct SavedGameReplay {
    bool running = false;
    SavedGameRecord record;
    std::string text;
};

SavedGameReplay& Replay() {
    static SavedGameReplay replay;
    return replay;
}

const char kRanks[] = "23456789TJQKA";

std::string CallToken(int call) {
    if (call == Pass) return " P ";
    if (call == Double) return "Db ";
    if (call == Redouble) return " R ";
    if (call > 10) return std::string{StrainLetter(CallStrain(call))} + char('0' + CallLevel(call));
    return " X ";
}

std::string CardToken(int card) {
    if (card < 1 || card > 52) return "XX";
    return std::string{kRanks[CardRank(card) - 1], StrainLetter(CardSuit(card))};
}

std::string CardsPart(int seat) {
    std::string out;
    for (int t = 1; t <= 13; ++t) out += CardToken(G.PlayedCard[seat][t]);
    return out;
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos) return fields;
        start = colon + 1;
    }
}

// A number as the program writes it: blanks, then digits.
bool Number(const std::string& field, int lo, int hi, int& value) {
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string::npos || field.size() - i > 6) return false;
    long v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        v = v * 10 + (field[i] - '0');
    }
    if (v < lo || v > hi) return false;
    value = static_cast<int>(v);
    return true;
}

// South's calls: seven tokens; blanks between them are skipped.
bool Calls(const std::string& part, int* calls) {
    std::size_t i = 0;
    for (int round = 1; round <= 7; ++round) {
        while (i < part.size() && part[i] == ' ') ++i;
        if (i >= part.size()) return false;
        char c = part[i++];
        char next = i < part.size() ? part[i] : ' ';
        if (c == 'P') {
            calls[round] = Pass;
        } else if (c == 'X') {
            calls[round] = -1;
        } else if (c == 'R') {
            calls[round] = Redouble;
        } else if (c == 'D' && next == 'b') {
            calls[round] = Double;
            ++i;
        } else if (StrainFromLetter(c) != 0 && c >= 'A' && c <= 'Z' && next >= '1' && next <= '7') {
            calls[round] = MakeBid(next - '0', StrainFromLetter(c));
            ++i;
        } else {
            return false;
        }
    }
    return part.find_first_not_of(' ', i) == std::string::npos;
}

// Thirteen two-character card tokens, "XX" for a trick not played to.
bool Cards(const std::string& part, int* cards) {
    if (part.size() != 26) return false;
    for (int t = 1; t <= 13; ++t) {
        char r = part[2 * t - 2], s = part[2 * t - 1];
        if (r == 'X' && s == 'X') {
            cards[t] = 0;
            continue;
        }
        int rank = 0;
        for (int k = 0; k < 13; ++k)
            if (kRanks[k] == r) rank = k + 1;
        int suit = s == 'C' ? Clubs : s == 'D' ? Diamonds : s == 'H' ? Hearts : s == 'S' ? Spades : 0;
        if (rank == 0 || suit == 0) return false;
        // A seat plays to every trick in turn: no card after a trick it has not played to.
        if (t > 1 && cards[t - 1] == 0) return false;
        cards[t] = MakeCard(suit, rank);
    }
    return true;
}

// The deal after the record: "/" and the seat of each card 1..52, thirteen cards a seat.
constexpr char kDealMark = '/';

std::string DealPart() {
    const CardOwners owner = OwnersOf(G.CardOwner);
    // Only a whole deal is kept; without one the hand is dealt again from its number.
    if (!IsCompleteDeal(owner)) return "";
    std::string out(1, kDealMark);
    for (int card = 1; card <= 52; ++card) out += char('0' + owner[card]);
    return out;
}

bool Deal(const std::string& part, int* owner) {
    if (part.size() != 52) return false;
    CardOwners table{};
    for (int card = 1; card <= 52; ++card) {
        const char c = part[card - 1];
        if (c < '1' || c > '4') return false;
        table[card] = c - '0';
    }
    if (!IsCompleteDeal(table)) return false;
    std::copy(table.begin(), table.end(), owner);
    return true;
}

// The four numbers, South's calls and the cards of a record, without its deal.
bool ParseRecord(const std::string& text, SavedGameRecord& r) {
    std::vector<std::string> f = Fields(text);
    if (f.size() < 5 || f.size() > 7) return false;
    if (!Number(f[0], 0, 32767, r.hand) || !Number(f[1], 1, 4, r.dealer) ||
        !Number(f[2], 0, 4, r.dummy) || !Number(f[3], 0, 57, r.contract))
        return false;
    if (r.contract != 0 && (r.contract < 11 || CallStrain(r.contract) > 5 || CallLevel(r.contract) < 1 ||
                            CallLevel(r.contract) > 7))
        return false;
    if (!Calls(f[4], r.calls)) return false;
    r.inPlay = f.size() >= 6;
    r.hasNorth = f.size() == 7;
    if (!r.inPlay) return r.dummy == 0;
    // Saved during the play: a contract, its dummy, and North's cards when North-South declare.
    if (r.dummy == 0 || r.contract == 0) return false;
    if (r.hasNorth != (r.dummy == North || r.dummy == South)) return false;
    if (!Cards(f[5], r.south)) return false;
    if (r.hasNorth && !Cards(f[6], r.north)) return false;
    // No card twice.
    bool seen[53] = {};
    for (const int* cards : {r.south, r.north})
        for (int t = 1; t <= 13; ++t) {
            if (cards[t] == 0) continue;
            if (seen[cards[t]]) return false;
            seen[cards[t]] = true;
        }
    return true;
}

// The record does not fit the hand as it is replayed: it is dropped and a fresh hand dealt.
[[noreturn]] void Discard() {
    Replay() = SavedGameReplay{};
    G.SavedGame.clear();
    GetHost().Ask(kSavedGameDiscarded, Buttons::Ok, Icon::Exclamation, "");
    throw HandAbandoned{};
}

bool Holds(int seat, int card) {
    for (int i = 1; i <= 13; ++i)
        if (G.Hand[seat][i] == card && card != 0) return true;
    return false;
}

}  // namespace

bool HandInProgress() {
    return (G.Dealing || G.PlayInProgress) && !G.Scoring && G.HandNumber >= 0 && G.Dealer != 0;
}

std::string SavedGameText() {
    std::string text = Str(G.HandNumber) + ":" + Str(G.Dealer) + ":" + Str(G.Dummy) + ":" +
                       Str(G.Contract) + ":";
    // South's calls; the call he is being asked for is not made yet.
    const bool asked = G.Dealing && !G.PlayInProgress && G.AwaitingUser && G.CurrentSeat == South;
    for (int round = 1; round <= 7; ++round)
        text += asked && round == G.BidRound ? " X " : CallToken(G.Calls[South][round]);
    if (G.PlayInProgress) {
        text += ":" + CardsPart(South);
        if (G.Declarer == North || G.Dummy == North) text += ":" + CardsPart(North);
    }
    return text;
}

bool ParseSavedGame(const std::string& text, SavedGameRecord& r) {
    r = SavedGameRecord{};
    const std::size_t mark = text.find(kDealMark);
    if (!ParseRecord(text.substr(0, mark), r)) return false;
    if (mark == std::string::npos) return true;
    if (!Deal(text.substr(mark + 1), r.owner)) return false;
    r.hasDeal = true;
    // The recorded cards are the players' own in the deal.
    for (int t = 1; t <= 13; ++t) {
        if (r.south[t] != 0 && r.owner[r.south[t]] != South) return false;
        if (r.north[t] != 0 && r.owner[r.north[t]] != North) return false;
    }
    return true;
}

bool SavedGameReadable(const std::string& text) {
    SavedGameRecord r;
    return ParseSavedGame(text, r);
}

std::string GameInProgressText() {
    const SavedGameReplay& replay = Replay();
    // During a replay the whole record stands: what is not yet entered is not lost.
    if (replay.running) return replay.record.hasDeal ? replay.text : replay.text + DealPart();
    return SavedGameText() + DealPart();
}

std::string SavedGameToKeep() { return HandInProgress() ? GameInProgressText() : G.SavedGame; }

void SaveGameInProgress(bool save) {
    if (save && HandInProgress())
        G.SavedGame = GameInProgressText();
    else
        G.SavedGame.clear();
    // The unfinished hand's honours are scored again when it is replayed.
    WithdrawUnfinishedHonours();
}

bool RestartGame(bool* unreadable) {
    SavedGameRecord r;
    if (unreadable) *unreadable = false;
    if (!ParseSavedGame(G.SavedGame, r)) {
        G.SavedGame.clear();
        if (unreadable) *unreadable = true;
        return false;
    }
    G.HandNumber = r.hand;
    G.Dealer = r.dealer;
    G.ReplaySeat = r.dummy;
    G.ReplayContract = r.contract;
    G.HumanSeat = South;
    return true;
}

void StartSavedGameReplay() {
    SavedGameReplay& replay = Replay();
    replay = SavedGameReplay{};
    if (!ParseSavedGame(G.SavedGame, replay.record)) {
        G.SavedGame.clear();
        return;
    }
    replay.text = G.SavedGame;
    replay.running = true;
    G.SavedGame.clear();
}

bool SavedGameDeal(int owner[53]) {
    const SavedGameReplay& replay = Replay();
    if (!replay.running || !replay.record.hasDeal) return false;
    std::copy(replay.record.owner, replay.record.owner + 53, owner);
    return true;
}

bool SavedGameReplaying() { return Replay().running; }

bool SavedGamePlayRecorded() { return Replay().running && Replay().record.inPlay; }

void EndSavedGameReplay() {
    Replay() = SavedGameReplay{};
    G.ReplaySeat = 0;
    G.ReplayContract = 0;
}

bool ApplySavedGameCall(int player, int& call) {
    SavedGameReplay& replay = Replay();
    if (!replay.running || player != South || G.BidRound < 1 || G.BidRound > 7) return false;
    const int recorded = replay.record.calls[G.BidRound];
    if (recorded < 0) {
        // The first call not recorded: the user makes it. A record of the play cannot end here.
        if (replay.record.inPlay) Discard();
        EndSavedGameReplay();
        return false;
    }
    if (!IsLegalCall(player, recorded)) Discard();
    call = recorded;
    return true;
}

bool ApplySavedGameCard(int player, int& card) {
    SavedGameReplay& replay = Replay();
    if (!replay.running) return false;
    const SavedGameRecord& r = replay.record;
    if (!r.inPlay) {
        EndSavedGameReplay();
        return false;
    }
    // The auction came out as it was recorded.
    if (G.Dummy != r.dummy || G.Contract != r.contract) Discard();
    const int t = G.TricksPlayed + 1;
    int recorded = -1;
    if (player == South) recorded = r.south[t];
    if (player == North && r.hasNorth) recorded = r.north[t];
    if (recorded < 0 || t > 13) return false;
    if (recorded == 0) {
        // The first card not recorded: the user plays it, the engine's card his proposal.
        EndSavedGameReplay();
        return false;
    }
    const bool follows = G.WinningCard == 0 || CardSuit(recorded) == G.SuitLed ||
                         CountInSuit(player, G.SuitLed) == 0;
    if (!Holds(player, recorded) || !follows) Discard();
    card = recorded;
    // Once the dummy is down the user plays his cards himself, the recorded card being his
    // proposal; only an opening lead of his is entered for him.
    return !G.DummyExposed;
}

void SavedGameCardPlayed(int player, int card) {
    SavedGameReplay& replay = Replay();
    if (!replay.running || !replay.record.inPlay) return;
    const SavedGameRecord& r = replay.record;
    const int t = G.TricksPlayed + 1;
    if (t > 13) return;
    int recorded = 0;
    if (player == South) recorded = r.south[t];
    if (player == North && r.hasNorth) recorded = r.north[t];
    // Another card than the recorded one: the rest of the record no longer fits the hand.
    if (recorded != 0 && recorded != card) EndSavedGameReplay();
}

}  // namespace kestrel

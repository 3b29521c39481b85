#include "game/hand_record.h"

#include <optional>

#include "bidding/auction.h"
#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/random.h"
#include "game/flow.h"
#include "game/headless_host.h"
#include "game/pbn.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/rubber.h"

namespace kestrel {

namespace {

// Calls the auction made, in the order they were made: (seat, round, call).
template <typename Visit>
void ForEachCall(Visit visit) {
    if (G.Dealer < 1 || G.Dealer > 4) return;
    for (int round = 1; round <= 7; ++round) {
        int seat = G.Dealer;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
            if (G.Calls[seat][round] >= 0) visit(seat, round, G.Calls[seat][round]);
    }
}

bool ValidDealOptions(const HandRecord& r) {
    return r.dealer >= 1 && r.dealer <= 4 && r.bestWorst >= kNormalDeal && r.bestWorst <= kWorstDeal;
}

// Deals on a table of its own: whatever the deal does to the game state, the generator and the
// host, the game in progress gets them back as they were.
class ScratchTable {
  public:
    ScratchTable() : state_(G), random_(Generator()), host_(GetHost()) { SetHost(quiet_); }
    ~ScratchTable() {
        G = state_;
        Generator() = random_;
        SetHost(host_);
        HandsChanged();
    }
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

  private:
    const GameState state_;
    const DealRandom random_;
    Host& host_;
    HeadlessHost quiet_;
};

// The cards of a numbered deal, dealt as a chosen hand is: the number and dealer, then the
// evaluation that decides a Best or Worst Hands deal. Needs a scratch table.
void DealNumbered(const HandRecord& r, int owner[53]) {
    ResetHandState();
    G.HandNumber = r.handNumber;
    G.Dealer = r.dealer;
    G.KeepDealer = -1;
    G.ReplayHand = 0;
    Generator().Seed(static_cast<std::uint64_t>(r.handNumber));
    DealCards();
    EvaluateHands();
    G.DealBestWorst = r.bestWorst;
    ApplyBestWorst();
    for (int card = 0; card <= 52; ++card) owner[card] = card == 0 ? 0 : G.CardOwner[card];
}

// The points of a record worked out again, `owner` its cards (null when they are not needed).
// False when the record's result does not hold together.
bool ScoreAgain(HandRecord& r, const int* owner) {
    if (r.level < 1 || r.level > 7 || r.strain < 1 || r.strain > 5 || r.doubled < 0 ||
        r.doubled > 2 || r.declarer < 1 || r.declarer > 4 || r.tricks < 0 || r.tricks > 13)
        return false;
    const int offense = SideOf(r.declarer), defense = 3 - offense;
    const bool made = r.tricks >= 6 + r.level;
    const ContractPoints c =
        PointsOfContract(r.level, r.strain, r.doubled, r.tricks, (r.vulnerable & offense) != 0);
    int points[3] = {0, 0, 0};
    points[offense] += c.below + c.above;
    points[defense] += c.penalty;
    if (r.played && owner)
        points[offense] += FindHonours(owner, r.declarer, PartnerOf(r.declarer), r.strain).bonus;
    if (r.rubberWonBy != 0) {
        // Only a made contract completes a game: the declaring side won the rubber's games,
        // two to none when the defenders had not won one.
        if (!made) return false;
        points[offense] += RubberBonus((r.vulnerable & defense) == 0);
    }
    r.pointsNS = points[1];
    r.pointsEW = points[2];
    r.pointsKnown = true;
    return true;
}

}  // namespace

bool CardsOfRecord(const HandRecord& r, int owner[53]) {
    if (!ValidDealOptions(r)) return false;
    if (!r.deal.empty()) {
        if (!ParseDeal(r.deal, owner).ok) return false;
        return IsCompleteDeal(OwnersOf(owner));
    }
    if (r.handNumber < 1 || r.handNumber > 32767) return false;
    ScratchTable scratch;
    DealNumbered(r, owner);
    return true;
}

void RescoreRecords(std::vector<HandRecord>& records) {
    std::optional<ScratchTable> scratch;
    for (HandRecord& r : records) {
        r.pointsKnown = false;
        // The honours of a played suit contract need its cards; no other score does.
        const bool needsCards = r.played && r.strain >= Clubs && r.strain <= Spades;
        int owner[53] = {};
        if (!needsCards) {
            ScoreAgain(r, nullptr);
            continue;
        }
        if (!ValidDealOptions(r)) continue;
        if (!r.deal.empty()) {
            if (CardsOfRecord(r, owner)) ScoreAgain(r, owner);
            continue;
        }
        if (r.handNumber < 1 || r.handNumber > 32767) continue;
        if (!scratch) scratch.emplace();
        DealNumbered(r, owner);
        ScoreAgain(r, owner);
    }
}

int ConventionsOfAuction() {
    int bits = G.Bidding.ConventionsUsed;
    // Stayman: the responder's first bid is a Club bid, without a jump, over partner's No
    // Trump opening before the opener has called again.
    if (G.Opener != 0 && G.Responder != 0) {
        int opening = FirstCall(G.Opener);
        int round = EntryRound(G.Responder);
        if (CallStrain(opening) == NoTrump && round != 0 &&
            CallStrain(G.Calls[G.Responder][round]) == Clubs && !IsJumpBid(G.Responder, round)) {
            int openerCalls = 0;
            bool reached = false;
            ForEachCall([&](int seat, int r, int) {
                if (seat == G.Responder && r == round) reached = true;
                if (!reached && seat == G.Opener) ++openerCalls;
            });
            if (openerCalls == 1) bits |= kStayman;
        }
    }
    return bits;
}

int DoublesOfAuction(int* doubler, int* redoubler) {
    int bits = 0;
    int lastKind = 0;
    if (doubler) *doubler = 0;
    if (redoubler) *redoubler = 0;
    ForEachCall([&](int seat, int round, int call) {
        if (call == Double) {
            // A take-out double is the overcaller's way into the auction; every other double
            // is for penalties.
            bool takeOut = seat == G.Overcaller && round == EntryRound(seat);
            lastKind = takeOut ? kTakeOutDouble : kPenaltyDouble;
            bits |= lastKind;
            if (doubler) *doubler = seat;
        } else if (call == Redouble) {
            bits |= lastKind == kTakeOutDouble ? kTakeOutRedouble : kPenaltyRedouble;
            if (redoubler) *redoubler = seat;
        }
    });
    return bits;
}

HandRecord RecordOfScoredHand(const int rubbersBefore[3], int vulnerable) {
    HandRecord r;
    r.source = HandSource::Player;
    r.playedAt = LocalTimeText("%Y-%m-%d %H:%M");
    r.dealer = G.Dealer;
    r.bestWorst = G.DealBestWorst;
    r.majorsNS = G.FourCardMajors[1] ? 4 : 5;
    r.majorsEW = G.FourCardMajors[2] ? 4 : 5;
    if (G.DealNumbered) {
        r.handNumber = G.HandNumber;
    } else {
        // The cards themselves, from the dealer round: they already stand as dealt.
        r.deal = FormatDeal(G.Dealer);
        r.bestWorst = kNormalDeal;
    }
    r.script = G.DealScript;
    // A one-level contract scored without play has no declarer yet: the first of the side
    // that named the strain.
    r.played = G.Declarer != 0;
    r.declarer = G.Declarer != 0 ? G.Declarer : DeclarerOfContract();
    r.dummy = r.declarer != 0 ? PartnerOf(r.declarer) : 0;
    r.level = CallLevel(G.Contract);
    r.strain = CallStrain(G.Contract);
    r.doubled = G.DoubleState;
    r.plan = r.played ? G.Plan.ChosenPlan : 0;
    r.tricks = r.declarer != 0 ? G.TricksWon[SideOf(r.declarer)] : 0;
    r.made = r.tricks >= 6 + r.level;
    r.conventions = ConventionsOfAuction();
    r.doubles = DoublesOfAuction(&r.doubler, &r.redoubler);
    // The scorer's own account of the hand: the pad itself is cleared when the rubber ends.
    r.pointsNS = G.HandBelow[1] + G.HandAbove[1];
    r.pointsEW = G.HandBelow[2] + G.HandAbove[2];
    if (G.RubbersWon[1] > rubbersBefore[1]) r.rubberWonBy = 1;
    if (G.RubbersWon[2] > rubbersBefore[2]) r.rubberWonBy = 2;
    r.vulnerable = vulnerable;
    return r;
}

std::string ContractWords(const HandRecord& r) {
    std::string c = std::to_string(r.level) + " " + SuitName(r.strain);
    while (!c.empty() && c.back() == ' ') c.pop_back();
    if (r.doubled == 1) c += " doubled";
    if (r.doubled == 2) c += " redoubled";
    return c;
}

bool SetChosenDeal(const HandRecord& r) {
    if (r.dealer < 1 || r.dealer > 4) return false;
    if (r.deal.empty()) {
        if (r.handNumber < 1 || r.handNumber > 32767) return false;
        if (r.bestWorst < kNormalDeal || r.bestWorst > kWorstDeal) return false;
        G.ChosenHandNumber = r.handNumber;
        G.ChosenDealer = r.dealer;
        G.ChosenBestWorst = r.bestWorst;
    } else {
        int owner[53];
        if (!ParseDeal(r.deal, owner).ok) return false;
        const CardOwners cards = OwnersOf(owner);
        if (!IsCompleteDeal(cards)) return false;
        SetPickedDeal(cards, r.dealer, "Hand from the library");
        G.PickedDeal = 0;  // dealt as the chosen hand, not as a picked one
        G.ChosenHandNumber = 0;
        G.ChosenDealer = r.dealer;
        G.ChosenBestWorst = kNormalDeal;
    }
    G.ChosenDeal = -1;
    return true;
}

}  // namespace kestrel

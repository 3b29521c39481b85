#include "game/hand_record.h"


#include "bidding/auction.h"
#include "core/cards.h"
#include "game/flow.h"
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

}  // namespace

int PadPoints(int side) {
    return G.GameScore[1][side] + G.GameScore[2][side] + G.GameScore[3][side] +
           G.AboveTheLine[side];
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

HandRecord RecordOfScoredHand(const int pointsBefore[3], int rubbersBefore[3], int vulnerable) {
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
    r.pointsNS = PadPoints(1) - pointsBefore[1];
    r.pointsEW = PadPoints(2) - pointsBefore[2];
    if (G.RubbersWon[1] > rubbersBefore[1]) r.rubberWonBy = 1;
    if (G.RubbersWon[2] > rubbersBefore[2]) r.rubberWonBy = 2;
    r.vulnerable = vulnerable;
    return r;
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

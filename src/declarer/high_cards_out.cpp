/*
 * Chooses declarer's lead under the High Cards and Out plan. In a suit contract it first takes a
 * trump lead from TrumpPlay, unless the only entry EntryCount finds needs trumps. It then marks in
 * G.Plan.MyCash and PartnerCash the suits where each hand holds a card above every outstanding
 * one, and looks for a finesse in a suit both hands can cash. Failing that it leads in the only
 * side suit we hold, or in a side suit short enough for a hand with trumps to run out of it. The
 * card goes to PlayDeclarerLead; with no card the plan becomes 4 and PlayEndGame takes over.
 */
#include "declarer/high_cards_out.h"

#include <string>

#include "core/cards.h"
#include "core/state.h"
#include "play/shorthand.h"
#include "core/text.h"
#include "declarer/end_game.h"
#include "declarer/plan.h"
#include "declarer/trumps.h"
#include "play/knowledge.h"

namespace kestrel {

using namespace shorthand;

namespace {


// Partner's top card against ours in the suit: low to his, low when equal, else our top.
int LeadByTops(int me, int partner, int suit, const char* his, const char* same, const char* ours) {
    // Partner's top card outranks ours, so leading low lets his card win the trick.
    if (Top(partner, suit) > Top(me, suit)) {
        AddWhy(his);
        return MyLowest(suit);
    }
    // No outstanding card lies between the two tops, so either top wins the same trick and leading
    // low keeps ours. Example: our king and partner's queen with nothing out between them gives a
    // low lead.
    if (CountOutBetween(suit, Top(me, suit), Top(partner, suit)) == 0) {
        AddWhy(same);
        return MyLowest(suit);
    }
    // Our top is higher and an outstanding card sits between the tops, so we lead it ourselves.
    AddWhy(ours);
    return MyHighest(suit);
}

}  // namespace

void PlayHighCardsAndOut() {
    // t means something only in a suit contract; side() accepts every suit in No Trump and every
    // suit but t otherwise.
    int me = G.CurrentSeat, partner = PartnerOf(me), t = G.TrumpSuit;
    bool nt = NoTrumpContract();
    auto side = [&](int suit) { return nt || suit != t; };
    G.WhyText = "High Cards and Out. ";
    // card stays 0 until a step picks a lead, and each later step runs only while it is still 0.
    int card = 0;
    int myT = 0, pT = 0;
    if (!nt) {
        // Draw trumps, unless partner's only entry is a trump.
        bool onlyTrumpEntry = EntryCount(me, 0) == 0 && EntryCount(me, -1) == 1;
        // EntryCount(me, 0) of 0 with EntryCount(me, -1) of 1 means the one entry appears only
        // when trumps are counted, so no trump lead is taken here.
        if (!onlyTrumpEntry && Len(me, t) > 0) {
            int c = TrumpPlay();
            // TrumpPlay gives -1 when it switches the plan to Cross Ruff and 0 for no trump lead;
            // only a positive card is used.
            if (c > 0) {
                card = c;
                AddWhy("Trump is not no trump, our partner`s only entry is in trump, take trump "
                       "rules");
            }
        }
        // These lengths stay 0 in No Trump, so the void step below never picks a suit there.
        myT = Len(me, t);
        pT = Len(partner, t);
    }
    int sideHeld = 0, lastSide = 0;
    if (card == 0) {
        // The winners each hand can cash without a ruff by the defence.
        for (int suit = 1; suit <= 4; ++suit) {
            // Both arrays are reset on each call; -1 marks a suit where that hand holds a rank
            // above the highest outstanding one and the OpponentCanRuff check passes.
            G.Plan.MyCash[suit] = G.Plan.PartnerCash[suit] = 0;
            int ho = HighestOut(suit);  // the loop below changes nothing it reads
            // Ranks run from 13 down to just above the highest outstanding rank, so only cards
            // that beat every defender's card count; with ho at 13 the loop does nothing.
            for (int rank = 13; rank > ho; --rank) {
                if (SeatHolds(me, suit, rank) && !OpponentCanRuff(partner, suit))
                    G.Plan.MyCash[suit] = -1;
                if (SeatHolds(partner, suit, rank) && !OpponentCanRuff(me, suit))
                    G.Plan.PartnerCash[suit] = -1;
            }
        }
        // A suit both hands can win: lead to a finesse in it.
        for (int suit = 1; suit <= 4; ++suit) {
            // sideHeld counts the side suits we hold and lastSide keeps the last, which the
            // single-suit step uses.
            if (!side(suit) || Len(me, suit) == 0) continue;
            ++sideHeld;
            lastSide = suit;
            // The first finesse found ends the loop early, but sideHeld is only read when no card
            // was found, and then the loop ran to the end.
            if (SafeWinner(G.Leader, suit, 0, 0) && G.Plan.MyCash[suit] && G.Plan.PartnerCash[suit]) {
                int f = FindFinesse(suit, 1);
                if (f != 0) {
                    AddWhy("suit is not trump, We don`t think they are out, and this suit is a "
                           "winner for both of us");
                    card = f;
                    break;
                }
            }
        }
    }
    // Reached only without a finesse, so sideHeld counts every side suit we hold.
    if (card == 0 && sideHeld == 1) {
        // One side suit only: by partner's holding in it.
        int suit = lastSide;
        AddWhy("We only have one suit that is not trump, ");
        if (Len(partner, suit) == 1) {
            AddWhy("and our partner has 1 in this suit so play our lowest");
            card = MyLowest(suit);
        } else {
            card = LeadByTops(me, partner, suit, "his is higher than our highest",
                              "his is essientially the same as our highest",
                              "and our highest is higher than our partner`s highest");
        }
    } else if (card == 0) {
        // A short suit that leaves a hand with trumps void.
        AddWhy("Our best suit is ");
        // lho and rho are the seats one to our left and right, checked for having shown out.
        int lho = PlayerAt(me, 1), rho = PlayerAt(me, -1);
        int taken = 0;
        for (int suit = 1; suit <= 4 && taken == 0; ++suit) {
            if (!side(suit) || Len(me, suit) == 0) continue;
            int m = Len(me, suit), p = Len(partner, suit);
            int out = OutstandingCount(suit);
            // need is the length a hand must be under to run out first: every outstanding card
            // when a defender is void, else the larger half. Example: 5 out and no void gives 5/2
            // + 5%2 = 3, so a holding of 2 qualifies.
            int need = (KnownVoid(lho, suit) || KnownVoid(rho, suit)) ? out : out / 2 + out % 2;
            // Our shortness counts only while we hold trumps, and partner's only while he does;
            // the first suit found ends the loop.
            if (m < need && myT > 0) {
                taken = suit;
                AddWhy(SuitName(suit, 0) + "because this will hopefull lead to a void for us ");
            } else if (p < need && pT > 0) {
                taken = suit;
                AddWhy(SuitName(suit, 0) + "because this will hopefull lead to a void for our partner ");
            }
        }
        if (taken != 0) {
            if (Len(partner, taken) == 1) {
                AddWhy("our partner has only 1 so go low ?");
                card = MyLowest(taken);
            } else {
                AddWhy("our partner has more than 1 ");
                card = LeadByTops(me, partner, taken, "our partner has the highest of the two of us ",
                                  "our highest cards are the same ",
                                  "our highest card is higher than his ");
            }
        }
    }
    if (card != 0) {
        // PlayDeclarerLead plays StandInCard instead when the chosen card is not legal.
        PlayDeclarerLead(G.Leader, card);
        return;
    }
    // Nothing found: the end game for the rest of the hand.
    AddWhy("could not find a lead in high and out so off to end game");
    // Plan 4 is End Game, so later leads of this hand go straight to PlayEndGame through
    // LeadForDeclarer.
    G.DeclarerPlan = 4;
    PlayEndGame();
}

}  // namespace kestrel

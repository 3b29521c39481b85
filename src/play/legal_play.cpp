/*
 * Picks a card for a seat when no rule chose one, and checks whether a seat may play a given card,
 * both read from the shared state G: the trick so far, the suit led, trumps and the hands.
 */
#include "play/legal_play.h"

#include "core/cards.h"
#include "core/state.h"

namespace kestrel {

namespace {

// Keeps the first strictly longest suit from 4 down to 1, so ties go to the higher suit number; if
// only trumps remain it retries with trumps allowed, and with no cards it returns 0.
int LowestOfLongestSuit(int seat, bool exceptTrump) {
    int best = 0, bestLen = 0;
    for (int s = 4; s >= 1; --s) {
        if (exceptTrump && s == G.TrumpSuit) continue;
        int len = CountInSuit(seat, s);
        if (len > bestLen) {
            best = s;
            bestLen = len;
        }
    }
    if (best == 0) return exceptTrump ? LowestOfLongestSuit(seat, false) : 0;
    return NthCardInSuit(seat, best, 13);
}

}  // namespace

int StandInCard(int seat) {
    // Leading: the top of the longest suit.
    if (G.WinningCard == 0) {
        int card = LowestOfLongestSuit(seat, false);
        return NthCardInSuit(seat, CardSuit(card), 1);
    }
    bool partnerWins = G.TrickCard[PartnerOf(seat)] == G.WinningCard;
    if (CountInSuit(seat, G.SuitLed) > 0) {
        // Follow: win as cheaply as possible unless partner is winning, else play low.
        if (!partnerWins && !G.TrickRuffed) {
            // Tries indexes 13 toward 1 and returns the first card above the winning card.
            for (int k = 13; k >= 1; --k) {
                int card = NthCardInSuit(seat, G.SuitLed, k);
                if (card > G.WinningCard) return card;
            }
        }
        return NthCardInSuit(seat, G.SuitLed, 13);
    }
    // Void: ruff with the cheapest winning trump, else discard low.
    if (!partnerWins && G.TrumpSuit >= 1 && G.TrumpSuit <= 4 && CountInSuit(seat, G.TrumpSuit) > 0) {
        for (int k = 13; k >= 1; --k) {
            int card = NthCardInSuit(seat, G.TrumpSuit, k);
            // Any trump beats a winning card of another suit; over a trump it must be higher.
            if (CardSuit(G.WinningCard) != G.TrumpSuit || card > G.WinningCard) return card;
        }
    }
    return LowestOfLongestSuit(seat, true);
}

bool IsLegalPlay(int seat, int card) {
    if (card < 1 || card > 52 || seat < 1 || seat > 4) return false;
    bool held = false;
    for (int i = 1; i <= 13; ++i)
        if (G.Hand[seat][i] == card) held = true;
    if (!held) return false;
    // Legal when leading, following suit, or void in the suit led.
    return G.WinningCard == 0 || CardSuit(card) == G.SuitLed || CountInSuit(seat, G.SuitLed) == 0;
}

}  // namespace kestrel

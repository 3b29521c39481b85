#include "play/losers.h"

#include <algorithm>

#include "core/cards.h"
#include "core/state.h"
#include "play/knowledge.h"
#include "play/shorthand.h"

namespace kestrel {

using namespace shorthand;

void CountLosers() {
    int s = Me(), p = Partner(), t = G.TrumpSuit;
    // Only the declaring side counts its losers.
    if (!OnOffense(s)) return;
    bool nt = NoTrumpContract();
    for (int suit = 1; suit <= 4; ++suit) {
        if (!SideSuit(suit)) continue;
        Losers(s, suit) = Losers(p, suit) = 0;
        int shortHand = Len(p, suit) < Len(s, suit) ? p : s;
        int longHand = PartnerOf(shortHand);
        if (OutstandingCount(suit) == 0) continue;
        int ho = HighestOut(suit);
        int top = OurCardsAbove(suit, ho), second = OurCardsAbove(suit, SecondHighestOut(suit));
        int longest = MaxOpponentLength(suit);
        int longLen = Len(longHand, suit), shortLen = Len(shortHand, suit);
        if (top > 0) {
            // Top winners: the long hand's cards beyond them lose unless the defence runs out.
            if (longLen > top && longest > top) {
                if (shortLen > 0 && LowestRankOf(shortHand, suit) < ho)
                    Losers(shortHand, suit) = std::max(0, shortLen - top);
                else
                    Losers(longHand, suit) = longLen - top;
            }
        } else if (second > 0) {
            // The second best card: one trick to the highest out.
            if (!(second >= longLen || longest <= second)) Losers(longHand, suit) = longLen - second;
            for (int seat : {s, p}) {
                if (Len(seat, suit) == 1)
                    Losers(seat, suit) = 1;
                else if (Len(seat, suit) > 1)
                    Losers(seat, suit) += 1;
            }
        } else {
            // Nothing high: every card loses, three at most.
            Losers(s, suit) = std::min(Len(s, suit), 3);
            Losers(p, suit) = std::min(Len(p, suit), 3);
        }
    }
    if (nt) return;
    // Ruffs in the short hand take the long hand's losers.
    int longestTrumps = MaxOpponentLength(t);
    bool allTrumpsSeen = CountSeen(s, t) == 13;
    int spare[5] = {};
    for (int seat : {s, p})
        spare[seat] = allTrumpsSeen ? Len(seat, t) : std::max(0, Len(seat, t) - longestTrumps);
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == t) continue;
        if (Losers(s, suit) == 0 && Losers(p, suit) == 0) continue;
        int shortHand = Len(p, suit) < Len(s, suit) ? p : s;
        int longHand = PartnerOf(shortHand);
        int& sp = spare[shortHand];
        int ll = Losers(longHand, suit), sl = Losers(shortHand, suit);
        if (ll <= sl) continue;  // nothing to ruff
        if (sp > ll - sl) {
            sp -= ll - sl;
            Losers(longHand, suit) = sl;
        } else if (sl == 0) {
            Losers(longHand, suit) = ll - sp;
            sp = 0;
        } else {
            // The short hand's own losers come first; a ruff never adds a loser.
            Losers(longHand, suit) = std::min(ll, sl + (ll - sp));
            sp = std::max(0, sp - sl);
        }
    }
}

}  // namespace kestrel

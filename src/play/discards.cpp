/*
 * Picks the card a seat plays when it cannot follow suit. ChooseRuff decides whether to trump and
 * how high, and hands off to ChooseDiscard whenever it will not or cannot ruff. ChooseDiscard
 * records the seat's void, surveys its side suits, then applies the declaring side's rules in
 * OffenseDiscard or a defender's in DefenderDiscard. Every choice reads the shared game state G
 * and appends its reasoning with AddWhy; the first signal a seat makes is stored in G.Play, and
 * SignalOfPlayedCard must run once the card actually played is known so that a signal from an
 * unplayed suggestion is undone.
 */
#include "play/discards.h"

#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"
#include "play/knowledge.h"
#include "play/losers.h"

namespace kestrel {

namespace {

// Counts the cards already played to the current trick, from 0 to 4; ChooseRuff reads 3 as meaning
// this seat plays last.
int CardsInTrick() {
    int n = 0;
    for (int seat = 1; seat <= 4; ++seat)
        if (G.TrickCard[seat] != 0) ++n;
    return n;
}

// Loser count from the per-seat suit table; OffenseDiscard calls CountLosers before any of its
// reads.
int Losers(int seat, int suit) { return G.SuitInfo[seat][suit].Losers; }

// The side suits a seat holds, and the ones the discard rules keep.
struct Survey {
    // held and protect are indexed by suit 1 to 4, with slot 0 unused; protect is set only by the
    // discard rules, never by the survey itself.
    bool held[5] = {};
    bool protect[5] = {};
    int count = 0;  // side suits held
    // Starts equal to count. Each suit marked protected lowers it and each release raises it, so
    // it reaches 0 when every side suit is kept.
    int free = 0;   // of those, the ones not protected
    // Suit numbers, 0 when no side suit is held.
    int longest = 0;
    int shortest = 0;
};

// Trumps and empty suits are skipped, so a trump contract never surveys the trump suit, while in
// No Trump every held suit counts. Only a strict win replaces a choice, so a full tie keeps the
// lower-numbered suit.
Survey SurveySideSuits(int seat) {
    Survey v;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == G.TrumpSuit || CountInSuit(seat, suit) == 0) continue;
        v.held[suit] = true;
        ++v.count;
        int len = CountInSuit(seat, suit), seen = CountSeen(seat, suit);
        // The longest: more cards, then more cards of it seen.
        if (v.longest == 0) {
            v.longest = suit;
        } else {
            int bestLen = CountInSuit(seat, v.longest);
            if (len > bestLen || (len == bestLen && seen > CountSeen(seat, v.longest)))
                v.longest = suit;
        }
        // The shortest: fewer cards, then one with a loser, then fewer cards of it seen.
        if (v.shortest == 0) {
            v.shortest = suit;
        } else {
            int bestLen = CountInSuit(seat, v.shortest);
            // A suit has a loser when its lowest card is below the highest card out; e.g. a lowest
            // rank of 3 against an outstanding 9.
            bool loser = LowestRankOf(seat, suit) < HighestOut(suit);
            bool bestLoser = LowestRankOf(seat, v.shortest) < HighestOut(v.shortest);
            if (len < bestLen ||
                (len == bestLen && loser && !bestLoser) ||
                (len == bestLen && loser == bestLoser && seen < CountSeen(seat, v.shortest)))
                v.shortest = suit;
        }
    }
    // Nothing is protected yet; the caller lowers free as it marks suits.
    v.free = v.count;
    return v;
}

// Only the first signal sticks: once a suit is stored, later cards leave it alone, and a card of 0
// records nothing. The trick number lets SignalOfPlayedCard take back a signal made in the same
// trick.
void RecordSignal(int seat, int card) {
    if (G.Play.DiscardSignalSuit[seat] == 0 && card != 0) {
        G.Play.DiscardSignalSuit[seat] = CardSuit(card);
        G.Play.DiscardSignalTrick[seat] = G.TricksPlayed;
    }
}

// Whether declarer or dummy keeps the suit; appends the reason.
bool ProtectForOffense(int seat, int suit, const Survey& v) {
    // m and p are this seat's and partner's lengths, and ho is the highest rank out. Each test
    // returns at the first reason to keep the suit, so their order decides which reason is
    // reported.
    int partner = PartnerOf(seat);
    int ho = HighestOut(suit);
    int m = CountInSuit(seat, suit), p = CountInSuit(partner, suit);
    int top = HighestRankOf(seat, suit);
    int second = CardRank(NthCardInSuit(seat, suit, 2));
    int partnerTop = HighestRankOf(partner, suit);
    if (NoTrumpContract()) {
        // A singleton above everything out, or a doubleton whose lower card is above it, is all
        // winners.
        if ((top > ho && m == 1) || (second > ho && m == 2)) {
            AddWhy(" but we are playing no trump, our card is the highest in the suit and we only "
                   "have 1.");
            return true;
        }
        if (suit == v.longest) {
            AddWhy(" but we are playing no trump, this is our longest suit. ");
            return true;
        }
        // The top rank is above 9 yet below the highest card out.
        if (top > 9 && top < ho) {
            AddWhy(" but we are playing no trump, and our highcard is a face card and it is lower "
                   "than the high out. ");
            return true;
        }
        // Index 12 is the position the helpers use for the second lowest card.
        if (CardRank(NthCardInSuit(seat, suit, 12)) > partnerTop && partnerTop > ho) {
            AddWhy(" but we are playing no trump, and second lowest card is greater than our "
                   "partner`s highcard and his highest is higher than the high out. ");
            return true;
        }
        // Kept when our cards above the second highest out cover this hand's length and this hand
        // is at least as long as partner's.
        if (OurCardsAbove(suit, SecondHighestOut(suit)) >= m && m >= p) {
            AddWhy(" but we are playing no trump, and this suit looks good or is missing one card "
                   "of being good. ");
            return true;
        }
    } else {
        int ourAbove = OurCardsAbove(suit, ho);
        int shortHand = G.Plan.ShortHandOf[suit];
        // DeclarerPlan values 1 and 2 select different rules. Under plan 1, a suit with a short
        // hand recorded in the plan and at least one winner of ours is kept.
        if (G.DeclarerPlan == 1 && shortHand != 0 && ourAbove > 0) {
            AddWhy(" but this is a suit we want to establish. ");
            return true;
        }
        // Majority length: with 5 cards out, m must exceed 3 (5/2 + 1).
        if (G.DeclarerPlan == 2 && (m > OutstandingCount(suit) / 2 + 1 || shortHand != 0)) {
            AddWhy(" but this is a suit we want to establish. ");
            return true;
        }
        if (G.DeclarerPlan == 2 && ourAbove >= (m > p ? m : p)) {
            AddWhy(" but this is a suit is good. ");
            return true;
        }
        // Partner is void here but still holds trumps, so this suit can be led for his ruffs.
        if (G.DeclarerPlan == 2 && p == 0 && CountInSuit(partner, G.TrumpSuit) > 0) {
            AddWhy(" but this is a suit is our partner`s void. ");
            return true;
        }
        if (LowestRankOf(seat, suit) > ho) {
            AddWhy(" but we have no losers in it. ");
            return true;
        }
        // A short suit with no losers of ours is kept while it is no longer than partner's
        // non-losing cards and one hand holds a card above everything out; e.g. m 2 and p 4 with 1
        // partner loser gives 2 <= 3.
        if (m < 3 && Losers(seat, suit) == 0 && m <= p - Losers(partner, suit) &&
            (partnerTop > ho || second > ho)) {
            AddWhy(" but we want to keep as many entries to our partner as he has winners in this "
                   "suit. ");
            return true;
        }
        // Nothing out lies between our top card and the highest out, so our top card wins once
        // that card falls, and the small card guards it.
        if (m == 2 && top < ho && CountOutBetween(suit, top, ho) == 0) {
            AddWhy(" but we have exactly two and our high < the high out and their are no cards "
                   "between our highcard and the high out.");
            return true;
        }
        int secondOut = SecondHighestOut(suit);
        // A two-card holding whose top card wins, and whose second card, like partner's top card,
        // beats the second highest out.
        if (m == 2 && top > ho && second > secondOut && partnerTop > secondOut) {
            AddWhy(" but we have exactly two and our high is higher than the highest  out and our "
                   "partner`s highest and our second highest card are both above the second "
                   "highest out.");
            return true;
        }
    }
    // Reached only when no rule above matched.
    AddWhy("and we have no reason to keep any.");
    return false;
}

// Marks the kept suits, then walks a fixed priority list and returns from the first rule that
// finds a card; within a rule, suits are tried from 1 to 4. v is changed in place as suits are
// released. Returns 0 only when no side suit is held.
int OffenseDiscard(int seat, Survey& v) {
    int partner = PartnerOf(seat);
    int trumps = G.TrumpSuit;
    bool noTrump = NoTrumpContract();
    CountLosers();
    // Which suits to keep.
    for (int suit = 1; suit <= 4; ++suit) {
        if (!v.held[suit]) continue;
        AddWhy("We have some " + SuitName(suit));
        if (ProtectForOffense(seat, suit, v)) {
            v.protect[suit] = true;
            --v.free;
        }
    }
    auto m = [&](int suit) { return CountInSuit(seat, suit); };
    auto p = [&](int suit) { return CountInSuit(partner, suit); };
    auto ho = [](int suit) { return HighestOut(suit); };
    auto open = [&](int suit) { return v.held[suit] && !v.protect[suit]; };
    // Always false in No Trump, so the first rule below can fire only in a trump contract.
    bool partnerHasTrump = !noTrump && CountInSuit(partner, trumps) > 0;

    // A short side loser partner can ruff.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && Losers(seat, suit) > 0 && m(suit) < p(suit) && partnerHasTrump) {
            AddWhy("Found a short side loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // A singleton loser.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && Losers(seat, suit) > 0 && m(suit) == 1) {
            AddWhy("Found a singleton loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // Any loser.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && Losers(seat, suit) > 0 && m(suit) > 0) {
            AddWhy("Found a loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // Match partner's losers in length.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && Losers(partner, suit) > 0 && m(suit) == p(suit) + 1) {
            AddWhy("Found a loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // No Trump without a finesse this trick: a suit with no cashing winner in either hand.
    if (noTrump && G.Plan.NoFinesseThisTrick)
        for (int suit = 1; suit <= 4; ++suit)
            if (open(suit) && !G.Plan.MyCash[suit] && !G.Plan.PartnerCash[suit])
                return MyLowest(suit);
    // No Trump, every other suit is good: the longest can go.
    if (noTrump && v.longest != 0) {
        bool othersGood = true;
        for (int suit = 1; suit <= 4; ++suit)
            if (v.held[suit] && suit != v.longest && LowestRankOf(seat, suit) <= ho(suit))
                othersGood = false;
        if (othersGood) {
            AddWhy(SuitName(v.longest) +
                   "is good to sluff, because it is our longest suit and we are good everywhere "
                   "else. ");
            return MyLowest(v.longest);
        }
    }
    // Every suit kept: give up one where partner has the winners.
    if (v.free == 0) {
        // Trump contract: every suit is released where partner's top card beats ours and
        // everything out, and where we hold more than one card but no winner, so partner keeps the
        // entry.
        if (!noTrump) {
            int firstReleased = 0;
            bool released[5] = {};
            for (int suit = 1; suit <= 4; ++suit) {
                int top = HighestRankOf(seat, suit), ptop = HighestRankOf(partner, suit);
                if (v.held[suit] && ptop > ho(suit) && ptop > top && m(suit) > 1 &&
                    top < ho(suit)) {
                    v.protect[suit] = false;
                    ++v.free;
                    released[suit] = true;
                    if (firstReleased == 0) firstReleased = suit;
                    AddWhy("Well we ran out of suits, so " + SuitName(suit) +
                           "has winners for our partner. " +
                           "We will still have an entry if we sluff this, so go ahead. ");
                }
            }
            // When exactly one suit was released, its second lowest card is thrown if that card is
            // not a winner; otherwise the single-free rule below plays low from that suit.
            if (v.free == 1)
                for (int suit = 1; suit <= 4; ++suit)
                    if (released[suit] && CardRank(MySecondLowest(suit)) < ho(suit))
                        return MySecondLowest(suit);
        } else {
            // No Trump releases at most one suit, never the longest, and only where partner holds
            // a winner and our lowest card is below the highest out.
            for (int suit = 1; suit <= 4; ++suit)
                if (v.held[suit] && suit != v.longest && HighestRankOf(partner, suit) > ho(suit) &&
                    LowestRankOf(seat, suit) < ho(suit)) {
                    v.protect[suit] = false;
                    ++v.free;
                    AddWhy("We ran out of suits, so " + SuitName(suit) + "our partner`s highest " +
                           "is higher than the highout and this is not our longest suit, " +
                           "and trump = nt, then this suit is the one. ");
                    break;
                }
        }
    }
    // One suit left free: play low in it.
    if (v.free == 1)
        for (int suit = 1; suit <= 4; ++suit)
            if (open(suit)) return ChooseLowCard(suit);
    // A loser anywhere, kept or not.
    for (int suit = 1; suit <= 4; ++suit)
        if (v.held[suit] && Losers(seat, suit) > 0) {
            AddWhy("Found a loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // A suit in which our winners cannot cover either hand's length.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && OurCardsAbove(suit, ho(suit)) < m(suit) &&
            OurCardsAbove(suit, ho(suit)) < p(suit) &&
            (!noTrump || MaxOpponentLength(suit) >= m(suit))) {
            AddWhy("Found a loser in " + SuitName(suit) + "that we can sluff. ");
            return MyLowest(suit);
        }
    // Holding trumps: throw from the shortest suit unless it is a sure winner.
    if (!noTrump && CountInSuit(seat, trumps) > 1 && v.shortest != 0 &&
        !(OutstandingCount(trumps) == 0 && HighestRankOf(seat, v.shortest) > ho(v.shortest))) {
        // Needs at least two trumps, and is skipped when no trumps are out and our top card in the
        // shortest suit already wins.
        AddWhy("We have trump and this is our shortest suit, we have not decided. ");
        return ChooseLowCard(v.shortest);
    }
    // A free suit both hands hold more than one of.
    for (int suit = 1; suit <= 4; ++suit) {
        if (!open(suit) || m(suit) <= 1 || p(suit) <= 1) continue;
        // In No Trump the second lowest card goes only when partner is at least as long and holds
        // a card above everything out; otherwise the loop moves on. In a trump contract the first
        // such suit is played low at once.
        if (noTrump) {
            int ptop = HighestRankOf(partner, suit);
            if (p(suit) >= m(suit) && ptop > ho(suit) && ptop > LowestRankOf(seat, suit)) {
                AddWhy("We have more than 1 " + SuitName(suit) + "and the trump is no trump. " +
                       "Our partner has as many as we do, our partner`s highest is > the high out "
                       "and our lowest, play our second lowest. ");
                return MySecondLowest(suit);
            }
        } else {
            AddWhy("We have more than 1 " + SuitName(suit) + "and the trump is not no trump. ");
            return ChooseLowCard(suit);
        }
    }
    // No Trump: a kept suit that costs nothing.
    if (noTrump) {
        // Partner is winning this trick with a card above everything out in the suit led, so a
        // kept suit he holds none of is thrown first.
        int partnerCard = G.TrickCard[partner];
        if (partnerCard != 0 && partnerCard == G.WinningCard &&
            WinningRank() > HighestOut(G.SuitLed))
            for (int suit = 1; suit <= 4; ++suit)
                if (v.held[suit] && v.protect[suit] && p(suit) == 0) {
                    AddWhy("In " + SuitName(suit) + "Our partner has the lead and none of these. ");
                    return ChooseLowCard(suit);
                }
        for (int suit = 1; suit <= 4; ++suit)
            if (v.held[suit] && v.protect[suit] && OutstandingCount(suit) == 0) {
                AddWhy("In " + SuitName(suit) + "we have more than 1. ");
                return ChooseLowCard(suit);
            }
        for (int suit = 1; suit <= 4; ++suit)
            if (v.held[suit] && v.protect[suit] && HighestRankOf(partner, suit) > ho(suit)) {
                AddWhy("In " + SuitName(suit) + "we have more than 1. ");
                return ChooseLowCard(suit);
            }
    }
    // Out of options: any suit with cards to spare, then any suit at all.
    for (int suit = 1; suit <= 4; ++suit)
        if (open(suit) && m(suit) > 1) {
            AddWhy("In " + SuitName(suit) + "we have more than 1. ");
            return ChooseLowCard(suit);
        }
    // A doubleton is spared when both hands hold a card above everything out.
    for (int suit = 1; suit <= 4; ++suit)
        if (v.held[suit] && m(suit) > 1 &&
            !(m(suit) == 2 && HighestRankOf(partner, suit) > ho(suit) &&
              HighestRankOf(seat, suit) > ho(suit))) {
            AddWhy("We have more than 1 " + SuitName(suit) + "but are out of options. ");
            return ChooseLowCard(suit);
        }
    for (int suit = 1; suit <= 4; ++suit)
        if (v.held[suit] && m(suit) > 1) {
            AddWhy("We have more than 1 " + SuitName(suit) + "but are out of options. ");
            return ChooseLowCard(suit);
        }
    for (int suit = 1; suit <= 4; ++suit)
        if (v.held[suit]) {
            AddWhy("We have a " + SuitName(suit) + "but are out of options. ");
            return ChooseLowCard(suit);
        }
    // Reached only when no side suit is held.
    return 0;
}

// Calls InferPartnerLengths first. Suits partner has bid are protected outright and take no part
// in the choice; among the rest, strong has the highest top card and weak the lowest.
int DefenderDiscard(int seat, Survey& v) {
    InferPartnerLengths(seat);
    // Partner's suits are kept; the strong and weak suits among the others.
    bool preferLonger = !NoTrumpContract() && KnownVoid(seat, G.TrumpSuit);
    // weakTop starts at Ace and the test is strict, so an Ace-headed suit is never weak; weak
    // stays 0 when every unkept suit has the Ace.
    int strong = 0, weak = 0, weakTop = Ace;
    for (int suit = 1; suit <= 4; ++suit) {
        if (!v.held[suit]) continue;
        if (G.PartnerBidCount[suit] > 0) {
            v.protect[suit] = true;
            --v.free;
            continue;
        }
        int top = HighestRankOf(seat, suit), len = CountInSuit(seat, suit);
        // Tie-break for equal top cards: a seat known void in trumps in a trump contract prefers
        // the longer suit, otherwise the shorter.
        auto better = [&](int other) {
            int otherLen = CountInSuit(seat, other);
            return preferLonger ? len > otherLen : len < otherLen;
        };
        if (strong == 0 || top > HighestRankOf(seat, strong) ||
            (top == HighestRankOf(seat, strong) && better(strong)))
            strong = suit;
        if (top < weakTop || (weak != 0 && top == weakTop && better(weak))) {
            weak = suit;
            weakTop = top;
        }
    }
    int card = 0;
    // free counts the unprotected suits left; v.longest comes from the survey and may be a suit
    // partner bid.
    if (v.free <= 0) {
        // Every suit is partner's: low from the longest.
        card = ChooseLowCard(v.longest);
    } else if (v.free == 1) {
        for (int suit = 1; suit <= 4 && card == 0; ++suit)
            if (v.held[suit] && !v.protect[suit]) card = ChooseLowCard(suit);
    } else if (G.Play.DiscardSignalSuit[seat] == 0 && strong != G.Play.LastDefenceLeadSuit) {
        // The first discard shows partner our strong suit.
        card = ChooseLowCard(strong);
    } else if (weak != 0) {
        // Then throw from weakness, unless its cards are all winners.
        card = LowestRankOf(seat, weak) < HighestOut(weak) ? ChooseLowCard(weak)
                                                           : ChooseLowCard(v.longest);
    } else {
        card = ChooseLowCard(v.longest);
    }
    // The card becomes the signal only if this seat has none yet.
    RecordSignal(seat, card);
    return card;
}

}  // namespace

// The steps run in order, and the first that decides returns; whenever the seat does not ruff it
// delegates to ChooseDiscard. lho plays after this seat, rho before it.
int ChooseRuff(int seat) {
    int partner = PartnerOf(seat);
    int lho = PlayerAt(seat, 1), rho = PlayerAt(seat, -1);
    int suit = G.SuitLed, trumps = G.TrumpSuit;
    // A count of 3 means this seat plays last, so no one can overruff.
    int n = CardsInTrick();
    // 1. No Trump: nothing to ruff with.
    if (NoTrumpContract()) {
        AddWhy("This is no trump and though we would like to trump we must sluff. ");
        return ChooseDiscard(seat);
    }
    // 2. No trumps left.
    if (CountInSuit(seat, trumps) == 0) {
        AddWhy("We have no trump and though we would like to trump we must sluff. ");
        return ChooseDiscard(seat);
    }
    // 3. Already ruffed: overruff or throw a card.
    if (WinningSuit() == trumps) {
        AddWhy("This trick has alredy been trumped, ");
        // Overruffs with the cheapest trump above the winning one; the seat never plays a trump
        // under it.
        if (HighestRankOf(seat, trumps) > WinningRank()) {
            AddWhy("but we can over trump it. ");
            return NextHigherCard(trumps, WinningRank());
        }
        AddWhy("and we can not go over it, so sluff. ");
        return ChooseDiscard(seat);
    }
    AddWhy("This trick has not been trumped, ");
    // 4. The declaring side ruffs by its plan.
    if (OnOffense(seat)) {
        int seenTrumps = CountSeen(seat, trumps);
        if (G.Plan.CrossRuffOut) {
            AddWhy("we are the offense and we can cross ruff this out. ");
            // Cross-ruff: ruffs low while fewer than 10 cards of the suit are seen and the left
            // opponent either has no trumps or may still follow; otherwise ruffs with the card
            // just above the highest trump out.
            if (CountSeen(seat, suit) < 10 && (KnownVoid(lho, trumps) || !KnownVoid(lho, suit)))
                return MyLowest(trumps);
            return NextHigherCard(trumps, HighestOut(trumps));
        } else if (G.DeclarerPlan == 1) {
            // Plan 1 holds back the side-suit hand's last trump when few trumps remain out (more
            // than 10 seen with neither opponent known void, or more than 11 seen) but not all 13
            // are seen.
            if (CountInSuit(seat, trumps) == 1 &&
                ((seenTrumps > 10 && !KnownVoid(lho, trumps) && !KnownVoid(rho, trumps)) ||
                 seenTrumps > 11) &&
                G.Plan.SideSuitHand == seat && seenTrumps < 13) {
                AddWhy("we are the offense, we are playing a long suit establishment game. We only "
                       "have one trump left in this hand, and we want to save it until they are "
                       "out. So let`s preserve our last trump entry so we can get back in and run "
                       "our long suit later. ");
                return ChooseDiscard(seat);
            }
        } else if (G.Plan.SideSuitHand == partner) {
            // With partner as the side-suit hand, ruffs just above partner's highest trump;
            // PartnerHighestRank reads the partner of the current seat. Other plans fall through
            // to step 5.
            return NextHigherCard(trumps, PartnerHighestRank(trumps));
        }
    }
    // 5. Ruff low unless the player after us can overruff.
    if (!KnownVoid(lho, suit)) {
        // The message differs when n is 3, but the choice is the same lowest trump.
        AddWhy(n < 3 ? "We don`t think the player to our left is out of " + SuitName(suit)
                     : std::string("We are the last to play, "));
        AddWhy("so trump it low. ");
        return MyLowest(trumps);
    }
    AddWhy("we know the player to our left is out of " + SuitName(suit));
    // No overruff can follow when the left opponent has no trumps or has already played.
    if (KnownVoid(lho, trumps) || n == 3) {
        AddWhy("and we also know the player to our left is out of trump, so go low trump. ");
        return MyLowest(trumps);
    }
    if (lho != G.Dummy) AddWhy("but we don`t think he is out of trump ");
    int dummyTop = HighestRankOf(G.Dummy, trumps);
    // When dummy is on the left with the higher top trump, several dummy trumps lead to our card
    // just below his top, and a single one to our lowest.
    if (lho == G.Dummy && dummyTop > HighestRankOf(seat, trumps)) {
        AddWhy("the player to our left is the dummy and his highest trump is higher than our "
               "highest trump, ");
        if (CountInSuit(G.Dummy, trumps) > 1) {
            AddWhy("the dummy has muliple trump, so play our highest under his highest. ");
            return NextLowerCard(trumps, dummyTop);
        }
        AddWhy("the dummy only one trump, so play our lowest. ");
        return MyLowest(trumps);
    }
    AddWhy("so take it high. ");
    // Otherwise HighIfItWins picks the ruffing card.
    return HighIfItWins(trumps);
}

// Called both directly and from ChooseRuff. Playing a side card while a trick has a winning card
// proves a void in the suit led, which is stored as -1.
int ChooseDiscard(int seat) {
    // 1. A seat that cannot follow is out of the suit led.
    if (G.WinningCard != 0 && G.SuitLed >= 1 && G.SuitLed <= 4)
        G.SuitInfo[seat][G.SuitLed].KnownVoid = -1;
    // 2. The side suits held.
    Survey v = SurveySideSuits(seat);
    // 3. Nothing but trumps.
    if (!NoTrumpContract() && v.count == 0) {
        // A trump contract with no side suit.
        AddWhy("All we have is trump, so go low. ");
        return ChooseLowCard(G.TrumpSuit);
    }
    // 4. One side suit only.
    if (v.count == 1) {
        AddWhy("We only have one non trump suit, play it low. ");
        // With only one side suit, its low card is recorded as a signal for either side.
        int card = ChooseLowCard(v.longest);
        RecordSignal(seat, card);
        return card;
    }
    // In No Trump, a hand with no cards returns 0.
    if (v.count == 0) return 0;
    // 5. Declarer and dummy keep what the plan needs.
    if (OnOffense(seat)) return OffenseDiscard(seat, v);
    // 6. A defender keeps partner's suits and signals with the first discard.
    return DefenderDiscard(seat, v);
}

// Settles the signal once the played card is known; proposal is the suggested card. Example: a
// heart suggested and stored as the signal in trick 5, followed by a spade discard, clears the
// heart and stores the spade.
void SignalOfPlayedCard(int player, int proposal, int card) {
    // Nothing to undo when the suggestion was played or there was none.
    if (card == proposal || proposal == 0) return;
    // A signal the proposal made in this trick is taken back.
    if (G.Play.DiscardSignalSuit[player] == CardSuit(proposal) &&
        G.Play.DiscardSignalTrick[player] == G.TricksPlayed) {
        // A signal in the same suit from an earlier trick is left in place.
        G.Play.DiscardSignalSuit[player] = 0;
        G.Play.DiscardSignalTrick[player] = 0;
    }
    // A discard (neither the suit led nor a trump) is the signal if none was given yet.
    bool discard = G.WinningCard != 0 && CardSuit(card) != G.SuitLed &&
                   CardSuit(card) != G.TrumpSuit;
    // Only seats not on offense record it, and the WinningCard test leaves out a card led to an
    // empty trick.
    if (discard && G.SeatInfo[player].OnOffense != -1) RecordSignal(player, card);
}

}  // namespace kestrel

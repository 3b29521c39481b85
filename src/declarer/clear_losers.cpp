/*
 * Chooses the declaring side's lead in two situations. ClearLosersLead looks for a side-suit lead
 * that gets rid of losers in a trump contract and only returns the card, or 0 when it finds none.
 * PlayNoTrump chooses the lead and plays it itself. Both read counts kept in G.Plan and append
 * their reasons to G.WhyText through AddWhy. CountSureWinners fills the cash flags and winner
 * counts that PlayNoTrump later reads, so PlayNoTrump calls it first. G.DeclarerPlan picks
 * PlayNoTrump's branch: 1 builds the long suit and 3 cashes winners and crosses between hands;
 * setting it to 4 skips both branches.
 */
#include "declarer/clear_losers.h"

#include <algorithm>
#include <string>

#include "core/cards.h"
#include "core/state.h"
#include "play/shorthand.h"
#include "core/text.h"
#include "declarer/end_game.h"
#include "declarer/plan.h"
#include "declarer/trumps.h"
#include "declarer/high_cards_out.h"
#include "play/knowledge.h"

namespace kestrel {

using namespace shorthand;

namespace {

// Cash ours and lead to partner's, the hand with fewer ways back first.
int CashByEntries() {
    // Entries are compared with EntryCount(seat, 0), and on a tie partner's winner is led to
    // first. Either call may find nothing, so the other call is tried next, and 0 comes back when
    // both fail.
    int s = Me(), p = Partner();
    int card = 0;
    if (EntryCount(p, 0) < EntryCount(s, 0)) {
        card = CashWinners(0);
        if (card == 0) card = LeadToPartnerWinner(0);
    } else {
        card = LeadToPartnerWinner(0);
        if (card == 0) card = CashWinners(0);
    }
    return card;
}

}  // namespace

// Recomputes from scratch on every call. The flags for indices 0 to 4 and both counts are zeroed
// before the four suits are scanned, so no count from an earlier trick survives.
void CountSureWinners() {
    int s = Me();
    auto& plan = G.Plan;
    plan.MyCashCount = plan.PartnerCashCount = 0;
    for (int suit = 0; suit <= 4; ++suit) plan.MyCash[suit] = plan.PartnerCash[suit] = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        // A suit's winners are capped by the longer holding, because after that many rounds both
        // hands are out of the suit.
        int longLen = std::max(Len(s, suit), Len(Partner(), suit));
        int top = OurCardsAbove(suit, HighestOut(suit));
        int n = 0;
        // Example: we hold the A and K, the Q is out and the longer hand has 4 cards, so top is 2
        // and n is min(2, 4) = 2. With no cards out, every card of the longer hand wins. With
        // cards out but none of ours above them, n stays 0.
        if (OutstandingCount(suit) > 0 && top > 0)
            n = std::min(top, longLen);
        else if (OutstandingCount(suit) == 0)
            n = longLen;
        // Each of our top cards is one winner of the hand holding it.
        for (int k = n; k >= 1; --k) {
            // A flag is set to -1 and only marks the suit, while the counts rise once per top
            // card. So two winners in my hand leave MyCash at -1 but add 2 to MyCashCount.
            if (HolderOfNthHighestOurs(suit, k) == s) {
                plan.MyCash[suit] = -1;
                ++plan.MyCashCount;
            } else {
                plan.PartnerCash[suit] = -1;
                ++plan.PartnerCashCount;
            }
        }
    }
    // No ruffs are added in No Trump, so each hand's winner total is exactly its cash count.
    plan.MyWinners = plan.MyCashCount;
    plan.PartnerWinners = plan.PartnerCashCount;
}

// TrumpPlay is only asked whether trumps should be drawn. G.WhyText is saved and restored around
// the call so that TrumpPlay's reasons do not remain in the text. When it returns a trump, 0 comes
// back with NoFinesseThisTrick reset, so no side-suit lead is chosen here.
int ClearLosersLead() {
    int s = Me(), p = Partner(), t = G.TrumpSuit;
    // The trump routine wants to draw trumps: let the plan lead them.
    std::string saved = G.WhyText;
    int trump = TrumpPlay();
    G.WhyText = saved;
    if (trump > 0) {
        G.Plan.NoFinesseThisTrick = 0;
        return 0;
    }
    // Losers reads the counts that CountLosers fills, so those counts are refreshed first.
    CountLosers();
    // The facts the rules below ask about.
    bool a = false, d = false, e = false;
    int totalLosers = 0;
    // Only side suits are scanned. a is set when partner has a loser somewhere, d when partner is
    // void somewhere, and e when both hands have losers in one suit and one of the hands holds
    // exactly one non-loser there.
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == t) continue;
        int ls = Losers(s, suit), lp = Losers(p, suit);
        if (lp > 0) a = true;
        if (Len(p, suit) == 0) d = true;
        if (ls > 0 && lp > 0 && (Len(s, suit) - ls == 1 || Len(p, suit) - lp == 1)) e = true;
        // Each suit adds the larger of the two hands' losers, since both hands follow to every
        // round: 2 losers opposite 1 add 2.
        totalLosers += std::max(ls, lp);
    }
    // b holds when partner still has trumps, or when we have seen all 13 trumps.
    bool b = Len(p, t) > 0 || CountSeen(p, t) == 13;
    int card = 0;
    // A winner in a suit partner is void in: his losers go on it, or he ruffs.
    if (a || e) {
        // This needs a, b and d together. Because of the break, the first side suit where partner
        // is void and our top card passes SafeWinner decides the lead.
        if (a && b && d) {
            for (int suit = 1; suit <= 4; ++suit) {
                if (suit == t || Len(p, suit) != 0 || !SafeWinner(s, suit, -1, 0)) continue;
                int ho = HighestOut(suit), sho = SecondHighestOut(suit);
                // With the top card and a third card above the second outstanding card, a lower
                // winner can be led and the top card kept. Otherwise the highest card goes.
                if (Top(s, suit) > ho && CardRank(MyThirdHighest(suit)) > sho)
                    card = CardRank(MySecondHighest(suit)) > sho ? MySecondHighest(suit)
                                                                 : MyHighest(suit);
                else
                    card = MyHighest(suit);
                break;
            }
        }
    }
    // Partner can still ruff: cash into his void, or play a suit he holds a singleton in.
    if (card == 0 && a && Len(p, t) > 0) {
        if (a && b && d) {
            // There is no break here, so when several suits qualify, the highest-numbered one is
            // led. Each suit also needs fewer than 12 of its cards seen, unless all 13 trumps have
            // been seen.
            for (int suit = 1; suit <= 4; ++suit)
                if (suit != t && Len(p, suit) == 0 && Len(s, suit) > 0 &&
                    Top(s, suit) > HighestOut(suit) &&
                    (CountSeen(s, suit) < 12 || CountSeen(s, t) == 13))
                    card = MyHighest(suit);
        } else {
            // A suit qualifies only if partner holds exactly one card, no finesse to partner is
            // available, our top card passes SafeWinner and fewer than 10 cards of the suit have
            // been seen.
            for (int suit = 1; suit <= 4; ++suit) {
                if (suit == t || Len(p, suit) != 1 || CanFinesseTo(suit, 1) ||
                    !SafeWinner(s, suit, 0, 0) || CountSeen(s, suit) >= 10)
                    continue;
                AddWhy(SuitName(suit) + " is not trump, and our partner has only 1, we think they "
                                        "both still have some, and we will be able to sluff next "
                                        "time.");
                int ho = HighestOut(suit);
                // Example: we hold the A, the K is out and partner's singleton is the Q. Partner's
                // top is under the highest out, so the ace is led.
                if (Top(s, suit) > ho &&
                    ((Top(s, suit) > Top(p, suit) && Len(p, suit) > 1) || Top(p, suit) < ho)) {
                    AddWhy("Since we have highest unplayed card in this suit, let`s play it. ");
                    card = MyHighest(suit);
                } else {
                    AddWhy("Since our partner has the highest unplayed card in this suit, let`s "
                           "play low. ");
                    card = MyLowest(suit);
                }
                break;
            }
        }
    }
    // A trick to give: lose a loser now while trumps still control the hand.
    int spare = DefenceSpareTricks();
    // This needs at least one spare trick for the defence, but fewer than our total losers. Spare
    // 1 with 3 losers passes (1 <= 2); spare 3 with 3 losers does not.
    if (card == 0 && a && spare > 0 && spare <= totalLosers - 1) {
        // The suit the defence led first is never picked as the suit to give up.
        int opening = OpeningLeadSuit();
        for (int suit = 1; suit <= 4 && card == 0; ++suit) {
            if (suit == t || suit == opening || Len(s, suit) == 0) continue;
            // More of our cards above the highest out than partner holds means we still win after
            // partner runs out. partnerEqual says partner's top wins as well as ours, so the low
            // card is led to it.
            if (OurCardsAbove(suit, HighestOut(suit)) > Len(p, suit) && SafeWinner(s, suit, 0, 0)) {
                bool partnerEqual = Top(p, suit) > Top(s, suit) ||
                                    CountOutBetween(suit, Top(s, suit), Top(p, suit)) == 0;
                card = partnerEqual ? MyLowest(suit) : MyHighest(suit);
            }
        }
        if (card == 0) {
            for (int suit = 1; suit <= 4; ++suit) {
                if (suit == t) continue;
                // This needs exactly one loser of mine or any loser of partner's, and more than 7
                // cards of the suit seen. There is no break, so a later suit overwrites an earlier
                // one.
                if (!(Losers(s, suit) == 1 || Losers(p, suit) > 0) || CountSeen(s, suit) <= 7) continue;
                bool between = CountOutBetween(suit, Top(s, suit), Top(p, suit)) == 0;
                if (Len(s, suit) == 1) {
                    // My singleton is led only when it is below partner's top and outstanding
                    // cards lie between the two.
                    if (!(Top(s, suit) > Top(p, suit) || between)) card = MyHighest(suit);
                } else if (Len(p, suit) == 1 && Len(s, suit) > 0) {
                    // Partner's singleton gets my lowest card when partner's card is higher, or
                    // when no outstanding card lies between the two tops.
                    if (Top(p, suit) > Top(s, suit) || between) card = MyLowest(suit);
                }
            }
        }
    }
    return card;
}

void PlayNoTrump() {
    int s = Me(), p = Partner();
    G.WhyText.clear();
    CountSureWinners();
    // Example: 3NT needs 9 tricks. Counted winners of 5 and 2, plus 1 from RelativeTricks(1), give
    // sure = 8, so the knock-out rules run while the defence has a spare trick and fewer than 8
    // tricks have been played.
    int need = CallLevel(G.Contract) + 6, ours = RelativeTricks(1);
    int sure = G.Plan.MyWinners + G.Plan.PartnerWinners + ours;
    int card = 0;
    if (DefenceSpareTricks() > 0 && G.TricksPlayed < 8 && sure < need) {
        // Knock out their stoppers while we can afford it: our honours in sequence.
        for (int suit = 1; suit <= 4 && card == 0; ++suit) {
            int ho = HighestOut(suit), sho = SecondHighestOut(suit);
            if (OurCardsAbove(suit, ho) == 0 && OurCardsAbove(suit, sho) >= Len(s, suit) &&
                Top(s, suit) > sho && Len(s, suit) > 1) {
                AddWhy("We need to lose our losers early. ");
                card = MyHighest(suit);
            }
        }
        for (int suit = 1; suit <= 4 && card == 0; ++suit) {
            int ho = HighestOut(suit), sho = SecondHighestOut(suit);
            // The same test, measured against partner's length, and both hands need at least two
            // cards.
            if (OurCardsAbove(suit, ho) == 0 && OurCardsAbove(suit, sho) >= Len(p, suit) &&
                Top(s, suit) > sho && Len(s, suit) > 1 && Len(p, suit) > 1) {
                AddWhy("We need to lose our losers early. ");
                card = MyHighest(suit);
            }
        }
        if (card == 0) {
            // Losers in both hands under partner's honours: give the trick up now.
            CountLosers();
            for (int suit = 1; suit <= 4 && card == 0; ++suit) {
                if (Losers(s, suit) == 0 || Losers(p, suit) == 0) continue;
                int r1 = NthHighestOurs(suit, 1), r2 = NthHighestOurs(suit, 2);
                // Partner holds our top card, or our second card with no outstanding card between
                // it and our first, so partner wins the round.
                bool partnersTop = HolderOfNthHighestOurs(suit, 1) == p ||
                                   (HolderOfNthHighestOurs(suit, 2) == p &&
                                    CountOutBetween(suit, r1, r2) == 0);
                if (!partnersTop) continue;
                AddWhy("We need to lose our losers early. ");
                int p2 = PartnerSecondHighestRank(suit);
                // My second highest is led when nothing is out between my lowest card and
                // partner's second card, but something is out between my second card and partner's
                // second card. Otherwise my lowest is led.
                if (CountOutBetween(suit, LowestRankOf(s, suit), p2) == 0 &&
                    CountOutBetween(suit, CardRank(MySecondHighest(suit)), p2) > 0)
                    card = MySecondHighest(suit);
                else
                    card = MyLowest(suit);
            }
        }
    } else if (sure >= need) {
        // The sure tricks make the contract: cash them.
        G.Plan.NoFinesseThisTrick = -1;
        // CashOutOurWinners picks the card, and plan 4 keeps the long-suit and cashing branches
        // below from running.
        card = CashOutOurWinners();
        G.DeclarerPlan = 4;
    }
    if (card == 0 && G.DeclarerPlan == 1) {
        AddWhy("Long Suit Est. \r\n");
        int ls = G.Plan.NoTrumpLongSuit;
        if (ls >= 1 && ls <= 4 && Len(s, ls) > 0) {
            // We hold the long suit: finesse in it, or gain control of another suit first.
            card = FindFinesse(ls, 1);
            if (card != 0) {
                AddWhy("can finesse in our longsuit");
            } else {
                // Suits are tried from 4 down. A suit qualifies when our cards above the second
                // highest out outnumber the longest defender holding, so the suit is ours once the
                // top card is gone.
                for (int suit = 4; suit >= 1 && card == 0; --suit) {
                    if (suit == ls || Len(s, suit) == 0) continue;
                    if (OurCardsAbove(suit, SecondHighestOut(suit)) <= MaxOpponentLength(suit)) continue;
                    card = FindFinesse(suit, 1);
                    if (card != 0) {
                        AddWhy("We found a finesse in a suit where we must gain control. ");
                    } else {
                        AddWhy("We found no finesse but we must gain control of this suit. ");
                        // Without a finesse, Unblock with -1 supplies the card that gains control.
                        card = Unblock(suit, -1);
                    }
                }
                for (int suit = 4; suit >= 1 && card == 0; --suit) {
                    if (suit == ls || Len(s, suit) < 2 || Len(p, suit) < 2) continue;
                    // Exactly one outstanding card between partner's top two, and exactly one
                    // between my top two, lets each hand finesse toward the other.
                    if (CountOutBetween(suit, PartnerHighestRank(suit), PartnerSecondHighestRank(suit)) != 1 ||
                        CountOutBetween(suit, Top(s, suit), CardRank(MySecondHighest(suit))) != 1)
                        continue;
                    card = FindFinesse(suit, 1);
                    // When FindFinesse finds nothing here, my second highest is led.
                    if (card == 0) card = MySecondHighest(suit);
                    AddWhy("We found a finesse in a suit where we have control and our partner can "
                           "finesse back to us. ");
                }
                for (int suit = 4; suit >= 1 && card == 0; --suit) {
                    if (suit == ls || Len(s, suit) == 0 || Len(p, suit) < 2) continue;
                    if (CountOutBetween(suit, PartnerHighestRank(suit), PartnerSecondHighestRank(suit)) != 1)
                        continue;
                    card = FindFinesse(suit, 1);
                    if (card != 0) AddWhy("We found a finesse. ");
                }
                // When every other suit fails, the long suit itself is unblocked.
                if (card == 0) {
                    AddWhy("can not finesse in our longsuit, so play our highest");
                    card = Unblock(ls, -1);
                }
            }
            // The lead is played and the routine ends here, whatever the loops above found.
            PlayDeclarerLead(s, card);
            return;
        }
        if (ls >= 1 && ls <= 4 && Len(p, ls) > 0) {
            // Partner holds the rest of the long suit: find a way over to him.
            AddWhy("We are out of the long suit. ");
            for (int suit = 1; suit <= 4; ++suit) {
                if (Top(p, suit) <= HighestOut(suit) || Len(s, suit) == 0) continue;
                // From a doubleton whose top card beats the highest out, opposite a longer
                // holding, the winner is led first. Other suits get my low card.
                if (Len(s, suit) == 2 && Top(s, suit) > HighestOut(suit) && Len(p, suit) > Len(s, suit)) {
                    AddWhy("Making transportation to our partner. ");
                    card = MyHighest(suit);
                } else {
                    AddWhy("We found transportation to our partner. ");
                    card = MyLowest(suit);
                }
            }
            if (card == 0) {
                AddWhy("We can not find transportation to our partner. ");
                // With no way across, plan 4 is set and the end game takes this trick.
                G.DeclarerPlan = 4;
                PlayEndGame();
                return;
            }
            PlayDeclarerLead(s, card);
            return;
        }
        // Neither hand holds the long suit any longer.
        G.DeclarerPlan = 4;
        PlayEndGame();
        return;
    }
    if (card == 0 && G.DeclarerPlan == 3) {
        int left = CardsLeft();
        // No way back to our hand: cash first.
        if (EntryCount(p, 0) == 0) card = CashWinners(0);
        if (card == 0) {
            // Each test compares one hand's sure winners with all the cards left. When one hand
            // holds them all, it cashes with -1.
            if (G.Plan.MyWinners == left) {
                AddWhy("We can see to the end and the winners are all ours ");
                card = CashWinners(-1);
            } else if (G.Plan.PartnerWinners == left) {
                AddWhy("We can see to the end and the winners are all his ");
                card = LeadToPartnerWinner(-1);
            } else if (G.Plan.MyWinners + G.Plan.PartnerWinners >= left - 1) {
                card = CashByEntries();
            }
        }
        // The suit of the first trick is skipped in both loops below.
        int opening = OpeningLeadSuit();
        // Partner's finesse: his second card just under the highest out.
        for (int suit = 1; suit <= 4 && card == 0; ++suit) {
            if (!G.Plan.PartnerCash[suit] || Len(s, suit) == 0 || suit == opening) continue;
            int ho = HighestOut(suit), p2 = PartnerSecondHighestRank(suit);
            // Example: partner holds A Q and the K is the highest out. Nothing is out between the
            // Q and the K, so low is led toward partner.
            if (Len(p, suit) > 1 && p2 < ho && CountOutBetween(suit, p2, ho) == 0) {
                AddWhy("lead to our partner`s finesse. ");
                card = MyLowest(suit);
            }
        }
        // One card above partner's top: lead to get control of the suit.
        for (int suit = 1; suit <= 4 && card == 0; ++suit) {
            if (suit == opening || Len(s, suit) == 0) continue;
            // Exactly one opponent card is above our top card, fewer than three are above our
            // third, and partner holds that top card.
            if (OpponentCardsAbove(suit, NthHighestOurs(suit, 1)) == 1 &&
                OpponentCardsAbove(suit, NthHighestOurs(suit, 3)) < 3 &&
                HolderOfNthHighestOurs(suit, 1) == p) {
                AddWhy("lead to get control of this suit. ");
                card = NextLowerCard(suit, SecondHighestOut(suit));
            }
        }
        if (card == 0) card = CashByEntries();
        if (card != 0) {
            PlayDeclarerLead(s, card);
            return;
        }
        AddWhy("\r\n");
        // With no card found, the plan falls back to PlayHighCardsAndOut.
        PlayHighCardsAndOut();
        return;
    }
    // Plans other than 1 and 3 end here: a card from the first block is played, otherwise the end
    // game runs.
    if (card != 0)
        PlayDeclarerLead(s, card);
    else
        PlayEndGame();
}

}  // namespace kestrel

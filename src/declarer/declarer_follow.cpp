/*
 * Chooses which card the declaring side plays when it follows to a trick rather than leads.
 * DeclarerFollow fills a Follow record with the seats around the table, the suit led, the trump
 * suit, the top ranks held and whether partner is winning. It then counts the cards already on the
 * table to find the trick position and hands the record to SecondPosition, ThirdPosition (which
 * can pass to ThirdFinesse) or FourthPosition. These routines set the record's take and cover
 * flags, read and write the shared game state G, and append their reasoning to G.WhyText through
 * AddWhy. After each decision DeclarerFollow clears G.Plan.NoFinesseThisTrick.
 */
#include "declarer/declarer_follow.h"

#include "core/cards.h"
#include "core/state.h"
#include "play/shorthand.h"
#include "core/text.h"
#include "declarer/clear_losers.h"
#include "declarer/end_game.h"
#include "declarer/trumps.h"
#include "play/discards.h"
#include "play/knowledge.h"

namespace kestrel {

using namespace shorthand;

namespace {

// Snapshot of the trick, built once in DeclarerFollow and passed by reference so the position
// routines can set take and cover for their later steps.
struct Follow {
    // Seats: lho comes from PlayerAt(me, 1) and rho from PlayerAt(me, -1).
    int me = 0, partner = 0, lho = 0, rho = 0;
    // suit is the suit led and t is the trump suit, both copied from G.
    int suit = 0, t = 0;
    // Flags the position routines set and then read when they pick a card; take means try to win
    // the trick, cover means play over the high card on the table.
    bool take = false, cover = false;
    // top and ptop are the highest ranks that we and partner hold in the suit led; trickRank is
    // the rank currently winning the trick.
    int top = 0, trickRank = 0, ptop = 0;
    // True only when partner has already played and his card is the card winning the trick.
    bool partnerWinning = false;
};

// A no trump contract always counts as having no trumps, whatever the trump suit length.
bool HasTrump(int seat) { return !NoTrumpContract() && Len(seat, G.TrumpSuit) > 0; }

// Works in three stages: a few cases set card directly, other cases set the take and cover flags,
// and a final block turns the flags and our length into a card. A card chosen in the first stage
// wins over the flags.
int SecondPosition(Follow& f) {
    AddWhy("in the second position, ");
    int suit = f.suit, me = f.me, p = f.partner;
    int ho = HighestOut(suit);
    bool holds = Len(me, suit) > 0;
    // Long-suit protection: partner has no trumps left and a suit still to establish.
    bool shortHand = false;
    // We count as the short hand if the plan names this seat as the short hand for any of the four
    // suits.
    for (int s = 1; s <= 4; ++s)
        if (G.Plan.ShortHandOf[s] == me) shortHand = true;
    // Needs DeclarerPlan 1, a trump contract, partner void in trumps with trumps still unseen,
    // partner holding at least two of the suit led, and us being a short hand.
    if (G.DeclarerPlan == 1 && !NoTrumpContract() && Len(p, f.t) == 0 && CountSeen(me, f.t) < 13 &&
        Len(p, suit) > 1 && shortHand) {
        AddWhy("type of plan Long Suit, trump is not no trump, our partner has no trump, but there "
               "are still trump out our partner has some " +
               SuitName(suit, 0) + "and he still has a suit to establish ");
        // Overtake with our highest only if it beats the card on the table; otherwise play low, or
        // ruff when we hold none.
        if (holds && f.top > f.trickRank) {
            AddWhy("we can go over the highcard, so high ");
            return MyHighest(suit);
        }
        if (holds) {
            AddWhy("we can not go over the highcard, so low ");
            return ChooseLowCard(suit);
        }
        AddWhy("we have none so trumpit ");
        return ChooseRuff(me);
    }
    int card = 0;
    // When our top card beats the highest one out, nothing is chosen here, so the flag logic below
    // decides.
    if (NoTrumpContract() && G.Plan.WeakNoTrumpSuit[suit]) {
        // A suit the defence is strong in.
        if (f.top > ho) {
        } else if (f.top > 9 && Len(me, suit) < 3) {
            AddWhy("trump is no trump, and suit lead is a suit to fear, so we don`t want to play our "
                   "highest, unless it is lower than the highest out and we have less than 3 in this "
                   "suit ");
            card = MyHighest(suit);
        } else if (CardRank(MySecondHighest(suit)) > f.trickRank && f.trickRank > 9) {
            card = MySecondHighest(suit);
            AddWhy("trump is no trump, and suit lead is a suit we are afraid of, so since we have the "
                   "King and Queen we need to cover this honor. ");
        }
    } else if (NoTrumpContract()) {
        // In no trump we go high from the shorter side, so the longer hand keeps its length.
        if (Len(me, suit) < Len(p, suit)) {
            AddWhy("trump is no trump, and suit lead is not a suit to fear, so we go high on the short "
                   "side ");
            card = MyHighest(suit);
        } else if (Len(p, suit) == 0 && f.top > ho && f.top > f.trickRank) {
            AddWhy("trump is no trump, and suit lead is not a suit to fear, since our partner is out "
                   "and we can take this let`s do it. ");
            card = MyHighest(suit);
        }
    } else if (holds || HasTrump(me)) {
        // Partner plays fourth and must follow, so his top card (ptop) compared with the highest
        // out (ho) and the table card decides between winning here and leaving it to him.
        if (Len(p, suit) > 0) {
            // Partner follows after us: whether to win or cover depends on his cards.
            AddWhy("the trump is not no trump, and our partner has some " + SuitName(suit, 0) +
                   "so he will have to follow suit. ");
            int myHighRank = CardRank(MyHighest(suit));
            // Cover only when partner's top beats both the highest out and the table and he is not
            // left with a singleton.
            if (f.ptop > ho && f.ptop > f.trickRank && Len(p, suit) > 1) {
                f.cover = true;
                AddWhy("and our partner has the highest, so look for cover is true ");
            } else if (f.ptop < ho && Len(p, suit) == 1 && CountOutBetween(suit, f.ptop, myHighRank) > 0) {
                f.take = true;
                AddWhy("Our partner does not have the highest, so we want to take this if we can. ");
            } else if ((f.ptop < ho && (f.ptop < f.trickRank ||
                                        (CountOutBetween(suit, f.ptop, f.trickRank) != 0 &&
                                         f.ptop > f.trickRank))) ||
                       f.ptop < f.trickRank) {
                f.take = true;
                AddWhy("Our partner does not have the highest, so we want to take this if we can. ");
            } else if (CountOutBetween(suit, ho, f.ptop) == 0 && OutstandingCount(suit) == 1 &&
                       f.ptop < ho) {
                f.take = true;
                AddWhy("Our partner highest card is adjacent to the highest card out, ");
                AddWhy("and there is only one card out and it is lower than our partner`s. ");
            } else if (CountOutBetween(suit, ho, f.ptop) == 0) {
                f.cover = true;
                AddWhy("Our partner highest card is adjacent to the highest card out, ");
                AddWhy(" it is not lower than our partner`s or there is more than one card out in this "
                       "suit, so let`s look for to see if we can cover the high card. ");
            } else {
                f.take = true;
                AddWhy("partner cant take this, so take trick is true ");
            }
        } else if (HasTrump(p)) {
            // Partner will ruff.
            if (f.top > ho) {
                AddWhy("Our partner cant follow suit, but he has trump, our highest is higher than "
                       "the highest out, ");
                if (G.Plan.TrumpFinesseHand == p && G.TricksWon[1] < 1) {
                    AddWhy("but we want him to lead, so we want him to take this trick. ");
                } else {
                    AddWhy("so we want to take this trick if we can. ");
                    f.take = true;
                }
            } else if (CardRank(MySecondHighest(suit)) > SecondHighestOut(suit)) {
                AddWhy("Our partner cant follow suit, but he has trump, our second highest is higher "
                       "than the second highest out, but we don`t have the highest card in this "
                       "suit. ");
                f.take = true;
            } else {
                f.cover = true;
            }
        } else {
            AddWhy("partner no trump and cant follow suit, so take this trick if we can ");
            f.take = true;
        }
    }
    // Adjustments to the flags.
    if (f.take && Len(p, suit) == 1 && holds && TouchingInOtherHand(MyHighest(suit))) {
        AddWhy("our partner only has 1 and we have more than 1 and his is the same as mine, so we "
               "will try to take this if we can. ");
        f.take = false;
    }
    // On a trump lead, when we are the side suit hand and partner's top trump beats every trump
    // out, both flags are cleared so partner wins.
    if (!NoTrumpContract() && suit == f.t && G.Plan.SideSuitHand == me &&
        PartnerHighestRank(f.t) > HighestOut(f.t)) {
        f.take = false;
        f.cover = false;
    }
    // The trump finesse hand needs the lead. When we are void in the suit led, a short side suit
    // we cannot cash blocks this if partner can win instead.
    if (G.Plan.TrumpFinesseHand == me) {
        // We need the lead to take the trump finesse.
        if (KnownVoid(me, suit)) {
            f.take = true;
            bool blocked = false;
            for (int s = 1; s <= 4; ++s)
                if (s != f.t && Len(me, s) == 1 && HighestRankOf(me, s) < HighestOut(s)) blocked = true;
            if (blocked && f.ptop > ho) f.take = false;
        } else {
            f.take = true;
        }
        if (f.take)
            AddWhy("We determined in make plan that we need the lead asap, to lead trump to our "
                   "partner, so we will try to take this if we can. ");
    }
    // With no spare tricks left to the defence, every trick is played for.
    if (DefenceSpareTricks() == 0) f.take = true;
    // Cover is forced when neither we nor partner can follow and partner is not the trump finesse
    // hand, or when the player after us is known void.
    if ((Len(p, suit) == 0 && !holds && G.Plan.TrumpFinesseHand != p) || KnownVoid(f.lho, suit))
        f.cover = true;
    // A card chosen in the first stage is returned here, and the adjusted flags go unused.
    if (card != 0) return card;

    // The card.
    int len = Len(me, suit);
    // Trying to win with two or more cards: we duck when we cannot beat the table, and play just
    // over an honour above rank 9.
    if (len > 1 && f.take) {
        if (f.top < f.trickRank) {
            AddWhy("Although we would like to take this trick our highest does not beat the high card "
                   "on the table, so duck it ");
            return ChooseLowCard(suit);
        }
        if (f.trickRank > 9 && f.top > f.trickRank) {
            AddWhy("Although we would like to take this trick the high card on the table is a face "
                   "card, so lowest over ");
            return NextHigherCard(suit, f.trickRank);
        }
        if (f.top > ho && f.cover && CardRank(NextHigherCard(suit, f.trickRank)) > f.trickRank) {
            AddWhy("We should cover the high card played so far. ");
            return NextHigherCard(suit, f.trickRank);
        }
        if (f.top > ho) {
            AddWhy("Our highest card beats anything out there, so go high ");
            return HighIfItWins(suit);
        }
        // No outstanding card between our top two means they are equals, so playing the higher
        // costs nothing.
        if (CountOutBetween(suit, CardRank(MyHighest(suit)), CardRank(MySecondHighest(suit))) == 0) {
            AddWhy("Our highest card and our second highest card are the same, so go high ");
            return HighIfItWins(suit);
        }
        // With a third card equal to the second, the card just over the table card can win without
        // giving up the top.
        if (len > 2 &&
            CountOutBetween(suit, CardRank(MySecondHighest(suit)), CardRank(MyThirdHighest(suit))) == 0) {
            AddWhy("We have more than 2, ");
            AddWhy("our 2nd and 3rd card are the same, so play the lowest card over the high card "
                   "played so far. ");
            return NextHigherCard(suit, f.trickRank);
        }
        if (len > 2) {
            AddWhy("We have more than 2, ");
            AddWhy("our 2nd and 3rd not card are the same, so duckit ");
            return ChooseLowCard(suit);
        }
        AddWhy("Although we would like to take this trick and our highest beats the high card on the "
               "table, the highcard is less than a jack or our highest is less than the highcard and "
               "our highest is less than the highest out, we have 2 " +
               SuitName(suit, 0) + " so let`s duckit. ");
        return ChooseLowCard(suit);
    }
    // Covering is skipped when partner's singleton already wins, when partner holds the touching
    // card and we have few winners, or when our cover would beat partner's own winner.
    if (len > 1 && f.cover) {
        int over = NextHigherCard(suit, f.trickRank);
        if (f.ptop > ho && Len(p, suit) == 1) {
            AddWhy("Our partner`s highest is higher than the highest out and he has only one, we will "
                   "duck it instead of covering. ");
            return ChooseLowCard(suit);
        }
        if (TouchingInOtherHand(over) && OurCardsAbove(suit, SecondHighestOut(suit)) < 4) {
            AddWhy("Our partner has the same card and we have less then three in the suit that was "
                   "lead, we will duck it instead of covering");
            return ChooseLowCard(suit);
        }
        if (CardRank(over) > f.ptop && ((f.ptop > ho && ho != 0) || f.ptop > f.trickRank)) {
            AddWhy("Covering would steal this from our partner, we will duck it instead of covering");
            return ChooseLowCard(suit);
        }
        AddWhy("We should cover the high card played so far. ");
        return over;
    }
    if (len > 1) {
        // In no trump we cover only if we hold the card exactly one rank above the table card;
        // with trickRank 11 we need rank 12.
        if (NoTrumpContract() && f.trickRank < 13 && SeatHolds(me, suit, f.trickRank + 1)) {
            AddWhy("We should cover the high card played so far. ");
            return NextHigherCard(suit, f.trickRank);
        }
        AddWhy("Second hand low. ");
        return ChooseLowCard(suit);
    }
    // When void we ruff only if take was set; otherwise we discard.
    if (len == 0) {
        if (HasTrump(me) && f.take) {
            AddWhy("trump it rules ");
            return ChooseRuff(me);
        }
        AddWhy("sluff rules. ");
        return ChooseDiscard(me);
    }
    return 0;
}

// Last to play, so the outcome of the trick is known: we never overtake a winning partner, and
// otherwise we win as cheaply as the plan allows.
int FourthPosition(Follow& f) {
    AddWhy("in the fourth position, ");
    int suit = f.suit, me = f.me;
    if (f.partnerWinning) {
        AddWhy("our partner is already taking this trick ");
        if (Len(me, suit) > 0) {
            AddWhy("we have some left so duckit ");
            return ChooseLowCard(suit);
        }
        AddWhy("cant follow suit ");
        return ChooseDiscard(me);
    }
    AddWhy("and our partner is not taking this trick. ");
    AddWhy("We have ");
    if (Len(me, suit) > 1) {
        AddWhy("more than one ");
        // The opponents have ruffed a side suit, so nothing we hold in it can win.
        if (!NoTrumpContract() && WinningSuit() == f.t && suit != f.t) {
            AddWhy("this trick has been trumped, so duck it. ");
            return ChooseLowCard(suit);
        }
        // When the card just below partner's top is also our cheapest winner and partner's top
        // beats everything out, we win high and keep the lower card.
        if (NextLowerCard(suit, f.ptop) == CheapestWinner(suit) && f.ptop > HighestOut(suit)) {
            AddWhy("we can take this trick without using our top card, but let`s save the entry to "
                   "our partner`s hand, so take it high. ");
            return HighIfItWins(suit);
        }
        if (f.top > f.trickRank) {
            AddWhy("we can take this trick, so take it low. ");
            return CheapestWinner(suit);
        }
        AddWhy("we can not take this trick, so duck it. ");
        return ChooseLowCard(suit);
    }
    if (Len(me, suit) == 0) {
        if (NoTrumpContract()) {
            AddWhy("none, and no trump is trup so sluff rules ");
            return ChooseDiscard(me);
        }
        if (HasTrump(me)) {
            AddWhy("none, so let`s trump. ");
            return ChooseRuff(me);
        }
        AddWhy("none, and we have no trump so sluff rules ");
        return ChooseDiscard(me);
    }
    return 0;
}

// Entered from ThirdPosition when our top card beats the highest out, exactly one outstanding card
// sits between our top two, fewer than 12 cards of the suit have been seen, and finessing is still
// allowed this trick.
int ThirdFinesse(Follow& f) {
    int suit = f.suit;
    AddWhy("We want to look to see if we can finesse because we have only one card higher than the "
           "highest out, and we have not seen all of this suit. ");
    int ho = HighestOut(suit);
    // r1 is the rank of our top winner and r2 the rank of our next lower card; a finesse plays the
    // r2 card and keeps r1.
    int r1 = CardRank(HighIfItWins(suit));
    int r2 = CardRank(NextLowerCard(suit, r1));
    int partnerCard = G.TrickCard[f.partner];
    // Both r1 and r2 beat the table, and the defence has at least one spare trick, so a failed
    // finesse can be afforded.
    if (r2 > f.trickRank && DefenceSpareTricks() >= 1) {
        AddWhy("We have at least 2 cards that can take this trick right now ");
        if (CountOutBetween(suit, r1, r2) > 0) {
            AddWhy("and they are not adjacent. ");
            // Counts outstanding cards between the highest out and the card NextLowerCard finds
            // below it; 0 means our finesse card touches it.
            int gapBelowTop = CountOutBetween(suit, ho, CardRank(NextLowerCard(suit, ho)));
            // Holding the card exactly one rank above the winner, and not needing to take, we
            // cover with that card.
            if (f.trickRank < 13 && SeatHolds(f.me, suit, f.trickRank + 1) && !f.take) {
                AddWhy("We can cover the card that is taking the trick. ");
                return MakeCard(suit, f.trickRank + 1);
            }
            if (gapBelowTop == 0) {
                int card = 0;
                if (f.partnerWinning) {
                    // In trumps with 11 or 12 seen, the player behind not known void, and the
                    // highest out above partner's card, we play for the drop.
                    if (suit == f.t && CountSeen(f.me, suit) >= 11 && CountSeen(f.me, suit) <= 12 &&
                        !KnownVoid(f.lho, suit) && ho > CardRank(partnerCard)) {
                        AddWhy("Play for the drop. ");
                        card = HighIfItWins(suit);
                    } else if (CountOutBetween(suit, f.trickRank, r2) == 0) {
                        AddWhy("We wanted to finesse but our partner beat us to it. ");
                        card = ChooseLowCard(suit);
                    }
                }
                if (card == 0) {
                    AddWhy("We have a finesse, take it. ");
                    card = NextLowerCard(suit, r1);
                }
                return card;
            }
            // A gap of one in trumps with trump worry in the plan leads to the double finesse card
            // just below the highest out.
            if (gapBelowTop == 1 && suit == f.t && G.Plan.TrumpWorry) {
                AddWhy("Take double finesse, because we are worried about the trump situation. ");
                return NextLowerCard(suit, ho);
            }
            if (f.take) {
                AddWhy("Third hand high. ");
                return HighIfItWins(suit);
            }
            AddWhy("Play our third highest, if we have that many. ");
            return NextLowerCard(suit, r2);
        }
        // Our two winners touch each other and the table card, and partner is winning, so we lose
        // nothing by ducking.
        if (CountOutBetween(suit, r2, f.trickRank) == 0 && f.partnerWinning) {
            AddWhy("and they are adjacent. and adjacent to the high card which is our partner`s, so "
                   "duck it ");
            return ChooseLowCard(suit);
        }
        AddWhy("and they are adjacent, and not adjacent to the high card or the high card is not our "
               "partner`s ");
        return NextLowerCard(suit, r1);
    }
    AddWhy("we only have one card above the high card, ");
    // Only one of our cards beats the table. With partner winning and cards still out, the gap
    // between our top and the table card (between) decides whether to duck.
    if (f.partnerWinning && CountSeen(f.me, suit) < 12) {
        AddWhy("our partner is taking this trick and there are still some out ");
        int between = CountOutBetween(suit, f.top, f.trickRank);
        // Partner is void and the defence has fewer than two spare tricks, so we win now.
        if (Len(f.partner, suit) == 0 && DefenceSpareTricks() < 2) {
            AddWhy("since we can only lose one trick or less, and our partner is now out, we can not "
                   "finesse this. ");
            return HighIfItWins(suit);
        }
        if (between == 1) {
            AddWhy("and we have the second card over the high card, we will duck it ");
            return ChooseLowCard(suit);
        }
        // A gap above 2 in trumps, when partner's card ranks above what he still holds (ptop),
        // leads to a duck.
        if (between > 2 && CardRank(partnerCard) > f.ptop && suit == f.t) {
            AddWhy("our high card is at least 3 pts higher than the highcard and our partner played his "
                   "highest card and the suit is trump, so duck it ");
            return ChooseLowCard(suit);
        }
        if (f.top < f.trickRank && between == 0) {
            AddWhy("our highest cant take this trick, and we have the card adjacent below the high "
                   "card, so duck it ");
            return ChooseLowCard(suit);
        }
        if (f.top > f.trickRank && between == 0) {
            AddWhy("we have the card adjacent above the high card as our highest card, so duck it ");
            return ChooseLowCard(suit);
        }
        AddWhy("and we don`t have the second card over the high card, or our high card is not more "
               "than 2 pts higher than the highcard or our partner did not play his highest card and "
               "the suit is not trump, our highest can take this trick or we don`t have the card "
               "adjacent below the high card, we don`t have the card adjacent above the high card as "
               "our highest card, so take it high ");
        return HighIfItWins(suit);
    }
    AddWhy("ethier our partner is not taking this or we have seen at least 11 " + SuitName(suit, 0));
    if (f.top > f.trickRank) {
        AddWhy("our highest is higher than the highcard rank, take it high ");
        return HighIfItWins(suit);
    }
    AddWhy("our highest is not higher than the highcard rank, duck it ");
    return ChooseLowCard(suit);
}

// Splits on whether we can follow. When following, it sets take from entries, losers, winners and
// the table card, then tries a trump trap, ducking behind partner, finesse checks and finally
// third hand high. When void, it decides between a ruff and a discard.
int ThirdPosition(Follow& f) {
    AddWhy("in the third position. ");
    int suit = f.suit, me = f.me, p = f.partner, t = f.t;
    bool trumpContract = !NoTrumpContract();
    int partnerCard = G.TrickCard[p];
    int partnerRank = CardRank(partnerCard);
    if (Len(me, suit) > 0) {
        AddWhy("We have to follow suit, ");
        AddWhy("and we have a choice. ");
        // take is cleared because only this routine's own tests decide it here.
        f.take = false;
        int ho = HighestOut(suit);
        int card = 0;
        // The player behind is out of both the suit and trumps: win it where entries are short.
        if (trumpContract && KnownVoid(f.lho, t) && KnownVoid(f.lho, suit) &&
            EntryCount(me, -1) > EntryCount(p, -1)) {
            f.take = true;
            AddWhy("trump is not no trump, the last player is out of both this suit and trump, and our "
                   "partner has more entries than we do, so take trick is true ");
        }
        // Late in No Trump: win in the hand with more losers when partner has no entry.
        if (!trumpContract && G.TricksPlayed > 7) {
            // CountLosers refreshes the SuitInfo losers before both hands' totals are summed
            // across the four suits.
            CountLosers();
            int pl = 0, ml = 0;
            for (int s = 1; s <= 4; ++s) pl += G.SuitInfo[p][s].Losers, ml += G.SuitInfo[me][s].Losers;
            // The card chosen here is only returned after the take checks below, which do not
            // change it.
            if (pl <= ml && EntryCount(p, -1) == 0) card = HighIfItWins(suit);
        }
        // Winners to cash in our hand and no way to partner: win the trick.
        if (CardRank(MyHighest(suit)) > ho && EntryCount(p, 0) == 0 && OutstandingCount(t) == 0) {
            CountWinners();
            if (G.Plan.MyWinners > 1) f.take = true;
        }
        if (f.trickRank < ho) {
            AddWhy("The highest card played so far is less then the highest card out in this suit. We "
                   "want to take this if we can. ");
            f.take = true;
        }
        if (card != 0) return card;
        // Trump trap: king and queen out, hold up the ace.
        bool tenHere = SeatHolds(me, t, Ten) || SeatHolds(p, t, Ten) || partnerCard == MakeCard(t, Ten);
        // Trump lead with the ace in our hand, exactly two opponent trumps above the jack, the ten
        // on our side, and fewer than two spare defence tricks: the ace is held back.
        if (trumpContract && suit == t && SeatHolds(me, t, Ace) && OpponentCardsAbove(t, Jack) == 2 &&
            tenHere && DefenceSpareTricks() < 2) {
            AddWhy("because the king and queen are out and we cant lose many we need to pass on the ace "
                   "so we can be sure to trap one of them. ");
            // We play the ten only if an outstanding card lies between it and partner's card. When
            // partner played the ten, or a card lies under the one below the highest out, we play
            // low.
            if (SeatHolds(me, t, Ten) && CountOutBetween(t, Ten, partnerRank) > 0) return MakeCard(t, Ten);
            if (partnerCard == MakeCard(t, Ten)) return ChooseLowCard(suit);
            int under = NextLowerCard(t, HighestOut(t));
            if (CountOutBetween(t, CardRank(under), partnerRank) > 0) return ChooseLowCard(suit);
            return under;
        }
        if (f.partnerWinning && !f.take) {
            AddWhy("our partner is taking this trick, so duckit ");
            return ChooseLowCard(suit);
        }
        // Whether a finesse is off this trick.
        auto& nf = G.Plan.NoFinesseThisTrick;
        // nf set to -1 turns off the finesse hand-off below for this trick, since DeclarerFollow
        // resets it to 0.
        if (AllTricksOurs() ||
            (DefenceSpareTricks() == 1 && trumpContract &&
             OpponentCardsAbove(t, NthHighestOurs(t, 1)) > 0))
            nf = -1;
        else if (Len(p, suit) == 1 && Len(me, suit) == 2) {
            if (PartnerHighestRank(suit) > ho) nf = -1;
        } else if (!trumpContract && MaxOpponentLength(suit) < OurCardsAbove(suit, ho)) {
            nf = -1;
        }
        bool rhoVoid = KnownVoid(f.rho, suit);
        int rhoCard = G.TrickCard[f.rho];
        int second = CardRank(MySecondHighest(suit));
        if (f.trickRank > f.top) {
            AddWhy("We can not take this trick, so duck it. ");
            return ChooseLowCard(suit);
        }
        // In trumps, with the player before us void and two opponent trumps above our second card,
        // we force the next player to use a high trump.
        if (trumpContract && suit == t && rhoVoid &&
            (OpponentCardsAbove(suit, second) == 2 ||
             (OpponentCardsAbove(suit, partnerRank) == 2 && OpponentCardsAbove(suit, second) >= 2)) &&
            OurCardsAbove(suit, ho) == 1) {
            if (CountOutBetween(suit, second, partnerRank) == 0) {
                AddWhy("We can not take this trick, so duck it. ");
                return ChooseLowCard(suit);
            }
            AddWhy("We need to force the next player high. ");
            return NextLowerCard(suit, ho);
        }
        // The player before us showed out without ruffing, so the missing cards lie with the
        // player after us.
        bool rhoOut = rhoVoid && CountSeen(me, suit) < 13 && CardSuit(rhoCard) != t;
        if (rhoOut && suit == t) {
            // All outstanding trumps are behind us and exactly one beats partner's card, so
            // ducking loses only that trick.
            if (OpponentCardsAbove(t, partnerRank) == 1 && CountSeen(me, t) < 11) {
                AddWhy("Since all the trump is behind us, and he is going to win one, duck it. ");
                return ChooseLowCard(suit);
            }
            AddWhy("We had better take this one. ");
            return HighIfItWins(suit);
        }
        if (rhoOut && suit != t) {
            if (f.partnerWinning && CountOutBetween(suit, CardRank(MyHighest(suit)), partnerRank) == 0 &&
                !f.take) {
                AddWhy("We have not seen all the " + SuitName(suit, 0) +
                       "and the player before is out, but our highest card is adjacent to our "
                       "partner`s card and he is taking the trick, so go low. ");
                return MyLowest(suit);
            }
            AddWhy("We have not seen all the " + SuitName(suit, 0) + "and the player before is out ");
            if (trumpContract) AddWhy("but did not trump, ");
            AddWhy("so go high. ");
            return HighIfItWins(suit);
        }
        // The hand-off condition to ThirdFinesse: a top card above the highest out with exactly
        // one outstanding card between it and our second card.
        if (CardRank(MyHighest(suit)) > ho &&
            CountOutBetween(suit, CardRank(MyHighest(suit)), second) == 1 && CountSeen(me, suit) < 12 &&
            !nf)
            return ThirdFinesse(f);
        // The player after us is void in trumps, so the cheapest winner is enough.
        if (trumpContract && suit == t && KnownVoid(f.lho, t)) {
            AddWhy("The player on our right is out of trump, ");
            if (!f.partnerWinning) {
                AddWhy("cover the defenders highcard. ");
                return CheapestWinner(suit);
            }
            AddWhy("our partner has this one, duck it. ");
            return ChooseLowCard(suit);
        }
        AddWhy("third hand high");
        // Under DeclarerPlan 1, a safe winner from length with partner void is cashed at once.
        if (G.DeclarerPlan == 1 && SafeWinner(me, suit, 0, 0) && Len(me, suit) > 1 && Len(p, suit) == 0) {
            AddWhy(".");
            return HighIfItWins(suit);
        }
        // We duck when our top touches partner's winning card of the suit led, or when a side suit
        // has already been ruffed.
        if ((CountOutBetween(suit, f.top, partnerRank) == 0 && partnerRank >= f.trickRank &&
             CardSuit(partnerCard) == suit) ||
            (G.TrickRuffed && suit != t)) {
            AddWhy(" unless are highest is the same as the card our partner has played.");
            return ChooseLowCard(suit);
        }
        AddWhy(".");
        return HighIfItWins(suit);
    }
    // Void in the suit led.
    AddWhy("We are out of " + SuitName(suit, 0));
    // Records our void in shared suit info; other code reads it through KnownVoid.
    G.SuitInfo[me][suit].KnownVoid = -1;
    // Void in a trump lead means there is nothing to ruff with, so we discard; in any other suit
    // we ruff.
    if (!f.partnerWinning && HasTrump(me)) {
        if (suit == t) {
            AddWhy("which is trump, so sluff rules");
            return ChooseDiscard(me);
        }
        AddWhy("and our partner is not taking this trick. ");
        if (KnownVoid(f.lho, suit)) {
            AddWhy("The player on our left is out of this suit ");
            AddWhy("and we have not seen more than 11, and our partner is not taking this trick, so "
                   "trump it. ");
        } else {
            AddWhy("the player about to play is not out of this suit, by seen in suit ");
        }
        return ChooseRuff(me);
    }
    if (NoTrumpContract()) {
        AddWhy("and there is no trump. ");
        return ChooseDiscard(me);
    }
    if (!HasTrump(me)) {
        AddWhy("and trump. ");
        return ChooseDiscard(me);
    }
    AddWhy("and our partner is taking this trick. ");
    // Partner's card beats everything out. We ruff only if the player behind can ruff too and we
    // hold enough top trumps to spare one.
    if (f.trickRank > HighestOut(suit)) {
        AddWhy("Our partner`s play is higher than the highest out and ");
        if ((KnownVoid(f.lho, suit) || CountSeen(me, suit) == 13) && !KnownVoid(f.lho, t)) {
            AddWhy("we know the player behind us is out of this suit too, but we don`t know if he is "
                   "out of trump. ");
            int hot = HighestOut(t);
            if (HighestRankOf(me, t) > hot) {
                AddWhy("We have the highest trump. ");
                int n = OurCardsAbove(t, hot);
                // Ruff when our trumps above the highest out are more than half the unseen trumps,
                // or when a cross ruff is in the plan; with 5 unseen, n must be at least 3.
                if (n > OutstandingCount(t) / 2 || G.Plan.CrossRuffOut) {
                    // One trump left against one outstanding and partner void in trumps: our trump
                    // is kept so it can draw theirs later.
                    if (CountSeen(me, t) == 12 && Len(me, t) == 1 && Len(p, t) == 0 &&
                        HighestRankOf(me, t) > hot) {
                        AddWhy("Since we have 1 trump and they have 1 trump, and if we lead trump we can "
                               "take theres let`s save ours. ");
                        return ChooseDiscard(me);
                    }
                    AddWhy("we have " + Str(n) +
                           " above the highest out which > half the number of trump we have not seen or "
                           "we can cross ruff out, so trump rules ");
                    return ChooseRuff(me);
                }
                AddWhy("we have " + Str(n) +
                       " above the highest out which < half the number of trump we have not seen and "
                       "we can not cross ruff out, so sluff rules ");
                return ChooseDiscard(me);
            }
            AddWhy("We don`t have the highest trump. ");
            return ChooseDiscard(me);
        }
        AddWhy("we don`t think the player behind us is out of this suit, and our partner is taking "
               "this trick ");
        return ChooseDiscard(me);
    }
    // Partner is losing this trick and we hold trumps, so we ruff.
    AddWhy("this trick is lost unless we trump ");
    return ChooseRuff(me);
}

// Position is one more than the cards already played; with two on the table it returns 3.
int TrickPosition() {
    int played = 0;
    for (int seat = 1; seat <= 4; ++seat)
        if (G.TrickCard[seat] != 0) ++played;
    return played + 1;
}

}  // namespace

// Entry point when a declaring-side seat must follow. It gathers the trick facts into Follow,
// picks the card by position, and returns it.
int DeclarerFollow() {
    Follow f;
    f.me = G.CurrentSeat;
    f.partner = PartnerOf(f.me);
    f.lho = PlayerAt(f.me, 1);
    f.rho = PlayerAt(f.me, -1);
    f.suit = G.SuitLed;
    f.t = G.TrumpSuit;
    f.top = HighestRankOf(f.me, f.suit);
    f.trickRank = WinningRank();
    f.ptop = HighestRankOf(f.partner, f.suit);
    // An empty slot reads as 0, so partnerWinning needs partner to have played first.
    f.partnerWinning = G.TrickCard[f.partner] != 0 && G.TrickCard[f.partner] == G.WinningCard;
    // WhyText is restarted each call, and the AddWhy calls append to it.
    G.WhyText = "We are on the offense ";
    int pos = TrickPosition();
    int card = 0;
    // Only 2 and 3 have their own routines; any other count goes to FourthPosition.
    if (pos == 2)
        card = SecondPosition(f);
    else if (pos == 3)
        card = ThirdPosition(f);
    else
        card = FourthPosition(f);
    // Cleared after every decision, so a no-finesse setting lasts for one trick only.
    G.Plan.NoFinesseThisTrick = 0;
    return card;
}

}  // namespace kestrel

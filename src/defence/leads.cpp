/*
 * Chooses and plays the defenders' lead: OpeningLead for the first trick and DefensiveLead for
 * later ones. Each sets G.CurrentSeat to the leader, because the helpers Holds and Top read that
 * seat, then walks a numbered chain of rules; most rules run only while card is still 0, and each
 * writes its reasoning into G.WhyText. Both end in PlayLead, which replaces a card IsLegalPlay
 * rejects with StandInCard, plays it and records the suit in G.Play.LastDefenceLeadSuit.
 * DefensiveLead's rule 4 later reads that suit back, so the two lead functions share it across
 * tricks.
 */
#include "defence/leads.h"

#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/driver.h"
#include "core/state.h"
#include "core/text.h"
#include "play/legal_play.h"
#include "play/discards.h"
#include "play/knowledge.h"

namespace kestrel {

namespace {

// Holds and Top look at G.CurrentSeat, not a passed seat, so they are only meaningful after the
// caller has set it; in No Trump IsSideSuit accepts every suit.
bool Holds(int suit) { return CountInSuit(G.CurrentSeat, suit) > 0; }
int Top(int suit) { return HighestRankOf(G.CurrentSeat, suit); }
bool IsSideSuit(int suit) { return NoTrumpContract() || suit != G.TrumpSuit; }

// The suit held whose top card is lowest.
int WeakestSuit(int seat) {
    // low starts at Ace and the test is strict, so a suit topped by the ace never qualifies, and 0
    // comes back when every held suit has its ace. Example: tops K in suit 4, 9 in suit 3, 9 in
    // suit 2, Q in suit 1 gives suit 3, since suit 2's nine does not beat the stored nine.
    int weakest = 0, low = Ace;
    for (int suit = 4; suit >= 1; --suit)
        if (CountInSuit(seat, suit) > 0 && HighestRankOf(seat, suit) < low) {
            weakest = suit;
            low = HighestRankOf(seat, suit);
        }
    return weakest;
}

// The longest suit, the stronger one on equal length; never a void.
int LongestSuit(int seat) {
    // Scanning from suit 4 down with strict comparisons means equal length and equal points keep
    // the higher-numbered suit; 0 is returned only when the seat holds no cards at all.
    int longest = 0;
    for (int suit = 4; suit >= 1; --suit) {
        const SuitInfoRec& s = G.SuitInfo[seat][suit];
        if (s.Length <= 0) continue;
        if (longest == 0 || s.Length > G.SuitInfo[seat][longest].Length ||
            (s.Length == G.SuitInfo[seat][longest].Length &&
             s.HighCardPoints > G.SuitInfo[seat][longest].HighCardPoints))
            longest = suit;
    }
    return longest;
}

// Among the side suits both the leader and the dummy hold, the one where dummy's top card is
// highest (or lowest); the first such suit on a tie.
int DummyTopSuit(bool highest) {
    // The scan runs from suit 1 up with strict comparisons, so on equal dummy tops the
    // lowest-numbered suit stays; 0 means no side suit is held by both the current seat and the
    // dummy.
    int found = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (!IsSideSuit(suit) || !Holds(suit) || CountInSuit(G.Dummy, suit) == 0) continue;
        int r = HighestRankOf(G.Dummy, suit);
        if (found == 0 || (highest ? r > HighestRankOf(G.Dummy, found)
                                   : r < HighestRankOf(G.Dummy, found)))
            found = suit;
    }
    return found;
}

// The declarer's bids of a suit count when he bid it at all, clubs only when bid twice.
bool DeclarerBid(int suit) {
    // Example: a single clubs bid by declarer gives false, a second one gives true, and one hearts
    // bid already gives true.
    int times = G.SuitInfo[G.Declarer][suit].TimesBid;
    return (times > 0 && suit != Clubs) || times > 1;
}

// Plays the lead; a rule that found no legal card gives way to the legal stand-in.
void PlayLead(int leader, int card) {
    if (!IsLegalPlay(leader, card)) card = StandInCard(leader);
    PlayCard(leader, card);
    // The suit is recorded only when play was not interrupted and the leader's trick card is set,
    // so an aborted lead leaves the previous defensive lead suit for rule 4 of DefensiveLead.
    if (G.PlayInterrupt == 0 && G.TrickCard[leader] != 0)
        G.Play.LastDefenceLeadSuit = CardSuit(G.TrickCard[leader]);
}

// The opening lead in No Trump from the best (or second) suit.
int NoTrumpOpeningLead(int leader) {
    // Returns 0 whenever it has no answer, letting OpeningLead fall through to its later rules; it
    // overwrites G.WhyText rather than appending.
    G.WhyText = "No Trump is trump, ";
    int best = G.SeatInfo[leader].MainSuit;
    int second = G.SeatInfo[leader].SecondSuit;
    int suit = best;
    // Switches to the second suit only when declarer bid the best suit and not the second one.
    if (best != 0 && DeclarerBid(best) && second != 0 && !DeclarerBid(second)) {
        suit = second;
        AddWhy("Declarer bid " + SuitName(best));
    }
    // With no main suit to lead, the longest suit decides instead.
    if (suit == 0) {
        AddWhy("we had no biddable suits, so 4th down for our longest &strongest");
        return MyFourthHighest(LongestSuit(leader));
    }
    // Four or more cards are needed; shorter suits hand back 0 so the later opening-lead rules
    // decide.
    if (CountInSuit(leader, suit) <= 3) return 0;
    AddWhy("we have at least 3 " + SuitName(suit));
    int top = Top(suit), next = CardRank(MySecondHighest(suit));
    // A third-highest card above nine means three cards of ten or higher. CountOutBetween of 0
    // means no outstanding card separates the top two. Examples: A K J leads the king, K Q J x
    // leads the king as highest, A Q J (king out) goes fourth down.
    if (CardRank(MyThirdHighest(suit)) > 9) {
        // Three honours: lead the top of the sequence, the king from ace-king.
        AddWhy(" above the ten ");
        if (CountOutBetween(suit, top, next) == 0) {
            AddWhy(" our top two are adjacent ");
            if (HasCard(suit, Ace) && HasCard(suit, King)) {
                AddWhy(" the King and the Ace, play the King. ");
                return MySecondHighest(suit);
            }
            AddWhy(" but not the King and the Ace, play high. ");
            return MyHighest(suit);
        }
        AddWhy(" our top two are not adjacent go fourth down. ");
        return MyFourthHighest(suit);
    }
    // Reached only with at most two cards above nine in the suit.
    if (top == King && HasCard(suit, Queen)) {
        AddWhy("and the King and Queen ");
        return MySecondHighest(suit);
    }
    // Example: A Q x x x x (six cards) leads the ace; A Q x x x (five) leads the fourth highest.
    if ((HasCard(suit, Ace) && HasCard(suit, Queen)) || top == King) {
        AddWhy("and the Ace and the King or Queen ");
        if (CountInSuit(leader, suit) > 5) {
            AddWhy("and this suit is longer than 5");
            return MyHighest(suit);
        }
        AddWhy("and this suit is shorter than 6");
        return MyFourthHighest(suit);
    }
    if (G.OpponentsBidCount[suit] == 0) {
        AddWhy("so 4th down from longest strongest");
        return MyFourthHighest(suit);
    }
    // Top of nothing only from a weakest suit the leader never bid; otherwise 0 passes control
    // back.
    int weakest = WeakestSuit(leader);
    if (weakest != 0 && G.SuitInfo[leader][weakest].TimesBid == 0) {
        AddWhy("Top of nothing. ");
        return MyHighest(weakest);
    }
    return 0;
}

// The suit dummy bid, by how often; sets leastBid when it was the least-bid of dummy's suits.
int DummysSuit(bool& leastBid) {
    // Counts dummy's suit bids (calls above 10 with strain 1 to 4) over rounds 1 to 7. The
    // lowest-numbered suit bid at least once but fewer times than the most-bid suit wins and sets
    // leastBid. Example: hearts twice and clubs once gives clubs with leastBid true.
    int count[5] = {};
    for (int round = 7; round >= 1; --round) {
        int strain = CallStrain(G.Calls[G.Dummy][round]);
        if (G.Calls[G.Dummy][round] > 10 && strain >= 1 && strain <= 4) ++count[strain];
    }
    int most = 0;
    for (int suit = 1; suit <= 4; ++suit)
        if (count[suit] > most) most = count[suit];
    leastBid = false;
    for (int suit = 1; suit <= 4; ++suit)
        if (count[suit] > 0 && count[suit] < most) {
            leastBid = true;
            return suit;
        }
    // All equally often: the suit whose count reached the top first, scanning back from round 7.
    int running[5] = {};
    // With equal counts the first suit to reach most while scanning back from round 7 wins; when
    // each was bid once that is dummy's latest suit. Returns 0 when dummy bid no suit.
    for (int round = 7; round >= 1; --round) {
        int strain = CallStrain(G.Calls[G.Dummy][round]);
        if (G.Calls[G.Dummy][round] > 10 && strain >= 1 && strain <= 4)
            if (++running[strain] == most) return strain;
    }
    return 0;
}

}  // namespace

// Ten opening-lead rules in order; a rule acts only while card is 0, although within rules 4 and 5
// later suits in the loop overwrite earlier ones.
void OpeningLead() {
    G.WhyText.clear();
    int card = 0;
    int leader = G.Leader;
    G.CurrentSeat = leader;
    int partner = PartnerOf(leader);
    InferPartnerLengths(leader);

    // The leader's side competed when the leader is the overcaller or advancer. Only partner's
    // first three calls are searched, and the loop stops at partner's first suit bid even when we
    // hold none of that suit.
    if (leader == G.Overcaller || leader == G.Advancer) {
        // 1. Our side competed: partner's first suit, or a suit the declaring side never bid.
        for (int round = 1; round <= 3; ++round) {
            int strain = CallStrain(G.Calls[partner][round]);
            if (G.Calls[partner][round] > 10 && strain >= 1 && strain <= 4) {
                card = MyHighest(strain);
                if (card != 0) G.WhyText = "Partner our partner`s first bid suit. ";
                break;
            }
        }
        // The loop stops at the first suit from 4 down that the opponents never bid and where our
        // top is below the queen, even if MyHighest gave no card.
        if (card == 0)
            for (int suit = 4; suit >= 1; --suit)
                if (G.OpponentsBidCount[suit] == 0 && Top(suit) < Queen) {
                    card = MyHighest(suit);
                    if (card != 0)
                        G.WhyText =
                            "The Offense never bid this suit and our highest is less than the "
                            "Queen.";
                    break;
                }
    } else {
        // 2. They took the contract from us: lead partner's suit.
        for (int suit = 4; suit >= 1; --suit)
            if (G.SuitInfo[partner][suit].TimesBid > 0) {
                card = MyHighest(suit);
                if (card != 0)
                    G.WhyText =
                        "They stole the contract, since our partner bid this suit let`s lead it. ";
                break;
            }
    }

    // 3. No Trump: the long suit.
    if (card == 0 && NoTrumpContract()) card = NoTrumpOpeningLead(leader);

    // 4. A short side suit, hoping to ruff; of several singletons the lowest suit's.
    bool sideVoid = false;
    // There is no break, so scanning from 4 to 1 leaves the lowest-numbered singleton below the
    // queen. sideVoid is only worked out when no earlier rule chose a card, and rule 9 reads it.
    if (card == 0) {
        for (int suit = 4; suit >= 1; --suit) {
            if (suit == G.TrumpSuit) continue;
            int n = CountInSuit(leader, suit);
            if (n == 0) sideVoid = true;
            if (n == 1 && Top(suit) < Queen) {
                card = MyHighest(suit);
                G.WhyText = SuitName(suit) + "has only one card it is not higher than the Jack. ";
            }
        }
    }

    // 5. Ace-king: the king.
    if (card == 0)
        for (int suit = 4; suit >= 1; --suit)
            if (HasCard(suit, Ace) && HasCard(suit, King)) {
                // No break, so of several ace-king suits the lowest-numbered one's king is led.
                card = MySecondHighest(suit);
                G.WhyText = "We have has both the Ace and King of " + SuitName(suit);
            }

    // 6. The suit dummy bid the least.
    if (card == 0) {
        bool leastBid = false;
        int suit = DummysSuit(leastBid);
        // Suits where we hold ace-queen or a king on top are left out, keeping those holdings away
        // from this rule. A doubleton leads its higher card; any other length leads low.
        if (suit >= 1 && suit <= 4 && suit != G.TrumpSuit &&
            !((HasCard(suit, Ace) && HasCard(suit, Queen)) || Top(suit) == King)) {
            if (CountInSuit(leader, suit) == 2) {
                card = MyHighest(suit);
                G.WhyText = "The Dummy bid " + SuitName(suit) + "and you have 2";
            } else {
                card = MyLowest(suit);
                if (card != 0)
                    G.WhyText = leastBid ? "The Dummy bid " + SuitName(suit) +
                                               "the least number of times. "
                                         : "The Dummy bid " + SuitName(suit) + ", so go low. ";
            }
        }
    }

    // 7. Our best suit.
    int best = G.SeatInfo[leader].MainSuit;
    // The best suit needs four or more cards topped by a ten or higher. Example: K Q x x leads the
    // queen's partner, the second highest; A Q x x or K J x x passes this rule by.
    if (card == 0 && best >= 1 && best <= 4 && best != G.TrumpSuit &&
        CountInSuit(leader, best) > 3 && Top(best) > 9) {
        if (Top(best) == King && HasCard(best, Queen)) {
            card = MySecondHighest(best);
            G.WhyText = "Your best suit is " + SuitName(best) +
                        "and your highest is the King and you also have the Queen";
        } else if (!((HasCard(best, Ace) && HasCard(best, Queen)) || Top(best) == King)) {
            card = MyFourthHighest(best);
            G.WhyText = "Your best suit is " + SuitName(best) +
                        "and you do not have 2 of the top 3, so 4th down from the longest "
                        "strongest";
        }
    }

    // 8. Our second suit.
    int second = G.SeatInfo[leader].SecondSuit;
    // Unlike rule 7, this rule does not exclude the trump suit.
    if (card == 0 && second >= 1 && second <= 4 && CountInSuit(leader, second) > 3 &&
        Top(second) > 9 &&
        !((HasCard(second, Ace) && HasCard(second, Queen)) || Top(second) == King)) {
        card = MyFourthHighest(second);
        G.WhyText = "Your second best suit is " + SuitName(second) +
                    "and you do not have the Ace and the King or Queen, so 4th down from the "
                    "second longest strongest";
    }

    // 9. Trump contract: top of nothing, or a small trump to cut dummy's ruffs.
    if (card == 0 && !NoTrumpContract()) {
        // Avoids leading trumps when we hold none, hold one of nine or higher, or have a side
        // void. Then it leads top of nothing from the weakest unbid suit; if that finds nothing,
        // card stays 0 for rule 10. Otherwise the smallest trump is led.
        int trumps = G.TrumpSuit;
        bool noTrumps = CountInSuit(leader, trumps) == 0;
        bool highTrump = Top(trumps) >= 9;
        if (noTrumps || highTrump || sideVoid) {
            int weakest = WeakestSuit(leader);
            if (weakest != 0 && G.SuitInfo[leader][weakest].TimesBid == 0) {
                card = MyHighest(weakest);
                G.WhyText = "Top of nothing, because ";
                AddWhy(noTrumps    ? "we have no trump. "
                       : highTrump ? "we have trump higher than an 8. "
                                   : "we have a void. ");
                AddWhy("So don`t lead trump. ");
            }
        } else {
            card = MyLowest(trumps);
            G.WhyText = "Smallest trump, force out dummys trump";
        }
    }

    // 10. Last resort: fourth best of the longest suit.
    if (card == 0) {
        // Fourth highest of the longest suit.
        int longest = LongestSuit(leader);
        card = MyFourthHighest(longest);
        G.WhyText = "Your best suit is " + SuitName(longest) +
                    "so 4th down from the second longest strongest";
    }

    PlayLead(leader, card);
}

// Thirteen rules for leads after the first trick, mostly tried only while card is 0; the rho
// branch of rule 8 can replace a card chosen earlier in that same rule.
void DefensiveLead() {
    G.WhyText.clear();
    int card = 0;
    int leader = G.Leader;
    G.CurrentSeat = leader;
    int partner = PartnerOf(leader);
    // lho plays right after us and rho plays last; only whether the dummy sits in one of these
    // seats is used below.
    int lho = PlayerAt(leader, 1), rho = PlayerAt(leader, -1);
    int trumps = G.TrumpSuit;
    bool noTrump = NoTrumpContract();
    InferPartnerLengths(leader);

    // Gives the rank of the card NextLowerCard finds below our top card in the suit, standing for
    // our second card in rules 6 and 7.
    auto secondRank = [](int suit) { return CardRank(NextLowerCard(suit, Top(suit))); };

    // 1. The last trick: our last card.
    if (G.TricksPlayed == 12)
        for (int suit = 1; suit <= 4 && card == 0; ++suit)
            if (Holds(suit)) {
                // With 12 tricks played one card remains, so the first held suit's highest is that
                // card.
                card = MyHighest(suit);
                G.WhyText = "Lead our last card. ";
            }

    // 2. Partner is out of trumps and the declaring side is not: draw their trumps.
    if (card == 0 && !noTrump && KnownVoid(partner, trumps) && !KnownVoid(G.Dummy, trumps) &&
        !KnownVoid(G.Declarer, trumps) && Holds(trumps)) {
        G.WhyText = "Trump is not no trump and our partner is out of trump but neither the dummy or "
                    "the declarer is out of trump ";
        // Cash the top trump when it beats every outstanding trump, otherwise lead the second
        // highest.
        if (Top(trumps) > HighestOut(trumps)) {
            card = MyHighest(trumps);
            AddWhy("our highest is higher than the highest out, so go high ");
        } else {
            card = MySecondHighest(trumps);
            AddWhy("our highest is not higher than the highest out, so second high ");
        }
    }

    // 3. No Trump: back to the suit of the opening lead, or through the dummy.
    if (card == 0 && noTrump) {
        G.WhyText = "Trump is no trump, ";
        // f is the suit of the opening lead; every No Trump branch below works from it.
        int f = OpeningLeadSuit();
        int dummyTop = HighestRankOf(G.Dummy, f);
        // Dummy holds a lone card above nine in f, so the lead aims just over it via
        // NextHigherCard.
        if (CountInSuit(G.Dummy, f) == 1 && dummyTop > 9 && Holds(f)) {
            AddWhy("the dummy has only 1 of the suit lead on the first trick, so lead the lowest "
                   "over the dummy card if possible, else go low ");
            card = NextHigherCard(f, dummyTop);
        } else if (Holds(f)) {
            // Our top two both beat every outstanding card, or more than 10 cards of f have been
            // seen, so the top card is cashed.
            if (Top(f) > HighestOut(f)) {
                if (CardRank(MySecondHighest(f)) > HighestOut(f)) {
                    AddWhy("we have some of the first lead suit, and our second highest is higher "
                           "than the highest out, play our highest ");
                    card = MyHighest(f);
                } else if (CountSeen(leader, f) > 10) {
                    AddWhy("we have some of the first lead suit, and our second highest is not "
                           "higher than the highest out, but we have seen at least 10, play our "
                           "highest ");
                    card = MyHighest(f);
                }
            }
            // Both dummy branches use the rank of dummy's top card in f, worked out before the
            // singleton test.
            if (card == 0 && rho == G.Dummy) {
                AddWhy("player on our right is the dummy, so lead the lowest over the dummy highest "
                       "card if possible, else go low in the first lead suit ");
                card = NextHigherCard(f, dummyTop);
            } else if (card == 0 && lho == G.Dummy) {
                AddWhy("player on our left is the dummy, ");
                // Three or more cards of f lead low; one or two lead high.
                if (CountInSuit(leader, f) > 2) {
                    AddWhy("we have more than 2 of the first lead suit, go low ");
                    card = MyLowest(f);
                } else {
                    AddWhy("we have less than 3 of the first lead suit, go high");
                    card = MyHighest(f);
                }
            }
        } else {
            AddWhy("we are out of the suit lead on the first trick ");
            // After more than 7 tricks, or when one more trick defeats the contract, the first
            // suit whose top beats every outstanding card is cashed.
            if (G.TricksPlayed > 7 || OneMoreTrickSets())
                for (int suit = 1; suit <= 4 && card == 0; ++suit)
                    if (Holds(suit) && Top(suit) > HighestOut(suit)) {
                        card = MyHighest(suit);
                        AddWhy("tricks played > 7 or any winning trick sets them lead our winner ");
                    }
            if (card == 0 && rho == G.Dummy) {
                // Dummy on our right: its lowest-topped shared side suit, led high when an
                // outstanding card beats our top and at least one more lies between them.
                int s = DummyTopSuit(false);
                if (s != 0 && HighestOut(s) > Top(s) &&
                    CountOutBetween(s, HighestOut(s), Top(s)) > 0) {
                    AddWhy("we leading through the declarer, to the dummys low suit, go high ");
                    card = MyHighest(s);
                }
            } else if (card == 0 && lho == G.Dummy) {
                int s = DummyTopSuit(true);
                if (s != 0) {
                    AddWhy("we leading through the dummy, to the dummys high suit, go second high ");
                    card = MySecondHighest(s);
                }
            }
            // Ties in length keep the lowest-numbered suit, since only a strictly longer suit
            // replaces it.
            if (card == 0) {
                int longest = 0;
                for (int suit = 1; suit <= 4; ++suit)
                    if (longest == 0 || CountInSuit(leader, suit) > CountInSuit(leader, longest))
                        longest = suit;
                AddWhy("cant lead through the dummys high suit or to his low suit, so we lead our "
                       "longest suit, the fourth down ");
                card = MyFourthHighest(longest);
            }
        }
    }

    // 4. Back to the suit the defence led last, unless the dummy ruffs it.
    int s = G.Play.LastDefenceLeadSuit;
    if (card == 0 && s >= 1 && s <= 4 && Holds(s)) {
        // Dummy ruffs when it is void in s, the contract has trumps and dummy still holds some.
        bool dummyRuffs = CountInSuit(G.Dummy, s) == 0 && !noTrump && CountInSuit(G.Dummy, trumps) > 0;
        // Skipped when dummy ruffs and plays second, or when dummy ruffs and partner cannot
        // overruff, either because partner is not known void in s or because partner is known void
        // in trumps.
        bool skip = (dummyRuffs && rho == G.Dummy) ||
                    (dummyRuffs && (!KnownVoid(partner, s) || KnownVoid(partner, trumps)));
        if (!skip) {
            AddWhy("The last defensive lead was " + SuitName(s, -1));
            if (CountInSuit(G.Dummy, s) > 0)
                AddWhy("The the dummy still has some of these. ");
            else if (!noTrump && CountInSuit(G.Dummy, trumps) == 0)
                AddWhy("The dummy is out of trump and this suit. ");
            else
                AddWhy("Our partmer has not shown out of trump yet, but he is out of this and plays "
                       "after the dummy who can trump. ");
            // If our top beats every outstanding card it is cashed; otherwise the card
            // NextLowerCard finds below it is led.
            if (HighestOut(s) < Top(s)) {
                AddWhy("We should go high with this because we have the highest in this suit. ");
                card = MyHighest(s);
            } else {
                if (CountInSuit(leader, s) > 1)
                    AddWhy("We should go second highest with this because we do not have the "
                           "highest in this suit. ");
                card = NextLowerCard(s, Top(s));
            }
        }
    }

    // 5. The suit partner signalled with his first discard.
    int signal = G.Play.DiscardSignalSuit[partner];
    // Partner's discard signal suit, led low when we still hold it.
    if (card == 0 && signal != 0 && Holds(signal)) {
        card = MyLowest(signal);
        AddWhy("we have some of our partner`s first sluffed suit ");
    }

    // 6. A suit already led that both declarer and the dummy still follow.
    for (int suit = 1; suit <= 4 && card == 0; ++suit) {
        // Only suits led before, where declarer is not known void and dummy still holds cards. If
        // our second card beats every outstanding card, the second highest is led while cards
        // remain out. If it does not, the top is led. If it does but none remain out, the suit is
        // passed over.
        if (!SuitLedBefore(suit) || KnownVoid(G.Declarer, suit) || CountInSuit(G.Dummy, suit) == 0 ||
            !Holds(suit))
            continue;
        int r2 = secondRank(suit);
        if (r2 > HighestOut(suit) && OutstandingCount(suit) > 0) {
            AddWhy("This suit has already been lead, we know the dummy is not out and we don`t "
                   "think the declarer is out ");
            AddWhy("our second highest card is higher than the highest out there is still at "
                   "least 1  " +
                   SuitName(suit) + "so lead our second highest ");
            card = MySecondHighest(suit);
        } else if (r2 <= HighestOut(suit)) {
            AddWhy("This suit has already been lead, we know the dummy is not out and we don`t "
                   "think the declarer is out ");
            AddWhy("our second highest card is not higher than the highest out so lead our "
                   "highest ");
            card = MyHighest(suit);
        }
    }

    // 7. A suit in which we hold the highest card.
    for (int suit = 1; suit <= 4 && card == 0; ++suit) {
        // Only suits where our top beats every outstanding card. With our second card also a
        // winner, the same dummy-ruff tests as rule 4 apply, and trumps are skipped if dummy or
        // declarer is known void of them. The second highest is led only while cards remain out,
        // else the next suit is tried.
        if (!Holds(suit) || Top(suit) <= HighestOut(suit)) continue;
        int r2 = secondRank(suit);
        if (r2 > HighestOut(suit)) {
            bool dummyRuffs = CountInSuit(G.Dummy, suit) == 0 && !noTrump &&
                              CountInSuit(G.Dummy, trumps) > 0;
            if (dummyRuffs && rho == G.Dummy) continue;
            if (dummyRuffs && (!KnownVoid(partner, suit) || KnownVoid(partner, trumps))) continue;
            if (!noTrump && suit == trumps &&
                (KnownVoid(G.Dummy, trumps) || KnownVoid(G.Declarer, trumps)))
                continue;
            if (OutstandingCount(suit) > 0) {
                card = MySecondHighest(suit);
                if (!noTrump && suit == trumps)
                    AddWhy("This suit has not already been lead and our second highest card is "
                           "higher than the highest out this suit is trump and we beleive both "
                           "offense players have some, we have not seen all of these so play our "
                           "second highest ");
                else
                    AddWhy("This suit has not already been lead and our second highest card is "
                           "higher than the highest out if the dummy is on our right and has some "
                           "or is out of trump of if the dummy is on our left and we believe our "
                           "partner might be able to over trump the dummy this suit is not trump, "
                           "we have not seen all of these so play our second highest ");
            }
        } else {
            card = MyHighest(suit);
            AddWhy("This suit has not already been lead and our second highest card is not higher "
                   "than the highest out. ");
        }
    }

    // 8. Lead through the dummy's strength, or up to its weakness.
    if (card == 0 && lho == G.Dummy) {
        AddWhy("We are leading through the dummy ");
        for (int suit = 1; suit <= 4; ++suit) {
            int top = Top(suit);
            // No break, so the highest-numbered partner-bid suit that qualifies wins. A qualifying
            // suit is one where dummy holds neither rank next to our top card.
            if (G.PartnerBidCount[suit] > 0 && Holds(suit) && !SeatHolds(G.Dummy, suit, top - 1) &&
                !SeatHolds(G.Dummy, suit, top + 1)) {
                card = MyHighest(suit);
                AddWhy(std::string("for Club to spade our partner bid") + SuitName(suit) +
                       "the dummy does not have one higher or lower than our highest card" +
                       "then go high ");
            }
        }
        if (card == 0) {
            // Fallback when leading through dummy: second highest in the shared side suit where
            // dummy's top is highest.
            int high = DummyTopSuit(true);
            if (high != 0) {
                card = MySecondHighest(high);
                AddWhy(SuitName(high) +
                       "is not trump it is the suit in which the dummy has the highest card, so "
                       "play second highest ");
            }
        }
    } else if (card == 0 && rho == G.Dummy) {
        AddWhy("We are leading through the declarer ");
        for (int suit = 1; suit <= 4; ++suit) {
            int top = Top(suit);
            if (G.PartnerBidCount[suit] > 0 && Holds(suit) && !SeatHolds(G.Dummy, suit, top - 1)) {
                card = MyHighest(suit);
                AddWhy(std::string("for Club to spade our partner bid") + SuitName(suit) +
                       "the dummy does not have one lower than our highest card" + "then go high ");
            }
        }
        // This test does not check card, so a qualifying low dummy suit replaces any partner-suit
        // card chosen just above. Example: our top Q, outstanding A and K, dummy's top lower: the
        // queen is led.
        int low = DummyTopSuit(false);
        if (low != 0 && HighestOut(low) > Top(low) &&
            CountOutBetween(low, HighestOut(low), Top(low)) > 0) {
            AddWhy(SuitName(low) + "is not trump it is the suit in which the dummy has the lowest card, " +
                   "and the highest out > our highest by 1, so play highest ");
            card = MyHighest(low);
        }
    }

    // 9. A small trump when the dummy is short of trumps.
    if (card == 0 && !noTrump && CountInSuit(G.Dummy, trumps) < 3 && Holds(trumps)) {
        AddWhy("leading to and through rules failed, trump is not no trump dummy has less than 3 "
               "trump, go low ");
        card = MyLowest(trumps);
    }

    // 10. Only one suit left.
    if (card == 0) {
        AddWhy("leading to and through rules failed, ");
        int held = 0, only = 0;
        for (int suit = 1; suit <= 4; ++suit)
            if (Holds(suit)) {
                ++held;
                only = suit;
            }
        // Exactly one suit held: lead its lowest.
        if (held == 1) {
            AddWhy("this is the only suit left, go low ");
            card = MyLowest(only);
        }
    }

    // 11. A suit nobody else holds.
    for (int suit = 1; suit <= 4 && card == 0; ++suit)
        if (Holds(suit) && CountSeen(leader, suit) == 13) {
            AddWhy("nobody else has any of these ");
            card = MyLowest(suit);
        }

    // 12. Partner may hold the card above ours: lead the second card of touching ones.
    for (int suit = 1; suit <= 4 && card == 0; ++suit) {
        if (!Holds(suit) || HighestOut(suit) <= Top(suit)) continue;
        // Applies where an outstanding card beats our top. The second highest is led when no
        // outstanding card lies between that card and our top, or when our top two touch. Example:
        // we hold Q J with the king out and the ace gone, so the jack is led.
        if (CountOutBetween(suit, HighestOut(suit), Top(suit)) == 0 ||
            CountOutBetween(suit, Top(suit), CardRank(MySecondHighest(suit))) == 0) {
            AddWhy("suit Club to spade, the high out > our highest I think if our two highest "
                   "cards are the same then play the little one ");
            card = MySecondHighest(suit);
        }
    }

    // 13. Nothing fits: the card we would discard.
    if (card == 0) {
        AddWhy("TOTAL DESPERATION GONE TO SLUFF !!!! ");
        // Every rule failed, so the card ChooseDiscard would throw away is led instead.
        card = ChooseDiscard(leader);
    }

    PlayLead(leader, card);
}

}  // namespace kestrel

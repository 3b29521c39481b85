/*
 * Picks the partnership's calls once a fit is known: FitCall estimates the combined points from
 * partner's shown range plus our points for the fit strain. It then jumps to 6 No Trump, hands off
 * to SlamConventionCall for an Ace ask, or bids game, an invitation or a part score by point
 * bands. SlamConventionCall plays three roles, chosen by G.AceAsker and G.GerberAsker: nobody has
 * asked yet, we asked, or partner asked. G.GerberMode, set to -1 by FitCall, makes it ask with 4
 * Clubs rather than 4 No Trump. GameReachedCall turns a call into Pass once our contract plus the
 * side's part score already makes game. Each routine writes its choice into Cell(x) and explains
 * it with AddWhy.
 */
#include <string>

#include "bidding/auction.h"
#include "bidding/call_rules.h"
#include "bidding/decisions.h"
#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel {

namespace {

// Either partner has bid the strain.
bool PartnershipBid(int x, int strain) {
    // Only call codes above 10 are read as bids with a strain; rounds 1 to 7 of both partners are
    // searched.
    int p = PartnerOf(x);
    for (int round = 1; round <= 7; ++round)
        for (int seat : {x, p})
            if (G.Calls[seat][round] > 10 && CallStrain(G.Calls[seat][round]) == strain) return true;
    return false;
}

// Partner has bid the suit.
bool PartnerBidSuit(int x, int suit) {
    // Same search as PartnershipBid, but over partner's calls only.
    int p = PartnerOf(x);
    for (int round = 1; round <= 7; ++round)
        if (G.Calls[p][round] > 10 && CallStrain(G.Calls[p][round]) == suit) return true;
    return false;
}

// The sentence that opens both ace-asking routes.
void SlamPointsSentence(int total) {
    AddWhy("We know of " + Str(total) + " points between us and we need " + Str(34) + " to look for slam. ");
}

// Back to the fit at its cheapest level, when the contract is not there already.
void BackToOurSuit(int x, int f, const std::string& why) {
    // Nothing is bid when the contract is already in the fit. The reason is added only when
    // BidAtMinimum reports that it placed a bid.
    if (CallStrain(G.Contract) == f) return;
    if (BidAtMinimum(x, f)) AddWhy(why);
}

}  // namespace

// Bids for x once FirstFit is set; returns at once if the seat is already decided or there is no
// fit.
void FitCall(int x) {
    int& call = Cell(x);
    if (!Undecided(x)) return;
    int p = PartnerOf(x);
    const SeatInfoRec& info = G.SeatInfo[x];
    int f = info.FirstFit;
    if (f == 0) return;
    AddWhy("We have found a fit! ");
    // Partner's assumed points from the range he has shown.
    int lo = G.SeatInfo[p].ShownMinPoints, hi = G.SeatInfo[p].ShownMaxPoints;
    int a = 0;
    bool defined = false;
    // Spread under 4 (e.g. 15 to 17) averages to 16 and marks the hand defined. Spread over 5
    // (e.g. 6 to 12) gives 6 + 3 = 9. A spread of 4 or 5 (e.g. 12 to 16) averages to 14 without
    // marking it defined.
    if (hi - lo < 4) {
        a = (hi + lo) / 2;
        defined = true;
        AddWhy("Since our partner`s point spread is defined, use his average. ");
    } else if (hi - lo > 5) {
        a = lo + 3;
        AddWhy("Since our partner`s point spread is so large, let`s add 3 to his minimum. ");
    } else {
        a = (hi + lo) / 2;
        AddWhy("Since our partner`s point spread is less than 6 points, Let`s average his minimum and his maximum. ");
    }
    // Looking for a slam, count only what partner has promised.
    int own = PointsForStrain(x, f);
    // Recounting with the minimum can drop the total back under 34. For example, range 13 to 15
    // averages 14, and with 20 of our own that reaches 34. Partner is then counted at 13, so t =
    // 33 and neither Ace ask below is taken.
    if (a + own >= 34) {
        a = lo;
        AddWhy("When we are going to look for a slam, we can`t add any points to our partner`s hand. ");
    }
    // Doubled in game already: nothing to decide.
    if (G.DoubleState != 0 && IsGameBid(G.Contract)) return;
    int t = a + own;
    // Four Aces, a strong hand and support for partner's suit: straight to 6 No Trump.
    if (IsSuitStrain(f) && PartnerBidSuit(x, f) && info.Aces == 4 && G.SuitInfo[x][f].Length >= 2 &&
        info.HighCardPoints >= 20) {
        // Returns even when 6 No Trump can no longer be bid, so this hand never reaches the point
        // bands.
        if (MinimumLevel(NoTrump) < 7) call = MakeBid(6, NoTrump);
        return;
    }
    // Slam values in a No Trump auction: ask for Aces with 4 Clubs.
    bool noTrumpSide = PartnershipBid(x, NoTrump);
    // The 4 Clubs ask needs 34 points and no Clubs bid by either partner. No Trump must also
    // appear in the auction with either the responder's first call not in No Trump or Clubs still
    // biddable below 4. The other way in is partner's last call being 3 No Trump with Clubs still
    // biddable below 5. GerberMode -1 makes SlamConventionCall choose 4 Clubs.
    if (t >= 34 && !PartnershipBid(x, Clubs) &&
        ((noTrumpSide && CallStrain(FirstCall(G.Responder)) != NoTrump) ||
         (noTrumpSide && MinimumLevel(Clubs) < 4) ||
         (LastCall(p) == MakeBid(3, NoTrump) && MinimumLevel(Clubs) < 5))) {
        SlamPointsSentence(t);
        G.GerberMode = -1;
        SlamConventionCall(x);
        return;
    }
    // Slam values otherwise: ask with 4 No Trump, unless the opponents have jumped on us or
    // partner opened No Trump.
    if (t >= 34 && (CallStrain(FirstCall(G.Opener)) != NoTrump || p != G.Opener) &&
        !G.SeatInfo[NextPlayer(x)].EverJumped && !G.SeatInfo[PlayerAt(x, -1)].EverJumped) {
        SlamPointsSentence(t);
        SlamConventionCall(x);
        return;
    }
    // Game, invitation or part score by the points we know of.
    int k = MinimumLevel(f);
    // 29 or more: bid game directly, 3 No Trump, 4 of a major, or 5 of a minor. The major goes to
    // 5 only when 4 is no longer available and we are a free bidder.
    if (t >= 29) {
        AddWhy("We know of " + Str(t) + " between us and we need " + Str(29) + " to go to the 5 level. ");
        if (f == NoTrump) {
            AddWhy("Game in No Trump is only the 3 level. ");
            if (k < 4) call = MakeBid(3, NoTrump);
        } else if (IsMajor(f)) {
            if (k < 5) {
                call = MakeBid(4, f);
                AddWhy("Game in major is only the 4 level. ");
            } else if (k < 6 && IsFreeBidder(x)) {
                call = MakeBid(5, f);
                AddWhy("Game in a major is only the 4 level, but they stole the bid, and we have points to go to the 5 "
                       "level. ");
            }
        } else {
            AddWhy("Game in a minor is only the 5 level ");
            if (k < 6) call = MakeBid(5, f);
        }
    } else if (t >= 26) {
        AddWhy("We know of " + Str(t) + " points between us and we need " + Str(26) + " to go to the 4 level. ");
        if (IsMinor(f)) {
            if (k < 5 && !defined) {
                if (BidAtMinimum(x, f))
                    AddWhy("Bid our fit to the 4 level so if our partner is at the high end of his range he can take "
                           "us to game. ");
            } else {
                call = Pass;
                if (defined) AddWhy("Because our partner has defined his hand and we can get to game, pass. ");
            }
        } else if (f == NoTrump) {
            AddWhy("Game in No Trump is only the 3 level. ");
            if (k < 4) BidAtMinimum(x, NoTrump);
        } else if (k < 5) {
            AddWhy("The suit is a major. ");
            if (IsFreeBidder(x)) {
                if (BidAtMinimum(x, f)) AddWhy("We are a free bidder. Bid lowest level, but not past game. ");
            } else {
                call = MakeBid(4, f);
                AddWhy("We are not a free bidder. Bid to game. ");
            }
        }
    } else if (t >= 23) {
        AddWhy("We know of " + Str(t) + " points between us and we need " + Str(26) + " to go past the 3 level. ");
        if (f == NoTrump) {
            AddWhy("Game in No Trump is only 3 level. ");
            if (k < 4) BidAtMinimum(x, NoTrump);
        } else {
            AddWhy("Bid our fit to the 3 level. ");
            if (k < 4) BidAtMinimum(x, f);
        }
    } else if (t >= 20 && hi - lo > 3) {
        AddWhy("This gives us a total of " + Str(t) + " points for the partnership. ");
        AddWhy("We know of more then 19 points and our partner`s range is 5 or more, keep the bidding open to the 2 "
               "level. ");
        if (k < 3) BidAtMinimum(x, f);
    } else {
        call = Pass;
        AddWhy("Giving us a total of " + Str(t) + " points for the partnership.");
    }
}

// FindFits runs first so FirstFit is current. The total counts only partner's minimum plus our
// points for the fit.
void SlamConventionCall(int x) {
    int& call = Cell(x);
    if (!Undecided(x)) return;
    int p = PartnerOf(x);
    const SeatInfoRec& info = G.SeatInfo[x];
    FindFits(x);
    int f = info.FirstFit;
    int m = G.SeatInfo[p].ShownMinPoints;
    int t = m + PointsForStrain(x, f);
    // The opponents doubled: no slam here.
    if (G.DoubleState != 0) {
        call = Pass;
        AddWhy("They doubled our partner`s last bid. We have no interest in a slam here. ");
        return;
    }
    // Nobody has asked yet: ask, bid the slam, or settle for game (there must be a fit to play).
    if (G.AceAsker == 0 && G.GerberAsker == 0) {
        if (f == 0) return;
        int k = MinimumLevel(f);
        // 36 or more: 4 Clubs when GerberMode is -1 and Clubs are still biddable below 5.
        // Otherwise 4 No Trump when GerberMode is 0. Failing both, 5 of the fit while k is under
        // 6.
        if (t >= 36) {
            AddWhy("We know of at least " + Str(36) + " points and can bid ");
            if (G.GerberMode == -1 && MinimumLevel(Clubs) < 5) {
                call = MakeBid(4, Clubs);
                AddWhy("4 Clubs. This is asking for aces, (Gerber). ");
            } else if (G.GerberMode == 0 && MinimumLevel(NoTrump) < 5) {
                call = MakeBid(4, NoTrump);
                AddWhy("4 No Trump. This is asking for aces, (Blackwood). ");
            } else if (k < 6) {
                call = MakeBid(5, f);
                AddWhy("Although we know of at least " + Str(36));
                AddWhy(" points, we can not bid 4 No Trump, so we will have to forget ");
                AddWhy("looking for a slam. ");
            }
            return;
        }
        AddWhy("We know of less than " + Str(36) + " points. ");
        if (info.Aces == 0 && IsMinor(f)) {
            if (k < 6) {
                call = MakeBid(5, f);
                AddWhy("We have no aces and our fit is in a minor, so bail out. ");
            }
        } else if (info.Aces == 1 && f == Clubs) {
            if (k < 6) {
                call = MakeBid(5, Clubs);
                AddWhy("We have only one ace and our fit is in Clubs, so bail out. ");
            }
        } else if (G.SeatInfo[p].ShownMaxPoints + PointsForStrain(x, f) < 38 && k < 7) {
            call = MakeBid(6, f);
            AddWhy("We have a small slam for sure, and almost no posibility of a grand slam. ");
        } else if (G.GerberMode == -1 && MinimumLevel(Clubs) < 4) {
            call = MakeBid(4, Clubs);
            AddWhy("Jumping to 4 Clubs now is asking for aces, (Gerber). ");
        } else if (G.GerberMode == 0 && MinimumLevel(NoTrump) < 5) {
            call = MakeBid(4, NoTrump);
            AddWhy("We can bid 4 No Ttrump. This is asking for aces, (Blackwood). ");
        } else {
            const char* forget = "We can not bid 4 No Trump so we will have to forget looking for a slam. ";
            if (IsMinor(f) && k < 6) {
                call = MakeBid(5, f);
                AddWhy(forget);
            } else if (IsMajor(f) && k < 5) {
                call = MakeBid(4, f);
                AddWhy(forget);
            } else if (IsMajor(f) && k < 6) {
                call = MakeBid(5, f);
                AddWhy(forget);
            }
        }
        return;
    }
    // We asked: read partner's reply and place the contract.
    if (G.AceAsker == x || G.GerberAsker == x) {
        if (f == 0) f = info.SecondFit;
        if (f == 0) return;
        int k = MinimumLevel(f);
        int mine = LastCall(x);
        // Replies are strain codes counted from Clubs. For example, a Diamonds reply reads as 1
        // Ace.
        int reply = CallStrain(LastCall(p)) - 1;
        if (mine == MakeBid(4, NoTrump) || mine == MakeBid(4, Clubs)) {
            bool blackwood = mine == MakeBid(4, NoTrump);
            // A total of exactly 36 takes the lower branch here, unlike the t >= 36 test above.
            if (t > 36) {
                AddWhy("Our partner has " + Str(reply) + " aces and we have " + Str(info.Aces) + ". ");
                // The king ask is made only while its bid, 5 No Trump after Blackwood or 5 Clubs
                // after Gerber, passes the level test on this line.
                bool kingAsk = blackwood ? MinimumLevel(NoTrump) < 6 : MinimumLevel(Clubs) < 5;
                if (reply + info.Aces == 4 && kingAsk && info.Kings + f > 4) {
                    AddWhy("That is all the aces. Let`s look for kings, since the number of kings our partner could have "
                           "allows us to stay at the 6 level, leaving the choice of 7 up to us. ");
                    if (blackwood) {
                        call = MakeBid(5, NoTrump);
                        AddWhy("Bid 5 No Trump. ");
                    } else {
                        call = MakeBid(5, Clubs);
                        AddWhy("Bid 5 Clubs. ");
                    }
                } else if (reply + info.Aces == 4 && info.Kings >= 3 && k <= 7) {
                    call = MakeBid(7, f);
                    AddWhy("That is all the aces, and we have at least 3 kings. Go grand slam! ");
                } else if (reply + info.Aces >= 3) {
                    if (k < 7) {
                        call = MakeBid(6, f);
                        AddWhy("They have an ace, or we don`t have enough kings to go looking for them in our partner`s "
                               "hand. We`ll have to settle for a small slam. ");
                    } else {
                        BackToOurSuit(x, f, "Just go back to our suit. Somehow we have blown it. ");
                    }
                } else if (CallStrain(G.Contract) != f) {
                    if (BidAtMinimum(x, f)) {
                        AddWhy("They have more than 1 ace. ");
                        AddWhy("Go back to our suit. ");
                    }
                }
            } else {
                AddWhy("We know of less than " + Str(36) + " points. ");
                if ((reply + info.Aces >= 3 || f == NoTrump) && k < 7) {
                    call = MakeBid(6, f);
                    AddWhy("It looks like we have a small slam. ");
                } else {
                    BackToOurSuit(x, f, "Go back to our suit. ");
                }
            }
        } else if (mine == MakeBid(5, NoTrump)) {
            // The king reply is read the same way as the Ace reply, Clubs for none.
            int kings = CallStrain(LastCall(p)) - 1;
            if (kings + info.Kings >= 3) {
                AddWhy("We`ve got three or more kings between us and all the ");
                AddWhy("ace! Let`s have some fun... ");
                if (k <= 7) call = MakeBid(7, f);
            } else {
                AddWhy("We haven`t got three or more kings between us. ");
                if (k < 7) {
                    call = MakeBid(6, f);
                    AddWhy("Settle for a small slam. ");
                } else {
                    BackToOurSuit(x, f, "Go back to our suit. ");
                }
            }
        } else if (mine == MakeBid(5, Clubs) && G.GerberAsker == x) {
            call = Pass;
        }
        return;
    }
    // Partner asked: answer with the strain code, Clubs for none up to No Trump for four.
    if (G.AceAsker == p || G.GerberAsker == p) {
        int asked = LastCall(p);
        if ((asked == MakeBid(4, NoTrump) || asked == MakeBid(4, Clubs)) && !IsFreeBidder(x)) {
            // For example, 2 Aces gives strain 3, bid at its cheapest level. A free bidder does
            // not answer and passes instead.
            int strain = info.Aces + 1;
            if (BidAtMinimum(x, strain))
                AddWhy("Our partner wants to know how many aces we have. Clubs = 0, Spades = 3. ");
        } else if ((asked == MakeBid(5, NoTrump) || asked == MakeBid(5, Clubs)) && !IsFreeBidder(x)) {
            int strain = info.Kings + 1;
            if (BidAtMinimum(x, strain))
                AddWhy("Our partner wants to know how many kings we have. Clubs = 0, Spades = 3. ");
        } else {
            call = Pass;
        }
    }
}

// Returns Pass in place of the given call when the contract already scores game with the part
// score; otherwise returns the call unchanged.
int GameReachedCall(int x, int call) {
    int p = PartnerOf(x);
    int side = SideOf(x);
    int ps = G.PartScore[side];
    // Not while asking for Aces, without a part score, or with slam values.
    if (call == MakeBid(4, NoTrump) || ps == 0 || G.AceAsker != 0 ||
        G.SeatInfo[p].ShownMinPoints + G.SeatInfo[x].Points >= 32)
        return call;
    // Only when our side holds the contract.
    int previous = G.BidRound > 1 ? G.Calls[x][G.BidRound - 1] : -1;
    if (G.Contract == 0 || (LastCall(p) != G.Contract && previous != G.Contract)) return call;
    int s = CallStrain(G.Contract), l = CallLevel(G.Contract);
    const SeatInfoRec& info = G.SeatInfo[x];
    InferPartnerLengths(x);
    int cl = IsSuitStrain(s) ? G.SuitInfo[x][s].Length + G.SuitInfo[p][s].ShownLength : 0;
    bool reached = false;
    // Trick scores: No Trump 40 plus 30 per later level, minors 20 and majors 30 per level. For
    // example, 2 Hearts with a part score of 40 gives 60 + 40 = 100 and passes when the combined
    // trump length is at least 7. Both No Trump arms also need NoTrumpOk set to 1.
    if (s == NoTrump)
        reached = (l >= 3 && info.NoTrumpOk == 1) || (40 + 30 * (l - 1) + ps >= 100 && info.NoTrumpOk == 1);
    else if (IsMinor(s))
        reached = (l >= 5 && info.FirstFit == s) || (20 * l + ps >= 100 && cl >= 7);
    else
        reached = (l >= 4 && info.FirstFit == s) || (30 * l + ps >= 100 && cl >= 7);
    return reached ? Pass : call;
}

}  // namespace kestrel

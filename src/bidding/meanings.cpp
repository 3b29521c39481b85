/*
 * Turns each auction call into a plain-English note on what it shows, and updates the caller's
 * shown point range in the shared game state G. DescribeCall checks that a call is pending for the
 * current seat and round, sets the user's roles, and builds the caller's wording. It then lets
 * SpecialCall handle ace or king asking and later game bids, and otherwise uses the section for
 * the caller's role: opener, responder, overcaller, advancer or none. Each section reads the
 * auction through G.Calls and the auction helpers, and writes ShownMinPoints and ShownMaxPoints of
 * G.CurrentSeat, so later calls read the partner's minimum set earlier. The text is appended to
 * the auction log for computer seats and replaces the user's note for the human seat.
 */
#include "bidding/meanings.h"

#include <algorithm>
#include <string>

#include "bidding/auction.h"
#include "bidding/call_rules.h"
#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel {

namespace {

// Ends each section's heading, and is appended twice after each computer entry in the auction log.
constexpr const char* kLineBreak = "\n";

// Points a partnership needs for game in a major or No Trump, in a minor, and for a slam
// try that asks for Aces or Kings.
constexpr int kMajorGame = 26, kMinorGame = 29, kAceAsking = 34, kKingAsking = 36;
// The high-card points of the whole pack.
constexpr int kPackPoints = 40;

// How the text names the caller.
struct Wording {
    std::string subject;  // "we " or "North "
    std::string Subject;  // "We " or "North "
    std::string verb;     // "are " or "is "
    std::string poss;     // "our ", "south`s " or "his "
    std::string role;     // "opener ", "overcaller ", ...
};


// The seat's latest bid of a strain (Pass, Double and Redouble skipped); 0 when none.
int LastBid(int seat) {
    // Walks the rounds from 7 down to 1, so the first value above 10 found is the most recent bid;
    // any value of 10 or less is skipped.
    for (int round = 7; round >= 1; --round)
        if (G.Calls[seat][round] > 10) return G.Calls[seat][round];
    return 0;
}

// The seat spoke before the opener in round 1, walking from the dealer to the opener.
bool PassedHand(int seat) {
    // With no opener yet, with the opener himself, or with no dealer set, the seat counts as not
    // passed.
    if (G.Opener == 0 || seat == G.Opener || G.Dealer < 1) return false;
    int x = G.Dealer;
    // Goes seat by seat through NextPlayer from the dealer; meeting the seat before the opener
    // means it called ahead of the opening. For example, if the dealer passes and the next seat
    // opens, the dealer is met first and counts as passed.
    for (int n = 0; n < 4; ++n, x = NextPlayer(x)) {
        if (x == G.Opener) return false;
        if (x == seat) return true;
    }
    // Reached only when four steps meet neither the opener nor the seat.
    return false;
}

// The seat's answer to the opening: its first chance after the opening.
int FirstResponseRound(int seat) { return PassedHand(seat) ? 2 : 1; }

// Whether the partnership has bid the strain before the seat's current call.
bool PartnershipBidStrain(int seat, int strain) {
    int partner = PartnerOf(seat);
    for (int round = 1; round <= 7; ++round) {
        // The seat's own call in the current round reads as -1, so the call being described never
        // counts as an earlier bid of its own strain; the partner's calls count in every round.
        int own = round == G.BidRound ? -1 : G.Calls[seat][round];
        if (own > 10 && CallStrain(own) == strain) return true;
        int his = G.Calls[partner][round];
        if (his > 10 && CallStrain(his) == strain) return true;
    }
    return false;
}

// Sets both bounds of the current seat at once; callers that change only one bound write the field
// directly, so the other keeps its earlier value.
void SetRange(int min, int max) {
    SeatInfoRec& me = G.SeatInfo[G.CurrentSeat];
    me.ShownMinPoints = min;
    me.ShownMaxPoints = max;
}

// Every section writes through this record, so it must be used while G.CurrentSeat is the caller
// being described, as DescribeCall ensures.
SeatInfoRec& Me() { return G.SeatInfo[G.CurrentSeat]; }

// A call that sets a minimum from partner's shown minimum never leaves the maximum below it: the
// maximum becomes the most partner's range allows, the pack less partner's minimum.
void KeepRangeUpright(int partnerMin) {
    // Acts only when a new minimum has overtaken the maximum. Example: a partner's minimum of 7
    // and a new minimum of 15 over a maximum of 12 give max(15, 40 - 7) = 33, so the range becomes
    // 15 to 33.
    SeatInfoRec& me = Me();
    if (me.ShownMaxPoints < me.ShownMinPoints)
        me.ShownMaxPoints = std::max(me.ShownMinPoints, kPackPoints - partnerMin);
}

// " 6 minimum and  10 maximum points. "
std::string MinMax() {
    // Reads the current seat's record, so it must be called after the section's changes for the
    // text to show the new range.
    return Str(Me().ShownMinPoints) + " minimum and " + Str(Me().ShownMaxPoints) + " maximum points. ";
}

// Used for calls after the round where any rule still narrows the range; the range is left as it
// stands.
std::string CannotTalk(const Wording& w) {
    return "Unless" + w.subject + w.verb + "going to game, " + w.subject +
           "can not talk about any more points. ";
}

// Seats other than the human are named from a table indexed by seat number, so x must be 1 to 4;
// DescribeCall checks this before any section runs.
Wording MakeWording(int x) {
    Wording w;
    // With HumanSeat 0, every seat is named in the third person.
    if (G.HumanSeat != 0 && x == G.HumanSeat) {
        w.subject = "we ";
        w.Subject = "We ";
        w.verb = "are ";
        w.poss = "our ";
    } else {
        static const char* names[] = {"", "South ", "West ", "North ", "East "};
        w.subject = w.Subject = names[x];
        w.verb = "is ";
        w.poss = x == South ? "south`s " : "his ";
    }
    // Roles are tested in the order opener, responder, overcaller, advancer. A seat with none
    // keeps an empty role, which SpecialCall still prints. An overcaller whose entry call is not a
    // bid is named a take-out doubler.
    if (x == G.Opener)
        w.role = "opener ";
    else if (x == G.Responder)
        w.role = "responder to the opener ";
    else if (x == G.Overcaller)
        w.role = EntryCall(x) <= 10 ? "take out doubler " : "overcaller ";
    else if (x == G.Advancer)
        w.role = EntryCall(G.Overcaller) <= 10 ? "responder to the take-out doubler "
                                               : "responder to the overcaller ";
    return w;
}

// ---------------------------------------------------------------------------------------
// The opener.

std::string OpenerFirstRound(const Wording& w, int c) {
    int s = CallStrain(c), l = CallLevel(c);
    // The exact No Trump openings are tested before the general four-level-or-higher No Trump
    // case, so each of them gets its own range.
    if (c == MakeBid(1, NoTrump)) {
        SetRange(16, 18);
        return "An opening bid of 1 No Trump indicates 16 to 18 points and a square hand. ";
    }
    if (c == MakeBid(2, NoTrump)) {
        SetRange(22, 24);
        return "An opening bid of 2 No Trump means 22 to 24 points and a square hand. ";
    }
    if (c == MakeBid(3, NoTrump)) {
        SetRange(25, 27);
        return "An opening bid of 3 No Trump means 25 to 27 points and a square hand. ";
    }
    if (s == NoTrump && l >= 4) {
        SetRange(28, 37);
        return "An opening bid of 4 or more No Trump means 28 to 37 points. ";
    }
    // Every one-level suit opening shares 13 to 24; OpenerRebid narrows it on the next call.
    if (IsSuitStrain(s) && l == 1) {
        SetRange(13, 24);
        return "An opening bid of 1 of any suit means 13 to 24 points. ";
    }
    // 2 Clubs is tested before the other two-level suits, so it reads 25 to 37 rather than the 9
    // to 12 of a weak two.
    if (c == MakeBid(2, Clubs)) {
        SetRange(25, 37);
        return "An opening bid of 2 Clubs means 25 to 37 points. ";
    }
    if (IsSuitStrain(s) && l == 2) {
        SetRange(9, 12);
        return "An opening bid of 2 of any suit other than Clubs means 9 to 12 points, with a nice "
               "long suit. This is a weak 2 bid.";
    }
    if (IsSuitStrain(s) && l >= 3) {
        SetRange(9, 13);
        return "An opening bid of 3 or more of any suit means 9 to 13 points, with a very long suit. "
               "This is a preemptive bid. " +
               w.Subject + w.verb + "really counting quick tricks and trump. " + w.Subject + w.verb +
               "probably down three tricks. ";
    }
    // Any call that no branch matches changes no range and adds no text.
    return "";
}

// Narrows the opener's range on his second call. It starts from the 13 to 24 left by a
// one-of-a-suit opening, uses the partner's shown minimum for game bids, and uses the jump,
// free-bid and suit-order helpers; the first branch that matches decides the text.
std::string OpenerRebid(const Wording& w, int x, int c) {
    int p = PartnerOf(x);
    int opening = FirstCall(x);
    int o = CallStrain(opening), ol = CallLevel(opening);
    int s = CallStrain(c);
    SeatInfoRec& me = Me();
    int partnerMin = G.SeatInfo[p].ShownMinPoints;
    bool jump = IsJumpBid(x, G.BidRound);
    bool rhoCalled = RhoCalledBefore(x, G.BidRound);
    // True only for a five-card-major opener who opened a minor; in that case several new-suit
    // branches below leave the range unchanged.
    bool fiveCard = FiveCardMajorOpener(x) && (o == Clubs || o == Diamonds);
    int partnerSuit = CallStrain(LastBid(p));
    // s > 0 is required before strains are compared; a suit counts as the partnership's when it is
    // the opening strain or the strain of the partner's latest bid.
    bool partnershipSuit = s > 0 && (s == o || s == partnerSuit);
    bool newSuit = IsSuitStrain(s) && !partnershipSuit;

    // A penalty double counts quick tricks and shows no new points.
    if (c == Double)
        return "Doubling on the second bid as an opener is a penalty double. It counts quick tricks, not points, "
               "and the points stay at" +
               Str(me.ShownMinPoints) + " minimum and" + Str(me.ShownMaxPoints) + " maximum. ";
    // After a No Trump opening the range is already exact.
    if (o == NoTrump) return "";
    // A two-level or higher opening told everything.
    if (ol >= 2)
        return w.Subject + "indicated everything by bidding 2 of a suit on the first round. " +
               "That means " + w.poss + "points stay at" + Str(me.ShownMinPoints) + " minimum and" +
               Str(me.ShownMaxPoints) + " maximum. ";
    // Passing partner's redouble of a major lets it stand.
    if (c == Pass && (o == Hearts || o == Spades) && LastCall(p) == Redouble)
        return std::string("Passing on the second bid as an opener means the hand has less than 16 points, "
                           "unless ") +
               w.poss + "partner redoubled; then it says nothing, and the points stay at" +
               Str(me.ShownMinPoints) + " minimum and" + Str(me.ShownMaxPoints) + " maximum. ";
    // A minimum opener passes.
    if (c == Pass) {
        // After a one-of-a-suit opening the minimum is still 13, so a pass leaves 13 to 15.
        me.ShownMaxPoints = 15;
        return "Passing on the second bid as an opener means the hand has less than 16 points. ";
    }
    // No Trump with a jump, or without.
    if (s == NoTrump && jump) {
        // A jump in No Trump replaces both bounds with 19 to 21; a plain No Trump only caps the
        // maximum at 15.
        SetRange(19, 21);
        return "Jumping in No Trump on the second bid as an opener means 19 to 21 points. ";
    }
    if (s == NoTrump) {
        me.ShownMaxPoints = 15;
        return "Biding No Trump on the second bid as an opener means less than 16 points. ";
    }
    // A suit the partnership has bid.
    if (partnershipSuit && rhoCalled && G.SeatInfo[p].JumpedLastBid == 0) {
        // A free bid in the partnership's suit, with the partner not having jumped last, raises
        // only the minimum; the maximum keeps whatever it had, such as the 24 from the opening.
        me.ShownMinPoints = 16;
        return "Bidding as a free bidder on the second bid as an opener means 16 to " +
               Str(me.ShownMaxPoints) + " points. ";
    }
    if (partnershipSuit && jump) {
        SetRange(16, 18);
        return "Jumping in a suit already bid by this partnership on the second bid as the opener "
               "means 16 to " +
               Str(me.ShownMaxPoints) + " points. ";
    }
    if (partnershipSuit && (c == MakeBid(4, Hearts) || c == MakeBid(4, Spades) ||
                            c == MakeBid(4, NoTrump) || c == MakeBid(3, NoTrump))) {
        // Example: a partner showing 6 minimum gives 26 - 6 = 20, so the range is 20 to 23.
        me.ShownMinPoints = kMajorGame - partnerMin;
        me.ShownMaxPoints = me.ShownMinPoints + 3;
        return "Biding No Trump or a major to game, when this partnership has already bid the suit, "
               "means we have" +
               Str(kMajorGame) + " points minus our partner`s minimum points of" + Str(partnerMin) +
               ", and a maximum of 3 points more. ";
    }
    if (partnershipSuit && (c == MakeBid(5, Clubs) || c == MakeBid(5, Diamonds))) {
        // Example: a partner showing 10 minimum gives 29 - 10 = 19, so the range is 19 to 22.
        me.ShownMinPoints = kMinorGame - partnerMin;
        me.ShownMaxPoints = me.ShownMinPoints + 3;
        return "Biding a minor to game, when this partnership has already bid the suit, means we have " +
               Str(kMinorGame) + " points minus our partner`s minimum points of" + Str(partnerMin) +
               ", and a maximum of 3 points more. ";
    }
    if (partnershipSuit) {
        // Any other call in a partnership suit is a plain rebid and caps the maximum at 15,
        // keeping the minimum of 13.
        me.ShownMaxPoints = 15;
        return "Since this partnership has already bid this suit and did not jump, the opener is"
               " only claiming 13 for the minimum points and 15 for the maximum points. ";
    }
    // A call that is neither a partnership suit nor a new suit, such as Redouble, leaves the range
    // alone and adds no text.
    if (!newSuit) return "";
    // A new suit after a Club opening, or a lower suit after a higher one.
    bool highThenLow = BidsHighThenLow(x);
    // Takes any new suit after 1 Clubs, and after other openings only a lower suit after a higher
    // one; the rest fall to the reverse case below.
    if (opening == MakeBid(1, Clubs) || highThenLow) {
        if (jump) {
            // A jump after high-then-low shows 19 to 21; after 1 Clubs it shows 22 to 24 unless
            // the five-card case applies, which keeps the range.
            if (highThenLow)
                SetRange(19, 21);
            else if (!fiveCard)
                SetRange(22, 24);
            return "Jumping to a different suit on the second bid as the opener means " + MinMax();
        }
        // Without a jump, competition from the right-hand opponent fixes 16 to 18 before the suit
        // order is looked at.
        if (rhoCalled) {
            SetRange(16, 18);
            return "As the opener and a free bidder, bidding a different suit on the second bid means " +
                   MinMax();
        }
        if (!highThenLow) {
            // Low then high after 1 Clubs raises only the minimum, to 16, unless the five-card
            // case applies.
            if (!fiveCard) me.ShownMinPoints = 16;
            return "Shifting from low the first time to high this time on the second bid as the "
                   "opener means " +
                   MinMax();
        }
        // High then low without a jump or competition caps the maximum at 15, keeping the minimum
        // of 13.
        me.ShownMaxPoints = 15;
        return "Shifting from high the first time to low this time on the second bid as the opener "
               "means " +
               MinMax();
    }
    // A reverse: a higher suit above the first one.
    if (!fiveCard) {
        // The five-card case keeps the range; otherwise a jumped reverse raises only the minimum
        // to 22, and a plain reverse shows 16 to 18.
        if (jump)
            me.ShownMinPoints = 22;
        else
            SetRange(16, 18);
    }
    return "Shifting from low the first time to high this time is a reverse and means " + MinMax();
}

// Chooses the text by G.BidRound: round 1 describes the opening, round 2 the rebid, and every
// later round gets only the no-more-points notice.
std::string OpenerSection(const Wording& w, int x, int c) {
    std::string t = w.Subject + w.verb + " the opener. " + kLineBreak;
    if (G.BidRound == 1) return t + OpenerFirstRound(w, c);
    if (G.BidRound == 2) return t + OpenerRebid(w, x, c);
    return t + CannotTalk(w);
}

// ---------------------------------------------------------------------------------------
// The responder.

std::string ResponderFirst(int x, int c) {
    // Works out the responder's first answer: the maximum defaults to 18, one branch of the chain
    // below sets the range and the lead words, and a passed hand is capped at the end.
    SeatInfoRec& me = Me();
    int opening = FirstCall(G.Opener);
    int oS = CallStrain(opening);
    int s = CallStrain(c), l = CallLevel(c);
    int openerMin = G.SeatInfo[G.Opener].ShownMinPoints;
    bool jump = IsJumpBid(x, G.BidRound);
    bool rho = RhoCalledBefore(x, G.BidRound);
    bool passed = PassedHand(x);
    // Default maximum for any branch that sets only the minimum, or that matches nothing.
    me.ShownMaxPoints = 18;
    std::string lead;
    const char* ending = "as the responder means ";
    // Turns false only when no branch applies; the default maximum still stands, but no text is
    // produced.
    bool matched = true;
    // Redouble and Double are tested first, so they are read the same whatever the opening.
    if (c == Redouble) {
        SetRange(13, 24);
        lead = "Redoubling on the first round ";
        ending = "means ";
    } else if (c == Double) {
        // The opponents' contract doubled for penalties: quick tricks, no new points.
        lead = "Doubling on the first round as the responder is a penalty double. It counts quick tricks, not "
               "points, and ";
        // The Double branch sets no range, so it keeps the default maximum of 18 and the earlier
        // minimum.
        ending = "means ";
    } else if (oS == NoTrump && s == NoTrump && l == 2) {
        // Two- and three-level No Trump over a No Trump opening come before the 1 No Trump
        // branches, which otherwise take every remaining call over 1 No Trump.
        SetRange(7, 9);
        lead = "Bidding the opener`s No Trump back at the 2 level on the first round as the responder ";
        ending = "means ";
    } else if (oS == NoTrump && s == NoTrump && l == 3) {
        // Example: an opener showing 16 minimum gives 26 - 16 = 10, so the range is 10 to 13.
        me.ShownMinPoints = kMajorGame - openerMin;
        me.ShownMaxPoints = me.ShownMinPoints + 3;
        lead = "Bidding the opener`s No Trump back at the 3 level on the first round as the responder "
               "means 26 minus the opener`s minimum points of " +
               Str(openerMin) + ", which ";
        ending = "means ";
    } else if (opening == MakeBid(1, NoTrump) && s == Clubs) {
        if (jump) {
            // A jump in Clubs sets only the minimum, to 8, under the default maximum of 18.
            me.ShownMinPoints = 8;
            lead = "Jumping in Clubs in response to the opener`s No Trump ";
        } else {
            SetRange(0, 7);
            lead = "Bidding Clubs without jumping to the opener`s No Trump ";
        }
    } else if (opening == MakeBid(1, NoTrump)) {
        if (jump) {
            SetRange(7, 18);
            lead = "Jumping in any suit other than Clubs in response to the opener`s No Trump ";
        } else {
            SetRange(0, 7);
            lead = "Bidding any suit other than Clubs without jumping in response to the opener`s No Trump ";
        }
    } else if (opening == MakeBid(2, NoTrump) && s == Clubs) {
        if (jump) {
            // Only the minimum of 3 is set; the default maximum of 18 stays.
            me.ShownMinPoints = 3;
            lead = "Jumping Clubs in response to the opener`s 2 No Trump ";
        } else {
            SetRange(0, 2);
            lead = "Bidding Clubs without jumping in response to the opener`s 2 No Trump ";
        }
    } else if (opening == MakeBid(2, NoTrump)) {
        SetRange(0, 2);
        lead = "Bidding any suit other than Clubs in response to the opener`s 2 No Trump ";
    } else if (opening == MakeBid(3, NoTrump)) {
        SetRange(0, 2);
        lead = "Bidding any response to the opener`s 3 No Trump ";
    } else if (opening == MakeBid(2, Clubs)) {
        // Over 2 Clubs, Pass and 2 Diamonds show 0 to 7; any other call sets a minimum of 8 under
        // the default maximum.
        lead = "Since our partner bid 2 Clubs the first round, ";
        if (c == Pass || c == MakeBid(2, Diamonds)) {
            SetRange(0, 7);
            lead += "passing or bidding Diamonds, ";
        } else {
            me.ShownMinPoints = 8;
            lead += "bidding any suit other than Diamonds, ";
        }
        ending = "means ";
    } else if (IsSuitStrain(oS) && s == oS) {
        // A raise of the opening suit: more with a free bid, a jump shows a limit raise.
        SetRange(6, 10);
        // Each later test overrides the one before, so a jump wins over a free bid. Example: an
        // unpassed hand's three-level jump raise after competition goes 6-10, then 10-12, then
        // 13-15.
        lead = "Raising the opener`s suit ";
        if (rho) {
            SetRange(10, 12);
            lead += "when a free bidder ";
            if (l >= 4) {
                SetRange(13, 18);
                lead += "and the level is greater than 3 ";
            }
        }
        if (jump) {
            SetRange(13, 15);
            lead += "by jumping ";
            if (passed) {
                SetRange(10, 12);
                lead += "after we passed already ";
            }
        }
    } else if (s == NoTrump) {
        // A passed hand's No Trump keeps the 6 minimum under a 12 maximum, or shows exactly 12
        // with a jump; an unpassed hand shows 13 to 15 with a jump or after competition.
        SetRange(6, 9);
        lead = "Bidding no trump ";
        if (passed) {
            me.ShownMaxPoints = 12;
            lead += "after we passed already ";
            if (jump) {
                SetRange(12, 12);
                lead += "by jumping ";
            }
        } else if (rho || jump) {
            SetRange(13, 15);
            lead += jump ? "by jumping " : "when a free bidder ";
        }
    } else if (c == Pass) {
        // A pass always sets the minimum to 0; the maximum is 10 after competition, 6 over a minor
        // opening, and 9 otherwise.
        me.ShownMinPoints = 0;
        if (rho) {
            me.ShownMaxPoints = 10;
            lead = "Passing when a freebidder ";
        } else if (oS == Clubs || oS == Diamonds) {
            me.ShownMaxPoints = 6;
            lead = "Passing when not a freebidder and when the opener bid a minor ";
        } else {
            me.ShownMaxPoints = 9;
            lead = "Passing when not a freebidder and when the opener did not bid a minor ";
        }
    } else if (IsSuitStrain(s) && jump) {
        // A passed hand's jump to a new suit shows exactly 12; an unpassed hand's jump shows 19 to
        // 24.
        if (passed)
            SetRange(12, 12);
        else
            SetRange(19, 24);
        lead = "Jumping to a new suit ";
    } else if (IsSuitStrain(s) && (l == 2 || rho)) {
        // Reached only without a jump: a two-level new suit, or any new suit after competition,
        // shows 10 to 18.
        SetRange(10, 18);
        lead = "A minimum bid at the 2 level or bidding as a free bidder ";
    } else if (IsSuitStrain(s) && l == 1) {
        SetRange(6, 18);
        lead = "Bidding at the 1 level ";
    } else {
        matched = false;
    }
    std::string t = matched ? lead + ending + MinMax() : "";
    // A passed hand has denied an opening.
    if (passed) {
        // Both bounds are capped at 13. Example: a passed hand's one-level suit at 6 to 18 ends as
        // 6 to 13.
        me.ShownMaxPoints = std::min(me.ShownMaxPoints, 13);
        me.ShownMinPoints = std::min(me.ShownMinPoints, 13);
        t += "If we passed on our first opportunity to bid, we can never claim more than 13 points "
             "maximum. ";
    }
    return t;
}

// Handles the responder's second call. The call in the first response round, which is round 2 for
// a passed hand, supplies the first answer that most branches depend on. Early returns mark
// answers that already said everything; after that, jumps, free bids and suit order set the new
// range.
std::string ResponderSecond(const Wording& w, int x, int c) {
    SeatInfoRec& me = Me();
    int p = PartnerOf(x);
    int opening = FirstCall(G.Opener);
    int oS = CallStrain(opening);
    int s = CallStrain(c), l = CallLevel(c);
    int openerMin = G.SeatInfo[G.Opener].ShownMinPoints;
    int partnerMin = G.SeatInfo[p].ShownMinPoints;
    int frRound = FirstResponseRound(x);
    int fr = G.Calls[x][frRound];
    bool jump = IsJumpBid(x, G.BidRound);
    std::string t = "This is the second bid of the responder. ";
    // A penalty double counts quick tricks and shows no new points.
    if (c == Double)
        return t + "Doubling as the responder on the second round is a penalty double. It counts quick tricks, "
                   "not points, and means no change in points. This hand still has " +
               MinMax();
    // After a No Trump opening the first answer said it all.
    if (oS == NoTrump) return t + w.Subject + "said everything there is to say by bidding Stayman. ";
    // A first-round raise: bidding on is like showing a new suit.
    if (fr > 10 && CallStrain(fr) == oS) {
        // Raising the opening suit again, when the opener's latest bid strain is lower than the
        // opening strain, is kept out of the new-suit treatment below.
        bool raisesAgainOverLower = s == oS && CallStrain(LastBid(G.Opener)) < oS;
        if (!raisesAgainOverLower && c != Pass) {
            t += "In the first round, " + w.subject + "raised the opener`s suit, so bidding again is like"
                 " showing a new suit. ";
            // Example: a 6 to 10 raise becomes 9 to 10, and the maximum then rises to 12 to keep a
            // width of 3.
            if (me.ShownMinPoints < 13 || IsFreeBidder(x)) {
                me.ShownMinPoints += 3;
                t += "Because the hand has less than 13 points, add 3 to the minimum points. ";
                if (me.ShownMaxPoints - me.ShownMinPoints < 3) {
                    me.ShownMaxPoints = me.ShownMinPoints + 3;
                    t += "To keep a minimum range of 3, raise the maximum points to 3 points over the "
                         "minimum. ";
                }
            }
        }
        return t;
    }
    // A first answer in No Trump, to 2 Clubs, or a pass without competition said it all.
    if (fr > 10 && CallStrain(fr) == NoTrump)
        return t + "The responder said it all with the No Trump bid in the first round. ";
    if (opening == MakeBid(2, Clubs))
        return t + "The responder said it all with the response to the opener`s 2 Club bid. ";
    // A first-round pass says it all only when no right-hand opponent had called before it; a pass
    // after competition falls through to the branches below.
    if (fr == Pass && !RhoCalledBefore(x, frRound))
        return t + "The responder said it all by passing when not a free bidder on the first round. ";
    // A pass now, or a first answer that was a call of substance.
    if (c == Pass || fr > 0) {
        if (c == MakeBid(4, NoTrump) && jump) {
            // Example: a partner's minimum of 16 gives 34 - 16 = 18, so the range is 18 to 24, six
            // points wide.
            me.ShownMinPoints = kAceAsking - partnerMin;
            me.ShownMaxPoints = me.ShownMinPoints + 6;
            return t + w.Subject + "jumped to 4 No Trump, bid Blackwood and needs" + Str(kAceAsking) +
                   " points minus " + w.poss + "partner`s minimum points. That means " + MinMax();
        }
        if (jump && (c == MakeBid(3, NoTrump) || c == MakeBid(4, Hearts) || c == MakeBid(4, Spades) ||
                     c == MakeBid(4, NoTrump))) {
            me.ShownMinPoints = kMajorGame - openerMin;
            me.ShownMaxPoints = me.ShownMinPoints + 3;
            return t + w.Subject + "jumped to the game level in a major or No Trump, which needs" +
                   Str(kMajorGame) + " points minus the opener`s minimum points. That means " + MinMax();
        }
        if (jump && (c == MakeBid(5, Clubs) || c == MakeBid(5, Diamonds))) {
            // Only the minimum changes here; the maximum keeps its earlier value.
            me.ShownMinPoints = kMinorGame - openerMin;
            return t + w.Subject + "jumped to the game level in a minor, which needs" + Str(kMinorGame) +
                   " points minus the opener`s minimum points. That means " + MinMax();
        }
        if (jump) {
            SetRange(16, 18);
            return t + w.Subject + "jumped on the second round, which means " + MinMax();
        }
        if (IsFreeBidder(x) && c != Pass) {
            me.ShownMinPoints = 10;
            return t + "Being a free bidder and bidding means the hand has " + MinMax();
        }
        if (c == Pass)
            return t + "Passing as the responder on the second round means no change in points. This "
                       "hand still has " +
                   MinMax();
        // A three-level strain that neither partner has bid before this call shows a minimum of
        // 10; any other call here returns only the heading.
        if (s > 0 && l == 3 && !PartnershipBidStrain(x, s)) {
            me.ShownMinPoints = 10;
            return t + "Naming a new suit means this hand has " + MinMax();
        }
        return t;
    }
    // He passed as a free bidder and bids now.
    if (s == oS && s > 0) {
        // Example: a maximum of 10 gives 7 to 10.
        me.ShownMinPoints = me.ShownMaxPoints - 3;
        return t + "Passing before and bidding now means this hand has the top of the range: " + MinMax();
    }
    if (s == NoTrump && jump && oS != Clubs) {
        SetRange(13, 15);
        return t + "Jumping No Trump after passing, when the opener`s first suit was not Clubs means " +
               MinMax();
    }
    if (s == NoTrump) {
        me.ShownMinPoints = 6;
        return t + "Bidding No Trump after passing the first time means " + MinMax();
    }
    // Both remaining tests need a minimum still at 0; a maximum under 11 lifts only the minimum to
    // 6, and otherwise the range becomes 10 to 12.
    if (me.ShownMinPoints == 0 && me.ShownMaxPoints < 11) {
        me.ShownMinPoints = 6;
        return t + "Narrow the range toward the top, this hand has " + MinMax();
    }
    if (me.ShownMinPoints == 0) {
        SetRange(10, 12);
        return t + "Narrow the range toward the top, this hand has " + MinMax();
    }
    if (BidsHighThenLow(x)) {
        SetRange(13, 15);
        return t + "Since we bid first high then low, this hand has " + MinMax();
    }
    SetRange(16, 18);
    return t + "Since we bid first low then high, this hand has " + MinMax();
}

// Splits the responder's calls by his own round. A passed hand's first call was the pass before
// the opening, so one is taken off G.BidRound. After the round's text, the passed-hand cap and the
// weak-two rule are applied to whatever range the round left.
std::string ResponderSection(const Wording& w, int x, int c) {
    SeatInfoRec& me = Me();
    bool passed = PassedHand(x);
    // Example: a passed hand answering on round 2 is in its own round 1.
    int round = G.BidRound - (passed ? 1 : 0);
    int opening = FirstCall(G.Opener);
    std::string t = w.Subject + w.verb + "the responder. ";
    if (round <= 1) {
        t += ResponderFirst(x, c);
    } else if (round == 2) {
        t += ResponderSecond(w, x, c);
    } else if (c != Pass) {
        // Later rounds: only a free bid after the opener's pass says more.
        if (IsFreeBidder(x) && LastCall(G.Opener) == Pass) {
            me.ShownMinPoints += 3;
            if (me.ShownMaxPoints - me.ShownMinPoints < 3) me.ShownMaxPoints = me.ShownMinPoints + 3;
            t += "Bidding on the third or subsequent round as a free bidderadds three to our minimum "
                 "points. ";
        } else {
            t += CannotTalk(w);
        }
    }
    // A passed hand can never show an opening.
    if (passed) {
        // These caps run after ResponderFirst's cap of 13, so a passed hand ends at most 11 to 12.
        // Example: 12 to 12 from a passed jump ends as 11 to 12.
        me.ShownMaxPoints = std::min(me.ShownMaxPoints, 12);
        me.ShownMinPoints = std::min(me.ShownMinPoints, 11);
    }
    // Over a weak two or a preempt the answers count quick tricks.
    if (IsSuitStrain(CallStrain(opening)) && CallLevel(opening) >= 2 && opening != MakeBid(2, Clubs)) {
        // Any suit opening at level 2 or higher, except 2 Clubs, sets the minimum to 0 after every
        // other change and leaves the maximum as set.
        me.ShownMinPoints = 0;
        t += "All responses to a weak 2 or preempt are based on quick tricks, not points. We declare "
             "none. ";
    }
    return t;
}

// ---------------------------------------------------------------------------------------
// The overcaller.

std::string OvercallerSection(const Wording& w, int x, int c) {
    // Counts the overcaller's calls from his entry round: k is 1 for the entry call, 2 for the
    // next, and so on. The entry call sets the range, the second call matters only after a
    // take-out Double, and later calls change the range only through the suit-order test.
    SeatInfoRec& me = Me();
    int p = PartnerOf(x);
    int entryRound = EntryRound(x);
    // With no entry recorded, or one after the current round, the current call is taken as the
    // entry, so k becomes 1.
    if (entryRound == 0 || entryRound > G.BidRound) entryRound = G.BidRound;
    int entry = G.Calls[x][entryRound];
    int k = G.BidRound - entryRound + 1;
    int opening = FirstCall(G.Opener);
    int oS = CallStrain(opening);
    int s = CallStrain(c), l = CallLevel(c);
    // Only an entry Double makes a take-out doubler; an entry bid is an overcall.
    bool takeout = entry == Double;
    std::string t = w.Subject + w.verb + (takeout ? " a takeout doubler. " : " an overcaller. ");
    if (k <= 1) {
        // The Double branches judge by the level and strain of G.Contract at the time of the call.
        int cs = CallStrain(G.Contract), cl = CallLevel(G.Contract);
        std::string lead;
        // A bid in the opener's strain is tested before the level tests, so even a four-level bid
        // in it reads 25 to 32.
        if (c > 10 && s == oS) {
            SetRange(25, 32);
            lead = "Bidding 2 in the opener`s suit as the overcaller means ";
        } else if (c == Double && oS == NoTrump) {
            // For a Double, a No Trump opening gives 16 to 18. Otherwise the range follows the
            // contract: 13 to 24 over one level or two of a minor, 16 to 24 over two of a major,
            // and 19 to 24 above level 2.
            SetRange(16, 18);
            lead = "Because the opener bid No Trump, ";
        } else if (c == Double && cl == 2 && (cs == Clubs || cs == Diamonds)) {
            SetRange(13, 24);
            lead = "Because the last bid made was 2 of a minor,";
        } else if (c == Double && cl == 2 && (cs == Hearts || cs == Spades)) {
            SetRange(16, 24);
            lead = "Because the last bid made was 2 of a major, ";
        } else if (c == Double && cl > 2) {
            SetRange(19, 24);
            lead = "Because the last bid made was higher than the 2 level, ";
        } else if (c == Double && cl == 1) {
            SetRange(13, 24);
            lead = "Because the last bid made was a suit bid at the 1 level, ";
        } else if (c > 10 && l == 4) {
            SetRange(26, 32);
            lead = "Going to the 4 level without hearing from the partner means this hand better have "
                   "enough for the partnership to go to game; ";
        } else if (c > 10 && l >= 3) {
            // Only levels 3 and 5 or more reach here: 7 to 18 over 2 Clubs, and 13 to 18
            // otherwise.
            lead = "Preempt,";
            if (opening == MakeBid(2, Clubs)) {
                SetRange(7, 18);
                lead += "because the opener bid 2 Clubs; ";
            } else {
                SetRange(13, 18);
            }
        } else if (c > 10) {
            SetRange(7, 13);
            lead = "This is a weak 2 bid, so ";
        }
        // A call that no branch matches, such as Pass, keeps the earlier range but still prints
        // it.
        return t + lead + w.poss + "points fall in the range of " + Str(me.ShownMinPoints) +
               " minimum and " + Str(me.ShownMaxPoints) + " maximum. ";
    }
    if (k == 2) {
        // An overcall, or a Double of No Trump, said it all.
        if (!takeout) return t + w.Subject + "said all there was to say on the first round. ";
        if (oS == NoTrump) return t + w.Subject + "said everything on the first round. ";
        // The take-out doubler's second call places his strength.
        if (c == Pass) {
            // Example: a minimum of 13 makes a pass show 13 to 16.
            me.ShownMaxPoints = me.ShownMinPoints + 3;
            return t + "Passing set the maximum at 3 over the minimum points of " + Str(me.ShownMinPoints) +
                   ". ";
        }
        if (l < 3) {
            me.ShownMaxPoints = 18;
            return t + "Not going to the 3 level set the maximum at 18. The minimum points stay at" +
                   Str(me.ShownMinPoints) + ". ";
        }
        if (IsJumpBid(x, G.BidRound)) {
            SetRange(19, 24);
            return t + "Jumping fixes the points at" + Str(19) + " to" + Str(24) + ". ";
        }
        // Rebidding the strain of the partner's latest bid raises the minimum to 16, when that bid
        // was also his latest call and his first call was a pass.
        if (c > 10 && s == CallStrain(LastBid(p)) && CallStrain(LastCall(p)) == s && FirstCall(p) == Pass) {
            me.ShownMinPoints = 16;
            return t + "Rebidding " + w.poss + "partner`s suit after " + w.poss +
                   "partner passed fixes the points at" + Str(me.ShownMinPoints) + " minimum. ";
        }
        // Otherwise, only competition from the right raises the minimum to 16, and the heading is
        // returned without any range text.
        if (RhoCalledBefore(x, G.BidRound)) me.ShownMinPoints = 16;
        return t;
    }
    // Third call on: only a lower suit after a higher one changes the points.
    if (c != Pass) {
        t += "Bidding an unbid lower suit in the third round after having bid a high suit before is the "
             "only thing that can change the points now. ";
        // The minimum is raised to 16 only when BidsHighThenLow is false for this seat and the
        // minimum is below 16.
        if (!BidsHighThenLow(x) && me.ShownMinPoints < 16) {
            me.ShownMinPoints = 16;
            t += "Thus raising the minimum to 16. ";
        }
        t += "This hand has " + MinMax();
    }
    return t;
}

// ---------------------------------------------------------------------------------------
// The advancer.

std::string AdvancerSection(const Wording& w, int x, int c) {
    // Reads the overcaller's entry to tell an answer to a take-out Double from an answer to an
    // overcall. Rounds are counted as in ResponderSection, one less for a passed hand. Only
    // first-round calls and second-round bids change the range.
    SeatInfoRec& me = Me();
    int oc = G.Overcaller;
    bool takeout = EntryCall(oc) == Double;
    bool passed = PassedHand(x);
    int round = G.BidRound - (passed ? 1 : 0);
    int s = CallStrain(c), l = CallLevel(c);
    int overcallerMin = G.SeatInfo[oc].ShownMinPoints;
    bool jump = IsJumpBid(x, G.BidRound);
    bool rho = RhoCalledBefore(x, G.BidRound);
    // Counts as a cue when the overcaller's first call is numerically one above the opening call,
    // and only when there is an opener.
    bool cue = G.Opener != 0 && FirstCall(oc) == FirstCall(G.Opener) + 1;
    std::string t = w.Subject + w.verb +
                    (takeout ? "a responder to a takeout doubler. " : "a responder to an overcaller. ");
    if (round <= 1) {
        // A penalty double counts quick tricks and shows no new points.
        if (c == Double)
            return t + "On the first round, doubling is a penalty double. It counts quick tricks, not points, and "
                       "means " +
                   MinMax();
        // Over a cue, No Trump shows 0 to 7 and a suit 8 to 10; any other call keeps the range and
        // returns only the heading.
        if (cue) {
            // Over partner's cue-bid.
            if (s == NoTrump) {
                SetRange(0, 7);
                t += "Raising " + w.poss + "partner`s No Trump bid means " + MinMax();
            } else if (IsSuitStrain(s)) {
                SetRange(8, 10);
                t += "Raising " + w.poss + "partner`s suit bid means " + MinMax();
            }
            return t;
        }
        if (takeout) {
            // Partner's take-out Double asks for a suit.
            t += "On the first round, ";
            // Competition from the right changes the scale: a pass shows up to 10, a jump 13 to
            // 18, and a plain bid 8 to 12.
            if (rho) {
                t += "as a free bidder, ";
                if (c == Pass) {
                    me.ShownMaxPoints = 10;
                    t += "passing means ";
                } else if (jump) {
                    SetRange(13, 18);
                    t += "jumping means ";
                } else {
                    SetRange(8, 12);
                    t += "bidding means ";
                }
                return t + MinMax();
            }
            if (jump) {
                SetRange(13, 18);
                return t + "jumping means " + MinMax();
            }
            // Without competition, a pass sets the maximum to 0 and leaves the minimum as it was.
            if (c == Pass) {
                me.ShownMaxPoints = 0;
                return t + "passing, when " + w.poss + "partner asked for a suit, means this hand must be dead; or " +
                       w.poss + "partner picked up his cards and went home!!! Nonetheless, this hand has " + MinMax();
            }
            // Any other call without competition caps the maximum at 12.
            me.ShownMaxPoints = 12;
            return t + "not being a free bidder, bidding or not, sitting at the table means " + MinMax();
        }
        // Partner's suit overcall.
        if (l >= 4 && s > Diamonds) {
            // Example: an overcaller's minimum of 10 gives 26 - 10 = 16, so a game bid in a strain
            // above Diamonds shows 16 to 19.
            me.ShownMinPoints = kMajorGame - overcallerMin;
            me.ShownMaxPoints = me.ShownMinPoints + 3;
            return t + "On the first round, going to game in a major requires " + Str(kMajorGame) +
                   " points minus the overcaller`s minimum points of" + Str(overcallerMin) + ", which means " +
                   MinMax();
        }
        // Example: an overcaller's minimum of 10 gives 29 - 10 = 19, so the range is 19 to 22.
        if (l >= 5 && (s == Clubs || s == Diamonds)) {
            me.ShownMinPoints = kMinorGame - overcallerMin;
            me.ShownMaxPoints = me.ShownMinPoints + 3;
            return t + "On the first round, going to game in a minor requires " + Str(kMinorGame) +
                   " points minus the overcaller`s minimum points of" + Str(overcallerMin) + ", which means " +
                   MinMax();
        }
        if (c == Pass) {
            me.ShownMaxPoints = 10;
            return t + "On the first round, passing means " + MinMax();
        }
        // Any other bid shows 10 to 18; Redouble and other non-bids return only the heading.
        if (c > 10) {
            SetRange(10, 18);
            return t + "On the first round, bidding short of game except in No Trump means " + MinMax();
        }
        return t;
    }
    if (round == 2 && c > 10) {
        // A free bid on the second round, and a bid at the three level.
        if (IsFreeBidder(x)) {
            // The text quotes the range before it changes; the minimum then becomes 10, and
            // KeepRangeUpright lifts the maximum if 10 is above it.
            t += "On the second round, bidding as a free bidder means having " + Str(me.ShownMinPoints) +
                 " minimum and " + Str(me.ShownMaxPoints) + " maximum. ";
            me.ShownMinPoints = 10;
            KeepRangeUpright(overcallerMin);
        }
        // Applies only when 22 less the overcaller's minimum is above the current minimum.
        // Example: an overcaller's minimum of 8 and a current 10 to 12 give a minimum of 14, and
        // KeepRangeUpright then makes the maximum max(14, 40 - 8) = 32.
        if (l == 3 && 22 - overcallerMin > me.ShownMinPoints) {
            me.ShownMinPoints = 22 - overcallerMin;
            KeepRangeUpright(overcallerMin);
            t += "On the second round, bidding to the 3 level means taking the overcaller`s minimum points of" +
                 Str(overcallerMin) + " from 22. This leaves us with" + Str(me.ShownMinPoints) +
                 " minimum points. ";
        }
    }
    return t;
}

// ---------------------------------------------------------------------------------------

// A seat without a role has passed throughout, or now doubles the opponents for penalties.
std::string OtherSection(const Wording& w, int c) {
    // Every seat without a role gets 0 to 13, whatever its earlier range; any call other than
    // Double is worded as a pass.
    SetRange(0, 13);
    std::string call = c == Double ? "doubling for penalties, never having bid. A penalty double counts quick tricks, "
                                     "not points. "
                                   : "passing, never having bid. ";
    return w.Subject + w.verb + call + w.poss + "points are set at " + Str(0) + " minimum and " + Str(13) +
           " maximum. ";
}

// The special calls: ace and king asking, game bids after the first round. Returns true when
// the description is complete.
bool SpecialCall(const Wording& w, int x, int c, std::string& t) {
    // Runs before any role section. A true return means t holds the whole text and the role
    // section is skipped; false sends the call to the role section, with any range change made
    // here already in place.
    SeatInfoRec& me = Me();
    int p = PartnerOf(x);
    int partnerMin = G.SeatInfo[p].ShownMinPoints;
    // Gerber.
    if (c == MakeBid(4, Clubs) && x == G.AceAsker && x == G.GerberAsker) {
        // Needs 4 Clubs from the seat recorded as both ace asker and Gerber asker. Example: a
        // partner's minimum of 16 gives 34 - 16 = 18, and a maximum below 18 becomes max(18, 40 -
        // 16) = 24.
        me.ShownMinPoints = kAceAsking - partnerMin;
        KeepRangeUpright(partnerMin);
        t = "The " + w.role + "bid Gerber and " + w.poss + "minimum points are " + Str(kAceAsking) +
            " minus " + w.poss + "partner`s points. ";
        return true;
    }
    // The responder's 3 No Trump in a No Trump auction: the role section says what it means.
    if (c == MakeBid(3, NoTrump) && G.Opener != 0 && x == PartnerOf(G.Opener) &&
        CallStrain(LastCall(G.Responder)) == NoTrump && CallStrain(LastCall(G.Opener)) == NoTrump) {
        // Sets a minimum of 7 and returns false, so the responder's role section writes the text
        // and may change the range again.
        me.ShownMinPoints = 7;
        return false;
    }
    // Blackwood.
    if (c == MakeBid(4, NoTrump) && AskingForAces() == x) {
        me.ShownMinPoints = kAceAsking - partnerMin;
        KeepRangeUpright(partnerMin);
        t = "The " + w.role + "bid Blackwood and " + w.poss + "minimum points are " + Str(kAceAsking) +
            " minus " + w.poss + "partner`s points. ";
        return true;
    }
    // Asking for Kings.
    if (c == MakeBid(5, NoTrump) && x == G.AceAsker) {
        // Example: a partner's minimum of 20 gives 36 - 20 = 16 as the minimum.
        me.ShownMinPoints = kKingAsking - partnerMin;
        KeepRangeUpright(partnerMin);
        t = w.Subject + "bid Blackwood last round and " + w.verb +
            "now looking for kings. The minimum points are " + Str(kKingAsking) + " minus " + w.poss +
            " partner`s points.";
        return true;
    }
    // From here on only calls after the first round are handled; first-round calls go to the role
    // sections.
    if (G.BidRound <= 1) return false;
    // Partner asks for Aces: our answer shows no points.
    if (p == G.AceAsker || p == G.GerberAsker) {
        t = "Because " + w.poss + " partner bid " + (p == G.GerberAsker ? "Gerber " : "Blackwood ") + w.poss +
            " points cannot change from the minimum points of " + Str(me.ShownMinPoints) +
            " and maximum points of " + Str(me.ShownMaxPoints) + " no matter what we bid. ";
        return true;
    }
    // Game in a major or No Trump.
    if (c == MakeBid(3, NoTrump) || c == MakeBid(4, Hearts) || c == MakeBid(4, Spades) ||
        c == MakeBid(4, NoTrump)) {
        // The minimum only rises, and never past the maximum. Example: a partner's minimum of 13
        // and a range of 6 to 12 give needed 13, so the minimum becomes 12.
        int needed = kMajorGame - partnerMin;
        if (needed > me.ShownMinPoints) me.ShownMinPoints = std::min(needed, me.ShownMaxPoints);
        t = "Biding No Trump or a major to game, unless it is the first round, means we have " + Str(kMajorGame) +
            " points minus " + w.poss + "partner`s minimum points of " + Str(partnerMin) +
            " for the minimum point count. ";
        return true;
    }
    // Game in a minor.
    if (c == MakeBid(5, Clubs) || c == MakeBid(5, Diamonds)) {
        // Follows the same rule with 29. Example: a partner's minimum of 15 and a range of 10 to
        // 18 give needed 14, so the minimum becomes 14.
        int needed = kMinorGame - partnerMin;
        if (needed > me.ShownMinPoints) me.ShownMinPoints = std::min(needed, me.ShownMaxPoints);
        t = "Bidding a minor to game, unless it is the first round, means having " + Str(kMinorGame) +
            " points minus " + w.poss + "partner`s minimum points of " + Str(partnerMin) +
            " for the minimum point count of " + Str(me.ShownMinPoints) + ". ";
        return true;
    }
    return false;
}

}  // namespace

// Describes the call the current seat makes in G.BidRound and stores the text; it writes shown
// ranges and, for the user's seat, the Opener, Responder, Overcaller and Advancer fields.
void DescribeCall() {
    // Calls have meanings only during the auction.
    if (!G.Dealing) return;
    int x = G.CurrentSeat;
    // Seats run 1 to 4 and rounds 1 to 7, the bounds of G.Calls used throughout, so anything else
    // is ignored.
    if (x < 1 || x > 4 || G.BidRound < 1 || G.BidRound > 7) return;
    int c = G.Calls[x][G.BidRound];
    // Nothing is decided yet: nothing to describe.
    if (c < 0) return;
    bool human = G.HumanSeat != 0 && x == G.HumanSeat;
    // 2. The user's range as after his last real call, and his roles from this call.
    if (human) {
        // Restores the user's range from the saved values before any section adjusts it, so
        // repeated descriptions of the user's call start from the same base instead of stacking
        // changes.
        G.SeatInfo[x].ShownMinPoints = G.SavedHumanMin;
        G.SeatInfo[x].ShownMaxPoints = G.SavedHumanMax;
        // Roles are set in order: a bid with no opener makes the user opener; the opener's partner
        // becomes responder; a bid or Double by a non-opener, with no overcaller yet, makes an
        // overcaller; the overcaller's partner becomes advancer. Setting Opener first keeps the
        // user's opening bid from also naming him overcaller.
        bool entry = c > 10 || c == Double;
        if (c > 10 && G.Opener == 0) G.Opener = x;
        if (G.Opener != 0 && PartnerOf(x) == G.Opener) G.Responder = x;
        if (entry && G.Overcaller == 0 && x != G.Opener) G.Overcaller = x;
        if (G.Overcaller != 0 && PartnerOf(x) == G.Overcaller) G.Advancer = x;
    }
    // 1. How the text names the caller and his role.
    Wording w = MakeWording(x);
    // 3-4. The special calls; 5. otherwise the section of the caller's role.
    std::string text;
    // SpecialCall goes first; a false return sends the call to exactly one role section, tested in
    // the same order as in MakeWording.
    if (!SpecialCall(w, x, c, text)) {
        if (x == G.Opener)
            text = OpenerSection(w, x, c);
        else if (x == G.Responder)
            text = ResponderSection(w, x, c);
        else if (x == G.Overcaller)
            text = OvercallerSection(w, x, c);
        else if (x == G.Advancer)
            text = AdvancerSection(w, x, c);
        else
            text = OtherSection(w, c);
    }
    // 6. The computer's meanings accumulate; the user's last one stands alone.
    if (human)
        G.HumanWhatText = text;
    else
        G.AuctionWhatText += text + kLineBreak + kLineBreak;
}

}  // namespace kestrel

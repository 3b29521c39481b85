// "Why not your call": the user's call against his hand and the rules' call, word for word, and
// the hand as the game counted it kept with the call when it is made at the table.
#include "analysis/coach.h"

#include <gtest/gtest.h>

#include "bidding/auction_fixture.h"
#include "core/cards.h"

namespace kestrel::test {

namespace {

// One row of the table. Its fields are copied into a CoachCall, and the whole text WhyNotYourCall
// returns is compared with the row's expected text.
struct WhyNotCase {
    const char* name;
    // The user's call first, then the proposal it is measured against; the text reads "you chose
    // <call>, the rules <proposal>".
    int call, proposal;
    const char* what;
    // The range the call showed against the hand's points gives "above", "below" or "within the
    // range of min-max". The row with 0-0 and empty what text expects neither the range clause nor
    // the "Your call" line.
    int shownMin, shownMax, points;
    // Every row leaves element 0 at 0. The text lists lengths from spades down, writing "1 club"
    // for one card and "no clubs" for none.
    int lengths[5];  // clubs .. spades at 1 .. 4
    // In these rows "not a square hand" appears only where square is false and the call's text
    // speaks of a square hand; points_above is not square either and says nothing of it.
    bool square;
    // Trailing white space and a newline are dropped from the reason, as from the call's text. An
    // empty reason becomes "no reasons given."
    const char* why;
    const char* expected;
};

class WhyNotYourCallTest : public ::testing::TestWithParam<WhyNotCase> {};

TEST_P(WhyNotYourCallTest, NamesWhatTheHandBreaks) {
    const WhyNotCase& c = GetParam();
    CoachCall k;
    k.call = c.call;
    k.proposal = c.proposal;
    k.whatText = c.what;
    k.shownMin = c.shownMin;
    k.shownMax = c.shownMax;
    k.points = c.points;
    // Suit constants double as array indices, so the copy runs from Clubs to Spades.
    for (int suit = Clubs; suit <= Spades; ++suit) k.lengths[suit] = c.lengths[suit];
    k.square = c.square;
    k.proposalWhy = c.why;
    EXPECT_EQ(WhyNotYourCall(k), c.expected);
}

// Each test is named after its case's name field, so names must be unique and use only letters,
// digits and underscores. In the agreed_says_nothing row the user's call equals the proposal, and
// an empty text is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhyNotYourCallTest,
    ::testing::Values(
        WhyNotCase{"points_above", MakeBid(2, Hearts), MakeBid(4, Hearts),
                   "We are responder to the opener and raised to 2 Hearts:  6 minimum and  10 maximum points. ", 6, 10,
                   13, {0, 3, 2, 4, 4}, false, "We have a fit and game values.\n",
                   "Why not your call: you chose 2 Hearts, the rules 4 Hearts.\n"
                   "Your call: We are responder to the opener and raised to 2 Hearts:  6 minimum and  10 maximum points.\n"
                   "Your hand: 13 points, above the range of 6-10; 4 spades, 4 hearts, 2 diamonds, 3 clubs.\n"
                   "The rules' call, 4 Hearts: We have a fit and game values."},
        WhyNotCase{"points_below_and_not_square", MakeBid(1, NoTrump), MakeBid(1, Spades),
                   "An opening bid of 1 No Trump indicates 16 to 18 points and a square hand. ", 16, 18, 13,
                   {0, 1, 3, 4, 5}, false, "Open the longest suit.",
                   "Why not your call: you chose 1 No Trump, the rules 1 Spade.\n"
                   "Your call: An opening bid of 1 No Trump indicates 16 to 18 points and a square hand.\n"
                   "Your hand: 13 points, below the range of 16-18; 5 spades, 4 hearts, 3 diamonds, 1 club, not a "
                   "square hand.\n"
                   "The rules' call, 1 Spade: Open the longest suit."},
        WhyNotCase{"within_the_range", Pass, MakeBid(1, Clubs), "We pass:  0 minimum and  12 maximum points. ", 0, 12,
                   12, {0, 4, 3, 3, 3}, true, "",
                   "Why not your call: you chose Pass, the rules 1 Club.\n"
                   "Your call: We pass:  0 minimum and  12 maximum points.\n"
                   "Your hand: 12 points, within the range of 0-12; 3 spades, 3 hearts, 3 diamonds, 4 clubs.\n"
                   "The rules' call, 1 Club: no reasons given."},
        WhyNotCase{"no_range_and_a_void", Double, Redouble, "", 0, 0, 1, {0, 0, 6, 4, 3}, false, "Strength.",
                   "Why not your call: you chose Double, the rules Redouble.\n"
                   "Your hand: 1 point; 3 spades, 4 hearts, 6 diamonds, no clubs.\n"
                   "The rules' call, Redouble: Strength."},
        WhyNotCase{"square_hand_kept", MakeBid(2, NoTrump), MakeBid(3, NoTrump),
                   "An opening bid of 2 No Trump means 22 to 24 points and a square hand. ", 22, 24, 25,
                   {0, 3, 3, 4, 3}, true, "Game.",
                   "Why not your call: you chose 2 No Trump, the rules 3 No Trump.\n"
                   "Your call: An opening bid of 2 No Trump means 22 to 24 points and a square hand.\n"
                   "Your hand: 25 points, above the range of 22-24; 3 spades, 4 hearts, 3 diamonds, 3 clubs.\n"
                   "The rules' call, 3 No Trump: Game."},
        WhyNotCase{"agreed_says_nothing", MakeBid(1, Spades), MakeBid(1, Spades), "Opening.", 12, 21, 15,
                   {0, 1, 3, 4, 5}, false, "Open the longest suit.", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// At the table: South opens 1 No Trump with 13 points and a singleton. The call is kept with
// the hand as the game counted it, and the note names the range it breaks.
class CoachCallAtTheTable : public AuctionTest {
protected:
    // Both hooks are cleared so no later test keeps a capture predicate, or a listener whose
    // reference to a local counter has gone out of scope.
    void TearDown() override {
        SetCoachCallListener(nullptr);
        SetCoachCapture(nullptr);
    }
};

TEST_F(CoachCallAtTheTable, OpeningBelowTheRangeIsNamed) {
    // The capture predicate refuses every seat, yet the asserts below still find the call kept and
    // the listener told once.
    SetCoachCapture([](int) { return false; });
    int told = 0;
    SetCoachCallListener([&](const CoachCall&) { ++told; });
    Deal("KJ873.Q984.A72.5", South);
    // South is the user's seat, so South's call is the one kept.
    G.HumanSeat = South;
    // The engine's own call is decided; the user's, from the bidding box, replaces it.
    HeadlessHost user;
    // The scripted 1NT stands in the place of the engine's decided call.
    user.scriptedCalls = {MakeBid(1, NoTrump)};
    SetHost(user);
    DecideCallForSeatToAct();
    // The fixture's own host is put back, so the rest of the test and the teardown run with it.
    SetHost(host);
    ASSERT_EQ(told, 1);
    ASSERT_EQ(CoachCalls().size(), 1u);
    const CoachCall& k = CoachCalls().front();
    EXPECT_EQ(k.call, MakeBid(1, NoTrump));
    // The rules' call is not 1NT, so the call counts as not agreed.
    EXPECT_FALSE(k.Agreed());
    EXPECT_EQ(k.points, 13);  // 10 high-card points, 2 for the singleton, 1 for the fifth spade
    EXPECT_EQ(k.lengths[Spades], 5);
    EXPECT_EQ(k.lengths[Clubs], 1);
    EXPECT_FALSE(k.square);
    const std::string text = WhyNotYourCall(k);
    // The proposal is not fixed by this test, so the expected head takes its words from CallWords.
    // The call's text here holds the seat line and the opening's meaning on two lines.
    const std::string head =
        "Why not your call: you chose 1 No Trump, the rules " + CallWords(k.proposal) + ".\n"
        "Your call: We are  the opener. \n"
        "An opening bid of 1 No Trump indicates 16 to 18 points and a square hand.\n"
        "Your hand: 13 points, below the range of 16-18; 5 spades, 4 hearts, 3 diamonds, 1 club, not a square hand.\n"
        "The rules' call, " + CallWords(k.proposal) + ": ";
    // Only the head is compared; the rules' reasons after it are not fixed here.
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    // At least eleven characters must follow the head, so a reason was given.
    EXPECT_GT(text.size(), head.size() + 10) << "the rules' reasons follow";
}

// With the expert bidding for the user's side, his proposal is the expert's call: the note names
// the expert, not the rules.
TEST(WhyNotYourCall, NamesTheExpertWhenTheProposalWasItsCall) {
    CoachCall k;
    k.call = MakeBid(2, Hearts);
    k.proposal = MakeBid(4, Hearts);
    // With this set, "the rules" becomes "the expert" and "The rules' call" becomes "The expert's
    // call". The call's text, range and shape are left unset, and the expected text has no "Your
    // call" line and no range or square clause.
    k.byExpert = true;
    k.points = 8;
    k.lengths[Spades] = 4;
    k.lengths[Hearts] = 4;
    k.lengths[Diamonds] = 3;
    k.lengths[Clubs] = 2;
    k.proposalWhy = "In 24 layouts that fit the auction, 4 Hearts scores +420 on average.";
    EXPECT_EQ(WhyNotYourCall(k), "Why not your call: you chose 2 Hearts, the expert 4 Hearts.\n"
                                 "Your hand: 8 points; 4 spades, 4 hearts, 3 diamonds, 2 clubs.\n"
                                 "The expert's call, 4 Hearts: In 24 layouts that fit the auction, 4 Hearts scores "
                                 "+420 on average.");
}

// Bid words take the plural except at level 1, and No Trump never does; -1 is no call at all.
TEST(CallWords, NamesEveryKindOfCall) {
    EXPECT_EQ(CallWords(Pass), "Pass");
    EXPECT_EQ(CallWords(Double), "Double");
    EXPECT_EQ(CallWords(Redouble), "Redouble");
    EXPECT_EQ(CallWords(MakeBid(1, Diamonds)), "1 Diamond");
    EXPECT_EQ(CallWords(MakeBid(4, Spades)), "4 Spades");
    EXPECT_EQ(CallWords(MakeBid(7, NoTrump)), "7 No Trump");
    EXPECT_EQ(CallWords(-1), "no call");
}

}  // namespace

}  // namespace kestrel::test

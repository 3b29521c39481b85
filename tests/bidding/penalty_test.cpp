// Penalty doubles, the partnership's doubled contract, and the search without a fit.
#include "role_fixture.h"

namespace kestrel::test {
namespace {

// One row of the penalty table: South's hand, the dealer, the calls before South's turn, the North
// minimum to impose, and the expected call and reasoning.
struct PenaltyCase {
    const char* name;
    const char* south;
    int dealer;
    const char* auction;
    int partnerMin;  // North's shown minimum
    const char* call;
    // Empty whenever the double is refused: those cases expect no reasoning text.
    const char* why;
};

class Penalty : public RoleTest, public ::testing::WithParamInterface<PenaltyCase> {};

// North's minimum is overwritten after the calls, so the quick tricks credited to partner come
// only from the case value. The why text is cleared so only PenaltyDoubleCall's sentences are
// compared. Whenever no double is chosen, the cases expect the Pass handed in to come back.
TEST_P(Penalty, QuickTricksAgainstTheLevel) {
    const PenaltyCase& c = GetParam();
    Deal(c.south, c.dealer);
    Calls(c.auction);
    ASSERT_EQ(G.CurrentSeat, South);
    G.SeatInfo[North].ShownMinPoints = c.partnerMin;
    G.WhyText.clear();
    EXPECT_EQ(CallCode(PenaltyDoubleCall(South, Pass)), c.call);
    EXPECT_EQ(G.WhyText, c.why);
}

// South holds 3 quick tricks in every case but the last.
constexpr const char* kThreeTricks = "76.A54.AK83.9532";

// Partner's minimum sets his credit: 14 gives 2.5 quick tricks, 17 gives 3.5 and 0 gives 1. One
// trick comes off when the level is over five, and one when the last bid came from the seat just
// before South. The printed total is whole, so 2.5 + 3 - 1 shows as 4 and 3.5 + 3 as 6. 3N is
// doubled with 6 tricks but not with partner at 13. A three-level suit or four of a minor is
// passed even with partner at 20.
INSTANTIATE_TEST_SUITE_P(
    Table, Penalty,
    ::testing::Values(
        // Partner shown 14 or more: two and a half quick tricks assumed; the declarer bid behind us.
        PenaltyCase{"MajorGameBehindUs", kThreeTricks, East, "4S", 14, "X",
                    "We are doubling for penalties. We are giving our partner  2.5 quick tricks and we have  3. We have minus one because it was the player behind us that bid last. This gives us a total of  4 quick tricks. That should take care of all of the free tricks. "},
        PenaltyCase{"ThreeNoTrumpFiveTricksIsNotEnough", kThreeTricks, West, "3N P P", 13, "P", ""},
        PenaltyCase{"ThreeNoTrumpSixTricks", kThreeTricks, West, "3N P P", 17, "X",
                    "We are doubling for penalties. We are giving our partner  3.5 quick tricks and we have  3. This gives us a total of  6 quick tricks. That should take care of all of the free tricks. "},
        PenaltyCase{"GrandSlam", kThreeTricks, West, "7S P P", 0, "X",
                    "We are doubling for penalties. We are giving our partner  1 quick tricks and we have  3. We have minus one because the level is over five. This gives us a total of  3 quick tricks. That should take care of all of the free tricks. "},
        PenaltyCase{"MinorGame", kThreeTricks, West, "5C P P", 0, "X",
                    "We are doubling for penalties. We are giving our partner  1 quick tricks and we have  3. This gives us a total of  4 quick tricks. That should take care of all of the free tricks. "},
        PenaltyCase{"ThreeLevelSuitNever", kThreeTricks, West, "3S P P", 20, "P", ""},
        PenaltyCase{"FourLevelMinorNever", kThreeTricks, West, "4D P P", 20, "P", ""},
        PenaltyCase{"SmallSlamShortTrumps", "7654.Q54.Q83.953", West, "6H P P", 0, "P", ""}),
    [](const auto& p) { return p.param.name; });

// Sets up a rescue position with North dealing and reads back whatever call the decision stored
// for South.
class Rescue : public RoleTest {
protected:
    // Clearing the why text after the auction leaves only the sentences of the call under test.
    void Setup(const char* south, const char* calls) {
        Deal(south, North);
        Calls(calls);
        ASSERT_EQ(G.CurrentSeat, South);
        G.WhyText.clear();
    }
    // DoubledContractCall and NoFitCall store their choice in the call table, so the result is
    // read from South's slot at the current round.
    int Result() { return G.Calls[South][G.BidRound]; }
};

TEST_F(Rescue, RedoubleWhenPartnersSuitIsDoubled) {
    // North's 3H is doubled. South holds one small heart and has bid diamonds, so he redoubles to
    // send North to another suit.
    Setup("KQ8.5.AQ8764.KJ5", "1S P 2D P 2H P 3C P 3H X");
    DoubledContractCall(South);
    EXPECT_EQ(CallCode(Result()), "XX");
    EXPECT_EQ(G.WhyText,
              "The last bid was a penalty double. Our partner was the last to bid a contract. If we have one it is not "
              "the ace. We have bid a suit, we need to redouble. This suit is a disaster. Our partner must choose "
              "another suit. ");
}

TEST_F(Rescue, RunToPartnersBestSuitAfterHisRedouble) {
    // The same hand a round later, after North's redouble. South picks spades, which he believes
    // is the partnership's longest suit, and bids 3S, the lowest spade call over 3H.
    Setup("KQ8.5.AQ8764.KJ5", "1S P 2D P 2H P 3C P 3H X P P XX P");
    DoubledContractCall(South);
    EXPECT_EQ(CallCode(Result()), "3S");
    EXPECT_EQ(G.WhyText,
              "The last bid was our partner`s redouble. He needs out of this suit. Choose any suit our partner has bid. "
              "Our partner bid Hearts . Our partner bid Spades . We belive the longest suit in the partnership is "
              "Spades . ");
}

// South redoubled his own 7 No Trump for rescue; North's run to partner's best suit would be above
// the seven level, so the rule does not apply: North passes and the auction goes on.
TEST_F(RoleTest, NoRunToPartnersSuitAboveSevenNoTrump) {
    Deal("N:J75.3.T9.AKQ9752 KT9642.T72.KJ.64 Q8.K9854.43.JT83 A3.AQJ6.AQ87652.", North);
    // South's 7N is doubled and redoubled. North's run to clubs would need a call above seven, so
    // he passes and the auction goes on.
    Drive("1N P 3D 3S 4C P 4N P P 5N 6C P 6S P 7N P P X XX P");
    ASSERT_EQ(G.CurrentSeat, North);
    EXPECT_EQ(CallCode(Decide()), "P");
    EXPECT_EQ(why,
              "The last bid was our partner`s redouble. He needs out of this suit. Choose any suit our partner has bid. "
              "Our partner bid Clubs . Our partner bid Diamonds . We belive the longest suit in the partnership is "
              "Clubs . We can not bid Clubs above the 7 level. ");
    EXPECT_EQ(G.Bidding.RefusedCall, -1);
    EXPECT_EQ(G.PassCount, 2);
    EXPECT_EQ(G.Contract, MakeBid(7, NoTrump));
    // DoubleState reads 2 after the X and the XX on 7N: the redoubled contract still stands.
    EXPECT_EQ(G.DoubleState, 2);
}

// The recording step turns South's Pass over 4 Spades into a penalty Double: the meaning says so.
TEST_F(RoleTest, PenaltyDoubleOfASeatThatNeverBidIsDescribedAsADouble) {
    Deal("KQJ76.A54.A83.95", East);
    Calls("4S");
    ASSERT_EQ(G.CurrentSeat, South);
    EXPECT_EQ(CallCode(Decide()), "X");
    EXPECT_EQ(why,
              "We have 2 or more quick tricks and at least 10 highcard points. The current bid level is more than 2. "
              "We do not have a biddable suit. We are going to have to pass. We are doubling for penalties. We are "
              "giving our partner  1 quick tricks and we have  3. We have minus one because it was the player behind "
              "us that bid last. This gives us a total of  3 quick tricks. That should take care of all of the free "
              "tricks. ");
    // South made no real bid before, so the meaning gives the same 0 to 13 range as the NeverBid
    // case and says the double counts tricks rather than points.
    EXPECT_EQ(LastWhat(),
              "South is doubling for penalties, never having bid. A penalty double counts quick tricks, not points. "
              "south`s points are set at  0 minimum and  13 maximum. ");
    EXPECT_EQ(G.SeatInfo[South].ShownMinPoints, 0);
    EXPECT_EQ(G.SeatInfo[South].ShownMaxPoints, 13);
}

TEST_F(Rescue, EscapeToOwnLongSuit) {
    // North's 3H is doubled with two passes after it. South, without the ace or two hearts,
    // escapes to his long spade suit at 3S.
    Setup("KQT8765.5.84.A52", "1D P 1S P 3H P P X P P");
    DoubledContractCall(South);
    EXPECT_EQ(CallCode(Result()), "3S");
    EXPECT_EQ(G.WhyText,
              "Our partner`s last bid was doubled and there are 2 passes already. We don`t have the ace or more than "
              "one in his trump suit. Our longest suit is 8 or more, or we have at least six and the jack or better. ");
}

// One ceiling case: South's combined point knowledge, the call in place before NoFitCall applies
// its level limits, and what should remain.
struct CeilingCase {
    const char* name;
    int known;          // the points South knows of between the two hands
    const char* call;   // the call decided before the ceilings
    const char* after;  // the call after them
    const char* why;
};

class Ceiling : public RoleTest, public ::testing::WithParamInterface<CeilingCase> {};

// North opened 1 Hearts and South answered 1 Spades; the ceilings act on South's next call.
TEST_P(Ceiling, LevelCappedByKnownPoints) {
    const CeilingCase& c = GetParam();
    Deal("KQT87.54.Q84.K52", North);
    Calls("1H P 1S P");
    // Sets North's minimum so that it plus South's own points equals the case's total. With known
    // 21, the pair knows exactly 21 whatever South's count is.
    G.SeatInfo[North].ShownMinPoints = c.known - G.SeatInfo[South].Points;
    FindFits(South);
    // Reset after FindFits so every case enters NoFitCall with the same No Trump setting, whatever
    // the evaluation found.
    G.SeatInfo[South].NoTrumpOk = 0;
    // Plants the case's call in South's slot; NoFitCall either keeps it or replaces it with Pass.
    G.Calls[South][G.BidRound] = ParseCallCode(c.call);
    G.WhyText.clear();
    NoFitCall(South);
    EXPECT_EQ(CallCode(G.Calls[South][G.BidRound]), c.after);
    EXPECT_EQ(G.WhyText, c.why);
}

// Thresholds read from the table: 22 known points for the 2 level, 25 for the 3, 28 for the 4, and
// 31 for five of a minor. Five of a major or six of a minor needs 35. A one-level call is not cut,
// and from 35 no ceiling applies. So 33 keeps 5C but loses 5S.
INSTANTIATE_TEST_SUITE_P(
    Table, Ceiling,
    ::testing::Values(
        CeilingCase{"TwoLevelBelow22", 21, "2S", "P", "The 2 level is just too rich for less than 22 points and we have  21. "},
        CeilingCase{"OneLevelBelow22", 21, "1N", "1N", ""},
        CeilingCase{"ThreeLevelBelow25", 24, "3S", "P",
                    "The 3 level is just too rich for not having an eight card fit and knowing of less than 25 points. We have  24. "},
        CeilingCase{"FourLevelBelow28", 27, "4S", "P",
                    "The 4 level is just too rich for not having an eight card fit and knowing of less than 28 points. We have  27. "},
        CeilingCase{"FiveLevelBelow31", 30, "5C", "P",
                    "The 5 level is just too rich for not having an eight card fit and knowing of less than 31 points. We have  30. "},
        CeilingCase{"FiveOfAMajorBelow35", 33, "5S", "P",
                    "The 5 level is just too rich for not having an eight card fit and knowing of less than 35 points in a major. We have  33 "},
        CeilingCase{"SixOfAMinorBelow35", 33, "6C", "P",
                    "The 6 level is just too rich for not having an eight card fit and knowing of less than 35 points in a minor. We have  33 "},
        CeilingCase{"FiveOfAMinorWith33", 33, "5C", "5C", ""},
        CeilingCase{"NoCeilingFrom35", 35, "6C", "6C", ""}),
    [](const auto& p) { return p.param.name; });

TEST_F(Rescue, TakenOutOfNoTrumpStaysOut) {
    Deal("KQ8.Q54.AQ8.J752", South);
    // South dealt and opened. North's 2D over South's 1N rebid takes him out of No Trump, and the
    // mark must be set.
    Calls("1C P 1H P 1N P 2D P");
    G.WhyText.clear();
    FindFits(South);
    NoFitCall(South);
    EXPECT_EQ(G.Bidding.TakenOutOfNoTrump[South], -1);
    EXPECT_EQ(G.SeatInfo[South].NoTrumpOk, -1);
    EXPECT_EQ(G.WhyText.rfind("We bid No Trump and our partner took us out of it. ", 0), 0u) << G.WhyText;
    // Later decisions keep it: the evaluation does not put No Trump back.
    FindFits(South);
    // A fresh evaluation must not put No Trump back once partner took South out of it.
    EXPECT_EQ(G.SeatInfo[South].NoTrumpOk, -1);
}

TEST_F(Rescue, ResponderOneNoTrumpMayComeBack) {
    Deal("KQ8.Q54.AQ8.J752", North);
    // Here South's 1N was a response, not an opener's rebid, so North's 2C leaves him unmarked and
    // No Trump stays possible.
    Calls("1S P 1N P 2C P");
    G.WhyText.clear();
    FindFits(South);
    NoFitCall(South);
    EXPECT_EQ(G.Bidding.TakenOutOfNoTrump[South], 0);
    EXPECT_NE(G.SeatInfo[South].NoTrumpOk, -1);
}

TEST_F(Rescue, SevenCardFitOnlyToTheThreeLevel) {
    Deal("KQT87.54.Q84.K52", North);
    Calls("1H P 1S P 2D P");
    FindFits(South);
    G.SeatInfo[South].NoTrumpOk = 0;
    // Forcing hearts as the second fit gives NoFitCall a seven-card fit to use.
    G.SeatInfo[South].SecondFit = Hearts;
    G.SeatInfo[North].ShownMinPoints = 15;  // 24 or so known: the 3 level is too rich
    G.WhyText.clear();
    NoFitCall(South);
    // 2H is the lowest heart call over North's 2D.
    EXPECT_EQ(CallCode(G.Calls[South][G.BidRound]), "2H");
    EXPECT_EQ(G.WhyText, "We have found a 7 card suit. Don`t go over the 4 level. ");
}

TEST_F(Rescue, SevenCardFitAboveTheThreeLevelPasses) {
    Deal("KQT87.54.Q84.K52", North);
    // East has jumped to 3S and North bid 4D, so any heart call would have to go above the three
    // level.
    Calls("1H P 1S 3S 4D P");
    FindFits(South);
    G.SeatInfo[South].NoTrumpOk = 0;
    G.SeatInfo[South].SecondFit = Hearts;
    // The pair knows 26 points, yet the seven-card fit is still not bid this high, and no
    // reasoning is added.
    G.SeatInfo[North].ShownMinPoints = 26 - G.SeatInfo[South].Points;
    G.WhyText.clear();
    NoFitCall(South);
    EXPECT_EQ(G.Calls[South][G.BidRound], Pass);
    EXPECT_EQ(G.WhyText, "");
}

}  // namespace
}  // namespace kestrel::test

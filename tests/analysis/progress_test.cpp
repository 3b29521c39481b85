/*
 * Checks ProgressSeries, which turns a flat list of decisions into one point per hand for a chosen
 * decision kind, each point a moving average of soundness rates, and DecisionOfCall, which turns
 * one coach call into a Decision. Made and Point build inputs and expected points, and
 * ExpectSeries compares whole series within a tolerance, so each test is a table of hand-traced
 * numbers.
 */
#include "analysis/progress.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Leaving rules or expert unset marks a decision that side did not judge, which keeps it out of
// that side's rate.
Decision Made(long long hand, DecisionKind kind, bool sound, std::optional<bool> rules = std::nullopt,
              std::optional<bool> expert = std::nullopt) {
    Decision d;
    d.handId = hand;
    d.kind = kind;
    d.sound = sound;
    d.rulesSound = rules;
    d.expertSound = expert;
    return d;
}

// Six hands, as the library gives them: hand by hand.
std::vector<Decision> SixHands() {
    using K = DecisionKind;
    return {
        Made(1, K::Call, true), Made(1, K::Call, false), Made(1, K::OpeningLead, true, true, true),
        Made(2, K::Defence, false, true, false),
        Made(3, K::Call, true), Made(3, K::Defence, true, false, true), Made(3, K::Defence, true),
        Made(4, K::Call, false),
        Made(5, K::Call, true),
        Made(6, K::Call, true), Made(6, K::Defence, false, true, true),
    };
}

ProgressPoint Point(int hand, double you, std::optional<double> rules, std::optional<double> expert,
                    int decisions) {
    return {hand, hand, you, rules, expert, decisions};
}

void ExpectSeries(const std::vector<ProgressPoint>& got, const std::vector<ProgressPoint>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].hand, want[i].hand) << i;
        EXPECT_EQ(got[i].handId, want[i].handId) << i;
        EXPECT_NEAR(got[i].you, want[i].you, 1e-9) << i;
        // A reference rate must be absent exactly when the expectation has none; values are
        // compared only when both are present.
        EXPECT_EQ(got[i].rules.has_value(), want[i].rules.has_value()) << i;
        EXPECT_EQ(got[i].expert.has_value(), want[i].expert.has_value()) << i;
        if (got[i].rules && want[i].rules) {
            EXPECT_NEAR(*got[i].rules, *want[i].rules, 1e-9) << i;
        }
        if (got[i].expert && want[i].expert) {
            EXPECT_NEAR(*got[i].expert, *want[i].expert, 1e-9) << i;
        }
        EXPECT_EQ(got[i].decisions, want[i].decisions) << i;
    }
}

TEST(ProgressSeries, EachKindIsAMovingAverageOverItsLastHands) {
    const std::vector<Decision> d = SixHands();
    // Rates are percentages, so two sound of three is 66.67. Windows count hands that hold
    // decisions of the kind, not hand numbers: at hand 4 the Call window is hands 1, 3 and 4,
    // because hand 2 has no call, giving 2 sound of 4 = 50.
    const double twoThirds = 200.0 / 3;
    // Calls, three hands a window: hands 1, 3, 4, then 3-4-5 and 4-5-6. No reference lines.
    ExpectSeries(ProgressSeries(d, DecisionKind::Call, 3),
                 {Point(1, 50, {}, {}, 2), Point(3, twoThirds, {}, {}, 3), Point(4, 50, {}, {}, 4),
                  Point(5, twoThirds, {}, {}, 3), Point(6, twoThirds, {}, {}, 3)});
    // Defence: the rules' and the expert's rates only over the decisions judged for them.
    ExpectSeries(ProgressSeries(d, DecisionKind::Defence, 3),
                 {Point(2, 0, 100, 0, 1), Point(3, twoThirds, 50, 50, 3),
                  Point(6, 50, twoThirds, twoThirds, 4)});
    // Two hands a window: hand 2 has left it by hand 6.
    ExpectSeries(ProgressSeries(d, DecisionKind::Defence, 2),
                 {Point(2, 0, 100, 0, 1), Point(3, twoThirds, 50, 50, 3),
                  Point(6, twoThirds, 50, 100, 3)});
    ExpectSeries(ProgressSeries(d, DecisionKind::OpeningLead, 3), {Point(1, 100, 100, 100, 1)});
    // A kind with no decisions yields an empty series, not points with a zero rate; the
    // empty-input call also leaves the window size at its default.
    EXPECT_TRUE(ProgressSeries(d, DecisionKind::DeclarerPlay, 3).empty());
    EXPECT_TRUE(ProgressSeries({}, DecisionKind::Call).empty());
}

TEST(ProgressSeries, ACallIsSoundWhenItIsTheRulesOwn) {
    CoachCall agreed;
    agreed.seat = 1, agreed.round = 2, agreed.order = 9, agreed.call = 14, agreed.proposal = 14;
    CoachCall differed = agreed;
    differed.call = 0;
    // A call is sound when call equals proposal: 14 against 14 agrees, 0 against 14 differs. The
    // second argument becomes handId.
    const Decision a = DecisionOfCall(agreed, 7), b = DecisionOfCall(differed, 7);
    EXPECT_TRUE(a.sound);
    EXPECT_EQ(a.verdict, "agreed");
    EXPECT_FALSE(b.sound);
    EXPECT_EQ(b.verdict, "differed");
    EXPECT_EQ(b.kind, DecisionKind::Call);
    // order goes to place and round goes to trick, and the proposal is kept as rulesChoice.
    EXPECT_EQ(std::make_tuple(b.handId, b.place, b.trick, b.seat, b.choice, b.rulesChoice),
              std::make_tuple(7LL, 9, 2, 1, 0, 14));
    EXPECT_FALSE(b.rulesSound.has_value());
}

}  // namespace
}  // namespace kestrel

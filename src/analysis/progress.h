// The player's progress: the verdicts of his cards and calls as the hand library keeps them,
// and each kind's rate of sound decisions over the hands played, as a moving average, with the
// rules' and the expert's rates on the same decisions beside it.
#pragma once

#include <optional>
#include <vector>

#include "analysis/coach.h"
#include "game/hand_library.h"

namespace kestrel {

// The kind of decision a played card was: the opening lead, a card of the declaring side (the
// declarer's or the dummy's), or a defender's card after the lead.
DecisionKind KindOfCard(const CoachCapture& capture, const CardJudgement& judgement);
// The decision to keep for a card of the user, with the rules' card (the engine's proposal)
// and the expert's card judged on the same layouts; none when the card got no verdict.
std::optional<Decision> DecisionOfCard(const CoachCapture& capture, const CardJudgement& judgement,
                                       long long handId);
// The decision to keep for a call of the user: sound when it is the rules' own call.
Decision DecisionOfCall(const CoachCall& call, long long handId);

// How many hands with decisions of a kind the moving average takes in.
constexpr int kProgressWindow = 20;

// One point of a kind's progress: after a hand with decisions of that kind, the shares of
// sound decisions (percent) in that hand and the hands before it in the window.
struct ProgressPoint {
    int hand = 0;           // the hand's place among the user's hands with decisions, from 1
    long long handId = 0;
    double you = 0;
    std::optional<double> rules, expert;  // none when no decision of the window has one
    int decisions = 0;      // the decisions of the kind in the window
    bool operator==(const ProgressPoint&) const = default;
};

// The moving averages of one kind, over the last `window` hands that hold a decision of it.
// `decisions` as HandLibrary::Decisions gives them: hand by hand.
std::vector<ProgressPoint> ProgressSeries(const std::vector<Decision>& decisions, DecisionKind kind,
                                          int window = kProgressWindow);

}  // namespace kestrel

/*
 * Turns the coach's judgements of cards and calls into Decision records, and folds a hand-ordered
 * list of them into moving-average points. DecisionOfCard and DecisionOfCall each fill one
 * Decision. ProgressSeries groups consecutive decisions by hand id, counts the sound decisions of
 * one kind per hand, and keeps a window of per-hand counts whose running totals give each point's
 * percentages. A hand with no decision of the kind adds no point, but it still moves the hand
 * place on.
 */
#include "analysis/progress.h"

#include <algorithm>
#include <deque>

namespace kestrel {

namespace {

// The judgement of another card on the same layouts; none when it has no verdict there.
std::optional<bool> JudgementOf(const CardJudgement& j, int card) {
    // A card code of 0 gets no verdict, so there is nothing to judge.
    if (card == 0) return std::nullopt;
    const CardVerdictKind kind = j.VerdictOf(card);
    if (kind == CardVerdictKind::None) return std::nullopt;
    return SoundVerdict(kind);
}

}  // namespace

DecisionKind KindOfCard(const CoachCapture& capture, const CardJudgement& judgement) {
    // The first captured card is the opening lead, whichever side made it.
    if (capture.index == 0) return DecisionKind::OpeningLead;
    return judgement.declaringSide ? DecisionKind::DeclarerPlay : DecisionKind::Defence;
}

std::optional<Decision> DecisionOfCard(const CoachCapture& capture, const CardJudgement& judgement,
                                       long long handId) {
    if (judgement.verdict == CardVerdictKind::None) return std::nullopt;
    Decision d;
    d.handId = handId;
    d.kind = KindOfCard(capture, judgement);
    d.place = capture.index;
    d.trick = capture.trick;
    d.seat = capture.seat;
    d.choice = capture.card;
    d.sound = SoundVerdict(judgement.verdict);
    d.verdict = judgement.VerdictWord();
    // The extra cost is kept only for a Cost verdict; every other verdict stores 0.
    d.more = judgement.verdict == CardVerdictKind::Cost ? judgement.more : 0;
    d.rulesChoice = capture.proposal;
    d.rulesSound = JudgementOf(judgement, capture.proposal);
    // The expert's card is judged with the same lookup, so it has no rate when it got no verdict
    // on these layouts.
    d.expertChoice = judgement.ExpertCard(capture.proposal);
    d.expertSound = JudgementOf(judgement, d.expertChoice);
    return d;
}

Decision DecisionOfCall(const CoachCall& call, long long handId) {
    Decision d;
    d.handId = handId;
    d.kind = DecisionKind::Call;
    d.place = call.order;
    d.trick = call.round;
    d.seat = call.seat;
    d.choice = call.call;
    // A call is sound only when the user's call matched the rules' proposal.
    d.sound = call.Agreed();
    d.verdict = call.Agreed() ? "agreed" : "differed";
    d.rulesChoice = call.proposal;
    return d;
}

std::vector<ProgressPoint> ProgressSeries(const std::vector<Decision>& decisions, DecisionKind kind,
                                          int window) {
    struct Counts {
        int all = 0, sound = 0, rulesAll = 0, rulesSound = 0, expertAll = 0, expertSound = 0;
        void Add(const Counts& o, int sign) {
            all += sign * o.all, sound += sign * o.sound;
            rulesAll += sign * o.rulesAll, rulesSound += sign * o.rulesSound;
            expertAll += sign * o.expertAll, expertSound += sign * o.expertSound;
        }
    };
    std::vector<ProgressPoint> out;
    std::deque<Counts> hands;  // the hands in the window, oldest first
    Counts total;
    int place = 0;
    long long handId = 0;
    Counts hand;
    auto close = [&] {
        // A hand with no decision of the kind neither adds a point nor pushes an older hand out of
        // the window.
        if (hand.all == 0) return;
        hands.push_back(hand);
        total.Add(hand, 1);
        // A window below 1 counts as 1. With a window of 20, the 21st hand drops the oldest, and
        // that hand's counts are taken off the totals.
        if (static_cast<int>(hands.size()) > std::max(window, 1)) {
            total.Add(hands.front(), -1);
            hands.pop_front();
        }
        auto percent = [](int part, int whole) { return 100.0 * part / whole; };
        ProgressPoint p;
        p.hand = place;
        p.handId = handId;
        // The divisor is never 0 here: the hand just added has at least one decision, and only
        // older hands leave the window.
        p.you = percent(total.sound, total.all);
        if (total.rulesAll) p.rules = percent(total.rulesSound, total.rulesAll);
        if (total.expertAll) p.expert = percent(total.expertSound, total.expertAll);
        p.decisions = total.all;
        out.push_back(p);
    };
    for (const Decision& d : decisions) {
        // Checking the place catches the first decision even when its hand id equals the starting
        // 0.
        if (place == 0 || d.handId != handId) {
            close();
            hand = {};
            ++place;
            handId = d.handId;
        }
        if (d.kind != kind) continue;
        ++hand.all;
        hand.sound += d.sound;
        // The rules' and the expert's counts grow only where they have a verdict, so their rates
        // may rest on fewer decisions than the user's.
        if (d.rulesSound) ++hand.rulesAll, hand.rulesSound += *d.rulesSound;
        if (d.expertSound) ++hand.expertAll, hand.expertSound += *d.expertSound;
    }
    // Closes the last hand, which no later hand id would otherwise close.
    close();
    return out;
}

}  // namespace kestrel

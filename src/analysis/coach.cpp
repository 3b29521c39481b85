/*
 * Judges one card of the play by solving it against many layouts of the hidden cards, and keeps
 * the cards and calls as the game makes them. JudgeCard solves the real position for the
 * double-dummy cost and the legal cards. It then solves each sampled layout, noting for every
 * legal card whether it reaches the tricks its side needs. Compare turns those rows into a
 * verdict. SetCoachCapture installs KeepCard and KeepCall as observers; they fill one static
 * CaptureState and trim whatever a take-back replaced.
 */
#include "analysis/coach.h"

#include <algorithm>
#include <cmath>

#include "analysis/expert_bidding.h"
#include "core/cards.h"
#include "core/text.h"
#include "core/state.h"
#include "bidding/auction.h"
#include "game/flow.h"
#include "game/pbn.h"

namespace kestrel {

namespace {

// The better of two cards for the verdict: more layouts made or set, then more tricks.
bool MakesMore(const CardScore& a, const CardScore& b) {
    // Ties give false, so in a scan the earlier card stays best.
    return a.makes != b.makes ? a.makes > b.makes : a.tricks > b.tricks;
}

}  // namespace

bool ClearlyMore(int more, int differ, int layouts) {
    // Two cards that win in different layouts (a two-way finesse) differ by chance in about
    // the square root of the layouts where they part; the advantage must be twice that, and
    // at least two layouts and one in twenty.
    if (more < 2 || more * 20 < layouts) return false;
    // With 100 layouts and 16 where the two cards part, more must be at least 5 and above 2 × 4 =
    // 8, so 9 or more.
    return static_cast<double>(more) > 2.0 * std::sqrt(static_cast<double>(differ));
}

const CardScore* CardJudgement::Score(int c) const {
    for (const CardScore& s : scores)
        if (s.card == c) return &s;
    return nullptr;
}

bool CardJudgement::Unlucky() const {
    // The card lost tricks with the actual cards although it was judged best or sound.
    return ddCost > 0 && (verdict == CardVerdictKind::Best || verdict == CardVerdictKind::Sound);
}

bool SoundVerdict(CardVerdictKind kind) {
    return kind == CardVerdictKind::Best || kind == CardVerdictKind::Sound || kind == CardVerdictKind::Forced;
}

std::string CardJudgement::VerdictWord() const { return kestrel::VerdictWord(verdict); }

std::string VerdictWord(CardVerdictKind kind) {
    switch (kind) {
        case CardVerdictKind::Forced: return "forced";
        case CardVerdictKind::Best: return "best";
        case CardVerdictKind::Sound: return "sound";
        case CardVerdictKind::Cost: return "cost";
        case CardVerdictKind::None: break;
    }
    return "none";
}

std::string CardJudgement::ColumnText() const {
    if (verdict == CardVerdictKind::None) return error.empty() ? "not judged" : "not judged: " + error;
    if (verdict == CardVerdictKind::Forced) return "the only card";
    const CardScore* mine = Score(card);
    const CardScore* best = Score(bestCard);
    std::string verb = declaringSide ? "makes" : "sets";
    std::string t = verb + " in " + PercentText(mine ? mine->makes : 0, layouts) + " of the layouts you could face";
    // A better card is named only when it makes or sets in more layouts than the played card.
    if (bestCard != card && best && best->makes > (mine ? mine->makes : 0))
        t += "; best, " + CardWords(bestCard) + ", " + PercentText(best->makes, layouts);
    else
        t += "; as good as any card";
    if (Unlucky()) t += "; unlucky: the best play with the cards you could see";
    return t;
}

std::string CardJudgement::NoteText() const {
    if (verdict != CardVerdictKind::Cost) return "";
    const CardScore* mine = Score(card);
    const CardScore* best = Score(bestCard);
    if (!mine || !best) return "";
    std::string goal = declaringSide ? "makes the contract" : "sets the contract";
    std::string t = "Your card, " + CardWords(card) + ", " + goal + " in " + std::to_string(mine->makes) + " of " +
                    std::to_string(layouts) + " layouts you could face (" + PercentText(mine->makes, layouts) +
                    "); " + CardWords(bestCard) + " in " + std::to_string(best->makes) + " (" +
                    PercentText(best->makes, layouts) + "), " + std::to_string(more) +
                    (more == 1 ? " layout" : " layouts") + " more.";
    // A card judged costly that lost nothing with the real cards is called lucky. Only the Cost
    // verdict reaches here.
    if (ddCost == 0) t += " With the cards as they lie it cost nothing: lucky.";
    if (ddCost > 0) t += " With the cards as they lie it cost " + std::to_string(ddCost) + (ddCost == 1 ? " trick." : " tricks.");
    return t;
}

CardJudgement JudgeCard(const ExpertView& v, const LayoutSample& sample, int played, const CoachConfig& config) {
    CardJudgement out;
    const int seat = SeatToPlay(v.position);
    out.seat = seat;
    out.card = played;
    out.relaxed = sample.relaxed;
    out.declaringSide = SideOf(seat) == SideOf(v.declarer);
    int held = 0;
    for (int card = 1; card <= 52; ++card) held += v.position.owner[card] != 0 ? 1 : 0;
    // Cards still held plus those on the table give the tricks left: 35 held and 2 played give 37
    // / 4 = 9 left, so trick 5.
    out.tricksLeft = (held + static_cast<int>(v.position.trick.size())) / 4;
    out.trick = 14 - out.tricksLeft;
    // Declarer needs 6 plus the level, less the tricks won: at the 4 level with 3 won, 7 more.
    // Defenders need 8 less the level, less theirs: at the 4 level with 1 won, 3 more sets it.
    const int need = out.declaringSide ? 6 + v.level - v.declarerTricks : 8 - v.level - v.defenderTricks;

    // The real layout: the card's double-dummy cost, and the legal cards.
    CardTricks real = SolveAllCards(v.position);
    // The comma expression records the error and returns the judgement with no verdict.
    if (!real.error.empty()) return out.error = real.error, out;
    int top = -1, mine = -1;
    for (const auto& [card, tricks] : real.cards) {
        top = std::max(top, tricks);
        if (card == played) mine = tricks;
    }
    if (mine < 0) return out.error = "the card is not a legal card of the position", out;
    // The tricks the played card loses against the best card in the real layout.
    out.ddCost = top - mine;
    for (const auto& [card, tricks] : real.cards) out.scores.push_back({card, 0, 0, 0});
    // Scores are sorted by card, so index i of each row in made is scores[i].
    std::sort(out.scores.begin(), out.scores.end(), [](const CardScore& a, const CardScore& b) { return a.card < b.card; });
    // A single legal card is forced, and no layout is solved.
    if (out.scores.size() < 2) {
        out.verdict = CardVerdictKind::Forced;
        out.bestCard = played;
        return out;
    }
    if (sample.layouts.empty()) return out.error = "no layout fits the play so far", out;

    // Each layout: which cards make (or set) the contract in it.
    std::vector<std::vector<char>> made;
    for (const Layout& layout : sample.layouts) {
        // A positive config.layouts caps how many sample layouts are solved; otherwise all are.
        if (config.layouts > 0 && out.layouts >= config.layouts) break;
        if (config.cancel && config.cancel->load()) {
            // On cancellation or a solver error, the scores are cleared so no partial figures
            // stay.
            out.scores.clear();
            return out.error = "cancelled", out;
        }
        PlayPosition p = v.position;
        // A layout gives owners for indexes 0..52, which replace the position's.
        std::copy(layout.owner, layout.owner + 53, p.owner);
        CardTricks solved = SolveAllCards(p);
        if (!solved.error.empty()) {
            out.scores.clear();
            return out.error = solved.error, out;
        }
        std::vector<char> row(out.scores.size(), 0);
        for (const auto& [card, tricks] : solved.cards)
            for (size_t i = 0; i < out.scores.size(); ++i) {
                CardScore& s = out.scores[i];
                if (s.card != card) continue;
                s.tricks += tricks;
                // The row marks whether this card reaches need in this layout. score adds the
                // contract's value at the declarers' total, signed to the side on play.
                row[i] = tricks >= need ? 1 : 0;
                s.makes += row[i];
                int declarers = v.declarerTricks + (out.declaringSide ? tricks : out.tricksLeft - tricks);
                int score = ContractValue(v, declarers);
                s.score += out.declaringSide ? score : -score;
            }
        made.push_back(std::move(row));
        out.layouts++;
    }

    out.made = std::move(made);
    out.verdict = out.Compare(played, &out.bestCard, &out.more);
    return out;
}

CardVerdictKind CardJudgement::Compare(int played, int* bestOut, int* moreOut) const {
    // The best card; the played card among equals.
    size_t best = 0, mineAt = scores.size();
    for (size_t i = 0; i < scores.size(); ++i) {
        if (MakesMore(scores[i], scores[best])) best = i;
        if (scores[i].card == played) mineAt = i;
    }
    if (mineAt == scores.size()) return CardVerdictKind::None;
    if (scores.size() == 1) return CardVerdictKind::Forced;
    if (!MakesMore(scores[best], scores[mineAt])) best = mineAt;
    // These count the layouts where only one of the two cards makes; more is their difference. Say
    // best makes 60 and the played card 52, with 12 layouts where only best makes and 4 where only
    // the played card does. Then more is 8, and 8 is not above 2 × 4, so the verdict is Sound.
    int onlyBest = 0, onlyMine = 0;
    for (const auto& row : made) {
        onlyBest += row[best] && !row[mineAt] ? 1 : 0;
        onlyMine += row[mineAt] && !row[best] ? 1 : 0;
    }
    if (bestOut) *bestOut = scores[best].card;
    if (moreOut) *moreOut = onlyBest - onlyMine;
    if (scores[mineAt].makes >= scores[best].makes) return CardVerdictKind::Best;
    if (ClearlyMore(onlyBest - onlyMine, onlyBest + onlyMine, layouts)) return CardVerdictKind::Cost;
    return CardVerdictKind::Sound;
}

CardVerdictKind CardJudgement::VerdictOf(int c) const {
    if (verdict == CardVerdictKind::None) return CardVerdictKind::None;
    // Under Forced only the played card has a verdict. Otherwise any card is compared against the
    // same rows.
    if (verdict == CardVerdictKind::Forced) return c == card ? CardVerdictKind::Forced : CardVerdictKind::None;
    return Compare(c, nullptr, nullptr);
}

int CardJudgement::ExpertCard(int rulesCard) const {
    if (verdict == CardVerdictKind::Forced) return card;
    return BestCard(scores, rulesCard);
}

namespace {

struct CaptureState {
    CoachSeats sampleFor;
    CoachConfig config;
    std::function<void(const CoachCapture&)> listener;
    std::vector<CoachCapture> captures;
    std::function<void(const CoachCall&)> callListener;
    std::vector<CoachCall> calls;
    int callsDealt[53] = {};  // the deal the calls kept belong to
};

CaptureState& Capture() {
    static CaptureState state;
    return state;
}

ExpertConfig SamplerConfig(const CoachConfig& config) {
    ExpertConfig e;
    // The layouts per choice: config.layouts when positive, otherwise kCoachLayouts.
    e.fixedLayouts = config.layouts > 0 ? config.layouts : kCoachLayouts;
    return e;
}

void KeepCard(int player, int card, int proposal) {
    CaptureState& c = Capture();
    // Nothing is kept until the hand has a declarer and a dummy.
    if (G.Declarer == 0 || G.Dummy == 0) return;
    CoachCapture k;
    // The index is the number of cards played so far: four per finished trick plus those on the
    // current one. Trick 3 with two cards down gives 10.
    k.index = G.TricksPlayed * 4;
    for (int s = 1; s <= 4; ++s) k.index += G.PlayedCard[s][G.TricksPlayed + 1] != 0 ? 1 : 0;
    k.trick = G.TricksPlayed + 1;
    k.seat = player;
    k.card = card;
    k.proposal = proposal;
    k.user = UserPlaysSeat(player);
    k.view = ExpertViewFromState(player);
    // The opening lead is noted for the inference the other seats draw from it.
    if (k.index == 0 && !k.user) NoteOpeningLead(player, card);
    // A sample is drawn at the moment of play, and only for seats the predicate picks.
    if (c.sampleFor && c.sampleFor(player)) {
        k.sample = SampleForChoice(k.view, SamplerConfig(c.config), OpeningLeadCheck(k.view));
        k.sampled = true;
    }
    // A take-back replays from an earlier card: what came after it is gone.
    if (static_cast<int>(c.captures.size()) > k.index) c.captures.resize(static_cast<size_t>(k.index));
    c.captures.push_back(std::move(k));
    if (c.listener) c.listener(c.captures.back());
}

void KeepCall(int player, int call, int proposal, const std::string& proposalWhy) {
    CaptureState& c = Capture();
    CoachCall k;
    k.seat = player;
    k.round = G.BidRound;
    // The order places the call in the auction counting from the dealer: with dealer 3, seat 1 in
    // round 2 gets 8 + 2 = 10.
    k.order = G.BidRound * 4 + (player - G.Dealer + 4) % 4;
    k.call = call;
    k.proposal = proposal;
    k.proposalWhy = proposalWhy;
    k.byExpert = (ExpertBiddingSides() & SideOf(player)) != 0;
    k.whatText = G.HumanWhatText;
    k.shownMin = G.SeatInfo[player].ShownMinPoints;
    k.shownMax = G.SeatInfo[player].ShownMaxPoints;
    k.points = G.SeatInfo[player].Points;
    for (int suit = Clubs; suit <= Spades; ++suit) k.lengths[suit] = G.SuitInfo[player][suit].Length;
    k.square = G.SeatInfo[player].BiddableSuits == 5;
    // Another deal: the calls kept are another hand's. The auction replayed after a
    // take-back: what came from here on is gone.
    if (!std::equal(G.CardOwner + 1, G.CardOwner + 53, c.callsDealt + 1)) {
        c.calls.clear();
        std::copy(G.CardOwner, G.CardOwner + 53, c.callsDealt);
    }
    // Every kept call at or after this order is dropped, so a replayed call replaces the old one
    // and those after it.
    std::erase_if(c.calls, [&](const CoachCall& kept) { return kept.order >= k.order; });
    c.calls.push_back(std::move(k));
    if (c.callListener) c.callListener(c.calls.back());
}

}  // namespace

// A null predicate removes both observers. Either way, the captures and calls are cleared.
void SetCoachCapture(CoachSeats sampleFor, const CoachConfig& config) {
    CaptureState& c = Capture();
    c.sampleFor = std::move(sampleFor);
    c.config = config;
    c.captures.clear();
    c.calls.clear();
    if (c.sampleFor) {
        SetCardObserver(KeepCard);
        SetUserCallObserver(KeepCall);
    } else {
        SetCardObserver(nullptr);
        SetUserCallObserver(nullptr);
    }
}

const std::vector<CoachCall>& CoachCalls() { return Capture().calls; }

void SetCoachCallListener(std::function<void(const CoachCall&)> listener) {
    Capture().callListener = std::move(listener);
}

void SetCoachListener(std::function<void(const CoachCapture&)> listener) { Capture().listener = std::move(listener); }

const std::vector<CoachCapture>& CoachCaptures() { return Capture().captures; }

std::string CallWords(int call) {
    if (call == Pass) return "Pass";
    if (call == Double) return "Double";
    if (call == Redouble) return "Redouble";
    const int level = CallLevel(call), strain = CallStrain(call);
    // Anything other than Pass, Double or Redouble must decode to levels 1..7 and strains Clubs to
    // NoTrump. Only levels above 1 take a plural: "1 Club", "2 Clubs".
    if (call < 0 || level < 1 || level > 7 || strain < Clubs || strain > NoTrump) return "no call";
    static const char* const names[] = {"", "Club", "Diamond", "Heart", "Spade"};
    std::string name = strain == NoTrump ? "No Trump" : std::string(names[strain]) + (level > 1 ? "s" : "");
    return std::to_string(level) + " " + name;
}

namespace {

// "5 spades, 4 hearts, 3 diamonds, 1 club"; a void is "no clubs".
std::string LengthsText(const int lengths[5]) {
    std::string t;
    // Suits run from Spades down to Clubs. A singleton drops the last letter of the suit word.
    for (int suit = Spades; suit >= Clubs; --suit) {
        const std::string word = SuitWord(suit);
        if (!t.empty()) t += ", ";
        if (lengths[suit] == 0) t += "no " + word;
        else if (lengths[suit] == 1) t += "1 " + word.substr(0, word.size() - 1);
        else t += std::to_string(lengths[suit]) + " " + word;
    }
    return t;
}

}  // namespace

std::string WhyNotYourCall(const CoachCall& c) {
    if (c.Agreed()) return "";
    // Who proposed the call: the rules, or the expert bidder when it judges the user's calls.
    const std::string proposer = c.byExpert ? "the expert" : "the rules";
    std::string t = "Why not your call: you chose " + CallWords(c.call) + ", " + proposer + " " + CallWords(c.proposal) + ".";
    const std::string what = std::string(TrimBlanks(c.whatText));
    if (!what.empty()) t += "\nYour call: " + what;
    // The points against the range the call shows; no range when the call showed none.
    t += "\nYour hand: " + std::to_string(c.points) + (c.points == 1 ? " point" : " points");
    // A range is shown only when its top is positive and not below its bottom.
    if (c.shownMax > 0 && c.shownMax >= c.shownMin) {
        const std::string range = "the range of " + std::to_string(c.shownMin) + "-" + std::to_string(c.shownMax);
        if (c.points < c.shownMin) t += ", below " + range;
        else if (c.points > c.shownMax) t += ", above " + range;
        else t += ", within " + range;
    }
    t += "; " + LengthsText(c.lengths);
    // "Not a square hand" is added only when the call's explanation speaks of a square hand.
    if (!c.square && what.find("square hand") != std::string::npos) t += ", not a square hand";
    t += ".\n" + std::string(c.byExpert ? "The expert's call, " : "The rules' call, ") + CallWords(c.proposal) + ":";
    const std::string why = std::string(TrimBlanks(c.proposalWhy));
    t += why.empty() ? " no reasons given." : " " + why;
    return t;
}

LayoutSample CoachSample(const CoachCapture& capture, const CoachConfig& config) {
    // A sample drawn during play is reused. Otherwise a new one is drawn, with no opening-lead
    // check.
    if (capture.sampled) return capture.sample;
    return SampleForChoice(capture.view, SamplerConfig(config));
}

}  // namespace kestrel

// The coach: was a card a good decision with the cards its player could see? The seat's view
// at the moment it played (its own hand, the dummy, the cards played, the voids shown, the
// auction's shown ranges with the expert's margins, for a declarer the opening lead's
// inference) is kept as the card is played; the layouts of the unseen cards that fit it are
// solved double dummy for every legal card, and the played card is judged by how often it makes
// (or, for a defender, sets) the contract against the best card.
// Plain structs in and out; only the capture reads the game state, on the game's own thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "analysis/expert_play.h"

namespace kestrel {

// The layouts a verdict is judged on.
constexpr int kCoachLayouts = 48;

// What a card was judged.
enum class CardVerdictKind {
    None,    // not judged (the solver refused, no layout fitted, cancelled)
    Forced,  // the only legal card: no decision
    Best,    // made (or set) the contract in as many layouts as any card
    Sound,   // within a small margin of the best
    Cost,    // the best card made (or set) the contract in clearly more layouts
};

// The verdict on one played card from its player's view.
struct CardJudgement {
    int seat = 0;
    int card = 0;
    int trick = 0;  // 1..13
    bool declaringSide = false;
    int layouts = 0;
    Relaxed relaxed = Relaxed::None;
    int tricksLeft = 0;
    std::vector<CardScore> scores;  // every legal card: layouts made (or set), tricks summed
    int bestCard = 0;               // most layouts made or set, then most tricks
    int more = 0;                   // layouts the best card made or set and the played card did not, less the reverse
    CardVerdictKind verdict = CardVerdictKind::None;
    int ddCost = -1;                // tricks the card cost double dummy in the real layout (-1 unknown)
    std::string error;
    // Layout by layout, whether each card of scores made (or set) the contract.
    std::vector<std::vector<char>> made;

    const CardScore* Score(int card) const;
    // A card that cost a trick double dummy but was the best (or a sound) play with the cards
    // its player could see.
    bool Unlucky() const;
    // Short, for a column: "makes in 62% of the layouts you could face; best, the 9 of clubs, 81%".
    std::string ColumnText() const;
    // The coach's note after a costly card, with the figures; empty for a card that did not cost.
    std::string NoteText() const;
    // One word for tables and files: "best", "sound", "cost", "forced", "none".
    std::string VerdictWord() const;
    // The verdict another legal card of the position would have had (the rules' or the
    // expert's card), on the same layouts; None for a card that is not legal.
    CardVerdictKind VerdictOf(int card) const;
    // The card the expert would choose on these layouts (the best expected score; the rules'
    // card among equals).
    int ExpertCard(int rulesCard) const;
    // The verdict of a card against the best card on these layouts; the best card and the
    // layouts it made more than the card, when asked for.
    CardVerdictKind Compare(int played, int* best, int* more) const;
};

// Whether a verdict counts as a sound decision: best, sound or forced.
bool SoundVerdict(CardVerdictKind kind);
std::string VerdictWord(CardVerdictKind kind);

struct CoachConfig {
    int layouts = kCoachLayouts;
    // When given and set (from another thread), the verdict stops before its next layout
    // (verdict None, error "cancelled").
    const std::atomic<bool>* cancel = nullptr;
};

// The verdict on `played` at the view's position, on the layouts given. view.position holds
// the real cards (for the double-dummy cost). Touches no game state: safe on a worker thread.
CardJudgement JudgeCard(const ExpertView& view, const LayoutSample& sample, int played,
                        const CoachConfig& config = {});

// Whether the best card's advantage over the played card is clearly more than chance: `more`
// layouts made only by the best card less those made only by the played card, `differ`
// layouts in which exactly one of them made.
bool ClearlyMore(int more, int differ, int layouts);

// One card as it was played, with what its player knew.
struct CoachCapture {
    int index = 0;     // cards played before it in the hand, 0..51
    int trick = 0;     // 1..13
    int seat = 0;
    int card = 0;      // the card played
    int proposal = 0;  // the card the engine proposed (the user's seats) or chose
    bool user = false; // the user played it
    ExpertView view;   // the seat's view (for dummy: declarer's)
    bool sampled = false;  // layouts were dealt at the time (with the opening lead's inference)
    LayoutSample sample;
};

// Which seats' cards get their layouts dealt as they are played (the others keep the view
// only and are dealt on request, without the opening lead's inference). Empty: the capture is
// off and nothing is kept.
using CoachSeats = std::function<bool(int seat)>;
void SetCoachCapture(CoachSeats sampleFor, const CoachConfig& config = {});
// Told of each card kept, on the game's thread, after it is kept.
void SetCoachListener(std::function<void(const CoachCapture&)> listener);
// The cards of the hand being played (or last played), in play order; a take-back drops the
// cards taken back when they are played again.
const std::vector<CoachCapture>& CoachCaptures();
// One call of the user, as it was made: what the engine proposed instead and why, and what
// the call made means (its What text and range, as the auction describes it).
struct CoachCall {
    int order = 0;     // the call's place in the auction: round * 4 + seats after the dealer
    int seat = 0;
    int round = 0;
    int call = 0;
    int proposal = 0;  // the engine's call at that turn
    std::string proposalWhy;
    bool byExpert = false;  // the proposal was the expert bidder's, not the rules
    std::string whatText;  // the meaning of the user's call
    int shownMin = 0, shownMax = 0;
    // The caller's hand as the game counted it when he called: his points, his suit lengths
    // (Clubs .. Spades) and whether the game took it for a square hand.
    int points = 0;
    int lengths[5] = {};
    bool square = false;
    bool Agreed() const { return call == proposal; }
};
// "Why not your call", for a call that differs from the rules' call: the call made and what it
// means against the caller's hand (his points against the range the call shows, his suit
// lengths), then the rules' call with its reasons. Empty when the call agreed.
std::string WhyNotYourCall(const CoachCall& call);
// A call in words: "Pass", "Double", "Redouble", "1 Club", "3 Hearts", "2 No Trump".
std::string CallWords(int call);
// The user's calls of the hand being played (or last played), in auction order; kept while the
// capture is on. A take-back drops the calls taken back when they are made again.
const std::vector<CoachCall>& CoachCalls();
// Told of each call kept, on the game's thread.
void SetCoachCallListener(std::function<void(const CoachCall&)> listener);

// The layouts for a kept card: the ones dealt at the time, else dealt now from its view.
LayoutSample CoachSample(const CoachCapture& capture, const CoachConfig& config = {});

}  // namespace kestrel

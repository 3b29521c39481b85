// Expert card play: the computer deals layouts of the cards its seat cannot see that agree with
// what the seat knows (the cards played, the voids shown, the dummy, the auction's shown points
// and suit lengths), solves each double dummy and plays the card that makes (or sets) the
// contract in most of them, then the one that takes most tricks. Ties go to the rules' card.
// Plain structs in and out; only the *FromState helpers read the game state.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/double_dummy.h"

namespace kestrel {

struct ExpertConfig {
    double budgetSeconds = 0.5;  // thinking time per card; more layouts are solved while it lasts
    int minLayouts = 20;         // solved even when the budget is spent
    int maxLayouts = 120;
    int fixedLayouts = 0;        // when above 0: exactly this many, whatever the time (reproducible)
    // When given and set (from another thread), the search stops before its next layout and
    // makes no choice (card 0, error "cancelled").
    const std::atomic<bool>* cancel = nullptr;
};

// What the seat to play knows. position holds the real cards; the sampler keeps only those of
// the seats in visible and deals the rest anew.
struct ExpertView {
    PlayPosition position;
    int dealt[53] = {};         // the seat each card was dealt to (played cards tell their owner)
    bool visible[5] = {};       // seats whose remaining cards the chooser sees
    bool voidIn[5][5] = {};     // seat, suit: shown out of the suit in the play
    int minPoints[5] = {};      // high card points of the seat's original 13 cards, as the auction shows
    int maxPoints[5] = {40, 40, 40, 40, 40};
    int minLength[5][5] = {};   // original length of a suit, as the auction shows (0: nothing shown)
    int declarer = 0;
    int level = 0;              // of the contract
    int declarerTricks = 0;     // tricks won so far by each side
    int defenderTricks = 0;
    std::uint64_t seed = 0;
};

// How far the auction's constraints were relaxed because too few layouts fitted them.
enum class Relaxed { None, Points, Auction };

// One layout: the owner of every card still to be played (played cards 0).
struct Layout {
    int owner[53] = {};
};

// Deals layouts of the unseen cards: the seen cards stay, a void is never broken, every hidden
// seat gets the number of cards it still holds. Layouts that break the constraints kept by the
// relaxation level are rejected; at most `attempts` deals are tried.
std::vector<Layout> SampleLayouts(const ExpertView& view, int wanted, int attempts, Relaxed level,
                                  std::uint64_t seed);
// Whether the layout keeps the auction's constraints at the level given.
bool FitsAuction(const ExpertView& view, const Layout& layout, Relaxed level);

struct CardScore {
    int card = 0;
    int makes = 0;       // layouts in which the contract is made (declaring side) or set (defence)
    int tricks = 0;      // the side's tricks still to come, summed over the layouts
};

struct ExpertChoice {
    int card = 0;           // 0 when no choice was made (one legal card, or the solver failed)
    int rulesCard = 0;
    int layouts = 0;
    Relaxed relaxed = Relaxed::None;
    bool declaringSide = false;
    int tricksLeft = 0;
    std::vector<CardScore> scores;  // every legal card
    std::string error;
    const CardScore* Score(int card) const;
    // The Why text: what the card achieved and what the rules' card would have.
    std::string Text(const std::string& rulesWhy) const;
};

// The expert's card for the seat to play in the position of the view; rulesCard wins ties.
ExpertChoice ChooseExpertCard(const ExpertView& view, int rulesCard, const ExpertConfig& config);

// "the 9 of clubs", "the king of hearts".
std::string CardWords(int card);

// What the seat to play in the hand being played knows, from the game state; the seed comes
// from the hand number, the trick and the card of the trick.
ExpertView ExpertViewFromState(int seat);

// The seats whose cards the expert chooses: bit 1 North-South, bit 2 East-West, bit 4 the
// declaring side, bit 8 the defenders, whoever they are (0: none).
// Installs the card adviser of the hand flow when sides is not 0, removes it otherwise.
void SetExpertSides(int sides, const ExpertConfig& config = {});
int ExpertSides();
// The cards the installed adviser chose by sampling (at least two legal cards), and the time
// it spent on every card it was asked about; for reports. Reset by the caller.
struct ExpertStats {
    int cards = 0;
    double seconds = 0;
};
ExpertStats& ExpertPlayStats();
// "NS", "EW", "all", "declarer", "defence" or "none" to the bits above; -1 for any other text.
int ParseExpertSides(const std::string& text);

}  // namespace kestrel

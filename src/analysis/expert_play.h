// Expert card play: the computer deals layouts of the cards its seat cannot see that agree with
// what the seat knows (the cards played, the voids shown, the dummy, the auction's shown points
// and suit lengths, the rules' opening lead), solves each double dummy and plays the card with
// the best expected score for the contract over them: making (or setting) it weighs most, then
// the tricks. Ties go to the rules' card.
// Plain structs in and out; only the *FromState helpers read the game state.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/double_dummy.h"
#include "scoring/rubber.h"

namespace kestrel {

struct GameState;

struct ExpertConfig {
    double budgetSeconds = 0.5;  // thinking time per card; more layouts are solved while it lasts
    int minLayouts = 20;         // solved even when the budget is spent
    int maxLayouts = 120;
    int fixedLayouts = 0;        // when above 0: exactly this many, whatever the time (reproducible)
    int attemptsPerLayout = 200; // deals tried for each layout wanted before the constraints are relaxed
    bool relaxPoints = true;     // whether the points shown may be dropped before the whole auction is
    // Whether the card player deals only layouts on which the auction, bid again by the rules,
    // comes out as it was (when enough of them are found in replayAttempts deals a layout).
    bool replayAuction = true;
    int replayAttempts = 100;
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
    int level = 0;              // of the contract; its strain is the position's trump
    int doubled = 0;            // 1 doubled, 2 redoubled
    RubberPosition rubber;      // where the rubber stands for the hand: what a result is worth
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

// A further test a layout must pass while the auction is kept (levels None and Points); an
// empty one passes every layout.
using LayoutCheck = std::function<bool(const Layout&)>;

// Deals layouts of the unseen cards: the seen cards stay, a void is never broken, every hidden
// seat gets the number of cards it still holds. Layouts that break the constraints kept by the
// relaxation level are rejected; at most `attempts` deals are tried.
std::vector<Layout> SampleLayouts(const ExpertView& view, int wanted, int attempts, Relaxed level,
                                  std::uint64_t seed, const LayoutCheck& check = {});
// Whether the layout keeps the auction's constraints at the level given.
bool FitsAuction(const ExpertView& view, const Layout& layout, Relaxed level);

// What the declaring side's tricks (all thirteen counted) are worth to it in the contract of the
// view, for the rubber position.
int ContractValue(const ExpertView& view, int declarerTricks);

// The auction's shown points and suit lengths of every seat, from the game state, widened by
// margins: the points may count length, so the high cards may be fewer than the minimum, and
// the calls stray from what they state.
struct AuctionMargins {
    int pointsBelow = 5, pointsAbove = 3, lengthShort = 1;
};
void ShownByAuction(ExpertView& view, const AuctionMargins& margins = {});

// Puts the cards dealt as owner says (a seat for each of the 52 cards) into the game state,
// which becomes `kept` otherwise. The seats in reevaluate get their hands evaluated as the deal
// would have evaluated them, what the auction showed of them kept. For asking the rules what
// they would do had the unseen cards lain so; the caller puts the real state back.
void DealIntoState(const GameState& kept, const int* owner, const bool reevaluate[5]);
// The game state becomes `kept` with the cards dealt as owner says, every hand evaluated anew
// as the deal evaluates it (what the auction showed forgotten). asDealt: the auction and the
// play of `kept` are gone too, as when the cards were dealt.
void DealAndEvaluate(const GameState& kept, const int* owner, bool asDealt);

struct CardScore {
    int card = 0;
    int makes = 0;       // layouts in which the contract is made (declaring side) or set (defence)
    int tricks = 0;      // the side's tricks still to come, summed over the layouts
    long score = 0;      // the side's score for the contract, summed over the layouts
};

struct ExpertChoice {
    int card = 0;           // 0 when no choice was made (one legal card, or the solver failed)
    int rulesCard = 0;
    int layouts = 0;
    Relaxed relaxed = Relaxed::None;
    bool declaringSide = false;
    int tricksLeft = 0;
    bool openingLead = false;       // the choice is the opening lead: the dummy is not yet seen
    std::vector<CardScore> scores;  // every legal card
    std::string error;
    const CardScore* Score(int card) const;
    // The Why text: what the card achieved and what the rules' card would have.
    std::string Text(const std::string& rulesWhy) const;

private:
    std::string LeadText(const std::string& rulesWhy) const;
};

// The layouts a choice solves, and how far the constraints were relaxed to find enough.
struct LayoutSample {
    std::vector<Layout> layouts;
    Relaxed relaxed = Relaxed::None;
    int replayed = 0;  // of the layouts, those on which the auction was bid again as it went
};
// Samples at the strictest level that gives enough layouts for the configuration.
LayoutSample SampleForChoice(const ExpertView& view, const ExpertConfig& config, const LayoutCheck& check = {});

// The card of the best expected score for the side (summed over the layouts), then of most
// layouts made or set, then of most tricks; the rules' card among equals, otherwise the first
// of them in the list. 0 for an empty list.
int BestCard(const std::vector<CardScore>& scores, int rulesCard);

// The expert's card for the seat to play in the position of the view; rulesCard wins ties.
ExpertChoice ChooseExpertCard(const ExpertView& view, int rulesCard, const ExpertConfig& config);
// The same on layouts sampled beforehand (SampleForChoice).
ExpertChoice ChooseExpertCard(const ExpertView& view, int rulesCard, const ExpertConfig& config,
                              const LayoutSample& sample);

// The opening lead as an inference. When a computer seat made the opening lead by the rules,
// the state at that moment is kept (NoteOpeningLead, called as the lead is played); later the
// sampler keeps only layouts from whose opening leader the rules would have led the same card.
// The check reads and restores the game state, so it runs on the thread that owns the state.
// Empty when there is nothing to infer: the seat to play is the leader, the user or the expert
// led (card 0 noted), or the lead kept does not belong to the hand being played.
void NoteOpeningLead(int leader, int card);
LayoutCheck OpeningLeadCheck(const ExpertView& view);

// Only layouts on which the auction of the hand being played, bid again by the rules, comes out
// as it was: the calls of the seat `kept` (whose hand is real), the user's calls and the expert
// bidder's departures are taken as made. Reads and restores the game state, so it runs on the
// thread that owns the state.
LayoutCheck AuctionReplayCheck(const ExpertView& view, int kept);

// The layouts for the card of the seat whose view it is (the dummy's cards are declarer's
// view): those that fit the auction bid again and the rules' opening lead (replayAuction); when
// too few are found, made up to the number wanted from those of SampleForChoice with the opening
// lead's check.
LayoutSample SampleForPlay(const ExpertView& view, const ExpertConfig& config, int viewer);

// "62%": n of `of` in whole percent, rounded; "0%" when `of` is 0.
std::string PercentText(int n, int of);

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
    double cpuSeconds = 0;   // processor time of every thread of the process meanwhile
    int leads = 0;           // opening leads among the cards, and their time
    double leadSeconds = 0;
    int layouts = 0;         // layouts the cards were chosen on, those the auction replayed,
    int replayed = 0;        // and the cards for which too few replayed and others were added
    int toppedUp = 0;
};
ExpertStats& ExpertPlayStats();
// "NS", "EW", "all", "declarer", "defence" or "none" to the bits above; -1 for any other text.
int ParseExpertSides(const std::string& text);

}  // namespace kestrel

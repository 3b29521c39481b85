// The hand driver: one call of MenuDeal_Click plays a hand from the shuffle to the score.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/driver.h"
#include "game/hand_record.h"

namespace kestrel {

void MenuDeal_Click();
// Plays the hand of G.HandNumber with G.Dealer once, the computer at every seat (self-play).
void PlayComputerHand();
void NewDeal();
// What the deal on the table is called in titles and file names: "Hand # 123" for the deal of
// its hand number, else its own label ("Picked deal", "Board 3 of club.pbn").
std::string DealName();
void ResetForm();
void ClearCardOwners();
void DealCards();
int DrawHandNumber();
// Seeds the deal generator from the time of day.
void SeedGeneratorFromClock();
void ApplyBestWorst();
// The seat that declares the contract as the auction stands: the first of the partnership
// that bid it to name its strain; 0 when there is no contract.
int DeclarerOfContract();
void FindDeclarer();
// The question asked for a one-level contract with Decide at Time: the contract, its
// declarer, and what Yes, No and Cancel do.
std::string OneLevelQuestion();
void DoneBidding();

// A second opinion on every card before it takes effect (the expert card player sits above the
// engine and installs one): given the seat and the rules' card it may change the card and
// G.WhyText. Empty by default: the rules' card stands. An adviser interrupted by the user's
// take-back sets the card to 0: PlayCard then returns without playing.
using CardAdviser = std::function<void(int player, int& card)>;
void SetCardAdviser(CardAdviser adviser);
// Runs a card rule and returns the card it chose without playing it: while the rule runs,
// PlayCard only notes its card (0 when the rule played none). For asking what the rules would
// play in a state the caller has set up and puts back itself.
int CardTheRulesChoose(const std::function<void()>& rule);
// Told of every card as it is about to be played: the user's choice made, the card still in
// its hand and the position as its player saw it. proposal is the card the engine proposed
// (the user's seats) or chose. Empty by default.
using CardObserver = std::function<void(int player, int card, int proposal)>;
void SetCardObserver(CardObserver observer);
// While one lives, cards are chosen by the rules alone (no adviser) and no observer is told
// of them: for a hand played aside from the game.
class CardRulesAloneScope {
public:
    CardRulesAloneScope();
    ~CardRulesAloneScope();
    CardRulesAloneScope(const CardRulesAloneScope&) = delete;
    CardRulesAloneScope& operator=(const CardRulesAloneScope&) = delete;

private:
    CardAdviser adviser_;
    CardObserver observer_;
};
void PickUpTrick();
void ShowDummy();
void ScoreHand();

// A pause setting: 999 waits for the Continue button, any other value is a timed pause.
void PauseFor(int setting);

// The user's side of the waits. Each returns false, and the wait goes on, when the choice
// is not allowed.
bool UserPlaysCard(int seat, int card);
// Whether the user may play this card of the seat now (his turn, his card, following suit).
bool UserMayPlay(int seat, int card);
bool UserMakesCall(int call);
void UserPressesContinue();

// The user chose Deal: starts a hand, or, while one runs, asks the running hand to give way.
void RequestDeal();

// This Set of the choose-hand dialog: while `draw` is given, every new deal (not a saved game,
// a picked or chosen deal, or Same Hand) plays the hand it returns, or a random deal when it
// returns none. An empty function ends the set.
void SetHandSet(std::function<std::optional<HandRecord>()> draw);
bool HandSetInForce();

// Whether the user plays the given seat's card now.
bool UserPlaysSeat(int player);

}  // namespace kestrel

// Rubber scoring: the score of each hand with its explanation, honours, games, the end of the
// rubber, and the score records behind the score pad.
#pragma once

#include <string>

namespace kestrel {

// The largest score a record holds (a game row, above the line, a rubber total, the rubbers
// won): points beyond it are not added, so that no sum of the records overflows.
constexpr int kMaxScore = 9999999;

// Scores the hand just finished (or only shows its result while Dont Score Hand is on), waits
// for the user, and ends the rubber when a side has won it.
void UpdateScoreCard();

// The honours bonus of a suit contract, scored when the dummy is laid out.
void ScoreHonours();

// What a contract's result is worth, without honours or the rubber's bonus: below and above
// the line for the declaring side when it made, the penalty above the line for the defenders
// when it was set. The scorer adds exactly these to the pad.
struct ContractPoints {
    int below = 0, above = 0, penalty = 0;
};
ContractPoints PointsOfContract(int level, int strain, int doubleState, int tricks, bool vulnerable);

// The honours of a suit contract for the card owners given: the hand that scores them (dummy
// first, then declarer) and the bonus, 150 or 100; seat 0 and bonus 0 when none score.
struct HonoursHeld {
    int seat = 0, bonus = 0;
};
HonoursHeld FindHonours(const int owner[53], int declarer, int dummy, int trump);

// The rubber's bonus: 750 for two games to none, 500 for two games to one.
int RubberBonus(bool twoGamesToNone);

// Where the rubber stands for the hand being played: each side's game (vulnerable) and part
// score, by side (1 North-South, 2 East-West).
struct RubberPosition {
    bool vulnerable[3] = {};
    int partScore[3] = {};
};
// The position of the hand being played, from the score records and its vulnerability.
RubberPosition RubberPositionNow();

// What a contract's result is worth to the declaring side in the rubber position: the points it
// scores (no honours) plus the change in what the rubber holds, valued as in an unfinished
// rubber: a game 300, a part score 100; a game that ends the rubber brings the rubber's bonus
// instead. A part score that completes a game is worth its game, and a game wipes the other
// side's part score. A set contract is worth minus the penalty.
int RubberValue(const RubberPosition& position, int declaringSide, int level, int strain, int doubleState,
                int tricks);

// Takes back the honours of a hand that ended without being scored (abandoned by the user).
void WithdrawUnfinishedHonours();

// Clears the pad for the next rubber: the game rows, above the line and the totals.
void WipeOutScore();

// The menu commands that clear the score records.
void MenuClearScorePad();
void MenuClearRubberScores();
void MenuClearAllScores();

// The caption of the rubbers menu item: "WE " + rubbers won by North-South + "\THEY " + by
// East-West.
std::string RubbersCaption();

// Rebuilds both part scores from the game rows, as when the scores are read back at start-up.
void RestorePartScores();

// Fills the score pad's labels from the records when the pad opens (only values above 0).
void LoadScorePad();

// A side is vulnerable once it has won a game of the rubber (more than 99 in row 1 or 2).
bool IsVulnerable(int side);

// The game row being played: 1 + the number of games finished in the rubber.
int CurrentGameRow();

// Whether the rubber is over: a side won game 3, or one side won games 1 and 2.
bool RubberIsOver();

}  // namespace kestrel

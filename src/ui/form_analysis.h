// The Analysis window: the double-dummy view of the hand just finished. The table of tricks for
// every declarer and strain, par, the result against double dummy, and the play trick by trick
// (laid out as in the tricks-played window) with every card that gave a trick away marked, its
// cost, the cards that would have kept the value and the card's own Why text. Beside it the
// coach's single-dummy verdicts: the player's cards always, any other card on request, and a
// count of the player's decisions by verdict. The solver runs in a worker thread; the game
// never waits for it.
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "analysis/coach.h"
#include "analysis/computer_play.h"
#include "analysis/double_dummy.h"
#include "game/match.h"

class QAction;
class QLabel;
class QProgressBar;
class QTableWidget;
class QTextBrowser;
class QPushButton;

namespace kestrel::ui {

// The hand to analyse with the reasons the computer gave for each card (its proposal for the
// user's seats).
struct FinishedHand {
    std::string name;  // what the deal is called: "Hand # 123", "Picked deal"
    DealRecord record;
    std::map<int, std::string> why;  // by card: the Why text of the decision that proposed it
    std::map<int, int> proposal;     // by card played: the card the computer proposed there
    ScorePosition position;          // the score when the hand was dealt
    std::vector<std::pair<int, int>> auction;  // the auction at the table, from the dealer
    // The coach's single-dummy verdicts known when the hand ended, by the card's index in the
    // play (0..51); the rest come later through FormAnalysis::Judged.
    std::map<int, CardJudgement> verdicts;
    std::set<int> userCards;  // indices of the player's own cards
    bool coachHolds = true;   // the coach still holds this hand: its verdicts may still come
    // A board of a teams match: the other table's contract and play are shown beside.
    std::optional<MatchBoard> board;
};

class FormAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit FormAnalysis(QWidget* parent = nullptr);
    ~FormAnalysis() override;

    // Analyses the hand in the background; an analysis still running is cancelled and its
    // result, should it come, ignored.
    void Start(const FinishedHand& hand);
    // A new hand began: a running analysis is cancelled, the window says so.
    void Stale();
    bool Busy() const;

    // For tests and the player's eye: what the window shows.
    QString CellText(int seat, int trick) const;  // trick counted from 1
    bool CellMarked(int seat, int trick) const;
    QString DetailsText() const;
    QString ParText() const;
    QString StatusText() const;
    QString ResultText() const;
    int TableValue(int seat, int strain) const;
    // Shows one card's verdict and Why at the top of the details (a click on its cell).
    void ShowCard(int seat, int trick);
    // The "Computer's play" button: the deal again with the computer in every seat, shown
    // beside the player's auction, contract and result. Refused while a hand is being played.
    void ComComputersPlay_Click();
    QString ComparisonText() const;
    // The other table of a match board (empty and hidden for a hand of the rubber).
    QString OtherTableText() const;
    QString OtherTableCell(int seat, int trick) const;
    QPushButton* ComputersPlayButton() const { return computers_; }

    // A single-dummy verdict of the hand shown came in (the caller sees that it is this hand's).
    void Judged(int index, const CardJudgement& verdict);
    // A new hand began: no more verdicts come for the hand shown; a card still waiting says so.
    void CoachMovedOn();
    // The "Judge this card" button and action: the card selected in the play is judged.
    void ComJudgeCard_Click();
    // What the single-dummy column shows for a card (empty when it has no line), the count of
    // the player's decisions, and the play's table and the button for a player's clicks.
    QString SingleDummyText(int seat, int trick) const;
    QString DecisionsText() const;
    QTableWidget* PlayTable() const { return play_; }
    QPushButton* JudgeCardButton() const { return judge_; }

signals:
    void Finished();
    // The player asks for the verdict of the card at this index in the play.
    void JudgeRequested(int index);

private:
    void Show(const HandAnalysis& a);
    QString CardVerdictText(const CardVerdict& v) const;
    QString WhyOf(const CardVerdict& v) const;
    void SetBusy(bool busy, const QString& status);
    // The card's index in the play, or -1.
    int IndexOf(int seat, int trick) const;
    int SingleDummyRow(int index) const;
    void ShowSingleDummy(int index);
    void ShowDecisions();
    void UpdateJudgeCard();
    QString SingleDummyLine(int index) const;

    FinishedHand hand_;
    HandAnalysis analysis_;
    int generation_ = 0;
    bool pending_ = false;  // an answer is awaited (the worker may be done, its signal not yet in)
    std::shared_ptr<std::atomic<bool>> cancel_;
    QFutureWatcher<HandAnalysis>* watcher_ = nullptr;
    QLabel* title_;
    QProgressBar* busy_;
    QLabel* status_;
    QTableWidget* table_;
    QLabel* par_;
    QLabel* result_;
    QTableWidget* play_;
    QTextBrowser* details_;
    QLabel* decisions_;
    QTableWidget* single_;
    QPushButton* judge_;
    QAction* judgeAction_;
    std::vector<int> seatOf_;  // by index in the play: the seat that played the card
    QPushButton* computers_;
    QLabel* comparison_;
    // The other table of a match board: its auction, contract and score, and its play.
    QLabel* other_;
    QTableWidget* otherPlay_;
    void ShowOtherTable();
};

}  // namespace kestrel::ui

// The View and Always Up menus: the history windows, the score, statistics, the analysis of
// the last hand, and the captions that show information.
#include "ui/main_window.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>

#include "analysis/coach.h"
#include "analysis/hand_record.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"
#include "game/flow.h"
#include "game/match.h"
#include "scoring/rubber.h"
#include "ui/accessibility.h"
#include "ui/form_all_bids_table.h"
#include "ui/coach_worker.h"
#include "ui/form_analysis.h"
#include "ui/form_continue.h"
#include "ui/form_statistics.h"
#include "ui/form_the_hands.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

// The first three Show items only open their windows. Statistics, Analysis, Progress and Match
// each hand off to their own method.
void MDIKSTR::BuildViewMenu() {
    // View.
    QMenu* view = AddMenu("&View", "MenuView");
    connect(AddItem(view, "Show &Bids Made", "MenuShowBids"), &QAction::triggered, this, [this] {
        ShowChild(Window::Bids);
        // The flag is set after the window has been shown. -1 is the value this program's flags
        // use for on.
        BidsShownOnRequest = -1;
    });
    connect(AddItem(view, "Show &Cards Played", "MenuShowCardsPlayed"), &QAction::triggered, this,
            [this] { ShowChild(Window::CardsPlayed); });
    connect(AddItem(view, "Show &Score", "MenuShowScore"), &QAction::triggered, this,
            [this] { ShowChild(Window::Score); });
    connect(AddItem(view, "S&tatistics ...", "MenuStatistics"), &QAction::triggered, this,
            [this] { MenuStatistics_Click(*this); });
    connect(AddItem(view, "&Analysis", "MenuAnalysis"), &QAction::triggered, this, &MDIKSTR::ShowAnalysis);
    connect(AddItem(view, "P&rogress ...", "MenuProgress"), &QAction::triggered, this,
            &MDIKSTR::ShowProgress);
    connect(AddItem(view, "&Match", "MenuShowMatch"), &QAction::triggered, this, &MDIKSTR::ShowMatch);
    view->addSeparator();
    // The new flag takes effect in the bids window right away only when that window is shown.
    connect(AddItem(view, "Show P&oints", "MenuShowPoints", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.ShowPoints = MenuFlag(on);
                if (G.BidsShown) bids_->ShowHandInfo();
            });
    connect(AddItem(view, "Show &QT", "MenuShowQuickTricks", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.ShowQT = MenuFlag(on);
                if (G.BidsShown) bids_->ShowHandInfo();
            });
    // These two items have no handler. Their captions are the display itself, rewritten by
    // RubbersCaption, SetRubbersCaption and SetHandNumberCaption.
    AddItem(view, "RubbersWon\\Lost", "MenuShowWonLostRubbers");
    AddItem(view, "HandNumber", "MenuHandNumber");
}

// Each toggle stores its flag through MenuFlag and then shows or closes its window.
void MDIKSTR::BuildAlwaysUpMenu() {
    // Always Up.
    QMenu* up = AddMenu("&Always Up", "MenuAllwaysUp");
    connect(AddItem(up, "&Bids", "MenuBidsUp", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.BidsAlwaysUp = MenuFlag(on);
                // Bids is hidden outright with HideChild. Cards Played, Score and Why go through
                // RequestClose instead.
                on ? ShowChild(Window::Bids) : HideChild(Window::Bids);
                // The layout is redone only through LayOutUnlessShifted, unlike Faces below, which
                // always calls LayOut.
                LayOutUnlessShifted();
            });
    connect(AddItem(up, "&Cards Played", "MenuCardsPlayedUp", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.CardsPlayedAlwaysUp = MenuFlag(on);
                if (on)
                    ShowChild(Window::CardsPlayed);
                else
                    RequestClose(Window::CardsPlayed);
                LayOutUnlessShifted();
            });
    connect(AddItem(up, "&Faces", "MenuFaces", true), &QAction::toggled, this,
            [this](bool on) {
                // ApplyCheckMarks restores this mark by testing Faces == -1, not != 0. The value
                // MenuFlag gives for on must therefore be -1 for the mark to return after a
                // restart.
                G.Options.Faces = MenuFlag(on);
                LayOut();
            });
    connect(AddItem(up, "&Score", "MenuScoreUp", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.ScoreAlwaysUp = MenuFlag(on);
                if (on)
                    ShowChild(Window::Score);
                else
                    RequestClose(Window::Score);  // refused while the hand is being scored
                LayOutUnlessShifted();
            });
    // Why changes no layout, so no LayOut call follows here.
    connect(AddItem(up, "&Why", "MenuWhy", true), &QAction::toggled, this, [this](bool on) {
        G.Options.WhyAlwaysUp = MenuFlag(on);
        if (on)
            ShowChild(Window::Why);
        else
            RequestClose(Window::Why);
    });
}

// The caption is built from RubbersWon[1] and [2]. For example, 2 and 1 give "WE 2\THEY 1", since
// the source's "\\" is a single backslash.
void MDIKSTR::RubbersCaption() {
    findChild<QAction*>("MenuShowWonLostRubbers")
        ->setText(QString::fromStdString("WE " + Str(G.RubbersWon[1]) + "\\THEY " +
                                         Str(G.RubbersWon[2])));
}

// Puts back the plain captions that DisplayInfo overwrites with South's values.
void MDIKSTR::ResetInfoCaptions() {
    findChild<QAction*>("MenuShowPoints")->setText("Show &Points");
    findChild<QAction*>("MenuShowQuickTricks")->setText("Show &Quick Tricks");
}

// Seat 1's values replace the captions of the two View items, so the menu itself shows them.
void MDIKSTR::DisplayInfo() {
    const SeatInfoRec& south = G.SeatInfo[1];
    findChild<QAction*>("MenuShowPoints")
        ->setText(QString::fromStdString("Points = " + Str(south.Points)));
    // Quick tricks are kept in halves; a half shows as .5.
    QString qt = QString::fromStdString(QuickTricksText(south.QuickTrickHalves));
    findChild<QAction*>("MenuShowQuickTricks")->setText("QT = " + qt);
    // The points and quick-tricks cells of the bids-made window.
    if (G.BidsShown) bids_->ShowHandInfo();
}

void MDIKSTR::SetHandNumberCaption(const std::string& text) {
    findChild<QAction*>("MenuHandNumber")->setText(QString::fromStdString(text));
}

void MDIKSTR::SetRubbersCaption(const std::string& text) {
    findChild<QAction*>("MenuShowWonLostRubbers")->setText(QString::fromStdString(text));
}

void MDIKSTR::ShowResult(const std::string& caption, const std::string& bidLabel,
                         const std::string& madeLabel) {
    // The Continue window is filled first: the spoken text below reads its bid and making labels
    // back from it.
    continue_->ShowResult(caption, bidLabel, madeLabel);
    // The result is told once, when it is first shown.
    TableAnnouncer* announcer = TableAnnouncer::Of(*hands_);
    // For example, with caption C, bid label B and made label M, the text is "C. <bid label> B,
    // <making label> M".
    const QString result = QString::fromStdString(caption) + ". " + continue_->LabelBid()->text() +
                           " " + QString::fromStdString(bidLabel).trimmed() + ", " +
                           continue_->LabelMaking()->text() + " " +
                           QString::fromStdString(madeLabel).trimmed();
    // Nothing is said for an empty bid label, or when the text equals the announcer's last
    // sentence, so showing the same result again stays silent.
    if (announcer && !QString::fromStdString(bidLabel).trimmed().isEmpty() && announcer->Last() != result)
        announcer->Say(result);
    // A hand played to the end can be analysed: kept, and shown at once when the window is open.
    bool finished = G.Declarer != 0 && G.TricksPlayed == 13;
    continue_->ShowAnalysisButton(finished);
    // The result is shown again for the same hand (Continue, the rubber's end): the hand kept,
    // and the window showing it, stay as they are.
    DealRecord record;
    // The vulnerability comes from the values CardDecided stored at the opening lead, not from the
    // state at this moment.
    if (finished) record = RecordFromState(dealtVulnerable_[1], dealtVulnerable_[2]);
    // A hand counts as the same only if one is already kept, the coach is still on it, and both
    // the play and all 53 owner entries (indexes 0 to 52) match.
    bool same = finished && lastHandSerial_ > 0 && coach_->HandSerial() == lastHandCoach_ &&
                record.play == lastHand_.record.play && std::equal(record.owner, record.owner + 53, lastHand_.record.owner);
    if (finished && !same) {
        // Starting from a fresh FinishedHand means no field of the previous hand carries over. For
        // example, board stays empty when this is not a match board.
        lastHand_ = FinishedHand{};
        lastHand_.name = DealName();
        lastHand_.record = record;
        lastHand_.why = handWhy_;
        lastHand_.position = dealtPosition_;
        // A board of the match: the other table's play goes with it.
        if (const Match* m = ActiveMatch(); m && G.MatchBoard >= 1 && G.MatchBoard <= static_cast<int>(m->boards.size())) {
            lastHand_.board = m->boards[static_cast<size_t>(G.MatchBoard - 1)];
            lastHand_.name += ", board " + std::to_string(G.MatchBoard) + " of the match";
        }
        // The auction is rebuilt in call order: rounds 1 to 7, each starting at the dealer and
        // going round the four seats. Negative entries mean no call and are skipped.
        for (int round = 1; round <= 7; ++round) {
            int seat = G.Dealer;
            for (int n = 0; n < 4; ++n, seat = NextPlayer(seat))
                if (G.Calls[seat][round] >= 0) lastHand_.auction.emplace_back(seat, G.Calls[seat][round]);
        }
        for (int seat = 1; seat <= 4; ++seat)
            for (int t = 1; t <= 13; ++t) {
                int card = G.PlayedCard[seat][t];
                // Each played card maps to the card proposed for that seat and trick. A zero entry
                // means nothing was kept, and the card maps to itself.
                if (card) lastHand_.proposal[card] = proposed_[seat][t] ? proposed_[seat][t] : card;
            }
        // The coach's verdicts so far; the rest come while it still holds this hand.
        lastHand_.verdicts = coach_->Verdicts();
        // Only the coach's captures of the user's own cards are marked.
        for (const CoachCapture& capture : CoachCaptures())
            if (capture.user) lastHand_.userCards.insert(capture.index);
        lastHandCoach_ = coach_->HandSerial();
        // The serial grows by one for each new hand kept. analysedSerial_ is compared with it to
        // tell whether the window shows this hand.
        ++lastHandSerial_;
        // An open window starts on the new hand at once. A hidden one starts when ShowAnalysis
        // opens it.
        if (!analysis_->isHidden()) {
            analysedSerial_ = lastHandSerial_;
            analysis_->Start(lastHand_);
        }
    }
    continueSub_->setWindowTitle(QString::fromStdString(caption));
    // The size is fitted after the title and labels have changed.
    continueSub_->adjustSize();
}

void MDIKSTR::ShowAnalysis() {
    // With no finished hand kept, the user gets an explanation and no window opens.
    if (lastHandSerial_ == 0) {
        Message("Analysis", "No hand has been played to the end yet. The analysis shows the last hand played.");
        return;
    }
    // Only a hidden window is sized, to at least 780 by 640. An open window keeps the size the
    // user gave it.
    if (analysis_->isHidden()) analysis_->resize(analysis_->sizeHint().expandedTo(QSize(780, 640)));
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
    // The analysis restarts only for a hand the window has not had yet, so reopening it keeps work
    // already done.
    if (analysedSerial_ != lastHandSerial_) {
        analysedSerial_ = lastHandSerial_;
        analysis_->Start(lastHand_);
    }
}

// Takes a verdict the coach reports for one play index and passes it to the kept hand and, when
// that hand is on screen, to the window.
void MDIKSTR::CoachJudged(int index) {
    if (lastHandSerial_ == 0 || !lastHand_.coachHolds) return;
    // A verdict of another hand (the next one, or the same after a take-back) is not this one's.
    const CoachCapture* capture = coach_->CaptureAt(index);
    // The capture must exist, the index must lie within the kept play, and the card at that index
    // must be the captured one. Otherwise the coach has moved on.
    if (coach_->HandSerial() != lastHandCoach_ || !capture || index >= static_cast<int>(lastHand_.record.play.size()) ||
        lastHand_.record.play[static_cast<size_t>(index)] != capture->card) {
        CoachMovedOn();
        return;
    }
    const CardJudgement& verdict = coach_->Verdicts().at(index);
    lastHand_.verdicts[index] = verdict;
    if (analysedSerial_ == lastHandSerial_) analysis_->Judged(index, verdict);
}

void MDIKSTR::JudgeRequested(int index) {
    // Each branch returns through a void call. A coach on another hand ends the link at once.
    if (coach_->HandSerial() != lastHandCoach_) return CoachMovedOn();
    // Judged already (a verdict the window has not had yet): given at once.
    if (coach_->Verdicts().count(index)) return CoachJudged(index);
    if (!coach_->CaptureAt(index)) {
        CardJudgement none;
        none.error = "the card was not kept as it was played";
        // A card with no capture gets a verdict carrying only an error, so the window's request is
        // still answered.
        return analysis_->Judged(index, none);
    }
    // The answer comes later, through CoachJudged.
    coach_->Request(index);
}

void MDIKSTR::CoachMovedOn() {
    // Acts only once per hand. The window is told only when it shows the kept hand.
    if (!lastHand_.coachHolds) return;
    lastHand_.coachHolds = false;
    if (analysedSerial_ == lastHandSerial_) analysis_->CoachMovedOn();
}

// Called for each card decided, from QtHost's card substitution and its claim turns.
void MDIKSTR::CardDecided(int seat, int card) {
    // The opening lead begins the record of a new hand.
    bool first = true;
    // The opening lead is recognised by no card being marked in CardPlayed[1..52]. This call must
    // therefore come before the card itself is recorded as played.
    for (int c = 1; c <= 52 && first; ++c)
        if (G.CardPlayed[c]) first = false;
    if (first) {
        handWhy_.clear();
        // proposed_ is cleared as 5 by 14 entries: seats 1 to 4 and tricks 1 to 13, with index 0
        // of each unused.
        std::fill(&proposed_[0][0], &proposed_[0][0] + 5 * 14, 0);
        dealtVulnerable_[1] = IsVulnerable(1);
        dealtVulnerable_[2] = IsVulnerable(2);
        dealtPosition_ = ScorePositionFromState();
        analysis_->Stale();
    }
    // The reason is kept per card. During a claim, a fixed sentence replaces G.WhyText.
    handWhy_[card] = host_->claiming ? "Played along the double-dummy line after the claim." : G.WhyText;
    // The card goes to the trick now being played: a lead with TricksPlayed 0 is stored in
    // proposed_[seat][1]. Once 13 tricks are counted, nothing is stored.
    if (G.TricksPlayed < 13) proposed_[seat][G.TricksPlayed + 1] = card;
}

}  // namespace kestrel::ui

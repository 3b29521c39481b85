#include "ui/coach_note.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "core/state.h"
#include "ui/coach_worker.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/free_place.h"
#include "ui/main_window.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

namespace {

constexpr int kNoteWidth = 320;

}  // namespace

FormCoachNote::FormCoachNote(MDIKSTR& main) : main_(main) {
    setObjectName("FormCoachNote");
    text_ = new QLabel(this);
    text_->setObjectName("CoachNoteText");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMargin(3);
    // A note to read, never a place for the keyboard: the table keeps the focus.
    text_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(text_);
    sub_ = main_.Area().addSubWindow(this, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                                                Qt::WindowCloseButtonHint);
    sub_->setObjectName("CoachNoteWindow");
    sub_->setWindowTitle("Coach");
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setAttribute(Qt::WA_ShowWithoutActivating);
    sub_->setFocusPolicy(Qt::NoFocus);
    sub_->hide();
    main_.Area().viewport()->installEventFilter(this);

    CoachWorker& coach = main_.Coach();
    connect(&coach, &CoachWorker::Judged, this, &FormCoachNote::CardJudged);
    connect(&coach, &CoachWorker::CallKept, this, &FormCoachNote::CallKept);
    connect(&main_.Hands(), &FormTheHands::HandReset, this, &FormCoachNote::NewHand);
    connect(&main_.Hands(), &FormTheHands::CardsTakenBack, this, &FormCoachNote::CardsTakenBack);
}

bool FormCoachNote::Showing() const { return Holder() != nullptr; }

QMdiSubWindow* FormCoachNote::Holder() const {
    if (about_ == About::Nothing) return nullptr;
    QMdiSubWindow* holder = inWhy_ ? main_.SubWindow(Window::Why) : sub_;
    return holder->isVisible() ? holder : nullptr;
}

QLabel* FormCoachNote::Label() const {
    if (!Showing()) return nullptr;
    return inWhy_ ? main_.Why().CoachNoteLabel() : text_;
}

QString FormCoachNote::Text() const { return Showing() ? Label()->text() : QString(); }

void FormCoachNote::CardJudged(int index) {
    if (!main_.Checked("MenuCoach")) return;
    const CoachCapture* capture = main_.Coach().CaptureAt(index);
    auto it = main_.Coach().Verdicts().find(index);
    if (!capture || !capture->user || it == main_.Coach().Verdicts().end()) return;
    const CardJudgement& verdict = it->second;
    if (verdict.verdict != CardVerdictKind::Cost) return;
    // The verdict may come in after the card went back to the hand: it is no longer news.
    if (G.PlayedCard[capture->seat][capture->trick] != capture->card) return;
    std::string text = verdict.NoteText();
    if (text.empty()) return;
    // OOP'S reaches the trick being played and the last one completed.
    if (G.PlayInProgress && capture->trick >= G.TricksPlayed) text += std::string("\n") + kTakeBackHint;
    seat_ = capture->seat;
    trick_ = capture->trick;
    card_ = capture->card;
    Show(About::Card, text);
}

void FormCoachNote::CallKept(const CoachCall& call) {
    // A call told again at or before the one the note is about: the auction is being replayed
    // after a take-back, and the note's call no longer stands.
    if (about_ == About::Call && call.order <= callOrder_) Clear();
    // The earlier calls of a replayed auction are not news either.
    const bool replayed = call.order < latestCall_;
    latestCall_ = std::max(latestCall_, call.order);
    if (replayed || call.Agreed() || !main_.Checked("MenuCoach")) return;
    callOrder_ = call.order;
    Show(About::Call, WhyNotYourCall(call));
}

void FormCoachNote::CardsTakenBack() {
    if (about_ == About::Card && !CardStands()) Clear();
}

void FormCoachNote::NewHand() {
    latestCall_ = -1;
    Clear();
}

void FormCoachNote::Switched(bool on) {
    if (!on) Clear();
}

void FormCoachNote::KeepClear() {
    if (about_ == About::Nothing || inWhy_ || !sub_->isVisible()) return;
    if (MeetsAny(sub_->geometry(), main_.KeepClear(sub_))) Present();
}

bool FormCoachNote::CardStands() const {
    return seat_ >= 1 && seat_ <= 4 && trick_ >= 1 && trick_ <= 13 && G.PlayedCard[seat_][trick_] == card_;
}

void FormCoachNote::Show(About about, const std::string& text) {
    about_ = about;
    text_->setText(QString::fromStdString(text));
    Fit();
    inWhy_ = false;
    Present();
}

void FormCoachNote::Fit() {
    // As tall as the note's wrapped lines: nothing of it is cut off.
    const int width = Scaled(*this, kNoteWidth);
    setFixedSize(width, text_->heightForWidth(width - 4) + 4);
    sub_->resize(sub_->minimumSizeHint());
}

void FormCoachNote::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new scale: the note in view fitted again, and clear of what it must not cover.
    if (e->type() == QEvent::FontChange && about_ != About::Nothing && !inWhy_) {
        Fit();
        KeepClear();
    }
}

void FormCoachNote::Clear() {
    about_ = About::Nothing;
    seat_ = trick_ = card_ = 0;
    callOrder_ = -1;
    inWhy_ = false;
    text_->clear();
    sub_->hide();
    main_.Why().SetCoachNote(QString());
    // A Why window brought up for the note alone goes out of view again, as it does when it
    // loses the focus, unless it is kept up; it stays loaded, so the table keeps its place.
    QMdiSubWindow* why = main_.SubWindow(Window::Why);
    if (openedWhy_ && G.WhyShown && !main_.Checked("MenuWhy") && main_.Area().activeSubWindow() != why)
        why->hide();
    openedWhy_ = false;
}

void FormCoachNote::Present() {
    if (about_ == About::Nothing) return;
    // Shown without taking the keyboard from the table or the bidding box.
    QWidget* focus = QApplication::focusWidget();
    // Once in the Why window the note stays there while the window is loaded: it does not
    // jump about as the windows come and go.
    if (!inWhy_ || !G.WhyShown) {
        const QSize area = main_.Area().viewport()->size();
        inWhy_ = !main_.PlaceClear(sub_, QPoint(area.width() - sub_->width(), area.height() - sub_->height()));
    }
    // The Why window shown for it; where the main window has no room for that either, the
    // note's own window, clear of the table and the bidding box where there is room for that.
    if (inWhy_ && !main_.SubWindow(Window::Why)->isVisible()) {
        openedWhy_ = true;
        main_.ShowChild(Window::Why);
    }
    if (!G.WhyShown) inWhy_ = false;
    main_.Why().SetCoachNote(inWhy_ ? text_->text() : QString());
    if (inWhy_) {
        sub_->hide();
    } else {
        sub_->show();
        sub_->raise();
    }
    if (focus && focus != QApplication::focusWidget()) focus->setFocus(Qt::OtherFocusReason);
}

bool FormCoachNote::eventFilter(QObject* watched, QEvent* e) {
    // Placed again once the main window has laid its windows out for the new size.
    if (e->type() == QEvent::Resize && about_ != About::Nothing)
        QTimer::singleShot(0, this, [this] { Present(); });
    return QWidget::eventFilter(watched, e);
}

}  // namespace kestrel::ui

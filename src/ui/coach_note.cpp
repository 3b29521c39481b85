#include "ui/coach_note.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/state.h"
#include "ui/coach_worker.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"

namespace kestrel::ui {

namespace {

constexpr int kNoteWidth = 320;

}  // namespace

FormCoachNote::FormCoachNote(MDIKSTR& main) : main_(main) {
    setObjectName("FormCoachNote");
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("CoachNoteText");
    text_->setReadOnly(true);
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

bool FormCoachNote::Showing() const { return sub_->isVisible(); }

QString FormCoachNote::Text() const { return Showing() ? text_->toPlainText() : QString(); }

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
    Show(About::Card, text, 4);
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
    Show(About::Call, WhyNotYourCall(call), 9);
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

bool FormCoachNote::CardStands() const {
    return seat_ >= 1 && seat_ <= 4 && trick_ >= 1 && trick_ <= 13 && G.PlayedCard[seat_][trick_] == card_;
}

void FormCoachNote::Show(About about, const std::string& text, int lines) {
    about_ = about;
    text_->setPlainText(QString::fromStdString(text));
    const int lineHeight = text_->fontMetrics().lineSpacing();
    // Room for the note's lines when wrapped; a longer one scrolls.
    setFixedSize(kNoteWidth, lines * lineHeight + 16);
    sub_->resize(sub_->minimumSizeHint());
    Place();
    // Shown without taking the keyboard from the table or the bidding box.
    QWidget* focus = QApplication::focusWidget();
    sub_->show();
    sub_->raise();
    if (focus && focus != QApplication::focusWidget()) focus->setFocus(Qt::OtherFocusReason);
}

void FormCoachNote::Clear() {
    about_ = About::Nothing;
    seat_ = trick_ = card_ = 0;
    callOrder_ = -1;
    text_->clear();
    sub_->hide();
}

void FormCoachNote::Place() {
    const QSize area = main_.Area().viewport()->size();
    main_.PlaceClear(sub_, QPoint(area.width() - sub_->width(), area.height() - sub_->height()));
}

bool FormCoachNote::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && sub_->isVisible()) Place();
    return QWidget::eventFilter(watched, e);
}

}  // namespace kestrel::ui

#include "ui/qt_host.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTime>

#include "analysis/claim.h"
#include "game/flow.h"
#include "core/state.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_bid_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"

namespace kestrel::ui {

long MillisecondsLeft(long deadline, long nowMs) {
    constexpr long kDayMs = 24L * 60 * 60 * 1000;
    long left = deadline * 10 - nowMs;
    // A deadline and a time of day on either side of midnight are at most half a day apart.
    if (left < -kDayMs / 2) left += kDayMs;
    if (left > kDayMs / 2) left -= kDayMs;
    return left;
}

QtHost::QtHost(MDIKSTR& main) : main_(main) {
    pauseEnd_.setSingleShot(true);
    pauseEnd_.setTimerType(Qt::PreciseTimer);
    // The timer only wakes a sleeping pause; it has nothing to do itself.
    QObject::connect(&pauseEnd_, &QTimer::timeout, [] {});
}

void QtHost::KeepAlive() { Turn(-1); }

void QtHost::KeepAliveUntil(long deadline) { Turn(deadline); }

void QtHost::Turn(long deadline) {
    ++keepAliveCount;
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    // A claim is played out by the turns themselves, not by events: no sleeping then.
    if (!claiming) {
        if (deadline < 0) {
            flags |= QEventLoop::WaitForMoreEvents;
        } else {
            const long left = MillisecondsLeft(deadline, QTime::currentTime().msecsSinceStartOfDay());
            if (left > 0) {
                pauseEnd_.start(int(left));
                flags |= QEventLoop::WaitForMoreEvents;
            }
        }
    }
    // Sleeps while there is nothing to do: a user event, a posted event or the pause's timer
    // ends the sleep, and every event waiting is handled.
    QCoreApplication::processEvents(flags);
    pauseEnd_.stop();
    // The tool windows stay beside the card table.
    main_.KeepToolsInPlace();
    // An expert switched during a search takes over once the search has ended.
    main_.ApplyPendingExperts();
    if (claiming) {
        // The claim ends with the last trick; until then the user's turns and the pauses are
        // answered here.
        if (!G.PlayInProgress || G.TricksPlayed >= 13) {
            claiming = false;
        } else if (G.AwaitingUser) {
            int card = SolverCardFromState();
            main_.CardDecided(G.CurrentSeat, card);
            if (!UserPlaysCard(G.CurrentSeat, card)) claiming = false;  // the solver failed: play goes on
        } else if (G.WaitingForContinue) {
            UserPressesContinue();
        }
    }
    if (idleHook) idleHook();
}

bool QtHost::SubstituteCard(int seat, int& card) {
    bool substituted = false;
    if (claiming && G.PlayInProgress) {
        int best = SolverCardFromState();
        if (best != 0) card = best, substituted = true;
    }
    main_.CardDecided(seat, card);
    return substituted;
}

void QtHost::WakeUp() {
    // An empty call queued to the GUI thread: a wait blocked in processEvents returns.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

long QtHost::Now() { return QTime::currentTime().msecsSinceStartOfDay() / 10; }

Answer QtHost::Ask(const std::string& text, Buttons buttons, Icon icon, const std::string& title,
                   Answer defaultButton) {
    if (askHook) return askHook(text, buttons);
    QMessageBox box(&main_);
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(title.empty() ? QStringLiteral("Kestrel") : QString::fromStdString(title));
    switch (icon) {
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
    }
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // The button that Enter presses.
    switch (defaultButton) {
        case Answer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
        case Answer::No: box.setDefaultButton(QMessageBox::No); break;
        case Answer::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
        case Answer::Ok: break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
    }
}

void QtHost::ShowWindow(Window w) { main_.ShowChild(w); }
void QtHost::HideWindow(Window w) { main_.HideChild(w); }
void QtHost::SettingsChanged() { main_.WriteSettingsFile(); }
void QtHost::GameProgressed() { main_.KeepGameInProgress(); }
void QtHost::TutorialStep() { main_.ShowOff(); }

void QtHost::HandScored(const HandRecord& record) { main_.RecordHand(record); }
void QtHost::MatchChanged() { main_.MatchChanged(); }

TableView& QtHost::Table() { return main_.Hands(); }
BidsView& QtHost::Bids() { return main_.AllBids(); }
CardsPlayedView& QtHost::CardsPlayed() { return main_.CardsPlayedForm(); }
BidBoxView& QtHost::BidBox() { return main_.BidTable(); }
InfoView& QtHost::Info() { return main_; }

}  // namespace kestrel::ui

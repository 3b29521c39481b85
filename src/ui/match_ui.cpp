// The main window's side of the teams match: the File items that start and end it, the match
// window, the match file beside the settings file, and the analysis of a board.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

#include "core/state.h"
#include "game/hand_library.h"
#include "game/match.h"
#include "game/settings_file.h"
#include "ui/form_match.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

namespace {

constexpr const char* kMatchInProgressQuestion =
    "A match is being played. Give it up and start a new one?";
constexpr const char* kEndMatchQuestion =
    "End the match? Its boards and IMPs are given up; the rubber goes on.";

}  // namespace

std::string MDIKSTR::MatchPath() const {
    return QDir(QString::fromStdString(DefaultConfigDir())).filePath("kstr-match.json").toStdString();
}

void MDIKSTR::BuildMatchWindow() {
    match_ = new FormMatch;
    matchSub_ = area_->addSubWindow(
        match_, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    matchSub_->setObjectName("FormMatchWindow");
    matchSub_->setWindowTitle("Match");
    matchSub_->setAttribute(Qt::WA_DeleteOnClose, false);
    matchSub_->hide();
    match_->Refresh(nullptr);
    // Like the score pad, the window comes up with a board's result and goes away for the next
    // deal, which it would otherwise cover in a window of the usual size.
    connect(hands_, &FormTheHands::HandReset, this, [this] {
        if (G.MatchBoard != 0) matchSub_->hide();
    });
}

QSize MDIKSTR::MatchWindowSize() const {
    return match_->sizeHint().expandedTo(Scaled(*match_, QSize(640, 300))).boundedTo(area_->size());
}

void MDIKSTR::ShowMatch() {
    match_->Refresh(ActiveMatch());
    if (matchSub_->isHidden()) {
        matchSub_->resize(MatchWindowSize());
        // Where it covers no cards, calls or other windows, when there is such a place.
        PlaceClear(matchSub_, QPoint(area_->width() - matchSub_->width(), area_->height() - matchSub_->height()));
    }
    matchSub_->show();
    matchSub_->raise();
}

void MDIKSTR::NewMatch(int boards) {
    Match* running = ActiveMatch();
    if (running && !running->Finished() && running->BoardsPlayed() > 0 &&
        host_->Ask(kMatchInProgressQuestion, Buttons::YesNo, Icon::Question, "") != Answer::Yes)
        return;
    // A running hand gives way; the match begins once it has gone (MenuDeal_Click).
    if (G.HandRunning) {
        pendingMatch_ = boards;
        G.StopRequested = -1;
        return;
    }
    StartMatch(boards);
}

void MDIKSTR::StartMatch(int boards) {
    Match m = MakeMatch(DrawMatchHands(boards));
    // The other table is played at once by the rules, a few milliseconds a board.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (MatchBoard& b : m.boards) PlayOtherTable(b);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        Tell(std::string("The match could not be set up: ") + e.what());
        return;
    }
    QApplication::restoreOverrideCursor();
    SetActiveMatch(std::move(m));
    WriteMatch();
    // The boards are shown; the player deals the first one when he has read them.
    ShowMatch();
    findChild<QAction*>("MenuEndMatch")->setEnabled(true);
}

void MDIKSTR::EndMatch() {
    if (!ActiveMatch()) return;
    if (!ActiveMatch()->Finished() && host_->Ask(kEndMatchQuestion, Buttons::YesNo, Icon::Question, "") != Answer::Yes)
        return;
    // A board being played ends with the match; the rubber's next hand is the player's to deal.
    if (G.HandRunning && G.MatchBoard != 0) G.StopRequested = -1;
    pendingMatch_ = 0;
    SetActiveMatch(std::nullopt);
    if (!settingsPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(MatchPath(), ec);
    }
    match_->Refresh(nullptr);
    matchSub_->hide();
    findChild<QAction*>("MenuEndMatch")->setEnabled(false);
    UpdateStatusLine();
}

void MDIKSTR::MatchChanged() {
    WriteMatch();
    match_->Refresh(ActiveMatch());
    if (matchSub_->isHidden()) ShowMatch();
}

void MDIKSTR::WriteMatch() {
    // A window started without the settings file (a test's) keeps nothing.
    if (settingsPath_.empty() || !settingsWritable_ || !ActiveMatch()) return;
    const FileResult f = WriteMatchFile(MatchPath(), *ActiveMatch());
    if (!f.ok) ReportWriteFailure(f.error);
}

void MDIKSTR::LoadMatch() {
    const std::string path = MatchPath();
    // What a write killed halfway left there is cleared away, as for the settings file.
    if (folderLock_) RemoveStaleTemporaries(path);
    MatchRead r = ReadMatchFile(path);
    if (r.damaged) {
        const std::string message = DamagedMatchMessage(r, path);
        startUpDamage_ += (startUpDamage_.empty() ? "" : "\n\n") + message;
    }
    SetActiveMatch(r.match);
    findChild<QAction*>("MenuEndMatch")->setEnabled(ActiveMatch() != nullptr);
    match_->Refresh(ActiveMatch());
    if (ActiveMatch() && !ActiveMatch()->Finished()) QTimer::singleShot(0, this, &MDIKSTR::ShowMatch);
}

}  // namespace kestrel::ui

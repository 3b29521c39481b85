// The main window's side of the settings file: where it lives, reading it at start-up with the
// offers of the walk-through and of a saved game, writing it, and the question about the game in progress on closing.
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "game/saved_game.h"
#include "game/settings_file.h"
#include "core/state.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/settings_dialogs.h"

namespace kestrel::ui {

QString SettingsFilePath() {
    QString dir = qEnvironmentVariable(kSettingsDirVariable);
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath("kstr.ini");
}

void MDIKSTR::Tell(const std::string& text) {
    if (host_->askHook) {
        host_->askHook(text, Buttons::Ok);
        return;
    }
    QMessageBox::warning(this, "Kestrel", QString::fromStdString(text));
}

void MDIKSTR::StartUp() {
    // 1. The settings file: created with the defaults, or read; a damaged one is kept aside.
    settingsPath_ = SettingsFilePath().toStdString();
    SettingsRead r = ReadSettings(settingsPath_);
    startUpDamage_ = DamagedSettingsMessage(r, settingsPath_);
    startUpWriteError_ = r.write.ok ? "" : r.write.error;
    // 2. The menus, the windows kept up, the table with the deck.
    Load();
    // 3. The messages and questions wait until the window stands where the window manager put
    //    it, so that they open over it: asked from the event loop after its first expose.
    QWindow* window = windowHandle();
    if (window && window->isExposed())
        QTimer::singleShot(0, this, &MDIKSTR::OfferAtStartUp);
    else
        startUpPending_ = true;
}

void MDIKSTR::OfferAtStartUp() {
    if (startUpOffered_) return;
    startUpOffered_ = true;
    startUpPending_ = false;
    // What went wrong with the settings file.
    if (!startUpDamage_.empty()) Tell(startUpDamage_);
    if (!startUpWriteError_.empty()) ReportWriteFailure(startUpWriteError_);
    // The walk-through. Declined, it is not offered again (Help, Tutorial starts it at any
    // time), as a No to the question on its last page is kept.
    if (G.AskTutorial == 6) {
        if (host_->Ask(kTutorialOffer, Buttons::YesNo, Icon::Question, "") == Answer::Yes) {
            G.TutorialStep = 0;
            ShowOff();
        } else {
            G.AskTutorial = 7;
            WriteSettingsFile();
        }
    }
    // A saved game (not when the program was closed during the walk-through).
    if (!G.SavedGame.empty() && !G.Ending) {
        Answer a = host_->Ask(kSavedGameOffer, Buttons::YesNo, Icon::Question, "");
        if (a == Answer::Yes) {
            bool unreadable = false;
            if (RestartGame(&unreadable))
                QMetaObject::invokeMethod(this, "MenuDeal_Click", Qt::QueuedConnection);
            else if (unreadable)
                Tell(kSavedGameDiscarded);
        } else {
            G.SavedGame.clear();
        }
    }
}

void MDIKSTR::WriteSettingsFile() {
    if (settingsPath_.empty()) return;
    // The options record follows the check marks.
    auto flag = [this](const char* name) { return Checked(name) ? -1 : 0; };
    G.Options.ShowPoints = flag("MenuShowPoints");
    G.Options.ShowQT = flag("MenuShowQuickTricks");
    G.Options.BestHands = flag("MenuBestHands");
    G.Options.WorstHands = flag("MenuWorstHands");
    G.Options.CardsPlayedAlwaysUp = flag("MenuCardsPlayedUp");
    G.Options.BidsAlwaysUp = flag("MenuBidsUp");
    G.Options.ScoreAlwaysUp = flag("MenuScoreUp");
    G.Options.SameDealer = flag("MenuSameDealer");
    G.Options.SameHand = flag("MenuSameHand");
    G.Options.ShowCompBid = flag("MenuShowCompBid");
    G.Options.ShowCompPlay = flag("MenuShowComputerPlay");
    G.Options.WhyAlwaysUp = flag("MenuWhy");
    G.Options.ExpertNorth = flag("MenuExpertNorth");
    G.Options.ExpertOpponents = flag("MenuExpertOpponents");
    G.OneLevelMode = Checked("MenuThrowThem") ? 1 : Checked("MenuPlayThem") ? 2
                     : Checked("MenuScoreThem") ? 3 : 0;
    FileResult f = WriteSettings(settingsPath_);
    if (!f.ok) ReportWriteFailure(f.error);
}

void MDIKSTR::ReportWriteFailure(const std::string& error) {
    // Once per session: the old file stays as it was.
    if (writeFailureShown_) return;
    writeFailureShown_ = true;
    Tell("The settings could not be saved (" + error + "). The settings file keeps its " +
         "previous contents.");
}

void MDIKSTR::AskSaveGameInProgress() {
    if (closeAnswered_) return;
    closeAnswered_ = true;
    bool save = false;
    if (HandInProgress())
        save = host_->Ask(kSavedGameQuestion, Buttons::YesNo, Icon::Question, "") == Answer::Yes;
    SaveGameInProgress(save);
}

}  // namespace kestrel::ui

namespace kestrel::ui {

void MDIKSTR::ShowSettingsDialog(SettingsDialog* dialog) {
    connect(dialog, &SettingsDialog::changed, this, [this] { WriteSettingsFile(); });
    openDialog = dialog;
    dialog->exec();
    delete dialog;
}

}  // namespace kestrel::ui

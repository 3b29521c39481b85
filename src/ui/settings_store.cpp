// The main window's side of the settings file: where it lives, reading it at start-up with the
// offers of the walk-through and of a saved game, writing it, and the question about the game in progress on closing.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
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
    // The same folder kestrel-cli uses for the hand library.
    return QDir(QString::fromStdString(DefaultConfigDir())).filePath("kstr.ini");
}

QString SettingsLockPath() { return SettingsFilePath() + ".lock"; }

bool MDIKSTR::TakeSettingsFolder() {
    if (folderAsked_) return !folderRefused_;
    folderAsked_ = true;
    const QString folder = QFileInfo(SettingsFilePath()).absolutePath();
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(SettingsLockPath());
    // Held for as long as its game runs, however long; only a lock whose game is no longer
    // running is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        folderLock_ = std::move(lock);
        return true;
    }
    // A folder that cannot hold the lock (not writable) is not refused: the writes there tell
    // their own failures.
    if (lock->error() != QLockFile::LockFailedError) return true;
    folderRefused_ = true;
    Tell("Kestrel is already open with the settings and scores in " + folder.toStdString() +
         ". Only one game at a time can keep them, so this one closes now. Please go on in the " +
         "game that is open.");
    return false;
}

void MDIKSTR::Tell(const std::string& text) {
    if (host_->askHook) {
        host_->askHook(text, Buttons::Ok);
        return;
    }
    QMessageBox::warning(this, "Kestrel", QString::fromStdString(text));
}

bool MDIKSTR::StartUp() {
    // 1. The configuration folder, for this game alone; what a write killed halfway left there
    //    is cleared away.
    if (!TakeSettingsFolder()) return false;
    const std::string path = SettingsFilePath().toStdString();
    if (folderLock_) RemoveStaleTemporaries(path);
    // 2. The settings file: created with the defaults, or read; a damaged one is kept aside,
    //    one that may not be read is left alone and not written.
    SettingsRead r = ReadSettings(path);
    settingsPath_ = path;
    settingsWritable_ = !r.unreadable;
    // The state as the file holds it: nothing to write until it changes. A file whose items
    // had to change (copied aside first) is written again at once.
    lastWritten_ = r.fallbacks.empty() && r.capped.empty() ? SettingsText() : "";
    startUpDamage_ = DamagedSettingsMessage(r, settingsPath_);
    startUpWriteError_ = r.write.ok ? "" : r.write.error;
    // The teams match in progress, kept beside the settings file.
    LoadMatch();
    // The window where it was last, when the program opened it.
    if (placeOnScreen_) RestoreWindowPlace();
    // 3. The menus, the windows kept up, the table with the deck.
    Load();
    // 4. The messages and questions wait until the window stands where the window manager put
    //    it, so that they open over it: asked from the event loop after its first expose.
    QWindow* window = windowHandle();
    if (window && window->isExposed())
        QTimer::singleShot(0, this, &MDIKSTR::OfferAtStartUp);
    else
        startUpPending_ = true;
    return true;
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
    // A saved game given up or discarded is not offered again after a crash.
    KeepGameInProgress();
}

FileResult MDIKSTR::WriteSettingsFile() {
    // A window started without the settings file (a test's) keeps nothing.
    if (settingsPath_.empty()) return {};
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
    G.Options.ExpertBiddingNorth = flag("MenuExpertBiddingNorth");
    G.Options.ExpertBiddingOpponents = flag("MenuExpertBiddingOpponents");
    G.Options.Coach = flag("MenuCoach");
    G.Options.LargeCards = flag("MenuLargeCards");
    G.Options.FourColourSuits = flag("MenuFourColour");
    // The window's size and place, once it is on the screen.
    if (isVisible()) G.WindowGeometry = saveGeometry().toBase64().toStdString();
    G.OneLevelMode = Checked("MenuThrowThem") ? 1 : Checked("MenuPlayThem") ? 2
                     : Checked("MenuScoreThem") ? 3 : 0;
    return WriteSettingsNow();
}

FileResult MDIKSTR::WriteSettingsNow() {
    FileResult f;
    if (!settingsWritable_) {
        // Told at start-up: the file that may not be read is not written over.
        f.ok = false;
        f.error = "the settings file " + settingsPath_ + " cannot be read and is left as it is";
        return f;
    }
    const std::string text = SettingsText();
    f = WriteSettings(settingsPath_);
    if (f.ok)
        lastWritten_ = text;
    else
        ReportWriteFailure(f.error);
    return f;
}

void MDIKSTR::KeepGameInProgress() {
    // Once the closing question is answered, only its answer is written, by the close.
    if (closeAnswered_ || settingsPath_.empty() || !settingsWritable_) return;
    if (SettingsText() == lastWritten_) return;
    WriteSettingsNow();
}

void MDIKSTR::ReportWriteFailure(const std::string& error) {
    // Once per session: the old file stays as it was.
    if (writeFailureShown_) return;
    writeFailureShown_ = true;
    Tell("The settings could not be saved (" + error + "). The settings file keeps its " +
         "previous contents.");
}

bool MDIKSTR::AskSaveGameInProgress() {
    if (closeAnswered_) return true;
    bool save = false;
    if (HandInProgress()) {
        // Cancel (or the box's close button) goes back to the game, which carries on.
        const Answer a = host_->Ask(kSavedGameQuestion, Buttons::YesNoCancel, Icon::Question, "",
                                    Answer::Yes);
        if (a == Answer::Cancel) return false;
        save = a == Answer::Yes;
    }
    closeAnswered_ = true;
    gameKept_ = save;
    SaveGameInProgress(save);
    return true;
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

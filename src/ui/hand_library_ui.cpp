// The main window's side of the hand library: opening it beside the settings file, recording
// the user's hands, the background build of the computer's library with its progress in the
// status bar, This Set of the choose-hand dialog, and playing a chosen hand.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <random>

#include "game/flow.h"
#include "core/state.h"
#include "ui/library_build.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

void MDIKSTR::BuildLibraryParts() {
    libraryBuild_ = new LibraryBuild(this);
    libraryProgress_ = new QProgressBar(this);
    libraryProgress_->setObjectName("LibraryProgress");
    libraryProgress_->setFormat("Hand library %p%");
    libraryProgress_->setFixedWidth(
        libraryProgress_->fontMetrics().horizontalAdvance("Hand library 100%") + 40);
    libraryProgress_->setMaximumHeight(statusLine_->fontMetrics().height() + 2);
    libraryProgress_->hide();
    statusBar()->addPermanentWidget(libraryProgress_);
    handSetLabel_ = new QLabel(this);
    handSetLabel_->setObjectName("HandSetLabel");
    handSetLabel_->hide();
    statusBar()->addPermanentWidget(handSetLabel_);
    connect(libraryBuild_, &LibraryBuild::progress, this, [this](int added, int target) {
        libraryProgress_->setMaximum(target);
        libraryProgress_->setValue(added);
    });
    connect(libraryBuild_, &LibraryBuild::finished, this, [this](bool ok, const QString& message) {
        libraryProgress_->hide();
        if (!ok) Tell(message.toStdString());
    });
}

std::string MDIKSTR::LibraryPath() const {
    return QDir(QFileInfo(SettingsFilePath()).absolutePath())
        .filePath(kHandLibraryFile)
        .toStdString();
}

HandLibrary* MDIKSTR::Library() {
    if (!libraryOpened_) {
        libraryOpened_ = true;
        library_ = std::make_unique<HandLibrary>();
        // Another program's write is waited for only briefly: the window must not stall.
        library_->SetBusyTimeout(kLibraryBusyMilliseconds);
        std::string path = LibraryPath();
        LibraryOpen r = library_->Open(path);
        std::string told = r.Message(path);
        if (!told.empty()) Tell(told);
        if (!r.ok) library_.reset();
    }
    return library_.get();
}

void MDIKSTR::RecordHand(const HandRecord& record) {
    HandLibrary* library = Library();
    if (!library) return;
    // A hand that could not be written (the library busy a moment) goes with the next one.
    unrecordedHands_.push_back(record);
    if (library->Add(unrecordedHands_)) {
        unrecordedHands_.clear();
        return;
    }
    if (libraryFailureShown_) return;
    libraryFailureShown_ = true;
    Tell("The hand could not be kept in the hand library " + LibraryPath() + " (" +
         library->LastError() + "). It is tried again with your next hand.");
}

void MDIKSTR::CloseLibrary() {
    // The build keeps every batch it has stored; the user's hands still waiting get a last try.
    libraryBuild_->Stop();
    if (library_ && !unrecordedHands_.empty() && library_->Add(unrecordedHands_))
        unrecordedHands_.clear();
}

void MDIKSTR::StartLibraryBuild() {
    HandLibrary* library = Library();
    if (!library || libraryBuild_->Running()) return;
    const int missing = libraryTarget - library->LibraryCount();
    if (missing <= 0) return;
    QString problem;
    if (!libraryBuild_->Start(QString::fromStdString(LibraryPath()), missing, &problem)) {
        Tell(problem.toStdString());
        return;
    }
    libraryProgress_->setMaximum(missing);
    libraryProgress_->setValue(0);
    libraryProgress_->show();
}

void MDIKSTR::SetHandSetFilter(const std::optional<HandFilter>& filter) {
    handSet_ = filter;
    if (!filter) {
        SetHandSet(nullptr);
        handSetLabel_->hide();
        return;
    }
    HandFilter f = *filter;
    SetHandSet([this, f]() -> std::optional<HandRecord> {
        HandLibrary* library = Library();
        if (!library) return std::nullopt;
        int found = library->Count(f);
        if (found == 0) return std::nullopt;
        static std::mt19937 draw{std::random_device{}()};
        return library->At(f, std::uniform_int_distribution<int>(0, found - 1)(draw));
    });
    handSetLabel_->setText("Deals from a hand set: " + QString::fromStdString(f.Describe()));
    handSetLabel_->show();
}

void MDIKSTR::PlayRecordedHand(const HandRecord& record) {
    if (!SetChosenDeal(record)) {
        Tell("This hand of the library holds no deal that can be played.");
        return;
    }
    // A running hand gives way to the chosen one; otherwise it starts once the dialog has gone.
    if (G.HandRunning)
        RequestDeal();
    else
        QMetaObject::invokeMethod(this, "MenuDeal_Click", Qt::QueuedConnection);
}

}  // namespace kestrel::ui

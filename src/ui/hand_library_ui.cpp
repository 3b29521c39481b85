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

#include "analysis/progress.h"
#include "game/flow.h"
#include "core/state.h"
#include "ui/coach_worker.h"
#include "ui/form_progress.h"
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
    // The user's calls go with the hand, with the verdicts of his cards judged so far; the
    // others follow as they are judged, until the next deal.
    std::vector<Decision> decisions;
    for (const CoachCall& call : CoachCalls()) decisions.push_back(DecisionOfCall(call, 0));
    progressCards_.clear();
    for (const auto& [index, judgement] : coach_->Verdicts()) {
        const CoachCapture* capture = coach_->CaptureAt(index);
        if (!capture || !capture->user) continue;
        progressCards_.insert(index);
        if (auto d = DecisionOfCard(*capture, judgement, 0)) decisions.push_back(*d);
    }
    progressOpen_ = true;
    progressHandId_ = 0;
    // A hand that could not be written (the library busy a moment) goes with the next one.
    unrecordedHands_.push_back(record);
    unrecordedDecisions_.push_back(std::move(decisions));
    if (WriteWaiting() || libraryFailureShown_) return;
    libraryFailureShown_ = true;
    Tell("The hand could not be kept in the hand library " + LibraryPath() + " (" +
         library->LastError() + "). It is tried again with your next hand.");
}

bool MDIKSTR::WriteWaiting() {
    HandLibrary* library = library_.get();
    if (!library) return false;
    if (!unrecordedHands_.empty()) {
        std::vector<long long> ids;
        if (!library->Add(unrecordedHands_, nullptr, &ids)) return false;
        for (std::size_t k = 0; k < ids.size() && k < unrecordedDecisions_.size(); ++k)
            for (Decision& d : unrecordedDecisions_[k]) {
                d.handId = ids[k];
                if (d.handId) waitingDecisions_.push_back(std::move(d));
            }
        if (progressOpen_ && progressHandId_ == 0) progressHandId_ = ids.back();
        unrecordedHands_.clear();
        unrecordedDecisions_.clear();
    }
    if (waitingDecisions_.empty()) return true;
    if (!library->AddDecisions(waitingDecisions_)) return false;
    waitingDecisions_.clear();
    return true;
}

void MDIKSTR::KeepCardVerdict(int index) {
    if (!progressOpen_ || progressCards_.count(index)) return;
    const CoachCapture* capture = coach_->CaptureAt(index);
    auto found = coach_->Verdicts().find(index);
    if (!capture || !capture->user || found == coach_->Verdicts().end()) return;
    progressCards_.insert(index);
    std::optional<Decision> d = DecisionOfCard(*capture, found->second, progressHandId_);
    if (!d) return;
    if (progressHandId_ != 0) {
        waitingDecisions_.push_back(*d);
        WriteWaiting();  // a failure tries again with the next write
    } else if (!unrecordedDecisions_.empty()) {
        unrecordedDecisions_.back().push_back(*d);
    }
}

void MDIKSTR::CloseLibrary() {
    // The build keeps every batch it has stored; the user's hands and verdicts still waiting
    // get a last try.
    libraryBuild_->Stop();
    WriteWaiting();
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

void MDIKSTR::ShowProgress() {
    FormProgress form(*this);
    form.exec();
}

void MDIKSTR::PlayRecordedHand(const HandRecord& record) {
    if (!SetChosenDeal(record)) {
        Tell("This hand of the library holds no deal that can be played.");
        return;
    }
    StartChosenDeal();
}

void MDIKSTR::StartChosenDeal() {
    if (G.HandRunning)
        RequestDeal();
    else
        QMetaObject::invokeMethod(this, "MenuDeal_Click", Qt::QueuedConnection);
}

}  // namespace kestrel::ui

#include "ui/coach_worker.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <QtConcurrent/QtConcurrent>

#include "game/flow.h"

namespace kestrel::ui {

CoachWorker::CoachWorker(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
}

CoachWorker::~CoachWorker() {
    cancel_->store(true);
    pool_.waitForDone();
    SetCoachListener(nullptr);
    SetCoachCallListener(nullptr);
}

void CoachWorker::Install() {
    SetCoachCapture([](int seat) { return UserPlaysSeat(seat); });
    SetCoachListener([this](const CoachCapture& capture) { Captured(capture); });
    SetCoachCallListener([this](const CoachCall& call) { emit CallKept(call); });
}

void CoachWorker::NewHand() {
    cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    ++generation_;
    ++handSerial_;
    running_ = false;
    queue_.clear();
    captures_.clear();
    verdicts_.clear();
}

const CoachCapture* CoachWorker::CaptureAt(int index) const {
    auto it = captures_.find(index);
    return it == captures_.end() ? nullptr : &it->second;
}

void CoachWorker::Captured(const CoachCapture& capture) {
    // A card played at an index already kept follows a take-back (or a new hand): what came
    // from that index on no longer stands.
    if (capture.index == 0 || captures_.count(capture.index)) {
        bool fresh = capture.index == 0;
        if (fresh) {
            NewHand();
        } else {
            ++handSerial_;
            captures_.erase(captures_.lower_bound(capture.index), captures_.end());
            verdicts_.erase(verdicts_.lower_bound(capture.index), verdicts_.end());
            std::erase_if(queue_, [&](int i) { return i >= capture.index; });
            // The card being judged may be one taken back: its answer is dropped by the
            // generation, and the cards before it that still stand are queued again.
            if (running_) {
                cancel_->store(true);
                cancel_ = std::make_shared<std::atomic<bool>>(false);
                ++generation_;
                running_ = false;
                for (const auto& [i, kept] : captures_)
                    if (kept.user && !verdicts_.count(i) &&
                        std::find(queue_.begin(), queue_.end(), i) == queue_.end())
                        queue_.push_back(i);
                std::sort(queue_.begin(), queue_.end());
            }
        }
    }
    captures_[capture.index] = capture;
    if (capture.user) {
        queue_.push_back(capture.index);
        RunNext();
    }
}

void CoachWorker::Request(int index) {
    if (!captures_.count(index) || verdicts_.count(index)) return;
    if (std::find(queue_.begin(), queue_.end(), index) != queue_.end()) return;
    queue_.push_back(index);
    RunNext();
}

void CoachWorker::RunNext() {
    if (running_) return;
    if (queue_.empty()) {
        emit AllJudged();
        return;
    }
    int index = queue_.front();
    queue_.pop_front();
    running_ = true;
    const CoachCapture capture = captures_.at(index);
    auto cancel = cancel_;
    int generation = generation_;
    QPointer<CoachWorker> self(this);
    QThreadPool* pool = &pool_;
    // The answer comes back as a queued call; the future itself is not needed.
    (void)QtConcurrent::run(pool, [capture, cancel, generation, index, self] {
        CoachConfig config;
        config.cancel = cancel.get();
        // Layouts not dealt at the time (another seat's card) are dealt here from the view:
        // the sampler touches no game state.
        CardJudgement j = JudgeCard(capture.view, CoachSample(capture, config), capture.card, config);
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, index, j = std::move(j)]() mutable {
                if (!self || generation != self->generation_) return;
                self->running_ = false;
                self->verdicts_[index] = std::move(j);
                emit self->Judged(index);
                self->RunNext();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kestrel::ui

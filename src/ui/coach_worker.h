// The coach's worker: every card the user plays is kept with what he could see (the engine's
// capture), and judged single dummy on a worker thread, one card at a time, while the game goes
// on. The verdicts of the hand are kept for the live note, the analysis window and the
// progress record. A new deal cancels the work; a take-back drops the verdicts of the cards
// taken back.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <map>
#include <memory>

#include "analysis/coach.h"

namespace kestrel::ui {

class CoachWorker : public QObject {
    Q_OBJECT
public:
    explicit CoachWorker(QObject* parent = nullptr);
    // Cancels what runs and waits for it.
    ~CoachWorker() override;

    // Installs the engine's capture: the user's cards get their layouts dealt as they are
    // played, and each is queued for its verdict.
    void Install();
    // Drops the queue and the verdicts, and cancels the card being judged (a new deal).
    void NewHand();
    // Queues a kept card of any seat for its verdict (on request: the other seats' cards);
    // nothing when it is judged or queued already. Index as in CoachCaptures().
    void Request(int index);

    // The verdicts of the hand so far, by the card's index in the play (0..51).
    const std::map<int, CardJudgement>& Verdicts() const { return verdicts_; }
    // No card is waiting or being judged.
    bool Idle() const { return !running_ && queue_.empty(); }
    // The capture a verdict belongs to (a copy kept with the job), by index.
    const CoachCapture* CaptureAt(int index) const;
    // Changes whenever the cards kept stop being the hand they were (a new deal, a take-back):
    // a verdict is for the hand kept with the same serial.
    int HandSerial() const { return handSerial_; }

signals:
    // A card was judged (on the GUI thread).
    void Judged(int index);
    // Every card queued has been judged.
    void AllJudged();
    // A call of the user was kept (on the game's thread, as it is made).
    void CallKept(const kestrel::CoachCall& call);

private:
    void Captured(const CoachCapture& capture);
    void RunNext();

    QThreadPool pool_;
    std::deque<int> queue_;
    std::map<int, CoachCapture> captures_;
    std::map<int, CardJudgement> verdicts_;
    bool running_ = false;
    int generation_ = 0;
    int handSerial_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace kestrel::ui

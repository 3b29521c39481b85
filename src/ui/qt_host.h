// The Host of the game window: the engine's waits run the Qt event loop here, and its views
// reach the windows of the main window.
#pragma once

#include <QTimer>
#include <functional>
#include <string>

#include "core/host.h"

namespace kestrel::ui {

class MDIKSTR;

// Milliseconds from nowMs (since midnight) to a deadline in hundredths of a second since
// midnight, across midnight either way; zero or less when the deadline has passed.
long MillisecondsLeft(long deadline, long nowMs);

class QtHost : public Host {
public:
    explicit QtHost(MDIKSTR& main);

    // Handles the pending events; when there are none, sleeps until one arrives. A game
    // waiting for the user is woken only by what happens, not by a clock.
    void KeepAlive() override;
    // The same for a timed pause: a single-shot timer wakes the sleep at the deadline.
    void KeepAliveUntil(long deadline) override;
    long Now() override;
    Answer Ask(const std::string& text, Buttons buttons, Icon icon, const std::string& title,
               Answer defaultButton = Answer::Ok) override;
    void ShowWindow(Window w) override;
    void HideWindow(Window w) override;
    void SettingsChanged() override;
    void GameProgressed() override;
    // The expert's search runs on a worker thread; its end posts an event that wakes the wait.
    bool ThinksInBackground() override { return true; }
    void WakeUp() override;
    // The waits of the game carry the walk-through on.
    void TutorialStep() override;
    void HandScored(const HandRecord& record) override;
    void MatchChanged() override;

    TableView& Table() override;
    BidsView& Bids() override;
    CardsPlayedView& CardsPlayed() override;
    BidBoxView& BidBox() override;
    InfoView& Info() override;

    // For tests: called after the events of every KeepAlive, where a test acts as the user;
    // and a stand-in for the message boxes (the question is recorded, the answer returned).
    std::function<void()> idleHook;
    std::function<Answer(const std::string& text, Buttons buttons)> askHook;
    long keepAliveCount = 0;

    // A claim was granted: every card to the end of the hand is the solver's, played at once.
    bool claiming = false;
    bool SubstituteCard(int seat, int& card) override;
    // The pauses between the cards of a claim end at once; the clock itself is never moved, so
    // that every pause after the claim ends on time.
    bool PausesSkipped() override { return claiming; }

private:
    // One turn of a wait: sleeps for events (until the deadline when it is not negative),
    // handles them, then does what every turn does.
    void Turn(long deadline);

    MDIKSTR& main_;
    QTimer pauseEnd_;
};

}  // namespace kestrel::ui

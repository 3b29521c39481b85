#include "core/thinking.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/errors.h"
#include "game/flow.h"
#include "test_util.h"

namespace kestrel::test {

namespace {

// A host that runs the computations beside its waits, as the game window does. Each wait
// runs `onWait` (the user's events) and sleeps a little instead of blocking for an event.
class BackgroundHost : public HeadlessHost {
public:
    bool ThinksInBackground() override { return true; }
    void WakeUp() override { wakeUps++; }
    void KeepAlive() override {
        waits++;
        if (onWait) onWait();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::function<void()> onWait;
    std::atomic<int> wakeUps{0};
    int waits = 0;
};

class ThinkingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetHost(background);
    }
    BackgroundHost background;
};

// Work that runs until it is cancelled, recording where it ran and that it saw the cancel.
struct Endless {
    std::thread::id ranOn;
    std::atomic<bool> sawCancel{false}, ended{false};
    Thinking Work() {
        return [this](const std::atomic<bool>& cancel) {
            ranOn = std::this_thread::get_id();
            while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = true;
            ended = true;
        };
    }
};

}  // namespace

// The work runs on another thread while the waits serve the user's events; its end wakes the
// wait, and its result is there when the wait returns.
TEST_F(ThinkingTest, WorkRunsBesideTheWaitsAndWakesThemAtItsEnd) {
    std::atomic<bool> eventServed{false};
    background.onWait = [&] {
        EXPECT_TRUE(ThinkingNow());
        eventServed = true;
    };
    std::thread::id ranOn;
    int result = 0;
    // The work ends only after the waits have served an event: it cannot block them.
    bool finished = ThinkWhileWaiting([&](const std::atomic<bool>&) {
        ranOn = std::this_thread::get_id();
        while (!eventServed.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = 42;
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 42);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(background.wakeUps.load(), 1);
    EXPECT_FALSE(ThinkingNow());
}

// The headless tools think inline, on their own thread, with no wait at all.
TEST_F(ThinkingTest, HeadlessHostThinksInline) {
    SetHost(host);
    std::thread::id ranOn;
    EXPECT_TRUE(ThinkWhileWaiting([&](const std::atomic<bool>&) { ranOn = std::this_thread::get_id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A take-back during the thinking cancels the work; the worker has ended when the wait returns.
TEST_F(ThinkingTest, TakeBackCancelsTheWork) {
    Endless e;
    background.onWait = [] { G.PlayInterrupt = 1; };
    EXPECT_FALSE(ThinkWhileWaiting(e.Work()));
    EXPECT_TRUE(e.sawCancel.load());
    EXPECT_TRUE(e.ended.load());
    EXPECT_FALSE(ThinkingNow());
}

// A new deal or the program closing, asked for during the thinking, unwind the hand as every
// wait does, with the work cancelled and its thread ended first.
TEST_F(ThinkingTest, DealAndCloseUnwindWithTheWorkStopped) {
    for (int* request : {&G.DealRequested, &G.CloseRequested}) {
        ResetAllState();
        G.HandRunning = -1;
        Endless e;
        background.onWait = [request] { *request = -1; };
        bool unwound = false;
        try {
            ThinkWhileWaiting(e.Work());
        } catch (const HandAbandoned&) {
            unwound = request == &G.DealRequested;
        } catch (const ProgramClosing&) {
            unwound = request == &G.CloseRequested;
        }
        EXPECT_TRUE(unwound);
        EXPECT_TRUE(e.sawCancel.load());
        EXPECT_TRUE(e.ended.load());
        EXPECT_FALSE(ThinkingNow());
    }
}

// A failure inside the work reaches the flow, which deals a new hand for it.
TEST_F(ThinkingTest, FailureInTheWorkReachesTheFlow) {
    EXPECT_THROW(ThinkWhileWaiting([](const std::atomic<bool>&) { throw std::runtime_error("solver"); }),
                 std::runtime_error);
    EXPECT_FALSE(ThinkingNow());
}

}  // namespace kestrel::test

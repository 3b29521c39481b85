#include "core/thinking.h"

#include <exception>
#include <thread>

#include "core/driver.h"
#include "core/host.h"
#include "core/state.h"

namespace kestrel {

namespace {

int& Depth() {
    static int depth = 0;
    return depth;
}

}  // namespace

bool ThinkingNow() { return Depth() > 0; }

bool ThinkWhileWaiting(const Thinking& work) {
    Host& host = GetHost();
    std::atomic<bool> cancel{false};
    if (!host.ThinksInBackground()) {
        work(cancel);
        return true;
    }
    std::atomic<bool> done{false};
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work(cancel);
        } catch (...) {
            error = std::current_exception();
        }
        done.store(true);
        // The wait below may be blocked until an event arrives: this is one.
        host.WakeUp();
    });
    // However the wait ends (finished, taken back, or unwound by a new deal or the closing),
    // the worker is told to stop and has ended before this frame goes.
    struct Join {
        std::atomic<bool>& cancel;
        std::thread& worker;
        ~Join() {
            cancel.store(true);
            worker.join();
            --Depth();
        }
    } join{cancel, worker};
    ++Depth();
    const int interrupt = G.PlayInterrupt;
    while (!done.load()) {
        KeepAlive();
        // The user took cards back: the position being thought about is gone.
        if (G.PlayInterrupt != interrupt) {
            cancel.store(true);
            return false;
        }
    }
    if (error) std::rethrow_exception(error);
    return true;
}

}  // namespace kestrel

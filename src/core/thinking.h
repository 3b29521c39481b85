// Long computations of the computer players (the expert's search) run while the user's events
// are still served: on a worker thread beside the wait loop when the host allows it, inline
// otherwise (the headless tools stay deterministic and single-threaded).
#pragma once

#include <atomic>
#include <functional>

namespace kestrel {

// The work gets a flag that is set when its result is no longer wanted; it should look at it
// often and return early. The work must not touch the game state: it may run on another thread
// while the user's events change that state.
using Thinking = std::function<void(const std::atomic<bool>& cancel)>;

// Runs the work to its end while the wait loop keeps serving events. Returns true when the
// work finished; false when the user took cards back meanwhile (G.PlayInterrupt set): the work
// was cancelled and its result must be dropped. A new deal or the program closing, asked for
// meanwhile, cancel the work and unwind as every wait does (HandAbandoned, ProgramClosing).
// The worker thread has always ended when this returns or throws.
bool ThinkWhileWaiting(const Thinking& work);

// Whether the flow is waiting for a computation right now.
bool ThinkingNow();

}  // namespace kestrel

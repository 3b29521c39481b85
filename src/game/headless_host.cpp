/*
 * Plays the user's part for a host with no screen. Each KeepAlive call advances a simulated clock
 * by 100, presses Continue when the game waits for it, and otherwise makes the current seat's call
 * or card from the scripts or from the engine's proposal. Ask logs each question and answers it
 * from the script queue.
 */
#include "game/headless_host.h"

#include "game/flow.h"
#include "core/state.h"

namespace kestrel {

void HeadlessHost::KeepAlive() {
    clock_ += 100;
    // Continue comes first: in a turn that presses it, no call or card is made.
    if (G.WaitingForContinue) {
        ++continuesPressed;
        UserPressesContinue();
        return;
    }
    if (!G.AwaitingUser) return;
    if (G.PlayInProgress) {
        int card = G.HumanCard;
        if (!scriptedCards.empty()) {
            card = scriptedCards.front();
            scriptedCards.pop_front();
        }
        if (!UserPlaysCard(G.CurrentSeat, card)) ++refusedCards;
    } else if (G.Dealing) {
        int call = G.Calls[G.CurrentSeat][G.BidRound];
        if (!scriptedCalls.empty()) {
            call = scriptedCalls.front();
            scriptedCalls.pop_front();
        }
        // A refused call is counted; only an unscripted engine proposal falls back to a pass.
        if (!UserMakesCall(call)) {
            ++refusedCalls;
            // An engine proposal the user may not make: he passes instead.
            if (scriptedCalls.empty() && call == G.Calls[G.CurrentSeat][G.BidRound])
                UserMakesCall(0);
        }
    }
}

Answer HeadlessHost::Ask(const std::string& text, Buttons buttons, Icon, const std::string&,
                          Answer defaultButton) {
    questions.push_back(text);
    lastDefaultButton = defaultButton;
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the script used up, an Ok-only box gets Ok and any other box gets defaultAnswer.
    return buttons == Buttons::Ok ? Answer::Ok : defaultAnswer;
}

}  // namespace kestrel

/*
 * Builds the one-line status text from the shared state G: vulnerability always, then outside a
 * hand a prompt to deal, or else the dealer, then the contract and trick counts in play or the
 * highest bid in the auction, and last whose turn it is.
 */
#include "game/status_line.h"

#include "game/flow.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/rubber.h"

namespace kestrel {

namespace {

std::string Vulnerability() {
    const bool ns = IsVulnerable(1), ew = IsVulnerable(2);
    const char* who = ns && ew ? "Both" : ns ? "North-South" : ew ? "East-West" : "None";
    return std::string("Vulnerable: ") + who;
}

// Empty when CurrentSeat is outside 1..4, so StatusLine then adds no trailing gap.
std::string Turn() {
    const int seat = G.CurrentSeat;
    if (seat < 1 || seat > 4) return "";
    // The Continue prompt wins only while no input from the user is awaited.
    if (G.WaitingForContinue && !G.AwaitingUser) return "Press Continue";
    if (G.PlayInProgress) {
        if (G.AwaitingUser && UserPlaysSeat(seat)) {
            if (seat == G.HumanSeat) return "Your card";
            return seat == G.Dummy ? "Your card from dummy"
                                   : std::string("Your card from ") + SeatName(seat);
        }
        return std::string(SeatName(seat)) + " to play";
    }
    if (G.AwaitingUser && seat == G.HumanSeat) return "Your call";
    return std::string(SeatName(seat)) + " to call";
}

}  // namespace

std::string ContractWithDeclarer(int declarer) {
    // DoubleState 1 adds " X" and 2 adds " XX"; a declarer outside 1..4 adds no "by".
    std::string text = CallCode(G.Contract);
    if (G.DoubleState == 1) text += " X";
    if (G.DoubleState == 2) text += " XX";
    if (declarer >= 1 && declarer <= 4) text += std::string(" by ") + SeatName(declarer);
    return text;
}

std::string StatusLine() {
    const std::string gap = "   ";
    const bool bidding = G.Dealing && !G.PlayInProgress;
    if (!bidding && !G.PlayInProgress)
        return Vulnerability() + gap + "Deal a new hand from the File menu or the deck";
    std::string line = std::string("Dealer: ") + SeatName(G.Dealer) + gap + Vulnerability() + gap;
    if (G.PlayInProgress) {
        line += "Contract: " + ContractWithDeclarer(G.Declarer) + gap + "Tricks: NS " +
                std::to_string(G.TricksWon[1]) + ", EW " + std::to_string(G.TricksWon[2]);
    } else if (G.Contract == 0) {
        line += "No bid yet";
    } else {
        line += "Bid: " + ContractWithDeclarer(DeclarerOfContract());
    }
    const std::string turn = Turn();
    if (!turn.empty()) line += gap + turn;
    return line;
}

}  // namespace kestrel

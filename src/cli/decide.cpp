/*
 * Runs the "decide" subcommand: it sets up a deal from the options, replays the given auction and
 * cards, and reports the engine's own choice for the next seat. DecideHost substitutes each
 * scripted call and card while any remain, checking each one, then captures the engine's next
 * choice and throws DecisionReached to unwind MenuDeal_Click. A card is taken at once. A call is
 * captured in SubstituteCall but finalised in OnCallShown, so the reported call and reasons are
 * those the auction recorded. When the hand ends with no capture, NoDecision explains why.
 */
#include <iostream>

#include "bidding/auction.h"
#include "cli/commands.h"
#include "cli/session.h"
#include "core/cards.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/rubber.h"

namespace kestrel::cli {

namespace {

// The decision wanted has been made: the flow unwinds to the command.
struct DecisionReached {};

// Replays the given calls and cards in place of the engine's, then stops at the next decision.
// A recorded call goes in before anything judges the engine's own choice, so a legal record is
// replayed as recorded.
class DecideHost : public RecordingHost {
public:
    // Filled by the action from --auction and --play; nextCall and nextCard index the first
    // entries not yet replayed.
    std::vector<int> scriptCalls, scriptCards;
    size_t nextCall = 0, nextCard = 0;
    int seat = 0, decision = 0;
    // The decision is captured when the engine has made it, and taken once the call is shown;
    // a call the auction cannot record ends it, with a Pass in its place, and is never shown.
    bool isCall = false, capturing = false, shown = false;
    std::string why;

    // The error text numbers calls from 1, since nextCall has already been incremented. Cards
    // still scripted once the calls run out mean the record needs the auction to have ended. The
    // captured Pass is a placeholder that OnCallShown replaces. Returning false lets the engine's
    // own call go ahead.
    bool SubstituteCall(int player, int& call) override {
        if (nextCall < scriptCalls.size()) {
            int c = scriptCalls[nextCall++];
            if (!IsLegalCall(player, c))
                throw CliError{"call " + std::to_string(nextCall) + " (" + CallCode(c) + " by " +
                               SeatLetter(player) + ") is not legal here"};
            call = c;
            return true;
        }
        if (!scriptCards.empty())
            throw CliError{"the auction is not over before the first card"};
        Capture(player, Pass, true);
        return false;
    }

    // A card request while calls remain means the auction ended early. A scripted card must sit in
    // one of the player's 13 hand slots. It must follow suit when a trick is under way
    // (WinningCard nonzero) and the player holds the suit led. Once the script is spent, card
    // already holds the engine's choice.
    bool SubstituteCard(int player, int& card) override {
        if (nextCall < scriptCalls.size())
            throw CliError{"the auction ended before call " + std::to_string(nextCall + 1)};
        if (nextCard < scriptCards.size()) {
            int c = scriptCards[nextCard++];
            std::string which = "card " + std::to_string(nextCard) + " (" + CardCode(c) + ")";
            bool held = false;
            for (int i = 1; i <= 13; ++i)
                if (G.Hand[player][i] == c) held = true;
            if (!held) throw CliError{which + " is not held by " + SeatLetter(player)};
            if (G.WinningCard != 0 && CardSuit(c) != G.SuitLed && CountInSuit(player, G.SuitLed) > 0)
                throw CliError{which + " does not follow suit"};
            card = c;
            return true;
        }
        Capture(player, card, false);
        shown = true;
        throw DecisionReached{};
    }

    // The base class records the call first, so host.calls.back() is this call when the action
    // reads its What, min and max.
    void OnCallShown(int player, int call) override {
        RecordingHost::OnCallShown(player, call);
        if (capturing) {
            decision = call;  // after a Double over a double has become a Redouble
            why = G.WhyText;  // with the reasons the auction added to the engine's
            shown = true;
            throw DecisionReached{};
        }
    }

private:
    void Capture(int player, int value, bool call) {
        seat = player;
        decision = value;
        isCall = call;
        why = G.WhyText;
        capturing = true;
    }
};

// Why the hand ended before the decision asked for.
std::string NoDecision(const DecideHost& host) {
    // The checks run in this order: calls not replayed, an auction left open past seven rounds,
    // cards left over, and finally a hand that is simply over.
    if (host.nextCall < host.scriptCalls.size())
        return "the auction ended before call " + std::to_string(host.nextCall + 1);
    if (G.PassCount == 4 && G.BidRound > 7 && G.Declarer == 0)
        return "the auction is still open after seven rounds, the most the program records: the "
               "hand is not played";
    if (host.nextCard < host.scriptCards.size()) {
        std::string which = "card " + std::to_string(host.nextCard + 1) + " (" +
                            CardCode(host.scriptCards[host.nextCard]) + ")";
        if (G.Declarer == 0) return "the auction was passed out: there is no play for " + which;
        return which + " comes after the last trick";
    }
    return "the hand is over: there is no decision to make";
}

}  // namespace

void AddDecideCommand(CLI::App& app, Action& action) {
    struct Options {
        std::string deal, dealer, auction, play;
        TableOptions table;
        bool json = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("decide", "The engine's decision for the next seat to act");
    cmd->add_option("--deal", o->deal, "The deal, as N:AKQ2.J54.T98.765 ...")->required();
    cmd->add_option("--dealer", o->dealer, "Dealer: S, W, N or E")->required();
    cmd->add_option("--auction", o->auction, "Calls so far, from the dealer: \"1H P 2H\"");
    cmd->add_option("--play", o->play, "Cards played so far: \"SA S2 ...\"");
    cmd->add_flag("--json", o->json, "Print one JSON object");
    AddTableOptions(cmd, o->table, true, true);
    action = [o]() {
        ApplyTableOptions(o->table);
        std::string vulnerable = VulnerabilityName(IsVulnerable(1), IsVulnerable(2));
        // The vulnerability and part scores are read after the options are applied but before the
        // hand runs, so they describe the position the decision is made in.
        int partScore[3] = {0, G.PartScore[1], G.PartScore[2]};
        DecideHost host;
        int owner[53];
        ParseResult r = ParseDeal(o->deal, owner);
        if (!r.ok) throw CliError{r.error};
        r = ParseCalls(o->auction, host.scriptCalls);
        if (!r.ok) throw CliError{r.error};
        // Seven rounds of four calls each make 28.
        if (host.scriptCalls.size() > 28)
            throw CliError{"the auction has " + std::to_string(host.scriptCalls.size()) +
                           " calls; the program records at most seven rounds (28 calls)"};
        r = ParseCards(o->play, host.scriptCards);
        if (!r.ok) throw CliError{r.error};
        for (int card = 1; card <= 52; ++card) G.CardOwner[card] = owner[card];
        G.Dealer = ParseSeat(o->dealer);
        G.HumanSeat = 0;
        G.PickedDeal = -1;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        SetHost(host);
        bool reached = false;
        try {
            MenuDeal_Click();
        } catch (const DecisionReached&) {
            reached = true;
        }
        // The engine's call that the auction could not record ended it: that seat passed.
        if (!reached && !host.capturing) throw CliError{NoDecision(host)};
        std::string decision = host.isCall ? CallCode(host.decision) : CardCode(host.decision);
        // What, min and max exist only for a call the auction actually recorded; a card or an
        // unrecorded call gives empty values and zeros.
        const CallRecord* shown = host.isCall && host.shown && !host.calls.empty()
                                      ? &host.calls.back()
                                      : nullptr;
        if (o->json) {
            nlohmann::json j = {{"seat", std::string(1, SeatLetter(host.seat))},
                                {"kind", host.isCall ? "call" : "card"},
                                {"decision", decision},
                                {"why", host.why},
                                {"vulnerable", vulnerable},
                                {"part_score", {partScore[1], partScore[2]}}};
            j["what"] = shown ? shown->what : "";
            j["min"] = shown ? shown->min : 0;
            j["max"] = shown ? shown->max : 0;
            std::cout << j.dump(2) << "\n";
        } else {
            std::cout << SeatLetter(host.seat) << " " << (host.isCall ? "calls " : "plays ") << decision << "\n";
            if (shown) std::cout << "What: [" << shown->min << "-" << shown->max << "] " << OneLine(shown->what) << "\n";
            std::cout << "Why: " << host.why << "\n";
        }
        return 0;
    };
}

}  // namespace kestrel::cli

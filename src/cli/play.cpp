/*
 * Runs the play command: the computer plays all four seats of one hand, chosen by its number or
 * given as a deal text. A RecordingHost records the hand while it is played. Afterwards the record
 * is printed as JSON, as a PBN game record, or as text, with each decision's reasons when --why is
 * set.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/session.h"
#include "game/pbn.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel::cli {

namespace {

// Skips leading blanks. A blank or empty text gives " ", so indexing [0] is always valid.
std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string(" ") : text.substr(first);
}

}  // namespace

void AddPlayCommand(CLI::App& app, Action& action) {
    struct Options {
        int hand = 1;
        std::string dealer, deal;
        TableOptions table;
        bool why = false, json = false, pbn = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("play", "The computer plays all four seats of one hand");
    // --hand and --deal exclude each other, so exactly one way of choosing the hand is used.
    CLI::Option* hand = AddNumberOption(cmd, "--hand", o->hand, 1, 32767, "Hand number, 1 to 32767");
    CLI::Option* deal = cmd->add_option("--deal", o->deal, "The deal to play, as N:AKQ2.J54.T98.765 ...");
    hand->excludes(deal);
    cmd->add_option("--dealer", o->dealer, "Dealer: S, W, N or E (default: by hand number)");
    cmd->add_flag("--why", o->why, "Show every decision's reasons");
    cmd->add_flag("--json", o->json, "Print one JSON object");
    cmd->add_flag("--pbn", o->pbn, "Print a game record");
    AddTableOptions(cmd, o->table, true, true);
    // The Option is captured because o->hand defaults to 1, so its value cannot tell whether
    // --hand was given.
    action = [o, hand]() {
        if (hand->count() == 0 && o->deal.empty()) throw CliError{"play needs --hand or --deal"};
        ApplyTableOptions(o->table);
        RecordingHost host;
        if (!o->deal.empty()) {
            // The array is indexed by card from 1 to 52, and slot 0 is unused.
            int owner[53];
            ParseResult r = ParseDeal(o->deal, owner);
            if (!r.ok) throw CliError{r.error};
            // The dealer: as given, else the seat the deal starts with.
            int dealer = o->dealer.empty() ? SeatFromLetter(Trimmed(o->deal)[0]) : ParseSeat(o->dealer);
            PlayPickedHand(OwnersOf(owner), dealer, host);
        } else {
            int dealer = o->dealer.empty() ? DefaultDealer(o->hand) : ParseSeat(o->dealer);
            PlayHandNumber(o->hand, dealer, host);
        }
        // --json wins over --pbn, and --pbn wins over plain text.
        if (o->json)
            std::cout << HandJson(host).dump(2) << "\n";
        else if (o->pbn)
            std::cout << PbnRecord(PbnDate(), DealtVulnerability(host));
        else
            std::cout << HandText(host, o->why);
        return 0;
    };
}

}  // namespace kestrel::cli

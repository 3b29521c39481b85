/*
 * Registers the command-line options that several commands share and turns them into the engine's
 * global state G. AddNumberOption reads integers through ReadNumber and rethrows its CliError as a
 * CLI11 ValidationError. AddTableOptions binds the table options to fields of a TableOptions.
 * ApplyTableOptions runs when the command acts. It resets G, loads the settings file if one is
 * given, then applies aggressiveness, majors, the rubber position, expert play and expert bidding
 * in that order.
 */
#include "cli/commands.h"
#include "cli/session.h"
#include "analysis/expert_bidding.h"
#include "analysis/expert_play.h"
#include "game/settings_file.h"
#include "core/state.h"
#include "core/text_file.h"

namespace kestrel::cli {

CLI::Option* AddNumberOption(CLI::App* cmd, const std::string& name, int& target, int min, int max,
                             const std::string& help) {
    // The target is captured by reference, so it must outlive parsing; callers pass fields of
    // their shared Options.
    auto read = [&target, name, min, max](const std::string& text) {
        try {
            target = ReadNumber(text, name, min, max);
        } catch (const CliError& e) {
            // CLI11 reports a ValidationError as a usage error with this message.
            throw CLI::ValidationError(e.message);
        }
    };
    // The option is declared as a string so ReadNumber can check its range, and type_name makes
    // the help show INT.
    return cmd->add_option_function<std::string>(name, read, help)->type_name("INT");
}

void AddTableOptions(CLI::App* cmd, TableOptions& o, bool majors, bool position) {
    cmd->add_option("--aggressiveness", o.aggressiveness, "Per seat, as S=2,W=2,N=2,E=2");
    // The majors flag adds the majors and expert options; the position flag adds vulnerability and
    // the scores below the line.
    if (majors) {
        cmd->add_option("--majors", o.majors, "Per side, as NS=4,EW=5");
        cmd->add_option("--expert", o.expert, "Expert card play (double-dummy sampling) for NS, EW, all, declarer or defence");
        AddNumberOption(cmd, "--expert-layouts", o.expertLayouts, 1, 1000,
                        "Layouts the expert solves per card (default: half a second's worth, at least 20)");
        cmd->add_option("--expert-bidding", o.expertBidding,
                        "Expert bidding (simulation of the auction and the play) for NS, EW, all or none");
        AddNumberOption(cmd, "--bidding-layouts", o.biddingLayouts, 1, 1000,
                        "Layouts the expert bidder deals per call (default: as in the game)");
    }
    cmd->add_option("--settings", o.settings, "A settings file (kstr.ini) to take the options from");
    if (!position) return;
    CLI::Option* vulnerable = cmd->add_option(
        "--vulnerable", o.vulnerable, "None, NS, EW or All (default: from the games won)");
    // --vulnerable cannot be combined with --ns-games or --ew-games, so the games won come from
    // one source.
    vulnerable->excludes(AddNumberOption(cmd, "--ns-games", o.nsGames, 0, 1,
                                         "Games North-South have won in the rubber, 0 or 1"));
    vulnerable->excludes(AddNumberOption(cmd, "--ew-games", o.ewGames, 0, 1,
                                         "Games East-West have won in the rubber, 0 or 1"));
    AddNumberOption(cmd, "--ns-below", o.nsBelow, 0, 99,
                    "North-South's points below the line in the game being played, 0 to 99");
    AddNumberOption(cmd, "--ew-below", o.ewBelow, 0, 99,
                    "East-West's points below the line in the game being played, 0 to 99");
}

namespace {

// The options of a player's settings file that steer the computer's decisions.
void ApplySettingsFile(const std::string& path) {
    std::string text, problem;
    if (!ReadWholeFile(path, kMaxSettingsBytes, text, problem))
        throw CliError{"cannot read the settings file " + path + ": " + problem};
    SettingsParse p = ParseSettings(text);
    if (!p.ok) throw CliError{"the settings file " + path + " cannot be read: " + p.problem};
    // ParseSettings has already filled G. That copy is kept, G is reset, and only the decision
    // settings below are copied back; everything else in the file is dropped.
    const GameState read = G;
    ResetAllState();
    for (int seat = 1; seat <= 4; ++seat) G.Aggressiveness[seat] = read.Aggressiveness[seat];
    G.FourCardMajors[1] = read.FourCardMajors[1];
    G.FourCardMajors[2] = read.FourCardMajors[2];
    G.OneLevelMode = read.OneLevelMode;
    G.Options.BestHands = read.Options.BestHands;
    G.Options.WorstHands = read.Options.WorstHands;
}

}  // namespace

void ApplyTableOptions(const TableOptions& o) {
    // The reset comes first, so settings from an earlier run cannot leak into this one.
    ResetAllState();
    if (!o.settings.empty()) ApplySettingsFile(o.settings);
    ApplyAggressiveness(o.aggressiveness);
    ApplyMajors(o.majors);
    // --vulnerable overrides the games won: "EW" gives ns 0 and ew 1, and "All" gives 1 and 1.
    int ns = o.nsGames, ew = o.ewGames;
    if (!o.vulnerable.empty()) {
        const std::string& v = o.vulnerable;
        if (v != "None" && v != "NS" && v != "EW" && v != "All")
            throw CliError{"unknown vulnerability '" + v + "', expected None, NS, EW or All"};
        ns = v == "NS" || v == "All";
        ew = v == "EW" || v == "All";
    }
    SetRubberPosition(ns, ew, o.nsBelow, o.ewBelow);
    ApplyExpertOption(o, o.expert);
    ApplyExpertBiddingOption(o, o.expertBidding);
}

void ApplyExpertOption(const TableOptions& o, const std::string& sidesText) {
    // A negative value means the text named no known set of sides.
    int sides = ParseExpertSides(sidesText);
    if (sides < 0) throw CliError{"unknown expert sides '" + sidesText + "', expected NS, EW, all, declarer, defence or none"};
    ExpertConfig config;
    config.fixedLayouts = o.expertLayouts;
    SetExpertSides(sides, config);
}

}  // namespace kestrel::cli

namespace kestrel::cli {

void ApplyExpertBiddingOption(const TableOptions& o, const std::string& sidesText) {
    int sides = ParseExpertBiddingSides(sidesText);
    if (sides < 0) throw CliError{"unknown expert bidding sides '" + sidesText + "', expected NS, EW, all or none"};
    BiddingConfig config;
    // A biddingLayouts of 0 means the option was not given, so the BiddingConfig default stays.
    if (o.biddingLayouts > 0) config.layouts = o.biddingLayouts;
    SetExpertBidding(sides, config);
}

}  // namespace kestrel::cli

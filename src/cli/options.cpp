#include "cli/commands.h"
#include "cli/session.h"
#include "core/state.h"

namespace kestrel::cli {

CLI::Option* AddNumberOption(CLI::App* cmd, const std::string& name, int& target, int min, int max,
                             const std::string& help) {
    auto read = [&target, name, min, max](const std::string& text) {
        try {
            target = ReadNumber(text, name, min, max);
        } catch (const CliError& e) {
            throw CLI::ValidationError(e.message);
        }
    };
    return cmd->add_option_function<std::string>(name, read, help)->type_name("INT");
}

void AddTableOptions(CLI::App* cmd, TableOptions& o, bool majors, bool position) {
    cmd->add_option("--aggressiveness", o.aggressiveness, "Per seat, as S=2,W=2,N=2,E=2");
    if (majors) cmd->add_option("--majors", o.majors, "Per side, as NS=4,EW=5");
    if (!position) return;
    CLI::Option* vulnerable = cmd->add_option(
        "--vulnerable", o.vulnerable, "None, NS, EW or All (default: from the games won)");
    vulnerable->excludes(AddNumberOption(cmd, "--ns-games", o.nsGames, 0, 1,
                                         "Games North-South have won in the rubber, 0 or 1"));
    vulnerable->excludes(AddNumberOption(cmd, "--ew-games", o.ewGames, 0, 1,
                                         "Games East-West have won in the rubber, 0 or 1"));
    AddNumberOption(cmd, "--ns-below", o.nsBelow, 0, 99,
                    "North-South's points below the line in the game being played, 0 to 99");
    AddNumberOption(cmd, "--ew-below", o.ewBelow, 0, 99,
                    "East-West's points below the line in the game being played, 0 to 99");
}

void ApplyTableOptions(const TableOptions& o) {
    ResetAllState();
    ApplyAggressiveness(o.aggressiveness);
    ApplyMajors(o.majors);
    int ns = o.nsGames, ew = o.ewGames;
    if (!o.vulnerable.empty()) {
        const std::string& v = o.vulnerable;
        if (v != "None" && v != "NS" && v != "EW" && v != "All")
            throw CliError{"unknown vulnerability '" + v + "', expected None, NS, EW or All"};
        ns = v == "NS" || v == "All";
        ew = v == "EW" || v == "All";
    }
    SetRubberPosition(ns, ew, o.nsBelow, o.ewBelow);
}

}  // namespace kestrel::cli

#include "cli/commands.h"
#include "cli/session.h"
#include "core/settings_file.h"
#include "core/state.h"

#include <fstream>
#include <iterator>

namespace kestrel::cli {

void AddTableOptions(CLI::App* cmd, TableOptions& o, bool majors, bool vulnerable) {
    cmd->add_option("--aggressiveness", o.aggressiveness, "Per seat, as S=2,W=2,N=2,E=2");
    if (majors) cmd->add_option("--majors", o.majors, "Per side, as NS=4,EW=5");
    if (vulnerable) cmd->add_option("--vulnerable", o.vulnerable, "None, NS, EW or All");
    cmd->add_option("--settings", o.settings, "A settings file (kstr.ini) to take the options from");
}

namespace {

// The options of a player's settings file that steer the computer's decisions.
void ApplySettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CliError{"cannot read the settings file " + path};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SettingsParse p = ParseSettings(text);
    if (!p.ok) throw CliError{"the settings file " + path + " cannot be read: " + p.problem};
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
    ResetAllState();
    if (!o.settings.empty()) ApplySettingsFile(o.settings);
    ApplyAggressiveness(o.aggressiveness);
    ApplyMajors(o.majors);
    ApplyVulnerability(o.vulnerable);
}

}  // namespace kestrel::cli

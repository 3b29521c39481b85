// The commands of kestrel-cli. Each adds its subcommand to the application and sets the
// action that runs when it is chosen; the action returns the exit status.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace kestrel {
struct DealRecord;
struct HandAnalysis;
struct AnalysisSummary;
}  // namespace kestrel

namespace kestrel::cli {

using Action = std::function<int()>;

// The options of the table every playing command shares: aggressiveness per seat, majors per
// side and (where it applies) the position of the rubber: the vulnerability, or the games won,
// and the points below the line.
struct TableOptions {
    std::string aggressiveness, majors, vulnerable;
    int nsGames = 0, ewGames = 0, nsBelow = 0, ewBelow = 0;
    // A player's settings file: his aggressiveness, majors, one-level mode, best or worst
    // hands (the options given on the command line win).
    std::string settings;
    // The sides whose cards the expert card player chooses ("none", "NS", "EW", "all"), and a
    // fixed number of layouts per card (0: as many as half a second allows, at least 20).
    std::string expert = "none";
    int expertLayouts = 0;
    // The sides whose calls the expert bidder chooses ("none", "NS", "EW", "all"), and its
    // layouts per call (0: the game's number).
    std::string expertBidding = "none";
    int biddingLayouts = 0;
};
void AddTableOptions(CLI::App* cmd, TableOptions& o, bool majors, bool position);
// A number option read by ReadNumber.
CLI::Option* AddNumberOption(CLI::App* cmd, const std::string& name, int& target, int min, int max,
                             const std::string& help);
// Starts from a fresh state with the options applied.
void ApplyTableOptions(const TableOptions& o);
// Installs the expert card player for the sides named ("none" removes it), with the layouts
// per card of the options.
void ApplyExpertOption(const TableOptions& o, const std::string& sides);
// Installs the expert bidder for the sides named ("none" removes it), with the layouts per call
// of the options.
void ApplyExpertBiddingOption(const TableOptions& o, const std::string& sides);
class RecordingHost;

void AddPlayCommand(CLI::App& app, Action& action);
void AddSelfplayCommand(CLI::App& app, Action& action);
void AddDecideCommand(CLI::App& app, Action& action);
void AddGoldenCommand(CLI::App& app, Action& action);
void AddEvaluateCommand(CLI::App& app, Action& action);
void AddScoreCommand(CLI::App& app, Action& action);
void AddRubberCommand(CLI::App& app, Action& action);
void AddLibraryCommand(CLI::App& app, Action& action);
void AddAnalyseCommand(CLI::App& app, Action& action);
void AddReviewCommand(CLI::App& app, Action& action);
void AddConvertCommand(CLI::App& app, Action& action);

// Plays hands from the given number until a rubber ends (at most maxHands); the text of each
// hand and of the rubber. Sets ended when the rubber ended.
std::string RubberText(int from, int maxHands, bool& ended);

// The full auctions and plays of the fixed hands kept in the golden file.
std::string GoldenText();

// Checks the invariants of the hand just played, the score included; returns an empty text
// when all hold.
std::string CheckHand(const RecordingHost& host);
// The deal, the auction and the play alone, for hands played by any host.
std::string CheckDealAndPlay();

// Checks that the score of the hand just played adds up: an independent recount from the
// contract, the tricks, the honours and the vulnerability before the hand.
std::string CheckScore(const RecordingHost& host);

// The contract of a hand as "4SX by N".
std::string ContractText(const DealRecord& r);
// The double-dummy analysis of one hand, as text and as JSON, and the summary of many.
std::string AnalysisText(const std::string& name, const DealRecord& r, const HandAnalysis& a);
nlohmann::json AnalysisJson(const std::string& name, const DealRecord& r, const HandAnalysis& a);
nlohmann::json SummaryJson(const AnalysisSummary& s);

// Runs kestrel-cli with the given arguments; output to the streams given.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli

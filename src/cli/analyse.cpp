/*
 * Runs the "analyse" subcommand: it reads a PBN file, turns each board into a DealRecord, runs
 * double-dummy analysis on it, and prints each result as text or collects it into one JSON object.
 * Every board that is analysed is also added to an AnalysisSummary. Boards that fail to convert or
 * to analyse are kept with their reason in the same list as the reader's own errors, and reported
 * after the boards. AnalysisText and AnalysisJson render the same HandAnalysis fields, under the
 * same conditions for the result and for incomplete play. The summary appears only when more than
 * one board was analysed.
 */
#include <iostream>
#include <sstream>

#include "analysis/analysis_summary.h"
#include "analysis/double_dummy.h"
#include "analysis/hand_record.h"
#include "cli/commands.h"
#include "cli/session.h"
#include "core/cards.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"
#include "core/text.h"

namespace kestrel::cli {

namespace {

// The table's columns and rows in the order players write them.
constexpr int kStrains[] = {NoTrump, Spades, Hearts, Diamonds, Clubs};
// Rows of the printed table and the first-level keys of the JSON table; the header text in
// AnalysisText assumes the column order of kStrains.
constexpr int kSeats[] = {North, South, East, West};

// Only positive numbers get a sign added: 3 gives "+3", 0 gives "0", -2 gives "-2".
std::string Signed(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

// An empty par list adds " passed out" after the score; otherwise each par contract is appended
// with a leading space.
std::string ParText(const HandAnalysis& a) {
    std::string t = "par " + Signed(a.parScore) + ":";
    if (a.par.empty()) t += " passed out";
    for (const ParContract& p : a.par) t += " " + p.Text();
    return t;
}

// The rates and means come from the group's own methods, next to the raw counts they are derived
// from; the keys are the JSON output format.
nlohmann::json SummaryGroupJson(const SummaryGroup& g) {
    return {{"boards", g.boards},
            {"declarerCards", g.declarerCards},
            {"declarerErrors", g.declarerErrors},
            {"declarerErrorRate", g.DeclarerErrorRate()},
            {"defenderCards", g.defenderCards},
            {"defenderErrors", g.defenderErrors},
            {"defenderErrorRate", g.DefenderErrorRate()},
            {"openingLeads", g.leads},
            {"safeOpeningLeads", g.safeLeads},
            {"safeOpeningLeadShare", g.SafeLeadShare()},
            {"results", g.results},
            {"meanImpsAgainstPar", g.MeanImps()},
            {"meanAbsoluteImpsAgainstPar", g.MeanAbsoluteImps()},
            {"meanTricksAgainstDoubleDummy", g.MeanTricksAgainstDoubleDummy()}};
}

}  // namespace

// The doubled field picks the suffix: 2 gives "XX", 1 gives "X", any other value none. A level 4
// contract in spades, doubled once, by North gives "4SX by N".
std::string ContractText(const DealRecord& r) {
    return std::to_string(r.level) + StrainText(r.strain) + (r.doubled == 2 ? "XX" : r.doubled == 1 ? "X" : "") +
           " by " + SeatLetter(r.declarer);
}

std::string AnalysisText(const std::string& name, const DealRecord& r, const HandAnalysis& a) {
    std::ostringstream out;
    out << name << ": " << ContractText(r) << ", vulnerable "
        << VulnerabilityName(r.vulnerable[1], r.vulnerable[2]) << "\n";
    out << "  double dummy    NT   S   H   D   C\n";
    // The table is indexed [strain][seat], so the seat is the inner index even though it picks the
    // row here.
    for (int seat : kSeats) {
        out << "  " << SeatLetter(seat) << "            ";
        for (int strain : kStrains) {
            std::string n = std::to_string(a.table[strain][seat]);
            // Each count is right-aligned in four columns under the header labels: "9" becomes
            // three spaces then "9", and "10" becomes two spaces then "10".
            out << std::string(4 - n.size(), ' ') << n;
        }
        out << "\n";
    }
    out << "  " << ParText(a) << "\n";
    out << "  double dummy " << a.ddTricks << " tricks";
    // Tricks, score and IMPs exist only when the play is complete or the record states a result.
    // For example, 9 made against 10 double dummy prints "(-1)". Otherwise only the count of cards
    // replayed is shown.
    if (a.complete || a.resultGiven)
        out << ", made " << a.tricksMade << " (" << Signed(a.tricksMade - a.ddTricks) << "); score "
            << Signed(a.score) << " against par " << Signed(a.parScore) << ": " << Signed(a.impsAgainstPar)
            << " IMPs (North-South)";
    else
        out << ", " << a.cards.size() << " cards played";
    out << "\n";
    // A record given as a result takes precedence over a result problem; with neither, the line
    // says that no result was given.
    if (!a.complete) {
        out << "  the play record ends " << PlayEndText(a.cards.size());
        if (a.resultGiven)
            out << "; the result is the record's: " << a.tricksMade << " tricks";
        else if (!a.resultProblem.empty())
            out << "; " << a.resultProblem;
        else
            out << "; no result given";
        out << "\n";
    }
    for (const CardVerdict& v : a.cards) {
        // Only cards that lost tricks are listed, each with the cards that would have kept them. A
        // cost of 1 takes the singular "trick".
        if (v.cost == 0) continue;
        out << "  trick " << v.trick << ": " << SeatLetter(v.seat) << " " << CardCode(v.card) << " cost " << v.cost
            << (v.cost == 1 ? " trick" : " tricks") << ", better:";
        for (int c : v.better) out << " " << CardCode(c);
        out << "\n";
    }
    return out.str();
}

// The JSON table is keyed by seat letter, then by strain text. The optional keys below follow the
// same conditions as the text form.
nlohmann::json AnalysisJson(const std::string& name, const DealRecord& r, const HandAnalysis& a) {
    nlohmann::json table = nlohmann::json::object();
    for (int seat : kSeats)
        for (int strain : kStrains) table[std::string(1, SeatLetter(seat))][StrainText(strain)] = a.table[strain][seat];
    nlohmann::json par = nlohmann::json::array();
    for (const ParContract& p : a.par) par.push_back(p.Text());
    nlohmann::json costly = nlohmann::json::array();
    for (const CardVerdict& v : a.cards) {
        if (v.cost == 0) continue;
        nlohmann::json better = nlohmann::json::array();
        for (int c : v.better) better.push_back(CardCode(c));
        costly.push_back({{"trick", v.trick},
                          {"seat", std::string(1, SeatLetter(v.seat))},
                          {"card", CardCode(v.card)},
                          {"cost", v.cost},
                          {"better", better}});
    }
    nlohmann::json j = {{"board", name},
                        {"contract", ContractText(r)},
                        {"vulnerable", VulnerabilityName(r.vulnerable[1], r.vulnerable[2])},
                        {"table", table},
                        {"parScore", a.parScore},
                        {"parContracts", par},
                        {"doubleDummyTricks", a.ddTricks},
                        {"cardsPlayed", a.cards.size()},
                        {"costlyCards", costly}};
    if (!a.complete) {
        j["playEnds"] = PlayEndText(a.cards.size());
        j["resultFromRecord"] = a.resultGiven;
        if (!a.resultProblem.empty()) j["resultProblem"] = a.resultProblem;
    }
    if (a.complete || a.resultGiven) {
        j["tricks"] = a.tricksMade;
        j["score"] = a.score;
        j["impsAgainstPar"] = a.impsAgainstPar;
    }
    return j;
}

nlohmann::json SummaryJson(const AnalysisSummary& s) {
    return {{"all", SummaryGroupJson(s.all)},
            {"suit", SummaryGroupJson(s.suit)},
            {"noTrump", SummaryGroupJson(s.noTrump)}};
}

// The options live in a shared_ptr because CLI11 writes into them at parse time, and the action
// runs later. The lambda's copy of the pointer keeps them alive.
void AddAnalyseCommand(CLI::App& app, Action& action) {
    struct Options {
        std::string pbn;
        bool json = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("analyse", "Double-dummy analysis of every played board of a file");
    cmd->add_option("--pbn", o->pbn, "The file of boards")->required();
    cmd->add_flag("--json", o->json, "Print one JSON object");
    action = [o]() {
        PbnFile file = ReadPbnFile(o->pbn);
        // A problem with the whole file aborts the command. Per-board read errors only become skip
        // lines.
        if (!file.problem.empty()) throw CliError{"cannot analyse the boards of " + o->pbn + ": " + file.problem};
        nlohmann::json boards = nlohmann::json::array(), skipped = nlohmann::json::array();
        // The reader's errors come first, so they are reported before the boards skipped here.
        std::vector<std::string> skips = file.errors;
        AnalysisSummary summary;
        for (const PbnBoard& b : file.boards) {
            DealRecord r;
            // An empty reason means the board converted, and only then is it analysed. A failed
            // analysis also becomes the reason, so both kinds of failure are skipped the same way.
            std::string why = RecordFromPbn(b, r);
            HandAnalysis a;
            if (why.empty()) {
                a = AnalyseHand(r);
                if (!a.ok) why = a.error;
            }
            if (!why.empty()) {
                skips.push_back(b.name + ": " + why);
                continue;
            }
            // Only boards that were analysed count towards the summary and the exit status.
            summary.Add(r, a);
            if (o->json)
                boards.push_back(AnalysisJson(b.name, r, a));
            else
                std::cout << AnalysisText(EscapeForMessage(b.name), r, a) << "\n";
        }
        if (o->json) {
            for (const std::string& s : skips) skipped.push_back(s);
            nlohmann::json j = {{"boards", boards}, {"skipped", skipped}};
            if (summary.all.boards > 1) j["summary"] = SummaryJson(summary);
            // Names from the file may be anything: bytes that are not UTF-8 are replaced.
            std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else {
            // Each on its one line, whatever the file holds.
            for (const std::string& s : skips) std::cout << "skipped " << EscapeForMessage(s) << "\n";
            // A blank line separates the summary from the skip lines, but only when something was
            // skipped.
            if (summary.all.boards > 1) std::cout << (skips.empty() ? "" : "\n") << summary.Text();
        }
        // Exit status 1 when no board could be analysed, even though the file itself was read.
        return summary.all.boards > 0 ? 0 : 1;
    };
}

}  // namespace kestrel::cli

/*
 * Turns analysed hands into counts and prints them as tables. AnalysisSummary::Add skips hands
 * whose analysis failed or that were not played. It folds each remaining hand into the all group
 * and into either the suit or the No Trump group, so each counted board lands in exactly two
 * groups. ContractSummary::Add counts every analysed deal, passed-out ones included, and scores
 * the final contract double dummy against par. Every rate and percentage divides through Ratio, so
 * an empty group prints zeros and never divides by zero.
 */
#include "analysis/analysis_summary.h"

#include <cstdio>

#include "core/cards.h"

namespace kestrel {

namespace {

// Gives zero when nothing was counted: Ratio(3, 0) is 0.0, and Percent(3, 0) reads "0.00% (3/0)".
double Ratio(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// A card belongs to the declaring side when its seat is on the declarer's side, so dummy's cards
// count with declarer's. An error is any card whose cost is above zero.
void AddTo(SummaryGroup& g, const DealRecord& r, const HandAnalysis& a) {
    g.boards++;
    int side = SideOf(r.declarer);
    for (const CardVerdict& v : a.cards) {
        bool declaring = SideOf(v.seat) == side;
        (declaring ? g.declarerCards : g.defenderCards)++;
        if (v.cost > 0) (declaring ? g.declarerErrors : g.defenderErrors)++;
        // A card whose trick lies outside 1..13 still counts in the side totals but stays out of
        // the per-trick arrays, whose index 0 is never used.
        if (v.trick >= 1 && v.trick <= 13) {
            g.trickCards[v.trick]++;
            g.trickErrors[v.trick] += v.cost > 0 ? 1 : 0;
        }
    }
    // The first analysed card is taken as the opening lead; it is safe when it cost nothing.
    if (!a.cards.empty()) {
        g.leads++;
        if (a.cards.front().cost == 0) g.safeLeads++;
    }
    // A result counts only when the hand was played out or its result was given. impsAgainstPar is
    // negated when side 2 declares: -3 with side 2 declaring adds +3 to impsDeclaring and 3 to
    // impsAbsolute.
    if (a.complete || a.resultGiven) {
        g.results++;
        int imps = side == 1 ? a.impsAgainstPar : -a.impsAgainstPar;
        g.impsDeclaring += imps;
        g.impsAbsolute += imps < 0 ? -imps : imps;
        g.tricksAgainstDoubleDummy += a.tricksMade - a.ddTricks;
    }
}

std::string Percent(int part, int whole) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%% (%d/%d)", 100 * Ratio(part, whole), part, whole);
    return buf;
}

std::string Number(double value, bool sign) {
    char buf[32];
    std::snprintf(buf, sizeof buf, sign ? "%+.2f" : "%.2f", value);
    return buf;
}

}  // namespace

double SummaryGroup::DeclarerErrorRate() const { return Ratio(declarerErrors, declarerCards); }
double SummaryGroup::DefenderErrorRate() const { return Ratio(defenderErrors, defenderCards); }
double SummaryGroup::SafeLeadShare() const { return Ratio(safeLeads, leads); }
double SummaryGroup::MeanImps() const { return Ratio(impsDeclaring, results); }
double SummaryGroup::MeanAbsoluteImps() const { return Ratio(impsAbsolute, results); }
double SummaryGroup::MeanTricksAgainstDoubleDummy() const { return Ratio(tricksAgainstDoubleDummy, results); }

// A hand whose analysis failed or that was not played adds nothing. Otherwise the strain picks
// noTrump or suit as its second group.
void AnalysisSummary::Add(const DealRecord& r, const HandAnalysis& a) {
    if (!a.ok || !a.played) return;
    AddTo(all, r, a);
    AddTo(r.strain == NoTrump ? noTrump : suit, r, a);
}

// A passed-out deal (declarer 0) still counts. Its ns stays 0, so the par score alone sets the
// IMPs away.
void ContractSummary::Add(const DealRecord& r, const HandAnalysis& a) {
    if (!a.ok) return;
    deals++;
    int ns = 0;
    if (r.declarer != 0) {
        const int side = SideOf(r.declarer);
        // The contract is scored with the double-dummy tricks and signed to side 1's view in ns.
        // It makes when the tricks reach 6 plus the level: a 4-level contract needs 10.
        const int score = ContractScore(r.level, r.strain, r.doubled, r.vulnerable[side], a.ddTricks);
        ns = side == 1 ? score : -score;
        contracts++;
        madeDoubleDummy += a.ddTricks >= 6 + r.level ? 1 : 0;
    }
    const int imps = Imps(ns - a.parScore);
    impsAway += imps < 0 ? -imps : imps;
    // Each side is checked on its own, so one deal adds to slamDeals once for each side that has a
    // slam. A side has one when any of its seats takes 12 or more tricks in any of strains 1..5.
    // slamsBid counts only when that side declared at level 6 or more.
    for (int side = 1; side <= 2; ++side) {
        bool slam = false;
        for (int strain = 1; strain <= 5; ++strain)
            for (int seat = 1; seat <= 4; ++seat) slam = slam || (SideOf(seat) == side && a.table[strain][seat] >= 12);
        if (!slam) continue;
        slamDeals++;
        slamsBid += r.declarer != 0 && SideOf(r.declarer) == side && r.level >= 6 ? 1 : 0;
    }
}

double ContractSummary::MeanImpsAway() const { return Ratio(impsAway, deals); }

std::string ContractSummary::Text() const {
    return "contracts against par (double dummy), " + std::to_string(deals) +
           " deals: mean IMPs away from par " + Number(MeanImpsAway(), false) + ", contracts that make " +
           Percent(madeDoubleDummy, contracts) + ", slams bid where a small slam makes " +
           Percent(slamsBid, slamDeals) + "\n";
}

std::string AnalysisSummary::Text() const {
    const SummaryGroup* groups[] = {&all, &suit, &noTrump};
    struct Row {
        const char* name;
        std::string (*value)(const SummaryGroup&);
    };
    // The after-the-lead row takes the leads out of the defenders' totals. Take 100 defender cards
    // with 10 errors and 20 leads, 15 of them safe: this prints 5 of 80.
    static const Row rows[] = {
        {"boards", [](const SummaryGroup& g) { return std::to_string(g.boards); }},
        {"declarer card errors", [](const SummaryGroup& g) { return Percent(g.declarerErrors, g.declarerCards); }},
        {"defender card errors", [](const SummaryGroup& g) { return Percent(g.defenderErrors, g.defenderCards); }},
        {"opening leads that cost nothing", [](const SummaryGroup& g) { return Percent(g.safeLeads, g.leads); }},
        {"card errors by defenders after the lead",
         [](const SummaryGroup& g) { return Percent(g.defenderErrors - (g.leads - g.safeLeads), g.defenderCards - g.leads); }},
        {"mean IMPs against par (declaring side)", [](const SummaryGroup& g) { return Number(g.MeanImps(), true); }},
        {"mean IMPs against par (either way)", [](const SummaryGroup& g) { return Number(g.MeanAbsoluteImps(), false); }},
        {"mean tricks against double dummy",
         [](const SummaryGroup& g) { return Number(g.MeanTricksAgainstDoubleDummy(), true); }},
    };
    // Values are padded on the left, so they right-align in 22 columns; text wider than that gets
    // one space.
    auto cell = [](const std::string& text, std::size_t width) {
        return std::string(text.size() < width ? width - text.size() : 1, ' ') + text;
    };
    std::string out = std::string(40, ' ') + cell("all", 22) + cell("suit", 22) + cell("no trump", 22) + "\n";
    for (const Row& row : rows) {
        std::string line = row.name;
        // Every row name must be under 40 characters, since 40 minus the size is computed
        // unsigned; the longest name has 39.
        line += std::string(40 - line.size(), ' ');
        for (const SummaryGroup* g : groups) line += cell(row.value(*g), 22);
        out += line + "\n";
    }
    // The per-trick rates come from the all group only, for tricks 1 to 13, with one decimal.
    out += "card errors by trick (all):";
    for (int t = 1; t <= 13; ++t) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " %.1f%%", 100 * Ratio(all.trickErrors[t], all.trickCards[t]));
        out += buf;
    }
    return out + "\n";
}

}  // namespace kestrel

// The figures of many analysed hands: how often each side's cards gave tricks away, how often
// the opening lead cost nothing, and how the results compare with par.
#pragma once

#include <string>

#include "analysis/double_dummy.h"

namespace kestrel {

struct SummaryGroup {
    int boards = 0;
    int declarerCards = 0, declarerErrors = 0;  // cards of declarer and dummy, and those that cost
    int defenderCards = 0, defenderErrors = 0;
    int leads = 0, safeLeads = 0;               // opening leads, and those that cost nothing
    int trickCards[14] = {}, trickErrors[14] = {};  // every seat's cards by trick, and those that cost
    int results = 0;                            // boards played to the end
    int impsDeclaring = 0;                      // IMPs against par, declaring side's view
    int impsAbsolute = 0;
    int tricksAgainstDoubleDummy = 0;           // tricks made less double-dummy tricks
    double DeclarerErrorRate() const;
    double DefenderErrorRate() const;
    double SafeLeadShare() const;
    double MeanImps() const;
    double MeanAbsoluteImps() const;
    double MeanTricksAgainstDoubleDummy() const;
};

struct AnalysisSummary {
    SummaryGroup all, suit, noTrump;  // every contract, suit contracts, No Trump contracts
    void Add(const DealRecord& record, const HandAnalysis& analysis);
    std::string Text() const;
};

// How the final contracts compare with par, double dummy: a measure of the auctions alone.
struct ContractSummary {
    int deals = 0;       // deals analysed, those passed out included
    int impsAway = 0;    // IMPs between the contract's double-dummy score and par, either way, summed
    int contracts = 0, madeDoubleDummy = 0;
    int slamDeals = 0, slamsBid = 0;  // sides that can make a small slam double dummy; and bid one
    void Add(const DealRecord& record, const HandAnalysis& analysis);
    double MeanImpsAway() const;
    std::string Text() const;
};

}  // namespace kestrel

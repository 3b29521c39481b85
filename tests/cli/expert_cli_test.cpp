#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "analysis/double_dummy.h"
#include "analysis/expert_bidding.h"
#include "analysis/expert_play.h"
#include "cli/cli_run.h"

namespace kestrel::test {

namespace {

const char* kDeal = "N:AKQ2.J54.T98.765 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2";

nlohmann::json Decide(std::vector<const char*> extra) {
    std::vector<const char*> args = {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    CliRun r = RunKestrel(args);
    EXPECT_EQ(r.status, 0) << r.err;
    SetExpertSides(0);
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
}

}  // namespace

// South's card after East's lead: the expert's Why text for the side that has it on, the rules'
// own for the side that has not; the opening lead the expert's when it plays the leader's side.
TEST(ExpertCli, DecideExplainsTheExpertsCard) {
    nlohmann::json rules = Decide({"--play", "CT"});
    nlohmann::json expert = Decide({"--play", "CT", "--expert", "NS", "--expert-layouts", "10"});
    std::string why = expert["why"];
    EXPECT_EQ(why.rfind("In 10 layouts that fit the auction and the play so far, ", 0), 0u) << why;
    EXPECT_NE(why.find(" The rules say: " + std::string(rules["why"])), std::string::npos) << why;
    EXPECT_EQ(Decide({"--play", "CT", "--expert", "EW", "--expert-layouts", "10"}), rules);
    // The opening lead: the rules' own unless the expert plays the leader's side.
    nlohmann::json rulesLead = Decide({});
    EXPECT_EQ(Decide({"--expert", "NS", "--expert-layouts", "10"}), rulesLead);
    std::string lead = Decide({"--expert", "all", "--expert-layouts", "10"})["why"];
    EXPECT_EQ(lead.rfind("In 10 layouts that fit the auction, ", 0), 0u) << lead;
    EXPECT_NE(lead.find(" The rules say: " + std::string(rulesLead["why"])), std::string::npos) << lead;
    CliRun bad = RunKestrel({"decide", "--deal", kDeal, "--dealer", "N", "--expert", "South"});
    EXPECT_NE(bad.status, 0);
    SetExpertSides(0);
}

// A whole hand with the expert everywhere plays the same twice with a fixed number of layouts.
TEST(ExpertCli, PlayIsReproducible) {
    CliRun a = RunKestrel({"play", "--hand", "3", "--why", "--expert", "all", "--expert-layouts", "8"});
    CliRun b = RunKestrel({"play", "--hand", "3", "--why", "--expert", "all", "--expert-layouts", "8"});
    SetExpertSides(0);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("In 8 layouts"), std::string::npos);
}

// With the expert on, --analyse also plays every hand with the rules alone from the same state:
// its second table is the table of a run with the rules alone, and the auctions agree.
TEST(ExpertCli, AnalyseMeasuresTheRulesOnTheSameHands) {
    CliRun expert = RunKestrel({"selfplay", "--from", "3", "--count", "2", "--expert", "all", "--expert-layouts", "4",
                                "--analyse"});
    SetExpertSides(0);
    CliRun rules = RunKestrel({"selfplay", "--from", "3", "--count", "2", "--analyse"});
    ASSERT_EQ(expert.status, 0) << expert.err;
    ASSERT_EQ(rules.status, 0) << rules.err;
    std::size_t second = expert.out.find("the same hands with the rules alone (auctions that differed: 0):\n");
    ASSERT_NE(second, std::string::npos) << expert.out;
    std::size_t table = rules.out.find("                  all");
    ASSERT_NE(table, std::string::npos) << rules.out;
    EXPECT_EQ(expert.out.substr(expert.out.find('\n', second) + 1), rules.out.substr(rules.out.rfind('\n', table) + 1));
    EXPECT_NE(expert.out.find("expert cards: "), std::string::npos);
    EXPECT_EQ(expert.out.find("expert cards: 0,"), std::string::npos) << "the expert chose no card";
}

// --imps: every deal's IMPs follow from the two declaring scores it prints, and the total is
// their sum; it refuses to be told the expert's sides.
TEST(ExpertCli, ImpsFollowFromTheScoresOfBothTables) {
    CliRun r = RunKestrel({"selfplay", "--from", "5", "--count", "3", "--expert-layouts", "4", "--imps"});
    SetExpertSides(0);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string line;
    int sum = 0, deals = 0;
    while (std::getline(in, line)) {
        if (line.rfind("hand ", 0) != 0 || line.find("not played") != std::string::npos) continue;
        int expertScore = std::stoi(line.substr(line.find(" tricks ") + 8));
        std::size_t rulesAt = line.find("rules declaring");
        int rulesScore = std::stoi(line.substr(line.find(" tricks ", rulesAt) + 8));
        int imps = std::stoi(line.substr(line.rfind(", ") + 2));
        EXPECT_EQ(imps, Imps(expertScore - rulesScore)) << line;
        sum += imps;
        ++deals;
    }
    EXPECT_EQ(deals, 3) << r.out;
    char total[64];
    std::snprintf(total, sizeof total, "IMPs to the expert: %+d in total", sum);
    EXPECT_NE(r.out.find(total), std::string::npos) << r.out;
    CliRun refused = RunKestrel({"selfplay", "--count", "1", "--expert", "all", "--imps"});
    SetExpertSides(0);
    EXPECT_NE(refused.status, 0);
}

}  // namespace kestrel::test

namespace kestrel::test {

// decide with the expert bidding: North's call after 1D P 2D P is 3NT where the rules jump to 5D,
// with the simulation's figures before the rules' reasons; the other side's switch changes
// nothing; a side the option does not know is refused.
TEST(ExpertBiddingCli, DecideExplainsTheExpertsCall) {
    const char* deal = "N:A4.K32.AQ9765.K3 QJ92.A954.T2.J52 K73.QJ7.KJ43.Q94 T865.T86.8.AT876";
    auto decide = [deal](const char* sides) {
        CliRun r = RunKestrel({"decide", "--deal", deal, "--dealer", "N", "--auction", "1D P 2D P", "--json",
                               "--expert-bidding", sides});
        SetExpertBidding(0);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
    };
    const nlohmann::json rules = decide("none"), expert = decide("NS");
    EXPECT_EQ(rules["decision"], "5D");
    EXPECT_EQ(expert["decision"], "3N");
    const std::string why = expert["why"];
    EXPECT_EQ(why.rfind("In 24 layouts that fit the auction, 3 No Trump scores ", 0), 0u) << why;
    EXPECT_NE(why.find("; the rules' call, 5 Diamonds, "), std::string::npos) << why;
    EXPECT_NE(why.find(" The rules say: "), std::string::npos) << why;
    EXPECT_EQ(decide("EW"), rules);
    CliRun bad = RunKestrel({"decide", "--deal", deal, "--dealer", "N", "--expert-bidding", "North"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown expert bidding sides 'North'"), std::string::npos) << bad.err;
    CliRun both = RunKestrel({"selfplay", "--from", "3", "--count", "1", "--imps", "--expert-bidding", "all"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("give --expert-bidding NS or EW"), std::string::npos) << both.err;
    SetExpertBidding(0);
}

// selfplay --imps with the expert bidding for North-South: one line per deal with both tables'
// contracts, the sum, the time per call and each table's contracts against par.
TEST(ExpertBiddingCli, ImpsCompareTheExpertsAuctionsWithTheRules) {
    CliRun r = RunKestrel({"selfplay", "--from", "26", "--count", "1", "--imps", "--expert-bidding", "NS",
                           "--bidding-layouts", "8"});
    SetExpertBidding(0);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("hand 26: expert bidding ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("deals played: 1 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("IMPs to the expert bidding: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the expert's table: contracts against par (double dummy), 1 deals: "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("the rules' table: contracts against par (double dummy), 1 deals: "), std::string::npos)
        << r.out;
}

}  // namespace kestrel::test

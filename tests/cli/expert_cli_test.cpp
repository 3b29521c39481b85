#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
// own for the side that has not, and the opening lead always the rules' own.
TEST(ExpertCli, DecideExplainsTheExpertsCard) {
    nlohmann::json rules = Decide({"--play", "CT"});
    nlohmann::json expert = Decide({"--play", "CT", "--expert", "NS", "--expert-layouts", "10"});
    std::string why = expert["why"];
    EXPECT_EQ(why.rfind("In 10 layouts that fit the auction and the play so far, ", 0), 0u) << why;
    EXPECT_NE(why.find(" The rules say: " + std::string(rules["why"])), std::string::npos) << why;
    EXPECT_EQ(Decide({"--play", "CT", "--expert", "EW", "--expert-layouts", "10"}), rules);
    EXPECT_EQ(Decide({"--expert", "all", "--expert-layouts", "10"}), Decide({}));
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

}  // namespace kestrel::test

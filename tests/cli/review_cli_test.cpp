#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"

namespace kestrel::test {

namespace {
const std::string kBoards = std::string(KESTREL_TEST_DATA) + "/review_boards.pbn";
const std::string kBad = std::string(KESTREL_TEST_DATA) + "/analyse_bad.pbn";

// The output without its last line, the time taken.
std::string WithoutTime(const std::string& out) {
    std::size_t at = out.rfind("\ntime: ");
    return at == std::string::npos ? out : out.substr(0, at + 1);
}
}  // namespace

// West declared 4HX: his cards and dummy's are judged. In trick 8 he discarded the jack of
// clubs where the king of hearts makes in every layout; in trick 13 he had one card left.
// The boards that cannot be replayed are named on the error stream and skipped.
TEST(ReviewCli, DeclarersCardsJudgedAndBadBoardsSkipped) {
    CliRun r = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "W", "--layouts", "12"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Board 2001: 4HX by W\n"), 0u) << r.out;
    EXPECT_NE(r.out.find("  trick 8: W CJ cost, double dummy cost 1: makes in 0% of the layouts you could face; "
                         "best, the king of hearts, 100%\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  trick 13: W HK forced, double dummy cost 0: the only card\n"), std::string::npos);
    EXPECT_NE(r.out.find("  trick 1: E S7 "), std::string::npos) << "dummy's cards are declarer's";
    EXPECT_EQ(r.out.find(": N "), std::string::npos) << "no card of the defenders";
    EXPECT_NE(r.out.find("Totals: 1 board, 26 cards\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ntime: "), std::string::npos);
    EXPECT_EQ(r.err,
              "skipped Board 2002: no play record\n"
              "skipped Board 2003: card 6 (trick 2) does not follow suit\n"
              "skipped Board 2004: the auction gives 3H by S, the record 4H by S\n");

    // The same as JSON, and the same again on a second run.
    CliRun j = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "W", "--layouts", "12", "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    nlohmann::json doc = nlohmann::json::parse(j.out);
    ASSERT_EQ(doc["boards"].size(), 1u);
    const nlohmann::json& board = doc["boards"][0];
    EXPECT_EQ(board["contract"], "4HX by W");
    ASSERT_EQ(board["cards"].size(), 26u);
    int costly = 0, forced = 0;
    for (const nlohmann::json& c : board["cards"]) {
        costly += c["verdict"] == "cost" ? 1 : 0;
        forced += c["verdict"] == "forced" ? 1 : 0;
        // Each card as the text gives it.
        std::string line = "  trick " + std::to_string(c["trick"].get<int>()) + ": " + c["seat"].get<std::string>() +
                           " " + c["card"].get<std::string>() + " " + c["verdict"].get<std::string>() + ", ";
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
        if (c["card"] != "CJ") continue;
        EXPECT_EQ(c["verdict"], "cost");
        EXPECT_EQ(c["doubleDummyCost"], 1);
        EXPECT_EQ(c["unlucky"], false);
        EXPECT_EQ(c["makes"], 0);
        EXPECT_EQ(c["bestCard"], "HK");
        EXPECT_EQ(c["bestMakes"], 12);
    }
    EXPECT_EQ(board["counts"]["cost"], costly);
    EXPECT_EQ(board["counts"]["forced"], forced);
    EXPECT_EQ(doc["totals"]["cards"], 26);
    EXPECT_EQ(doc["totals"]["boards"], 1);
    EXPECT_EQ(doc["skipped"].size(), 3u);

    CliRun again = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "W", "--layouts", "12"});
    EXPECT_EQ(WithoutTime(again.out), WithoutTime(r.out));
    CliRun jsonAgain = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "W", "--layouts", "12", "--json"});
    nlohmann::json second = nlohmann::json::parse(jsonAgain.out);
    for (nlohmann::json* d : {&doc, &second}) d->erase("seconds"), d->erase("cpuSeconds");
    EXPECT_EQ(second, doc);
}

// A defender's cards, his opening lead among them (seen without the dummy); the dummy has no
// cards of its own to review.
TEST(ReviewCli, DefenderAndDummy) {
    CliRun n = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "N", "--layouts", "12"});
    ASSERT_EQ(n.status, 0) << n.err;
    EXPECT_NE(n.out.find("  trick 1: N S4 "), std::string::npos) << n.out;
    EXPECT_NE(n.out.find("sets in "), std::string::npos);
    EXPECT_EQ(n.out.find("makes in "), std::string::npos);
    EXPECT_NE(n.out.find("Totals: 1 board, 13 cards\n"), std::string::npos);
    CliRun e = RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "E", "--layouts", "12"});
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("  E was dummy: declarer chose its cards, it had none of its own\n"), std::string::npos);
    EXPECT_NE(e.out.find("Totals: 1 board, 0 cards\n"), std::string::npos);
}

// Nothing reviewed is a failure; bad options and files are refused as by the other commands.
TEST(ReviewCli, NothingToReview) {
    CliRun bad = RunKestrel({"review", "--pbn", kBad.c_str(), "--seat", "S"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("skipped Board 4: no play record\n"), std::string::npos) << bad.err;
    EXPECT_NE(bad.out.find("Totals: 0 boards, 0 cards\n"), std::string::npos) << bad.out;
    EXPECT_EQ(RunKestrel({"review", "--pbn", kBoards.c_str(), "--seat", "X"}).status, 2);
    EXPECT_EQ(RunKestrel({"review", "--pbn", "/nonexistent/boards.pbn", "--seat", "S"}).status, 2);
    EXPECT_EQ(RunKestrel({"review", "--pbn", kBoards.c_str()}).status, 2);
}

}  // namespace kestrel::test

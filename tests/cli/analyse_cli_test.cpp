/*
 * Runs the analyse command through RunKestrel on two board files and checks its text report, its
 * JSON report and its exit status. A last test checks that selfplay with --analyse ends with the
 * same summary lines. LineOf lets the summary rows be compared as whole lines, whatever number of
 * blanks the report uses to align its columns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"

namespace kestrel::test {

namespace {
// Both paths are built from KESTREL_TEST_DATA, which the build must define as the directory that
// holds the test boards.
const std::string kThree = std::string(KESTREL_TEST_DATA) + "/analyse_three.pbn";
const std::string kBad = std::string(KESTREL_TEST_DATA) + "/analyse_bad.pbn";
// The line of the output that starts with the given text, its runs of blanks made one.
std::string LineOf(const std::string& out, const std::string& start) {
    // rfind picks the last line with this start, so a summary row wins over an earlier line that
    // begins the same way. A start found only at the very top of the output, with no newline
    // before it, is not matched and gives "".
    std::size_t at = out.rfind("\n" + start);
    if (at == std::string::npos) return "";
    // On a last line with no newline, find gives npos and substr takes the rest of the output. The
    // loop keeps a blank only when the text built so far does not already end in one, so "a   b"
    // becomes "a b".
    std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1), squeezed;
    for (char c : line)
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
    return squeezed;
}
}  // namespace

// Three boards of known value: a finesse refused (one card costs a trick, 7NT one down), all
// the top cards (13 tricks everywhere) and the finesse taken.
TEST(AnalyseCli, ThreeBoardsAndTheirSummary) {
    CliRun r = RunKestrel({"analyse", "--pbn", kThree.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Board 1: 7NT by S, vulnerable None\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  par +1520: 7NT by NS\n"), std::string::npos);
    // Par, 7NT made for +1520, and the result, one down for -50, differ by 1570 points, which the
    // IMP scale turns into 17 IMPs.
    EXPECT_NE(r.out.find("  double dummy 13 tricks, made 12 (-1); score -50 against par +1520: -17 IMPs"),
              std::string::npos);
    EXPECT_NE(r.out.find("  trick 3: S SA cost 1 trick, better: SQ\n"), std::string::npos);
    EXPECT_NE(r.out.find("  S              13  13  13  13  13\n"), std::string::npos);
    // The search for "  trick " starts at Board 2, so only the costly card of board 1 may appear
    // before it.
    EXPECT_EQ(r.out.find("  trick ", r.out.find("Board 2")), std::string::npos) << "boards 2 and 3 lose nothing";
    // 78 is 26 declarer cards on each of three boards, and one costly card gives 1/78, that is
    // 1.28%. The empty middle column agrees with the JSON below, where suit contracts count 0
    // boards.
    EXPECT_EQ(LineOf(r.out, "declarer card errors"), "declarer card errors 1.28% (1/78) 0.00% (0/0) 1.28% (1/78)");
    EXPECT_EQ(LineOf(r.out, "defender card errors"), "defender card errors 0.00% (0/78) 0.00% (0/0) 0.00% (0/78)");
    EXPECT_EQ(LineOf(r.out, "opening leads"), "opening leads that cost nothing 100.00% (3/3) 0.00% (0/0) 100.00% (3/3)");
    // Board 1 loses 17 IMPs and boards 2 and 3 lose none, so the mean is -17/3, about -5.67.
    EXPECT_EQ(LineOf(r.out, "mean IMPs against par (declaring side)"),
              "mean IMPs against par (declaring side) -5.67 +0.00 -5.67");

    CliRun j = RunKestrel({"analyse", "--pbn", kThree.c_str(), "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    nlohmann::json doc = nlohmann::json::parse(j.out);
    ASSERT_EQ(doc["boards"].size(), 3u);
    EXPECT_EQ(doc["boards"][0]["costlyCards"][0]["card"], "SA");
    EXPECT_EQ(doc["boards"][0]["costlyCards"][0]["better"], nlohmann::json::array({"SQ"}));
    EXPECT_EQ(doc["boards"][1]["table"]["N"]["C"], 13);
    EXPECT_EQ(doc["boards"][2]["impsAgainstPar"], 0);
    EXPECT_EQ(doc["summary"]["all"]["declarerErrors"], 1);
    EXPECT_EQ(doc["summary"]["all"]["defenderErrors"], 0);
    EXPECT_NEAR(doc["summary"]["all"]["meanImpsAgainstPar"].get<double>(), -17.0 / 3, 1e-9);
    EXPECT_EQ(doc["summary"]["suit"]["boards"], 0);
    EXPECT_EQ(doc["summary"]["noTrump"]["boards"], 3);
}

TEST(AnalyseCli, BadBoardsAreReportedByNameAndSkipped) {
    CliRun r = RunKestrel({"analyse", "--pbn", kBad.c_str()});
    EXPECT_EQ(r.status, 1);  // nothing could be analysed
    EXPECT_NE(r.out.find("skipped Board 4: no play record\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("skipped Board 5: card 6 (trick 2) does not follow suit\n"), std::string::npos);
    EXPECT_NE(r.out.find("skipped Board 6: card SA is dealt twice\n"), std::string::npos);
    EXPECT_EQ(r.out.find("double dummy"), std::string::npos);
    // Two different failures give two statuses: 1 above when every board was skipped, 2 here when
    // the file cannot be opened at all.
    CliRun missing = RunKestrel({"analyse", "--pbn", "/nonexistent/boards.pbn"});
    EXPECT_EQ(missing.status, 2);
}

TEST(AnalyseCli, SelfplayAnalyseEndsWithTheSummary) {
    CliRun r = RunKestrel({"selfplay", "--from", "1", "--count", "2", "--analyse"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("declarer card errors"), std::string::npos) << r.out;
    std::string boards = LineOf(r.out, "boards");
    // The blank at the end of "boards 2 " makes sure a count such as 20 does not pass.
    ASSERT_EQ(boards.substr(0, 9), "boards 2 ") << r.out;  // hands 1 and 2 were both played
    EXPECT_EQ(r.out.find("not analysed"), std::string::npos);
}

}  // namespace kestrel::test

/*
 * Tests the analyse and convert commands by writing PBN or LIN text to temporary files, running
 * RunKestrel with arguments, and checking the exit status, the printed text and the JSON. Board
 * builds one fixed 1NT-by-South board around kDeal, with the play section and Result tag chosen by
 * the caller. Written saves text under the test temp folder and returns its path. The convert test
 * reads the original file, the LIN file and the re-converted PBN file back with ReadBoardFile and
 * compares them board by board.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_run.h"
#include "core/text_file.h"
#include "game/board_sections.h"
#include "game/lin.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"

namespace kestrel::test {

namespace {

// This is a PBN deal: the hands are listed clockwise from North, and each hand gives its suits
// separated by dots.
constexpr const char* kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// A board of kDeal in 1NT by South, West leading, with its play section and Result tag.
std::string Board(const std::string& number, const std::string& play, const std::string& result) {
    // "1NT AP" is 1NT followed by all pass. The blank line after the play ends the board, so the
    // boards can be joined one after another.
    return "[Board \"" + number + "\"]\n[Dealer \"S\"]\n[Vulnerable \"None\"]\n[Deal \"" + kDeal +
           "\"]\n[Declarer \"S\"]\n[Contract \"1NT\"]\n[Result \"" + result + "\"]\n[Auction \"S\"]\n1NT AP\n"
           "[Play \"W\"]\n" + play + "\n\n";
}

std::string Written(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    // EXPECT is used rather than ASSERT because a fatal assertion cannot be used in a helper that
    // returns a value. If the write fails, the test is still marked failed and the later run then
    // fails to read the file.
    EXPECT_TRUE(WriteWholeFile(path, text).ok);
    return path;
}

}  // namespace

// Plays that stop early, as the standard writes them, are analysed up to their last known
// card; the record's result is used when it fits the tricks played.
TEST(AnalyseCli, PartialPlaysUpToTheirLastCard) {
    // Board 3 shows how play order is read. The rows list cards seat by seat from West, but North
    // won trick 1 with SA, so North's SK leads trick 2. East's "-" then stops the record after one
    // card. West's S3 lies beyond that gap, so only 5 cards count.
    const std::string path = Written("kestrel_partial.pbn", Board("1", "S2 SA S8 S5\n+", "7") +
                                                                Board("2", "S2 SA S8 S5\n- - - -\n*", "0") +
                                                                Board("3", "S2 $200 SA S8 S5\nS3 SK - -\n*", ""));
    CliRun r = RunKestrel({"analyse", "--pbn", path.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    // None of the boards is played to the end, yet none of them is skipped.
    EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
    const std::size_t b1 = r.out.find("Board 1: 1NT by S"), b2 = r.out.find("Board 2: 1NT by S"),
                      b3 = r.out.find("Board 3: 1NT by S");
    ASSERT_NE(b1, std::string::npos) << r.out;
    ASSERT_NE(b2, std::string::npos);
    ASSERT_NE(b3, std::string::npos);
    // Each board's slice runs up to the next board's heading, so a match cannot come from a
    // neighbouring board. This relies on the boards being printed in the order 1, 2, 3.
    const std::string one = r.out.substr(b1, b2 - b1), two = r.out.substr(b2, b3 - b2), three = r.out.substr(b3);
    EXPECT_NE(one.find(", made 7 ("), std::string::npos) << one;
    // 1NT just made, not vulnerable, scores 40 for the trick plus a 50 part-score bonus, which is
    // 90.
    EXPECT_NE(one.find("; score +90 against par"), std::string::npos) << one;
    EXPECT_NE(one.find("  the play record ends after trick 1; the result is the record's: 7 tricks\n"), std::string::npos);
    EXPECT_NE(two.find(", 4 cards played\n"), std::string::npos) << two;
    // North, who is dummy, won trick 1, so declarer's side has 1 trick. A result of 0 cannot be
    // true.
    EXPECT_NE(two.find("  the play record ends after trick 1; the result of 0 tricks does not fit the play (1 won in 1 "
                       "tricks played)\n"),
              std::string::npos)
        << two;
    EXPECT_NE(three.find(", 5 cards played\n"), std::string::npos) << three;
    EXPECT_NE(three.find("  the play record ends in trick 2, after 1 card; no result given\n"), std::string::npos);

    CliRun j = RunKestrel({"analyse", "--pbn", path.c_str(), "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    nlohmann::json doc = nlohmann::json::parse(j.out);
    ASSERT_EQ(doc["boards"].size(), 3u);
    EXPECT_EQ(doc["boards"][0]["tricks"], 7);
    EXPECT_EQ(doc["boards"][0]["resultFromRecord"], true);
    EXPECT_EQ(doc["boards"][0]["playEnds"], "after trick 1");
    // Board 2's result does not fit the play, so it has no tricks field at all.
    EXPECT_FALSE(doc["boards"][1].contains("tricks"));
    EXPECT_EQ(doc["boards"][2]["cardsPlayed"], 5);
    // Only the board with a result counts among the results.
    EXPECT_EQ(doc["summary"]["all"]["results"], 1);
}

// PBN to LIN and back: the boards keep their deal, dealer, vulnerability, auction and play.
TEST(ConvertCli, GameRecordsToHandRecordsAndBack) {
    // Board 2 is passed out, with no declarer and no play, so the conversion must also carry a
    // board that has no play.
    const std::string pbn = Written("kestrel_convert.pbn", Board("1", "S2 SA S8 S5\nS3 SK S9 S6\n+", "7") +
                                                               "[Board \"2\"]\n[Dealer \"E\"]\n[Vulnerable \"EW\"]\n"
                                                               "[Deal \"" + kDeal + "\"]\n[Contract \"Pass\"]\n"
                                                               "[Auction \"E\"]\nAP\n");
    const std::string lin = ::testing::TempDir() + "kestrel_convert.lin";
    const std::string back = ::testing::TempDir() + "kestrel_convert_back.pbn";
    CliRun r = RunKestrel({"convert", pbn.c_str(), lin.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 boards written to " + lin + "\n");
    CliRun b = RunKestrel({"convert", lin.c_str(), back.c_str()});
    ASSERT_EQ(b.status, 0) << b.err;

    PbnFile first = ReadBoardFile(pbn), linFile = ReadBoardFile(lin), last = ReadBoardFile(back);
    ASSERT_EQ(linFile.boards.size(), 2u);
    ASSERT_EQ(last.boards.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (const PbnFile* f : {&linFile, &last}) {
            const PbnBoard& x = first.boards[i];
            const PbnBoard& y = f->boards[i];
            EXPECT_EQ(y.board, x.board);
            EXPECT_EQ(y.dealer, x.dealer);
            // The deals are compared as formatted text rather than field by field.
            EXPECT_EQ(FormatDeal(y.owner, 1), FormatDeal(x.owner, 1));
            EXPECT_EQ(y.vulnerable, x.vulnerable);
            EXPECT_EQ(y.contract, x.contract);
            std::vector<RecordedCall> cx, cy;
            EXPECT_EQ(ReadAuctionSection(y, cy), "");
            ASSERT_EQ(ReadAuctionSection(x, cx), "");
            ASSERT_EQ(cy.size(), cx.size());
            for (std::size_t k = 0; k < cx.size(); ++k) EXPECT_EQ(cy[k].call, cx[k].call);
            std::vector<int> px, py;
            // Both sides are read with the same arguments, so any difference in the cards played
            // shows up as unequal vectors.
            ReadPlaySection(x, 1, 5, px);
            ReadPlaySection(y, 1, 5, py);
            EXPECT_EQ(py, px);
            EXPECT_EQ(y.result, x.result);
        }
    }
    // The LIN round trip writes the end of the play as "*" where the source had "+", while the
    // Result tag still matches.
    EXPECT_EQ(linFile.boards[0].play, "S2 SA S8 S5\nS3 SK S9 S6\n*\n");
}

TEST(ConvertCli, BrokenBoardsAndBadNames) {
    // Board 2's deal gives a single hand, so it is skipped with a message on stderr. The exit
    // status stays 0 because board 1 is still written.
    const std::string lin = Written("kestrel_broken.lin",
                                    "qx|o1|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|\n"
                                    "qx|o2|md|3S765H432DAKQJCT98|\n");
    const std::string out = ::testing::TempDir() + "kestrel_broken_out.pbn";
    CliRun r = RunKestrel({"convert", lin.c_str(), out.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "skipped Board 2: the deal gives only 1 hand; three are needed\n");
    EXPECT_EQ(ReadBoardFile(out).boards.size(), 1u);

    // The output name's extension chooses the format. An unknown extension is a usage error with
    // status 2, while an unreadable input gives status 1.
    CliRun bad = RunKestrel({"convert", lin.c_str(), (::testing::TempDir() + "x.txt").c_str()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("must end with .pbn or .lin"), std::string::npos);
    CliRun missing = RunKestrel({"convert", (::testing::TempDir() + "none.lin").c_str(), out.c_str()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the boards of"), std::string::npos);
}

}  // namespace kestrel::test

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "analysis/hand_record.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"
#include "game/pick_cards.h"
#include "core/text_file.h"
#include "test_util.h"

namespace kestrel {
namespace {

constexpr const char* kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// The deal of a board written back from North, to compare with the text it came from.
std::string DealOf(const PbnBoard& b) {
    for (int card = 1; card <= 52; ++card) G.CardOwner[card] = b.owner[card];
    return FormatDeal(3);
}

struct Shape {
    const char* name;
    std::string text;
    int dealer;
};

class PbnShapeTest : public test::EngineTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PbnShapeTest, ReadsTheDealAndDealer) {
    const Shape& s = GetParam();
    PbnFile f = ReadPbn(s.text);
    ASSERT_TRUE(f.errors.empty()) << s.name << ": " << f.errors[0];
    ASSERT_EQ(f.boards.size(), 1u) << s.name;
    EXPECT_EQ(DealOf(f.boards[0]), kDeal) << s.name;
    EXPECT_EQ(f.boards[0].dealer, s.dealer) << s.name;
}

const std::string kPlain = std::string("[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"") + kDeal + "\"]\n";

// The text as UTF-16 with its byte-order mark, little- or big-endian, with a name outside ASCII.
std::string Utf16(bool bigEndian) {
    std::string text = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto put = [&](unsigned c) {
        text += bigEndian ? static_cast<char>(c >> 8) : static_cast<char>(c & 0xFF);
        text += bigEndian ? static_cast<char>(c & 0xFF) : static_cast<char>(c >> 8);
    };
    for (unsigned c : {0x5Bu, 0x53u, 0x69u, 0x74u, 0x65u, 0x20u, 0x22u, 0x4Du, 0xFCu, 0x6Eu, 0x22u, 0x5Du, 0x0Du, 0x0Au})
        put(c);  // [Site "Mün"] CR LF
    for (char c : kPlain) put(static_cast<unsigned char>(c));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PbnShapeTest,
    ::testing::Values(
        Shape{"plain", kPlain, 4},
        Shape{"utf16_little_endian", Utf16(false), 4},
        Shape{"utf16_big_endian", Utf16(true), 4},
        Shape{"crlf_and_bom", "\xEF\xBB\xBF[Board \"1\"]\r\n[Dealer \"S\"]\r\n[Deal \"" + std::string(kDeal) + "\"]\r\n", 1},
        Shape{"comments_and_unknown_tags",
              "% a file header\n[Event \"Club night\"] ; the event\n{ a comment\nover lines }\n"
              "[Board \"1\"]\n[MyTag \"x\"]\n[Dealer \"w\"]\n[Deal \"" + std::string(kDeal) + "\"]\n"
              "[Auction \"W\"]\n1C Pass 1H Pass\n",
              2},
        Shape{"lower_case_and_tens",
              "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"n:akqj.1098.765.432 1098.765.432.akqj "
              "765.432.akqj.1098 432.akqj.1098.765\"]\n",
              3},
        Shape{"from_another_seat",
              "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"W:432.AKQJ.T98.765 AKQJ.T98.765.432 "
              "T98.765.432.AKQJ 765.432.AKQJ.T98\"]\n",
              3},
        Shape{"no_dealer_tag", std::string("[Board \"1\"]\n[Deal \"") + kDeal + "\"]\n", 3},
        Shape{"unknown_dealer_is_the_first_seat",
              std::string("[Board \"1\"]\n[Dealer \"?\"]\n[Deal \"") + kDeal + "\"]\n", 3},
        Shape{"carriage_returns_alone",
              std::string("; old file\r[Board \"1\"]\r[Dealer \"E\"]\r[Deal \"") + kDeal + "\"]\r\r", 4},
        Shape{"tag_names_in_any_case_and_dealer_by_name",
              std::string("[board \"1\"]\n[DEALER \"west\"]\n[deal \"") + kDeal + "\"]\n", 2},
        Shape{"blanks_and_tabs",
              "  [Board\t\"1\"]  \n\t[Dealer  \"N\" ]\n[Deal \" N:AKQJ.T98.765.432   T98.765.432.AKQJ\t765.432.AKQJ.T98 "
              "432.AKQJ.T98.765 \"]\n \t \n",
              3},
        Shape{"one_hand_not_given",
              "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"N:AKQJ.T98.765.432 - 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n", 3},
        Shape{"first_hand_not_given",
              "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"N:- T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n", 3},
        Shape{"play_section_and_notes",
              std::string("[Board \"1\"]\n[Dealer \"S\"]\n[Deal \"") + kDeal + "\"]\n[Auction \"S\"]\n1NT =1= Pass 3NT AP\n"
              "[Note \"1:15-17\"]\n[Play \"W\"]\nSK S2 S3 S4\n- - - -\n*\n", 1}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });


class PbnReaderTest : public test::EngineTest {};

// A void written "-", and a void left empty.
TEST_F(PbnReaderTest, VoidsWrittenEitherWay) {
    for (const char* deal : {"N:AKQJT98765432.-.-.- -.AKQJT98765432.-.- -.-.AKQJT98765432.- "
                             "-.-.-.AKQJT98765432",
                             "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"}) {
        PbnFile f = ReadPbn(std::string("[Board \"7\"]\n[Dealer \"S\"]\n[Deal \"") + deal + "\"]\n");
        ASSERT_TRUE(f.errors.empty()) << deal << ": " << f.errors[0];
        ASSERT_EQ(f.boards.size(), 1u);
        EXPECT_EQ(DealOf(f.boards[0]),
                  "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432");
    }
}

// Broken boards are refused by name with the problem; the good ones around them load.
TEST_F(PbnReaderTest, BrokenBoardsAreNamedAndTheOthersLoad) {
    std::string text;
    auto board = [&](const std::string& name, const std::string& dealer, const std::string& deal) {
        text += "[Board \"" + name + "\"]\n[Dealer \"" + dealer + "\"]\n[Deal \"" + deal + "\"]\n\n";
    };
    board("1", "N", kDeal);
    board("2", "N", "N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("3", "N", "N:AKQJ.T98.765.432 AKQJ.765.432.T98 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("4", "X", kDeal);
    board("5", "N", "AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("6", "N", "N:AKQJ.T98.765.432 - - 432.AKQJ.T98.765");
    board("7", "N", "N:AKQJ.T98.765.4Z2 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    text += "[Board \"8\"]\n[Dealer \"N\"]\n\n";
    board("9", "S", kDeal);
    PbnFile f = ReadPbn(text);
    ASSERT_EQ(f.boards.size(), 2u);
    EXPECT_EQ(f.boards[0].name, "Board 1");
    EXPECT_EQ(f.boards[1].name, "Board 9");
    EXPECT_EQ(f.boards[1].dealer, South);
    ASSERT_EQ(f.errors.size(), 7u);
    EXPECT_EQ(f.errors[0], "Board 2: hand of N has 12 cards, not 13");
    EXPECT_EQ(f.errors[1], "Board 3: card SA is dealt twice");
    EXPECT_EQ(f.errors[2], "Board 4: unknown dealer \"X\"");
    EXPECT_EQ(f.errors[3].rfind("Board 5: deal must start with a seat", 0), 0u) << f.errors[3];
    EXPECT_EQ(f.errors[4], "Board 6: the hands of E and S are not given");
    EXPECT_EQ(f.errors[5], "Board 7: unknown card 'Z' in the hand of N");
    EXPECT_EQ(f.errors[6], "Board 8: no Deal tag");
}

// Nothing that is not a file of boards crashes the reader or yields a board.
TEST_F(PbnReaderTest, OtherFilesGiveNoBoards) {
    for (std::string text : {std::string(""), std::string("\xEF\xBB\xBF"), std::string("[Deal"),
                             std::string("[Deal \"N:"), std::string("{ never closed [Deal \"x\"]"),
                             std::string("PNG\x00\x01\x02 binary", 13), std::string("[Board \"1\"] [Deal \"\"]")}) {
        PbnFile f = ReadPbn(text);
        EXPECT_TRUE(f.boards.empty()) << text;
    }
}

// Boards follow one another with or without an empty line between them; "#" repeats the value
// of the board before; the vulnerability is read in its usual spellings.
TEST_F(PbnReaderTest, BoardsOneAfterAnotherAndRepeatedValues) {
    std::string deal2 = "E:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    std::string text = std::string("[Board \"1\"]\n[Dealer \"W\"]\n[Vulnerable \"Both\"]\n[Deal \"") + kDeal +
                       "\"]\n[Board \"2\"]\n[Dealer \"#\"]\n[Vulnerable \"love\"]\n[Deal \"" + deal2 +
                       "\"]\n\n[Board \"3\"]\n[Vulnerable \"ns\"]\n[Deal \"#\"]\n\n[Board \"4\"]\n[Deal \"" + kDeal + "\"]\n";
    PbnFile f = ReadPbn(text);
    ASSERT_TRUE(f.errors.empty()) << f.errors[0];
    ASSERT_EQ(f.boards.size(), 4u);
    EXPECT_EQ(f.boards[0].board, "1");
    EXPECT_EQ(f.boards[0].vulnerable, "All");
    EXPECT_EQ(f.boards[1].name, "Board 2");
    EXPECT_EQ(f.boards[1].dealer, West);
    EXPECT_EQ(f.boards[1].vulnerable, "None");
    EXPECT_EQ(DealOf(f.boards[1]), "N:432.AKQJ.T98.765 AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98");
    EXPECT_EQ(DealOf(f.boards[2]), DealOf(f.boards[1]));
    EXPECT_EQ(f.boards[2].dealer, East);  // no Dealer tag: the seat the deal starts with
    EXPECT_EQ(f.boards[2].vulnerable, "NS");
    EXPECT_EQ(f.boards[3].vulnerable, "");
}

// A file that cannot be read, or holds no board, says why; a good one gives its boards.
TEST_F(PbnReaderTest, FilesThatCannotBeReadSayWhy) {
    const std::string dir = ::testing::TempDir();
    EXPECT_NE(ReadPbnFile(dir + "kestrel_no_such_file.pbn").problem.find("No such file"), std::string::npos);
    EXPECT_EQ(ReadPbnFile(dir).problem, "it is a directory");
    EXPECT_EQ(ReadPbnFile("/dev/zero").problem, "it is not a file of its own (a device or a pipe)");
    const std::string foreign = dir + "kestrel_foreign.pbn";
    ASSERT_TRUE(WriteWholeFile(foreign, "just some text\n\x89PNG\r\n").ok);
    PbnFile none = ReadPbnFile(foreign);
    EXPECT_TRUE(none.boards.empty());
    EXPECT_EQ(none.problem.rfind("it holds no boards", 0), 0u) << none.problem;
    const std::string good = dir + "kestrel_good.pbn";
    ASSERT_TRUE(WriteWholeFile(good, kPlain + "\n[Board \"2\"]\n[Deal \"N:\"]\n").ok);
    PbnFile f = ReadPbnFile(good);
    EXPECT_EQ(f.problem, "");
    ASSERT_EQ(f.boards.size(), 1u);
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].rfind("Board 2: ", 0), 0u) << f.errors[0];
}

// A tag value longer than any real one refuses its board, and a value repeated with "#" is never
// longer than that: a board's name and its messages stay short whatever the file holds.
TEST_F(PbnReaderTest, OverlongTagValuesAreRefused) {
    std::string text = "[Board \"" + std::string(10000, 'x') + "\"]\n[Deal \"" + kDeal + "\"]\n\n";
    for (int k = 0; k < 1000; ++k) text += "[Board \"#\"]\n[Deal \"#\"]\n\n";
    text += "[Board \"7\"]\n[Dealer \"" + std::string(300, 'N') + "\"]\n[Deal \"" + kDeal + "\"]\n";
    PbnFile f = ReadPbn(text);
    ASSERT_EQ(f.errors.size(), 2u);
    EXPECT_EQ(f.errors[0], "game 1: the Board tag is too long");
    EXPECT_EQ(f.errors[1], "Board 7: the Dealer tag is too long");
    ASSERT_EQ(f.boards.size(), 1000u);
    for (const PbnBoard& b : f.boards) {
        ASSERT_EQ(b.board, "");
        ASSERT_LE(b.name.size(), 10u);
        ASSERT_EQ(DealOf(b), kDeal);
    }
}

// A pipe or a file over the limit is refused at once, without waiting for a writer; a
// plain file within the limit is read whole.
TEST_F(PbnReaderTest, PipesAndFilesOverTheLimitAreRefused) {
    const std::string dir = ::testing::TempDir();
    const std::string fifo = dir + "kestrel_boards.fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadPbnFile(fifo).problem, "it is not a file of its own (a device or a pipe)");
    std::remove(fifo.c_str());
    const std::string small = dir + "kestrel_small.txt";
    ASSERT_TRUE(WriteWholeFile(small, "0123456789").ok);
    std::string text, problem;
    EXPECT_TRUE(ReadWholeFile(small, 10, text, problem)) << problem;
    EXPECT_EQ(text, "0123456789");
    EXPECT_FALSE(ReadWholeFile(small, 9, text, problem));
    EXPECT_EQ(problem, "the file is far too big");
    EXPECT_EQ(text, "");
    // A file that gives no size (as those of /proc do) is still held to the limit.
    EXPECT_FALSE(ReadWholeFile("/proc/self/maps", 16, text, problem));
    EXPECT_EQ(problem, "the file is far too big");
}

// A megabyte of blanks in a tag is read in one pass, wherever it stands: before, inside and
// after the deal, around the board's name and a repeated value. The suite runs under a short
// time limit.
class PbnLongInputTest : public test::EngineTest {};

TEST_F(PbnLongInputTest, MegabyteOfBlanksInATag) {
    const std::string run(1 << 20, ' '), tabs(1 << 20, '\t');
    const std::string split = "N:AKQJ.T98.765.432" + run + "T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    const struct {
        std::string text;
        const char* board;
    } cases[] = {
        {"[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"" + run + kDeal + run + "\"]\n", "1"},
        {"[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"" + tabs + kDeal + tabs + "\"]\n", "1"},
        {"[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"" + split + "\"]\n", "1"},
        {"[Board \"" + run + "1" + run + "\"]\n[Dealer \"" + run + "E" + run + "\"]\n[Deal \"" + kDeal + "\"]\n", "1"},
        {kPlain + "\n[Board \"2\"]\n[Dealer \"" + run + "#" + run +
             "\"]\n[Deal \"" + run + "#" + run + "\"]\n",
         "2"},
    };
    for (const auto& c : cases) {
        PbnFile f = ReadPbn(c.text);
        ASSERT_TRUE(f.errors.empty()) << f.errors[0].substr(0, 200);
        ASSERT_FALSE(f.boards.empty());
        const PbnBoard& b = f.boards.back();
        EXPECT_EQ(b.board, c.board);
        EXPECT_EQ(b.dealer, East);
        EXPECT_EQ(DealOf(b), kDeal);
    }
    // The deal given alone, as on the command line.
    int owner[53];
    EXPECT_TRUE(ParseDeal(run + kDeal + run, owner).ok);
}

// A hand played to its end, saved as a game record and read back: the same deal and dealer.
// Played again from the file in a fresh game, the engines make the very same calls and cards.
TEST_F(PbnReaderTest, SavedHandComesBackFromTheFile) {
    G.HumanSeat = 0;
    G.HandNumber = 3;
    G.Dealer = East;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    MenuDeal_Click();
    ASSERT_NE(G.Declarer, 0);
    ASSERT_EQ(G.TricksPlayed, 13);
    const int dealer = G.Dealer;
    const CardOwners dealt = OwnersOf(G.CardOwner);
    auto record = [] {
        return PbnRecord("2026.12.13", VulnerabilityName(G.DealtVulnerable[1] != 0, G.DealtVulnerable[2] != 0), "3");
    };
    const std::string saved = record();
    const std::string path = ::testing::TempDir() + "kestrel_round_trip.pbn";
    ASSERT_TRUE(WriteWholeFile(path, saved).ok);
    PbnFile f = ReadPbnFile(path);
    ASSERT_EQ(f.problem, "");
    ASSERT_TRUE(f.errors.empty()) << f.errors[0];
    ASSERT_EQ(f.boards.size(), 1u);
    EXPECT_EQ(OwnersOf(f.boards[0].owner), dealt);
    EXPECT_EQ(f.boards[0].dealer, dealer);
    EXPECT_EQ(f.boards[0].board, "3");
    EXPECT_EQ(f.boards[0].vulnerable, "None");

    ResetAllState();
    G.HumanSeat = 0;
    SetPickedDeal(OwnersOf(f.boards[0].owner), f.boards[0].dealer);
    MenuDeal_Click();
    EXPECT_EQ(OwnersOf(G.CardOwner), dealt);
    EXPECT_EQ(G.Dealer, dealer);
    EXPECT_EQ(record(), saved);
}

// The auction section is kept and read as calls from the dealer: "AP" closes the auction,
// notes and marks on the calls are dropped; what cannot be replayed says why.
TEST_F(PbnReaderTest, AuctionsAreReadAsCalls) {
    struct Case {
        const char* auction;  // the tag's value and the section
        const char* calls;    // as ParseCalls reads them; empty with an error
        const char* error;
    } cases[] = {
        {"N\"]\n1S Pass 2S Pass\nPass Pass", "1S P 2S P P P", ""},
        {"N\"]\n1S =1= X! 1NT? $2\nAP", "1S X 1N P P P", ""},
        {"N\"]\nPass X AP", "P X P P P", ""},
        {"N\"]\nAP", "P P P P", ""},
        {"N\"]", "", "no auction record"},
        {"E\"]\n1S AP", "", "the auction starts with E, not the dealer"},
        {"N\"]\n1S 1Z AP", "", "unknown call \"1Z\" in the auction"},
        {"N\"]\nAP 1S", "", "calls after \"AP\" in the auction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auction);
        PbnFile f = ReadPbn(std::string("[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"") + kDeal + "\"]\n[Auction \"" +
                            c.auction + "\n[Play \"E\"]\nS2 SA S5 S4\n");
        ASSERT_EQ(f.boards.size(), 1u);
        std::vector<int> calls, expected;
        EXPECT_EQ(AuctionFromPbn(f.boards[0], calls), c.error);
        ASSERT_TRUE(ParseCalls(c.calls, expected).ok);
        if (*c.error == 0) {
            EXPECT_EQ(calls, expected);
        }
        // The play section after it is still its own.
        EXPECT_EQ(f.boards[0].playFrom, "E");
        EXPECT_NE(f.boards[0].play.find("S2 SA S5 S4"), std::string::npos);
    }
}

}  // namespace
}  // namespace kestrel

/*
 * Checks that ReadPbn turns PBN text into boards with a deal and dealer, and reports broken boards
 * in its error list. Each deal is checked by storing the board's card owners in the global G and
 * formatting them back with FormatDeal, so the round trip tests the reader and the writer
 * together. The parameterised suite feeds the same deal in several textual forms; the other tests
 * cover voids, broken boards and non-PBN input.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pbn_reader.h"
#include "test_util.h"

namespace kestrel {
namespace {

// Hands go clockwise from the seat before the colon; from_another_seat lists the same four hands
// starting from West.
constexpr const char* kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// The deal of a board written back from North, to compare with the text it came from.
std::string DealOf(const PbnBoard& b) {
    // FormatDeal reads the global G, not the board, so DealOf overwrites G.CardOwner for cards 1
    // to 52.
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
    // The streamed message is built only when the assertion fails, so errors[0] exists whenever it
    // is read.
    ASSERT_TRUE(f.errors.empty()) << s.name << ": " << f.errors[0];
    ASSERT_EQ(f.boards.size(), 1u) << s.name;
    EXPECT_EQ(DealOf(f.boards[0]), kDeal) << s.name;
    // The expected numbers are S=1, W=2, N=3, E=4; with no Dealer tag the reader is expected to
    // give 3, the same as "N".
    EXPECT_EQ(f.boards[0].dealer, s.dealer) << s.name;
}

// kDeal is a const char*, so the concatenation needs a std::string to start from.
const std::string kPlain = std::string("[Board \"1\"]\n[Dealer \"E\"]\n[Deal \"") + kDeal + "\"]\n";

// The last argument turns each Shape::name into the test-name suffix, so names must be unique and
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PbnShapeTest,
    ::testing::Values(
        Shape{"plain", kPlain, 4},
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
        Shape{"no_dealer_tag", std::string("[Board \"1\"]\n[Deal \"") + kDeal + "\"]\n", 3}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });


class PbnReaderTest : public test::EngineTest {};

// A void written "-", and a void left empty.
TEST_F(PbnReaderTest, VoidsWrittenEitherWay) {
    // Both spellings must format to the second one, so FormatDeal writes a void as nothing between
    // dots.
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
    // North's clubs are 43, so North has 12 cards.
    board("2", "N", "N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    // East's first suit repeats North's AKQJ, and SA is the first repeated card reported.
    board("3", "N", "N:AKQJ.T98.765.432 AKQJ.765.432.T98 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("4", "X", kDeal);
    board("5", "N", "AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("6", "N", "N:AKQJ.T98.765.432 - 765.432.AKQJ.T98 432.AKQJ.T98.765");
    board("7", "N", "N:AKQJ.T98.765.4Z2 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    // Board 8 has no Deal tag at all.
    text += "[Board \"8\"]\n[Dealer \"N\"]\n\n";
    board("9", "S", kDeal);
    PbnFile f = ReadPbn(text);
    ASSERT_EQ(f.boards.size(), 2u);
    EXPECT_EQ(f.boards[0].name, "Board 1");
    EXPECT_EQ(f.boards[1].name, "Board 9");
    EXPECT_EQ(f.boards[1].dealer, South);
    // There is one error for each broken board, in file order, each prefixed with the board's
    // name.
    ASSERT_EQ(f.errors.size(), 7u);
    EXPECT_EQ(f.errors[0], "Board 2: hand of N has 12 cards, not 13");
    EXPECT_EQ(f.errors[1], "Board 3: card SA is dealt twice");
    EXPECT_EQ(f.errors[2], "Board 4: unknown dealer \"X\"");
    EXPECT_EQ(f.errors[3].rfind("Board 5: deal must start with a seat", 0), 0u) << f.errors[3];
    EXPECT_EQ(f.errors[4].rfind("Board 6: ", 0), 0u) << f.errors[4];
    EXPECT_EQ(f.errors[5], "Board 7: unknown card 'Z' in the hand of N");
    EXPECT_EQ(f.errors[6], "Board 8: no Deal tag");
}

// Nothing that is not a file of boards crashes the reader or yields a board.
TEST_F(PbnReaderTest, OtherFilesGiveNoBoards) {
    // The length 13 keeps the embedded NUL and the bytes after it; built from the pointer alone,
    // the string would end at the NUL.
    for (std::string text : {std::string(""), std::string("\xEF\xBB\xBF"), std::string("[Deal"),
                             std::string("[Deal \"N:"), std::string("{ never closed [Deal \"x\"]"),
                             std::string("PNG\x00\x01\x02 binary", 13), std::string("[Board \"1\"] [Deal \"\"]")}) {
        PbnFile f = ReadPbn(text);
        // Only the absence of boards is checked; errors may or may not be reported.
        EXPECT_TRUE(f.boards.empty()) << text;
    }
}

}  // namespace
}  // namespace kestrel

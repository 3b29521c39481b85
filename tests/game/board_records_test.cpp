#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/hand_record.h"
#include "game/board_sections.h"
#include "game/lin.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"
#include "test_util.h"

namespace kestrel {
namespace {

// North AKQJ.T98.765.432, East T98.765.432.AKQJ, South 765.432.AKQJ.T98, West 432.AKQJ.T98.765.
constexpr const char* kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
// The same deal as a hand record gives it: South, West and North, East left out.
constexpr const char* kLinHands = "S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,";

std::string CardsText(const std::vector<int>& cards) {
    std::string out;
    for (int c : cards) out += (out.empty() ? "" : " ") + CardCode(c);
    return out;
}

std::string CallsText(const std::vector<RecordedCall>& calls) {
    std::string out;
    for (const RecordedCall& c : calls) {
        out += (out.empty() ? "" : " ") + CallCode(c.call);
        if (c.alerted) out += "!(" + c.note + ")";
    }
    return out;
}

std::string DealText(const PbnBoard& b) { return FormatDeal(b.owner, North); }

// A board of kDeal played in 1NT by South (West leads), with the play section given.
PbnBoard PlayedBoard(const std::string& play, const std::string& result = "") {
    PbnFile f = ReadPbn(std::string("[Board \"1\"]\n[Dealer \"S\"]\n[Deal \"") + kDeal +
                        "\"]\n[Declarer \"S\"]\n[Contract \"1NT\"]\n[Result \"" + result + "\"]\n[Play \"W\"]\n" + play +
                        "\n");
    EXPECT_EQ(f.boards.size(), 1u);
    return f.boards.empty() ? PbnBoard{} : f.boards[0];
}

class BoardRecordsTest : public test::EngineTest {};

// Every mark the play section may carry: the cards are read in the order played (each trick's
// line in the fixed seat order from the opening leader) up to the last card known.
TEST_F(BoardRecordsTest, PlaySectionMarks) {
    struct Case {
        const char* play;
        const char* cards;  // in the order played
        const char* error;
    } cases[] = {
        {"S2 SA S8 S5\nS3 SK S9 S6", "S2 SA S8 S5 SK S9 S6 S3", ""},
        // Glyphs, comments, note references and irregularity marks beside cards.
        {"S2 $200 SA! S8? S5 =1=\nS3 ^R SK!? S9 $4 S6", "S2 SA S8 S5 SK S9 S6 S3", ""},
        // A claim: the play goes no further.
        {"S2 SA S8 S5\n+", "S2 SA S8 S5", ""},
        {"S2 SA S8 S5\nS3 SK S9 S6 +", "S2 SA S8 S5 SK S9 S6 S3", ""},
        // Cards not known, and the end mark.
        {"S2 SA S8 S5\n- - - -\n*", "S2 SA S8 S5", ""},
        {"S2 SA S8 S5\nS3 SK - -\n*", "S2 SA S8 S5 SK", ""},
        {"S2 SA S8 S5 * S3 SK S9 S6", "S2 SA S8 S5", ""},
        {"s2 sa s8 s5", "S2 SA S8 S5", ""},
        {"*", "", "no play record"},
        {"+", "", "no play record"},
        {"S2 SA SZ S5", "", "unknown card \"SZ\" in trick 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        DealRecord r;
        EXPECT_EQ(RecordFromPbn(PlayedBoard(c.play), r), c.error);
        if (*c.error == 0) {
            EXPECT_EQ(CardsText(r.play), c.cards);
        }
    }
}

// The Result tag gives declarer's tricks in all to a play that stops early; an unknown one
// ("?") or none gives nothing.
TEST_F(BoardRecordsTest, ResultTagGivesTheTricks) {
    struct Case {
        const char* result;
        int tricks;
    } cases[] = {{"9", 9}, {" 13 ", 13}, {"?", -1}, {"", -1}, {"14", -1}, {"nine", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        DealRecord r;
        ASSERT_EQ(RecordFromPbn(PlayedBoard("S2 SA S8 S5\n+", c.result), r), "");
        EXPECT_EQ(r.claimedTricks, c.tricks);
    }
}

// Every mark the auction section may carry; a note reference marks the call before it with
// the note's text.
TEST_F(BoardRecordsTest, AuctionSectionMarks) {
    struct Case {
        const char* auction;
        const char* calls;
    } cases[] = {
        {"1NT =1= Pass 3NT AP", "1N!(15-17) P 3N P P P"},
        {"1NT $1 Pass! 3NT?! $200 AP", "1N P 3N P P P"},
        {"1NT =2= Pass 3NT AP", "1N!() P 3N P P P"},  // a note not given
        {"1NT ^S Pass 3NT - AP", "1N P 3N P P P"},
        {"1NT Pass 3NT +\nAP", "1N P 3N P P P"},
        {"1NT Pass\n*", "1N P"},
        {"1NT Pass * 3NT AP", "1N P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auction);
        PbnFile f = ReadPbn(std::string("[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"") + kDeal + "\"]\n[Auction \"N\"]\n" +
                            c.auction + "\n[Note \"1:15-17\"]\n");
        ASSERT_EQ(f.boards.size(), 1u);
        std::vector<RecordedCall> calls;
        EXPECT_EQ(ReadAuctionSection(f.boards[0], calls), "");
        EXPECT_EQ(CallsText(calls), c.calls);
    }
}

TEST_F(BoardRecordsTest, ContractOfCalls) {
    struct Case {
        int dealer;
        const char* calls;
        int declarer, level, strain, doubled;
    } cases[] = {
        {North, "1N P 3N P P P", North, 3, NoTrump, 0},
        {East, "1H 1S 2H 2S P 4S X P P P", South, 4, Spades, 1},  // South named spades before North
        {North, "1H P 1S P 4S P P P", South, 4, Spades, 0},    // North bid the game, South named spades
        {South, "1C X XX P P P", South, 1, Clubs, 2},
        {West, "P P P P", 0, 0, 0, 0},
        {North, "1N P 3N P", 0, 0, 0, 0},  // not finished
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        std::vector<int> calls;
        ASSERT_TRUE(ParseCalls(c.calls, calls).ok);
        BoardContract k = ContractOfCalls(c.dealer, calls);
        EXPECT_EQ(k.declarer, c.declarer);
        EXPECT_EQ(k.level, c.level);
        EXPECT_EQ(k.strain, c.strain);
        EXPECT_EQ(k.doubled, c.doubled);
    }
}

// Two boards: one with names, an alert, two tricks and a claim; one passed out. Keys the
// reader does not use are skipped.
const std::string kLinFile =
    std::string("pn|Ann,Bob,Cid,Dee|st||md|3") + kLinHands +
    "|rh||ah|Board 3|sv|b|mb|1N!|an|15-17|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||"
    "pc|S8|pc|S5|pc|S2|pc|SA|pg||pc|SK|pc|s9|pc|S6|pc|S3|pg||mc|9|pg||nt|well played|zz|x|\n"
    "qx|o4|md|2" + kLinHands + "|sv|o|mb|p|mb|P|mb|p|mb|p|pg||\n";

TEST_F(BoardRecordsTest, LinRecordsAreRead) {
    PbnFile f = ReadLin(kLinFile);
    ASSERT_TRUE(f.errors.empty()) << f.errors[0];
    ASSERT_EQ(f.boards.size(), 2u);
    const PbnBoard& b = f.boards[0];
    EXPECT_EQ(b.name, "Board 3");
    EXPECT_EQ(b.dealer, North);
    EXPECT_EQ(DealText(b), kDeal);
    EXPECT_EQ(b.vulnerable, "All");
    EXPECT_EQ(b.players[South], "Ann");
    EXPECT_EQ(b.players[West], "Bob");
    EXPECT_EQ(b.players[North], "Cid");
    EXPECT_EQ(b.players[East], "Dee");
    EXPECT_EQ(b.declarer, "N");
    EXPECT_EQ(b.contract, "3NT");
    EXPECT_EQ(b.result, "9");
    std::vector<RecordedCall> calls;
    ASSERT_EQ(ReadAuctionSection(b, calls), "");
    EXPECT_EQ(CallsText(calls), "1N!(15-17) P 3N P P P");
    // The play section in the fixed seat order from East, the opening leader.
    EXPECT_EQ(b.playFrom, "E");
    EXPECT_EQ(b.play, "S8 S5 S2 SA\nS9 S6 S3 SK\n*\n");
    DealRecord r;
    ASSERT_EQ(RecordFromPbn(b, r), "");
    EXPECT_EQ(CardsText(r.play), "S8 S5 S2 SA SK S9 S6 S3");
    EXPECT_EQ(r.claimedTricks, 9);

    const PbnBoard& p = f.boards[1];
    EXPECT_EQ(p.board, "4");
    EXPECT_EQ(p.dealer, West);
    EXPECT_EQ(p.vulnerable, "None");
    EXPECT_EQ(p.contract, "Pass");
    EXPECT_EQ(p.players[South], "Ann");  // the names stand until others are given
    EXPECT_TRUE(p.play.empty());
}

// What one board holds that both notations keep.
std::string Summary(const PbnBoard& b) {
    std::vector<RecordedCall> calls;
    std::string why = ReadAuctionSection(b, calls);
    DealRecord r;
    std::string playWhy = RecordFromPbn(b, r);
    return b.board + " | " + std::to_string(b.dealer) + " | " + DealText(b) + " | " + b.vulnerable + " | " +
           CallsText(calls) + why + " | " + b.contract + " by " + b.declarer + " | " + CardsText(r.play) + playWhy +
           " | " + b.result + " | " + b.players[1] + b.players[2] + b.players[3] + b.players[4];
}

// Written and read back in either notation, a board keeps its deal, dealer, vulnerability,
// auction, play and claim.
TEST_F(BoardRecordsTest, LinAndGameRecordsRoundTrip) {
    PbnFile f = ReadLin(kLinFile);
    ASSERT_EQ(f.boards.size(), 2u);
    std::string lin;
    for (const PbnBoard& b : f.boards) {
        std::string problem = "unset";
        lin += LinRecord(b, &problem);
        EXPECT_EQ(problem, "");
    }
    PbnFile again = ReadLin(lin);
    ASSERT_TRUE(again.errors.empty()) << again.errors[0];
    ASSERT_EQ(again.boards.size(), 2u);
    std::string pbn;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Summary(again.boards[i]), Summary(f.boards[i]));
        pbn += BoardRecordText(f.boards[i]) + "\n";
    }
    PbnFile fromPbn = ReadPbn(pbn);
    ASSERT_TRUE(fromPbn.errors.empty()) << fromPbn.errors[0];
    ASSERT_EQ(fromPbn.boards.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Summary(fromPbn.boards[i]), Summary(f.boards[i]));
    // And the game record written back as a hand record is the same line again.
    EXPECT_EQ(LinRecord(fromPbn.boards[0]), LinRecord(f.boards[0]));
}

// Declarer's tricks are counted from the winner of each full trick.
TEST_F(BoardRecordsTest, TricksOfPlayFollowTheWinners) {
    // 7NT by North: East leads, North wins and leads on; in the fourth trick the others are
    // out of spades and North's jack wins over the ace of hearts.
    std::vector<int> cards;
    ASSERT_TRUE(ParseCards("S8 S5 S2 SA SK S9 S6 S3 SQ ST S7 S4 SJ H5 H4 HA", cards).ok);
    EXPECT_EQ(TricksOfPlay(North, NoTrump, cards), 4);
    // In hearts West's ace ruffs the fourth trick.
    EXPECT_EQ(TricksOfPlay(North, Hearts, cards), 3);
}

// A broken board among good ones is named with its problem; the good boards are kept.
TEST_F(BoardRecordsTest, BrokenLinBoardsAreNamed) {
    const std::string good = std::string("md|3") + kLinHands + "|sv|o|mb|p|mb|p|mb|p|mb|p|";
    const std::string text =
        "ah|Board 1|" + good + "\n" +
        "qx|o2|md|3S76H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|\n" +
        "qx|o3|md|3" + kLinHands + "|mb|1N|mb|p|mb|p|mb|p|pc|SZ|\n" +
        "qx|o4|md|3" + kLinHands + "|mb|1N|mb|p|mb|p|mb|p|pc|SA|\n" +
        "qx|o5|md|3" + kLinHands + "|mb|1Q|\n" +
        "qx|o6|md|5" + kLinHands + "|\n" +
        "qx|o7|md|3" + kLinHands + "|sv|z|\n" +
        "qx|o8|md|3" + kLinHands + "|mb|1N|mb|p|mb|p|mb|p|pc|S8|mc|15|\n" +
        "qx|o9|" + good + "\n" +
        "qx|o10|md|3" + kLinHands + "|mb|p|mb|p|mb|p|mb|p|mb|1S|\n";
    PbnFile f = ReadLin(text);
    ASSERT_EQ(f.boards.size(), 2u);
    EXPECT_EQ(f.boards[0].board, "1");
    EXPECT_EQ(f.boards[1].board, "9");
    const std::vector<std::string> expected = {
        "Board 2: the hand of S has 12 cards, not 13",
        "Board 3: unknown card \"SZ\"",
        "Board 4: card 1 (SA) is not in the hand of E",
        "Board 5: unknown call \"1Q\"",
        "Board 6: the deal does not start with the dealer (1 to 4)",
        "Board 7: unknown vulnerability \"z\"",
        "Board 8: unknown claim \"15\"",
        "Board 10: call 5 comes after the auction ended",
    };
    EXPECT_EQ(f.errors, expected);
}

TEST_F(BoardRecordsTest, NotationToldByContent) {
    EXPECT_TRUE(LooksLikeLin(kLinFile));
    EXPECT_TRUE(LooksLikeLin("\n  qx|o1|md|3...|"));
    EXPECT_FALSE(LooksLikeLin("[Board \"1\"]"));
    EXPECT_FALSE(LooksLikeLin("% PBN 2.1\n"));
    EXPECT_TRUE(IsLinPath("/tmp/a.LIN"));
    EXPECT_FALSE(IsLinPath("/tmp/a.pbn"));
}

}  // namespace
}  // namespace kestrel

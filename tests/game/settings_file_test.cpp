#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "game/flow.h"
#include "game/saved_game.h"
#include "game/settings_file.h"
#include "scoring/rubber.h"
#include "test_util.h"

#include <unistd.h>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Each test works in its own fresh directory.
class SettingsFileTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        dir = fs::temp_directory_path() /
              ("kestrel-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "config" / "kstr.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The files in the settings directory other than the settings file.
    std::vector<fs::path> Others() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
            if (e.path() != fs::path(path)) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    std::string path;
};

const char* const kDefaultLines[23] = {
    "\"\",\"\",\"\",0",
    "0,0,0,0,\"\"",
    "2159,-1,-1,-1,-1",
    "50,150,50,150,16711680",
    "-1,0,0,0",
    "0,0",
    "2,2,2,2",
    "-1,-1",
    "0,0,0,0",
    "0,0,0",
    "0,0,0,0",
    "0,0,0",
    "0,0,6",
    "57,0,0,1",
    "0,3000,4500",
    "0,0,0,0",
    "0,0,0,0",
    "0,0,0,0",
    "0,0",
    "0",
    "0,0",
    "0,0",
    "\"\"",
};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultLines) {
    G.Aggressiveness[2] = 4;  // anything in memory gives way to the defaults
    SettingsRead r = ReadSettings(path);
    EXPECT_TRUE(r.created);
    EXPECT_FALSE(r.damaged);
    EXPECT_TRUE(r.write.ok) << r.write.error;
    std::vector<std::string> lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 23u);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(lines[i], kDefaultLines[i]) << "line " << i + 1;
    EXPECT_EQ(G.Aggressiveness[2], 2);
    // Read back, nothing changes and nothing is reported.
    SettingsRead again = ReadSettings(path);
    EXPECT_FALSE(again.created || again.damaged);
    EXPECT_TRUE(again.fallbacks.empty());
    EXPECT_TRUE(Others().empty()) << "no temporary or kept-aside file";
}

// Every item away from its default, scores beyond 16 bits, negative reserved numbers.
void SetEveryItem() {
    G.HandNumberDrawn = 32767;
    G.Dealer = 2;
    G.BidRound = 3;
    G.TricksPlayed = 5;
    G.SavedGame = " 1234: 2: 0: 0: P  P  X  X  X  X  X ";
    G.HandArrangement = 1479;
    G.PipOrderSouth = 0, G.PipOrderNorth = -1, G.PipOrderWest = 0, G.PipOrderEast = -1;
    G.PauseAfterBid = 0, G.PauseAfterAllBids = 999, G.PauseAfterCard = 7, G.PauseAfterTrick = 998;
    G.BackgroundColor = 0x00123456;
    G.Visible[2] = -1, G.Visible[4] = -1;
    G.Options.ShowCompBid = -1, G.Options.ShowCompPlay = -1;
    G.Aggressiveness[1] = 0, G.Aggressiveness[2] = 4, G.Aggressiveness[3] = 1,
    G.Aggressiveness[4] = 3;
    G.FourCardMajors[1] = 0, G.FourCardMajors[2] = -1;
    G.Options.WorstHands = -1, G.Options.BestHands = 0, G.Options.SameDealer = -1,
    G.Options.SameHand = -1;
    G.OneLevelMode = 3, G.Options.DontScoreHand = -1, G.Options.CardsPlayedAlwaysUp = -1;
    G.Options.BidsAlwaysUp = -1, G.Options.ScoreAlwaysUp = -1, G.Options.ShowPoints = -1,
    G.Options.ShowQT = -1;
    G.Options.ReservedFlag1 = -7, G.Options.ReservedFlag2 = 12, G.Options.Faces = -1;
    G.Options.WhyAlwaysUp = -1, G.Options.WhatOption = -1, G.AskTutorial = 7;
    G.CardBack = 65, G.ReservedInt1 = -32768, G.ReservedInt2 = 40000, G.WindowMode = 2;
    G.BidsWindowTop = 15, G.CardsPlayedWindowTop = 32767, G.ScoreWindowTop = 1;
    G.AboveTheLine[1] = 40000, G.AboveTheLine[2] = 1, G.RubberTotal[1] = 123456,
    G.RubberTotal[2] = 2;
    G.RubbersWon[1] = 3, G.RubbersWon[2] = 70000, G.GameScore[1][1] = 120, G.GameScore[1][2] = 40;
    G.GameScore[2][1] = 0, G.GameScore[2][2] = 60, G.GameScore[3][1] = 0, G.GameScore[3][2] = 0;
    G.Options.ExpertNorth = 0, G.Options.ExpertOpponents = -1;
    G.Options.Coach = -1;
    G.Options.ExpertBiddingNorth = -1, G.Options.ExpertBiddingOpponents = 0;
    G.Options.LargeCards = -1, G.Options.FourColourSuits = 0;
    G.WindowGeometry = "AdnQywADAAAAAAAA+/8=";
}

TEST_F(SettingsFileTest, WrittenFileReadsBackEveryItemUnchanged) {
    SetEveryItem();
    const std::string written = SettingsText();
    ASSERT_TRUE(WriteSettings(path).ok);
    EXPECT_EQ(ReadFile(path), written);
    ResetAllState();
    SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.created || r.damaged);
    EXPECT_TRUE(r.fallbacks.empty()) << r.fallbacks.front();
    EXPECT_EQ(SettingsText(), written);
    EXPECT_EQ(G.RubberTotal[1], 123456);
    EXPECT_EQ(G.ReservedInt1, -32768);
    EXPECT_EQ(G.SavedGame, " 1234: 2: 0: 0: P  P  X  X  X  X  X ");
    EXPECT_EQ(G.Options.ExpertNorth, 0);
    EXPECT_EQ(G.Options.ExpertOpponents, -1);
    EXPECT_EQ(G.Options.Coach, -1);
    EXPECT_EQ(G.Options.ExpertBiddingNorth, -1);
    EXPECT_EQ(G.Options.ExpertBiddingOpponents, 0);
    EXPECT_EQ(G.Options.LargeCards, -1);
    EXPECT_EQ(G.Options.FourColourSuits, 0);
    EXPECT_EQ(G.WindowGeometry, "AdnQywADAAAAAAAA+/8=");
    // Applied: the part scores from the open game row, Same Dealer and Same Hand in force.
    EXPECT_EQ(G.PartScore[1], 0);
    EXPECT_EQ(G.PartScore[2], 60);
    EXPECT_EQ(G.KeepDealer, -1);
    EXPECT_EQ(G.ReplayHand, -1);
}

TEST_F(SettingsFileTest, FileOfAnEarlierVersionWithBareLineFeedsAndBlanksIsRead) {
    std::string text;
    for (const char* line : kDefaultLines) text += std::string(line) + "\n";
    // Line 7 with blanks around its items, as a hand edit may leave it.
    text.replace(text.find("2,2,2,2"), 7, " 1 , 2,3,  4");
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, text);
    SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.damaged) << r.problem;
    EXPECT_EQ(G.Aggressiveness[1], 1);
    EXPECT_EQ(G.Aggressiveness[4], 4);
}

// A file written before the expert switches existed ends after 18 lines, one written before
// the coach after 19, one written before the expert bidding after 20: it is read whole, with
// what it lacks off whatever was in memory, and nothing is reported; the next write adds the
// missing lines at their defaults.
TEST_F(SettingsFileTest, FilesOfEarlierVersionsReadWithTheLaterSwitchesOff) {
    for (int count : {18, 19, 20}) {
        for (const char* ending : {"\r\n", "\r\n\r\n"}) {
            SCOPED_TRACE(std::to_string(count) + " lines");
            std::string text;
            for (int i = 0; i < count; ++i) text += std::string(kDefaultLines[i]) + "\r\n";
            text.replace(text.find("2,2,2,2"), 7, "1,2,3,4");
            if (count >= 19) text.replace(text.rfind("0,0\r\n"), 5, "-1,0\r\n");
            if (count == 20) text.replace(text.rfind("0\r\n"), 3, "-1\r\n");
            text.replace(text.size() - 2, 2, ending);  // a blank line after the last is allowed
            fs::create_directories(fs::path(path).parent_path());
            WriteFile(path, text);
            G.Options.ExpertNorth = G.Options.ExpertOpponents = G.Options.Coach = -1;
            G.Options.ExpertBiddingNorth = G.Options.ExpertBiddingOpponents = -1;
            SettingsRead r = ReadSettings(path);
            EXPECT_FALSE(r.damaged) << r.problem;
            EXPECT_TRUE(r.fallbacks.empty());
            EXPECT_EQ(G.Aggressiveness[4], 4);
            EXPECT_EQ(G.Options.ExpertNorth, count >= 19 ? -1 : 0);
            EXPECT_EQ(G.Options.ExpertOpponents, 0);
            EXPECT_EQ(G.Options.Coach, count == 20 ? -1 : 0);
            EXPECT_EQ(G.Options.ExpertBiddingNorth, 0);
            EXPECT_EQ(G.Options.ExpertBiddingOpponents, 0);
            EXPECT_TRUE(Others().empty()) << "nothing kept aside";
            ASSERT_TRUE(WriteSettings(path).ok);
            std::vector<std::string> lines = Lines(ReadFile(path));
            ASSERT_EQ(lines.size(), 23u);
            EXPECT_EQ(lines[18], count >= 19 ? "-1,0" : "0,0");
            EXPECT_EQ(lines[19], count == 20 ? "-1" : "0");
            EXPECT_EQ(lines[20], "0,0");
        }
    }
}

// The card style (22nd line) and the main window's geometry (23rd line): a file of 21 or 22
// lines reads with them off and absent; a 23rd line that is not one base64 text reads as no
// geometry and leaves the rest of the file standing; what was read is written back.
TEST_F(SettingsFileTest, CardStyleAndWindowGeometryLines) {
    const std::string valid = "AdnQywADAAAAAAAA+/8AAAB=";
    struct Case {
        int lines;
        std::string line22, line23;
        int style;
        std::string geometry;
    };
    const std::vector<Case> cases = {
        {21, "", "", 0, ""},
        {22, "-1,0", "", -1, ""},
        {22, "0,-1", "", 0, ""},
        {23, "-1,-1", "\"" + valid + "\"", -1, valid},
        {23, "-1,-1", "\"\"", -1, ""},
        {23, "-1,-1", "\"not base64!\"", -1, ""},
        {23, "-1,-1", "\"AAA\"", -1, ""},
        {23, "-1,-1", "\"A===\"", -1, ""},
        {23, "-1,-1", "AAAA", -1, ""},
        {23, "-1,-1", "\"AAAA\",\"BBBB\"", -1, ""},
        {23, "-1,-1", "\"AAAA", -1, ""},
        {23, "-1,-1", "\"" + std::string(kMaxGeometryChars + 4, 'A') + "\"", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines: " + c.line22 + " / " + c.line23.substr(0, 40));
        std::string text;
        for (int i = 0; i < 21; ++i) text += std::string(kDefaultLines[i]) + "\r\n";
        if (c.lines >= 22) text += c.line22 + "\r\n";
        if (c.lines >= 23) text += c.line23 + "\r\n";
        text.replace(text.find("2,2,2,2"), 7, "1,2,3,4");
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, text);
        G.Options.LargeCards = G.Options.FourColourSuits = -1;
        G.WindowGeometry = "QUJD";
        SettingsRead r = ReadSettings(path);
        EXPECT_FALSE(r.damaged) << r.problem;
        EXPECT_TRUE(r.fallbacks.empty());
        EXPECT_EQ(G.Aggressiveness[4], 4);
        const int four = c.lines >= 22 && c.line22.back() == '1' ? -1 : 0;
        EXPECT_EQ(G.Options.LargeCards, c.style);
        EXPECT_EQ(G.Options.FourColourSuits, four);
        EXPECT_EQ(G.WindowGeometry, c.geometry);
        ASSERT_TRUE(WriteSettings(path).ok);
        std::vector<std::string> lines = Lines(ReadFile(path));
        ASSERT_EQ(lines.size(), 23u);
        EXPECT_EQ(lines[21], std::to_string(c.style) + "," + std::to_string(four));
        EXPECT_EQ(lines[22], "\"" + c.geometry + "\"");
    }
}

// The coach's switch goes into the 20th line and comes back from it.
TEST_F(SettingsFileTest, CoachSwitchRoundTrips) {
    for (auto [coach, line] : {std::tuple{-1, "-1"}, std::tuple{0, "0"}}) {
        G.Options.Coach = coach;
        ASSERT_TRUE(WriteSettings(path).ok);
        std::vector<std::string> lines = Lines(ReadFile(path));
        ASSERT_EQ(lines.size(), 23u);
        EXPECT_EQ(lines[19], line);
        EXPECT_EQ(lines[18], "0,0");
        G.Options.Coach = 7;
        SettingsRead r = ReadSettings(path);
        EXPECT_FALSE(r.damaged) << r.problem;
        EXPECT_EQ(G.Options.Coach, coach) << line;
    }
}

// The expert switches go into their lines and come back from them, each on its own and apart
// from the other pair: the card play's in the 19th line, the bidding's in the 21st.
TEST_F(SettingsFileTest, ExpertSwitchesRoundTrip) {
    struct Pair {
        int OptionsRec::*north;
        int OptionsRec::*opponents;
        std::size_t line, otherLine;
    };
    for (Pair pair : {Pair{&OptionsRec::ExpertNorth, &OptionsRec::ExpertOpponents, 18, 20},
                      Pair{&OptionsRec::ExpertBiddingNorth, &OptionsRec::ExpertBiddingOpponents, 20, 18}}) {
        for (auto [north, opponents, line] : {std::tuple{-1, 0, "-1,0"}, std::tuple{0, -1, "0,-1"},
                                              std::tuple{-1, -1, "-1,-1"}, std::tuple{0, 0, "0,0"}}) {
            SCOPED_TRACE("line " + std::to_string(pair.line + 1) + ": " + line);
            G.Options.*pair.north = north;
            G.Options.*pair.opponents = opponents;
            ASSERT_TRUE(WriteSettings(path).ok);
            std::vector<std::string> lines = Lines(ReadFile(path));
            ASSERT_EQ(lines.size(), 23u);
            EXPECT_EQ(lines[pair.line], line);
            EXPECT_EQ(lines[pair.otherLine], "0,0");
            G.Options.*pair.north = G.Options.*pair.opponents = 7;
            SettingsRead r = ReadSettings(path);
            EXPECT_FALSE(r.damaged) << r.problem;
            EXPECT_TRUE(r.fallbacks.empty());
            EXPECT_EQ(G.Options.*pair.north, north);
            EXPECT_EQ(G.Options.*pair.opponents, opponents);
        }
    }
    EXPECT_EQ(G.Options.ExpertNorth, 0);
    EXPECT_EQ(G.Options.ExpertBiddingNorth, 0);
}

struct DamagedCase {
    const char* name;
    std::string text;
};

std::string DefaultText() {
    std::string text;
    for (const char* line : kDefaultLines) text += std::string(line) + "\r\n";
    return text;
}

std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = DefaultText();
    text.replace(text.find(from), from.size(), to);
    return text;
}

class DamagedSettingsTest : public SettingsFileTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, KeptAsideAndTheGameStartsWithDefaults) {
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, GetParam().text);
    G.Aggressiveness[3] = 0;
    SettingsRead r = ReadSettings(path);
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.problem.empty());
    // The damaged file is kept under a stamped name with the .bad suffix.
    ASSERT_FALSE(r.keptAs.empty());
    EXPECT_EQ(fs::path(r.keptAs).extension(), ".bad");
    EXPECT_EQ(ReadFile(r.keptAs), GetParam().text);
    // Defaults in memory and in a fresh file.
    EXPECT_EQ(G.Aggressiveness[3], 2);
    EXPECT_EQ(ReadFile(path), DefaultText());
    // The user is told once, where the old file is.
    std::string message = DamagedSettingsMessage(r, path);
    EXPECT_NE(message.find(r.keptAs), std::string::npos);
    EXPECT_EQ(Others().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    ::testing::Values(
        DamagedCase{"empty", ""},
        DamagedCase{"short", DefaultText().substr(0, DefaultText().rfind("0,0,0,0\r\n"))},
        DamagedCase{"garbage", "this is not a settings file\r\nat all\r\n"},
        DamagedCase{"text_for_a_number", Replaced("2,2,2,2", "2,\"2\",2,2")},
        DamagedCase{"word_for_a_number", Replaced("50,150,50,150", "fast,150,50,150")},
        DamagedCase{"missing_item", Replaced("2,2,2,2", "2,2,2")},
        DamagedCase{"extra_item", Replaced("-1,-1\r\n", "-1,-1,-1\r\n")},
        DamagedCase{"open_quote", Replaced("0,0,0,0,\"\"", "0,0,0,0,\" 12: 1")},
        DamagedCase{"twenty_two_lines", DefaultText() + "1,2\r\n"},
        DamagedCase{"coach_line_of_two", Replaced("0,0\r\n0\r\n", "0,0\r\n0,0\r\n")},
        DamagedCase{"coach_word", Replaced("0,0\r\n0\r\n", "0,0\r\non\r\n")},
        DamagedCase{"expert_bidding_line_of_one", Replaced("\r\n0\r\n0,0\r\n", "\r\n0\r\n0\r\n")},
        DamagedCase{"expert_bidding_word", Replaced("\r\n0\r\n0,0\r\n", "\r\n0\r\n0,on\r\n")},
        DamagedCase{"expert_line_of_three", Replaced("0,0,0,0\r\n0,0\r\n", "0,0,0,0\r\n0,0,0\r\n")},
        DamagedCase{"expert_word", Replaced("0,0,0,0\r\n0,0\r\n", "0,0,0,0\r\non,0\r\n")},
        DamagedCase{"huge", DefaultText() + std::string(100000, ' ')},
        DamagedCase{"binary", std::string("\0\x01\x02\xff kstr", 9) + DefaultText()}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFileTest, UnreadableFileIsKeptAside) {
    fs::create_directories(path);  // a directory where the file should be
    SettingsRead r = ReadSettings(path);
    EXPECT_TRUE(r.damaged);
    ASSERT_FALSE(r.keptAs.empty());
    EXPECT_TRUE(fs::is_directory(r.keptAs));
    EXPECT_EQ(ReadFile(path), DefaultText());
}

struct FallbackCase {
    const char* name;
    const char* from;
    const char* to;
    const char* item;  // the item that falls back
};

class FallbackTest : public SettingsFileTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, OutOfRangeItemTakesItsDefaultAndTheRestIsKept) {
    const FallbackCase& c = GetParam();
    std::string text = DefaultText();
    // The rest of the file away from its defaults, so that keeping it shows.
    text.replace(text.find("0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"), 27,
                 "0,0,0,0\r\n1,0,120,0\r\n0,0,0,0\r\n");
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, text);
    SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.damaged) << r.problem;
    ASSERT_EQ(r.fallbacks.size(), 1u);
    EXPECT_EQ(r.fallbacks[0], c.item);
    EXPECT_EQ(G.GameScore[1][1], 120);
    EXPECT_EQ(G.RubbersWon[1], 1);
    EXPECT_EQ(G.HandArrangement, 2159);
    EXPECT_EQ(G.PauseAfterBid, 50);
    EXPECT_EQ(G.Aggressiveness[1], 2);
    EXPECT_EQ(G.CardBack, 57);
    // The file as it was is copied beside it before anything writes it again, and the user is
    // told which item fell back and where the copy is.
    ASSERT_EQ(Others().size(), 1u);
    EXPECT_EQ(Others()[0].extension(), ".orig");
    EXPECT_EQ(Others()[0].string(), r.copiedAs);
    EXPECT_EQ(ReadFile(r.copiedAs), text);
    EXPECT_EQ(ReadFile(path), text);
    const std::string message = DamagedSettingsMessage(r, path);
    EXPECT_NE(message.find(std::string(c.item) + "."), std::string::npos) << message;
    EXPECT_NE(message.find(r.copiedAs), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackTest,
    ::testing::Values(FallbackCase{"aggressiveness_9", "2,2,2,2", "9,2,2,2", "line 7 item 1"},
                      FallbackCase{"pause_minus_5", "50,150,50,150", "-5,150,50,150",
                                   "line 4 item 1"},
                      FallbackCase{"arrangement_digit", "2159,", "2139,", "line 3 item 1"},
                      FallbackCase{"arrangement_thousands", "2159,", "3159,", "line 3 item 1"},
                      FallbackCase{"flag_of_1", "\r\n-1,-1\r\n", "\r\n-1,1\r\n", "line 8 item 2"},
                      FallbackCase{"card_back", "57,0,0,1", "99,0,0,1", "line 14 item 1"},
                      FallbackCase{"negative_score", "0,0,0,0\r\n1,", "0,-40,0,0\r\n1,",
                                   "line 16 item 2"},
                      FallbackCase{"number_too_long", "0,3000,4500", "0,99999999999999999999,4500",
                                   "line 15 item 2"},
                      FallbackCase{"expert_flag_of_2", "0,0,0,0\r\n0,0\r\n", "0,0,0,0\r\n0,2\r\n",
                                   "line 19 item 2"},
                      FallbackCase{"coach_flag_of_1", "0,0\r\n0\r\n0,0", "0,0\r\n1\r\n0,0", "line 20 item 1"},
                      FallbackCase{"expert_bidding_flag_of_1", "\r\n0\r\n0,0\r\n", "\r\n0\r\n1,0\r\n",
                                   "line 21 item 1"}),
    [](const auto& p) { return std::string(p.param.name); });

// Scores as large as a number can be would overflow with the next points: they are held at
// the largest score kept, told, and the file as it was is copied beside it.
TEST_F(SettingsFileTest, ScoresBeyondTheLargestKeptAreHeldThere) {
    std::string text = DefaultText();
    text.replace(text.find("0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"), 27,
                 "2147483647,5,0,0\r\n0,99999999999999,120,0\r\n0,0,0,0\r\n");
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, text);
    SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.damaged) << r.problem;
    EXPECT_TRUE(r.fallbacks.empty());
    EXPECT_EQ(r.capped, (std::vector<std::string>{"line 16 item 1", "line 17 item 2"}));
    EXPECT_EQ(G.AboveTheLine[1], kMaxScore);
    EXPECT_EQ(G.AboveTheLine[2], 5);
    EXPECT_EQ(G.RubbersWon[2], kMaxScore);
    EXPECT_EQ(G.GameScore[1][1], 120);
    ASSERT_FALSE(r.copiedAs.empty());
    EXPECT_EQ(ReadFile(r.copiedAs), text);
    const std::string message = DamagedSettingsMessage(r, path);
    EXPECT_NE(message.find("line 16 item 1, line 17 item 2"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(kMaxScore)), std::string::npos) << message;
    // Written back as held.
    ASSERT_TRUE(WriteSettings(path).ok);
    EXPECT_EQ(Lines(ReadFile(path))[15], std::to_string(kMaxScore) + ",5,0,0");
}

// A file that may not be read (its permissions) is not damaged: it is told, left where it is
// and never written over; the game uses the defaults.
TEST_F(SettingsFileTest, FileThatMayNotBeReadIsLeftAlone) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder);
    // Anybody may write the folder: only the file's own permissions keep it.
    fs::permissions(folder, fs::perms::all);
    const std::string text = Replaced("2,2,2,2", "3,3,3,3");
    WriteFile(path, text);
    fs::permissions(path, fs::perms::none);
    G.Aggressiveness[2] = 4;
    // The superuser may read any file: the game is run as nobody for the read.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    SettingsRead r = ReadSettings(path);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(r.unreadable);
    EXPECT_FALSE(r.damaged);
    EXPECT_FALSE(r.created);
    EXPECT_TRUE(r.keptAs.empty());
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_TRUE(Others().empty());
    EXPECT_EQ(G.Aggressiveness[2], 2);
    const std::string message = DamagedSettingsMessage(r, path);
    EXPECT_NE(message.find(path + " cannot be read"), std::string::npos) << message;
    EXPECT_NE(message.find("will not be written"), std::string::npos) << message;
}

// Temporary files a killed write left beside the settings file go; nothing else does.
TEST_F(SettingsFileTest, StaleTemporaryFilesOfTheSettingsFileAreRemoved) {
    ASSERT_TRUE(WriteDefaultSettings(path).ok);
    const fs::path folder = fs::path(path).parent_path();
    const std::vector<std::string> stale = {"kstr.ini.Ab3dE9", "kstr.ini.XXXXXX", "kstr.ini.000000"};
    const std::vector<std::string> others = {
        "kstr.ini.lock", "kstr.ini.20240101-101010.bad", "kstr.ini.20240101-101010.orig",
        "kstr.ini.Ab3dE",  "kstr.ini.Ab3dE9x", "kstr.ini.Ab-dE9", "kstrXini.Ab3dE9",
        "hand.pbn.Ab3dE9"};
    for (const std::string& name : stale) WriteFile(folder / name, "half");
    for (const std::string& name : others) WriteFile(folder / name, "keep");
    fs::create_directories(folder / "kstr.ini.QWERTY");
    std::vector<std::string> removed = RemoveStaleTemporaries(path);
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const std::string& name : stale) expected.push_back((folder / name).string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / "kstr.ini.QWERTY"));
    EXPECT_EQ(ReadFile(path), DefaultText());
}

TEST_F(SettingsFileTest, UnreadableSavedGameIsDiscardedWithTheRestKept) {
    std::string text = Replaced("0,0,0,0,\"\"", "0,0,0,0,\" 12: 1: 0: 0: Q  X  X \"");
    text.replace(text.find("2,2,2,2"), 7, "3,3,3,3");
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, text);
    SettingsRead r = ReadSettings(path);
    EXPECT_FALSE(r.damaged);
    EXPECT_TRUE(r.savedGameDiscarded);
    EXPECT_TRUE(G.SavedGame.empty());
    EXPECT_EQ(G.Aggressiveness[2], 3);
    EXPECT_EQ(DamagedSettingsMessage(r, path),
              "The saved game could not be read and has been discarded.");
}

TEST_F(SettingsFileTest, FailedWriteReportsAndLeavesNoHalfFile) {
    // The directory cannot be made: a file stands where it should be.
    fs::create_directories(dir);
    WriteFile(dir / "config", "in the way");
    FileResult f = WriteSettings(path);
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.error.empty());
    // The file cannot be replaced: a directory holds its name. Nothing else is left behind.
    fs::remove(dir / "config");
    fs::create_directories(path);
    f = WriteSettings(path);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(Others().empty());
}

TEST_F(SettingsFileTest, WriteReplacesTheOldFileWhole) {
    ASSERT_TRUE(WriteDefaultSettings(path).ok);
    G.AboveTheLine[1] = 500;
    ASSERT_TRUE(WriteSettings(path).ok);
    EXPECT_EQ(Lines(ReadFile(path))[15], "500,0,0,0");
    EXPECT_TRUE(Others().empty());
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// The host is asked to keep the settings once a hand has been scored, before the user reads the
// result, so that a crash later does not lose the hand.
class KeepingHost : public HeadlessHost {
public:
    int kept = 0;
    int keptWhileScoring = 0;
    void SettingsChanged() override {
        ++kept;
        if (G.Scoring) ++keptWhileScoring;
    }
};

TEST(SettingsKept, AfterEachScoredHand) {
    KeepingHost host;
    ResetAllState();
    SetHost(host);
    G.HumanSeat = 0;
    for (int number : {3, 4, 5}) {
        G.HandNumber = number;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.Dealer = South;
        const int before = host.kept;
        MenuDeal_Click();
        if (G.Contract == 0) continue;
        EXPECT_GE(host.kept, before + 1) << number;
    }
    EXPECT_GT(host.keptWhileScoring, 0);
}

}  // namespace
}  // namespace kestrel

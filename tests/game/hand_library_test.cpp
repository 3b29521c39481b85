#include "game/hand_library.h"

#include <sqlite3.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/random.h"
#include "game/flow.h"
#include "game/hand_record.h"
#include "game/library_fill.h"
#include "game/pbn.h"
#include "hand_records.h"
#include "scoring/rubber.h"
#include "scoring/score_host.h"
#include "test_util.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test for the library file.
std::string ScratchPath(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / "hand_library_test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return (dir / name).string();
}

using test::Hand;

// The fixture: eight hands, numbered so that a test names them by hand number.
std::vector<HandRecord> Fixture() {
    return {
        Hand(1, 1, 3, 6, 4, 12, 1, kNormalDeal, 4, 4, kBlackwood),         // 6S by N, made
        Hand(2, 2, 1, 7, 5, 12, 3, kBestDeal, 5, 4, kGerber),              // 7N by S, down 1
        Hand(3, 3, 2, 4, 3, 11, 2, kNormalDeal, 4, 5, 0, kTakeOutDouble),  // 4H by W, +1
        Hand(4, 4, 4, 1, 1, 5, 0, kWorstDeal, 4, 5, 0,
             kPenaltyDouble | kPenaltyRedouble),                 // 1C by E, down 2
        Hand(5, 1, 1, 3, 5, 9, 3, kNormalDeal, 5, 5, kStayman),  // 3N by S, made
        Hand(6, 2, 3, 2, 2, 10, 4, kBestDeal, 4, 4, 0,
             kTakeOutDouble | kTakeOutRedouble),                               // 2D by N, +2
        Hand(7, 3, 2, 6, 1, 10, 1, kNormalDeal, 5, 5, kStayman | kBlackwood),  // 6C by W, down 2
        Hand(8, 4, 1, 5, 4, 11, 2, kWorstDeal, 5, 4, 0, kPenaltyDouble),       // 5S by S, made
    };
}

class HandLibraryTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        path = ScratchPath("hands.db");
        ASSERT_TRUE(library.Open(path).ok);
        ASSERT_TRUE(library.Add(Fixture()));
    }
    // The hand numbers a filter keeps, in the order stored.
    std::set<int> Numbers(const HandFilter& f) {
        std::set<int> out;
        for (const HandRecord& r : library.Find(f)) out.insert(r.handNumber);
        return out;
    }
    std::string path;
    HandLibrary library;
};

struct FilterCase {
    const char* name;
    HandFilter filter;
    std::set<int> hands;
};

HandFilter With(auto set) {
    HandFilter f;
    set(f);
    return f;
}

TEST_F(HandLibraryTest, EachFilterAndRelationKeepsItsHands) {
    const FilterCase cases[] = {
        {"any", {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"dealer West", With([](HandFilter& f) { f.dealer = West; }), {2, 6}},
        {"dealer North-South",
         With([](HandFilter& f) { f.dealer = kNorthSouthSeats; }),
         {1, 3, 5, 7}},
        {"declarer South", With([](HandFilter& f) { f.declarer = South; }), {2, 5, 8}},
        {"declarer East-West", With([](HandFilter& f) { f.declarer = kEastWestSeats; }), {3, 4, 7}},
        {"dummy North", With([](HandFilter& f) { f.dummy = North; }), {2, 5, 8}},
        {"level = 6", With([](HandFilter& f) { f.level = 6; }), {1, 7}},
        {"level < 3",
         With([](HandFilter& f) { f.level = 3, f.levelRelation = Relation::Less; }),
         {4, 6}},
        {"level > 5",
         With([](HandFilter& f) { f.level = 5, f.levelRelation = Relation::Greater; }),
         {1, 2, 7}},
        {"strain No Trump", With([](HandFilter& f) { f.strain = NoTrump; }), {2, 5}},
        {"level > 4 in Spades",
         With([](HandFilter& f) {
             f.level = 4, f.levelRelation = Relation::Greater, f.strain = Spades;
         }),
         {1, 8}},
        {"plan none", With([](HandFilter& f) { f.plan = 0; }), {4}},
        {"plan High Cards and Out", With([](HandFilter& f) { f.plan = 3; }), {2, 5}},
        {"deviation = 0", With([](HandFilter& f) { f.deviation = 0; }), {1, 5, 8}},
        {"deviation < 0",
         With([](HandFilter& f) { f.deviation = 0, f.deviationRelation = Relation::Less; }),
         {2, 4, 7}},
        {"deviation > 1",
         With([](HandFilter& f) { f.deviation = 1, f.deviationRelation = Relation::Greater; }),
         {6}},
        {"deviation = -2", With([](HandFilter& f) { f.deviation = -2; }), {4, 7}},
        {"best", With([](HandFilter& f) { f.best = true; }), {2, 6}},
        {"worst", With([](HandFilter& f) { f.worst = true; }), {4, 8}},
        {"best or worst", With([](HandFilter& f) { f.best = f.worst = true; }), {2, 4, 6, 8}},
        {"4 card (declaring side)", With([](HandFilter& f) { f.fourCard = true; }), {1, 6}},
        {"5 card (declaring side)",
         With([](HandFilter& f) { f.fiveCard = true; }),
         {2, 3, 4, 5, 7, 8}},
        {"4 and 5 card",
         With([](HandFilter& f) { f.fourCard = f.fiveCard = true; }),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"made", With([](HandFilter& f) { f.made = true; }), {1, 3, 5, 6, 8}},
        {"set", With([](HandFilter& f) { f.set = true; }), {2, 4, 7}},
        {"made or set",
         With([](HandFilter& f) { f.made = f.set = true; }),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"Stayman", With([](HandFilter& f) { f.stayman = true; }), {5, 7}},
        {"Gerber", With([](HandFilter& f) { f.gerber = true; }), {2}},
        {"Blackwood", With([](HandFilter& f) { f.blackwood = true; }), {1, 7}},
        {"Stayman and Blackwood", With([](HandFilter& f) { f.stayman = f.blackwood = true; }), {7}},
        {"PDbl", With([](HandFilter& f) { f.penaltyDouble = true; }), {4, 8}},
        {"PReDbl", With([](HandFilter& f) { f.penaltyRedouble = true; }), {4}},
        {"TDbl", With([](HandFilter& f) { f.takeOutDouble = true; }), {3, 6}},
        {"TReDbl", With([](HandFilter& f) { f.takeOutRedouble = true; }), {6}},
        {"slams made by North-South",
         With([](HandFilter& f) {
             f.declarer = kNorthSouthSeats, f.level = 5, f.levelRelation = Relation::Greater,
             f.made = true;
         }),
         {1}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Numbers(c.filter), c.hands) << c.name;
        EXPECT_EQ(library.Count(c.filter), static_cast<int>(c.hands.size())) << c.name;
    }
}

TEST_F(HandLibraryTest, RecordsComeBackWhole) {
    HandRecord r = Hand(9, 2, 4, 3, 3, 8, 2, kWorstDeal, 5, 4, kStayman, kTakeOutDouble);
    r.source = HandSource::Player;
    r.playedAt = "2026-12-13 11:40";
    r.deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    r.handNumber = 0;
    r.doubled = 2;
    r.doubler = 1;
    r.redoubler = 2;
    r.pointsNS = 400;
    r.pointsEW = 0;
    r.rubberWonBy = 1;
    r.vulnerable = 3;
    r.played = false;
    ASSERT_TRUE(library.Add(r));
    HandFilter mine;
    mine.source = HandSource::Player;
    auto back = library.At(mine, 0);
    ASSERT_TRUE(back);
    EXPECT_GT(back->id, 0);
    back->id = 0;
    EXPECT_EQ(back->deal, r.deal);
    EXPECT_EQ(back->playedAt, r.playedAt);
    EXPECT_EQ(
        std::tie(back->dealer, back->declarer, back->dummy, back->level, back->strain,
                 back->doubled, back->plan, back->tricks, back->made, back->played,
                 back->conventions, back->doubles, back->doubler, back->redoubler, back->pointsNS,
                 back->pointsEW, back->rubberWonBy, back->vulnerable, back->bestWorst,
                 back->majorsNS, back->majorsEW),
        std::tie(r.dealer, r.declarer, r.dummy, r.level, r.strain, r.doubled, r.plan, r.tricks,
                 r.made, r.played, r.conventions, r.doubles, r.doubler, r.redoubler, r.pointsNS,
                 r.pointsEW, r.rubberWonBy, r.vulnerable, r.bestWorst, r.majorsNS, r.majorsEW));
    // The library's own hands stay where they were: the user's hand is the ninth record.
    EXPECT_EQ(library.LibraryCount(), 8);
    EXPECT_EQ(library.Count({}), 9);
    EXPECT_FALSE(library.At(mine, 1));
}

TEST_F(HandLibraryTest, LibraryHandsAreStoredOnceAndTheFillGoesOnAfterTheLast) {
    int added = -1;
    // The same library hand again, and one new one: only the new one is added.
    ASSERT_TRUE(library.Add({Fixture()[0], Hand(20, 4, 1, 2, 2, 8)}, &added));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(library.LibraryCount(), 9);
    EXPECT_EQ(library.NextLibraryHand(), 21);
}

TEST_F(HandLibraryTest, ThisSetDrawsOnlyMatchingHands) {
    HandFilter f;
    f.declarer = kNorthSouthSeats;
    f.made = true;  // hands 1, 5, 6, 8
    const std::set<int> matches = Numbers(f);
    ASSERT_EQ(matches, (std::set<int>{1, 5, 6, 8}));
    DealRandom rnd;
    rnd.Seed(7);
    SetHandSet([&]() { return library.At(f, static_cast<int>(rnd.Rnd() * library.Count(f))); });
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        NewDeal();
        drawn.insert(G.HandNumber);
        EXPECT_TRUE(matches.count(G.HandNumber)) << "hand " << G.HandNumber;
        // The record's dealer deals.
        EXPECT_EQ(G.Dealer, Fixture()[G.HandNumber - 1].dealer);
    }
    EXPECT_EQ(drawn, matches);  // every match comes up in forty deals
    // Once the set is cleared the deals are random again.
    SetHandSet(nullptr);
    EXPECT_FALSE(HandSetInForce());
}

TEST_F(HandLibraryTest, StatisticsCountTheUsersHandsSinceTheyWereCleared) {
    std::vector<HandRecord> mine;
    for (HandRecord r : Fixture()) {
        r.source = HandSource::Player;
        r.pointsNS = r.DeclaredByNorthSouth() == r.made ? 100 : 0;
        r.pointsEW = r.DeclaredByNorthSouth() == r.made ? 0 : 50;
        mine.push_back(r);
    }
    mine[4].rubberWonBy = 1;
    mine[6].rubberWonBy = 2;
    ASSERT_TRUE(library.Add(mine));
    Statistics s = library.Stats();
    EXPECT_EQ(s.hands, 8);  // the library's own hands do not count
    // We declared hands 1, 2, 5, 6, 8 and made all but 2; they declared 3, 4, 7 and went down in
    // 4, 7.
    EXPECT_EQ(s.declared, 5);
    EXPECT_EQ(s.declaredMade, 4);
    EXPECT_EQ(s.defended, 3);
    EXPECT_EQ(s.defendedSet, 2);
    EXPECT_EQ(s.weMade[6][Spades], 1);
    EXPECT_EQ(s.weSet[7][NoTrump], 1);
    EXPECT_EQ(s.theyMade[4][Hearts], 1);
    EXPECT_EQ(s.theySet[6][Clubs], 1);
    EXPECT_EQ(s.rubbersWon, 1);
    EXPECT_EQ(s.rubbersLost, 1);
    EXPECT_EQ(s.pointsWe, 600);
    EXPECT_EQ(s.pointsThey, 100);
    ASSERT_EQ(s.lines.size(), 8u);
    EXPECT_EQ(s.lines[0].runningWe, 100);
    EXPECT_EQ(s.lines[1].runningThey, 50);
    EXPECT_EQ(s.lines[7].runningWe, 600);
    // Cleared: nothing until the next hand.
    ASSERT_TRUE(library.ClearStatistics());
    EXPECT_EQ(library.Stats().hands, 0);
    ASSERT_TRUE(library.Add(mine[0]));
    Statistics after = library.Stats();
    EXPECT_EQ(after.hands, 1);
    EXPECT_EQ(after.pointsWe, 100);
    // The hands themselves stay in the library.
    EXPECT_EQ(library.Count({}), 17);
}

// ---- Opening: damaged and foreign files --------------------------------------------------

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The number a query gives (-1 when it fails).
long long QueryInt(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

// A library of `hands` hands, closed.
void WriteLibrary(const std::string& path, int hands) {
    HandLibrary l;
    ASSERT_TRUE(l.Open(path).ok);
    std::vector<HandRecord> many(hands, Hand(0, 1, 1, 3, 5, 9));
    for (int i = 0; i < hands; ++i) many[i].handNumber = i + 1;
    ASSERT_TRUE(l.Add(many));
}

TEST(HandLibraryOpen, AMissingFileStartsANewLibraryAndItsFolder) {
    std::string path = ScratchPath("sub/folder/hands.db");
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.Message(path), "");
    EXPECT_EQ(library.Count({}), 0);
    library.Close();
    // Opened again, it is the same library.
    LibraryOpen again = library.Open(path);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.created);
    EXPECT_FALSE(again.setAside);
}

TEST(HandLibraryOpen, ADamagedOrForeignFileIsKeptAsideAndANewLibraryStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteFile(p, "[Settings]\nthis is not a database\n"); },
         "not a database"},
        {"another program's database",
         [](const std::string& p) {
             RunSql(p, "CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x')");
         },
         "not a Kestrel hand library"},
        {"a newer version",
         [](const std::string& p) {
             HandLibrary l;
             ASSERT_TRUE(l.Open(p).ok);
             l.Close();
             RunSql(p, "PRAGMA user_version = 99");
         },
         "newer version"},
        {"a library cut short",
         [](const std::string& p) {
             WriteLibrary(p, 2000);
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8192u);
             WriteFile(p, bytes.substr(0, bytes.size() / 2));
         },
         "damaged"},
        {"a library with pages overwritten",
         [](const std::string& p) {
             WriteLibrary(p, 2000);
             std::string bytes = ReadFile(p);
             for (std::size_t i = 5000; i < bytes.size() - 100; i += 4096)
                 bytes.replace(i, 64, std::string(64, '\x5a'));
             WriteFile(p, bytes);
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        std::string path = ScratchPath(std::string("hands-") + std::to_string(&c - cases) + ".db");
        c.make(path);
        std::string before = ReadFile(path);
        HandLibrary library;
        LibraryOpen r = library.Open(path);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_TRUE(r.setAside) << c.name;
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.name << ": " << r.problem;
        // The old file is kept whole under its new name; the message says where.
        ASSERT_FALSE(r.keptAs.empty()) << c.name;
        EXPECT_EQ(ReadFile(r.keptAs), before) << c.name;
        EXPECT_NE(r.Message(path).find(r.keptAs), std::string::npos) << c.name;
        // The new library works.
        EXPECT_EQ(library.Count({}), 0) << c.name;
        EXPECT_TRUE(library.Add(Hand(1, 1, 1, 1, 1, 7))) << c.name;
        EXPECT_EQ(library.Count({}), 1) << c.name;
    }
}

TEST(HandLibraryOpen, AnEmptyFileBecomesTheLibrary) {
    std::string path = ScratchPath("hands.db");
    WriteFile(path, "");
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.setAside);
    EXPECT_TRUE(library.Add(Hand(1, 1, 1, 1, 1, 7)));
}

TEST(HandLibraryOpen, AFolderThatCannotBeMadeIsToldNotCrashed) {
    // The library's folder would have to be made inside a plain file.
    std::string blocker = ScratchPath("blocker");
    WriteFile(blocker, "a file, not a folder");
    std::string path = blocker + "/hands.db";
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(library.IsOpen());
    EXPECT_NE(r.Message(path).find("not recorded"), std::string::npos);
    EXPECT_FALSE(library.Add(Hand(1, 1, 1, 1, 1, 7)));
    EXPECT_EQ(library.Count({}), 0);
    EXPECT_EQ(library.Stats().hands, 0);
}

// ---- The record of a hand played --------------------------------------------------------

// A headless table that keeps the record of the hand scored.
class RecordingLibraryHost : public HeadlessHost {
  public:
    void HandScored(const HandRecord& r) override {
        record = r;
        deal = FormatDeal(G.Dealer);
    }
    std::optional<HandRecord> record;
    std::string deal;
};

struct PlayedCase {
    int hand;
    int dealer, declarer, level, strain, doubled, tricks;
    bool made;
    int conventions, doubles, doubler, redoubler, pointsNS, pointsEW;
};

TEST(HandRecordTest, AHandPlayedIsRecordedWithItsContractResultConventionsDoublesAndScore) {
    // Auctions read from `kestrel-cli play --hand N`.
    const PlayedCase cases[] = {
        // N deals; E opens 1C, W jumps, E asks with 4N Blackwood, 6C makes all 13: 640 to them.
        {127, North, East, 6, Clubs, 0, 13, true, kBlackwood, 0, 0, 0, 0, 640},
        // W opens 1N, E answers 2C Stayman; 4H by East makes 10.
        {105, South, East, 4, Hearts, 0, 10, true, kStayman, 0, 0, 0, 0, 120},
        // E opens 1N, W Stayman; North doubles 4H for penalties, one down doubled: 100 to us.
        {186, West, East, 4, Hearts, 1, 9, false, kStayman, kPenaltyDouble, North, 0, 100, 0},
        // W opens 1C, N doubles for take-out, E redoubles; N doubles 5C later for penalties;
        // 11 tricks: 200 below, 50 for the insult and 100 honours above.
        {13, South, West, 5, Clubs, 1, 11, true, 0,
         kTakeOutDouble | kTakeOutRedouble | kPenaltyDouble, North, East, 0, 350},
        // W opens 2C, N jumps to 4C (Gerber), E asks with 4N (Blackwood), South doubles 5H
        // for penalties: made, 300 below and 50 above.
        {2013, South, West, 5, Hearts, 1, 11, true, kGerber | kBlackwood, kPenaltyDouble, South, 0,
         0, 350},
    };
    for (const PlayedCase& c : cases) {
        ResetAllState();
        RecordingLibraryHost host;
        SetHost(host);
        G.HandNumber = c.hand;
        G.Dealer = c.dealer;
        PlayComputerHand();
        ASSERT_TRUE(host.record) << c.hand;
        const HandRecord& r = *host.record;
        EXPECT_EQ(r.handNumber, c.hand);
        EXPECT_TRUE(r.deal.empty()) << c.hand;  // dealt from its number: no cards stored
        EXPECT_EQ(r.dealer, c.dealer) << c.hand;
        EXPECT_EQ(r.declarer, c.declarer) << c.hand;
        EXPECT_EQ(r.dummy, PartnerOf(c.declarer)) << c.hand;
        EXPECT_EQ(r.level, c.level) << c.hand;
        EXPECT_EQ(r.strain, c.strain) << c.hand;
        EXPECT_EQ(r.doubled, c.doubled) << c.hand;
        EXPECT_EQ(r.tricks, c.tricks) << c.hand;
        EXPECT_EQ(r.made, c.made) << c.hand;
        EXPECT_EQ(r.conventions, c.conventions) << c.hand;
        EXPECT_EQ(r.doubles, c.doubles) << c.hand;
        EXPECT_EQ(r.doubler, c.doubler) << c.hand;
        EXPECT_EQ(r.redoubler, c.redoubler) << c.hand;
        EXPECT_EQ(r.pointsNS, c.pointsNS) << c.hand;
        EXPECT_EQ(r.pointsEW, c.pointsEW) << c.hand;
        EXPECT_EQ(r.plan, G.Plan.ChosenPlan) << c.hand;
        EXPECT_GE(r.plan, 1) << c.hand;
        EXPECT_EQ(r.majorsNS, 4);
        EXPECT_EQ(r.bestWorst, kNormalDeal);
    }
}

TEST(HandRecordTest, ARecordDealsItsCardsAgainWhateverTheOptionsNow) {
    // A hand of each arrangement, and a deal that only its cards can give back (Same Hand
    // turned a seat on).
    struct Case {
        int hand;
        int bestWorst;
    };
    for (Case c :
         {Case{40, kNormalDeal}, Case{41, kBestDeal}, Case{42, kWorstDeal}, Case{43, kBestDeal}}) {
        ResetAllState();
        RecordingLibraryHost host;
        SetHost(host);
        G.Options.BestHands = c.bestWorst == kBestDeal ? -1 : 0;
        G.Options.WorstHands = c.bestWorst == kWorstDeal ? -1 : 0;
        G.HandNumber = c.hand;
        G.Dealer = East;
        PlayComputerHand();
        ASSERT_TRUE(host.record) << c.hand;
        HandRecord r = *host.record;
        EXPECT_EQ(r.bestWorst, c.bestWorst);
        const std::string played = host.deal;
        // Options changed since; the chosen deal still gives the same cards and dealer.
        G.Options.BestHands = c.bestWorst == kWorstDeal ? -1 : 0;
        G.Options.WorstHands = c.bestWorst == kBestDeal ? -1 : 0;
        ASSERT_TRUE(SetChosenDeal(r));
        G.ReplayHand = 0;
        NewDeal();
        EXPECT_EQ(FormatDeal(G.Dealer), played) << c.hand;
        EXPECT_EQ(G.HandNumber, c.hand);
        EXPECT_EQ(G.Dealer, East);
        EXPECT_EQ(G.DealBestWorst, c.bestWorst);
    }
    // Same Hand alone turns the cards a seat on: the record keeps the cards themselves.
    ResetAllState();
    RecordingLibraryHost host;
    SetHost(host);
    G.HandNumber = 50;
    G.Dealer = North;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    NewDeal();
    G.HumanSeat = 0;
    G.KeepDealer = 0;
    G.ReplayHand = -1;
    MenuDeal_Click();  // the same cards, one seat on
    ASSERT_TRUE(host.record);
    EXPECT_EQ(host.record->handNumber, 0);
    EXPECT_EQ(host.record->deal, host.deal);
    const std::string played = host.deal;
    const int dealer = host.record->dealer;
    ASSERT_TRUE(SetChosenDeal(*host.record));
    NewDeal();
    EXPECT_EQ(FormatDeal(G.Dealer), played);
    EXPECT_EQ(G.Dealer, dealer);
    // A record without a valid deal is refused and changes nothing.
    HandRecord broken = *host.record;
    broken.deal = "N:AKQ.xx";
    EXPECT_FALSE(SetChosenDeal(broken));
    broken.deal.clear();
    broken.handNumber = 0;
    EXPECT_FALSE(SetChosenDeal(broken));
}

TEST(LibraryFillTest, FillsInBatchesAndAStoppedFillKeepsWhatItStored) {
    std::string path = ScratchPath("hands.db");
    HandLibrary library;
    ASSERT_TRUE(library.Open(path).ok);
    ResetAllState();
    LibraryFillOptions o;
    o.from = 100;
    o.count = 45;
    o.batch = 10;
    std::vector<int> progress;
    o.progress = [&](int n) { progress.push_back(n); };
    LibraryFillResult r = FillLibrary(library, o);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.recorded, 45);
    EXPECT_EQ(library.LibraryCount(), 45);
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 45}));
    EXPECT_EQ(r.nextHand, 100 + r.played);
    // Every record's deal options follow its number.
    for (const HandRecord& h : library.Find({})) {
        LibraryDeal d = LibraryDealOf(h.handNumber);
        EXPECT_EQ(h.dealer, d.dealer);
        EXPECT_EQ(h.bestWorst, d.bestWorst);
        EXPECT_EQ(h.majorsNS, d.majorsNS);
        EXPECT_EQ(h.majorsEW, d.majorsEW);
        EXPECT_EQ(h.source, HandSource::Library);
    }
    // Asked to stop after its second batch: both batches are kept.
    int asked = 0;
    o.from = library.NextLibraryHand();
    o.count = 1000;
    o.progress = nullptr;
    o.stop = [&] { return ++asked > 25; };
    LibraryFillResult stopped = FillLibrary(library, o);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(library.LibraryCount(), 45 + stopped.recorded);
    EXPECT_GE(stopped.recorded, 20);
    EXPECT_LT(stopped.recorded, 30);
}

// ---- Opening: what is in use, unreadable or not a file is left alone -----------------------

// The files of a folder set aside as .bad.
std::vector<std::string> SetAsideIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".bad") out.push_back(e.path().string());
    return out;
}

// A second program's connection to a database, with a statement run on it and kept open.
class OtherProgram {
  public:
    OtherProgram(const std::string& path, const std::string& sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        Run(sql);
    }
    ~OtherProgram() { sqlite3_close_v2(db_); }
    int Run(const std::string& sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
        sqlite3_free(message);
        return rc;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST(HandLibraryOpen, AFolderAFifoOrADeviceIsNotAFileAndIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        fs::file_type type;  // what the path still is afterwards
    };
    const Case cases[] = {
        {"a folder with a file in it",
         [](const std::string& p) {
             fs::create_directories(p);
             WriteFile(p + "/mine.txt", "keep me");
         },
         fs::file_type::directory},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        // The system's null device, reached by a link of the test's own: whatever happened,
        // only the link could be moved.
        {"a link to the null device",
         [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        const std::string path = ScratchPath("hands.db");
        const std::string dir = fs::path(path).parent_path().string();
        c.make(path);
        HandLibrary library;
        LibraryOpen r = library.Open(path);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.setAside) << c.name;
        EXPECT_EQ(r.trouble, LibraryTrouble::NotAFile) << c.name;
        EXPECT_FALSE(library.IsOpen()) << c.name;
        EXPECT_EQ(fs::symlink_status(path).type(), c.type) << c.name;
        EXPECT_TRUE(SetAsideIn(dir).empty()) << c.name;
        EXPECT_NE(r.Message(path).find("left as it is"), std::string::npos) << r.Message(path);
        EXPECT_FALSE(library.Add(Hand(1, 1, 1, 1, 1, 7))) << c.name;
        if (c.type == fs::file_type::directory) {
            EXPECT_EQ(ReadFile(path + "/mine.txt"), "keep me");
        }
    }
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// Runs `check` as a user without the right to read what root may read, and tells whether it
// held. As any other user it runs as it is.
bool HoldsForAnOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child == 0) {
        // The nobody user and group of the system.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(HandLibraryOpen, AnUnreadableLibraryIsLeftAsItIs) {
    const std::string path = ScratchPath("hands.db");
    WriteLibrary(path, 3);
    const std::string before = ReadFile(path);
    // The folder is open to everyone, so that the file could be moved if the library wanted.
    fs::permissions(fs::path(path).parent_path(), fs::perms::all);
    fs::permissions(path, fs::perms::none);
    const bool held = HoldsForAnOrdinaryUser([&path] {
        HandLibrary library;
        LibraryOpen r = library.Open(path);
        return !r.ok && !r.setAside && r.trouble == LibraryTrouble::CannotOpen &&
               r.Message(path).find("cannot be opened") != std::string::npos &&
               fs::exists(path) && SetAsideIn(fs::path(path).parent_path().string()).empty();
    });
    EXPECT_TRUE(held);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(SetAsideIn(fs::path(path).parent_path().string()).empty());
}

TEST(HandLibraryOpen, ALibraryInUseIsLeftWithItsJournalAndTheOtherProgramGoesOn) {
    struct Case {
        const char* name;
        const char* setUp;  // on the other program's connection before it holds the file
        const char* hold;   // what it is doing meanwhile
        const char* journal;
    };
    const Case cases[] = {
        {"an exclusive lock", "", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", "-wal"},
        {"a transaction with a rollback journal, committing", "PRAGMA journal_mode = DELETE",
         "BEGIN EXCLUSIVE; INSERT INTO meta VALUES ('other', 1);", "-journal"},
    };
    for (const Case& c : cases) {
        const std::string path =
            ScratchPath(std::string("hands-") + std::to_string(&c - cases) + ".db");
        WriteLibrary(path, 3);
        auto other = std::make_unique<OtherProgram>(path, c.setUp);
        other->Run(c.hold);
        other->Run("INSERT INTO meta VALUES ('held', 1)");
        ASSERT_TRUE(fs::exists(path + c.journal)) << c.name;
        const std::string file = ReadFile(path), journal = ReadFile(path + c.journal);
        HandLibrary library;
        library.SetBusyTimeout(50);
        LibraryOpen r = library.Open(path);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.setAside) << c.name;
        EXPECT_EQ(r.trouble, LibraryTrouble::InUse) << c.name << ": " << r.problem;
        EXPECT_NE(r.Message(path).find("in use"), std::string::npos) << r.Message(path);
        // Nothing moved, nothing written.
        EXPECT_EQ(ReadFile(path), file) << c.name;
        EXPECT_EQ(ReadFile(path + c.journal), journal) << c.name;
        EXPECT_TRUE(SetAsideIn(fs::path(path).parent_path().string()).empty()) << c.name;
        // The other program commits and ends; the library has its rows and the hands.
        EXPECT_EQ(other->Run("COMMIT"), SQLITE_OK) << c.name;
        other.reset();
        HandLibrary again;
        ASSERT_TRUE(again.Open(path).ok) << c.name;
        EXPECT_EQ(again.Count({}), 3) << c.name;
        EXPECT_EQ(QueryInt(again.Connection(), "SELECT count(*) FROM meta WHERE key = 'held'"), 1)
            << c.name;
    }
}

TEST(HandLibraryOpen, ALibraryBeingWrittenOpensAndAWriteThatMustWaitFailsWithoutHarm) {
    const std::string path = ScratchPath("hands.db");
    WriteLibrary(path, 3);
    OtherProgram other(path, "PRAGMA journal_mode = DELETE");
    other.Run("BEGIN IMMEDIATE; INSERT INTO meta VALUES ('other', 1);");
    HandLibrary library;
    library.SetBusyTimeout(50);
    LibraryOpen r = library.Open(path);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_FALSE(r.setAside);
    EXPECT_EQ(library.Count({}), 3);
    EXPECT_FALSE(library.Add(Hand(9, 1, 1, 1, 1, 7)));
    EXPECT_NE(library.LastError().find("locked"), std::string::npos) << library.LastError();
    EXPECT_EQ(other.Run("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(library.Add(Hand(9, 1, 1, 1, 1, 7)));
    EXPECT_EQ(library.Count({}), 4);
    EXPECT_TRUE(SetAsideIn(fs::path(path).parent_path().string()).empty());
}

TEST(HandLibraryOpen, AForeignOrDamagedFileIsNotMovedWhileHeldOrWithAJournalBesideIt) {
    // Another program's database, in the middle of a write of its own.
    const std::string foreign = ScratchPath("foreign.db");
    RunSql(foreign, "CREATE TABLE customers (name TEXT)");
    {
        OtherProgram other(foreign, "BEGIN IMMEDIATE; INSERT INTO customers VALUES ('x')");
        ASSERT_TRUE(fs::exists(foreign + "-journal"));
        const std::string journal = ReadFile(foreign + "-journal");
        HandLibrary library;
        library.SetBusyTimeout(50);
        LibraryOpen r = library.Open(foreign);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.setAside);
        EXPECT_EQ(r.trouble, LibraryTrouble::InUse) << r.problem;
        EXPECT_EQ(ReadFile(foreign + "-journal"), journal);
        EXPECT_EQ(other.Run("COMMIT"), SQLITE_OK);
    }
    EXPECT_TRUE(fs::exists(foreign));
    // Not a database, with a journal kept beside it (as a journal left in place is, its
    // header zeroed): the journal belongs with it.
    const std::string garbage = fs::path(foreign).parent_path() / "garbage.db";
    const std::string journal("\0\0\0\0 a journal left in place", 29);
    WriteFile(garbage, "not a database at all, and long enough to be read as one");
    WriteFile(garbage + "-journal", journal);
    HandLibrary library;
    LibraryOpen r = library.Open(garbage);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.setAside);
    EXPECT_EQ(r.trouble, LibraryTrouble::Damaged);
    EXPECT_NE(r.problem.find("garbage.db-journal lies beside it"), std::string::npos) << r.problem;
    EXPECT_EQ(ReadFile(garbage), "not a database at all, and long enough to be read as one");
    EXPECT_EQ(ReadFile(garbage + "-journal"), journal);
    EXPECT_TRUE(SetAsideIn(fs::path(foreign).parent_path().string()).empty());
    // Without the journal it is set aside as damaged files are.
    fs::remove(garbage + "-journal");
    LibraryOpen later = library.Open(garbage);
    EXPECT_TRUE(later.ok);
    EXPECT_TRUE(later.setAside);
    EXPECT_EQ(ReadFile(later.keptAs), "not a database at all, and long enough to be read as one");
}

// ---- Writing: the error that tells what happened ----------------------------------------

TEST(HandLibraryWrite, AFullDiskIsReportedAsSuchAndNothingOfTheBatchIsKept) {
    const std::string path = ScratchPath("hands.db");
    HandLibrary library;
    ASSERT_TRUE(library.Open(path).ok);
    ASSERT_TRUE(library.Add(Hand(1, 1, 1, 1, 1, 7)));
    // The database may grow by a few pages only: a large batch fills it.
    const long long used = QueryInt(library.Connection(), "PRAGMA page_count");
    ASSERT_GT(used, 0);
    ASSERT_EQ(sqlite3_exec(library.Connection(),
                           ("PRAGMA max_page_count = " + std::to_string(used + 2)).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::vector<HandRecord> many(3000, Hand(0, 1, 1, 3, 5, 9));
    for (int i = 0; i < 3000; ++i) many[i].handNumber = i + 2;
    int added = -1;
    EXPECT_FALSE(library.Add(many, &added));
    EXPECT_EQ(added, 0);
    EXPECT_NE(library.LastError().find("full"), std::string::npos) << library.LastError();
    EXPECT_EQ(library.LastError().find("rollback"), std::string::npos) << library.LastError();
    // All or none: the library holds what it held, and goes on working.
    EXPECT_EQ(library.Count({}), 1);
    EXPECT_TRUE(library.Add(Hand(5000, 1, 1, 1, 1, 7)));
    EXPECT_EQ(library.Count({}), 2);
}

// ---- The configuration folder ----------------------------------------------------------

// Sets or clears environment variables for the life of the object.
class Environment {
  public:
    void Set(const char* name, const char* value) {
        if (!kept_.count(name)) {
            const char* now = std::getenv(name);
            kept_[name] = now ? std::optional<std::string>(now) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : kept_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> kept_;
};

TEST(ConfigDir, TheVariableThenXdgThenHomeAndWithoutHomeTheUsersOwnFolder) {
    Environment env;
    env.Set("KESTREL_CONFIG_DIR", "/tmp/kestrel-config");
    env.Set("XDG_CONFIG_HOME", "/tmp/xdg");
    env.Set("HOME", "/tmp/home");
    EXPECT_EQ(DefaultConfigDir(), "/tmp/kestrel-config");
    env.Set("KESTREL_CONFIG_DIR", nullptr);
    EXPECT_EQ(DefaultConfigDir(), "/tmp/xdg/Kestrel");
    env.Set("XDG_CONFIG_HOME", "relative/xdg");  // not absolute: ignored
    EXPECT_EQ(DefaultConfigDir(), "/tmp/home/.config/Kestrel");
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("HOME", nullptr);
    const passwd* user = getpwuid(geteuid());
    ASSERT_TRUE(user && user->pw_dir);
    EXPECT_EQ(DefaultConfigDir(), std::string(user->pw_dir) + "/.config/Kestrel");
}

// ---- The points of a hand -------------------------------------------------------------

// The scorer's host that also keeps the record of the hand scored.
class RecordingScoreHost : public test::ScoreHost {
  public:
    void HandScored(const HandRecord& r) override { record = r; }
    std::optional<HandRecord> record;
};

struct OwnScoreCase {
    const char* name;
    int rows[4][3];  // the games below the line before the hand
    int above[3];    // above the line before the hand
    int level, strain, doubled, declarer, tricks;
    int honoursSeat;  // the seat holding the five trump honours, 0 none
    bool dontScore;
    int pointsNS, pointsEW, rubberWonBy;
};

TEST(HandRecordTest, AHandKeepsTheScoreItMadeAlsoWhenItEndsTheRubber) {
    const OwnScoreCase cases[] = {
        // 420 below, 50 for the insult, 1500 for the slam, 750 for the rubber; the pad is clear
        // afterwards, which showed as We -210, They -100.
        {"grand slam doubled ends the rubber", {{}, {0, 100, 0}, {}, {}}, {0, 110, 100},
         7, Spades, 1, South, 13, 0, false, 2720, 0, 1},
        // 120 below, 150 honours held by the dummy, 500 for two games to one.
        {"honours and two games to one", {{}, {0, 0, 100}, {0, 100, 0}, {}}, {}, 4, Hearts, 0,
         East, 10, West, false, 0, 770, 2},
        {"a set contract goes on with the rubber", {{}, {0, 100, 0}, {}, {}}, {}, 3, NoTrump, 1,
         South, 7, 0, false, 0, 500, 0},
        {"a part score", {{}, {0, 40, 60}, {}, {}}, {}, 2, Clubs, 0, North, 9, North, false, 210,
         0, 0},
        // Not scored: only the honours, which the pad shows.
        {"not scored", {{}, {0, 100, 0}, {}, {}}, {}, 4, Spades, 0, South, 10, South, true, 150,
         0, 0},
    };
    for (const OwnScoreCase& c : cases) {
        ResetAllState();
        RecordingScoreHost host;
        SetHost(host);
        for (int row = 1; row <= 3; ++row)
            for (int side = 1; side <= 2; ++side) G.GameScore[row][side] = c.rows[row][side];
        G.AboveTheLine[1] = c.above[1];
        G.AboveTheLine[2] = c.above[2];
        G.Options.DontScoreHand = c.dontScore ? -1 : 0;
        G.Contract = MakeBid(c.level, c.strain);
        G.DoubleState = c.doubled;
        G.TrumpSuit = c.strain;
        G.Declarer = c.declarer;
        G.Dummy = PartnerOf(c.declarer);
        G.DeclaringSideSum = G.Declarer + G.Dummy;
        G.TricksWon[SideOf(c.declarer)] = c.tricks;
        G.TricksWon[3 - SideOf(c.declarer)] = 13 - c.tricks;
        if (c.honoursSeat != 0)
            for (int rank = Ten; rank <= Ace; ++rank)
                G.CardOwner[MakeCard(c.strain, rank)] = c.honoursSeat;
        ScoreHonours();
        ScoreHand();
        ASSERT_TRUE(host.record) << c.name;
        EXPECT_EQ(host.record->pointsNS, c.pointsNS) << c.name;
        EXPECT_EQ(host.record->pointsEW, c.pointsEW) << c.name;
        EXPECT_EQ(host.record->rubberWonBy, c.rubberWonBy) << c.name;
        EXPECT_TRUE(host.record->pointsKnown) << c.name;
    }
}

// ---- A library of the first version ---------------------------------------------------

// The first version's table, as it kept each hand's points: the change of the pad, which the end
// of a rubber had already cleared.
constexpr const char* kVersion1Schema = R"(
CREATE TABLE hands (
  id INTEGER PRIMARY KEY,
  source INTEGER NOT NULL CHECK (source IN (0, 1)),
  played_at TEXT NOT NULL DEFAULT '',
  hand_number INTEGER NOT NULL,
  dealer INTEGER NOT NULL CHECK (dealer BETWEEN 1 AND 4),
  best_worst INTEGER NOT NULL CHECK (best_worst BETWEEN 0 AND 2),
  majors_ns INTEGER NOT NULL CHECK (majors_ns IN (4, 5)),
  majors_ew INTEGER NOT NULL CHECK (majors_ew IN (4, 5)),
  deal TEXT,
  declarer INTEGER NOT NULL CHECK (declarer BETWEEN 1 AND 4),
  dummy INTEGER NOT NULL CHECK (dummy BETWEEN 1 AND 4),
  level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 7),
  strain INTEGER NOT NULL CHECK (strain BETWEEN 1 AND 5),
  doubled INTEGER NOT NULL CHECK (doubled BETWEEN 0 AND 2),
  plan INTEGER NOT NULL CHECK (plan BETWEEN 0 AND 4),
  tricks INTEGER NOT NULL CHECK (tricks BETWEEN 0 AND 13),
  made INTEGER NOT NULL,
  played INTEGER NOT NULL,
  conventions INTEGER NOT NULL,
  doubles INTEGER NOT NULL,
  doubler INTEGER NOT NULL,
  redoubler INTEGER NOT NULL,
  points_ns INTEGER NOT NULL,
  points_ew INTEGER NOT NULL,
  rubber_won_by INTEGER NOT NULL,
  vulnerable INTEGER NOT NULL
);
CREATE UNIQUE INDEX library_hand ON hands (hand_number, dealer, best_worst, majors_ns, majors_ew)
  WHERE source = 1;
CREATE INDEX hands_source ON hands (source, id);
CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
PRAGMA user_version = 1;
)";

void InsertVersion1(const std::string& path, const HandRecord& r) {
    auto text = [](const std::string& t) { return t.empty() ? std::string("NULL") : "'" + t + "'"; };
    std::string sql =
        "INSERT INTO hands (source, hand_number, dealer, best_worst, majors_ns, majors_ew, deal, "
        "declarer, dummy, level, strain, doubled, plan, tricks, made, played, conventions, "
        "doubles, doubler, redoubler, points_ns, points_ew, rubber_won_by, vulnerable) VALUES (";
    for (int v : {r.source == HandSource::Library ? 1 : 0, r.handNumber, r.dealer, r.bestWorst,
                  r.majorsNS, r.majorsEW})
        sql += std::to_string(v) + ", ";
    sql += text(r.deal);
    for (int v : {r.declarer, r.dummy, r.level, r.strain, r.doubled, r.plan, r.tricks,
                  r.made ? 1 : 0, r.played ? 1 : 0, r.conventions, r.doubles, r.doubler,
                  r.redoubler, r.pointsNS, r.pointsEW, r.rubberWonBy, r.vulnerable})
        sql += ", " + std::to_string(v);
    RunSql(path, sql + ")");
}

// A hand played to the end of a rubber as the game plays it: its record, with the points the
// scorer gave it, and the pad as it stood before the hand.
HandRecord PlayedToTheEndOfARubber(int hand, int dealer, int bestWorst, int vulnerable,
                                   int padBefore[3]) {
    ResetAllState();
    RecordingLibraryHost host;
    SetHost(host);
    G.Options.WorstHands = bestWorst == kWorstDeal ? -1 : 0;
    G.Options.BestHands = bestWorst == kBestDeal ? -1 : 0;
    if (vulnerable & 1) G.GameScore[1][1] = 100;
    if (vulnerable & 2) G.GameScore[vulnerable & 1 ? 2 : 1][2] = 100;
    for (int side = 1; side <= 2; ++side)
        padBefore[side] = G.GameScore[1][side] + G.GameScore[2][side];
    G.HandNumber = hand;
    G.Dealer = dealer;
    PlayComputerHand();
    EXPECT_TRUE(host.record);
    return host.record.value_or(HandRecord{});
}

TEST(HandLibraryUpgrade, TheRubberEndingHandsOfAFirstVersionLibraryAreScoredAgain) {
    // The truth, from the game itself. Hand 13: North's 5 Clubs doubled, vulnerable, with 100
    // honours: 200 + 50 + 100 + 750 = 1100. Hand 81 with Worst Hands, both sides vulnerable:
    // East's 4 Hearts with two over and 150 honours: 120 + 60 + 150 + 500 = 830.
    int padNumbered[3], padWorst[3];
    const HandRecord numbered = PlayedToTheEndOfARubber(13, West, kNormalDeal, 1, padNumbered);
    const HandRecord worst = PlayedToTheEndOfARubber(81, West, kWorstDeal, 3, padWorst);
    ASSERT_EQ(numbered.rubberWonBy, 1);
    ASSERT_EQ(worst.rubberWonBy, 2);
    EXPECT_EQ(std::make_tuple(numbered.pointsNS, numbered.pointsEW), std::make_tuple(1100, 0));
    EXPECT_EQ(std::make_tuple(worst.pointsNS, worst.pointsEW), std::make_tuple(0, 830));

    // What the first version wrote: the pad's change, the pad cleared by the rubber's end.
    auto asKept = [](HandRecord r, const int pad[3]) {
        r.pointsNS = -pad[1];
        r.pointsEW = -pad[2];
        return r;
    };
    HandRecord picked = Hand(0, North, North, 4, Spades, 10);  // North holds the five honours
    picked.source = HandSource::Player;
    picked.deal = "N:AKQJT.432.432.32 98765.765.765.54 432.AKQ.AKQ.AKQJ .JT98.JT98.T9876";
    picked.vulnerable = 1;
    picked.rubberWonBy = 1;
    picked.pointsNS = -220;
    picked.pointsEW = -60;
    HandRecord lost = Hand(0, West, West, 4, Hearts, 10);  // neither number nor cards
    lost.source = HandSource::Player;
    lost.vulnerable = 2;
    lost.rubberWonBy = 2;
    lost.pointsNS = -40;
    lost.pointsEW = -100;
    HandRecord noTrump = lost;  // No Trump needs no cards: no honours
    noTrump.declarer = South, noTrump.dummy = North, noTrump.strain = NoTrump, noTrump.level = 3;
    noTrump.tricks = 9, noTrump.made = true, noTrump.vulnerable = 3, noTrump.rubberWonBy = 1;
    HandRecord partScore = Hand(0, North, North, 2, Clubs, 8);
    partScore.source = HandSource::Player;
    partScore.handNumber = 200;
    partScore.pointsNS = 40;
    // Left while the rubber's result was shown: the pad was not yet cleared, the points right.
    HandRecord leftAtTheRubber = partScore;
    leftAtTheRubber.rubberWonBy = 1;
    leftAtTheRubber.vulnerable = 1;
    leftAtTheRubber.pointsNS = 790;
    HandRecord library = asKept(worst, padWorst);
    library.source = HandSource::Library;

    const std::string path = ScratchPath("hands.db");
    RunSql(path, kVersion1Schema + std::string("PRAGMA application_id = ") +
                     std::to_string(HandLibrary::kApplicationId));
    const std::vector<HandRecord> old = {asKept(numbered, padNumbered), library, picked, lost,
                                         noTrump, partScore, leftAtTheRubber};
    for (const HandRecord& r : old) InsertVersion1(path, r);

    struct Expected {
        int pointsNS, pointsEW;
        bool known;
    };
    const Expected expected[] = {
        {1100, 0, true},  // dealt again from its number
        {0, 830, true},   // dealt again with Worst Hands
        {1020, 0, true},  // 120, 150 honours from its cards, 750
        {0, 0, false},    // its honours cannot be told
        {600, 0, true},   // 100 and 500
        {40, 0, true},    // as it was
        {790, 0, true},   // as it was
    };
    for (int pass = 1; pass <= 2; ++pass) {  // the second opening finds it up to date
        HandLibrary upgraded;
        LibraryOpen r = upgraded.Open(path);
        ASSERT_TRUE(r.ok) << r.problem;
        EXPECT_FALSE(r.setAside);
        std::vector<HandRecord> now = upgraded.Find({});
        ASSERT_EQ(now.size(), old.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].pointsNS, expected[i].pointsNS) << "record " << i + 1;
            EXPECT_EQ(now[i].pointsEW, expected[i].pointsEW) << "record " << i + 1;
            EXPECT_EQ(now[i].pointsKnown, expected[i].known) << "record " << i + 1;
            EXPECT_EQ(now[i].level, old[i].level) << "record " << i + 1;
        }
        Statistics st = upgraded.Stats();
        EXPECT_EQ(st.hands, 6);  // the library's hand is not the user's
        EXPECT_EQ(st.pointsUnknown, 1);
        EXPECT_EQ(st.pointsWe, 1100 + 1020 + 600 + 40 + 790);
        EXPECT_EQ(st.pointsThey, 0);
    }
    // A hand kept now is kept with its points.
    HandLibrary upgraded;
    ASSERT_TRUE(upgraded.Open(path).ok);
    ASSERT_TRUE(upgraded.Add(partScore));
    EXPECT_EQ(upgraded.Stats().pointsWe, 1100 + 1020 + 600 + 40 + 790 + 40);
    upgraded.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(QueryInt(db, "PRAGMA user_version"), HandLibrary::kSchemaVersion);
    sqlite3_close(db);
}

TEST(HandRecordTest, TheCardsOfARecordAreTheCardsItWasPlayedWith) {
    for (int bestWorst : {kNormalDeal, kBestDeal, kWorstDeal}) {
        ResetAllState();
        RecordingLibraryHost host;
        SetHost(host);
        G.Options.BestHands = bestWorst == kBestDeal ? -1 : 0;
        G.Options.WorstHands = bestWorst == kWorstDeal ? -1 : 0;
        G.HandNumber = 81;
        G.Dealer = West;
        PlayComputerHand();
        ASSERT_TRUE(host.record);
        // Asked in the middle of another hand: its cards and its state stay as they are.
        G.HandNumber = 500;
        G.Dealer = North;
        NewDeal();
        const std::string table = FormatDeal(G.Dealer);
        const int dealer = G.Dealer, points = G.SeatInfo[South].Points;
        int owner[53];
        ASSERT_TRUE(CardsOfRecord(*host.record, owner));
        EXPECT_EQ(FormatDeal(G.Dealer), table);
        EXPECT_EQ(G.Dealer, dealer);
        EXPECT_EQ(G.SeatInfo[South].Points, points);
        EXPECT_EQ(&GetHost(), &host);
        for (int card = 1; card <= 52; ++card) G.CardOwner[card] = owner[card];
        int recordDealer = host.record->dealer;
        EXPECT_EQ(FormatDeal(recordDealer), host.deal) << "arrangement " << bestWorst;
    }
}

// ---- A library of the second version, and the verdicts of the third -------------------------

// A library of the second version: the first version's table with each hand's points known,
// as the second version left it.
std::string WriteVersion2Library(const std::vector<HandRecord>& hands) {
    const std::string path = ScratchPath("hands.db");
    RunSql(path, kVersion1Schema +
                     std::string("ALTER TABLE hands ADD COLUMN points_known INTEGER NOT NULL "
                                 "DEFAULT 1; PRAGMA user_version = 2; PRAGMA application_id = ") +
                     std::to_string(HandLibrary::kApplicationId));
    for (const HandRecord& r : hands) InsertVersion1(path, r);
    return path;
}

// The user's hands and the library's, mixed.
std::vector<HandRecord> MixedHands() {
    std::vector<HandRecord> hands = Fixture();
    for (std::size_t i = 0; i < hands.size(); i += 2) hands[i].source = HandSource::Player;
    hands[2].pointsNS = 620;
    return hands;
}

Decision Verdict(long long hand, DecisionKind kind, int place, bool sound,
                 std::optional<bool> rules, std::optional<bool> expert) {
    Decision d;
    d.handId = hand;
    d.kind = kind;
    d.place = place;
    d.trick = kind == DecisionKind::Call ? place / 4 : place / 4 + 1;
    d.seat = South;
    d.choice = 7 + place;
    d.sound = sound;
    d.verdict = kind == DecisionKind::Call ? (sound ? "agreed" : "differed") : (sound ? "best" : "cost");
    d.more = sound ? 0 : 9;
    d.rulesChoice = 20 + place;
    d.rulesSound = rules;
    d.expertChoice = 30 + place;
    d.expertSound = expert;
    return d;
}

TEST(HandLibraryUpgrade, ASecondVersionLibraryKeepsEveryHandAndTakesVerdicts) {
    const std::vector<HandRecord> old = MixedHands();
    const std::string path = WriteVersion2Library(old);
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_FALSE(r.setAside);
    EXPECT_TRUE(r.upgradeCopy.empty());
    // The copy made for the upgrade is gone once it is committed.
    EXPECT_FALSE(fs::exists(path + ".before-upgrade"));
    EXPECT_EQ(QueryInt(library.Connection(), "PRAGMA user_version"), HandLibrary::kSchemaVersion);
    const std::vector<HandRecord> now = library.Find({});
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].handNumber, old[i].handNumber) << i;
        EXPECT_EQ(now[i].source, old[i].source) << i;
        EXPECT_EQ(now[i].level, old[i].level) << i;
        EXPECT_EQ(now[i].strain, old[i].strain) << i;
        EXPECT_EQ(now[i].tricks, old[i].tricks) << i;
        EXPECT_EQ(now[i].pointsNS, old[i].pointsNS) << i;
        EXPECT_TRUE(now[i].pointsKnown) << i;
    }
    // Verdicts of the user's hands come back hand by hand, the calls before the cards; those of
    // a library hand are not the user's.
    const long long first = now[0].id, third = now[2].id, library2 = now[1].id;
    const std::vector<Decision> stored = {
        Verdict(third, DecisionKind::Defence, 5, false, true, true),
        Verdict(first, DecisionKind::OpeningLead, 0, true, false, std::nullopt),
        Verdict(first, DecisionKind::Call, 6, true, std::nullopt, std::nullopt),
        Verdict(library2, DecisionKind::DeclarerPlay, 9, true, true, true),
        Verdict(first, DecisionKind::DeclarerPlay, 13, false, true, false),
    };
    ASSERT_TRUE(library.AddDecisions(stored)) << library.LastError();
    const std::vector<Decision> expected = {stored[2], stored[1], stored[4], stored[0]};
    EXPECT_EQ(library.Decisions(), expected);
    // Stored again (a write tried twice): kept once.
    ASSERT_TRUE(library.AddDecisions({stored[0]}));
    EXPECT_EQ(library.Decisions().size(), expected.size());
    // A verdict of a hand that is not in the library fails the whole batch.
    EXPECT_FALSE(library.AddDecisions({Verdict(first, DecisionKind::Defence, 30, true, true, true),
                                       Verdict(9999, DecisionKind::Defence, 31, true, true, true)}));
    EXPECT_EQ(library.Decisions(), expected);
    library.Close();
    // Opened again: up to date, nothing changed.
    ASSERT_TRUE(library.Open(path).ok);
    EXPECT_EQ(library.Decisions(), expected);
    EXPECT_EQ(library.Count({}), static_cast<int>(old.size()));
}

TEST(HandLibraryUpgrade, AFailedUpgradeLeavesTheLibraryAsItWasAndKeepsTheCopy) {
    const std::vector<HandRecord> old = MixedHands();
    const std::string path = WriteVersion2Library(old);
    // A table in the way of the upgrade: it cannot be made.
    RunSql(path, "CREATE TABLE decisions (note TEXT); INSERT INTO decisions VALUES ('mine')");
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.setAside);
    EXPECT_EQ(r.trouble, LibraryTrouble::CannotOpen);
    EXPECT_EQ(r.upgradeCopy, path + ".before-upgrade");
    EXPECT_NE(r.Message(path).find("kept as " + path + ".before-upgrade"), std::string::npos)
        << r.Message(path);
    // The library and its copy: version 2, every hand, the table as it was.
    for (const std::string& file : {path, r.upgradeCopy}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(QueryInt(db, "PRAGMA user_version"), 2) << file;
        EXPECT_EQ(QueryInt(db, "PRAGMA application_id"), HandLibrary::kApplicationId) << file;
        EXPECT_EQ(QueryInt(db, "SELECT count(*) FROM hands"), static_cast<long long>(old.size())) << file;
        EXPECT_EQ(QueryInt(db, "SELECT count(*) FROM decisions WHERE note = 'mine'"), 1) << file;
        sqlite3_close(db);
    }
}

// ---- A library of the third version: the script a deal came from ---------------------------

// The third version's table of verdicts, as it made it.
constexpr const char* kVersion3Decisions = R"(
CREATE TABLE decisions (
  id INTEGER PRIMARY KEY,
  hand_id INTEGER NOT NULL REFERENCES hands (id),
  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 3),
  place INTEGER NOT NULL,
  trick INTEGER NOT NULL,
  seat INTEGER NOT NULL CHECK (seat BETWEEN 1 AND 4),
  choice INTEGER NOT NULL,
  sound INTEGER NOT NULL CHECK (sound IN (0, 1)),
  verdict TEXT NOT NULL,
  more INTEGER NOT NULL DEFAULT 0,
  rules_choice INTEGER NOT NULL,
  rules_sound INTEGER CHECK (rules_sound IN (0, 1)),
  expert_choice INTEGER NOT NULL DEFAULT 0,
  expert_sound INTEGER CHECK (expert_sound IN (0, 1)),
  UNIQUE (hand_id, kind, place)
);
PRAGMA user_version = 3;
)";

TEST(HandLibraryUpgrade, AThirdVersionLibraryKeepsItsHandsAndTakesTheScriptOfADeal) {
    const std::vector<HandRecord> old = MixedHands();
    const std::string path = WriteVersion2Library(old);
    RunSql(path, kVersion3Decisions);
    HandLibrary library;
    LibraryOpen r = library.Open(path);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_FALSE(r.setAside);
    EXPECT_EQ(QueryInt(library.Connection(), "PRAGMA user_version"), HandLibrary::kSchemaVersion);
    std::vector<HandRecord> now = library.Find({});
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].handNumber, old[i].handNumber) << i;
        EXPECT_EQ(now[i].script, "") << i;
    }
    // A deal of a script, kept with its name, and found again by it.
    HandRecord scripted = old[0];
    scripted.source = HandSource::Player;
    scripted.handNumber = 0;
    scripted.deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    scripted.script = "weak-two";
    ASSERT_TRUE(library.Add(scripted)) << library.LastError();
    HandFilter f;
    f.script = "weak-two";
    const std::vector<HandRecord> found = library.Find(f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].script, "weak-two");
    EXPECT_EQ(found[0].deal, scripted.deal);
    EXPECT_EQ(library.Count({}), static_cast<int>(old.size()) + 1);
    EXPECT_EQ(library.ScriptNames(), std::vector<std::string>{"weak-two"});
}

TEST_F(HandLibraryTest, TheDealsOfAScriptAreFoundByItsNameWhateverItHolds) {
    std::vector<HandRecord> scripted = {Fixture()[0], Fixture()[1], Fixture()[2]};
    const char* names[] = {"slam", "o'brien's ' OR 1=1 --", "slam"};
    for (std::size_t i = 0; i < scripted.size(); ++i) {
        scripted[i].source = HandSource::Player;
        scripted[i].handNumber = 100 + static_cast<int>(i);
        scripted[i].script = names[i];
    }
    ASSERT_TRUE(library.Add(scripted));
    EXPECT_EQ(Numbers(With([](HandFilter& f) { f.script = "slam"; })), (std::set<int>{100, 102}));
    EXPECT_EQ(Numbers(With([](HandFilter& f) { f.script = "o'brien's ' OR 1=1 --"; })), (std::set<int>{101}));
    EXPECT_EQ(Numbers(With([](HandFilter& f) { f.script = "weak-two"; })), (std::set<int>{}));
    EXPECT_EQ(library.ScriptNames(), (std::vector<std::string>{"o'brien's ' OR 1=1 --", "slam"}));
    EXPECT_EQ(With([](HandFilter& f) { f.script = "slam"; }).Describe(), "deals of the script slam");
}

}  // namespace
}  // namespace kestrel

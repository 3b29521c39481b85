#include "game/hand_library.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "game/flow.h"
#include "game/library_fill.h"
#include "game/pbn.h"
#include "core/random.h"
#include "hand_records.h"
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

}  // namespace
}  // namespace kestrel

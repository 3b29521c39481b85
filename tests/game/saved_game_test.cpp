#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bidding/evaluation.h"
#include "core/errors.h"
#include "core/random.h"
#include "game/flow.h"
#include "game/pick_cards.h"
#include "game/saved_game.h"
#include "game/settings_file.h"
#include "test_util.h"

namespace kestrel {
namespace {

using test::Card;

// ---------------------------------------------------------------------------
// The record

class SavedGameTextTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        ResetAuctionRecord();  // no calls yet
        G.HandNumber = 1234;
        G.Dealer = West;
        G.Dealing = -1;
    }
    // South is being asked for his call in the given round.
    void AskSouth(int round) {
        G.BidRound = round;
        G.CurrentSeat = South;
        G.AwaitingUser = -1;
        G.Calls[South][round] = 31;  // the engine's proposal stands in the cell meanwhile
    }
};

TEST_F(SavedGameTextTest, NumbersStartWithABlankAndUnmadeCallsAreNoCalls) {
    AskSouth(1);
    EXPECT_EQ(SavedGameText(), " 1234: 2: 0: 0: X  X  X  X  X  X  X ");
}

TEST_F(SavedGameTextTest, SouthPassedTwice) {
    G.Calls[South][1] = Pass;
    G.Calls[South][2] = Pass;
    G.Contract = 21;
    AskSouth(3);
    EXPECT_EQ(SavedGameText(), " 1234: 2: 0: 21: P  P  X  X  X  X  X ");
}

TEST_F(SavedGameTextTest, EveryKindOfCall) {
    G.Calls[South][1] = 34;
    G.Calls[South][2] = Double;
    G.Calls[South][3] = Redouble;
    G.Calls[South][4] = 57;
    G.Contract = 57;
    EXPECT_EQ(SavedGameText(), " 1234: 2: 0: 57:H4Db  R N7 X  X  X ");
    SavedGameRecord r;
    ASSERT_TRUE(ParseSavedGame(SavedGameText(), r));
    EXPECT_EQ(r.calls[1], 34);
    EXPECT_EQ(r.calls[2], Double);
    EXPECT_EQ(r.calls[3], Redouble);
    EXPECT_EQ(r.calls[4], 57);
    EXPECT_EQ(r.calls[5], -1);
}

TEST_F(SavedGameTextTest, TrickFiveWithEastWestDeclaring) {
    G.Dealing = 0;
    G.PlayInProgress = -1;
    G.Contract = 24;
    G.Declarer = West;
    G.Dummy = East;
    G.Calls[South][1] = Pass;
    G.Calls[South][2] = Pass;
    const char* cards[] = {"SA", "H2", "DT", "C9"};
    for (int t = 1; t <= 4; ++t) G.PlayedCard[South][t] = Card(cards[t - 1]);
    G.TricksPlayed = 4;
    const std::string text = SavedGameText();
    EXPECT_EQ(text, " 1234: 2: 4: 24: P  P  X  X  X  X  X :AS2HTD9CXXXXXXXXXXXXXXXXXX");
    SavedGameRecord r;
    ASSERT_TRUE(ParseSavedGame(text, r));
    EXPECT_TRUE(r.inPlay);
    EXPECT_FALSE(r.hasNorth);
    EXPECT_EQ(r.south[4], Card("C9"));
    EXPECT_EQ(r.south[5], 0);
}

TEST_F(SavedGameTextTest, NorthsCardsWhenNorthSouthDeclare) {
    G.Dealing = 0;
    G.PlayInProgress = -1;
    G.Contract = 44;
    G.Declarer = North;
    G.Dummy = South;
    G.PlayedCard[South][1] = Card("S2");
    G.PlayedCard[North][1] = Card("SK");
    const std::string text = SavedGameText();
    EXPECT_EQ(text.substr(text.size() - 53), "2SXXXXXXXXXXXXXXXXXXXXXXXX:KSXXXXXXXXXXXXXXXXXXXXXXXX");
    SavedGameRecord r;
    ASSERT_TRUE(ParseSavedGame(text, r));
    EXPECT_TRUE(r.hasNorth);
    EXPECT_EQ(r.north[1], Card("SK"));
}

TEST_F(SavedGameTextTest, ClosingWithoutAHandOrWithNoEmptiesTheRecord) {
    G.SavedGame = "old";
    SaveGameInProgress(false);
    EXPECT_EQ(G.SavedGame, "");
    G.SavedGame = "old";
    G.Dealing = 0;
    SaveGameInProgress(true);
    EXPECT_EQ(G.SavedGame, "");
}

TEST_F(SavedGameTextTest, AHandBeingScoredIsNotSavedAgain) {
    G.Scoring = -1;  // the score is in the records already
    SaveGameInProgress(true);
    EXPECT_EQ(G.SavedGame, "");
}

TEST_F(SavedGameTextTest, HonoursOfTheUnfinishedHandAreTakenBack) {
    G.PlayInProgress = -1;
    G.AboveTheLine[1] = 250;
    G.HonoursPending[1] = 100;
    SaveGameInProgress(true);
    EXPECT_FALSE(G.SavedGame.empty());
    EXPECT_EQ(G.AboveTheLine[1], 150);
}

TEST(SavedGameParse, UnreadableRecords) {
    const char* bad[] = {
        "garbage",
        " 12: 5: 0: 0: X  X  X  X  X  X  X ",                 // no such dealer
        " 12: 1: 0: 0: Q  X  X  X  X  X  X ",                 // no such call
        " 12: 1: 0: 0: P  P ",                                // fewer than seven calls
        " 12: 1: 0: 0: P  P  X  X  X  X  X  X ",              // more than seven
        " 12: 1: 0: 63: P  P  X  X  X  X  X ",                // no such contract
        " 12: 1: 0: 0: P  P  X  X  X  X  X :AS",              // play without a dummy
        " 12: 1: 4: 24: P  P  X  X  X  X  X :AS2HTD9CXXXXXXXXXXXXXXXXX",   // 25 characters
        " 12: 1: 4: 24: P  P  X  X  X  X  X :ZS2HTD9CXXXXXXXXXXXXXXXXXX",  // no such rank
        " 12: 1: 4: 24: P  P  X  X  X  X  X :ASASTD9CXXXXXXXXXXXXXXXXXX",  // a card twice
        " 12: 1: 4: 24: P  P  X  X  X  X  X :ASXX2HXXXXXXXXXXXXXXXXXXXX",  // a card after a gap
        " 12: 1: 4: 24: P  P  X  X  X  X  X :ASXXXXXXXXXXXXXXXXXXXXXXXX:KSXXXXXXXXXXXXXXXXXXXXXXXX",
        " 12: 1: 3: 24: P  P  X  X  X  X  X :ASXXXXXXXXXXXXXXXXXXXXXXXX",  // North's cards missing
        " 99999: 1: 0: 0: X  X  X  X  X  X  X ",
        "-12: 1: 0: 0: X  X  X  X  X  X  X ",
        // The deal after the record: 52 seat digits, thirteen cards a seat, the recorded
        // cards the players' own.
        " 12: 1: 0: 0: X  X  X  X  X  X  X /",
        " 12: 1: 0: 0: X  X  X  X  X  X  X /123412341234123412341234123412341234123412341234123",
        " 12: 1: 0: 0: X  X  X  X  X  X  X /12341234123412341234123412341234123412341234123412345",
        " 12: 1: 0: 0: X  X  X  X  X  X  X /5234123412341234123412341234123412341234123412341234",
        " 12: 1: 0: 0: X  X  X  X  X  X  X /1134123412341234123412341234123412341234123412341234",
        " 12: 1: 0: 0: X  X  X  X  X  X  X/1234123412341234123412341234123412341234123412341234/1",
        // South's two of Clubs (card 1) is East's in this deal.
        " 12: 1: 4: 24: P  P  X  X  X  X  X :2CXXXXXXXXXXXXXXXXXXXXXXXX/4231423142314231423142314231423142314231423142314231",
    };
    for (const char* text : bad) {
        G.SavedGame = text;
        bool unreadable = false;
        EXPECT_FALSE(RestartGame(&unreadable)) << text;
        EXPECT_TRUE(unreadable) << text;
        EXPECT_EQ(G.SavedGame, "") << text;
    }
    G.SavedGame = " 12: 3: 0: 0: X  X  X  X  X  X  X ";
    EXPECT_TRUE(RestartGame());
    EXPECT_EQ(G.HandNumber, 12);
    EXPECT_EQ(G.Dealer, North);
    EXPECT_EQ(G.HumanSeat, South);
    // With its deal.
    SavedGameRecord r;
    ASSERT_TRUE(ParseSavedGame(
        " 12: 1: 4: 24: P  P  X  X  X  X  X :2CXXXXXXXXXXXXXXXXXXXXXXXX/1234123412341234123412341234123412341234123412341234",
        r));
    EXPECT_TRUE(r.hasDeal);
    EXPECT_EQ(r.owner[1], South);
    EXPECT_EQ(r.owner[52], East);
}

// ---------------------------------------------------------------------------
// The replay through the real flow

// Logs every call and card, plays the user's part (calls: the engine's proposal; cards: the
// last legal card of the row, so that they differ from the engine's) and closes the program at
// a chosen turn of the user, saving the game. In a replay it notes whether each card it plays
// was offered as the proposal; `firstTurn` is the first turn the replay leaves to the user.
class ReplayHost : public HeadlessHost {
public:
    std::vector<std::string> log;
    int turns = 0;
    int closeAt = 0;
    std::string saved;
    std::string stopPoint, firstTurn;
    int replayedCards = 0, proposedAsRecorded = 0;
    bool deviate = false, deviated = false;  // play another card than the recorded one

    // The whole position: the deal, the auction, the play so far, the tricks and the pad.
    static std::string Point() {
        auto n = [](int v) { return " " + std::to_string(v); };
        std::string p = "hand" + n(G.HandNumber) + " dealer" + n(G.Dealer) + " round" +
                        n(G.BidRound) + " trick" + n(G.TricksPlayed) + " seat" +
                        n(G.CurrentSeat) + " play" + n(G.PlayInProgress) + " contract" +
                        n(G.Contract) + n(G.DoubleState) + " declarer" + n(G.Declarer) +
                        " won" + n(G.TricksWon[1]) + n(G.TricksWon[2]) + " above" +
                        n(G.AboveTheLine[1]) + n(G.AboveTheLine[2]);
        if (G.PlayInProgress) p += " proposal" + n(G.HumanCard);
        for (int seat = 1; seat <= 4; ++seat) {
            p += " | hand";
            for (int i = 1; i <= 13; ++i) p += n(G.Hand[seat][i]);
            p += " calls";
            for (int round = 1; round <= 7; ++round) p += n(G.Calls[seat][round]);
            p += " played";
            for (int t = 1; t <= 13; ++t) p += n(G.PlayedCard[seat][t]);
            p += " trick" + n(G.TrickCard[seat]);
        }
        for (int card = 1; card <= 52; ++card) p += n(G.CardOwner[card]);
        return p;
    }

    // The settings file as the game keeps it after each deal, call and card: what a crash
    // leaves behind.
    std::string kept;
    std::string keptAtClose;  // as it stood at the closing turn
    void GameProgressed() override { kept = SettingsText(); }

    void KeepAlive() override {
        if (G.AwaitingUser) {
            ++turns;
            if (firstTurn.empty() && !SavedGameReplaying()) firstTurn = Point();
            if (turns == closeAt) {
                stopPoint = Point();
                keptAtClose = kept;
                SaveGameInProgress(true);
                saved = G.SavedGame;
                G.CloseRequested = -1;
                return;
            }
            if (G.PlayInProgress) {
                const int seat = G.CurrentSeat;
                for (int i = 13; i >= 1; --i) {
                    const int card = G.Hand[seat][i];
                    if (!UserMayPlay(seat, card)) continue;
                    if (SavedGameReplaying()) {
                        ++replayedCards;
                        if (G.HumanCard == card) ++proposedAsRecorded;
                        if (deviate && card == G.HumanCard)
                            for (int j = 1; j <= 13; ++j)
                                if (G.Hand[seat][j] != card && UserPlaysCard(seat, G.Hand[seat][j])) {
                                    deviated = true;
                                    return;
                                }
                    }
                    UserPlaysCard(seat, card);
                    return;
                }
            }
        }
        HeadlessHost::KeepAlive();
    }
    TableView& Table() override { return table_; }

private:
    struct LogTable : TableView {
        explicit LogTable(ReplayHost& h) : host(h) {}
        void MakeBidVisible(int seat, int call) override {
            if (call >= 0) host.log.push_back(std::string(1, SeatLetter(seat)) + CallCode(call));
        }
        void ShowTrickCard(int seat, int card) override {
            host.log.push_back(std::string(1, SeatLetter(seat)) + CardCode(card));
        }
        ReplayHost& host;
    } table_{*this};
};

// A fresh program with the options of these tests.
void FreshProgram(ReplayHost& host) {
    ResetAllState();
    SetHost(host);
    G.OneLevelMode = 2;
}

// Deals hand `number` (dealer West) and plays it, closing at the user's turn `closeAt`.
void PlayHand(ReplayHost& host, int number, int closeAt) {
    FreshProgram(host);
    host.closeAt = closeAt;
    G.HandNumber = number;
    G.Dealer = West;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    MenuDeal_Click();
}

TEST(SavedGameReplay, EveryClosingPointResumesAtTheSameTurnWithIdenticalDecisions) {
    int northSouth = 0, eastWest = 0, inAuction = 0, inPlay = 0, replayedByUser = 0;
    for (int number = 1; number <= 8; ++number) {
        ReplayHost whole;
        PlayHand(whole, number, 0);
        if (G.PassCount == 4 && G.TricksPlayed == 0) continue;  // passed out
        ASSERT_EQ(G.TricksPlayed, 13);
        (G.Declarer == North || G.Declarer == South ? northSouth : eastWest)++;
        for (int k = 1; k <= whole.turns; ++k) {
            ReplayHost first;
            PlayHand(first, number, k);
            ASSERT_FALSE(first.saved.empty()) << number << " " << k;
            (std::count(first.saved.begin(), first.saved.end(), ':') == 4 ? inAuction : inPlay)++;
            // The next start: the record alone brings the hand back.
            ReplayHost second;
            FreshProgram(second);
            G.SavedGame = first.saved;
            ASSERT_TRUE(RestartGame()) << first.saved;
            MenuDeal_Click();
            EXPECT_EQ(second.firstTurn, first.stopPoint) << number << " " << k << first.saved;
            EXPECT_EQ(second.log, whole.log) << number << " " << k << first.saved;
            // After the dummy is down the user plays his recorded cards himself, each one
            // offered as the proposal.
            EXPECT_EQ(second.proposedAsRecorded, second.replayedCards) << first.saved;
            replayedByUser += second.replayedCards;
            EXPECT_EQ(second.questions, std::vector<std::string>{}) << first.saved;
            EXPECT_FALSE(SavedGameReplaying());
        }
    }
    EXPECT_GT(northSouth, 0);
    EXPECT_GT(eastWest, 0);
    EXPECT_GT(inAuction, 0);
    EXPECT_GT(inPlay, 0);
    EXPECT_GT(replayedByUser, 0);
}

TEST(SavedGameReplay, ClosingBeforeSouthsSecondCallKeepsTheHand) {
    ReplayHost first;
    PlayHand(first, 1234, 1);  // South's first call
    ASSERT_EQ(first.saved.substr(0, 13), " 1234: 2: 0: ");
    ReplayHost second;
    FreshProgram(second);
    G.SavedGame = first.saved;
    ASSERT_TRUE(RestartGame());
    MenuDeal_Click();
    EXPECT_EQ(G.HandNumber, 1234);
    EXPECT_EQ(second.firstTurn, first.stopPoint);
}

TEST(SavedGameReplay, AnotherCardThanTheRecordedOneEndsTheReplay) {
    ReplayHost first;
    PlayHand(first, 1234, 12);
    ASSERT_EQ(std::count(first.saved.begin(), first.saved.end(), ':'), 5) << first.saved;
    ReplayHost second;
    FreshProgram(second);
    second.deviate = true;
    G.SavedGame = first.saved;
    ASSERT_TRUE(RestartGame());
    MenuDeal_Click();
    // The first replayed card was refused for another; the record had nothing more to offer.
    EXPECT_TRUE(second.deviated);
    EXPECT_EQ(second.replayedCards, 1);
    EXPECT_FALSE(SavedGameReplaying());
    EXPECT_EQ(G.TricksPlayed, 13);
    EXPECT_EQ(second.questions, std::vector<std::string>{});
}

TEST(SavedGameReplay, RecordThatDoesNotFitTheDealIsDiscardedForAFreshHand) {
    // A card South was never dealt in hand 1234: found when the replay reaches it.
    ReplayHost whole;
    PlayHand(whole, 1234, 0);
    ASSERT_EQ(G.TricksPlayed, 13);
    int foreign = 0;
    for (int card = 1; card <= 52 && foreign == 0; ++card)
        if (G.CardOwner[card] == East) foreign = card;
    ReplayHost first;
    PlayHand(first, 1234, 12);
    std::string record = first.saved;
    std::size_t cards = 0;
    for (int colon = 0; colon < 5; ++colon) cards = record.find(':', cards + 1);
    ASSERT_NE(cards, std::string::npos) << record;
    std::string token = std::string{"23456789TJQKA"[CardRank(foreign) - 1],
                                    StrainLetter(CardSuit(foreign))};
    record.replace(cards + 1, 2, token);
    // A record that keeps its deal is refused at once: the card is not South's there.
    {
        ReplayHost early;
        FreshProgram(early);
        G.SavedGame = record;
        bool unreadable = false;
        EXPECT_FALSE(RestartGame(&unreadable));
        EXPECT_TRUE(unreadable);
    }
    // A record of the earlier format, without its deal, is found out when the replay reaches
    // the card.
    ReplayHost second;
    FreshProgram(second);
    G.SavedGame = record.substr(0, record.find('/'));
    ASSERT_TRUE(RestartGame());
    MenuDeal_Click();
    ASSERT_EQ(second.questions.size(), 1u);
    EXPECT_EQ(second.questions[0], "The saved game could not be read and has been discarded.");
    EXPECT_NE(G.HandNumber, 1234);  // a fresh deal was played instead
    EXPECT_FALSE(SavedGameReplaying());
}

// ---------------------------------------------------------------------------
// Every kind of deal comes back exactly: from the settings file as a crash leaves it (kept
// after each deal, call and card) and as the close writes it after Yes.

// North-South strong, so that they declare and the user plays both their hands.
const char* const kStrongNorthSouth =
    "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// A deal read from a file of boards, with its own dealer, as the Open Deal command plays it.
void OpenedDeal(ReplayHost&) {
    int owner[53];
    ASSERT_TRUE(ParseDeal(kStrongNorthSouth, owner).ok);
    SetPickedDeal(OwnersOf(owner), West);
    G.ReplayHand = -1;
    G.KeepDealer = -1;
}

// Cards picked for South, the rest dealt at random by the picking dialog; the dealer kept.
void PickedDeal(ReplayHost&) {
    CardOwners owner{};
    for (const char* card : {"SA", "SK", "SQ", "HA", "HK", "HQ", "DA", "CA"})
        owner[Card(card)] = South;
    DealRandom rnd;
    rnd.Seed(99);
    Fillout(owner, rnd);
    G.Dealer = North;
    SetPickedDeal(owner);
    G.ReplayHand = -1;
    G.KeepDealer = -1;
}

// Same Hand without Same Dealer: every card of the last deal one seat on, the next dealer.
void SameHandAfter(ReplayHost& host) {
    MenuDeal_Click();
    ASSERT_NE(G.CardOwner[1], 0);
    // Options, Same Hand.
    G.Options.SameHand = -1;
    G.ReplayHand = -1;
    G.KeepDealer = 0;
    host.turns = 0;
    host.log.clear();
    host.firstTurn.clear();
}

// After hand 77 its number gives the turned deal too, dealt by the next dealer.
void SameHandTurned(ReplayHost& host) {
    G.HandNumber = 77;
    G.Dealer = West;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    SameHandAfter(host);
}

// After an opened deal no number gives it.
void SameHandTurnedFromOpened(ReplayHost& host) {
    OpenedDeal(host);
    SameHandAfter(host);
}

// The first hand number from `from` whose deal by East Best Hands turns round: a library hand
// whose cards its number alone does not give.
int NumberTurnedByBestHands(int from) {
    for (int number = from;; ++number) {
        ResetAllState();
        G.Dealer = East;
        G.KeepDealer = -1;
        Generator().Seed(static_cast<std::uint64_t>(number));
        DealCards();
        EvaluateHands();
        if (G.SeatInfo[2].Points + G.SeatInfo[4].Points > G.SeatInfo[1].Points + G.SeatInfo[3].Points)
            return number;
    }
}

// A hand chosen from the hand library: its number and dealer, dealt with Best Hands.
void LibraryHand(ReplayHost&) {
    static const int number = NumberTurnedByBestHands(40);
    HandRecord r;
    r.handNumber = number;
    r.dealer = East;
    r.bestWorst = kBestDeal;
    ASSERT_TRUE(SetChosenDeal(r));
}

struct DealKind {
    const char* name;
    void (*setUp)(ReplayHost&);
    bool fromNumber;  // the hand number with the dealer gives the deal
};

// A fresh program reads the settings file and plays the saved game it offers.
void Resume(ReplayHost& host, const std::string& file) {
    FreshProgram(host);
    SettingsParse p = ParseSettings(file);
    ASSERT_TRUE(p.ok) << p.problem;
    ASSERT_FALSE(p.savedGameDiscarded) << file;
    ASSERT_TRUE(RestartGame()) << G.SavedGame;
    MenuDeal_Click();
}

TEST(SavedGameRebuild, EveryKindOfDealComesBackExactlyAfterACrashOrAClose) {
    const DealKind kinds[] = {{"opened", OpenedDeal, false},
                              {"picked", PickedDeal, false},
                              {"same hand", SameHandTurned, true},
                              {"same hand of an opened deal", SameHandTurnedFromOpened, false},
                              {"library", LibraryHand, false}};
    for (const DealKind& kind : kinds) {
        ReplayHost whole;
        FreshProgram(whole);
        kind.setUp(whole);
        const int number = G.HandNumber;
        MenuDeal_Click();
        ASSERT_EQ(G.TricksPlayed, 13) << kind.name;
        // Whether the deal is the one its hand number gives with its dealer.
        int dealt[53];
        std::copy(G.CardOwner, G.CardOwner + 53, dealt);
        const int dealer = G.Dealer;
        ResetAllState();
        G.Dealer = dealer;
        G.KeepDealer = -1;
        Generator().Seed(static_cast<std::uint64_t>(number));
        DealCards();
        EXPECT_EQ(std::equal(dealt + 1, dealt + 53, G.CardOwner + 1), kind.fromNumber) << kind.name;
        // Stopped at every turn of the user, in the auction and in the play.
        for (int k = 1; k <= whole.turns; ++k) {
            ReplayHost first;
            FreshProgram(first);
            kind.setUp(first);
            first.closeAt = k;
            MenuDeal_Click();
            ASSERT_FALSE(first.keptAtClose.empty());
            const std::string closed = SettingsText();  // written by the close after Yes
            for (const auto& [how, file] : {std::pair{" crash", first.keptAtClose},
                                            std::pair{" close", closed}}) {
                ReplayHost second;
                Resume(second, file);
                EXPECT_EQ(second.firstTurn, first.stopPoint) << kind.name << how << " turn " << k;
                EXPECT_EQ(second.log, whole.log) << kind.name << how << " turn " << k;
                EXPECT_EQ(second.questions, std::vector<std::string>{}) << kind.name << how;
                EXPECT_FALSE(SavedGameReplaying());
            }
        }
    }
}

// A resumed deal goes by what it is: one that its hand number gives by that number, any other
// by its own label, never by a number that does not give it.
TEST(SavedGameRebuild, ResumedDealIsCalledByItsNumberOnlyWhenTheNumberGivesIt) {
    const DealKind kinds[] = {{"picked", PickedDeal, false}, {"same hand", SameHandTurned, true}};
    for (const DealKind& kind : kinds) {
        ReplayHost first;
        FreshProgram(first);
        kind.setUp(first);
        first.closeAt = 1;
        MenuDeal_Click();
        const std::string byNumber = "Hand # " + std::to_string(G.HandNumber);
        EXPECT_EQ(DealName(), kind.fromNumber ? byNumber : "Picked deal") << kind.name;
        ReplayHost second;
        Resume(second, SettingsText());
        EXPECT_EQ(DealName(), kind.fromNumber ? byNumber : "Saved deal") << kind.name;
    }
}

// A record written before saved games kept their deal holds only the hand number: the hand
// is dealt again from it.
TEST(SavedGameRebuild, RecordOfTheEarlierFormatStillComesBack) {
    ReplayHost whole;
    PlayHand(whole, 1234, 0);
    for (int k : {1, 3, whole.turns / 2, whole.turns}) {
        ReplayHost first;
        PlayHand(first, 1234, k);
        const std::size_t deal = first.saved.find('/');
        ASSERT_NE(deal, std::string::npos) << first.saved;
        ReplayHost second;
        FreshProgram(second);
        G.SavedGame = first.saved.substr(0, deal);
        ASSERT_TRUE(RestartGame());
        MenuDeal_Click();
        EXPECT_EQ(second.firstTurn, first.stopPoint) << k;
        EXPECT_EQ(second.log, whole.log) << k;
        EXPECT_EQ(second.questions, std::vector<std::string>{}) << k;
    }
}

// While a hand runs the settings file holds it, with the pad as it was before the hand: the
// honours it scored come back with its replay, and a hand given up never earns them.
TEST(SavedGameRebuild, FileKeptDuringTheHandHoldsItsRecordAndThePadBeforeIt) {
    ReplayHost host;
    FreshProgram(host);
    G.HandNumber = 1234;
    G.Dealer = West;
    G.Dealing = -1;
    G.AboveTheLine[1] = 250;
    G.HonoursPending[1] = 100;
    ResetAuctionRecord();
    std::string kept = SettingsText();
    EXPECT_NE(kept.find("\" 1234: 2: 0: 0: X  X  X  X  X  X  X \""), std::string::npos) << kept;
    EXPECT_NE(kept.find("\r\n150,0,0,0\r\n"), std::string::npos) << kept;
    EXPECT_EQ(G.AboveTheLine[1], 250);  // the running hand keeps its honours
    // No hand: the saved game as it stands, the whole pad.
    G.Dealing = 0;
    G.HonoursPending[1] = 0;
    G.SavedGame = "";
    kept = SettingsText();
    EXPECT_NE(kept.find("\r\n0,2,1,0,\"\"\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\r\n250,0,0,0\r\n"), std::string::npos) << kept;
}

}  // namespace
}  // namespace kestrel

// The game window driven through its real widgets, offscreen.
#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "game/saved_game.h"
#include "core/state.h"
#include "ui/card_renderer.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include <QRadioButton>
#include "ui/main_window.h"
#include "table_helpers.h"
#include "ui/qt_host.h"
#include "ui/twips.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("KESTREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

}  // namespace

class GameWindowTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    QStringList questions;

    FormTheHands& Table() { return w->Hands(); }
    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }

    // Plays the user's part in the waits of the hand: `turn` acts at each KeepAlive.
    void Run(const std::function<void()>& turn) {
        // A failed check inside the hand ends it, so that the test cannot hang.
        w->Host().idleHook = [&turn] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            turn();
        };
        G.Options.ShowCompPlay = -1;  // Enter accepts the proposal
        QPoint deck = Table().ImagePixels(0).center();
        QCOMPARE(Table().ImageAt(deck), 0);
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, deck);
        // The deck's click queues the deal; the hand runs inside this call.
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
    }

    // Clicks a card of the row the user plays.
    void ClickCard(int seat, int card) { kestrel::ui::ClickCard(Table(), seat, card); }

    // A card the user may not play now (another suit while holding the suit led), or 0.
    int RenegingCard(int seat) {
        if (G.WinningCard == 0 || CountInSuit(seat, G.SuitLed) == 0) return 0;
        for (int pos = 1; pos <= 13; ++pos) {
            int c = G.Hand[seat][pos];
            if (c != 0 && CardSuit(c) != G.SuitLed) return c;
        }
        return 0;
    }

    int LegalCard(int seat) {
        for (int pos = 1; pos <= 13; ++pos) {
            int c = G.Hand[seat][pos];
            if (c == 0) continue;
            if (G.WinningCard == 0 || CardSuit(c) == G.SuitLed || CountInSuit(seat, G.SuitLed) == 0)
                return c;
        }
        return 0;
    }

    // The user's call through the box: the engine's own call when its button is enabled.
    void MakeCall() {
        ClickProposedCall(*w);
    }

    void PressContinue() {
        QPushButton* b = w->Continue().findChild<QPushButton*>("ComWaitForYou");
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The next deal: strong hands for North and South, so that the auction runs for several
    // rounds with the user calling in each; South deals.
    void PickLongAuction() {
        int owner[53];
        QVERIFY(ParseDeal("S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ "
                          "73.762.J643.7654",
                          owner)
                    .ok);
        for (int card = 1; card <= 52; ++card) G.CardOwner[card] = owner[card];
        G.PickedDeal = -1;
        G.ReplayHand = 0;
        G.Dealer = South;
    }

private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;  // one-level contracts are played: no question box
        // A fixed deal: Same Hand with Same Dealer replays hand 1234.
        G.HandNumber = 1234;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.Dealer = 4;
        w = new MDIKSTR;
        // The window at the size a new window has when KESTREL_TEST_WINDOW is "default" (a
        // second run of these tests), else at the size the tests were written for.
        if (qgetenv("KESTREL_TEST_WINDOW") != "default") w->resize(900, 760);
        w->show();
        w->Load();
        questions.clear();
        w->Host().askHook = [this](const std::string& text, Buttons) {
            questions << QString::fromStdString(text);
            return Answer::Ok;
        };
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void menuCaptionsAndChecks() {
        QCOMPARE(w->windowTitle(), QString("Kestrel"));
        QCOMPARE(Item("MenuDeal")->text(), QString("&Deal"));
        QCOMPARE(Item("MenuExit")->text(), QString("E&xit"));
        QCOMPARE(Item("MenuSetBackgroundColor")->text(), QString("Set &Background Color ..."));
        QCOMPARE(Item("MenuSameHand")->text(), QString("Same Ha&nd"));
        QCOMPARE(Item("MenuDontScoreHand")->text(), QString("Dont &Score Hand"));
        QCOMPARE(Item("MenuFaces")->text(), QString("&Faces"));
        QVERIFY(Item("MenuShowCompBid")->isCheckable());
        QVERIFY(!Item("MenuDeal")->isCheckable());
        QVERIFY(Item("MenuDecideatTime")->isChecked() == false);  // OneLevelMode 2 at start
        QVERIFY(Item("MenuPlayThem")->isChecked());
        // No Test menu.
        QVERIFY(w->findChild<QAction*>("MenuData") == nullptr);
        // The rubbers item.
        Item("MenuClearRubberScores")->trigger();
        QCOMPARE(Item("MenuShowWonLostRubbers")->text(), QString("WE  0\\THEY  0"));
    }

    void bestAndWorstExcludeEachOther() {
        Item("MenuBestHands")->trigger();
        QVERIFY(Item("MenuBestHands")->isChecked());
        QCOMPARE(G.Options.BestHands, -1);
        Item("MenuWorstHands")->trigger();
        QVERIFY(Item("MenuWorstHands")->isChecked());
        QVERIFY(!Item("MenuBestHands")->isChecked());
        QCOMPARE(G.Options.BestHands, 0);
        Item("MenuBestHands")->trigger();
        QVERIFY(!Item("MenuWorstHands")->isChecked());
        QCOMPARE(G.Options.WorstHands, 0);
    }

    void oneLevelGroup() {
        Item("MenuScoreThem")->trigger();
        QVERIFY(Item("MenuScoreThem")->isChecked());
        QVERIFY(!Item("MenuPlayThem")->isChecked());
        QCOMPARE(G.OneLevelMode, 3);
        // Choosing the checked one leaves Decide at Time as the only checked item.
        Item("MenuScoreThem")->trigger();
        QVERIFY(Item("MenuDecideatTime")->isChecked());
        QVERIFY(!Item("MenuScoreThem")->isChecked());
        QVERIFY(!Item("MenuPlayThem")->isChecked());
        QVERIFY(!Item("MenuThrowThem")->isChecked());
        QCOMPARE(G.OneLevelMode, 0);
        Item("MenuThrowThem")->trigger();
        QCOMPARE(G.OneLevelMode, 1);
    }

    void sameHandFollowsReplayHand() {
        // init set ReplayHand; choosing the item turns both off, choosing it again both on.
        Item("MenuSameHand")->trigger();
        QVERIFY(!Item("MenuSameHand")->isChecked());
        QCOMPARE(G.ReplayHand, 0);
        Item("MenuSameHand")->trigger();
        QVERIFY(Item("MenuSameHand")->isChecked());
        QCOMPARE(G.ReplayHand, -1);
    }

    void offenseHelpShowsThePlans() {
        Item("MenuHelpOffense")->trigger();
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.last(),
                 QString("On offensive play the game will play, one of 3 different plans. \r\n"
                         "    Cross Ruff is the plan of choice, take as many tricks with trump as "
                         "possible.\r\n"
                         "    Long Suit Establishment is the second choice, get rid of the trump, "
                         "then play the long suit out\r\n"
                         "    High Cards and Out is the last choice, no trump advantage. \r\n"
                         "    When we run out of leads we move to an End Game plan. "));
    }

    void minimumSize() {
        w->resize(Twips(4000), Twips(3000));
        QCOMPARE(w->size(), QSize(Twips(5500), Twips(4850)));
    }

    void layoutNumbers() {
        // A table 6000 twips wide: cells of 1000 twips, neighbouring cards 200 twips apart.
        Table().resize(400, 480);
        QCOMPARE(Table().CellWidth(), 1000);
        const int s1 = Table().Image(1).rect.left(), s2 = Table().Image(2).rect.left();
        QCOMPARE(s1 - s2, 200);  // South's row runs right to left
        const int n1 = Table().Image(27).rect.left(), n2 = Table().Image(28).rect.left();
        QCOMPARE(n2 - n1, 200);
        QCOMPARE(Table().SouthTop(), 7200 - Table().CellHeight());
        // Faces on: sixteenths, side by side.
        Item("MenuFaces")->trigger();
        Table().resize(400, 480);
        QCOMPARE(Table().CellWidth(), 6000 / 16);
        QCOMPARE(Table().Image(1).rect.left() - Table().Image(2).rect.left(), 375);
    }

    void callsOnTheTable() {
        G.Dealing = -1;
        Table().MakeBidVisible(West, 33);  // 3 Hearts
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(Table().Cell(7 + c).symbol, (c >= 3 && c <= 5) ? Hearts : 14);
        Table().MakeBidVisible(North, 57);  // 7 No Trump
        for (int c = 1; c <= 7; ++c) QCOMPARE(Table().Cell(14 + c).symbol, 5);
        Table().MakeBidVisible(South, Pass);
        QString pass;
        for (int c = 1; c <= 7; ++c) pass += Table().Cell(c).letter.isEmpty() ? "." : Table().Cell(c).letter;
        QCOMPARE(pass, QString(".Pass.."));
    }

    void cardBackChanges() {
        const int start = G.CardBack;
        QPoint deck = Table().ImagePixels(0).center();
        for (int k = 0; k < 13; ++k) {
            QTest::mouseClick(&Table(), Qt::RightButton, {}, deck);
            QTest::mouseClick(&Table(), Qt::LeftButton, {}, deck);
            if (k == 0) QCOMPARE(G.CardBack, start + 1);
        }
        QCOMPARE(G.CardBack, start);
        QVERIFY(!G.HandRunning);
    }

    void biddingBoxButtons() {
        G.Dealing = -1;
        G.HumanSeat = South;
        for (auto& seat : G.Calls)
            for (int& c : seat) c = -1;
        // 1 Heart by West: 1C to 1H disabled, 1S, 1N and level two on enabled; Dbl enabled.
        G.Calls[West][1] = 31;
        G.Contract = 31;
        G.ContractBidder = West;
        w->BidTable().DoHumanBid(Pass);
        auto enabled = [this](int i) { return w->BidTable().Button(i)->isEnabled(); };
        QVERIFY(!enabled(11) && !enabled(21) && !enabled(31));
        QVERIFY(enabled(41) && enabled(51) && enabled(12) && enabled(32));
        QVERIFY(enabled(Double));
        QCOMPARE(w->BidTable().Button(Double)->text(), QString("Dbl"));
        // 1 Heart by North, the user's partner: no double.
        G.Calls[West][1] = -1;
        G.Calls[North][1] = 31;
        G.ContractBidder = North;
        w->BidTable().DoHumanBid(Pass);
        QVERIFY(!enabled(Double));
        // The user's bid doubled: ReDbl.
        G.DoubleState = 1;
        w->BidTable().DoHumanBid(Pass);
        QVERIFY(enabled(Double));
        QCOMPARE(w->BidTable().Button(Double)->text(), QString("ReDbl"));
        // Before any opening: no double.
        G.Contract = 0;
        G.DoubleState = 0;
        w->BidTable().DoHumanBid(Pass);
        QVERIFY(!enabled(Double));
        // With Show Computer Bid the focus is on the proposal.
        G.Options.ShowCompBid = -1;
        w->BidTable().DoHumanBid(42);
        QVERIFY(w->BidTable().Button(42)->hasFocus());
    }

    void fullHandThroughTheWidgets() {
        int calls = 0, cards = 0, refused = 0, entered = 0, continues = 0;
        bool auctionShot = false, playShot = false;
        QString resultCaption;
        Item("MenuShowComputerPlay")->trigger();  // proposals raised; Enter accepts them
        Run([&] {
            if (G.WaitingForContinue) {
                if (G.Scoring) resultCaption = w->Continue().Caption();
                ++continues;
                PressContinue();
                return;
            }
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress) {
                if (!auctionShot) SaveShot(*w, "auction"), auctionShot = true;
                QVERIFY(G.BidTableShown);
                MakeCall();
                QCOMPARE(G.AwaitingUser, 0);
                ++calls;
                return;
            }
            const int seat = G.CurrentSeat;
            if (!playShot && G.TricksPlayed == 2) SaveShot(*w, "play"), playShot = true;
            if (int bad = RenegingCard(seat)) {
                ClickCard(seat, bad);
                QCOMPARE(G.AwaitingUser, -1);  // refused: the wait goes on
                ++refused;
            }
            if (cards % 2 == 0) {
                const int proposal = G.HumanCard;
                QVERIFY(Table().Image(HandIndex(seat, proposal)).raisedBy > 0);
                QTest::keyClick(&Table(), Qt::Key_Return);
                QCOMPARE(G.AwaitingUser, 0);
                QCOMPARE(G.HumanCard, proposal);
                ++entered;
            } else {
                const int card = LegalCard(seat);
                ClickCard(seat, card);
                QCOMPARE(G.AwaitingUser, 0);
                QCOMPARE(G.HumanCard, card);
            }
            ++cards;
        });
        QVERIFY(calls >= 1);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        QCOMPARE(cards, 13);
        QVERIFY(refused >= 1);
        QVERIFY(entered >= 1);
        QVERIFY(continues >= 1);
        QVERIFY(resultCaption.contains("Won") || resultCaption.contains("Set"));
        QVERIFY(Table().Image(0).visible);  // the deck is back
        QVERIFY(!G.HandRunning);
        QVERIFY(questions.isEmpty());
    }

    void rewindInTheFirstTrick() {
        int owners[53] = {};
        int dealer = 0, deals = 0;
        bool rewound = false;
        Run([&] {
            if (G.WaitingForContinue) return PressContinue();
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress) {
                if (G.BidRound == 1 && G.CurrentSeat == South) {  // South's first call
                    ++deals;
                    if (rewound) {
                        // The same deal again, same dealer.
                        for (int c = 1; c <= 52; ++c) QCOMPARE(G.CardOwner[c], owners[c]);
                        QCOMPARE(G.Dealer, dealer);
                        G.CloseRequested = -1;
                        return;
                    }
                }
                MakeCall();
                return;
            }
            if (!rewound && G.TricksPlayed == 0) {
                for (int c = 1; c <= 52; ++c) owners[c] = G.CardOwner[c];
                dealer = G.Dealer;
                QVERIFY(Table().RewindButton()->isVisible());
                QTest::mouseClick(Table().RewindButton(), Qt::LeftButton);
                QCOMPARE(G.PlayInterrupt, -1);
                rewound = true;
                return;
            }
            QTest::keyClick(&Table(), Qt::Key_Return);
        });
        QVERIFY(rewound);
        QCOMPARE(deals, 2);
        QVERIFY(!G.HandRunning);
    }

    void rewindInTrickFive() {
        bool rewound = false;
        int cards = 0;
        Run([&] {
            if (G.WaitingForContinue) return PressContinue();
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress) return MakeCall();
            if (!rewound && G.TricksPlayed == 4) {
                int trick4[5], trick5[5];
                for (int s = 1; s <= 4; ++s) {
                    trick4[s] = G.PlayedCard[s][4];
                    trick5[s] = G.TrickCard[s];
                }
                const int winner3 = G.TrickWinner[3];
                const int won = G.TricksWon[1] + G.TricksWon[2];
                QTest::mouseClick(Table().RewindButton(), Qt::LeftButton);
                rewound = true;
                // Trick 5 so far and the four cards of trick 4 are back in the hands.
                QCOMPARE(G.TricksPlayed, 3);
                QCOMPARE(G.TricksWon[1] + G.TricksWon[2], won - 1);
                for (int s = 1; s <= 4; ++s) {
                    QVERIFY(HandIndex(s, trick4[s]) > 0);
                    QCOMPARE(G.CardPlayed[trick4[s]], 0);
                    if (trick5[s]) QVERIFY(HandIndex(s, trick5[s]) > 0);
                    QCOMPARE(G.TrickCard[s], 0);
                    int n = 0;
                    for (int pos = 1; pos <= 13; ++pos) n += G.Hand[s][pos] != 0;
                    QCOMPARE(n, 10);
                }
                // The winner of trick 3 leads to trick 4 again.
                QCOMPARE(G.Leader, winner3);
                QCOMPARE(G.PlayInterrupt, 1);
                QCOMPARE(G.AwaitingUser, 0);
                return;
            }
            QTest::keyClick(&Table(), Qt::Key_Return);
            ++cards;
        });
        QVERIFY(rewound);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        QVERIFY(cards >= 13);
    }

    void dealDuringAHandStartsAFreshOne() {
        int deals = 0;
        Run([&] {
            if (G.WaitingForContinue) return PressContinue();
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress) {
                if (G.BidRound == 1 && G.CurrentSeat == South) {  // South's first call
                    ++deals;
                    QVERIFY(G.HandRunning);
                    if (deals == 1) {
                        // Deal chosen from the menu in the middle of the auction.
                        Item("MenuDeal")->trigger();
                        return;
                    }
                    // Closing the window during the hand, without saving it, unwinds the
                    // hand without a crash.
                    w->Host().askHook = [this](const std::string& text, Buttons) {
                        questions << QString::fromStdString(text);
                        return Answer::No;
                    };
                    w->close();
                    QCOMPARE(questions.last(), QString(kSavedGameQuestion));
                    return;
                }
                return MakeCall();
            }
            QTest::keyClick(&Table(), Qt::Key_Return);
        });
        QCOMPARE(deals, 2);
        QVERIFY(!G.HandRunning);
        QCoreApplication::processEvents();
        QVERIFY(!w->isVisible());  // the window closed once the hand had unwound
    }

    void cardPicturesAreDistinct() {
        QSet<QByteArray> seen;
        auto key = [](const QPixmap& pm) {
            QImage im = pm.toImage().convertToFormat(QImage::Format_ARGB32);
            return QByteArray(reinterpret_cast<const char*>(im.constBits()), im.sizeInBytes());
        };
        for (int code = 0; code < 52; ++code)
            seen.insert(key(CardPicture(code, kModeFace, QSize(71, 96), 1.0)));
        for (int back = kFirstBack; back <= kLastBack; ++back)
            seen.insert(key(CardPicture(back, kModeBack, QSize(71, 96), 1.0)));
        QCOMPARE(seen.size(), 65);
        // Small faces (Faces option) are distinct too.
        QSet<QByteArray> small;
        for (int code = 0; code < 52; ++code)
            small.insert(key(CardPicture(code, kModeFace, QSize(30, 40), 1.0)));
        QCOMPARE(small.size(), 52);
        // Outside the ranges nothing is drawn.
        QVERIFY(CardPicture(52, kModeFace, QSize(71, 96), 1.0).isNull());
        QVERIFY(CardPicture(66, kModeBack, QSize(71, 96), 1.0).isNull());
        QImage im(80, 100, QImage::Format_ARGB32);
        im.fill(Qt::green);
        QPainter p(&im);
        QVERIFY(cdtDraw(p, 0, 0, 0, kModeFace, Qt::white));
        QVERIFY(!cdtDraw(p, 0, 0, 70, kModeBack, Qt::white));
    }

    void rebidTakesBackTheLastCall() {
        PickLongAuction();
        Item("MenuBidsUp")->trigger();
        QPushButton* rebid = w->BidTable().Button(2);
        QCOMPARE(rebid->text(), QString("rebid"));
        int firstRoundClicks = 0, takenBackIn = 0, askedAgainIn = 0, clearedCells = 0;
        int before[5][8] = {};
        bool compared = false;
        Run([&] {
            if (G.WaitingForContinue) {
                PressContinue();
                return;
            }
            if (!G.AwaitingUser) return;
            if (G.PlayInProgress) {
                QTest::keyClick(&Table(), Qt::Key_Return);
                return;
            }
            // In the first round there is nothing to take back: the turn goes on.
            if (G.BidRound == 1 && firstRoundClicks == 0) {
                ++firstRoundClicks;
                QTest::mouseClick(rebid, Qt::LeftButton);
                QCOMPARE(G.AwaitingUser, -1);
                QCOMPARE(G.BidRound, 1);
            }
            if (G.BidRound == 2 && takenBackIn == 0) {
                // The auction as it stands, then "rebid".
                for (int seat = 1; seat <= 4; ++seat)
                    for (int r = 0; r <= 7; ++r) before[seat][r] = G.Calls[seat][r];
                takenBackIn = 2;
                QTest::mouseClick(rebid, Qt::LeftButton);
                return;
            }
            if (takenBackIn && !askedAgainIn) {
                // Asked again for his round-1 call, as dealer: nothing is shown yet.
                askedAgainIn = G.BidRound;
                QCOMPARE(G.CurrentSeat, int(South));
                for (int i = 1; i <= 28; ++i)
                    if (w->AllBids().CellText(i).trimmed().isEmpty()) ++clearedCells;
                for (int seat = 1; seat <= 4; ++seat)
                    for (int r = 1; r <= 7; ++r)
                        if (!(seat == South && r == 1)) QCOMPARE(G.Calls[seat][r], -1);
            }
            // The same calls again: the computer's calls come out as they were.
            if (askedAgainIn && G.BidRound == 2 && !compared) {
                for (int seat = 1; seat <= 4; ++seat)
                    for (int r = 0; r <= 7; ++r)
                        if (!(seat == South && r == 2)) QCOMPARE(G.Calls[seat][r], before[seat][r]);
                compared = true;
            }
            MakeCall();
        });
        QCOMPARE(firstRoundClicks, 1);
        QCOMPARE(takenBackIn, 2);
        QCOMPARE(askedAgainIn, 1);
        QCOMPARE(clearedCells, 28);
        QVERIFY(compared);
    }

    void rightButtonShowsTheMeaningOfACall() {
        PickLongAuction();
        Item("MenuWhy")->trigger();
        QVERIFY(G.WhyShown);
        int queries = 0;
        Run([&] {
            if (G.WaitingForContinue) {
                PressContinue();
                return;
            }
            if (!G.AwaitingUser) return;
            if (G.PlayInProgress) {
                QTest::keyClick(&Table(), Qt::Key_Return);
                return;
            }
            if (queries == 0) {
                ++queries;
                const int proposal = G.Calls[South][G.BidRound];
                const int opener = G.Opener, overcaller = G.Overcaller;
                w->Why().OptionWhy()->setChecked(true);
                QPushButton* threeNoTrump = w->BidTable().Button(53);
                QTest::mouseClick(threeNoTrump, Qt::RightButton);
                // No call is made: still the user's turn, the proposal still in place.
                QCOMPARE(G.AwaitingUser, -1);
                QCOMPARE(G.Calls[South][G.BidRound], proposal);
                QCOMPARE(G.Opener, opener);
                QCOMPARE(G.Overcaller, overcaller);
                // The meanings, the user's 3 No Trump last, with What selected.
                QVERIFY(w->Why().OptionWhat()->isChecked());
                QVERIFY(!G.HumanWhatText.empty());
                QCOMPARE(w->Why().Text(),
                         QString::fromStdString(G.AuctionWhatText + G.HumanWhatText));
                QVERIFY(threeNoTrump->hasFocus());
                // "rebid" has no query.
                const std::string what = G.HumanWhatText;
                QTest::mouseClick(w->BidTable().Button(2), Qt::RightButton);
                QCOMPARE(G.HumanWhatText, what);
            }
            MakeCall();
        });
        QCOMPARE(queries, 1);
    }

    void whyTextOfTheUsersTurn() {
        Item("MenuWhy")->trigger();
        G.Dealing = -1;
        G.HumanSeat = South;
        G.AuctionWhatText = "What. ";
        G.HumanWhatText = "";
        FormWhy& why = w->Why();
        auto text = [&] { return why.Text().toStdString(); };
        G.WhyText = "Because of this and that. ";
        why.OptionWhatWhy()->setChecked(true);
        w->BidTable().DoHumanBid(Pass);
        QCOMPARE(text(), std::string("What. \nBecause of this and that. "));
        why.OptionWhyWhat()->setChecked(true);
        w->BidTable().DoHumanBid(Pass);
        QCOMPARE(text(), std::string("Because of this and that. \nWhat. "));
        why.OptionWhat()->setChecked(true);
        w->BidTable().DoHumanBid(Pass);
        QCOMPARE(text(), std::string("What. "));
        // Why alone, with hardly any reason: the apology comes first.
        why.OptionWhy()->setChecked(true);
        G.WhyText = "Pass. ";
        w->BidTable().DoHumanBid(Pass);
        QCOMPARE(text(), std::string("I am sorry I failed you on this logic I hope to clean up all "
                                     "these hole on a future Demo.Pass. "));
        G.Dealing = 0;
    }

    void whyClosesWhenTheWindowIsTooSmallForBoth() {
        Item("MenuWhy")->trigger();
        QVERIFY(G.WhyShown);
        QVERIFY(w->SubWindow(Window::Why)->isVisible());
        w->resize(Twips(5500), Twips(4850));
        QCoreApplication::processEvents();
        QCOMPARE(G.WhyShown, 0);
        QVERIFY(!Item("MenuWhy")->isChecked());
        QVERIFY(!w->SubWindow(Window::Why)->isVisible());
        // The card table has the whole width again.
        QCOMPARE(w->SubWindow(Window::Hands)->width(), w->Area().viewport()->width());
    }

    void idleWaitDoesNotSpin() {
        // Nothing happens for 400 ms but one late event: a wait that woke on a clock would go
        // round a dozen times or more, one that sleeps until an event a few times.
        bool arrived = false;
        QTimer::singleShot(400, [&] { arrived = true; });
        const long before = w->Host().keepAliveCount;
        while (!arrived) w->Host().KeepAlive();
        const long rounds = w->Host().keepAliveCount - before;
        QVERIFY2(rounds <= 5, qPrintable(QString::number(rounds)));
    }

    void userWaitSleepsUntilAnEvent_data() {
        QTest::addColumn<bool>("card");
        QTest::newRow("call") << false;
        QTest::newRow("card") << true;
    }

    void userWaitSleepsUntilAnEvent() {
        QFETCH(bool, card);
        // The user's turn comes and he does nothing for a second; then one event closes the
        // program. The wait sleeps through the second (a few turns for the events already
        // waiting) instead of turning on a clock, some 40 times.
        long first = -1, turns = -1;
        Run([&] {
            if (first >= 0) return;
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"),
                                  Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser) return;
            if (bool(G.PlayInProgress) == card) {
                first = w->Host().keepAliveCount;
                QTimer::singleShot(1000, w, [&] {
                    turns = w->Host().keepAliveCount - first;
                    G.CloseRequested = -1;
                });
            } else if (G.PlayInProgress) {
                QTest::keyClick(&Table(), Qt::Key_Return);
            } else {
                ClickProposedCall(*w);
            }
        });
        QVERIFY(first >= 0);
        QVERIFY2(turns >= 1 && turns <= 10, qPrintable(QString::number(turns)));
    }

    void pauseEndsOnTimeWithoutWakingOnAClock() {
        // A late event, so that a pause whose own timer never fired would still end, too late.
        QTimer::singleShot(3000, w, [] {});
        QElapsedTimer clock;
        clock.start();
        const long before = w->Host().keepAliveCount;
        Pause(50);
        const qint64 ms = clock.elapsed();
        const long turns = w->Host().keepAliveCount - before;
        // Half a second to the hundredth: not sooner (the clock reads whole hundredths), and
        // not at some much later wake-up.
        QVERIFY2(ms >= 490 && ms < 3000, qPrintable(QString::number(ms)));
        QVERIFY2(turns <= 8, qPrintable(QString::number(turns)));
        // A pause below a tenth of a second does not wait at all.
        const long idle = w->Host().keepAliveCount;
        Pause(9);
        QCOMPARE(w->Host().keepAliveCount, idle);
    }

    void pauseDeadlineAcrossMidnight_data() {
        QTest::addColumn<long>("deadline");
        QTest::addColumn<long>("nowMs");
        QTest::addColumn<long>("left");
        constexpr long kDay = 24L * 60 * 60 * 100;  // hundredths
        QTest::newRow("ahead") << 150L << 1000L << 500L;
        QTest::newRow("reached") << 150L << 1500L << 0L;
        QTest::newRow("passed") << 150L << 1730L << -230L;
        QTest::newRow("after midnight") << 20L << kDay * 10 - 300 << 500L;
        QTest::newRow("passed before midnight") << kDay - 10 << 200L << -300L;
    }

    void pauseDeadlineAcrossMidnight() {
        QFETCH(long, deadline);
        QFETCH(long, nowMs);
        QFETCH(long, left);
        QCOMPARE(MillisecondsLeft(deadline, nowMs), left);
    }
};

QTEST_MAIN(GameWindowTest)
#include "game_window_test.moc"

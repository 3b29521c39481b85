// The expert bidding in the game window: its two Options items and the settings file, the
// user's proposal from the expert, the game going on while an expert thinks about a call (the
// menus open, the table repaints; Deal, rebid and closing drop the search), and a saved game
// that comes back with the same calls.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "analysis/coach.h"
#include "analysis/expert_bidding.h"
#include "analysis/expert_play.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/thinking.h"
#include "game/saved_game.h"
#include "table_helpers.h"
#include "ui/form_bid_table.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Strong hands for North and South, nothing for East and West; South deals.
const char* const kDeal = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// The calls so far, round by round from the dealer's seat on.
QString Auction() {
    QString s;
    for (int round = 1; round <= 7; ++round)
        for (int i = 0; i < 4; ++i) s += " " + QString::number(G.Calls[PlayerAt(G.Dealer, i)][round]);
    return s;
}

// Nothing called yet but the user's proposal for his first call.
bool OnlyTheUsersFirstProposal() {
    for (int seat = 1; seat <= 4; ++seat)
        for (int round = 1; round <= 7; ++round)
            if (G.Calls[seat][round] != -1 && !(seat == South && round == 1)) return false;
    return G.Calls[South][1] >= 0;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class ExpertBiddingWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MDIKSTR* w = nullptr;
    QTimer poll;  // acts while a search runs, as a user's click would arrive
    // The answer to the question about keeping the game on closing, and whether to take the
    // saved game offered at the start.
    Answer keepGame = Answer::No, takeSavedGame = Answer::No;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QStringList Lines() { return SettingsFileLines(dir.path()); }

    // The game window as the program starts it, with the settings file of the test and the
    // expert dealing `layouts` layouts a call. `idle` plays the user's part from the start (a
    // saved game may start at once).
    void Open(int layouts, const std::function<void()>& idle = nullptr) {
        ResetAllState();
        w = new MDIKSTR;
        w->show();
        w->biddingConfig.layouts = layouts;
        w->Host().askHook = [this](const std::string& text, Buttons) {
            if (text == kSavedGameQuestion) return keepGame;
            if (text == kSavedGameOffer) return takeSavedGame;
            return Answer::No;
        };
        w->Host().idleHook = idle;
        QVERIFY(w->StartUp());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->StartUpOffered());
        // No pauses between the calls: the thinking is what the tests wait for.
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
    }

    // The user's part: `each` runs first at every wait and sets its flag when it has acted
    // itself; otherwise the proposed call is clicked, the proposed card played with Enter and
    // Continue pressed, so that a hand always comes to its end. A failed check ends the hand.
    using Each = std::function<void(bool& acted)>;
    std::function<void()> Player(const Each& each) {
        return [this, each] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            bool acted = false;
            if (each) each(acted);
            if (acted || QTest::currentTestFailed()) return;
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"), Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress)
                ClickProposedCall(*w);
            else
                QTest::keyClick(&w->Hands(), Qt::Key_Return);
        };
    }

    // Plays the test's deal, South dealing, until `each` ends the hand.
    void Play(const Each& each) {
        PickTestDeal(kDeal, South);
        G.Options.ShowCompPlay = -1;  // Enter plays the proposed card
        w->Host().idleHook = Player(each);
        Item("MenuDeal")->trigger();
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        poll.stop();
        poll.disconnect();
    }

    // A computer player (not the user's proposal) thinks about its call.
    static bool ComputerThinksAboutACall() {
        return ThinkingNow() && G.Dealing && !G.PlayInProgress && G.CurrentSeat != South;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv(kSettingsDirVariable, dir.path().toLocal8Bit());
        poll.setInterval(5);
    }

    void init() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        keepGame = takeSavedGame = Answer::No;
    }

    void cleanup() {
        delete w;
        w = nullptr;
        SetExpertBidding(0);
        SetExpertSides(0);
    }

    // Both items start off; each sets its own side and leaves the card play alone; both are
    // kept in the 21st line of the settings file and come back at the next start.
    void menuItemsSwitchTheSidesAndAreKept() {
        Open(32);
        QAction* north = Item("MenuExpertBiddingNorth");
        QAction* opponents = Item("MenuExpertBiddingOpponents");
        QVERIFY(north && opponents);
        QCOMPARE(north->text().remove('&'), QString("Expert Bidding for North"));
        QCOMPARE(opponents->text().remove('&'), QString("Expert Bidding for the Opponents"));
        QVERIFY(north->isCheckable() && !north->isChecked() && !opponents->isChecked());
        QCOMPARE(ExpertBiddingSides(), 0);
        QCOMPARE(Lines().size(), 23);
        QCOMPARE(Lines()[20], QString("0,0"));
        opponents->trigger();
        QCOMPARE(ExpertBiddingSides(), 2);
        north->trigger();
        QCOMPARE(ExpertBiddingSides(), 3);
        opponents->trigger();
        QCOMPARE(ExpertBiddingSides(), 1);
        QCOMPARE(ExpertSides(), 0);
        QVERIFY(!Item("MenuExpertNorth")->isChecked());
        w->close();
        QCOMPARE(Lines()[20], QString("-1,0"));
        QCOMPARE(Lines()[18], QString("0,0"));
        delete w;
        w = nullptr;
        SetExpertBidding(0);
        Open(32);
        QVERIFY(Item("MenuExpertBiddingNorth")->isChecked());
        QVERIFY(!Item("MenuExpertBiddingOpponents")->isChecked());
        QCOMPARE(ExpertBiddingSides(), 1);
    }

    // With North's expert on, the user's proposal is the expert's call, and the Why window
    // shows the expert's text for it: the simulation first, the rules' reasons after it.
    void proposalIsTheExpertsCallAndText() {
        Open(8);
        Item("MenuExpertBiddingNorth")->trigger();
        Item("MenuWhy")->trigger();
        const int chosenBefore = ExpertBiddingStats().cards;
        int turns = 0;
        Play([&](bool&) {
            if (!G.AwaitingUser || !G.Dealing || G.PlayInProgress || G.CurrentSeat != South) return;
            const std::string why = G.WhyText;
            const int proposal = G.Calls[South][G.BidRound];
            QVERIFY2(why.rfind("In 8 layouts ", 0) == 0, why.c_str());
            QVERIFY2(why.find(", " + CallWords(proposal)) != std::string::npos, why.c_str());
            QVERIFY2(why.find(" The rules say: ") != std::string::npos, why.c_str());
            QCOMPARE(w->Why().Text(), QString::fromStdString(why).replace("\r\n", "\n"));
            if (++turns == 2) G.CloseRequested = -1;
        });
        QCOMPARE(turns, 2);
        // North's call and the user's two proposals at least.
        QVERIFY(ExpertBiddingStats().cards >= chosenBefore + 3);
    }

    // While an opponent's expert thinks, the Options menu opens from the menu bar and the
    // table repaints; then Deal drops the search, makes none of its call, and deals anew.
    void menusAndRepaintDuringASearchThenDeal() {
        Open(400);
        Item("MenuExpertBiddingOpponents")->trigger();
        QMenu* options = w->findChild<QMenu*>("MenuOptions");
        PaintCounter counter;
        w->Hands().installEventFilter(&counter);
        int step = 0, thinker = 0, round = 0, chosen = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (step == 0 && ComputerThinksAboutACall()) {
                step = 1;
                thinker = G.CurrentSeat, round = G.BidRound;
                chosen = ExpertBiddingStats().cards;
                // The player opens the Options menu, and something asks for a repaint.
                QMenuBar* bar = w->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options->menuAction()).center());
                counter.paints = 0;
                w->Hands().update();
            } else if (step == 1) {
                if (!options->isVisible() || counter.paints == 0) return;
                // Still the same search: the menu and the paint were served beside it.
                QVERIFY(ThinkingNow());
                QCOMPARE(G.CurrentSeat, thinker);
                QCOMPARE(G.BidRound, round);
                QTest::keyClick(options, Qt::Key_Escape);
                step = 2;
                // The same deal again, South dealing: his first turn comes before any search.
                PickTestDeal(kDeal, South);
                Item("MenuDeal")->trigger();
            }
        });
        poll.start();
        bool newHand = false;
        Play([&](bool& acted) {
            if (step < 2 || newHand || !G.AwaitingUser || !G.Dealing || G.PlayInProgress) return;
            // The new hand's first turn (the old one's next was in round 2): the search has
            // ended without choosing a call.
            newHand = true;
            QVERIFY(!ThinkingNow());
            QVERIFY(OnlyTheUsersFirstProposal());
            QCOMPARE(ExpertBiddingStats().cards, chosen);
            G.CloseRequested = -1;
            acted = true;
        });
        w->Hands().removeEventFilter(&counter);
        QCOMPARE(step, 2);
        QVERIFY(newHand);
        QVERIFY(!options->isVisible());
    }

    // The opponents' item unchecked while West's expert thinks: the search runs to its end
    // and makes West's call; East's call, the next, is the rules' own.
    void switchedOffDuringASearchTheNextCallFollows() {
        Open(40);
        Item("MenuExpertBiddingOpponents")->trigger();
        bool switched = false;
        int chosen = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (switched || !ComputerThinksAboutACall()) return;
            QCOMPARE(G.CurrentSeat, West);
            switched = true;
            chosen = ExpertBiddingStats().cards;
            Item("MenuExpertBiddingOpponents")->trigger();
            QVERIFY(!Item("MenuExpertBiddingOpponents")->isChecked());
        });
        poll.start();
        bool checked = false;
        Play([&](bool& acted) {
            if (!switched || checked || !G.AwaitingUser || G.BidRound < 2) return;
            checked = true;
            QCOMPARE(ExpertBiddingSides(), 0);
            QCOMPARE(ExpertBiddingStats().cards, chosen + 1);
            QVERIFY(G.Calls[West][1] >= 0 && G.Calls[East][1] >= 0);
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(switched);
        QVERIFY(checked);
    }

    // rebid while West's expert thinks about its call after the user's first call: the search
    // is dropped and its call never made, the user is asked for his first call again, and the
    // auction goes on to its end.
    void rebidDuringASearchTakesBackTheUsersLastCall() {
        Open(400);
        Item("MenuExpertBiddingOpponents")->trigger();
        bool takenBack = false, askedAgain = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (takenBack || !ComputerThinksAboutACall()) return;
            QCOMPARE(G.CurrentSeat, West);
            QCOMPARE(G.BidRound, 1);
            QVERIFY(G.Calls[South][1] >= 0);
            QTest::mouseClick(w->BidTable().Button(2), Qt::LeftButton);
            QCOMPARE(G.PlayInterrupt, -1);
            takenBack = true;
        });
        poll.start();
        bool played = false;
        Play([&](bool& acted) {
            if (!takenBack || !G.AwaitingUser) return;
            if (!askedAgain) {
                // Back at the user's first turn: West's call was never made.
                askedAgain = true;
                QVERIFY(!ThinkingNow());
                QCOMPARE(G.CurrentSeat, South);
                QCOMPARE(G.BidRound, 1);
                QCOMPARE(G.PlayInterrupt, 0);
                QVERIFY(OnlyTheUsersFirstProposal());
                // The rest of the auction with a quicker expert.
                w->biddingConfig.layouts = 4;
                Item("MenuExpertBiddingOpponents")->trigger();
                Item("MenuExpertBiddingOpponents")->trigger();
                QCOMPARE(ExpertBiddingSides(), 2);
                return;
            }
            if (G.PlayInProgress) {
                // The auction went on to a contract.
                played = true;
                QVERIFY(G.Contract > 10);
                G.CloseRequested = -1;
                acted = true;
            }
        });
        QVERIFY(takenBack);
        QVERIFY(askedAgain);
        QVERIFY(played);
    }

    // Closing while an opponent's expert thinks: the hand unwinds, the search ends, the game is
    // kept with the user's call, and the window closes.
    void closingDuringASearchKeepsTheGame() {
        Open(400);
        Item("MenuExpertBiddingOpponents")->trigger();
        keepGame = Answer::Yes;
        bool closed = false;
        int call = -1;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (closed || !ComputerThinksAboutACall()) return;
            closed = true;
            call = G.Calls[South][1];
            w->close();
        });
        poll.start();
        Play(nullptr);
        QVERIFY(closed);
        QVERIFY(!ThinkingNow());
        QVERIFY(!G.HandRunning);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(Lines()[20], QString("0,-1"));
        // The record: the hand, then South's first call and no call for the rounds after.
        QVERIFY(call >= 0);
        SavedGameRecord r;
        QVERIFY(ParseSavedGame(Lines()[1].section('"', 1, 1).toStdString(), r));
        QCOMPARE(r.calls[1], call);
        QCOMPARE(r.calls[2], -1);
    }

    // A game kept during the auction with the experts bidding for both sides comes back with
    // the same calls, and the same proposal and reasons for the user's turn.
    void savedGameComesBackWithTheSameCalls() {
        Open(6);
        Item("MenuExpertBiddingNorth")->trigger();
        Item("MenuExpertBiddingOpponents")->trigger();
        keepGame = Answer::Yes;
        QString atClose;
        std::string whyAtClose;
        const int chosenFirst = ExpertBiddingStats().cards;
        Play([&](bool& acted) {
            if (!atClose.isEmpty() || !G.AwaitingUser || G.PlayInProgress || G.BidRound < 2) return;
            atClose = Auction();
            whyAtClose = G.WhyText;
            w->close();
            acted = true;
        });
        QTRY_VERIFY(!w->isVisible());
        QVERIFY2(!atClose.isEmpty(), "the auction gives the user a second turn");
        QVERIFY(ExpertBiddingStats().cards > chosenFirst);
        delete w;
        w = nullptr;
        SetExpertBidding(0);  // nothing chosen before is remembered

        takeSavedGame = Answer::Yes;
        QString atResume;
        std::string whyAtResume;
        const int chosenBefore = ExpertBiddingStats().cards;
        Open(6, Player([&](bool& acted) {
            if (!atResume.isEmpty() || !G.AwaitingUser || SavedGameReplaying()) return;
            atResume = Auction();
            whyAtResume = G.WhyText;
            G.CloseRequested = -1;
            acted = true;
        }));
        QVERIFY(Item("MenuExpertBiddingNorth")->isChecked());
        QVERIFY(Item("MenuExpertBiddingOpponents")->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!atResume.isEmpty(), 60000);
        w->Host().idleHook = nullptr;
        QCOMPARE(atResume, atClose);
        QCOMPARE(QString::fromStdString(whyAtResume), QString::fromStdString(whyAtClose));
        // The computer's calls were chosen again by the experts.
        QVERIFY(ExpertBiddingStats().cards > chosenBefore);
    }
};

QTEST_MAIN(ExpertBiddingWindowTest)
#include "expert_bidding_window_test.moc"

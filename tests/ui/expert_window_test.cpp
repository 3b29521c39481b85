// The expert card play in the game window: its two Options items and the settings file, the
// user's proposal from the expert, and the game going on (Deal, OOP'S, closing) while an
// expert thinks.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "analysis/expert_play.h"
#include "core/cards.h"
#include "game/flow.h"
#include "core/state.h"
#include "core/thinking.h"
#include "table_helpers.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Strong hands for North and South; South deals.
const char* const kDeal = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// The cards of the play as they stand: tricks, the trick on the table, the hands.
QString Cards() {
    QString s = QString("trick %1 won %2-%3 leader %4 |").arg(G.TricksPlayed).arg(G.TricksWon[1])
                    .arg(G.TricksWon[2]).arg(G.Leader);
    for (int seat = 1; seat <= 4; ++seat) s += " " + QString::number(G.TrickCard[seat]);
    for (int seat = 1; seat <= 4; ++seat) {
        s += " |";
        for (int i = 1; i <= 13; ++i) s += " " + QString::number(G.Hand[seat][i]);
    }
    return s;
}

// Fixed layouts: the expert's choice can be worked out again, and a search lasts long enough
// for the user to act in it.
ExpertConfig Layouts(int n) {
    ExpertConfig c;
    c.fixedLayouts = n;
    return c;
}

}  // namespace

class ExpertWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MDIKSTR* w = nullptr;
    QTimer poll;  // acts while a search runs, as a user's click would arrive

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QStringList Lines() { return SettingsFileLines(dir.path()); }

    // The game window as the program starts it, with the settings file of the test.
    void Open() {
        ResetAllState();
        w = new MDIKSTR;
        w->show();
        // No walk-through, no saved game kept on closing.
        w->Host().askHook = [](const std::string&, Buttons) { return Answer::No; };
        w->StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->StartUpOffered());
        // No pauses between the calls and cards: the thinking is what the tests wait for.
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
    }

    // Plays the picked deal as the user: proposals accepted, Continue pressed; `each` runs first
    // at every wait. Returns when the hand has ended or been stopped.
    void Play(const std::function<void()>& each) {
        PickTestDeal(kDeal, South);
        G.Options.ShowCompPlay = -1;
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (each) each();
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
        Item("MenuDeal")->trigger();
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        poll.stop();
        poll.disconnect();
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
    }

    void cleanup() {
        delete w;
        w = nullptr;
        SetExpertSides(0);
    }

    // Both items start off; each sets its own side, and both are kept in the settings file
    // and come back at the next start.
    void menuItemsSwitchTheSidesAndAreKept() {
        Open();
        QAction* north = Item("MenuExpertNorth");
        QAction* opponents = Item("MenuExpertOpponents");
        QVERIFY(north && opponents);
        QCOMPARE(north->text(), QString("&Expert Card Play for North"));
        QCOMPARE(opponents->text(), QString("Expert Card Play for the &Opponents"));
        QVERIFY(north->isCheckable() && !north->isChecked() && !opponents->isChecked());
        QCOMPARE(ExpertSides(), 0);
        QCOMPARE(Lines().size(), 23);
        QCOMPARE(Lines()[18], QString("0,0"));
        opponents->trigger();
        QCOMPARE(ExpertSides(), 2);
        north->trigger();
        QCOMPARE(ExpertSides(), 3);
        opponents->trigger();
        QCOMPARE(ExpertSides(), 1);
        w->close();
        QCOMPARE(Lines()[18], QString("-1,0"));
        delete w;
        w = nullptr;
        SetExpertSides(0);
        Open();
        QVERIFY(Item("MenuExpertNorth")->isChecked());
        QVERIFY(!Item("MenuExpertOpponents")->isChecked());
        QCOMPARE(ExpertSides(), 1);
    }

    // With North's expert on, the user's proposal is the expert's card, and the Why window
    // shows the expert's text for it.
    void proposalIsTheExpertsCardAndText() {
        Open();
        w->expertConfig = Layouts(12);
        Item("MenuExpertNorth")->trigger();
        Item("MenuWhy")->trigger();
        bool checked = false;
        Play([&] {
            if (checked || !G.AwaitingUser || !G.PlayInProgress || G.TricksPlayed < 1) return;
            checked = true;
            const int seat = G.CurrentSeat;
            const std::string why = G.WhyText;
            QVERIFY2(why.rfind("In 12 layouts ", 0) == 0, why.c_str());
            // The window shows the line breaks of the text as plain ones.
            QCOMPARE(w->Why().Text(), QString::fromStdString(why).replace("\r\n", "\n"));
            // The same search on the game's layouts, given the rules' card, gives the same card
            // and the same text.
            const std::size_t at = why.find(" The rules say: ");
            const std::string rulesWhy = at == std::string::npos ? "" : why.substr(at + 16);
            bool found = false;
            for (int i = 1; i <= 13 && !found; ++i) {
                const int rules = G.Hand[seat][i];
                if (rules == 0 || !UserMayPlay(seat, rules)) continue;
                const ExpertView view = ExpertViewFromState(seat);
                const int viewer = seat == G.Dummy ? G.Declarer : seat;
                ExpertChoice c = ChooseExpertCard(view, rules, Layouts(12), SampleForPlay(view, Layouts(12), viewer));
                found = c.Text(rulesWhy) == why && c.card == G.HumanCard;
            }
            QVERIFY2(found, why.c_str());
            G.CloseRequested = -1;
        });
        QVERIFY(checked);
    }

    // The game's own setting: the expert's card does not depend on how fast the machine is, so
    // a saved game, played again on opening, gets the computer's cards it had.
    void gameChoosesTheSameCardsOnASlowOrFastMachine() {
        Open();
        Item("MenuExpertNorth")->trigger();
        bool checked = false;
        Play([&] {
            if (checked || !G.AwaitingUser || !G.PlayInProgress || G.TricksPlayed < 1) return;
            checked = true;
            const int seat = G.CurrentSeat;
            QVERIFY2(G.WhyText.rfind("In 40 layouts ", 0) == 0, G.WhyText.c_str());
            ExpertConfig slow = w->expertConfig, fast = w->expertConfig;
            slow.budgetSeconds = 0;    // no time for more than the least
            fast.budgetSeconds = 1e9;  // time for as many as it likes
            const ExpertView view = ExpertViewFromState(seat);
            const ExpertChoice a = ChooseExpertCard(view, G.HumanCard, slow);
            const ExpertChoice b = ChooseExpertCard(view, G.HumanCard, fast);
            QCOMPARE(a.layouts, b.layouts);
            QCOMPARE(a.card, b.card);
            QCOMPARE(a.Text("x"), b.Text("x"));
            G.CloseRequested = -1;
        });
        QVERIFY(checked);
    }

    // Deal while the opponents' expert thinks: the search stops, the new hand is dealt.
    void dealDuringASearchStartsTheNewHand() {
        Open();
        w->expertConfig = Layouts(400);
        Item("MenuExpertOpponents")->trigger();
        bool requested = false, newHand = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (requested || !ThinkingNow()) return;
            requested = true;
            Item("MenuDeal")->trigger();
        });
        poll.start();
        Play([&] {
            if (!requested || newHand) return;
            if (G.Dealing && !G.PlayInProgress) {
                newHand = true;
                QVERIFY(!ThinkingNow());
                QCOMPARE(G.TricksPlayed, 0);
                G.CloseRequested = -1;
            }
        });
        QVERIFY(requested);
        QVERIFY(newHand);
    }

    // OOP'S while an expert thinks: the cards go back and nothing of the search is played; the
    // play goes on from the take-back.
    void takeBackDuringASearchPlaysNothingOfIt() {
        Open();
        w->expertConfig = Layouts(20);
        Item("MenuExpertNorth")->trigger();
        Item("MenuExpertOpponents")->trigger();
        QString afterTakeBack;
        bool compared = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            QPushButton* oops = w->Hands().findChild<QPushButton*>("ComRewind");
            if (!afterTakeBack.isEmpty() || !ThinkingNow() || G.TricksPlayed < 2 || !oops->isVisible()) return;
            QTest::mouseClick(oops, Qt::LeftButton);
            QVERIFY(G.PlayInterrupt != 0);
            afterTakeBack = Cards();
        });
        poll.start();
        Play([&] {
            // The flow has taken the take-back in (the interrupt read) and waits again: every
            // card is the expert's, so nothing has been played since.
            if (afterTakeBack.isEmpty() || compared || G.PlayInterrupt != 0) return;
            compared = true;
            QCOMPARE(Cards(), afterTakeBack);
            G.CloseRequested = -1;
        });
        QVERIFY(!afterTakeBack.isEmpty());
        QVERIFY(compared);
    }

    // Closing while an expert thinks: the hand unwinds, the search ends, the window closes.
    void closingDuringASearch() {
        Open();
        w->expertConfig = Layouts(400);
        Item("MenuExpertOpponents")->trigger();
        bool closed = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (closed || !ThinkingNow()) return;
            closed = true;
            w->close();
        });
        poll.start();
        Play(nullptr);
        QVERIFY(closed);
        QVERIFY(!ThinkingNow());
        QVERIFY(!G.HandRunning);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(Lines()[18], QString("0,-1"));
    }
};

QTEST_MAIN(ExpertWindowTest)
#include "expert_window_test.moc"

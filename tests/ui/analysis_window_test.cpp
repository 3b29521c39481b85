// The double-dummy analysis and the claim in the game window, driven as a player does: a claim
// refused while a finesse is still to take, a claim granted after a defender's slip, and the
// Analysis window opened from the result with the slip marked, its cost and its Why.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>
#include <array>
#include <map>

#include "analysis/claim.h"
#include "core/cards.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/coach_worker.h"
#include "ui/form_analysis.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// South AQ of spades, West Kx behind it: North-South bid 4H doubled by South. West's six of
// spades in trick 4 gives the finesse away (double dummy 12 tricks before it, 13 after).
const char* const kFinesseOffside =
    "N:5432.5432.5432.A JT987.T98.T98.65 AQ.AKQJ.AKQJ.KQJ K6.76.76.T987432";
// South holds every top card: North-South take all thirteen tricks whatever anyone plays.
const char* const kSouthHoldsEveryTop =
    "N:T98.JT9.JT9.JT98 432.432.5432.432 AKQJ.AKQ.AKQ.AKQ 765.8765.876.765";

// South's 7NT, called "Hand # 1", with the deal and the play given.
FinishedHand TestHand(const char* deal, const char* play) {
    FinishedHand h;
    h.name = "Hand # 1";
    h.record.declarer = South;
    h.record.dealer = South;
    h.record.level = 7;
    h.record.strain = NoTrump;
    [&] { QVERIFY(ParseDeal(deal, h.record.owner).ok); }();
    [&] { QVERIFY(ParseCards(play, h.record.play).ok); }();
    return h;
}

}  // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    QStringList messages;

    void Open() {
        w = OpenTestWindow(QSize(1600, 1000));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Host().askHook = [this](const std::string& text, Buttons) {
            messages << QString::fromStdString(text);
            return Answer::Ok;
        };
    }


    void Press(int key, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : w, Qt::Key(key), mods);
    }

  private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        messages.clear();
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void claimRefusedThenGrantedAndTheAnalysisOfTheHand() {
        Open();
        PickTestDeal(kFinesseOffside, South);
        // Enter accepts the computer's proposals, for the calls and the cards.
        w->findChild<QAction*>("MenuShowCompBid")->trigger();
        w->findChild<QAction*>("MenuShowComputerPlay")->trigger();
        int refusedAt = -1, grantedAt = -1;
        bool analysisOpened = false;
        QString comparison;
        std::array<int, 4> pad{};
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (G.WaitingForContinue && !G.AwaitingUser) {
                // The result of the hand: its Analysis button opens the window.
                if (w->Continue().AnalysisButton()->isVisible() && !analysisOpened) {
                    analysisOpened = true;
                    QTest::mouseClick(w->Continue().AnalysisButton(), Qt::LeftButton);
                    // The computer's play of the same deal beside the player's, while the
                    // result is still shown and before the analysis has answered: 4H doubled
                    // by South, 13 tricks both times (the claim took the rest).
                    pad = {G.GameScore[1][1], G.GameScore[1][2], G.AboveTheLine[1], G.AboveTheLine[2]};
                    QTest::mouseClick(w->Analysis().ComputersPlayButton(), Qt::LeftButton);
                    comparison = w->Analysis().ComparisonText();
                    QCOMPARE(G.TricksPlayed, 13);  // the hand's own state is back
                    QCOMPARE(G.HumanSeat, 1);
                    QCOMPARE(G.WaitingForContinue, -1);
                }
                return w->Continue().ComWaitForYou_Click();
            }
            if (!G.AwaitingUser) return;
            if (!G.PlayInProgress) return Press(Qt::Key_Return);  // the proposed call
            if (w->Host().claiming) return;
            if (refusedAt < 0) {
                // Trick 1: the king of spades still lies over the ace-queen.
                int played = G.TricksPlayed, seat = G.CurrentSeat;
                Press(Qt::Key_L, Qt::ControlModifier);
                QVERIFY2(messages.size() == 1, qPrintable(messages.join(" | ")));
                QVERIFY2(messages[0].startsWith("The claim cannot be granted: with the best defence the opponents "
                                                "can still take 1 trick of the 13 left."),
                         qPrintable(messages[0]));
                QVERIFY(!w->Host().claiming);
                QCOMPARE(G.AwaitingUser, -1);  // play goes on, the same seat to play
                QCOMPARE(G.TricksPlayed, played);
                QCOMPARE(G.CurrentSeat, seat);
                refusedAt = played;
                return Press(Qt::Key_Return);
            }
            if (grantedAt < 0 && JudgeClaimFromState().granted) {
                grantedAt = G.TricksPlayed;
                w->findChild<QAction*>("MenuClaim")->trigger();
                QCOMPARE(messages.size(), 1);  // no message when granted
                QVERIFY(w->Host().claiming);
                return;
            }
            Press(Qt::Key_Return);
        };
        QTest::keySequence(w, QKeySequence::New);
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        QCOMPARE(refusedAt, 0);
        QVERIFY2(grantedAt >= 3, "granted only after West's slip in trick 4");
        QCOMPARE(G.TricksPlayed, 13);
        QCOMPARE(G.TricksWon[1], 13);  // the claim's line took every trick
        QVERIFY(!w->Host().claiming);
        QVERIFY(analysisOpened);

        // The Analysis window: the solver runs in the background, then shows its verdicts.
        FormAnalysis& a = w->Analysis();
        QVERIFY(!w->AnalysisWindow()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!a.Busy(), 30000);
        QVERIFY2(a.TableValue(South, NoTrump) == 12, qPrintable(a.StatusText() + "|" + a.ResultText()));
        QCOMPARE(a.TableValue(East, NoTrump), 1);
        QVERIFY2(a.ParText().startsWith("Par +"), qPrintable(a.ParText()));
        QVERIFY2(a.ResultText().startsWith("Double dummy the contract makes 12 tricks; it made 13, 1 more than double dummy. "
                                            "North-South score +890 against par"),
                 qPrintable(a.ResultText()));
        QCOMPARE(a.CellText(West, 4), QString(" 6S -1"));
        QVERIFY(a.CellMarked(West, 4));
        QVERIFY(!a.CellMarked(South, 4));
        QString details = a.DetailsText();
        QVERIFY2(details.startsWith("Trick 4, West played 6S: it cost 1 trick. Better: 6D,"), qPrintable(details));
        // The card's own reasons, as the Why window gave them when West played it.
        QVERIFY2(details.contains("\nWhy: ") && details.section("\nWhy: ", 1).trimmed().size() > 10,
                 qPrintable(details));
        // A click on a card that kept the value shows its verdict.
        a.ShowCard(South, 13);
        QVERIFY2(a.DetailsText().contains("it kept the value."), qPrintable(a.DetailsText()));

        QVERIFY2(comparison.contains("<td>4HX by South</td><td>4HX by South</td>"), qPrintable(comparison));
        QVERIFY2(comparison.contains("<td>+890</td><td>+890</td>"), qPrintable(comparison));
        QVERIFY2(comparison.contains("The computer's play scores the same as yours."), qPrintable(comparison));
        // The score pad holds the player's hand alone (game for North-South), as it was scored.
        QCOMPARE(G.GameScore[1][1], 240);
        QVERIFY((pad == std::array<int, 4>{G.GameScore[1][1], G.GameScore[1][2], G.AboveTheLine[1], G.AboveTheLine[2]}));
        // Between hands the button plays the deal again just the same.
        QTest::mouseClick(a.ComputersPlayButton(), Qt::LeftButton);
        QCOMPARE(a.ComparisonText(), comparison);
    }

    // A newer request wins: the answer to an older one is ignored, and a new hand stops the
    // analysis without showing anything stale.
    void aStaleAnalysisIsIgnored() {
        FormAnalysis a;
        a.Start(TestHand(kFinesseOffside, "H7 H2 H8 HA"));
        a.Start(TestHand("N:2.5432.5432.5432 6543.876.876.876 AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9", "ST S2 S6 SA"));
        QVERIFY(a.Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!a.Busy(), 30000);
        QCOMPARE(a.TableValue(South, Clubs), 13);  // the second deal's table, not the first's
        QCOMPARE(a.CellText(West, 1), QString(" 10S"));

        a.Start(TestHand(kFinesseOffside, "H7 H2 H8 HA"));
        a.Stale();
        QVERIFY(!a.Busy());
        QCOMPARE(a.StatusText(), QString("The analysis was stopped: a new hand is being played."));
        QTest::qWait(300);
        QCOMPARE(a.TableValue(South, NoTrump), -1);  // nothing shown from the stopped analysis
    }

    // A claim granted after the opening lead is played out at once, through the pauses between
    // the cards; afterwards every pause ends on time again: the next hand's dealer, East, calls
    // after the pause after a bid, with no event from the player to wake the game.
    void pausesAfterAClaimEndOnTime() {
        Open();
        G.PauseAfterCard = G.PauseAfterTrick = 20;
        PickTestDeal(kSouthHoldsEveryTop, South);
        w->findChild<QAction*>("MenuShowCompBid")->trigger();
        w->findChild<QAction*>("MenuShowComputerPlay")->trigger();
        bool granted = false;
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (G.WaitingForContinue && !G.AwaitingUser) return w->Continue().ComWaitForYou_Click();
            if (!G.AwaitingUser) return;
            if (!G.PlayInProgress) return Press(Qt::Key_Return);  // the proposed call
            if (w->Host().claiming) return;
            if (!granted) {
                w->findChild<QAction*>("MenuClaim")->trigger();
                QVERIFY2(messages.isEmpty(), qPrintable(messages.join(" | ")));
                granted = w->Host().claiming;
                return;
            }
            Press(Qt::Key_Return);
        };
        QTest::keySequence(w, QKeySequence::New);
        QCoreApplication::processEvents();
        QVERIFY(granted);
        QCOMPARE(G.TricksPlayed, 13);
        QCOMPARE(G.TricksWon[1], 13);
        QVERIFY(!w->Host().claiming);

        G.PauseAfterBid = 30;
        PickTestDeal(kSouthHoldsEveryTop, East);
        QElapsedTimer clock;
        qint64 eastCalledAt = -1;
        w->Host().idleHook = [&] {
            if (eastCalledAt < 0 && G.Dealing && G.Calls[East][1] != NoCall) {
                eastCalledAt = clock.elapsed();
                G.StopRequested = -1;
            }
        };
        // A pause waiting for a far deadline sleeps until some event comes: this one at the latest.
        QTimer latest;
        latest.setSingleShot(true);
        latest.start(15000);
        clock.start();
        QTest::keySequence(w, QKeySequence::New);
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        // The pause of 0.3 s, measured by a clock of hundredths, then East's call.
        QVERIFY2(eastCalledAt >= 250 && eastCalledAt < 5000, qPrintable(QString::number(eastCalledAt)));
    }

    // The player's cards get their single-dummy verdicts in the window beside the double-dummy
    // costs; a defender's card is judged when the player asks for it; the decisions are
    // counted once all are in.
    void theSingleDummyColumnShowsThePlayersVerdictsAndAnyCardOnRequest() {
        Open();
        PickTestDeal(kFinesseOffside, South);
        w->findChild<QAction*>("MenuDeal")->trigger();
        bool asked = false, checked = false;
        FormAnalysis& a = w->Analysis();
        PlayOutHand(*w, {}, [&](bool& acted) {
            if (!G.WaitingForContinue || G.TricksPlayed != 13 || checked) return;
            acted = true;
            if (!asked) {
                asked = true;
                QTest::mouseClick(w->Continue().AnalysisButton(), Qt::LeftButton);
                QVERIFY(!w->AnalysisWindow()->isHidden());
                // West's six of spades in trick 4, selected in the play and judged on request.
                QTableWidget* play = a.PlayTable();
                QVERIFY(!a.JudgeCardButton()->isEnabled());
                QCOMPARE(a.SingleDummyText(West, 4), QString());
                QTest::mouseClick(play->viewport(), Qt::LeftButton, {},
                                  play->visualItemRect(play->item(3, West - 1)).center());
                QVERIFY(a.JudgeCardButton()->isEnabled());
                QTest::mouseClick(a.JudgeCardButton(), Qt::LeftButton);
                QCOMPARE(a.SingleDummyText(West, 4), QString("judging ..."));
                QVERIFY(!a.JudgeCardButton()->isEnabled());
                return;
            }
            if (!w->Coach().Idle()) return;  // the verdicts come while the result is shown
            checked = true;
            acted = false;
        });
        QVERIFY(checked);
        QTRY_VERIFY_WITH_TIMEOUT(!a.Busy(), 30000);

        // Every card of South and of North, the dummy South played, has its verdict.
        std::map<CardVerdictKind, int> kinds;
        int players = 0;
        for (const CoachCapture& c : CoachCaptures()) {
            QString text = a.SingleDummyText(c.seat, c.trick);
            if (!c.user) {
                QVERIFY2(text.isEmpty() || (c.seat == West && c.trick == 4), qPrintable(text));
                continue;
            }
            ++players;
            QVERIFY(c.seat == South || c.seat == North);
            const CardJudgement& j = w->Coach().Verdicts().at(c.index);
            QVERIFY(j.verdict != CardVerdictKind::None);
            ++kinds[j.verdict];
            QVERIFY2(text.startsWith(QString::fromStdString(j.VerdictWord())) &&
                         text.endsWith(": " + QString::fromStdString(j.ColumnText())),
                     qPrintable(text));
        }
        QCOMPARE(players, 26);
        QVERIFY2(kinds[CardVerdictKind::Forced] > 0, "the last trick's cards at least");
        // The defender's card from West's view: it sets the contract in some share of them.
        QString west = a.SingleDummyText(West, 4);
        QVERIFY2(west.contains(": sets in ") && west.contains("% of the layouts you could face"), qPrintable(west));
        // The count of the player's decisions.
        QString decisions = a.DecisionsText();
        QVERIFY2(decisions.startsWith("Your decisions: ") && decisions.endsWith("."), qPrintable(decisions));
        const std::pair<CardVerdictKind, const char*> words[] = {{CardVerdictKind::Best, " best"},
                                                                 {CardVerdictKind::Sound, " sound"},
                                                                 {CardVerdictKind::Cost, " cost"},
                                                                 {CardVerdictKind::Forced, " forced"}};
        for (const auto& [kind, word] : words)
            QCOMPARE(decisions.contains(QString::number(kinds[kind]) + word), kinds[kind] > 0);
        // A click on the line shows the card's details with its verdict.
        QTableWidget* single = w->AnalysisWindow()->findChild<QTableWidget*>("TableSingleDummy");
        QVERIFY(single);
        QCOMPARE(single->rowCount(), 27);
        for (int row = 0; row < single->rowCount(); ++row)
            if (single->item(row, 1)->text() == "West 6S") {
                QCOMPARE(single->item(row, 2)->text(), QString("cost 1"));  // double dummy, beside it
                QTest::mouseClick(single->viewport(), Qt::LeftButton, {},
                                  single->visualItemRect(single->item(row, 3)).center());
            }
        QVERIFY2(a.DetailsText().startsWith("Trick 4, West played 6S: it cost 1 trick.") &&
                     a.DetailsText().contains("\nSingle dummy: " + west + ".\n"),
                 qPrintable(a.DetailsText()));
    }

    // A new hand began before the coach was done with the last one: the window keeps what it
    // had, says which cards were not judged, and takes no verdict of the new hand for them.
    void aVerdictOfTheNextHandIsNotShownForTheLastOne() {
        Open();
        PickTestDeal(kFinesseOffside, South);
        w->findChild<QAction*>("MenuDeal")->trigger();
        FormAnalysis& a = w->Analysis();
        QTableWidget* single = w->AnalysisWindow()->findChild<QTableWidget*>("TableSingleDummy");
        QVERIFY(single);
        PlayOutHand(*w, {}, [&](bool&) {
            if (!G.WaitingForContinue || G.TricksPlayed != 13 || !w->AnalysisWindow()->isHidden()) return;
            QTest::mouseClick(w->Continue().AnalysisButton(), Qt::LeftButton);
            // Every card of the defenders asked for: the coach is busy with them for a while.
            QTableWidget* play = a.PlayTable();
            for (int trick = 1; trick <= 13; ++trick)
                for (int seat : {West, East}) {
                    play->setCurrentCell(trick - 1, seat - 1);
                    QTest::mouseClick(a.JudgeCardButton(), Qt::LeftButton);
                }
        });
        QCOMPARE(single->rowCount(), 52);
        const QString title = a.findChild<QLabel*>("LabelAnalysisTitle")->text();

        // The next hand, another deal, dealt at once.
        PickTestDeal(kSouthHoldsEveryTop, South);
        w->findChild<QAction*>("MenuDeal")->trigger();
        QStringList before;
        int waiting = 0;
        bool compared = false;
        auto rows = [&] {
            QStringList texts;
            for (int row = 0; row < single->rowCount(); ++row)
                texts << single->item(row, 1)->text() + " | " + single->item(row, 3)->text();
            return texts;
        };
        PlayOutHand(
            *w,
            [&] {
                before = rows();
                waiting = static_cast<int>(before.filter("| not judged: a new hand began first").size());
                QVERIFY(!before.filter("judging").size());
                QVERIFY(!a.JudgeCardButton()->isEnabled());
            },
            [&](bool& acted) {
                // Some of the new hand's cards judged, at places the last hand's lines hold.
                if (compared || !G.PlayInProgress || !G.AwaitingUser || G.TricksPlayed < 3) return;
                if (!w->Coach().Idle()) {
                    acted = true;
                    return;
                }
                QVERIFY(w->Coach().Verdicts().size() >= 3);
                compared = true;
                QCOMPARE(rows(), before);
                QCOMPARE(a.findChild<QLabel*>("LabelAnalysisTitle")->text(), title);
            });
        QVERIFY(compared);
        QVERIFY2(waiting > 0, "the coach was still at work when the new hand began");
    }

    // The count of the player's decisions, from the verdicts as they come.
    void theDecisionsAreCountedByVerdict() {
        FinishedHand h = TestHand(kFinesseOffside, "H7 H2 H8 HA HK H6 H3 H9 HQ");
        h.userCards = {1, 3, 4, 6, 8};  // North and South
        auto verdict = [](CardVerdictKind kind, int ddCost) {
            CardJudgement j;
            j.verdict = kind;
            j.ddCost = ddCost;
            return j;
        };
        h.verdicts[1] = verdict(CardVerdictKind::Best, 1);  // unlucky
        h.verdicts[3] = verdict(CardVerdictKind::Best, 0);
        h.verdicts[4] = verdict(CardVerdictKind::Sound, 0);
        h.verdicts[6] = verdict(CardVerdictKind::Cost, 1);
        FormAnalysis a;
        a.Start(h);
        QCOMPARE(a.DecisionsText(), QString("Your decisions: the coach is judging them, 4 of 5 done ..."));
        QCOMPARE(a.SingleDummyText(South, 3), QString("judging ..."));
        QVERIFY(a.SingleDummyText(North, 1).startsWith("best, unlucky: "));
        a.Judged(8, verdict(CardVerdictKind::Forced, 0));
        QCOMPARE(a.DecisionsText(), QString("Your decisions: 2 best (1 unlucky), 1 sound, 1 cost, 1 forced."));
        QCOMPARE(a.SingleDummyText(South, 3), QString("forced: the only card"));

        h.verdicts.erase(8);
        a.Start(h);
        a.CoachMovedOn();
        QCOMPARE(a.SingleDummyText(South, 3), QString("not judged: a new hand began first"));
        QCOMPARE(a.DecisionsText(), QString("Your decisions: 2 best (1 unlucky), 1 sound, 1 cost, 1 not judged."));
        QTRY_VERIFY_WITH_TIMEOUT(!a.Busy(), 30000);
    }

    void viewMenuBeforeAnyHandTellsThereIsNone() {
        Open();
        w->findChild<QAction*>("MenuAnalysis")->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("No hand has been played to the end yet."));
        QVERIFY(w->AnalysisWindow()->isHidden());
    }

    void claimOutsideTheDeclaringSidesTurnIsRefused() {
        Open();
        w->findChild<QAction*>("MenuClaim")->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("You can claim the rest of the tricks when North-South declare"));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"

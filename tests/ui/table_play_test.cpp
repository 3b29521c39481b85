// Playing at the card table as a user does, at the default window size and options as well as
// at the sizes the other window tests use: the bidding box under clicks and toggles, Enter
// for the proposals, keyboard play, the questions, texts that fit, the status bar.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "game/saved_game.h"
#include "core/state.h"
#include "game/status_line.h"
#include "core/text.h"
#include "ui/card_renderer.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_bid_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_continue.h"
#include "ui/form_score.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "table_helpers.h"
#include "ui/twips.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// The window sizes every test runs at: the one a new window has, the one the other window
// tests use, and the screen size the faults were found at.
void AddSizes(const std::function<void(const char*, QSize)>& row) {
    row("default", QSize());
    row("900x760", QSize(900, 760));
    row("1600x1000", QSize(1600, 1000));
}

// Strong hands for North and South; South deals and is first to call.
const char* const kLongAuction =
    "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";
// West opens at the one level and everyone else is too weak to speak: the auction stops at
// one. South (the user) passes.
const char* const kOneLevel =
    "S:3.AQJ4.AKJ4.AKQJ AKQ2.K32.Q32.432 J98.T98.T98.T987 T7654.765.765.65";

}  // namespace

class TablePlayTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    QStringList questions;
    Answer answer = Answer::No;

    FormTheHands& Table() { return w->Hands(); }
    FormBidTable& Box() { return w->BidTable(); }
    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }

    void Open(QSize size) {
        w = new MDIKSTR;
        if (size.isValid()) w->resize(size);
        w->show();
        w->Load();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        questions.clear();
        answer = Answer::No;
        w->Host().askHook = [this](const std::string& text, Buttons) {
            questions << QString::fromStdString(text);
            return answer;
        };
    }

    void Pick(const char* deal, int dealer) { PickTestDeal(deal, dealer); }

    // Plays the user's part in the waits of the hand: `turn` acts at each KeepAlive. The hand
    // starts from the deck.
    void Run(const std::function<void()>& turn, bool fromKeyboard = false) {
        w->Host().idleHook = [&turn] {
            // A failed check ends the hand, so that the test cannot hang.
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            turn();
        };
        if (fromKeyboard) {
            QTest::keySequence(w, QKeySequence::New);
        } else {
            QPoint deck = Table().ImagePixels(0).center();
            QTest::mouseClick(&Table(), Qt::LeftButton, {}, deck);
        }
        // The deal is queued; the hand runs inside this call.
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
    }

    // Ends the running hand from inside a wait.
    void Stop() { G.CloseRequested = -1; }

    // The widget a mouse click at a point of the main window reaches.
    QWidget* WidgetAt(QPoint inWindow) { return w->childAt(inWindow); }

    // Clicks at a point of the main window, as the mouse would: the topmost widget there.
    void ClickAt(QPoint inWindow) {
        QWidget* target = WidgetAt(inWindow);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, inWindow));
    }

    QPoint Centre(QWidget* widget) { return widget->mapTo(w, widget->rect().center()); }

    // The centre of the bidding box belongs to the bidding box.
    void CheckBoxOnTop() {
        QVERIFY(G.BidTableShown);
        QWidget* at = WidgetAt(Centre(&Box()));
        QVERIFY2(at && (at == &Box() || Box().isAncestorOf(at)),
                 at ? qPrintable(at->objectName()) : "nothing");
    }

    // An empty place of the card table: no card, no call there.
    QPoint EmptyTablePoint() {
        const QRect r = Table().rect();
        for (int y = r.height() / 4; y < r.height() * 3 / 4; y += 3)
            for (int x = Table().Pixels(Table().CellWidth()) + 4; x < r.width() / 3; x += 3) {
                QPoint p(x, y);
                if (Table().ImageAt(p) >= 0) continue;
                QPoint inWindow = Table().mapTo(w, p);
                if (WidgetAt(inWindow) == &Table()) return inWindow;
            }
        return QPoint(-1, -1);
    }

    // The key goes where the keyboard focus is, as a key press does.
    void Press(int key) { PressKey(w, key); }

    bool UserToCall() { return G.AwaitingUser && G.Dealing && !G.PlayInProgress; }
    bool UserToPlay() { return G.AwaitingUser && G.PlayInProgress; }

  private slots:
    // The default options; only the pauses are cut so that a hand runs at once.
    void init() { ResetForQuickHands(); }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void biddingBoxStaysUsable_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("trigger");
        AddSizes([](const char* name, QSize size) {
            for (const char* t :
                 {"table clicked", "Why on", "Faces on", "Bids Made, table clicked"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, t))) << size << QString(t);
        });
    }

    void biddingBoxStaysUsable() {
        QFETCH(QSize, size);
        QFETCH(QString, trigger);
        Open(size);
        int step = 0;
        Run([&] {
            if (!UserToCall()) return;
            if (step == 0) {
                ++step;
                if (trigger == "table clicked") {
                    QPoint p = EmptyTablePoint();
                    QVERIFY(p.x() >= 0);
                    ClickAt(p);
                } else if (trigger == "Why on") {
                    Item("MenuWhy")->trigger();
                } else if (trigger == "Faces on") {
                    Item("MenuFaces")->trigger();
                } else {
                    Item("MenuShowBids")->trigger();
                    QVERIFY(G.BidsShown);
                    QPoint p = EmptyTablePoint();
                    QVERIFY(p.x() >= 0);
                    ClickAt(p);
                }
                return;  // the next wait sees the table as the user does
            }
            CheckBoxOnTop();
            // PASS clicked where it shows on the screen.
            const int round = G.BidRound;
            ClickAt(Centre(Box().Button(Pass)));
            QCOMPARE(G.AwaitingUser, 0);
            QCOMPARE(G.Calls[South][round], int(Pass));
            Stop();
        });
        QCOMPARE(step, 1);
    }

    void enterMakesTheProposedCall_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("disturbance");
        AddSizes([](const char* name, QSize size) {
            for (const char* d :
                 {"none", "window resized", "Pick Cards", "Why on", "Bids Made shown", "Faces on",
                  "table clicked", "Show Computer Bid off and on", "right button on a call"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, d))) << size << QString(d);
        });
    }

    void enterMakesTheProposedCall() {
        QFETCH(QSize, size);
        QFETCH(QString, disturbance);
        Open(size);
        Pick(kLongAuction, South);
        Item("MenuShowCompBid")->trigger();
        int proposal = -1;
        Run([&] {
            if (!UserToCall()) return;
            if (proposal < 0) {
                proposal = G.Calls[South][1];
                QVERIFY(proposal > Redouble);  // a bid, so that a drift to PASS shows
                if (disturbance == "window resized") {
                    w->resize(w->width() + 120, w->height() - 40);
                } else if (disturbance == "Pick Cards") {
                    // The dialog opens over the table; the player cancels it.
                    QTimer::singleShot(0, [] {
                        QWidget* dialog = QApplication::activeModalWidget();
                        QVERIFY(dialog && dialog->objectName() == "FormPickCards");
                        auto* cancel = dialog->findChild<QPushButton*>("CommandCancel");
                        QVERIFY(cancel);
                        QTest::mouseClick(cancel, Qt::LeftButton);
                    });
                    Item("MenuPickCards")->trigger();
                } else if (disturbance == "Why on") {
                    Item("MenuWhy")->trigger();
                } else if (disturbance == "Bids Made shown") {
                    Item("MenuShowBids")->trigger();
                } else if (disturbance == "Faces on") {
                    Item("MenuFaces")->trigger();
                } else if (disturbance == "table clicked") {
                    ClickAt(EmptyTablePoint());
                } else if (disturbance == "Show Computer Bid off and on") {
                    Item("MenuShowCompBid")->trigger();
                    Item("MenuShowCompBid")->trigger();
                } else if (disturbance == "right button on a call") {
                    // Asks what 2 Spades would mean, then the proposal again on the table.
                    QTest::mouseClick(Box().Button(42), Qt::RightButton);
                    QTest::mouseClick(&Table(), Qt::RightButton, {},
                                      Table().mapFrom(w, EmptyTablePoint()));
                }
                return;
            }
            Press(Qt::Key_Return);
            QCOMPARE(G.AwaitingUser, 0);
            QCOMPARE(G.Calls[South][1], proposal);
            Stop();
        });
        QVERIFY(proposal > Redouble);
    }

    void enterPlaysTheProposedCard_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("before");
        AddSizes([](const char* name, QSize size) {
            for (const char* b :
                 {"trick 1", "after OOP'S", "Cards Played active", "Bids Made active", "Why on"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, b))) << size << QString(b);
        });
    }

    void enterPlaysTheProposedCard() {
        QFETCH(QSize, size);
        QFETCH(QString, before);
        Open(size);
        Pick(kLongAuction, South);
        Item("MenuShowCompBid")->trigger();
        Item("MenuShowComputerPlay")->trigger();
        bool rewound = false, checked = false;
        Run([&] {
            if (G.WaitingForContinue && !G.AwaitingUser) return w->Continue().ComWaitForYou_Click();
            if (UserToCall()) return Press(Qt::Key_Return);
            if (!UserToPlay()) return;
            if (before == "after OOP'S" && !rewound) {
                if (G.TricksPlayed == 0) {
                    Press(Qt::Key_Return);
                    QCOMPARE(G.AwaitingUser, 0);
                    return;
                }
                // Undo takes the last trick back; the user plays again.
                QVERIFY(Table().RewindButton()->isVisible());
                QTest::keySequence(w, QKeySequence::Undo);
                QVERIFY(G.PlayInterrupt == 1 || G.PlayInterrupt == 2);
                rewound = true;
                return;
            }
            if (before == "Cards Played active") Item("MenuShowCardsPlayed")->trigger();
            if (before == "Bids Made active") Item("MenuShowBids")->trigger();
            if (before == "Why on") Item("MenuWhy")->trigger();
            QCoreApplication::processEvents();
            const int proposal = G.HumanCard;
            QVERIFY(proposal != 0);
            Press(Qt::Key_Return);
            QCOMPARE(G.AwaitingUser, 0);
            QCOMPARE(G.HumanCard, proposal);
            checked = true;
            Stop();
        });
        QVERIFY(checked);
    }

    void oneLevelQuestion_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("reply");
        AddSizes([](const char* name, QSize size) {
            for (const char* a : {"Enter", "Yes", "Cancel"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, a))) << size << QString(a);
        });
    }

    void oneLevelQuestion() {
        QFETCH(QSize, size);
        QFETCH(QString, reply);
        Open(size);
        Pick(kOneLevel, West);
        // The real message box: its text, its default button, and the answer given on it.
        w->Host().askHook = nullptr;
        QString text, contract;
        bool defaultIsNo = false, played = false, scoredUnplayed = false, newDeal = false;
        int asked = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            ++asked;
            text = box->text();
            contract = QString::fromStdString(CallCode(G.Contract));
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            if (reply == "Enter")
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(reply == "Yes" ? QMessageBox::Yes : QMessageBox::Cancel),
                                  Qt::LeftButton);
        });
        poll.start(20);
        Run([&] {
            if (asked && UserToCall()) {
                newDeal = true;  // the hand was thrown out and a new one dealt
                return Stop();
            }
            if (G.WaitingForContinue && !G.AwaitingUser) {
                scoredUnplayed = G.TricksPlayed == 0;
                return Stop();
            }
            if (UserToCall()) return ClickAt(Centre(Box().Button(Pass)));
            if (UserToPlay()) {
                played = true;
                Stop();
            }
        });
        poll.stop();
        QCOMPARE(asked, 1);
        QVERIFY(contract.startsWith("1"));
        QCOMPARE(text,
                 contract +
                     " by West.\nYes, Score it. \nNo, just play it.\nCancel, lets play a new one.");
        QVERIFY(defaultIsNo);
        // Enter answers No: the hand is played. Yes scores it unplayed; Cancel deals anew.
        QCOMPARE(played, reply == "Enter");
        QCOMPARE(scoredUnplayed, reply == "Yes");
        QCOMPARE(newDeal, reply == "Cancel");
    }

    // The user plays dummy's (or, as dummy, declarer's) cards from the keyboard: the highlight
    // starts on the proposal, the arrows move it to another card, Enter plays that card; Enter
    // plays the proposal at every other turn to the end of the hand.
    void keyboardPlayFromNorth() {
        Open(QSize());
        Pick(kLongAuction, South);
        Item("MenuShowCompBid")->trigger();
        Item("MenuShowComputerPlay")->trigger();
        int checked = 0;
        Run([&] {
            if (G.WaitingForContinue && !G.AwaitingUser) return w->Continue().ComWaitForYou_Click();
            if (UserToCall()) return Press(Qt::Key_Return);
            if (!UserToPlay()) return;
            int legal = 0;
            for (int i = 1; i <= 13; ++i)
                if (UserMayPlay(G.CurrentSeat, G.Hand[G.CurrentSeat][i])) ++legal;
            if (G.CurrentSeat != North || legal < 2 || checked == 2) {
                // Enter plays the proposal at every other turn, to the last card.
                Press(Qt::Key_Return);
                QCOMPARE(G.AwaitingUser, 0);
                return;
            }
            QVERIFY(G.Declarer == North || G.Declarer == South);
            const int proposal = G.HumanCard;
            QCOMPARE(Table().KeyCard(), proposal);
            Press(Qt::Key_Right);
            const int chosen = Table().KeyCard();
            QVERIFY(chosen != 0 && chosen != proposal);
            QVERIFY(UserMayPlay(North, chosen));
            Press(Qt::Key_Return);
            QCOMPARE(G.AwaitingUser, 0);
            QCOMPARE(G.HumanCard, chosen);
            ++checked;
        });
        QCOMPARE(checked, 2);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
    }

    void bidsMadeShowsOnlyCallsMade_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("showCompBid");
        AddSizes([](const char* name, QSize size) {
            QTest::newRow(qPrintable(QString("%1, proposals hidden").arg(name))) << size << false;
            QTest::newRow(qPrintable(QString("%1, proposals shown").arg(name))) << size << true;
        });
    }

    void bidsMadeShowsOnlyCallsMade() {
        QFETCH(QSize, size);
        QFETCH(bool, showCompBid);
        Open(size);
        Pick(kLongAuction, South);
        if (showCompBid) Item("MenuShowCompBid")->trigger();
        int round = 0;
        bool called = false, shown = false;
        Run([&] {
            // South deals: his cell of the round is the first of its row.
            const int cell = South + 4 * (round - 1);
            if (called && G.CurrentSeat != South) {
                // Once made, the call is there.
                QCOMPARE(w->AllBids().CellText(cell).trimmed(), QString("P"));
                shown = true;
                return Stop();
            }
            if (!UserToCall() || called) return;
            round = G.BidRound;
            Item("MenuShowBids")->trigger();
            QVERIFY(G.Calls[South][round] >= 0);  // the proposal is there, in the state
            QCOMPARE(w->AllBids().CellText(South + 4 * (round - 1)).trimmed(), QString());
            ClickAt(Centre(Box().Button(Pass)));
            called = true;
        });
        QCOMPARE(round, 1);
        QVERIFY(called);
        QVERIFY(shown);
    }

    void textsFit() {
        Open(QSize());
        // The Played window: every card in full, the seats over the columns.
        FormCardsPlayed& played = w->CardsPlayedForm();
        for (int suit = 1; suit <= 4; ++suit) {
            const int ten = (suit - 1) * 13 + 9;
            played.UpdateTable(suit, 12, ten);  // a ten in every column, the last row
            QLabel* cell = played.Cell(suit, 12);
            QCOMPARE(cell->text().trimmed(), QString::fromStdString(CardName(ten)).trimmed());
            QVERIFY2(QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <=
                         cell->contentsRect().width(),
                     qPrintable(cell->text()));
            QVERIFY(cell->geometry().right() < played.width());
            QLabel* head = played.SeatHeader(suit);
            QCOMPARE(head->text(), QString(QChar("SWNE"[suit - 1])));
            QCOMPARE(head->geometry().center().x(), cell->geometry().center().x());
        }
        // The score pad: four- and five-digit values.
        FormScore& pad = w->Score();
        for (const char* value : {"1090", "10000"})
            for (QLabel* label : {pad.AboveTheLine(1), pad.AboveTheLine(2), pad.Game(1),
                                  pad.Game(6), pad.RubberScore(1), pad.RubberScore(2)}) {
                ScoreLabel kind = label == pad.Game(1) || label == pad.Game(6) ? ScoreLabel::Game
                                  : label == pad.RubberScore(1) || label == pad.RubberScore(2)
                                      ? ScoreLabel::RubberScore
                                      : ScoreLabel::AboveTheLine;
                const int index = label == pad.AboveTheLine(2) || label == pad.RubberScore(2) ? 2
                                  : label == pad.Game(6)                                      ? 6
                                                                                              : 1;
                pad.SetLabel(kind, index, value);
                QCOMPARE(label->text(), QString(value));
                QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                             label->contentsRect().width(),
                         value);
            }
        // Bids Made: the widest call fits, and each seat letter stands over its column's calls.
        FormAllBidsTable& bids = w->AllBids();
        G.Dealer = South;
        for (int seat = 1; seat <= 4; ++seat) {
            bids.UpdateTable(seat, 7, 57);
            QLabel* cell = bids.Cell(24 + seat);
            QVERIFY(QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <=
                    cell->contentsRect().width());
            QLabel* head = bids.SeatHeader(seat);
            QCOMPARE(head->text().trimmed(), QString(QChar("SWNE"[seat - 1])));
            // Same font, same left edge and alignment: the letter stands where the calls'
            // third character does.
            QCOMPARE(head->font(), cell->font());
            QCOMPARE(head->mapTo(&bids, QPoint(0, 0)).x(), cell->x());
            QCOMPARE(head->alignment(), cell->alignment());
            QCOMPARE(head->text().indexOf(head->text().trimmed()), 2);
        }
    }

    void keyboardOnlyHand_data() {
        QTest::addColumn<QSize>("size");
        AddSizes([](const char* name, QSize size) { QTest::newRow(name) << size; });
    }

    void keyboardOnlyHand() {
        QFETCH(QSize, size);
        Open(size);
        Item("MenuShowCompBid")->trigger();
        int calls = 0, cards = 0, continues = 0;
        bool scored = false;
        Run(
            [&] {
                if (G.WaitingForContinue && !G.AwaitingUser) {
                    if (G.Scoring) scored = true;
                    ++continues;
                    return Press(Qt::Key_Return);
                }
                if (UserToCall()) {
                    const int round = G.BidRound, proposal = G.Calls[South][round];
                    Press(Qt::Key_Return);
                    QCOMPARE(G.AwaitingUser, 0);
                    QCOMPARE(
                        G.Calls[South][round] == Redouble ? int(Double) : G.Calls[South][round],
                        proposal == Redouble ? int(Double) : proposal);
                    ++calls;
                    return;
                }
                if (!UserToPlay()) return;
                // No proposal shown: the arrows bring up a card the user may play.
                QCOMPARE(Table().KeyCard(), 0);
                Press(cards % 2 ? Qt::Key_Left : Qt::Key_Right);
                Press(Qt::Key_Right);
                const int card = Table().KeyCard();
                QVERIFY(card != 0);
                QVERIFY(UserMayPlay(G.CurrentSeat, card));
                Press(Qt::Key_Return);
                QCOMPARE(G.AwaitingUser, 0);
                QCOMPARE(G.HumanCard, card);
                ++cards;
            },
            true);
        QVERIFY(calls >= 1);
        QVERIFY(cards >= 1);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        QVERIFY(scored || G.Options.DontScoreHand);
        QVERIFY(continues >= 1);
        QVERIFY(!G.HandRunning);
    }

    void closingDuringAHandAsks_data() {
        QTest::addColumn<bool>("exitItem");
        QTest::newRow("close button") << false;
        QTest::newRow("Exit") << true;
    }

    void closingDuringAHandAsks() {
        // Closing during a hand asks whether to save it; No drops the hand and the window
        // closes once the hand has unwound.
        QFETCH(bool, exitItem);
        Open(QSize());
        int asked = 0;
        Run([&] {
            if (!UserToCall()) return;
            ++asked;
            answer = Answer::No;
            if (exitItem)
                Item("MenuExit")->trigger();
            else
                w->close();
            QCOMPARE(questions.size(), 1);
            QCOMPARE(questions.last(), QString(kSavedGameQuestion));
            QCOMPARE(G.SavedGame, std::string());
        });
        QCOMPARE(asked, 1);
        QVERIFY(!G.HandRunning);
        QCoreApplication::processEvents();
        QVERIFY(!w->isVisible());
    }

    void statusBarShowsTheState_data() {
        QTest::addColumn<QSize>("size");
        AddSizes([](const char* name, QSize size) { QTest::newRow(name) << size; });
    }

    void statusBarShowsTheState() {
        QFETCH(QSize, size);
        Open(size);
        Pick(kLongAuction, South);
        Item("MenuShowCompBid")->trigger();
        Item("MenuShowComputerPlay")->trigger();
        QLabel* line = w->findChild<QLabel*>("StatusLine");
        QVERIFY(line);
        QStringList seen;
        Run([&] {
            if (G.WaitingForContinue && !G.AwaitingUser) return w->Continue().ComWaitForYou_Click();
            if (!G.AwaitingUser) return;
            // Shown, tall enough for its text, and the state as it is now.
            QVERIFY(w->statusBar()->isVisible());
            QVERIFY(line->isVisible());
            QVERIFY(line->height() >= line->fontMetrics().height());
            QCOMPARE(line->text(), QString::fromStdString(StatusLine()));
            seen << line->text();
            if (G.PlayInProgress && G.TricksPlayed >= 1) return Stop();
            Press(Qt::Key_Return);
        });
        QVERIFY(!seen.isEmpty());
        QVERIFY(seen.first().startsWith("Dealer: South"));
        QVERIFY(seen.first().endsWith("Your call"));
        QVERIFY(seen.last().contains("Contract: "));
        QVERIFY(seen.last().contains(" by "));
        QVERIFY(seen.last().contains("Your card"));
    }

    void cardIndexInEveryStrip() {
        // The strip of an overlapped card that stays visible: a fifth of the width at either
        // side in a row, a sixth of the height at the top or bottom in a column. Each strip of
        // every face is different from that of every other face, so rank and suit both show.
        for (QSize size : {QSize(71, 96), QSize(142, 192)}) {
            const int w5 = size.width() / 5, h6 = size.height() / 6;
            const QRect strips[4] = {
                QRect(0, 0, w5, size.height()), QRect(size.width() - w5, 0, w5, size.height()),
                QRect(0, 0, size.width(), h6), QRect(0, size.height() - h6, size.width(), h6)};
            for (const QRect& strip : strips) {
                QSet<QByteArray> seen;
                for (int code = 0; code < 52; ++code) {
                    QImage im = CardPicture(code, kModeFace, size, 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32)
                                    .copy(strip);
                    seen.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()),
                                           im.sizeInBytes()));
                }
                QCOMPARE(seen.size(), 52);
            }
        }
    }
};

QTEST_MAIN(TablePlayTest)
#include "table_play_test.moc"

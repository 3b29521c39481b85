// Nothing the player needs is covered or cut off: the calls, the cards, the tricks taken, the
// seat names, the contract, OOP'S and the status line stay in view and whole under the bidding
// box, the tool windows and the Continue window, at the size a new window has, at larger sizes
// and maximised, with the options that bring windows up beside the table.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "core/state.h"
#include "table_helpers.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/free_place.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/twips.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Strong hands for North and South; South deals, so that at his second call every seat's
// first call is on the table.
const char* const kLongAuction =
    "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// The sizes: the one a new window has, two larger ones, and maximised.
void AddSizes(const std::function<void(const char*, QSize)>& row) {
    row("default", QSize());
    row("1000x760", QSize(1000, 760));
    row("1600x1000", QSize(1600, 1000));
    row("maximised", QSize(-2, -2));
}

// The options that bring windows up beside the table, or change it.
const char* const kSetups[] = {"plain",           "Faces",         "Bids up",
                               "all up and Why",  "all up, Faces", "Bids Made shown",
                               "Score shown",     "Why"};

// Text of that font fits a rectangle: its width and its height.
bool Fits(const QFont& font, const QString& text, const QRect& r, int margin = 0) {
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(text) <= r.width() - 2 * margin && fm.height() <= r.height();
}

}  // namespace

class TableLayoutTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    FormTheHands& Table() { return w->Hands(); }
    QMdiSubWindow* Sub(Window win) { return w->SubWindow(win); }

    void Open(QSize size) {
        w = new MDIKSTR;
        if (size == QSize(-2, -2)) {
            w->showMaximized();
        } else {
            if (size.isValid()) w->resize(size);
            w->show();
        }
        w->Load();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Host().askHook = [](const std::string&, Buttons) { return Answer::No; };
    }

    void Setup(const QString& setup) {
        if (setup.contains("Faces")) Item("MenuFaces")->trigger();
        if (setup.contains("Bids up") || setup.contains("all up")) Item("MenuBidsUp")->trigger();
        if (setup.contains("all up")) {
            Item("MenuCardsPlayedUp")->trigger();
            Item("MenuScoreUp")->trigger();
        }
        if (setup.contains("Why")) Item("MenuWhy")->trigger();
    }

    // Windows asked for from the View menu at the moment of the check.
    void ShowOnRequest(const QString& setup) {
        if (setup == "Bids Made shown") Item("MenuShowBids")->trigger();
        if (setup == "Score shown") Item("MenuShowScore")->trigger();
    }

    // Everything the player needs is inside the table and the main window, covered by no
    // window, and every text fits the place it is drawn in.
    void CheckNothingCovered(const QString& where) {
        const QRect area(QPoint(0, 0), w->Area().viewport()->size());
        const QRect table = Sub(Window::Hands)->geometry();
        QVERIFY2(area.contains(table), qPrintable(where));
        const QList<QRect> needed = Table().KeepClear();
        QVERIFY2(!needed.isEmpty(), qPrintable(where));
        for (const QRect& r : needed)
            QVERIFY2(Table().rect().contains(r),
                     qPrintable(QString("%1: cut off at the table's edge: %2,%3 %4x%5")
                                    .arg(where).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        // The windows in view: inside the main window, over none of it and over each other.
        QList<QMdiSubWindow*> shown;
        for (Window win : {Window::BidTable, Window::Bids, Window::CardsPlayed, Window::Score,
                           Window::Why, Window::Continue, Window::ShowOff})
            if (Sub(win)->isVisible()) shown << Sub(win);
        for (QMdiSubWindow* sub : shown) {
            const QString name = where + ": " + sub->objectName();
            QVERIFY2(area.contains(sub->geometry()), qPrintable(name + " goes out of the window"));
            for (const QRect& r : needed)
                QVERIFY2(!sub->geometry().intersects(r.translated(table.topLeft())),
                         qPrintable(QString("%1 covers %2,%3 %4x%5 of the table")
                                        .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            for (QMdiSubWindow* other : shown) {
                if (other == sub || !sub->geometry().intersects(other->geometry())) continue;
                // Only the Continue window may stand over another window, and only when the
                // windows leave it no room anywhere else.
                QMdiSubWindow* cont = Sub(Window::Continue);
                QVERIFY2(sub == cont || other == cont, qPrintable(name + " covers " + other->objectName()));
                QVERIFY2(!FreePlace(cont->size(), area, w->KeepClear(cont), QPoint()),
                         qPrintable(name + " covers " + other->objectName() + " with room elsewhere"));
            }
        }
        // The captions of the bidding box, OOP'S, the seat names, the contract, the status line.
        if (Sub(Window::BidTable)->isVisible())
            for (int i : {0, 1, 2, 11, 17, 31, 57}) {
                QPushButton* b = w->BidTable().Button(i);
                for (const QString& caption : {b->text(), QString("ReDbl")})
                    if (i == 1 || caption == b->text())
                        QVERIFY2(Fits(b->font(), caption, b->rect(), 1), qPrintable(where + ": " + caption));
            }
        QPushButton* rewind = Table().RewindButton();
        if (rewind->isVisible()) QVERIFY2(Fits(rewind->font(), rewind->text(), rewind->rect(), 1), qPrintable(where));
        if (Table().DirectionsShown())
            for (int i = 1; i <= 12; ++i) {
                const QRect r = Table().DirectionPixels(i);
                QFont f = Table().font();
                f.setBold(true);
                f.setPixelSize(std::max(8, r.height() * 4 / 5));
                QVERIFY2(QFontMetrics(f).horizontalAdvance(Table().DirectionLetter(i)) <= r.width(),
                         qPrintable(where + ": " + Table().DirectionLetter(i)));
            }
        if (Table().ContractShown()) {
            QVERIFY2(Fits(Table().ContractFont(), "7 N R", Table().ContractPixels()), qPrintable(where));
        }
        QLabel* status = w->StatusLabel();
        const QRect need = status->fontMetrics().boundingRect(
            QRect(0, 0, status->width(), 10000), Qt::TextWordWrap, status->text());
        QVERIFY2(status->isVisible() && need.height() <= status->contentsRect().height(),
                 qPrintable(where + ": " + status->text()));
        QVERIFY2(QRect(QPoint(0, 0), w->size()).contains(QRect(status->mapTo(w, QPoint(0, 0)), status->size())),
                 qPrintable(where + ": the status line"));
    }

    // Opens the window at that size with those options, the long auction's deal next.
    void OpenWith(QSize size, const QString& setup) {
        Open(size);
        Setup(setup);
        PickTestDeal(kLongAuction, South);
    }

    // Plays the hand from the deck with the user's part in `turn`, which sets its flag when it
    // has done the user's part; the proposals otherwise.
    void Run(const std::function<void(bool& acted)>& turn) {
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
        PlayOutHand(*w, {}, turn);
    }

private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.HandNumber = 1234;
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void freePlaceFindsTheNearestRoom_data() {
        QTest::addColumn<QList<QRect>>("keepClear");
        QTest::addColumn<QPoint>("preferred");
        QTest::addColumn<QRect>("found");  // null: no room
        const QList<QRect> middle{QRect(40, 40, 20, 20)};
        QTest::newRow("free where preferred") << QList<QRect>{} << QPoint(10, 10) << QRect(10, 10, 30, 30);
        QTest::newRow("beside the obstacle") << middle << QPoint(35, 38) << QRect(35, 60, 30, 30);
        // Bars across and down leave no gap 30 wide.
        QTest::newRow("no room at all")
            << QList<QRect>{QRect(0, 25, 100, 10), QRect(25, 0, 10, 100), QRect(55, 0, 10, 100),
                            QRect(0, 55, 100, 10), QRect(85, 0, 10, 100), QRect(0, 85, 100, 10)}
            << QPoint(0, 0) << QRect();
        QTest::newRow("into the one free corner")
            << QList<QRect>{QRect(0, 0, 100, 60), QRect(0, 60, 60, 40)} << QPoint(35, 35)
            << QRect(60, 60, 30, 30);
    }

    void freePlaceFindsTheNearestRoom() {
        QFETCH(QList<QRect>, keepClear);
        QFETCH(QPoint, preferred);
        QFETCH(QRect, found);
        const QRect room(0, 0, 100, 100);
        auto place = FreePlace(QSize(30, 30), room, keepClear, preferred);
        QCOMPARE(place.has_value(), !found.isNull());
        if (!place) return;
        QCOMPARE(*place, found);
        QVERIFY(room.contains(*place));
        QVERIFY(!MeetsAny(*place, keepClear));
    }

    void auctionInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("setup");
        AddSizes([](const char* name, QSize size) {
            for (const char* setup : kSetups)
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, setup))) << size << QString(setup);
        });
    }

    // At South's second call every seat has called: the four calls, the hands, the box.
    void auctionInView() {
        QFETCH(QSize, size);
        QFETCH(QString, setup);
        OpenWith(size, setup);
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.AwaitingUser && G.Dealing && !G.PlayInProgress && G.BidRound == 2)) return;
            ShowOnRequest(setup);
            for (int seat = 1; seat <= 4; ++seat) QVERIFY(G.Calls[seat][1] >= 0);
            // The first round's calls are on the table.
            int cellsWithCalls = 0;
            for (int c = 1; c <= 28; ++c)
                cellsWithCalls += Table().Cell(c).symbol != 14 || !Table().Cell(c).letter.isEmpty();
            QVERIFY(cellsWithCalls >= 4 * 3);
            QVERIFY(Sub(Window::BidTable)->isVisible());
            CheckNothingCovered("auction, " + setup);
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }

    void playInView_data() { auctionInView_data(); }

    // The user's card after three tricks: the trick, the tricks taken, the contract, OOP'S.
    void playInView() {
        QFETCH(QSize, size);
        QFETCH(QString, setup);
        OpenWith(size, setup);
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.AwaitingUser && G.PlayInProgress && G.TricksPlayed >= 3)) return;
            ShowOnRequest(setup);
            QVERIFY(Table().RewindButton()->isVisible());
            QVERIFY(Table().ContractShown());
            int taken = 0;
            for (int k = 1; k <= 26; ++k) taken += Table().TrickTakenShown(k);
            QCOMPARE(taken, G.TricksPlayed);
            CheckNothingCovered("play, " + setup);
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }

    void statusLineWholeThroughAHand_data() {
        QTest::addColumn<QSize>("size");
        AddSizes([](const char* name, QSize size) { QTest::newRow(name) << size; });
    }

    // The status line is never cut, whatever it says ("Your card from dummy" included), and the
    // bar keeps its height through the hand, so that the table does not move.
    void statusLineWholeThroughAHand() {
        QFETCH(QSize, size);
        Open(size);
        PickTestDeal(kLongAuction, South);
        QLabel* status = w->StatusLabel();
        QSet<QString> seen;
        int barHeight = -1;
        Run([&](bool&) {
            w->UpdateStatusLine();
            if (barHeight < 0) barHeight = w->statusBar()->height();
            if (seen.contains(status->text())) return;
            seen << status->text();
            const QRect need = status->fontMetrics().boundingRect(
                QRect(0, 0, status->width(), 10000), Qt::TextWordWrap, status->text());
            QVERIFY2(need.height() <= status->contentsRect().height(), qPrintable(status->text()));
            QCOMPARE(w->statusBar()->height(), barHeight);
        });
        QVERIFY(seen.size() > 10);
        bool fromDummy = false;
        for (const QString& line : seen) fromDummy = fromDummy || line.endsWith("Your card from dummy");
        QVERIFY(fromDummy);
    }

    void continueAfterATrickInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("setup");
        AddSizes([](const char* name, QSize size) {
            for (const char* setup : {"plain", "Faces", "all up and Why"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, setup))) << size << QString(setup);
        });
    }

    // A pause kept for Continue after each trick: the window stands clear of the trick it
    // waits on.
    void continueAfterATrickInView() {
        QFETCH(QSize, size);
        QFETCH(QString, setup);
        OpenWith(size, setup);
        G.PauseAfterTrick = 999;
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.WaitingForContinue && G.PlayInProgress && G.ContinueShown)) return;
            // The wait after a trick (not the honours shown with dummy): four cards in the middle.
            int onTrick = 0;
            for (int i = 53; i <= 56; ++i)
                onTrick += Table().Image(i).visible && Table().Image(i).picture != FormTheHands::Picture::Empty;
            if (onTrick < 4) return;
            CheckNothingCovered("Continue, " + setup);
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }
};

QTEST_MAIN(TableLayoutTest)
#include "table_layout_test.moc"

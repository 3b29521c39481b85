// The card-picking dialog driven through its real widgets, offscreen, from the File menu.
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/cards.h"
#include "game/flow.h"
#include "game/pbn.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_pick_cards.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "table_helpers.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// A real drop of a dragged card on a frame: enter, move, drop. Returns whether it was taken.
bool Drop(PickFrame* frame, int card) {
    QMimeData mime;
    mime.setData(FormPickCards::kCardMime, QByteArray::number(card));
    const QPoint pos(frame->width() - 3, frame->height() / 2);
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame, &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
    drop.setAccepted(false);
    QCoreApplication::sendEvent(frame, &drop);
    return drop.isAccepted();
}

// A click on an empty spot of a frame (right of its thirteenth place).
void ClickFrame(PickFrame* frame) {
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 3, frame->height() - 4));
}

// A cell is drawn when its picture has ink of more than one colour.
bool HasPicture(const PickCardImage* img) {
    QImage im = img->pixmap().toImage();
    if (im.isNull()) return false;
    const QRgb first = im.pixel(0, 0);
    for (int y = 0; y < im.height(); y += 2)
        for (int x = 0; x < im.width(); x += 2)
            if (im.pixel(x, y) != first) return true;
    return false;
}

// A partial pick as the player makes it: `placed` cards dropped in card order, dealt to the
// listed seats in turn.
struct Pick {
    const char* name;
    int placed;
    const char* seats;
};

int SeatOf(char c) { return c == 'S' ? South : c == 'W' ? West : c == 'N' ? North : East; }

}  // namespace

class PickCardsTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }

    // Opens the dialog from the File menu and runs `act` on it while it is shown; the dialog is
    // cancelled afterwards if `act` left it open. Returns whether Play closed it.
    bool WithDialog(const std::function<void(FormPickCards&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, w, [&] {
            auto* d = w->findChild<FormPickCards*>();
            if (!d) return;
            ran = true;
            act(*d);
            if (d->isVisible()) QTest::mouseClick(d->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
        });
        Item("MenuPickCards")->trigger();
        [&] { QVERIFY(ran); }();
        return G.PickedDeal != 0;
    }

    void MakeCall() {
        ClickProposedCall(*w);
    }

private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;
        w = OpenTestWindow(QSize(900, 760));
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void captionsLayoutAndFirstView() {
        G.Options.Faces = -1;  // the corner view when Faces is checked
        WithDialog([&](FormPickCards& d) {
            QCOMPARE(d.windowTitle(), QString("PickCards"));
            QVERIFY(w->isMaximized());
            const char* hands[] = {"South", "West", "North", "East"};
            const char* suits[] = {"Club", "Diamond", "Heart", "Spade"};
            const int h = d.height() / 10;
            for (int i = 1; i <= 4; ++i) {
                QCOMPARE(d.findChild<PickFrame*>(QString("FrameHand%1").arg(i))->title(), QString(hands[i - 1]));
                QCOMPARE(d.findChild<PickFrame*>(QString("FrameSuit%1").arg(i))->title(), QString(suits[i - 1]));
                QCOMPARE(d.HandFrame(i)->y(), h * (i - 1) + h / 2);
                QCOMPARE(d.SuitFrame(i)->y(), h * (i + 3) + h / 2);
                QCOMPARE(d.HandFrame(i)->width(), d.width() * 9 / 10);
                QCOMPARE(d.HandCount(i), 0);
                QCOMPARE(d.SuitCount(i), 13);
            }
            for (const char* name : {"CommandFillout", "CommandReset", "CommandFaces", "CommandCancel"})
                QVERIFY(d.findChild<QPushButton*>(name)->isVisible());
            QVERIFY(!d.findChild<QPushButton*>("CommandPlay")->isVisible());
            QCOMPARE(d.findChild<QPushButton*>("CommandPlay")->text(), QString("Play"));
            QVERIFY(d.CornerView());
            // Every card in its suit frame in order Two to Ace, drawn, draggable, none overlapping.
            for (int card = 1; card <= 52; ++card) {
                auto* img = d.findChild<PickCardImage*>(QString("ImageCard%1").arg(card));
                QVERIFY(img);
                QCOMPARE(img->parentWidget(), static_cast<QWidget*>(d.SuitFrame(CardSuit(card))));
                QVERIFY(img->draggable());
                QVERIFY(HasPicture(img));
                QCOMPARE(img->size(), d.CellSize());
                if (CardRank(card) > 1) QCOMPARE(img->x(), d.Image(card - 1)->geometry().right() + 1);
            }
        });
        QVERIFY(!w->isMaximized());  // the window's state is restored
    }

    void facesSwitchesTheView() {
        G.Options.Faces = 0;
        WithDialog([&](FormPickCards& d) {
            QVERIFY(!d.CornerView());
            QImage whole = d.Image(13)->pixmap().toImage();
            QTest::mouseClick(d.findChild<QPushButton*>("CommandFaces"), Qt::LeftButton);
            QVERIFY(d.CornerView());
            QImage corner = d.Image(13)->pixmap().toImage();
            QVERIFY(corner != whole);
            QVERIFY(HasPicture(d.Image(13)));
            QTest::mouseClick(d.findChild<QPushButton*>("CommandFaces"), Qt::LeftButton);
            QCOMPARE(d.Image(13)->pixmap().toImage(), whole);
        });
    }

    void fourteenthCardIsRefused() {
        WithDialog([&](FormPickCards& d) {
            for (int card = 1; card <= 13; ++card) QVERIFY(Drop(d.HandFrame(West), card));
            QCOMPARE(d.HandCount(West), 13);
            QCOMPARE(d.SuitCount(Clubs), 0);
            QVERIFY(!Drop(d.HandFrame(West), 14));
            QCOMPARE(d.HandCount(West), 13);
            QCOMPARE(d.Owners()[14], 0);
            QCOMPARE(d.Image(14)->parentWidget(), static_cast<QWidget*>(d.SuitFrame(Diamonds)));
            QVERIFY(d.Image(14)->draggable());
            // Click then click is refused the same way.
            QTest::mouseClick(d.Image(14), Qt::LeftButton);
            QCOMPARE(d.SelectedCard(), 14);
            ClickFrame(d.HandFrame(West));
            QCOMPARE(d.HandCount(West), 13);
            QCOMPARE(d.Owners()[14], 0);
            // A placed card is fixed: it cannot be dropped on another hand.
            QVERIFY(!d.Image(1)->draggable());
            QVERIFY(!Drop(d.HandFrame(North), 1));
            QCOMPARE(d.Owners()[1], West);
            QVERIFY(!d.findChild<QPushButton*>("CommandPlay")->isVisible());
        });
    }

    void clickCardThenHandAndKeys() {
        WithDialog([&](FormPickCards& d) {
            const int ace = MakeCard(Spades, Ace);
            QTest::mouseClick(d.Image(ace), Qt::LeftButton);
            QCOMPARE(d.SelectedCard(), ace);
            QVERIFY(d.Image(ace)->selected());
            ClickFrame(d.HandFrame(North));
            QCOMPARE(d.Owners()[ace], North);
            QCOMPARE(d.HandCard(North, 1), ace);
            QCOMPARE(d.Image(ace)->parentWidget(), static_cast<QWidget*>(d.HandFrame(North)));
            QCOMPARE(d.SelectedCard(), 0);
            // A second click on a card takes the choice back.
            const int two = MakeCard(Hearts, 1);
            QTest::mouseClick(d.Image(two), Qt::LeftButton);
            QTest::mouseClick(d.Image(two), Qt::LeftButton);
            QCOMPARE(d.SelectedCard(), 0);
            // Keyboard: Space on the card, then Space on the hand; or the hand's letter.
            d.Image(two)->setFocus();
            QTest::keyClick(d.Image(two), Qt::Key_Space);
            QCOMPARE(d.SelectedCard(), two);
            QTest::keyClick(d.HandFrame(East), Qt::Key_Space);
            QCOMPARE(d.Owners()[two], East);
            const int king = MakeCard(Clubs, King);
            QTest::keyClick(d.Image(king), Qt::Key_W);
            QCOMPARE(d.Owners()[king], West);
            // A click on a placed card places the chosen card in that hand.
            const int queen = MakeCard(Clubs, Queen);
            QTest::mouseClick(d.Image(queen), Qt::LeftButton);
            QTest::mouseClick(d.Image(king), Qt::LeftButton);
            QCOMPARE(d.Owners()[queen], West);
            QCOMPARE(d.HandCard(West, 2), queen);
            QCOMPARE(d.Image(queen)->x(), d.Image(king)->geometry().right() + 1);
        });
    }

    void filloutKeepsEveryPick_data() {
        QTest::addColumn<int>("placed");
        QTest::addColumn<QString>("seats");
        QTest::newRow("none") << 0 << "S";
        QTest::newRow("twenty") << 20 << "SWNE";
        QTest::newRow("twenty_one_sided") << 20 << "NNNNNNEEEW";
        QTest::newRow("fifty_one") << 51 << "SWNE";
        QTest::newRow("south_full") << 13 << "S";
        QTest::newRow("east_full") << 13 << "E";
    }

    void filloutKeepsEveryPick() {
        QFETCH(int, placed);
        QFETCH(QString, seats);
        WithDialog([&](FormPickCards& d) {
            CardOwners picked{};
            // Cards picked in steps of seven from the Ace of Spades down, so that the free ones
            // are scattered over the deck.
            for (int i = 0; i < placed; ++i) {
                int c = 52 - (i * 7) % 52;
                while (picked[c] != 0) c = c == 1 ? 52 : c - 1;
                picked[c] = SeatOf(seats.at(i % seats.size()).toLatin1());
                QVERIFY(Drop(d.HandFrame(picked[c]), c));
            }
            QTest::mouseClick(d.findChild<QPushButton*>("CommandFillout"), Qt::LeftButton);
            QVERIFY(d.findChild<QPushButton*>("CommandPlay")->isVisible());
            QVERIFY(IsCompleteDeal(d.Owners()));
            for (int seat = 1; seat <= 4; ++seat) QCOMPARE(d.HandCount(seat), 13);
            for (int suit = 1; suit <= 4; ++suit) QCOMPARE(d.SuitCount(suit), 0);
            for (int card = 1; card <= 52; ++card) {
                if (picked[card] != 0) QCOMPARE(d.Owners()[card], picked[card]);
                QCOMPARE(d.Image(card)->parentWidget(), static_cast<QWidget*>(d.HandFrame(d.Owners()[card])));
                QVERIFY(!d.Image(card)->draggable());
            }
            // The first places still hold the picked cards, in the order they were picked.
            for (int seat = 1; seat <= 4; ++seat) {
                int place = 0;
                for (int p = 1; p <= 13; ++p) {
                    const int card = d.HandCard(seat, p);
                    QVERIFY(card != 0);
                    QCOMPARE(d.Image(card)->x(), d.CellSize().width() / 2 + (p - 1) * d.CellSize().width());
                    if (picked[card] != 0) QCOMPARE(p, ++place);
                }
            }
        });
        QCOMPARE(G.PickedDeal, 0);  // cancelled: nothing dealt
    }

    void resetPutsEveryCardBack() {
        WithDialog([&](FormPickCards& d) {
            QVERIFY(Drop(d.HandFrame(South), 5));
            QTest::mouseClick(d.findChild<QPushButton*>("CommandFillout"), Qt::LeftButton);
            QVERIFY(d.findChild<QPushButton*>("CommandPlay")->isVisible());
            QTest::mouseClick(d.findChild<QPushButton*>("CommandReset"), Qt::LeftButton);
            QVERIFY(!d.findChild<QPushButton*>("CommandPlay")->isVisible());
            for (int seat = 1; seat <= 4; ++seat) QCOMPARE(d.HandCount(seat), 0);
            for (int card = 1; card <= 52; ++card) {
                QCOMPARE(d.Owners()[card], 0);
                QCOMPARE(d.Image(card)->parentWidget(), static_cast<QWidget*>(d.SuitFrame(CardSuit(card))));
                QVERIFY(d.Image(card)->draggable());
            }
            QVERIFY(Drop(d.HandFrame(East), 5));
            QCOMPARE(d.HandCard(East, 1), 5);
        });
    }

    // Cancel deals nothing and leaves the game as it was: the last deal's owners, Same Hand.
    void cancelChangesNothing() {
        for (int card = 1; card <= 52; ++card) G.CardOwner[card] = (card - 1) % 4 + 1;
        G.ReplayHand = -1;
        WithDialog([&](FormPickCards& d) {
            QVERIFY(Drop(d.HandFrame(North), 7));
            QTest::mouseClick(d.findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        for (int card = 1; card <= 52; ++card) QCOMPARE(G.CardOwner[card], (card - 1) % 4 + 1);
        QCOMPARE(G.PickedDeal, 0);
        QCOMPARE(G.ReplayHand, -1);
        QVERIFY(Item("MenuDeal")->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(!G.HandRunning);
    }

    // The picked deal is the hand the game plays, with the dealer kept; the three items are
    // disabled during it, and Same Hand and Same Dealer come back afterwards.
    void playPlaysThePickedDeal() {
        int owner[53];
        QVERIFY(ParseDeal("S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654",
                          owner).ok);
        G.Dealer = West;
        G.ReplayHand = 0;
        G.KeepDealer = 0;
        G.Options.ShowCompPlay = -1;  // Enter accepts the proposal
        WithDialog([&](FormPickCards& d) {
            // Half by drops, half by click and click, then Play.
            for (int card = 1; card <= 52; ++card) {
                if (card % 2) {
                    QVERIFY(Drop(d.HandFrame(owner[card]), card));
                } else {
                    QTest::mouseClick(d.Image(card), Qt::LeftButton);
                    ClickFrame(d.HandFrame(owner[card]));
                }
            }
            QPushButton* play = d.findChild<QPushButton*>("CommandPlay");
            QVERIFY(play->isVisible());
            QTest::mouseClick(play, Qt::LeftButton);
        });
        QCOMPARE(G.PickedDeal, -1);
        QCOMPARE(G.Dealer, West);
        QVERIFY(!Item("MenuDeal")->isEnabled());
        QVERIFY(!Item("MenuPickCards")->isEnabled());
        QVERIFY(!Item("MenuChooseHand")->isEnabled());
        bool checkedDeal = false;
        int cards = 0;
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (!checkedDeal && G.Dealing) {
                checkedDeal = true;
                for (int card = 1; card <= 52; ++card) QCOMPARE(G.CardOwner[card], owner[card]);
                QCOMPARE(G.Dealer, West);
                QVERIFY(!Item("MenuDeal")->isEnabled());
                QVERIFY(!Item("MenuPickCards")->isEnabled());
            }
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"), Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser) return;
            if (G.Dealing && !G.PlayInProgress) {
                MakeCall();
                return;
            }
            QTest::keyClick(&w->Hands(), Qt::Key_Return);
            ++cards;
        };
        // The hand starts once the dialog has gone, and runs inside this call.
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        QVERIFY(checkedDeal);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        QVERIFY(cards >= 13);
        QVERIFY(!G.HandRunning);
        QVERIFY(Item("MenuDeal")->isEnabled());
        QVERIFY(Item("MenuPickCards")->isEnabled());
        QVERIFY(Item("MenuChooseHand")->isEnabled());
        QCOMPARE(G.ReplayHand, 0);
        QCOMPARE(G.KeepDealer, 0);
    }

    // Play while a random hand runs: that hand gives way at once and the picked one is played;
    // opening the dialog did not touch the running hand.
    void playDuringARunningHand() {
        G.Options.ShowCompPlay = -1;
        G.ReplayHand = 0;
        G.KeepDealer = 0;
        CardOwners picked{};
        int handsDealt = 0, cards = 0;
        bool opened = false, checkedPicked = false;
        int lastHandNumber = -1;
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (G.Dealing && G.HandNumber != lastHandNumber) {
                lastHandNumber = G.HandNumber;
                ++handsDealt;
            }
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"), Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser) return;
            if (!opened) {
                opened = true;
                int owners[53];
                std::copy(std::begin(G.CardOwner), std::end(G.CardOwner), owners);
                const int dealer = G.Dealer;
                WithDialog([&](FormPickCards& d) {
                    QTest::mouseClick(d.findChild<QPushButton*>("CommandFillout"), Qt::LeftButton);
                    picked = d.Owners();
                    QTest::mouseClick(d.findChild<QPushButton*>("CommandPlay"), Qt::LeftButton);
                });
                // The running hand is untouched until it gives way.
                for (int card = 1; card <= 52; ++card) QCOMPARE(G.CardOwner[card], owners[card]);
                QCOMPARE(G.Dealer, dealer);
                QVERIFY(!Item("MenuPickCards")->isEnabled());
                return;
            }
            if (!checkedPicked) {
                checkedPicked = true;
                for (int card = 1; card <= 52; ++card) QCOMPARE(G.CardOwner[card], picked[card]);
            }
            if (G.Dealing && !G.PlayInProgress) {
                MakeCall();
                return;
            }
            QTest::keyClick(&w->Hands(), Qt::Key_Return);
            ++cards;
        };
        QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
        QVERIFY(opened);
        QVERIFY(checkedPicked);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        QVERIFY(!G.HandRunning);
        QVERIFY(Item("MenuPickCards")->isEnabled());
        QVERIFY(Item("MenuDeal")->isEnabled());
        QCOMPARE(G.ReplayHand, 0);
        QCOMPARE(G.KeepDealer, 0);
    }
};

QTEST_MAIN(PickCardsTest)
#include "pick_cards_test.moc"

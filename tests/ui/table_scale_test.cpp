// The table scales with the window: the cards grow with it and never stand over the bidding
// box or over each other beyond the overlap of a hand's own row; the pictures are drawn at the
// screen's pixel density. The card style options (Large Cards, Four-Colour Suits) redraw the
// cards, the calls and the bidding box.
// Run once more with QT_SCALE_FACTOR=2 (a screen of twice the density).
#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "core/state.h"
#include "table_helpers.h"
#include "ui/card_renderer.h"
#include "ui/form_bid_table.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/twips.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Strong hands for North and South; South deals.
const char* const kDeal = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// The drawing code of the Ace of Diamonds (rank index 0, suit index 1).
constexpr int kAceOfDiamonds = 1;

bool Near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of an image close to a colour.
int CountNear(const QImage& image, QColor colour, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Near(image.pixelColor(x, y), colour, tolerance) && image.pixelColor(x, y).alpha() == 255;
    return n;
}

// Pixels of the top-left corner of a card picture (the strip an overlapped card shows) that
// are not the white of the card.
int CornerInk(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height() * 3 / 10; ++y)
        for (int x = 0; x < image.width() * 18 / 100; ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.alpha() == 255 && c.lightness() < 200;
        }
    return n;
}

// How many of the opaque pixels of a picture, left of `width` of its device pixels, a shot of
// the table shows unchanged with the picture's top-left at `origin` (device pixels); and how
// many there are.
std::pair<int, int> SamePixels(const QImage& shot, const QImage& picture, QPoint origin, int width) {
    int same = 0, opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < std::min(width, picture.width()); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() != 255) continue;
            ++opaque;
            same += shot.pixelColor(origin.x() + x, origin.y() + y) == c;
        }
    return {same, opaque};
}

}  // namespace

class TableScaleTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    FormTheHands& Table() { return w->Hands(); }

    // The window at a size (the default for an invalid one), the test deal next.
    void Open(QSize size) {
        w = new MDIKSTR;
        if (size.isValid()) w->resize(size);
        w->show();
        w->Load();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Host().askHook = [](const std::string&, Buttons) { return Answer::No; };
        PickTestDeal(kDeal, South);
    }

    // Plays the hand from the deck; `turn` sets its flag when it has done the user's part.
    void Run(const std::function<void(bool& acted)>& turn) {
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
        PlayOutHand(*w, {}, turn);
    }

    QList<int> VisibleCards() {
        QList<int> shown;
        for (int i = 1; i <= 56; ++i)
            if (Table().Image(i).visible && Table().Image(i).picture != FormTheHands::Picture::Empty)
                shown << i;
        return shown;
    }

    // Every card inside the table, clear of the bidding box and of every card of another hand
    // or of the trick; the cards of one hand overlap no more than the row's own step (a fifth
    // of a card's width in a row, a sixth of its height in a column).
    void CheckCards(const QString& where) {
        const QRect table = Table().rect();
        QRect box;
        QMdiSubWindow* boxSub = w->SubWindow(Window::BidTable);
        if (boxSub->isVisible())
            box = boxSub->geometry().translated(-w->SubWindow(Window::Hands)->pos());
        const QList<int> shown = VisibleCards();
        QVERIFY2(shown.size() >= 13, qPrintable(where));
        auto holder = [](int i) { return i <= 52 ? (i - 1) / 13 + 1 : 4 + i - 52; };
        for (int i : shown) {
            const QRect r = Table().ImagePixels(i);
            const QString card = QString("%1: image %2 at %3,%4 %5x%6").arg(where).arg(i)
                                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            QVERIFY2(table.contains(r), qPrintable(card + " leaves the table"));
            QVERIFY2(!box.intersects(r), qPrintable(card + " under the bidding box"));
            for (int j : shown) {
                if (j <= i) continue;
                const QRect o = Table().ImagePixels(j);
                if (holder(i) != holder(j)) {
                    QVERIFY2(!r.intersects(o), qPrintable(card + QString(" over image %1").arg(j)));
                    continue;
                }
                const int seat = holder(i);
                if (seat == South || seat == North)
                    QVERIFY2(std::abs(r.left() - o.left()) >= r.width() / 5 - 1,
                             qPrintable(card + QString(" hides image %1").arg(j)));
                else
                    QVERIFY2(std::abs(r.top() - o.top()) >= r.height() / 6 - 1,
                             qPrintable(card + QString(" hides image %1").arg(j)));
            }
        }
    }

    // The cards at the user's first call and at his card after two tricks, checked; South's
    // first card's size returned.
    QSize PlayAndCheck(const QString& name) {
        QSize card;
        bool auction = false, play = false;
        Run([&](bool& acted) {
            if (G.AwaitingUser && G.Dealing && !G.PlayInProgress && !auction) {
                auction = true;
                card = Table().ImagePixels(1).size();
                CheckCards(name + ", auction");
            }
            if (G.AwaitingUser && G.PlayInProgress && G.TricksPlayed >= 2) {
                play = true;
                CheckCards(name + ", play");
                G.CloseRequested = -1;
                acted = true;
            }
        });
        if (!auction || !play) qWarning("%s: auction %d play %d", qPrintable(name), auction, play);
        return auction && play ? card : QSize();
    }

private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.HandNumber = 1234;
        SetCardStyle({});
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    // At the default size the table keeps its natural scale; at two larger sizes the cards
    // grow with the window, and at each the cards stay clear of the box and of each other.
    void cardsGrowWithTheWindow() {
        QSize last;
        double lastScale = 0;
        for (QSize size : {QSize(), QSize(1100, 860), QSize(1900, 1400)}) {
            const QString name = size.isValid() ? QString("%1x%2").arg(size.width()).arg(size.height())
                                                : QString("default");
            Open(size);
            const QSize card = PlayAndCheck(name);
            QVERIFY2(card.isValid(), qPrintable(name + ": the hand did not reach the checks"));
            if (!size.isValid()) {
                QCOMPARE(Table().Scale(), 1.0);
                QCOMPARE(card, QSize(Table().CellWidth() / 15, Table().CellHeight() / 15));
            } else {
                QVERIFY2(Table().Scale() > lastScale, qPrintable(name));
                QVERIFY2(card.width() > last.width() && card.height() > last.height(),
                         qPrintable(QString("%1: card %2x%3 after %4x%5").arg(name).arg(card.width())
                                        .arg(card.height()).arg(last.width()).arg(last.height())));
            }
            last = card;
            lastScale = Table().Scale();
            delete w;
            w = nullptr;
            ResetAllState();
            G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
            G.HandNumber = 1234;
        }
        // The largest window: the card is close to twice and a half its natural size.
        QVERIFY2(last.height() > 2 * 91, qPrintable(QString::number(last.height())));
    }

    // The cards on the table are the pictures drawn at the screen's own density, pixel for
    // pixel: nothing is drawn small and blown up.
    void picturesAtTheScreensDensity() {
        Open(QSize(1100, 860));
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.AwaitingUser && G.PlayInProgress)) return;
            // A card on the trick, which no other card covers.
            int index = -1;
            for (int i = 53; i <= 56; ++i)
                if (Table().Image(i).visible && Table().Image(i).picture == FormTheHands::Picture::Face)
                    index = i;
            if (index < 0) return;
            const qreal dpr = Table().devicePixelRatioF();
            QCOMPARE(dpr, qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0);
            const QRect r = Table().ImagePixels(index);
            const QImage shot = Table().grab().toImage();
            QCOMPARE(shot.size(), Table().size() * dpr);
            const QImage picture =
                CardPicture(Table().Image(index).code, kModeFace, r.size(), dpr).toImage();
            QCOMPARE(picture.size(), r.size() * dpr);
            const auto [same, opaque] = SamePixels(shot, picture, r.topLeft() * dpr, picture.width());
            QVERIFY(opaque > picture.width() * picture.height() / 2);
            QVERIFY2(same > opaque * 99 / 100, qPrintable(QString("%1 of %2").arg(same).arg(opaque)));
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }

    // The Why window's text grows with the window, and comes back to its size with it.
    void whyTextGrowsWithTheWindow() {
        Open(QSize());
        Item("MenuWhy")->trigger();
        auto* text = w->findChild<QPlainTextEdit*>("TextWhy");
        QVERIFY(text && text->isVisible());
        const int natural = QFontInfo(text->font()).pixelSize();
        w->resize(1900, 1400);
        QTRY_COMPARE(w->size(), QSize(1900, 1400));
        QVERIFY2(QFontInfo(text->font()).pixelSize() >= natural * 2,
                 qPrintable(QString("%1 from %2").arg(QFontInfo(text->font()).pixelSize()).arg(natural)));
        w->resize(Twips(9600), Twips(8400));
        QTRY_COMPARE(QFontInfo(text->font()).pixelSize(), natural);
    }

    // Four-Colour Suits: a diamond is blue, on a card picture, on the table and on the bidding
    // box's diamond bids; off, it is red again and nothing is blue.
    void fourColourSuitsRedraw() {
        Open(QSize());
        const QColor blue = QColor(0, 95, 190), red = QColor(200, 20, 30);
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.AwaitingUser && G.Dealing && !G.PlayInProgress)) return;
            for (bool four : {true, false}) {
                Item("MenuFourColour")->trigger();
                QCOMPARE(Item("MenuFourColour")->isChecked(), four);
                QCOMPARE(CurrentCardStyle().fourColour, four);
                QCOMPARE(G.Options.FourColourSuits, four ? -1 : 0);
                // The Ace's large pip, in the middle of the card.
                const QImage ace = CardPicture(kAceOfDiamonds, kModeFace, QSize(71, 96), 1.0).toImage();
                QVERIFY(Near(ace.pixelColor(35, 48), four ? blue : red, 12));
                // South's hand holds diamonds: blue on the table only with four colours.
                const QImage table = Table().grab().toImage();
                QCOMPARE(CountNear(table, blue, 12) > 20, four);
                QVERIFY(CountNear(table, SuitColour(3), 12) > 20);  // the hearts stay red
                const QImage bid = w->BidTable().Button(21)->grab().toImage();
                QCOMPARE(CountNear(bid, blue) > 5, four);
            }
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }

    // Large Cards: larger corner indices on the pictures and on the table.
    void largeCardsRedraw() {
        Open(QSize());
        const QImage plain = CardPicture(kAceOfDiamonds, kModeFace, QSize(71, 96), 1.0).toImage();
        const QImage before = Table().grab().toImage();
        Item("MenuLargeCards")->trigger();
        QVERIFY(CurrentCardStyle().large);
        QCOMPARE(G.Options.LargeCards, -1);
        const QImage large = CardPicture(kAceOfDiamonds, kModeFace, QSize(71, 96), 1.0).toImage();
        QVERIFY2(CornerInk(large) > CornerInk(plain) * 5 / 4,
                 qPrintable(QString("%1 against %2").arg(CornerInk(large)).arg(CornerInk(plain))));
        // The deck's back is unchanged; once dealt, the faces are the large ones.
        QCOMPARE(Table().grab().toImage(), before);
        bool checked = false;
        Run([&](bool& acted) {
            if (!(G.AwaitingUser && G.Dealing && !G.PlayInProgress)) return;
            // South's card whose corner is on top.
            int index = 1;
            for (int i = 1; i <= 13; ++i)
                if (Table().ImageAt(Table().ImagePixels(i).topLeft() + QPoint(2, 2)) == i) index = i;
            // The strip of it in view is the large card's.
            const QRect r = Table().ImagePixels(index);
            const qreal dpr = Table().devicePixelRatioF();
            const QImage expected =
                CardPicture(Table().Image(index).code, kModeFace, r.size(), dpr).toImage();
            const auto [same, opaque] = SamePixels(Table().grab().toImage(), expected,
                                                   r.topLeft() * dpr, expected.width() / 6);
            QVERIFY2(same > opaque * 99 / 100, qPrintable(QString("%1 of %2").arg(same).arg(opaque)));
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }
};

QTEST_MAIN(TableScaleTest)
#include "table_scale_test.moc"

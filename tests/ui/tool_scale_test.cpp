// The tool windows and dialogs grow with the main window: their fonts, cells and sizes take the
// window's scale, nothing in them is cut off, the painted score pad follows, the windows beside
// the table stay clear of the cards and the bidding box, and at the default size everything is
// as built.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/state.h"
#include "table_helpers.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_score.h"
#include "ui/form_help.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/twips.h"
#include "ui/window_scale.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

const char* const kDeal = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// Two and a half times the default window (640 x 560 pixels) each way.
const QSize kLarge(1600, 1400);
constexpr double kLargeScale = 2.5;

int Pixels(const QWidget* w) { return QFontInfo(w->font()).pixelSize(); }

QString Describe(const QWidget* w) {
    return QString("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
}

// What of a window's contents is cut off: a one-line label's or a button's text wider or
// taller than its box, a child that leaves the window.
QStringList Clipped(const QWidget& form) {
    QStringList bad;
    const QRect room = form.rect();
    for (QWidget* c : form.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&form) || c->isWindow()) continue;
        const QRect at(c->mapTo(&form, QPoint(0, 0)), c->size());
        if (!room.intersects(at)) continue;  // beyond the window's edge, as the form has it
        if (!room.contains(at))
            bad << QString("%1 at %2,%3 %4x%5 outside %6x%7").arg(Describe(c)).arg(at.x()).arg(at.y())
                       .arg(at.width()).arg(at.height()).arg(room.width()).arg(room.height());
        const QFontMetrics fm(c->font());
        QString text;
        QSize box;
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && l->textFormat() != Qt::RichText &&
                                                !l->text().contains('<') && !l->text().contains('\n')) {
            text = l->text();
            box = l->contentsRect().size();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            // The part of the button its style draws the text in.
            QStyle::SubElement contents;
            if (qobject_cast<QPushButton*>(b))
                contents = QStyle::SE_PushButtonContents;
            else if (qobject_cast<QRadioButton*>(b))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QCheckBox*>(b))
                contents = QStyle::SE_CheckBoxContents;
            else
                continue;
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            text = b->text().remove('&');
            box = b->style()->subElementRect(contents, &option, b).size();
        }
        if (text.isEmpty()) continue;
        if (fm.horizontalAdvance(text) > box.width() || fm.height() > box.height() + 1)
            bad << QString("%1 \"%2\": %3x%4 text in %5x%6").arg(Describe(c), text)
                       .arg(fm.horizontalAdvance(text)).arg(fm.height()).arg(box.width()).arg(box.height());
    }
    return bad;
}

}  // namespace

class ToolScaleTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QWidget* Form(Window which) { return w->SubWindow(which)->widget(); }

    void Open() {
        w = new MDIKSTR;
        w->resize(Twips(9600), Twips(8400));
        w->show();
        w->Load();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Host().askHook = [](const std::string&, Buttons) { return Answer::No; };
    }

    void Resize(QSize size) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QCoreApplication::processEvents();
    }

    // Every cell written with the widest texts the windows show.
    void FillCells() {
        FormAllBidsTable& bids = w->AllBids();
        for (int seat = 1; seat <= 4; ++seat)
            for (int round = 1; round <= 7; ++round) bids.UpdateTable(seat, round, 5, 7);
        bids.Cell(FormAllBidsTable::kPointsCell)->setText("37");
        bids.Cell(FormAllBidsTable::kQuickTricksCell)->setText(" .5");
        auto& played = *static_cast<FormCardsPlayed*>(Form(Window::CardsPlayed));
        for (int trick = 0; trick < 13; ++trick)
            for (int seat = 1; seat <= 4; ++seat) played.UpdateTable(seat, trick, 4 * trick + seat);
        FormScore& score = w->Score();
        for (int side = 1; side <= 2; ++side) {
            score.SetLabel(ScoreLabel::AboveTheLine, side, "1350");
            score.SetLabel(ScoreLabel::RubberScore, side, "2470");
            for (int g = 1; g <= 3; ++g) score.SetLabel(ScoreLabel::Game, 2 * (g - 1) + side, "120");
        }
    }

    // The windows to look at, each by a widget whose font it shows.
    struct Tool {
        Window window;
        const char* widget;
    };
    const std::vector<Tool> kTools = {
        {Window::Bids, "labelTableofBids1"},    {Window::Bids, "LabelSeat1"},
        {Window::CardsPlayed, "labelTrickTable1"}, {Window::CardsPlayed, "LabelPlayedSeat1"},
        {Window::Score, "LabelAbovetheLine1"},  {Window::Continue, "LabelBid"},
        {Window::Continue, "ComWaitForYou"},    {Window::Why, "OptionWhat"},
        {Window::Why, "TextWhy"},               {Window::ShowOff, "CommandFwd"},
    };

    // A modal dialog opened by a menu item, handed to `look` while it is up, then closed.
    void WithDialog(const char* item, const std::function<void(QWidget&)>& look) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog) {
                seen = true;
                QCoreApplication::processEvents();
                look(*dialog);
                dialog->close();
            }
        });
        Item(item)->trigger();
        QVERIFY2(seen, item);
    }

private slots:
    void init() {
        ResetForQuickHands();
        PickTestDeal(kDeal, South);
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    // Each tool window's font grows with the window, opened before the change or after it;
    // nothing in it is cut off at either size; back at the default size every font and size is
    // the one it was built with, however often the window changed.
    void toolWindowsScale() {
        Open();
        w->ShowChild(Window::Bids);
        w->ShowChild(Window::Score);
        w->ShowChild(Window::Why);
        w->ShowContinue();
        FillCells();
        QCOMPARE(w->ToolScale(), 1.0);
        std::map<QString, QFont> built;
        std::map<QString, int> natural;
        for (const Tool& t : kTools) {
            auto* c = Form(t.window)->findChild<QWidget*>(t.widget);
            QVERIFY2(c, t.widget);
            built[t.widget] = c->font();
            natural[t.widget] = Pixels(c);
        }
        const QSize bidsSize = Form(Window::Bids)->size(), scoreSize = Form(Window::Score)->size();
        for (Window tool : {Window::Bids, Window::Score, Window::Continue})
            QVERIFY2(Clipped(*Form(tool)).isEmpty(), qPrintable(Clipped(*Form(tool)).join("\n")));

        Resize(kLarge);
        QCOMPARE(w->ToolScale(), kLargeScale);
        w->ShowChild(Window::CardsPlayed);  // opened at the large size
        FillCells();
        // The Continue window's result form, with its Analysis button, at the large size.
        w->Continue().ShowResult("You Win", "4", "10");
        w->Continue().ShowAnalysisButton(true);
        w->SubWindow(Window::Continue)->adjustSize();
        for (const Tool& t : kTools) {
            auto* c = Form(t.window)->findChild<QWidget*>(t.widget);
            QVERIFY2(Pixels(c) >= natural[t.widget] * 2,
                     qPrintable(QString("%1: %2 pixels, %3 at the default size").arg(t.widget)
                                    .arg(Pixels(c)).arg(natural[t.widget])));
        }
        for (Window tool : {Window::Bids, Window::CardsPlayed, Window::Score, Window::Continue}) {
            QWidget* form = Form(tool);
            QVERIFY2(Clipped(*form).isEmpty(), qPrintable(Clipped(*form).join("\n")));
            // The window holds its form whole.
            QVERIFY(w->SubWindow(tool)->contentsRect().contains(form->geometry()));
        }
        QVERIFY(w->Continue().AnalysisButton()->isVisible());
        QVERIFY(Form(Window::Bids)->width() >= bidsSize.width() * 2);
        QVERIFY(Form(Window::Score)->height() >= scoreSize.height() * 2);

        Resize(QSize(Twips(9600), Twips(8400)));
        Resize(QSize(1100, 900));
        Resize(QSize(Twips(9600), Twips(8400)));
        QCOMPARE(w->ToolScale(), 1.0);
        for (const Tool& t : kTools) {
            if (t.window == Window::CardsPlayed) continue;  // first opened at the large size
            auto* c = Form(t.window)->findChild<QWidget*>(t.widget);
            QVERIFY2(c->font() == built[t.widget], t.widget);
        }
        QCOMPARE(Form(Window::Bids)->size(), bidsSize);
        QCOMPARE(Form(Window::Score)->size(), scoreSize);
    }

    // The Why window's four options show their captions whole, none over another or over the
    // text, whatever the window's size: side by side when the window is wide enough, else one
    // above the other.
    void whyOptionsShowWhole() {
        Open();
        w->ShowChild(Window::Why);
        for (QSize size : {QSize(Twips(9600), Twips(8400)), QSize(960, 600), QSize(1280, 1000), kLarge}) {
            Resize(size);
            QWidget* form = Form(Window::Why);
            if (!form->isVisible()) continue;  // too narrow a window to show it
            const QString at = QString("at %1x%2").arg(size.width()).arg(size.height());
            QVERIFY2(Clipped(*form).isEmpty(), qPrintable(at + "\n" + Clipped(*form).join("\n")));
            std::vector<QRect> taken;
            for (const char* name : {"OptionWhat", "OptionWhy", "OptionWhatWhy", "OptionWhyWhat", "TextWhy"}) {
                auto* c = form->findChild<QWidget*>(name);
                QVERIFY2(c && c->isVisible(), name);
                for (const QRect& r : taken) QVERIFY2(!r.intersects(c->geometry()), qPrintable(at + " " + name));
                taken.push_back(c->geometry());
            }
        }
    }

    // The score pad's lines are drawn where its scaled labels are: the heavy bar under the
    // points above the line lies between them and the first game.
    void scorePadPaintsAtItsScale() {
        Open();
        Resize(kLarge);
        w->ShowChild(Window::Score);
        FormScore& pad = w->Score();
        const QImage image = pad.grab().toImage();
        // Right of the values, which stand at the left of their labels.
        const int x = pad.Game(1)->geometry().right() - 2;
        const int from = pad.AboveTheLine(1)->geometry().center().y(), to = pad.Game(1)->geometry().top();
        int black = 0;
        for (int y = from; y < to; ++y) black += image.pixelColor(x, y).lightness() < 60;
        QVERIFY2(black >= 4, qPrintable(QString("%1 dark pixels between %2 and %3").arg(black).arg(from).arg(to)));
        // The line between the columns reaches the totals.
        const int between = (pad.RubberScore(1)->geometry().right() + pad.RubberScore(2)->geometry().left()) / 2;
        int dark = 0;
        for (int dx = -4; dx <= 4; ++dx)
            dark += image.pixelColor(between + dx, pad.RubberScore(1)->geometry().center().y()).lightness() < 60;
        QVERIFY(dark >= 1);
    }

    // A dialog opened at the large size shows the large font, and fits its contents; at the
    // default size it has the font it was built with.
    void dialogsScale_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("speed") << "MenuSetSpeed";
        QTest::newRow("arrangement") << "MenuSetHandArrangement";
        QTest::newRow("statistics") << "MenuStatistics";
        QTest::newRow("who is visible") << "MenuShowCards";
        QTest::newRow("aggressiveness") << "MenuSetAggressiveness";
        QTest::newRow("majors") << "MenuMajors";
        QTest::newRow("deal script") << "MenuDealFromScript";
        QTest::newRow("progress") << "MenuProgress";
    }

    void dialogsScale() {
        QFETCH(QString, item);
        Open();
        const QByteArray name = item.toLatin1();
        int natural = 0;
        QFont built;
        WithDialog(name.constData(), [&](QWidget& dialog) {
            natural = Pixels(&dialog);
            built = dialog.font();
        });
        QCOMPARE(built, QApplication::font(w));
        Resize(kLarge);
        WithDialog(name.constData(), [&](QWidget& dialog) {
            QVERIFY2(Pixels(&dialog) >= natural * 2,
                     qPrintable(QString("%1 from %2").arg(Pixels(&dialog)).arg(natural)));
            const QStringList bad = Clipped(dialog);
            QVERIFY2(bad.isEmpty(), qPrintable(bad.join("\n")));
            // The rows of a table are as tall as their text.
            for (QTableView* t : dialog.findChildren<QTableView*>())
                QVERIFY2(t->verticalHeader()->defaultSectionSize() >= t->fontMetrics().height(),
                         qPrintable(t->objectName()));
        });
    }

    // A window of its own opened in the large window (the help) has the large font; opened
    // again after the main window came back to its default size, the font it was built with.
    void windowOfItsOwnScales() {
        Open();
        const int natural = Pixels(w);
        Resize(kLarge);
        const QString pages = QStringLiteral(KESTREL_HELP_SOURCE_DIR);
        QWidget* help = &w->HelpWindow();
        w->HelpWindow().ShowPage(pages);
        QVERIFY(help->isVisible());
        auto* browser = help->findChild<QWidget*>("HelpBrowser");
        QVERIFY(browser);
        QVERIFY2(Pixels(browser) >= natural * 2, qPrintable(QString::number(Pixels(browser))));
        help->close();
        Resize(QSize(Twips(9600), Twips(8400)));
        w->HelpWindow().ShowPage(pages);
        QVERIFY(help->isVisible());
        QCOMPARE(Pixels(browser), natural);
        help->close();
    }

    // During the auction in the large window, the tool windows stand beside the table, inside
    // the main window, clear of the cards and of the bidding box.
    void toolStripClearOfTheTable() {
        Open();
        Resize(kLarge);
        Item("MenuBidsUp")->setChecked(true);
        Item("MenuCardsPlayedUp")->setChecked(true);
        Item("MenuScoreUp")->setChecked(true);
        Item("MenuWhy")->setChecked(true);
        bool checked = false;
        QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
        PlayOutHand(*w, {}, [&](bool& acted) {
            if (!(G.AwaitingUser && G.Dealing && !G.PlayInProgress)) return;
            const QRect room(QPoint(0, 0), w->Area().viewport()->size());
            QList<QRect> keep;
            for (const QRect& r : w->Hands().KeepClear())
                keep << r.translated(w->SubWindow(Window::Hands)->pos());
            keep << w->SubWindow(Window::BidTable)->geometry();
            for (Window tool : {Window::Bids, Window::CardsPlayed, Window::Score, Window::Why}) {
                QMdiSubWindow* sub = w->SubWindow(tool);
                QVERIFY2(sub->isVisible(), qPrintable(sub->objectName()));
                QVERIFY2(room.contains(sub->geometry()), qPrintable(sub->objectName()));
                for (const QRect& k : keep)
                    QVERIFY2(!k.intersects(sub->geometry()), qPrintable(sub->objectName()));
            }
            // The Continue window, opened over the table, finds a place clear of the cards,
            // the calls and the bidding box.
            w->ShowContinue();
            QMdiSubWindow* pause = w->SubWindow(Window::Continue);
            QVERIFY(pause->isVisible() && room.contains(pause->geometry()));
            QVERIFY(pause->width() >= Twips(2445) * 2);
            for (const QRect& k : keep) QVERIFY(!k.intersects(pause->geometry()));
            w->HideChild(Window::Continue);
            // The Why window has the same share of the main window as at the default size.
            QVERIFY(w->SubWindow(Window::Why)->width() >= Twips(2400) * 2);
            checked = true;
            G.CloseRequested = -1;
            acted = true;
        });
        QVERIFY(checked);
    }
};

QTEST_MAIN(ToolScaleTest)
#include "tool_scale_test.moc"

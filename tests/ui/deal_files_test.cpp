// File > Open Deal and File > Save Hand through the game window, offscreen: the file dialogs
// are bypassed by the test's file name, everything else is the real menu items and dialogs.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/cards.h"
#include "game/board_sections.h"
#include "game/lin.h"
#include "game/pbn.h"
#include "game/pbn_reader.h"
#include "game/pick_cards.h"
#include "core/state.h"
#include "core/text_file.h"
#include "table_helpers.h"
#include "ui/deal_files.h"
#include "ui/form_pick_cards.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

const char* const kDeal1 = "N:AKQ2.J54.T98.765 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2";
const char* const kDeal3 = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";
const char* const kDeal4 = "E:T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2 AKQ2.J54.T98.765";

CardOwners Owners(const char* deal) {
    int owner[53];
    if (!ParseDeal(deal, owner).ok) return {};
    return OwnersOf(owner);
}

CardOwners TableOwners() { return OwnersOf(G.CardOwner); }

}  // namespace

class DealFilesTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    DealFiles* files = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    std::vector<std::string> told;  // every message shown
    QString nextFile;               // the file the next file dialog chooses

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QString Path(const char* name) { return dir->filePath(name); }

    void Write(const char* name, const std::string& text) {
        QVERIFY(WriteWholeFile(Path(name).toStdString(), text).ok);
    }

    // Opens a file from the File menu; `atList` runs on the list of boards if it is shown, which
    // is cancelled afterwards if `atList` left it open. Returns whether the list was shown.
    bool Open(const QString& path, const std::function<void(FormChooseDeal&)>& atList = {}) {
        nextFile = path;
        bool listed = false;
        QObject context;  // no list shown: the check is dropped when Open returns
        QTimer::singleShot(0, &context, [&] {
            auto* d = w->findChild<FormChooseDeal*>();
            if (!d || !d->isVisible()) return;
            listed = true;
            if (atList) atList(*d);
            if (d->isVisible()) QTest::mouseClick(d->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
        });
        Item("MenuOpenDeal")->trigger();
        return listed;
    }

    bool ToldAbout(const std::string& text) const {
        for (const std::string& t : told)
            if (t.find(text) != std::string::npos) return true;
        return false;
    }

    // Nothing was dealt and every deal command is still there.
    void NothingDealt() {
        QCOMPARE(G.PickedDeal, 0);
        QCoreApplication::processEvents();
        QVERIFY(!G.HandRunning);
        for (const char* name : {"MenuDeal", "MenuPickCards", "MenuChooseHand", "MenuOpenDeal"})
            QVERIFY(Item(name)->isEnabled());
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;
        w = OpenTestWindow(QSize(900, 760));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        told.clear();
        w->Host().askHook = [this](const std::string& text, Buttons) {
            told.push_back(text);
            return Answer::Ok;
        };
        files = w->findChild<DealFiles*>();
        QVERIFY(files);
        files->fileNameHook = [this](bool) { return nextFile; };
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void menuItems() {
        QCOMPARE(Item("MenuOpenDeal")->text(), QString("&Open Deal ..."));
        QCOMPARE(Item("MenuSaveHand")->text(), QString("&Save Hand ..."));
        QVERIFY(Item("MenuOpenDeal")->isEnabled());
        QVERIFY(!Item("MenuSaveHand")->isEnabled());  // no hand finished yet
        // Both sit in the File menu before Exit.
        QList<QAction*> items = w->findChild<QMenu*>("MenuFile")->actions();
        const int open = items.indexOf(Item("MenuOpenDeal"));
        QVERIFY(open > items.indexOf(Item("MenuChooseHand")));
        QCOMPARE(items.indexOf(Item("MenuSaveHand")), open + 1);
        QVERIFY(items.indexOf(Item("MenuExit")) > open + 1);
    }

    // A hand played to its end is saved; a failed save says so and writes nothing; the saved
    // file opened again plays the same deal with the same dealer, the deal commands disabled
    // meanwhile and Same Hand and Same Dealer restored afterwards.
    void savedHandOpensAgain() {
        G.ReplayHand = 0;
        G.KeepDealer = 0;
        Item("MenuDeal")->trigger();
        PlayOutHand(*w);
        QCOMPARE(G.TricksPlayed, 13);
        QVERIFY(Item("MenuSaveHand")->isEnabled());
        const CardOwners dealt = TableOwners();
        const int dealer = G.Dealer;
        const int hand = G.HandNumber;
        QCOMPARE(files->SuggestedName(), QString("hand-%1.pbn").arg(hand));

        // A target that cannot be replaced: the failure is told and the directory is kept.
        QVERIFY(QDir(dir->path()).mkdir("taken.pbn"));
        nextFile = Path("taken.pbn");
        Item("MenuSaveHand")->trigger();
        QCOMPARE(told.size(), size_t(1));
        QVERIFY(ToldAbout("The hand could not be saved (cannot replace "));
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QVERIFY(QFileInfo(Path("taken.pbn")).isDir());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 0);  // no temporary left behind

        nextFile = Path("saved.pbn");
        Item("MenuSaveHand")->trigger();
        QCOMPARE(told.size(), size_t(1));  // success is told in the status bar
        QCOMPARE(w->statusBar()->currentMessage(), "The hand is saved in " + Path("saved.pbn"));
        QFile saved(Path("saved.pbn"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const std::string text = saved.readAll().toStdString();
        QCOMPARE(text, files->LastHand());
        QVERIFY(text.find("[Deal \"" + FormatDeal(dealer) + "\"]") != std::string::npos);
        QVERIFY(text.find("[Play \"") != std::string::npos);

        // Another hand, then the saved one opened from its file.
        Item("MenuDeal")->trigger();
        PlayOutHand(*w);
        QVERIFY(!Open(Path("saved.pbn")));  // one board: played without a list
        QCOMPARE(G.PickedDeal, -1);
        bool checked = false;
        PlayOutHand(*w, [&] {
            checked = true;
            QCOMPARE(TableOwners(), dealt);
            QCOMPARE(G.Dealer, dealer);
            for (const char* name : {"MenuDeal", "MenuPickCards", "MenuChooseHand", "MenuOpenDeal"})
                QVERIFY(!Item(name)->isEnabled());
        });
        QVERIFY(checked);
        QCOMPARE(G.TricksPlayed, 13);
        for (const char* name : {"MenuDeal", "MenuPickCards", "MenuChooseHand", "MenuOpenDeal"})
            QVERIFY(Item(name)->isEnabled());
        QCOMPARE(G.ReplayHand, 0);
        QCOMPARE(G.KeepDealer, 0);
        QCOMPARE(told.size(), size_t(1));
        // The hand played from the file keeps the file's board number.
        QVERIFY(files->LastHand().find("[Board \"" + std::to_string(hand) + "\"]") != std::string::npos);
    }

    // Several boards: a broken one is named and left out, the others are listed with board,
    // dealer and vulnerability; the one chosen is played with its dealer.
    void boardListChoosesTheDeal() {
        Write("club.pbn", std::string("\xEF\xBB\xBF% club night\r\n[Board \"1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n[Deal \"") +
                              kDeal1 + "\"]\r\n\r\n[Board \"2\"]\r\n[Dealer \"E\"]\r\n[Deal \"N:AKQ2.J54.T98.765 "
                              "T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ\"]\r\n\r\n[Board \"3\"]\r\n[Dealer \"W\"]\r\n"
                              "[Vulnerable \"EW\"]\r\n[Deal \"" + kDeal3 + "\"]\r\n\r\n[Board \"4\"]\r\n[Deal \"" + kDeal4 + "\"]\r\n");
        // Cancel in the list deals nothing.
        QVERIFY(Open(Path("club.pbn")));
        QCOMPARE(told.size(), size_t(1));
        QVERIFY(ToldAbout("These boards of club.pbn could not be read and are left out:\nBoard 2: hand of W has 12 cards, not 13\n"));
        NothingDealt();

        QString shownDeal;
        const bool listed = Open(Path("club.pbn"), [&](FormChooseDeal& d) {
            QCOMPARE(d.windowTitle(), QString("Open Deal"));
            auto* list = d.findChild<QTreeWidget*>("ListBoards");
            QCOMPARE(list->topLevelItemCount(), 3);
            const char* rows[3][3] = {{"1", "North", "None"}, {"3", "West", "EW"}, {"4", "East", "not given"}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) QCOMPARE(list->topLevelItem(r)->text(c), QString(rows[r][c]));
            QCOMPARE(d.Chosen(), 0);
            // A click on the third board's row, then Play.
            QTreeWidgetItem* third = list->topLevelItem(1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(third).center());
            QCOMPARE(d.Chosen(), 1);
            shownDeal = d.findChild<QLabel*>("LabelDeal")->text();
            QTest::mouseClick(d.findChild<QPushButton*>("CommandPlay"), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(listed);
        QVERIFY(shownDeal.contains("West (dealer)"));
        QVERIFY(shownDeal.contains("AKJ4"));  // South's spades
        bool checked = false;
        PlayOutHand(*w, [&] {
            checked = true;
            QCOMPARE(TableOwners(), Owners(kDeal3));
            QCOMPARE(G.Dealer, West);
        });
        QVERIFY(checked);
        QVERIFY(files->LastHand().find("[Board \"3\"]") != std::string::npos);
        QCOMPARE(files->SuggestedName(), QString("board-3.pbn"));
        QVERIFY(Item("MenuSaveHand")->isEnabled());
    }

    // Files that are missing, unreadable, foreign or wholly broken are told; nothing is dealt.
    void badFilesAreTold_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing.pbn" << "could not be read: it cannot be opened: No such file or directory.";
        QTest::newRow("directory") << "." << "could not be read: it is a directory.";
        QTest::newRow("pipe") << "pipe.pbn" << "could not be read: it is not a file of its own (a device or a pipe).";
        QTest::newRow("foreign") << "picture.pbn" << "could not be read: it holds no boards";
        QTest::newRow("all_broken") << "broken.pbn" << "No board of broken.pbn can be played:\nBoard 5: unknown dealer \"Q\"\n";
    }

    void badFilesAreTold() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        Write("picture.pbn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        Write("broken.pbn", std::string("[Board \"5\"]\n[Dealer \"Q\"]\n[Deal \"") + kDeal1 + "\"]\n");
        // A pipe with no writer: opening it must not wait for one.
        if (file == "pipe.pbn") QCOMPARE(mkfifo(Path("pipe.pbn").toLocal8Bit().constData(), 0600), 0);
        QVERIFY(!Open(file == "." ? dir->path() : Path(file.toUtf8().constData())));
        QCOMPARE(told.size(), size_t(1));
        QVERIFY2(ToldAbout(message.toStdString()), told[0].c_str());
        NothingDealt();
        QVERIFY(!Item("MenuSaveHand")->isEnabled());
    }

    // A deal that no hand number gives goes by its own name on the menu, in the game record and
    // in the analysis, never by the number of the hand before it; a hand of its number keeps it.
    void dealsGoByTheirOwnName() {
        Write("club.pbn", std::string("[Board \"3\"]\n[Dealer \"W\"]\n[Deal \"") + kDeal3 +
                              "\"]\n\n[Board \"4\"]\n[Dealer \"E\"]\n[Deal \"" + kDeal4 + "\"]\n");
        QString shown;
        auto play = [&] {
            shown.clear();
            PlayOutHand(*w, [&] { shown = Item("MenuHandNumber")->text(); });
            QCOMPARE(G.TricksPlayed, 13);
            Item("MenuAnalysis")->trigger();
        };
        auto title = [&] { return w->findChild<QLabel*>("LabelAnalysisTitle")->text(); };
        auto board = [&] {
            const std::string& pbn = files->LastHand();
            const size_t at = pbn.find("[Board \"");
            return at == std::string::npos ? std::string("none") : pbn.substr(at, pbn.find('\n', at) - at);
        };

        G.ReplayHand = 0;
        G.KeepDealer = 0;
        Item("MenuDeal")->trigger();
        play();
        const int hand = G.HandNumber;
        QCOMPARE(shown, QString("Hand #  %1").arg(hand));
        QCOMPARE(board(), "[Board \"" + std::to_string(hand) + "\"]");
        QVERIFY2(title().startsWith(QString("Hand # %1: ").arg(hand)), qPrintable(title()));

        PlayPickedDeal(*w, Owners(kDeal3));
        play();
        QCOMPARE(G.HandNumber, hand);  // still held, but not the picked deal's
        QCOMPARE(shown, QString("Picked deal"));
        QCOMPARE(board(), std::string("[Board \"\"]"));
        QCOMPARE(files->SuggestedName(), QString("picked-deal.pbn"));
        QVERIFY2(title().startsWith("Picked deal: "), qPrintable(title()));

        QVERIFY(Open(Path("club.pbn"), [](FormChooseDeal& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("CommandPlay"), Qt::LeftButton);
        }));
        play();
        QCOMPARE(shown, QString("Board 3 of club.pbn"));
        QCOMPARE(board(), std::string("[Board \"3\"]"));
        QVERIFY2(title().startsWith("Board 3 of club.pbn: "), qPrintable(title()));
        QVERIFY(told.empty());
    }

    // A hand saved under a .lin name is written as a hand record that gives back the deal, the
    // dealer, the auction and the play; hand records open as game records do, by their name or,
    // under another name, by what they hold; a broken board among them is named.
    void handRecordsSaveAndOpen() {
        G.ReplayHand = 0;
        G.KeepDealer = 0;
        Item("MenuDeal")->trigger();
        PlayOutHand(*w);
        QCOMPARE(G.TricksPlayed, 13);
        const CardOwners dealt = TableOwners();
        const int dealer = G.Dealer;
        nextFile = Path("saved.lin");
        Item("MenuSaveHand")->trigger();
        QVERIFY(told.empty());
        QCOMPARE(w->statusBar()->currentMessage(), "The hand is saved in " + Path("saved.lin"));
        QFile saved(Path("saved.lin"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const std::string text = saved.readAll().toStdString();
        QVERIFY2(text.find("md|" + std::to_string(dealer)) != std::string::npos, text.c_str());
        QVERIFY(text.find("[") == std::string::npos);  // no game record tags
        const PbnFile lin = ReadLin(text), pbn = ReadPbn(files->LastHand());
        QCOMPARE(lin.boards.size(), size_t(1));
        QCOMPARE(pbn.boards.size(), size_t(1));
        const PbnBoard& a = lin.boards[0];
        const PbnBoard& b = pbn.boards[0];
        QCOMPARE(OwnersOf(a.owner), dealt);
        QCOMPARE(a.dealer, dealer);
        QCOMPARE(a.contract, b.contract);
        QCOMPARE(a.declarer, b.declarer);
        QCOMPARE(a.result, b.result);
        std::vector<RecordedCall> ca, cb;
        QCOMPARE(ReadAuctionSection(a, ca), std::string());
        QCOMPARE(ReadAuctionSection(b, cb), std::string());
        QCOMPARE(ca.size(), cb.size());
        for (size_t i = 0; i < ca.size(); ++i) QCOMPARE(ca[i].call, cb[i].call);
        // The same 52 cards, trick by trick in the same seat order.
        QCOMPARE(SplitWords(a.play), SplitWords(b.play));
        QCOMPARE(SplitWords(a.play).size(), size_t(52));

        // Two good boards and a broken one, under a name that does not tell the notation.
        Write("club.txt", "qx|o7|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|sv|n|\n"
                          "qx|o8|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C4,|\n"
                          "qx|o9|md|2S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|\n");
        const bool listed = Open(Path("club.txt"), [&](FormChooseDeal& d) {
            auto* list = d.findChild<QTreeWidget*>("ListBoards");
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->topLevelItem(0)->text(0), QString("7"));
            QCOMPARE(list->topLevelItem(0)->text(2), QString("NS"));
            QTreeWidgetItem* second = list->topLevelItem(1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(second).center());
            QTest::mouseClick(d.findChild<QPushButton*>("CommandPlay"), Qt::LeftButton);
        });
        QVERIFY(listed);
        QVERIFY(ToldAbout("Board 8: the hand of N has 11 cards, not 13"));
        bool checked = false;
        PlayOutHand(*w, [&] {
            checked = true;
            QCOMPARE(TableOwners(), Owners("N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"));
            QCOMPARE(G.Dealer, West);
            QCOMPARE(Item("MenuHandNumber")->text(), QString("Board 9 of club.txt"));
        });
        QVERIFY(checked);
    }

    // A dialog cancelled gives no file: nothing happens.
    void cancelledDialogDoesNothing() {
        QVERIFY(!Open(QString()));
        QVERIFY(told.empty());
        NothingDealt();
    }
};

QTEST_MAIN(DealFilesTest)
#include "deal_files_test.moc"

// File > Deal from Script through the game window, offscreen: the examples listed, a script
// run by the deal generator, its deals played and found again in Choose Hand Type; a script
// with an error, one that finds nothing in time and a missing generator told in the dialog.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/cards.h"
#include "core/state.h"
#include "core/text_file.h"
#include "game/deal_script.h"
#include "game/flow.h"
#include "game/hand_library.h"
#include "table_helpers.h"
#include "ui/form_data.h"
#include "ui/form_deal_script.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

class DealScriptWindowTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList told;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }

    // Opens File > Deal from Script and runs `inDialog` on the dialog while it is shown; the
    // dialog is cancelled afterwards if it is still open.
    void WithDialog(const std::function<void(FormDealScript&)>& inDialog) {
        bool shown = false;
        QTimer::singleShot(0, w, [&] {
            auto* d = w->findChild<FormDealScript*>();
            QVERIFY(d && d->isVisible());
            shown = true;
            inDialog(*d);
            if (d->isVisible()) QTest::mouseClick(d->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
        });
        Item("MenuDealFromScript")->trigger();
        QVERIFY(shown);
    }

    // Clicks Deal and waits until the generator's run has come back.
    static void DealAndWait(FormDealScript& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("CommandDeal"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&d] { return !d.Running(); }, 60000));
    }

    static QString Status(FormDealScript& d) { return d.findChild<QLabel*>("LabelScriptStatus")->text(); }

  private slots:
    void init() {
        QVERIFY2(!FindDealProgram().empty(),
                 "the deal generator dealer is not installed (Debian package dealer): run scripts/install-deps");
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        std::filesystem::remove_all(qEnvironmentVariable("KESTREL_CONFIG_DIR").toStdString());
        ResetAllState();
        SetScriptDeals("", {});
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;
        w = OpenTestWindow(QSize(900, 760));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->libraryTarget = 0;  // no library of computer hands is built
        told.clear();
        w->Host().askHook = [this](const std::string& text, Buttons) {
            told << QString::fromStdString(text);
            return Answer::Ok;
        };
    }

    void cleanup() {
        delete w;
        w = nullptr;
        SetScriptDeals("", {});
    }

    void menuItemSitsAfterChooseHandType() {
        QCOMPARE(Item("MenuDealFromScript")->text(), QString("Deal from Sc&ript ..."));
        QList<QAction*> items = w->findChild<QMenu*>("MenuFile")->actions();
        QCOMPARE(items.indexOf(Item("MenuDealFromScript")), items.indexOf(Item("MenuChooseHand")) + 1);
    }

    // The player chooses the slam example, asks for two deals and plays the first: the cards
    // are the script's, the hand goes into the library under the script's name, and Choose
    // Hand Type finds it by that name.
    void anExampleIsDealtPlayedAndFoundAgain() {
        WithDialog([](FormDealScript& d) {
            auto* list = d.findChild<QListWidget*>("ListScripts");
            QStringList names;
            for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
            QCOMPARE(names, (QStringList{"1nt-partner", "major-two-suiter", "slam", "weak-two"}));
            list->setCurrentItem(list->findItems("slam", Qt::MatchExactly).value(0));
            QVERIFY(d.findChild<QPlainTextEdit*>("TextScript")->toPlainText().contains("hcp(north) + hcp(south) >= 33"));
            d.findChild<QSpinBox*>("SpinDeals")->setValue(2);
            DealAndWait(d);
            QVERIFY2(!d.isVisible(), qPrintable(Status(d)));
        });
        QCOMPARE(ScriptDealsLeft(), 2);
        QCOMPARE(ScriptDealsName(), std::string("slam"));
        bool checked = false;
        PlayOutHand(*w, [&] {
            checked = true;
            QCOMPARE(G.DealScript, std::string("slam"));
            QVERIFY2(G.DealLabel.rfind("Board ", 0) == 0 && G.DealLabel.find(" of slam") != std::string::npos,
                     G.DealLabel.c_str());
            // Our own count: North and South hold 33 points or more, South 12 or more.
            int hcp[5] = {};
            for (int card = 1; card <= 52; ++card)
                hcp[G.CardOwner[card]] += std::max(0, CardRank(card) - 9);
            QVERIFY(hcp[North] + hcp[South] >= 33);
            QVERIFY(hcp[South] >= 12);
        });
        QVERIFY(checked);
        QCOMPARE(G.TricksPlayed, 13);
        QCOMPARE(ScriptDealsLeft(), 1);
        QVERIFY(told.isEmpty());

        HandLibrary* library = w->Library();
        QVERIFY(library);
        HandFilter bySlam;
        bySlam.script = "slam";
        QCOMPARE(library->Count(bySlam), 1);

        FormData form(*w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* scripts = form.findChild<QComboBox*>("ListScript");
        QVERIFY(scripts);
        QCOMPARE(scripts->findText("slam"), 1);
        scripts->setCurrentIndex(1);
        QTest::mouseClick(form.findChild<QPushButton*>("CommandSet"), Qt::LeftButton);
        QCOMPARE(form.findChild<QLineEdit*>("TextFound")->text(), QString("1"));
        QCOMPARE(form.Current()->script, std::string("slam"));
    }

    // What goes wrong is told in the dialog, which stays open; nothing is dealt.
    void troubleIsToldInTheDialog() {
        const QString broken = dir->filePath("broken.dlr");
        QVERIFY(WriteWholeFile(broken.toStdString(), "# North strong\ncondition hcp(north) > 20\nfrobnicate 3\n").ok);
        const QString never = dir->filePath("never.dlr");
        QVERIFY(WriteWholeFile(never.toStdString(), "generate 1000000000\ncondition hcp(north) > 37\n").ok);
        struct Case {
            QString file;
            std::string program;
            QString status;
            int selectedLine;  // the line selected in the script, 0 for none
        };
        const Case cases[] = {
            {broken, "", "The script has an error on line 3: unknown variable", 3},
            {never, "", "The script produced no deal within the time limit of 0.5 seconds: its condition may be too rare or impossible.", 0},
            {broken, "/nonexistent/dealer", "The deal generator /nonexistent/dealer is missing.", 0},
        };
        for (const Case& c : cases) {
            WithDialog([&c](FormDealScript& d) {
                d.fileNameHook = [&c] { return c.file; };
                d.program = c.program;
                d.timeLimitMs = 500;
                QTest::mouseClick(d.findChild<QPushButton*>("CommandOpenScript"), Qt::LeftButton);
                QCOMPARE(d.findChild<QListWidget*>("ListScripts")->currentItem()->text(), QFileInfo(c.file).completeBaseName());
                DealAndWait(d);
                QVERIFY(d.isVisible());
                QCOMPARE(Status(d), c.status);
                auto* text = d.findChild<QPlainTextEdit*>("TextScript");
                if (c.selectedLine > 0) {
                    QVERIFY(text->textCursor().hasSelection());
                    QCOMPARE(text->textCursor().block().blockNumber() + 1, c.selectedLine);
                    QCOMPARE(text->textCursor().selectedText(), QString("frobnicate 3"));
                }
            });
            QCOMPARE(ScriptDealsLeft(), 0);
            QCoreApplication::processEvents();
            QVERIFY(!G.HandRunning);
        }
        QVERIFY(told.isEmpty());
    }
};

QTEST_MAIN(DealScriptWindowTest)
#include "deal_script_test.moc"

// The hand library in the game window: Choose Hand Type and Statistics through their real
// dialogs, a hand played at the table recorded, and the library built in the background.
#include "game/hand_library.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include "../hand_records.h"
#include "core/cards.h"
#include "game/flow.h"
#include "core/state.h"
#include "table_helpers.h"
#include "ui/form_continue.h"
#include "ui/form_data.h"
#include "ui/form_statistics.h"
#include "ui/form_the_hands.h"
#include "ui/library_build.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

using test::Hand;

// Slams made by North-South: hands 11 and 14. Hand 12 went down, 13 was East-West's, 15 a game.
std::vector<HandRecord> Fixture() {
    return {Hand(11, South, North, 6, Spades, 12), Hand(12, West, South, 7, NoTrump, 12),
            Hand(13, North, East, 6, Hearts, 12), Hand(14, East, South, 6, Clubs, 13),
            Hand(15, South, North, 4, Hearts, 10)};
}

// Picks an entry of a list the way the keyboard does: focus, then the arrow keys.
void Choose(QComboBox* box, const QString& text) {
    // The entry is chosen as a keyboard user would choose it: Home moves to the first entry, then
    // Down steps forward until the text matches. The loop stops after count() presses, so a text
    // the list does not hold ends the loop, and the comparison below then records the failure.
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), text);
}

// Ticks a check box where a player clicks it: on its box.
void Tick(QCheckBox* box) {
    // The click lands at the centre of the indicator rectangle that the widget's own style
    // reports, so it hits the box itself and not the label. The check afterwards requires the
    // state to have flipped, so a disabled box or a box that refuses the change fails here.
    QVERIFY(box);
    QStyleOptionButton option;
    option.initFrom(box);
    QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const bool was = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
    QCOMPARE(box->isChecked(), !was);
}

// Finds a button by its object name and clicks it at its centre. The name is printed when no such
// child exists.
void Click(QWidget* parent, const char* name) {
    auto* w = parent->findChild<QAbstractButton*>(name);
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Saves a picture of the widget only when KESTREL_SCREENSHOT_DIR is set. When it is not set,
// nothing is written, so normal runs leave no files behind.
void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("KESTREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

}  // namespace

// Each slot gets a fresh library holding the five fixture hands (see init). Slots that open the
// window keep it in w until cleanup deletes it.
class HandLibraryWindowTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    // Every text passed to the window's askHook, in order. The tests count these to prove that a
    // message was shown exactly once, or not at all.
    QStringList told;

    void OpenWindow() {
        w = OpenTestWindow(QSize(900, 760));
        // Answering Yes to every question makes confirmations go through without a dialog. For
        // example, the Statistics Clear further down proceeds as confirmed.
        w->Host().askHook = [this](const std::string& text, Buttons) {
            told << QString::fromStdString(text);
            return Answer::Yes;
        };
    }

    // Deals from the deck and plays the hand through the window: the proposed calls, Enter for
    // each card, Continue whenever it is asked for.
    void PlayHand() {
        // Image 0 of the hands widget is clicked at its centre pixel, then the helper plays the
        // hand out to its end.
        QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
        PlayOutHand(*w);
    }

  private slots:
    void init() {
        // Runs before every slot, so no setting or pause left by an earlier test carries over into
        // the next one.
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;
        told.clear();
        // Every test starts from a library holding the fixture.
        std::filesystem::path dir = qEnvironmentVariable("KESTREL_CONFIG_DIR").toStdString();
        // Removing the whole configuration folder first means the library file is created anew by
        // Open, and then holds only the five fixture hands. The HandLibrary object is local, so it
        // is gone before any test opens the window's own.
        std::filesystem::remove_all(dir);
        HandLibrary library;
        QVERIFY(library.Open((dir / kHandLibraryFile).string()).ok);
        QVERIFY(library.Add(Fixture()));
    }

    void cleanup() {
        // Clears any hand set that thisSetDealsOnlyTheHandsFoundUntilCleared left in force, so
        // later deals are not limited to it. Tests that never open a window leave w null, and
        // deleting null does nothing.
        SetHandSet(nullptr);
        delete w;
        w = nullptr;
    }

    void filtersCountTheHandsAndPlayTheOneShown() {
        OpenWindow();
        FormData form(*w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("Chose hand from Data Base"));
        auto* found = form.findChild<QLineEdit*>("TextFound");
        // Before any filter is set, all five fixture hands are found.
        QCOMPARE(found->text(), QString("5"));
        // Slams made by North-South.
        Choose(form.findChild<QComboBox*>("ListDeclarer"), "North-South");
        Choose(form.findChild<QComboBox*>("ListBidRelation"), ">");
        Choose(form.findChild<QComboBox*>("ListBidLevel"), "5");
        Tick(form.findChild<QCheckBox*>("CheckMade"));
        Click(&form, "CommandSet");
        // North-South declarer, a level above 5, made: hand 11 (6 Spades, 12 of 12 needed) and
        // hand 14 (6 Clubs, 13 of 12). Hand 12 is excluded because it took 12 of the 13 needed,
        // hand 13 because East declared, and hand 15 because its level is 4.
        QCOMPARE(found->text(), QString("2"));
        QCOMPARE(form.findChild<QLineEdit*>("TextFitCriteria")->text(),
                 QString("declarer North or South, contract above 5, made"));
        // The data control shows the first, then the second hand found.
        QCOMPARE(form.findChild<QLineEdit*>("TextcurrentNumber")->text(), QString("11"));
        SaveShot(form, "choose_hand_type");
        Click(&form, "DataFilterNext");
        QCOMPARE(form.findChild<QLineEdit*>("TextcurrentNumber")->text(), QString("14"));
        QVERIFY(form.findChild<QLabel*>("DataFilterCaption")
                    ->text()
                    .startsWith("2 of 2: 6 Clubs by South, made"));
        // At the last of the two hands found, Next is disabled.
        QVERIFY(!form.findChild<QPushButton*>("DataFilterNext")->isEnabled());
        // Each relation of the level.
        Choose(form.findChild<QComboBox*>("ListBidRelation"), "=");
        Choose(form.findChild<QComboBox*>("ListBidLevel"), "7");
        Click(&form, "CommandSet");
        // A level equal to 7 matches only hand 12, and "made" excludes it.
        QCOMPARE(found->text(), QString("0"));  // the grand slam went down
        Choose(form.findChild<QComboBox*>("ListBidRelation"), "<");
        Click(&form, "CommandSet");
        QCOMPARE(found->text(), QString("3"));  // 11, 14 and the game 15
        // This One deals hand 14 with its dealer.
        Choose(form.findChild<QComboBox*>("ListBidRelation"), ">");
        Choose(form.findChild<QComboBox*>("ListBidLevel"), "5");
        Click(&form, "CommandSet");
        // Last moves the data control to hand 14, the second of the two hands found again.
        Click(&form, "DataFilterLast");
        bool started = false;
        connect(
            w, &MDIKSTR::HandEnded, this, [&started] { started = true; }, Qt::SingleShotConnection);
        // Setting CloseRequested from the idle hook ends the hand at its first wait, so the test
        // need not play it out.
        w->Host().idleHook = [] { G.CloseRequested = -1; };  // the hand ends at its first wait
        Click(&form, "CommandThisOne");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The end of the hand arrives through the event loop, so the check retries until it
        // arrives or the timeout runs out.
        QTRY_VERIFY(started);
        // Both are reset, or the next hand dealt in this slot or in a later test would end at its
        // first wait as well.
        w->Host().idleHook = nullptr;
        G.CloseRequested = 0;
        QCOMPARE(G.HandNumber, 14);
        // Hand 14 was built with East as its dealer, and This One deals it that way.
        QCOMPARE(G.Dealer, East);
    }

    void thisSetDealsOnlyTheHandsFoundUntilCleared() {
        OpenWindow();
        FormData form(*w);
        form.show();
        Choose(form.findChild<QComboBox*>("ListDeclarer"), "North-South");
        Tick(form.findChild<QCheckBox*>("CheckMade"));
        Click(&form, "CommandSet");
        // Without a level limit, hand 15 (4 Hearts, 10 tricks) joins 11 and 14.
        QCOMPARE(form.Found(), 3);  // 11, 14, 15
        Tick(form.findChild<QCheckBox*>("CheckUseForDeal"));
        QVERIFY(HandSetInForce());
        QVERIFY(w->findChild<QLabel*>("HandSetLabel")->isVisibleTo(w));
        QSet<int> dealt;
        // All 24 deals must fall within the set, and together they must use each of its three
        // hands at least once.
        for (int i = 0; i < 24; ++i) {
            NewDeal();
            QVERIFY2(QSet<int>({11, 14, 15}).contains(G.HandNumber),
                     qPrintable(QString::number(G.HandNumber)));
            dealt << G.HandNumber;
        }
        QCOMPARE(dealt, QSet<int>({11, 14, 15}));
        // Opened again, the dialog shows the set in force; Clear ends it.
        form.close();
        // A new dialog reads the set in force and restores its filter and its ticked box.
        FormData again(*w);
        QVERIFY(again.findChild<QCheckBox*>("CheckUseForDeal")->isChecked());
        QCOMPARE(again.findChild<QComboBox*>("ListDeclarer")->currentText(),
                 QString("North-South"));
        Click(&again, "CommandClear");
        QVERIFY(!HandSetInForce());
        // Clear removes the filter as well, so all five hands count again.
        QCOMPARE(again.Found(), 5);
        QVERIFY(!w->findChild<QLabel*>("HandSetLabel")->isVisibleTo(w));
        // A set that finds nothing cannot be used.
        Choose(again.findChild<QComboBox*>("ListBidLevel"), "1");
        Click(&again, "CommandSet");
        QCheckBox* useForDeal = again.findChild<QCheckBox*>("CheckUseForDeal");
        QStyleOptionButton option;
        option.initFrom(useForDeal);
        // The box is clicked directly instead of through Tick, because Tick requires the box to
        // change state, and here it must stay unticked.
        QTest::mouseClick(useForDeal, Qt::LeftButton, {},
                          useForDeal->style()
                              ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, useForDeal)
                              .center());
        QVERIFY(!useForDeal->isChecked());
        QVERIFY(!HandSetInForce());
    }

    void anyOnePlaysAHandFound() {
        OpenWindow();
        // Six rounds, each with a fresh dialog, so Any One is exercised several times over the
        // three hands found.
        for (int i = 0; i < 6; ++i) {
            FormData form(*w);
            form.show();
            Choose(form.findChild<QComboBox*>("ListDeclarer"), "North-South");
            Tick(form.findChild<QCheckBox*>("CheckMade"));
            Click(&form, "CommandSet");
            bool ended = false;
            connect(
                w, &MDIKSTR::HandEnded, this, [&ended] { ended = true; }, Qt::SingleShotConnection);
            w->Host().idleHook = [] { G.CloseRequested = -1; };
            Click(&form, "CommandAnyOne");
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QTRY_VERIFY(ended);
            w->Host().idleHook = nullptr;
            G.CloseRequested = 0;
            QVERIFY2(QSet<int>({11, 14, 15}).contains(G.HandNumber),
                     qPrintable(QString::number(G.HandNumber)));
            // Index HandNumber - 11 maps hands 11 to 15 onto fixture entries 0 to 4. For example,
            // hand 14 maps to entry 3, whose dealer is East.
            QCOMPARE(G.Dealer, Fixture()[G.HandNumber - 11].dealer);
        }
    }

    void helpExplainsEveryFilter() {
        OpenWindow();
        FormData form(*w);
        Click(&form, "CommandHelp");
        // Help produces one message, and that message must name each of the filter labels below.
        QCOMPARE(told.size(), 1);
        for (const char* name :
             {"Dealer",  "Declarer", "Dummy",     "Bid",      "Plan",   "Deviation",
              "Best",    "Worst",    "4 Card",    "5 Card",   "Made",   "Set",
              "Stayman", "Gerber",   "Blackwood", "PDbl",     "PReDbl", "TDbl",
              "TReDbl",  "This One", "Any One",   "This Set", "Clear"})
            QVERIFY2(told[0].contains(name), name);
    }

    void aHandPlayedAtTheTableIsRecordedAndCounted() {
        OpenWindow();
        // The number and dealer are set before dealing, so the recorded hand can be checked
        // against them.
        G.HandNumber = 1234;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.Dealer = East;
        PlayHand();
        QVERIFY(G.Declarer != 0);
        HandFilter mine;
        // Only hands with the Player source are counted. A count of 1, with the fixture's five
        // hands also stored, shows that the fixture hands do not have this source.
        mine.source = HandSource::Player;
        HandLibrary* library = w->Library();
        QVERIFY(library);
        QCOMPARE(library->Count(mine), 1);
        HandRecord r = *library->At(mine, 0);
        QCOMPARE(r.handNumber, 1234);
        QCOMPARE(r.dealer, East);
        QCOMPARE(r.declarer, G.Declarer);
        QCOMPARE(r.dummy, G.Dummy);
        QCOMPARE(r.level, CallLevel(G.Contract));
        QCOMPARE(r.strain, CallStrain(G.Contract));
        QCOMPARE(r.doubled, G.DoubleState);
        QCOMPARE(r.tricks, G.TricksWon[SideOf(G.Declarer)]);
        // Made means at least 6 plus the level in tricks. For example, a 4 contract needs 10
        // tricks.
        QCOMPARE(r.made, r.tricks >= 6 + r.level);
        QCOMPARE(r.plan, G.Plan.ChosenPlan);
        // Together, the two sides' points equal the above-the-line totals of both sides plus both
        // entries of GameScore[1].
        QCOMPARE(r.pointsNS + r.pointsEW,
                 G.AboveTheLine[1] + G.AboveTheLine[2] + G.GameScore[1][1] + G.GameScore[1][2]);
        QVERIFY(r.pointsNS + r.pointsEW > 0);
        // The Statistics window counts it.
        FormStatistics stats(*w);
        stats.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stats));
        QString summary = stats.findChild<QLabel*>("LabelSummary")->text();
        QVERIFY2(summary.startsWith("Hands played: 1\n"), qPrintable(summary));
        QVERIFY(summary.contains(r.DeclaredByNorthSouth() ? "As declarer: played 1"
                                                          : "As defender: played 1"));
        auto* table = stats.findChild<QTableWidget*>(
            r.DeclaredByNorthSouth() ? "TableWeDeclared" : "TableTheyDeclared");
        // The level picks the row and the strain picks the column, both counted from 1. The cell
        // reads made / down, so a contract that made shows "1 / 0".
        QCOMPARE(table->item(r.level - 1, r.strain - 1)->text(),
                 QString(r.made ? "1 / 0" : "0 / 1"));
        auto* hands = stats.findChild<QTableWidget*>("TableHands");
        QCOMPARE(hands->rowCount(), 1);
        QCOMPARE(hands->item(0, 0)->text(), QString("1234"));
        // Column 0 holds the hand number and column 6 holds North-South's points.
        QCOMPARE(hands->item(0, 6)->text(), QString::number(r.pointsNS));
        SaveShot(stats, "statistics");
        // Clear, confirmed: nothing counted, the hand stays in the library.
        Click(&stats, "CommandClear");
        QVERIFY(stats.findChild<QLabel*>("LabelSummary")->text().startsWith("Hands played: 0\n"));
        QCOMPARE(hands->rowCount(), 0);
        // Clearing the statistics deletes nothing from the library.
        QCOMPARE(library->Count(mine), 1);
    }

    void aDamagedLibraryIsSetAsideWithAMessage() {
        std::filesystem::path dir = qEnvironmentVariable("KESTREL_CONFIG_DIR").toStdString();
        // The fixture library from init is replaced by a plain text file, which is not a database
        // the library can open.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(dir / kHandLibraryFile) << "not a hand library at all"; }
        OpenWindow();
        QVERIFY(w->Library());
        QCOMPARE(told.size(), 1);
        // The message names the .bad name under which the unreadable file was kept.
        QVERIFY(told[0].contains("kept as"));
        QVERIFY(told[0].contains(".bad"));
        // An empty filter counts every hand, and 0 shows the window continued with a new, empty
        // library.
        QCOMPARE(w->Library()->Count({}), 0);
    }

    void aLibraryInUseIsLeftAsItIsAndToldOnce() {
        OpenWindow();
        const std::string path = w->LibraryPath();
        // Another program holds the library, with a write of its own under way.
        sqlite3* other = nullptr;
        // A second connection takes an exclusive lock and leaves a write transaction open, so the
        // window cannot get at the file while this test holds it.
        QCOMPARE(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other,
                              "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "INSERT INTO meta VALUES ('other', 1)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // Choose Hand Type opens the library: told at once, without a long wait.
        QElapsedTimer clock;
        clock.start();
        {
            FormData form(*w);
            // The dialog's destructor runs inside the block, so the elapsed time covers both
            // opening and closing it.
            QCOMPARE(form.Found(), 0);
        }
        const qint64 waited = clock.elapsed();
        // A limit of 3000 ms allows for a slow machine while still failing if the window waits a
        // long time on the lock.
        QVERIFY2(waited < 3000, qPrintable(QString("the window waited %1 ms").arg(waited)));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("in use") && told[0].contains("not recorded"),
                 qPrintable(told[0]));
        // A hand played meanwhile is not recorded, and nothing more is said.
        G.HandNumber = 1234;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.Dealer = East;
        PlayHand();
        // The hand is played, the library still cannot be written, and no second message is shown.
        QCOMPARE(told.size(), 1);
        // Nothing was moved; the other program finishes its write, and the hands are all there.
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            QVERIFY2(e.path().extension() != ".bad", qPrintable(QString::fromStdString(e.path())));
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        HandLibrary library;
        QVERIFY(library.Open(path).ok);
        // Once COMMIT releases the lock, the library opens again with the five fixture hands. The
        // row added to meta is not a hand, and the hand played above was never recorded.
        QCOMPARE(library.Count({}), 5);
    }

    void handsOfUnknownPointsShowAsSuch() {
        HandRecord known = Hand(21, South, North, 4, Spades, 10);
        known.source = HandSource::Player;
        known.pointsNS = 420;
        HandRecord unknown = Hand(22, South, West, 4, Hearts, 10);
        unknown.source = HandSource::Player;
        unknown.pointsKnown = false;
        {
            // This object is closed when the block ends, so the window opened next finds both
            // hands already stored.
            HandLibrary library;
            QVERIFY(library.Open((std::filesystem::path(qEnvironmentVariable("KESTREL_CONFIG_DIR")
                                                            .toStdString()) /
                                  kHandLibraryFile)
                                     .string())
                        .ok);
            QVERIFY(library.Add({known, unknown}));
        }
        OpenWindow();
        FormStatistics stats(*w);
        auto* hands = stats.findChild<QTableWidget*>("TableHands");
        // The five fixture hands from init are also stored, yet only these two hands show in the
        // table.
        QCOMPARE(hands->rowCount(), 2);
        QCOMPARE(hands->item(1, 4)->text(), QString("unknown"));
        QCOMPARE(hands->item(1, 5)->text(), QString("unknown"));
        // Row 1's column 6 still reads 420, the first hand's points, because the hand with unknown
        // points adds nothing.
        QCOMPARE(hands->item(1, 6)->text(), QString("420"));  // the totals go on without it
        QString summary = stats.findChild<QLabel*>("LabelSummary")->text();
        QVERIFY2(summary.contains("Points: We 420, They 0, difference 420 (without 1 hand of "
                                  "unknown points)"),
                 qPrintable(summary));
    }

    // The game and kestrel-cli library find the library in the same folder, also without HOME.
    void theConfigurationFolderIsOneForTheGameAndTheTool() {
        // An optional separates a variable that was unset from one that was set to an empty value,
        // so each is restored exactly as it was.
        std::optional<QByteArray> kept[3];
        const char* names[3] = {kSettingsDirVariable, "XDG_CONFIG_HOME", "HOME"};
        for (int i = 0; i < 3; ++i) {
            if (qEnvironmentVariableIsSet(names[i])) kept[i] = qgetenv(names[i]);
            qunsetenv(names[i]);
        }
        const QString settings = SettingsFilePath();
        const std::string tool = DefaultConfigDir();
        // The environment is restored before any check, so a failed comparison does not leave the
        // later tests without HOME.
        for (int i = 0; i < 3; ++i)
            if (kept[i]) qputenv(names[i], *kept[i]);
        QCOMPARE(QFileInfo(settings).absolutePath(), QString::fromStdString(tool));
        const passwd* user = getpwuid(geteuid());
        QVERIFY(user && user->pw_dir);
        // With all three variables unset, the folder comes from the password database entry for
        // the effective user.
        QCOMPARE(QString::fromStdString(tool), QString(user->pw_dir) + "/.config/Kestrel");
    }

    void theLibraryIsBuiltInTheBackgroundAndClosingKeepsWhatItStored() {
        OpenWindow();
        QProgressBar* bar = w->findChild<QProgressBar*>("LibraryProgress");
        // A target of 20000 hands is far more than the build finishes before the close below, so
        // the close interrupts it.
        w->libraryTarget = 20000;
        w->StartLibraryBuild();
        QVERIFY2(w->Build().Running(), qPrintable(told.join("\n")));
        QVERIFY(bar->isVisibleTo(w));
        // The window goes on handling events while the hands are played.
        int ticks = 0;
        QTimer tick;
        // The timer counts how often the event loop runs its handlers during the build. A count
        // above zero shows the window did not block.
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        // The wait lasts until the bar reaches 400, for at most 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 400, 60000);
        // On a busy machine the first hands may all come before the first tick.
        QTRY_VERIFY(ticks > 0 && w->Build().Running());
        int shown = bar->value();
        // Closing the window stops the build; every batch stored stays.
        w->close();
        QVERIFY(!w->Build().Running());
        HandLibrary library;
        QVERIFY(library.Open(w->LibraryPath()).ok);
        // The five fixture hands plus at least the count shown on the bar must be stored. For
        // example, if the bar showed 450, at least 455 are stored. Fewer than 5 + 20000 shows the
        // build stopped before its target.
        QVERIFY(library.LibraryCount() >= 5 + shown);
        QVERIFY(library.LibraryCount() < 5 + 20000);
    }
};

// Creates the application object and runs each private slot in turn, calling init before it and
// cleanup after it. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(HandLibraryWindowTest)
#include "hand_library_test.moc"

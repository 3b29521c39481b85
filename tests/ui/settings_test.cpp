// The settings file, the saved game and the settings dialogs, through the real windows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QLockFile>
#include <QProcess>
#include <functional>
#include <map>
#include <vector>

#include <unistd.h>

#include "core/cards.h"
#include "game/pbn.h"
#include "game/pick_cards.h"
#include "game/saved_game.h"
#include "core/state.h"
#include "core/text_file.h"
#include "ui/card_renderer.h"
#include "ui/deal_files.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// What the table shows at a moment of the play.
QString TableState() {
    QString s = QString("trick %1 seat %2 won %3-%4 current").arg(G.TricksPlayed).arg(G.CurrentSeat)
                    .arg(G.TricksWon[1]).arg(G.TricksWon[2]);
    for (int seat = 1; seat <= 4; ++seat) s += " " + QString::number(G.TrickCard[seat]);
    for (int seat = 1; seat <= 4; ++seat) {
        s += " |";
        for (int i = 1; i <= 13; ++i) s += " " + QString::number(G.Hand[seat][i]);
    }
    return s;
}

// The whole position: the deal and dealer, the calls, the cards played and the table.
QString Position() {
    QString s = QString("hand %1 dealer %2 round %3 contract %4 | ").arg(G.HandNumber).arg(G.Dealer)
                    .arg(G.BidRound).arg(G.Contract) + TableState();
    for (int seat = 1; seat <= 4; ++seat) {
        s += " | calls";
        for (int round = 1; round <= 7; ++round) s += " " + QString::number(G.Calls[seat][round]);
        s += " played";
        for (int t = 1; t <= 13; ++t) s += " " + QString::number(G.PlayedCard[seat][t]);
    }
    s += " | owners";
    for (int card = 1; card <= 52; ++card) s += " " + QString::number(G.CardOwner[card]);
    return s;
}

// A process id that no running process has: a program that has ended.
qint64 EndedProcess() {
    QProcess p;
    p.start("true", {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MDIKSTR* w = nullptr;
    QStringList questions;
    Answer answer = Answer::Yes;
    // Answers to particular questions, and the buttons each question offered.
    std::map<QString, Answer> answers;
    std::map<QString, Buttons> buttonsOf;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QString File() { return QDir(dir.path()).filePath("kstr.ini"); }
    QStringList Lines() { return SettingsFileLines(dir.path()); }

    // A main window as the program makes it, before it starts.
    void Make() {
        ResetAllState();
        w = new MDIKSTR;
        w->resize(900, 760);
        w->show();
        w->Host().askHook = [this](const std::string& text, Buttons buttons) {
            // The walk-through offered at start-up is declined; its own tests take it.
            if (text == kTutorialOffer) return Answer::No;
            const QString q = QString::fromStdString(text);
            questions << q;
            buttonsOf[q] = buttons;
            auto it = answers.find(q);
            return it == answers.end() ? answer : it->second;
        };
    }

    // A main window started as the program starts it.
    void Open(const std::function<void()>& idle = nullptr) {
        Make();
        w->Host().idleHook = idle;  // the restored hand may start at once
        QVERIFY(w->StartUp());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The start-up questions come once the window is placed.
        QTRY_VERIFY(w->StartUpOffered());
    }

    // Started for a hand played without pauses, one-level contracts played, Enter playing the
    // proposed card.
    void OpenForPlay() {
        Open();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        Item("MenuPlayThem")->trigger();
        Item("MenuShowComputerPlay")->trigger();
    }

    QByteArray FileBytes() {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The user's part in a hand: he passes, presses Continue, and plays the proposed cards
    // (Enter) until `stop` says to stop at his turn (then `stop` has acted).
    std::function<void()> Player(const std::function<bool()>& stop) {
        return [this, stop] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"),
                                  Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser || stop()) return;
            if (G.Dealing && !G.PlayInProgress)
                QTest::mouseClick(w->BidTable().Button(0), Qt::LeftButton);  // the user passes
            else
                QTest::keyClick(&w->Hands(), Qt::Key_Return);
        };
    }

    // The user's part in a restored hand: Continue pressed, and once the dummy is down each
    // recorded card, offered as the proposal, played with Enter (noted in `offered`). At the
    // first turn the record leaves to him `at` takes the position and the test ends.
    std::function<void()> Resume(QString& at, QString (*position)(),
                                 std::vector<int>* offered = nullptr) {
        return [this, &at, position, offered] {
            if (G.WaitingForContinue) {
                QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"),
                                  Qt::LeftButton);
                return;
            }
            if (!G.AwaitingUser || !at.isEmpty()) return;
            if (SavedGameReplaying() && G.PlayInProgress) {
                if (offered) offered->push_back(G.HumanCard);
                QTest::keyClick(&w->Hands(), Qt::Key_Return);
                return;
            }
            at = position();
            G.CloseRequested = -1;  // the test ends here
        };
    }

    // A click on the deck: the deal is queued, and the hand runs from the event loop with the
    // idle hook playing the user.
    void DealFromTheDeck() {
        QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
    }

    // Runs a modal settings dialog from its menu item; `act` works in it before it closes.
    void WithDialog(const char* item, const std::function<void(QDialog&)>& act) {
        bool ran = false;
        QPoint off;
        QTimer::singleShot(0, this, [&] {
            QDialog* d = w->openDialog.data();
            QVERIFY(d && d->isVisible() && d->isModal());
            const QRect m = w->geometry();
            off = d->pos() - QPoint(m.x() + m.width() / 2 - d->width() / 2,
                                    m.y() + m.height() / 2 - d->height() / 2);
            ran = true;
            act(*d);
            d->close();  // the close box is the only way out
        });
        Item(item)->trigger();
        QVERIFY(ran);
        // Centred in the main window: half its size less half the dialog's.
        QVERIFY2(off.isNull(),
                 qPrintable(QString("%1,%2").arg(off.x()).arg(off.y())));
    }

    template <class T>
    T* Child(QDialog& d, const QString& name) {
        T* c = d.findChild<T*>(name);
        if (!c) qWarning("no %s", qPrintable(name));
        return c;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv(kSettingsDirVariable, dir.path().toLocal8Bit());
    }

    void init() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        questions.clear();
        answers.clear();
        buttonsOf.clear();
        answer = Answer::Yes;
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void fileLivesInTheDirectoryOfTheVariable() {
        QCOMPARE(SettingsFilePath(), File());
        Open();
        QStringList lines = Lines();
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines[3], QString("50,150,50,150,16711680"));
        QCOMPARE(lines[18], QString("0,0"));  // the expert card play off
        QCOMPARE(lines[19], QString("0"));    // the coach off
        QCOMPARE(lines[20], QString("0,0"));  // the expert bidding off
        QCOMPARE(lines[21], QString("0,0"));  // large cards and four-colour suits off
        // The window's geometry, a quoted text.
        QVERIFY(lines[22].startsWith('"') && lines[22].endsWith('"'));
        QVERIFY(questions.isEmpty());
    }

    // Without the variable the file is in the user's configuration folder, under the game's name.
    void fileLivesInTheConfigFolderByDefault() {
        const QByteArray variable = qgetenv(kSettingsDirVariable);
        const QString name = QCoreApplication::applicationName();
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        qunsetenv(kSettingsDirVariable);
        qputenv("XDG_CONFIG_HOME", dir.filePath("xdg").toLocal8Bit());
        QCoreApplication::setApplicationName("Kestrel");
        const QString path = SettingsFilePath();
        qputenv(kSettingsDirVariable, variable);
        if (xdg.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", xdg);
        QCoreApplication::setApplicationName(name);
        QCOMPARE(path, dir.filePath("xdg/Kestrel/kstr.ini"));
    }

    void optionsAndScoresComeBackAtTheNextStart() {
        Open();
        Item("MenuShowPoints")->trigger();
        Item("MenuScoreThem")->trigger();
        G.GameScore[1][2] = 70;
        G.RubbersWon[1] = 2;
        w->close();
        QVERIFY(!w->isVisible());
        delete w;
        w = nullptr;
        Open();
        QVERIFY(Item("MenuShowPoints")->isChecked());
        QVERIFY(Item("MenuScoreThem")->isChecked());
        QVERIFY(!Item("MenuDecideatTime")->isChecked());
        QCOMPARE(G.PartScore[2], 70);
        QCOMPARE(Item("MenuShowWonLostRubbers")->text(), QString("WE  2\\THEY  0"));
    }

    // Started as the program starts: the window first at three quarters of the screen, then
    // where the settings file says it was.
    void OpenPlaced() {
        Make();
        w->OpenOnScreen();
        QVERIFY(w->StartUp());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->StartUpOffered());
    }

    // Large Cards, Four-Colour Suits and the window's size and place come back at the next
    // start; a damaged geometry line, or a file from before these lines, opens the window at
    // three quarters of the screen (with the options off for the older file).
    void cardStyleAndWindowPlaceComeBack() {
        Open();
        Item("MenuLargeCards")->trigger();
        Item("MenuFourColour")->trigger();
        const QRect screen = w->screen()->availableGeometry();
        const QSize size(screen.width() / 2 + 37, screen.height() / 2 + 23);
        w->resize(size);
        w->move(screen.topLeft() + QPoint(41, 29));
        QTRY_COMPARE(w->size(), size);
        const QPoint place = w->pos();
        w->close();
        delete w;
        w = nullptr;
        QStringList lines = Lines();
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines[21], QString("-1,-1"));
        QVERIFY(lines[22].size() > 10 && lines[22].startsWith('"') && lines[22].endsWith('"'));
        SetCardStyle({});
        OpenPlaced();
        QVERIFY(Item("MenuLargeCards")->isChecked());
        QVERIFY(Item("MenuFourColour")->isChecked());
        QVERIFY(CurrentCardStyle() == (CardStyle{true, true}));
        QCOMPARE(w->size(), size);
        QCOMPARE(w->pos(), place);
        const QSize threeQuarters(screen.width() * 3 / 4, screen.height() * 3 / 4);
        for (const QString& last : {QString("\"@@@@\""), QString("AAAA"), QString("\"AAAA\",1"), QString()}) {
            w->close();
            delete w;
            w = nullptr;
            QFile f(File());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The 23rd line damaged, or a file of 21 lines as an earlier version wrote it.
            const QStringList kept = last.isEmpty() ? lines.mid(0, 21) : lines.mid(0, 22) + QStringList{last};
            f.write((kept.join("\r\n") + "\r\n").toLatin1());
            f.close();
            OpenPlaced();
            QVERIFY2(questions.isEmpty(), qPrintable(last + ": " + questions.join(" / ")));
            QCOMPARE(w->size(), threeQuarters);
            QCOMPARE(Item("MenuLargeCards")->isChecked(), !last.isEmpty());
            QCOMPARE(Item("MenuFourColour")->isChecked(), !last.isEmpty());
        }
        SetCardStyle({});
    }

    // Chooses a new background colour through the colour dialog of the menu item.
    void ChooseColour(const QColor& colour) {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            d->setCurrentColor(colour);
            d->accept();
        });
        Item("MenuSetBackgroundColor")->trigger();
        QVERIFY(ran);
    }

    void colourChangeIsWrittenAtOnce() {
        Open();
        QCOMPARE(Lines()[3].section(',', 4), QString("16711680"));
        ChooseColour(QColor(10, 20, 30));
        // In the file before the program closes: red 10, green 20, blue 30 as one number.
        QCOMPARE(Lines()[3].section(',', 4), QString::number(10 + 20 * 256 + 30 * 65536));
        QCOMPARE(Lines().size(), 23);
    }

    void failedWritesAreToldOnce() {
        Open();
        // The file's place taken by a folder: nothing can be renamed over it.
        QVERIFY(QFile::remove(File()));
        QVERIFY(QDir().mkpath(File() + "/taken"));
        ChooseColour(QColor(10, 20, 30));
        ChooseColour(QColor(40, 50, 60));
        QCOMPARE(questions.filter("could not be saved").size(), 1);
        QVERIFY(QFileInfo(File()).isDir());
        QDir(File()).removeRecursively();
    }

    void damagedFileIsKeptAsideAndTold() {
        QFile f(File());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a settings file\r\n");
        f.close();
        Open();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].contains(".bad"));
        QCOMPARE(Lines().size(), 23);
        QStringList bad = QDir(dir.path()).entryList({"*.bad"}, QDir::Files);
        QCOMPARE(bad.size(), 1);
    }

    void closingDuringThePlayAndResuming() {
        OpenForPlay();
        QString atClose;
        int number = 0;
        bool northSouth = false, southLed = false;
        std::vector<int> played, offered;
        w->Host().idleHook = Player([&] {
            if (!atClose.isEmpty()) return true;
            if (!G.PlayInProgress) return false;
            if (G.TricksPlayed >= 4) {
                // The user's turn in trick five: the program is closed and the game kept.
                atClose = TableState();
                number = G.HandNumber;
                northSouth = G.Declarer == North || G.Dummy == North;
                southLed = G.TrickLeader[1] == South;
                w->close();
                return true;
            }
            played.push_back(G.HumanCard);
            return false;
        });
        QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
        w->Host().idleHook = nullptr;
        QVERIFY(!atClose.isEmpty());
        QVERIFY(questions.contains(kSavedGameQuestion));
        // The file keeps the game: the hand's number first.
        const QString record = Lines()[1];
        QVERIFY2(record.contains("\" " + QString::number(number) + ":"), qPrintable(record));
        // South's cards, and North's when North-South declare.
        QCOMPARE(record.count(':'), northSouth ? 6 : 5);
        delete w;
        w = nullptr;

        // The next start: the game is offered, Yes, and the hand comes back where it was. An
        // opening lead of the user's is entered for him; once the dummy is down each of his
        // recorded cards is offered as the proposal and Enter plays it.
        questions.clear();
        QString atResume;
        Open(Resume(atResume, TableState, &offered));
        QVERIFY(questions.contains(
            "You have a saved game. \nYes I want to play it. \nNo just erase it."));
        QTRY_VERIFY_WITH_TIMEOUT(!atResume.isEmpty(), 20000);
        w->Host().idleHook = nullptr;
        QCOMPARE(G.HandNumber, number);
        QCOMPARE(atResume, atClose);
        const std::vector<int> recorded(played.begin() + (southLed ? 1 : 0), played.end());
        QVERIFY(!recorded.empty());
        QCOMPARE(offered, recorded);
    }

    void speedThumbToTheEnd() {
        Open();
        WithDialog("MenuSetSpeed", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("SetSpeed"));
            auto* bar = Child<QScrollBar>(d, "ScrollWaitAfterTrick");
            QVERIFY(bar);
            QCOMPARE(bar->maximum(), 999);
            QCOMPARE(Child<QLineEdit>(d, "TextPATP")->text(), QString(" 150"));
            QTest::keyClick(bar, Qt::Key_End);
            QCOMPARE(G.PauseAfterTrick, 999);
            QCOMPARE(Child<QLineEdit>(d, "TextPATP")->text(), QString(" 999"));
            QCOMPARE(Child<QLabel>(d, "LabelPauseAfterTrickPlayed")->text(),
                     QString("Pause After Trick Played"));
            // Written at once.
            QCOMPARE(Lines()[3], QString("50,150,50,999,16711680"));
        });
    }

    void typedPausesTakeEffect_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");  // Enter pressed, else the dialog closed at once
        QTest::addColumn<int>("pause");   // PauseAfterBid afterwards (50 before)
        QTest::newRow("a number") << "250" << true << 250;
        QTest::newRow("above the range") << "1500" << true << 999;
        QTest::newRow("below the range") << "-5" << true << 0;
        QTest::newRow("the Continue wait") << "999" << true << 999;
        QTest::newRow("not a number") << "abc" << true << 50;
        QTest::newRow("emptied") << "" << true << 50;
        QTest::newRow("closed while typing") << "75" << false << 75;
    }

    void typedPausesTakeEffect() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(int, pause);
        Open();
        QCOMPARE(G.PauseAfterBid, 50);
        WithDialog("MenuSetSpeed", [&](QDialog& d) {
            auto* text = Child<QLineEdit>(d, "TextPAB");
            auto* bar = Child<QScrollBar>(d, "ScrollWaitAfterBid");
            QVERIFY(text && bar);
            QVERIFY(!text->isReadOnly());
            text->setFocus();
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Backspace);
            QTest::keyClicks(text, typed);
            if (!enter) return;
            QTest::keyClick(text, Qt::Key_Return);
            QCOMPARE(G.PauseAfterBid, pause);
            QCOMPARE(bar->value(), pause);
            // The box shows the value in force, with the leading blank of a number.
            QCOMPARE(text->text(), " " + QString::number(pause));
        });
        QCOMPARE(G.PauseAfterBid, pause);
        // Kept in the settings file.
        QVERIFY2(Lines()[3].startsWith(QString::number(pause) + ","), qPrintable(Lines()[3]));
    }

    void allInvisibleNeverHidesSouth() {
        Open();
        G.Visible[3] = -1;
        WithDialog("MenuShowCards", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Who Should be Seen"));
            QVERIFY(Child<QRadioButton>(d, "ButtonVisibleNorth_1")->isChecked());
            QVERIFY(Child<QRadioButton>(d, "ButtonVisibleWest_0")->isChecked());
            QVERIFY(!d.findChild<QRadioButton*>("ButtonVisibleSouth_0"));
            QTest::mouseClick(Child<QRadioButton>(d, "ButtonVisibleAll_1"), Qt::LeftButton);
            QCOMPARE(G.Visible[2] + G.Visible[3] + G.Visible[4], -3);
            QTest::mouseClick(Child<QRadioButton>(d, "ButtonVisibleAll_0"), Qt::LeftButton);
            QCOMPARE(G.Visible[2] + G.Visible[3] + G.Visible[4], 0);
            QCOMPARE(G.Visible[1], -1);
            QVERIFY(Child<QRadioButton>(d, "ButtonVisibleEast_0")->isChecked());
            QTest::mouseClick(Child<QRadioButton>(d, "ButtonVisibleWest_1"), Qt::LeftButton);
            QCOMPARE(G.Visible[2], -1);
        });
        QCOMPARE(Lines()[4], QString("-1,-1,0,0"));
    }

    void recklessUnderWestOnly() {
        Open();
        WithDialog("MenuSetAggressiveness", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Player Aggressiveness"));
            for (const char* b : {"SAggress_2", "WAggress_2", "NAggress_2", "EAggress_2"})
                QVERIFY(Child<QRadioButton>(d, b)->isChecked());
            QTest::mouseClick(Child<QRadioButton>(d, "WAggress_4"), Qt::LeftButton);
        });
        QCOMPARE(G.Aggressiveness[1], 2);
        QCOMPARE(G.Aggressiveness[2], 4);
        QCOMPARE(G.Aggressiveness[3], 2);
        QCOMPARE(G.Aggressiveness[4], 2);
        QCOMPARE(Lines()[6], QString("2,4,2,2"));
    }

    void majorsPairKeepsOneChecked() {
        Open();
        WithDialog("MenuMajors", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Majors"));
            auto* four = Child<QCheckBox>(d, "CheckNS_0");
            auto* five = Child<QCheckBox>(d, "CheckNS_1");
            QVERIFY(four->isChecked() && !five->isChecked());
            QTest::mouseClick(four, Qt::LeftButton);
            QVERIFY(!four->isChecked() && five->isChecked());
            QTest::mouseClick(four, Qt::LeftButton);
            QVERIFY(four->isChecked() && !five->isChecked());
            QTest::mouseClick(five, Qt::LeftButton);
            QVERIFY(!four->isChecked() && five->isChecked());
            QCOMPARE(G.FourCardMajors[1], -1);  // applied when the dialog closes
        });
        QCOMPARE(G.FourCardMajors[1], 0);
        QCOMPARE(G.FourCardMajors[2], -1);
        QCOMPARE(Lines()[7], QString("0,-1"));
    }

    void arrangement1479SortsTheHandsAtOnce() {
        Open();
        // A hand on the table.
        int owner[53];
        QVERIFY(ParseDeal("S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654",
                          owner)
                    .ok);
        for (int card = 1; card <= 52; ++card) {
            G.CardOwner[card] = owner[card];
            G.SuitInfo[owner[card]][CardSuit(card)].Length++;
        }
        G.Dealing = -1;
        SortHands();
        int before[14];
        std::copy(std::begin(G.Hand[South]), std::end(G.Hand[South]), before);
        WithDialog("MenuSetHandArrangement", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Hand Arrangement"));
            for (int k : {12, 1, 5, 9}) QVERIFY(Child<QCheckBox>(d, QString("Checksuit_%1").arg(k))->isChecked());
            QTest::mouseClick(Child<QCheckBox>(d, "Checksuit_4"), Qt::LeftButton);
            QTest::mouseClick(Child<QCheckBox>(d, "Checksuit_7"), Qt::LeftButton);
            QVERIFY(!Child<QCheckBox>(d, "Checksuit_5")->isChecked());
            QVERIFY(!Child<QCheckBox>(d, "Checksuit_6")->isChecked());
            QTest::mouseClick(Child<QCheckBox>(d, "Checksuit_9"), Qt::LeftButton);  // the only one
            QVERIFY(Child<QCheckBox>(d, "Checksuit_9")->isChecked());
            QTest::mouseClick(Child<QCheckBox>(d, "Checksuit_11"), Qt::LeftButton);
            QVERIFY(!Child<QCheckBox>(d, "Checksuit_12")->isChecked());
            QCOMPARE(G.HandArrangement, 2159);  // applied when the dialog closes
            // West's pips go to the right: the seat's lower button.
            QVERIFY(Child<QRadioButton>(d, "PipWest_1")->isChecked());
            QTest::mouseClick(Child<QRadioButton>(d, "PipWest_0"), Qt::LeftButton);
            QCOMPARE(G.PipOrderWest, -1);
        });
        QCOMPARE(G.HandArrangement, 1459 + 20);
        QCOMPARE(G.PipOrderWest, 0);
        QCOMPARE(G.PipOrderSouth + G.PipOrderNorth + G.PipOrderEast, -3);
        QCOMPARE(Lines()[2], QString("1479,-1,-1,0,-1"));  // South, North, West, East
        int after[14];
        std::copy(std::begin(G.Hand[South]), std::end(G.Hand[South]), after);
        // The same order as a fresh arrangement by the new code.
        SortHands();
        for (int i = 1; i <= 13; ++i) QCOMPARE(after[i], G.Hand[South][i]);
        QVERIFY(!std::equal(before + 1, before + 14, after + 1));
        G.Dealing = 0;
    }
    // A deal opened from a file of boards comes back as it was, not the hand its number gives.
    void openedDealComesBackAfterClosing() {
        const char* const deal = "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";
        const QString boards = QDir(dir.path()).filePath("one.pbn");
        QVERIFY(WriteWholeFile(boards.toStdString(), std::string("[Board \"1\"]\r\n[Dealer \"W\"]\r\n[Deal \"") +
                                                         deal + "\"]\r\n")
                    .ok);
        Open();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        w->findChild<DealFiles*>()->fileNameHook = [&](bool) { return boards; };
        int calls = 0;
        QString atClose;
        w->Host().idleHook = [&] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (!G.AwaitingUser || !atClose.isEmpty()) return;
            QVERIFY(G.Dealing && !G.PlayInProgress);
            // One call made, the program is closed at the user's next turn and the game kept.
            if (calls++ < 1) {
                ClickProposedCall(*w);
                return;
            }
            atClose = Position();
            w->close();
        };
        Item("MenuOpenDeal")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
        w->Host().idleHook = nullptr;
        QVERIFY(!atClose.isEmpty());
        delete w;
        w = nullptr;
        // The next start: Yes, and the same cards with the same dealer, the call made.
        QString atResume;
        Open([&] {
            if (!G.AwaitingUser || !atResume.isEmpty()) return;
            atResume = Position();
            G.CloseRequested = -1;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!atResume.isEmpty(), 20000);
        w->Host().idleHook = nullptr;
        int owner[53];
        QVERIFY(ParseDeal(deal, owner).ok);
        for (int card = 1; card <= 52; ++card) QCOMPARE(G.CardOwner[card], owner[card]);
        QCOMPARE(G.Dealer, int(West));
        QCOMPARE(atResume, atClose);
        QVERIFY(!questions.contains(kSavedGameDiscarded));
    }

    // The program killed in the middle of the play: the settings file kept every card, so the
    // next start resumes at the last one; the lock the killed game left is taken over and the
    // temporary file of a write it left halfway is removed.
    void killedGameResumesAtTheLastAction() {
        OpenForPlay();
        QString atKill;
        QByteArray fileAtKill;
        w->Host().idleHook = Player([&] {
            if (!G.PlayInProgress || G.TricksPlayed < 2 || !atKill.isEmpty()) return !atKill.isEmpty();
            // The user's turn in trick three: what is on the disk is all a kill leaves.
            atKill = Position();
            fileAtKill = FileBytes();
            G.CloseRequested = -1;
            return true;
        });
        DealFromTheDeck();
        QTRY_VERIFY_WITH_TIMEOUT(!atKill.isEmpty() && !G.HandRunning, 20000);
        w->Host().idleHook = nullptr;
        // The game never closed: no question was asked and the file holds the hand.
        QVERIFY(!questions.contains(kSavedGameQuestion));
        const QString record = QString::fromLatin1(fileAtKill).split("\r\n")[1];
        QVERIFY2(record.count(':') >= 5, qPrintable(record));
        delete w;
        w = nullptr;
        // What the killed game left: its file as it was, its lock, a temporary file.
        QFile f(File());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fileAtKill);
        f.close();
        QByteArray lockText;
        {
            QLockFile lock(SettingsLockPath());
            QVERIFY(lock.tryLock(0));
            QFile l(SettingsLockPath());
            QVERIFY(l.open(QIODevice::ReadOnly));
            lockText = l.readAll();
        }
        QList<QByteArray> lockLines = lockText.split('\n');
        lockLines[0] = QByteArray::number(EndedProcess());
        QFile l(SettingsLockPath());
        QVERIFY(l.open(QIODevice::WriteOnly));
        l.write(lockLines.join('\n'));
        l.close();
        const QString temporary = File() + ".q1W2e3";
        QFile t(temporary);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("\"\",\"\"");
        t.close();
        // The next start: the saved game is offered, Yes, and the hand is where it was.
        questions.clear();
        QString atResume;
        Open(Resume(atResume, Position));
        QVERIFY(questions.contains(kSavedGameOffer));
        QTRY_VERIFY_WITH_TIMEOUT(!atResume.isEmpty(), 20000);
        w->Host().idleHook = nullptr;
        QCOMPARE(atResume, atKill);
        QVERIFY(!QFile::exists(temporary));
        // The lock is this game's now.
        QLockFile other(SettingsLockPath());
        QVERIFY(!other.tryLock(0));
        QCOMPARE(other.error(), QLockFile::LockFailedError);
    }

    // Exit and the close box during a hand ask Yes / No / Cancel; Cancel goes back to the game,
    // which carries on where it was.
    void cancelOnClosingKeepsTheGameGoing() {
        Open();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        answers[kSavedGameQuestion] = Answer::Cancel;
        int turn = 0;
        QString before;
        bool stillOpen = false;
        w->Host().idleHook = Player([&] {
            if (!(G.Dealing && !G.PlayInProgress)) return false;
            ++turn;
            if (turn == 1) {
                before = Position();
                Item("MenuExit")->trigger();
                stillOpen = w->isVisible() && !G.Ending && G.AwaitingUser && Position() == before;
                w->close();  // the close box: Cancel again
                stillOpen = stillOpen && w->isVisible() && !G.Ending && Position() == before;
                return false;  // the user makes his call: the auction goes on
            }
            // The next turn: closed for good without keeping the game.
            answers[kSavedGameQuestion] = Answer::No;
            w->close();
            return true;
        });
        DealFromTheDeck();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
        w->Host().idleHook = nullptr;
        QVERIFY(stillOpen);
        QCOMPARE(turn, 2);
        QCOMPARE(questions.count(kSavedGameQuestion), 3);
        QCOMPARE(buttonsOf[kSavedGameQuestion], Buttons::YesNoCancel);
        QCOMPARE(Lines()[1].section(',', 4), QString("\"\""));
    }

    // A second game on the folder another running game holds is told so and writes nothing
    // there, even when it is closed.
    void secondGameOnTheSameFolderIsRefused() {
        QLockFile running(SettingsLockPath());
        QVERIFY(running.tryLock(0));
        Make();
        QVERIFY(!w->StartUp());
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains("already open") && questions[0].contains(dir.path()),
                 qPrintable(questions[0]));
        w->close();
        QVERIFY(!QFile::exists(File()));
        delete w;
        w = nullptr;
        // The other game gone, the folder is free again.
        running.unlock();
        questions.clear();
        Open();
        QVERIFY(QFile::exists(File()));
        QVERIFY(questions.isEmpty());
    }

    // Items out of range are named in one message at start, and the file as it was is kept.
    void fallenBackItemsAreToldOnce() {
        Open();
        w->close();
        delete w;
        w = nullptr;
        QStringList lines = Lines();
        lines[6] = "9,2,2,2";
        lines[16] = "2147483647,0,0,0";
        QFile f(File());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join("\r\n").toLatin1() + "\r\n");
        f.close();
        const QByteArray original = FileBytes();
        questions.clear();
        Open();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains("line 7 item 1") && questions[0].contains("line 17 item 1") &&
                     questions[0].contains(".orig"),
                 qPrintable(questions[0]));
        const QStringList copies = QDir(dir.path()).entryList({"kstr.ini.*.orig"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QFile copy(QDir(dir.path()).filePath(copies[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);
        // The file itself is written again with the items as they now stand.
        QCOMPARE(Lines()[6], QString("2,2,2,2"));
        QCOMPARE(Lines()[16], QString("9999999,0,0,0"));
    }

    // A settings file that may not be read is told, and never written over.
    void unreadableFileIsNeverWritten() {
        Open();
        w->close();
        delete w;
        w = nullptr;
        const QByteArray original = FileBytes();
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
        QFile::setPermissions(File(), {});
        // The superuser may read any file: the game starts as nobody.
        const bool root = ::geteuid() == 0;
        if (root) QCOMPARE(::seteuid(65534), 0);
        questions.clear();
        Make();
        const bool started = w->StartUp();
        if (root) QCOMPARE(::seteuid(0), 0);
        QVERIFY(started);
        QTRY_VERIFY(w->StartUpOffered());
        QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains("cannot be read"), qPrintable(questions[0]));
        ChooseColour(QColor(10, 20, 30));
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(FileBytes(), original);
        QVERIFY(QDir(dir.path()).entryList({"kstr.ini.*.bad", "kstr.ini.*.orig"}).isEmpty());
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"

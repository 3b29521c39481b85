// The walk-through through the real windows: its start, its pages over a real hand, its
// buttons and its last question, offscreen.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <map>

#include "core/cards.h"
#include "core/state.h"
#include "table_helpers.h"
#include "ui/form_bid_table.h"
#include "ui/form_help.h"
#include "ui/form_why.h"
#include "ui/form_continue.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// The captions as the menus show them, without the accelerator marks.
QString Plain(QString caption) { return caption.remove('&'); }

// The menu item reached by a path of captions from the menu bar, or null.
QAction* FindMenuPath(QMenuBar* bar, const QStringList& path) {
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* a : actions)
            if (!a->isSeparator() && Plain(a->text()) == caption) found = a;
        if (!found) return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
}

}  // namespace

class WalkThroughTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    QStringList questions, askedUnexposed;
    std::map<QString, Answer> answers;
    // The pages seen, in order, one entry each time a page came up.
    QList<int> pages;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    FormShowOff& Form() { return w->ShowOffForm(); }
    QMdiSubWindow* Sub() { return w->SubWindow(Window::ShowOff); }
    FormTheHands& Table() { return w->Hands(); }

    // A size of (-2, -2) maximises the window; an invalid size leaves the size a new window has.
    void Open(bool startUp = false, QSize size = QSize(1100, 800)) {
        ResetAllState();
        w = new MDIKSTR;
        if (qgetenv("KESTREL_TEST_WINDOW") != "default" && size.isValid() && size != QSize(-2, -2))
            w->resize(size);
        w->Host().askHook = [this](const std::string& text, Buttons) {
            const QString q = QString::fromStdString(text);
            questions << q;
            // A question opens over the window only once it is shown where it belongs.
            if (!w->windowHandle() || !w->windowHandle()->isExposed()) askedUnexposed << q;
            auto it = answers.find(q);
            return it == answers.end() ? Answer::Ok : it->second;
        };
        if (size == QSize(-2, -2))
            w->showMaximized();
        else
            w->show();
        if (startUp) {
            w->StartUp();
        } else {
            w->Load();
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (startUp) QTRY_VERIFY(w->StartUpOffered());
        // No timed pauses: the hands run at once.
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
    }

    // True while a page of the walk-through waits for its buttons.
    bool PageWaiting() {
        return G.TutorialRunning && G.ShowOffShown && Sub()->isVisible() && G.WaitingForContinue;
    }

    // Notes the page that is up (once per showing).
    void NotePage() {
        if (pages.isEmpty() || pages.last() != G.TutorialStep) pages << G.TutorialStep;
    }

    // Drives the game from every KeepAlive; `act` plays the user, guarded against re-entry
    // (a click may start waits that call the hook again).
    void Drive(const std::function<void()>& act) {
        auto busy = std::make_shared<bool>(false);
        w->Host().idleHook = [act, busy] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            if (*busy) return;
            *busy = true;
            act();
            *busy = false;
        };
    }

    // A Continue window waiting (the honours, or the result on page 19) is answered with its
    // own button.
    bool PressContinueIfShown() {
        if (!G.ContinueShown) return false;
        QTest::mouseClick(w->Continue().findChild<QPushButton*>("ComWaitForYou"),
                          Qt::LeftButton);
        return true;
    }

    // The walk-through's pages through the buttons they name: Forward (Fwd), the deck on
    // page 2, the Continue window's button on page 19.
    void TurnPage() {
        if (PressContinueIfShown() || !PageWaiting()) return;
        NotePage();
        if (G.TutorialStep == 2 && !Form().CommandFwd()->isVisible()) {
            // Once clicked, the deck is gone while the hand is dealt.
            if (!Table().Image(0).visible) return;
            // The deck must be within reach beside the walk-through window.
            const QRect deck = Table().ImagePixels(0).translated(
                w->SubWindow(Window::Hands)->pos());
            QVERIFY2(!Sub()->geometry().contains(deck.center()), "the deck is hidden");
            QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
            return;
        }
        QTest::mouseClick(Form().CommandFwd(), Qt::LeftButton);
    }

    // Every page in order: the steps 12 and 18 hand the game over and show nothing.
    static QList<int> AllPages() {
        QList<int> all;
        for (int p = 0; p <= 28; ++p)
            if (p != 12 && p != 18) all << p;
        return all;
    }

    QStringList SettingsLines() {
        QFile f(QDir(qEnvironmentVariable(kSettingsDirVariable)).filePath("kstr.ini"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }

    // A No kept: 7 in the settings file, and the next start does not offer the walk-through.
    void CheckNotOfferedAgain() {
        QCOMPARE(G.AskTutorial, 7);
        QVERIFY(SettingsLines().value(12).endsWith(",7"));
        delete w;
        w = nullptr;
        questions.clear();
        Open(true);
        QVERIFY(!questions.contains(kTutorialOffer));
        QCOMPARE(G.AskTutorial, 7);
    }

private slots:
    void init() {
        questions.clear();
        askedUnexposed.clear();
        answers.clear();
        pages.clear();
        QDir(qEnvironmentVariable(kSettingsDirVariable)).removeRecursively();
        QDir().mkpath(qEnvironmentVariable(kSettingsDirVariable));
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void pagesHaveTheirTitles() {
        const std::map<int, const char*> titles = {
            {0, "Let's begin"},
            {1, "Customize the Display"},
            {2, "Changing the Deck of cards"},
            {3, "Turning the Hands up"},
            {4, "Setting up Your Hand"},
            {5, "Turning the Hands Back Down"},
            {6, "Majors"},
            {7, "'Bids Made' Pad"},
            {8, "Show Points"},
            {9, "Show Computer Bid"},
            {10, "Right Mouse Click to Show Computer Bid"},
            {11, "Right Mouse Click on Bid Table"},
            {13, "Setting the Speed"},
            {14, "Showing the 'Cards Played' Pad"},
            {15, "Showing What the Computer Would Play"},
            {16, "Right Mouse Click to Show Computer Play"},
            {17, "Changing to Faces"},
            {19, "Showing the Score Pad"},
            {20, "Dealing Options"},
            {21, "Choose Hand Type"},
            {22, "Designing a Hand"},
            {23, "Don't Score Hands"},
            {24, "Help"},
            {25, "HTML Help"},
            {26, "Menu Item: 'Why'"},
            {27, "'Why' vs. 'What'"},
            {28, "The End"}};
        for (int step = 0; step <= 29; ++step) {
            auto it = titles.find(step);
            const ShowOffPage* page = ShowOffPageAt(step);
            if (it == titles.end()) {
                QVERIFY2(!page, qPrintable(QString("step %1 has no page").arg(step)));
                continue;
            }
            QVERIFY(page);
            QCOMPARE(QString(page->title), QString(it->second));
            QVERIFY(QString(page->text).size() > 40);
        }
    }

    void everyMenuCaptionAPageNamesExists() {
        Open();
        int named = 0;
        for (int step = 0; step <= 28; ++step) {
            const ShowOffPage* page = ShowOffPageAt(step);
            if (!page) continue;
            for (const QStringList& path : MenuPathsNamed(page->text)) {
                ++named;
                QVERIFY2(FindMenuPath(w->menuBar(), path),
                         qPrintable(QString("page %1 names %2").arg(step).arg(path.join(" > "))));
            }
        }
        // The pages about the menus name them all in bold.
        QVERIFY(named >= 30);
        // The lookup itself tells a wrong caption from a right one.
        QVERIFY(!FindMenuPath(w->menuBar(), {"Layout", "Set Background Colour ..."}));
        QVERIFY(!FindMenuPath(w->menuBar(), {"Options", "Show Cards"}));
    }

    void noToTheSavedGameQuestionKeepsItAndEnablesTheFeatures() {
        Open();
        const std::string saved = " 1234: 2: 0: 0: P  X  X  X  X  X  X ";
        G.SavedGame = saved;
        answers[kGiveUpSavedGame] = Answer::No;
        bool disabledWhileAsked = false;
        w->Host().askHook = [&](const std::string& text, Buttons) {
            questions << QString::fromStdString(text);
            disabledWhileAsked = !Item("MenuDeal")->isEnabled() && !Table().Image(0).enabled;
            return Answer::No;
        };
        Item("MenuTutor")->trigger();
        QTRY_COMPARE(questions.size(), 1);
        QCOMPARE(questions[0], QString(kGiveUpSavedGame));
        QVERIFY(disabledWhileAsked);
        QCOMPARE(G.SavedGame, saved);
        QCOMPARE(G.TutorialRunning, 0);
        QCOMPARE(G.ShowOffShown, 0);
        QVERIFY(!Sub()->isVisible());
        for (const char* name : {"MenuDeal", "MenuPickCards", "MenuChooseHand"})
            QVERIFY(Item(name)->isEnabled());
        for (int i = 0; i <= 56; ++i) QVERIFY(Table().Image(i).enabled);
    }

    void offeredAtStartUpWithASavedGameGivenUp() {
        // A settings file with a saved game and the offer on.
        Open(true);
        G.SavedGame = " 1234: 2: 0: 0: P  X  X  X  X  X  X ";
        G.AskTutorial = 6;
        w->WriteSettingsFile();
        delete w;
        w = nullptr;
        questions.clear();
        answers[kTutorialOffer] = Answer::Yes;
        answers[kGiveUpSavedGame] = Answer::Yes;
        bool onPage0 = false;
        // Page 0 comes up from the start-up offer; Cancel ends the walk-through there.
        ResetAllState();
        w = new MDIKSTR;
        w->Host().askHook = [this](const std::string& text, Buttons) {
            const QString q = QString::fromStdString(text);
            questions << q;
            auto it = answers.find(q);
            return it == answers.end() ? Answer::No : it->second;
        };
        Drive([&] {
            if (!PageWaiting() || onPage0) return;
            onPage0 = G.TutorialStep == 0;
            QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
        });
        w->show();
        w->StartUp();
        QTRY_VERIFY_WITH_TIMEOUT(w->StartUpOffered() && onPage0 && !G.TutorialRunning, 20000);
        // Offer, then the saved game given up; so no saved-game question after the walk-through.
        QCOMPARE(questions, (QStringList{kTutorialOffer, kGiveUpSavedGame}));
        QVERIFY(G.SavedGame.empty());
        QCOMPARE(G.ReplaySeat, 0);
        QVERIFY(Item("MenuDeal")->isEnabled());
    }

    void declinedAtStartUpIsNotOfferedAgain() {
        // A fresh settings file: the offer comes once; No is kept, as the last page's No is.
        answers[kTutorialOffer] = Answer::No;
        Open(true);
        QCOMPARE(questions, QStringList{kTutorialOffer});
        QCOMPARE(G.TutorialRunning, 0);
        CheckNotOfferedAgain();
        QVERIFY(questions.isEmpty());
        // Help, Tutorial still starts it; Cancel on its first page.
        bool onPage0 = false;
        Drive([&] {
            if (!PageWaiting() || onPage0) return;
            onPage0 = G.TutorialStep == 0;
            QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
        });
        Item("MenuTutor")->trigger();
        QTRY_VERIFY(onPage0 && !G.TutorialRunning);
        w->Host().idleHook = nullptr;
    }

    // The pages tell what the program does: the Why window's four views by their captions, the
    // help in the program's own window with its browser button.
    void pagesTellWhatTheWindowsHave() {
        Open();
        const QString whyPage = ShowOffPageAt(27)->text;
        const QList<QRadioButton*> views = w->Why().findChildren<QRadioButton*>();
        QCOMPARE(views.size(), 4);
        QVERIFY2(whyPage.contains("four views"), qPrintable(whyPage));
        for (QRadioButton* view : views) QVERIFY2(whyPage.contains(view->text()), qPrintable(view->text()));
        const QString helpPage = ShowOffPageAt(25)->text;
        QVERIFY2(helpPage.contains(w->HelpWindow().BrowserButton()->text()), qPrintable(helpPage));
        QVERIFY2(!helpPage.contains("opens the help pages in your web browser"), qPrintable(helpPage));
    }

    void startedMidHandAndKeptIsViewOnly() {
        Open();
        answers[kLoseHandForTutor] = Answer::No;
        answers[kAskTutorialAgain] = Answer::Yes;
        int number = 0, seat = 0;
        int hand[14] = {};
        QString lastText;
        bool started = false, ended = false;
        Drive([&] {
            if (!started) {
                // The user's first call: the walk-through is started from the Help menu.
                if (G.Dealing && G.AwaitingUser && G.CurrentSeat == South) {
                    started = true;
                    number = G.HandNumber;
                    seat = G.HumanSeat;
                    std::copy(std::begin(G.Hand[South]), std::end(G.Hand[South]), hand);
                    Item("MenuTutor")->trigger();
                }
                return;
            }
            if (!ended && !G.TutorialRunning && pages.size() > 1) {
                ended = true;
                G.CloseRequested = -1;  // the test ends with the hand still waiting
                return;
            }
            if (!PageWaiting()) return;
            NotePage();
            if (G.TutorialStep == 28) lastText = Form().Text();
            // No hand-over in view-only mode: the cards stay as they were dealt.
            QCOMPARE(G.HandNumber, number);
            QVERIFY(std::equal(std::begin(hand), std::end(hand), std::begin(G.Hand[South])));
            QTest::mouseClick(Form().CommandFwd(), Qt::LeftButton);
        });
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        w->Host().idleHook = nullptr;
        QCOMPARE(questions.filter(kLoseHandForTutor).size(), 1);
        QCOMPARE(pages, AllPages());
        QVERIFY2(lastText.endsWith(kViewOnlyTail), qPrintable(lastText));
        // The hand kept: still the user's call, with his seat unchanged.
        QCOMPARE(G.HumanSeat, seat);
        QCOMPARE(G.AskTutorial, 6);
        QVERIFY(Item("MenuDeal")->isEnabled());
    }

    void startedMidHandAndGivenUpBeginsOnAClearTable() {
        Open();
        answers[kLoseHandForTutor] = Answer::Yes;
        bool started = false, onPage0 = false;
        int handRunning = -1, dealing = -1;
        bool deckShown = false, deckEnabled = true;
        Drive([&] {
            if (!started) {
                if (G.Dealing && G.AwaitingUser && G.CurrentSeat == South) {
                    started = true;
                    Item("MenuTutor")->trigger();
                }
                return;
            }
            if (!PageWaiting() || onPage0) return;
            NotePage();
            onPage0 = true;
            handRunning = G.HandRunning;
            dealing = G.Dealing;
            deckShown = Table().Image(0).visible;
            deckEnabled = Table().Image(0).enabled;
            QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
        });
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(onPage0 && !G.TutorialRunning, 30000);
        w->Host().idleHook = nullptr;
        // The hand was given up before page 0: nothing runs, the deck lies ready but is off
        // until page 2.
        QCOMPARE(pages, QList<int>{0});
        QCOMPARE(handRunning, 0);
        QCOMPARE(dealing, 0);
        QVERIFY(deckShown);
        QVERIFY(!deckEnabled);
        // Cancel: the deck and the commands are back.
        QVERIFY(Table().Image(0).visible && Table().Image(0).enabled);
        QVERIFY(Item("MenuDeal")->isEnabled());
        QCOMPARE(G.ShowOffShown, 0);
    }

    void startedWhileTheScoreWaitsFinishesTheScoreFirst() {
        Open();
        answers[kLoseHandForTutor] = Answer::Yes;
        Item("MenuShowComputerPlay")->trigger();  // Enter plays the proposal
        bool started = false, onPage0 = false;
        int handRunning = -1, continueShown = -1, scored = 0;
        Drive([&] {
            if (!started) {
                if (G.Scoring && G.ContinueShown) {
                    // The result of the hand is up: the walk-through is asked for now.
                    started = true;
                    Item("MenuTutor")->trigger();
                } else if (PressContinueIfShown()) {
                } else if (G.AwaitingUser && G.Dealing && !G.PlayInProgress) {
                    ClickProposedCall(*w);
                } else if (G.AwaitingUser && G.PlayInProgress) {
                    QTest::keyClick(&Table(), Qt::Key_Return);
                }
                return;
            }
            if (!PageWaiting() || onPage0) return;
            onPage0 = G.TutorialStep == 0;
            handRunning = G.HandRunning;
            continueShown = G.ContinueShown;
            for (int side = 1; side <= 2; ++side) {
                scored += G.AboveTheLine[side];
                for (int game = 1; game <= 3; ++game) scored += G.GameScore[game][side];
            }
            QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
        });
        QTest::mouseClick(&Table(), Qt::LeftButton, {}, Table().ImagePixels(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(onPage0 && !G.TutorialRunning, 60000);
        w->Host().idleHook = nullptr;
        QCOMPARE(questions.filter(kLoseHandForTutor).size(), 1);
        // The hand ended with its score kept, the result window gone, before page 0.
        QCOMPARE(handRunning, 0);
        QCOMPARE(continueShown, 0);
        QVERIFY(scored > 0);
        QVERIFY(Table().Image(0).visible);
    }

    void backOnPage13ShowsPage11AndTheAuctionIsHandedOverOnce() {
        Open();
        int handOvers = 0;
        bool wasHuman = true;
        bool backed = false, checked = false, focusChecked = false, clickChecked = false;
        QString titleAfterBack;
        Drive([&] {
            // Each fall of HumanSeat to 0 during the auction is a hand-over.
            const bool human = G.HumanSeat != 0;
            if (wasHuman && !human && G.Dealing) ++handOvers;
            wasHuman = human;
            if (PressContinueIfShown() || !PageWaiting()) return;
            NotePage();
            if (G.TutorialStep == 3 && !focusChecked) {
                // Another window activated: the walk-through takes the focus back. A press on
                // the table's ground brings it forward as well while the first pages show.
                focusChecked = true;
                w->Area().setActiveSubWindow(w->SubWindow(Window::Hands));
                QTRY_COMPARE(w->Area().activeSubWindow(), Sub());
                Sub()->lower();
                QCOMPARE(Table().ImageAt(QPoint(2, 2)), -1);
                QTest::mousePress(&Table(), Qt::LeftButton, {}, QPoint(2, 2));
                QCOMPARE(w->Area().subWindowList(QMdiArea::StackingOrder).last(), Sub());
            }
            if (G.TutorialStep == 10 && !clickChecked) {
                // From page 9 on the bidding box takes no clicks during the walk-through.
                clickChecked = true;
                const int cell = G.Calls[South][G.BidRound];
                QTest::mouseClick(w->BidTable().Button(0), Qt::LeftButton);
                QCOMPARE(G.AwaitingUser, -1);
                QCOMPARE(G.Calls[South][G.BidRound], cell);
            }
            if (G.TutorialStep == 13 && !backed) {
                backed = true;
                QTest::mouseClick(Form().CommandBack(), Qt::LeftButton);
                return;
            }
            if (backed && G.TutorialStep == 11 && titleAfterBack.isEmpty())
                titleAfterBack = Sub()->windowTitle();
            if (backed && G.TutorialStep == 13) {
                // Forward from page 11 came straight back to 13: still the user's card, the
                // window up, South still his.
                checked = true;
                QVERIFY(G.PlayInProgress);
                QCOMPARE(G.AwaitingUser, -1);
                QCOMPARE(G.HumanSeat, 1);
                QVERIFY(Sub()->isVisible());
                QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
                return;
            }
            TurnPage();
        });
        Item("MenuTutor")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(checked && !G.HandRunning, 60000);
        w->Host().idleHook = nullptr;
        QVERIFY(focusChecked && clickChecked);
        QCOMPARE(titleAfterBack, QString("Right Mouse Click on Bid Table"));
        QCOMPARE(handOvers, 1);
        const QList<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 11, 13};
        QCOMPARE(pages, expected);
        // Cancel gave the hand up: the deck is back and the game's commands with it.
        QCOMPARE(G.TutorialRunning, 0);
        QVERIFY(Table().Image(0).visible);
        QVERIFY(Item("MenuDeal")->isEnabled());
        QVERIFY(Table().Image(0).enabled);
    }

    void endOnTheScorePageFinishesTheHand() {
        Open();
        bool ended = false;
        int scoring = 0;
        Drive([&] {
            if (ended) return;
            if (PageWaiting() && G.TutorialStep == 19) {
                ended = true;
                scoring = G.Scoring;
                QTest::mouseClick(Form().ComStop(), Qt::LeftButton);
                return;
            }
            TurnPage();
        });
        Item("MenuTutor")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(ended && !G.HandRunning, 30000);
        w->Host().idleHook = nullptr;
        // End on the score page: the hand's score finished, its result window gone with the
        // walk-through, the deck ready for the next hand.
        QCOMPARE(scoring, -1);
        QCOMPARE(G.TutorialRunning, 0);
        QCOMPARE(G.Scoring, 0);
        QCOMPARE(G.WaitingForContinue, 0);
        QCOMPARE(G.ContinueShown, 0);
        QVERIFY(!w->SubWindow(Window::Continue)->isVisible());
        QVERIFY(Table().Image(0).visible && Table().Image(0).enabled);
        QCOMPARE(G.HumanSeat, 1);
    }

    void pagesCoverNothingInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("why");
        for (auto [name, size] : {std::pair{"default", QSize()}, std::pair{"1100x800", QSize(1100, 800)},
                                  std::pair{"1600x1000", QSize(1600, 1000)},
                                  std::pair{"maximised", QSize(-2, -2)}}) {
            QTest::newRow(name) << size << false;
            QTest::newRow(qPrintable(QString(name) + ", Why")) << size << true;
        }
    }

    // Each page of the walk-through stands where it covers nothing the player needs (the deck,
    // the calls, the bidding box with its PASS button, the opening lead and the tricks, the
    // windows in view) and shows its whole text and its buttons' captions.
    void pagesCoverNothingInView() {
        QFETCH(QSize, size);
        QFETCH(bool, why);
        Open(false, size);
        if (why) Item("MenuWhy")->trigger();
        QCOMPARE(G.WhyShown, why ? -1 : 0);
        QSet<int> checked;
        Drive([&] {
            if (PageWaiting() && AllPages().contains(G.TutorialStep) && !checked.contains(G.TutorialStep)) {
                checked << G.TutorialStep;
                const QString page = QString("page %1").arg(G.TutorialStep);
                const QRect area(QPoint(0, 0), w->Area().viewport()->size());
                const QRect box = Sub()->geometry();
                QVERIFY2(area.contains(box), qPrintable(page));
                for (const QRect& r : w->KeepClear(Sub()))
                    QVERIFY2(!box.intersects(r),
                             qPrintable(QString("%1 covers %2,%3 %4x%5").arg(page).arg(r.x()).arg(r.y())
                                            .arg(r.width()).arg(r.height())));
                if (G.TutorialStep >= 9 && G.TutorialStep <= 11) {
                    QVERIFY(w->SubWindow(Window::BidTable)->isVisible());
                    const QRect pass(w->BidTable().Button(0)->mapTo(&w->Area(), QPoint(0, 0)),
                                     w->BidTable().Button(0)->size());
                    QVERIFY2(!box.intersects(pass.translated(-w->Area().viewport()->pos())), qPrintable(page));
                }
                // The page's title whole: in the title bar, or heading the text where the
                // title bar of a narrow window would cut it short.
                const QString title = QString(ShowOffPageAt(G.TutorialStep)->title).toHtmlEscaped();
                QFont bold = Sub()->font();
                bold.setBold(true);
                QVERIFY2(QFontMetrics(bold).horizontalAdvance(Sub()->windowTitle()) <= Sub()->width() - 60 ||
                             Form().Text().startsWith("<b>" + title + "</b>"),
                         qPrintable(page + ": " + title));
                QLabel* text = Form().LabelShowOff(1);
                QVERIFY2(text->heightForWidth(text->width()) <= text->height(), qPrintable(page));
                for (QPushButton* b : {Form().CommandFwd(), Form().ComStop(), Form().CommandBack()}) {
                    QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 4 <= b->width(),
                             qPrintable(page + ": " + b->text()));
                    QVERIFY2(Form().rect().contains(b->geometry()), qPrintable(page + ": " + b->text()));
                }
            }
            TurnPage();
        });
        answers[kAskTutorialAgain] = Answer::Yes;
        Item("MenuTutor")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(questions.contains(kAskTutorialAgain) && !G.HandRunning, 90000);
        w->Host().idleHook = nullptr;
        QCOMPARE(checked.size(), AllPages().size());
    }

    void walkFromFirstToLastPageThroughAHand() {
        Open(true);
        // A fresh settings file: the walk-through is offered at start-up; declined here.
        QCOMPARE(questions, QStringList{kTutorialOffer});
        QVERIFY(askedUnexposed.isEmpty());
        questions.clear();
        answers[kAskTutorialAgain] = Answer::No;
        QRect panel9, panel19, table9;
        QString fwd9, stop9, fwd19;
        bool scored = false;
        Drive([&] {
            if (PageWaiting() && G.TutorialStep == 9 && panel9.isNull()) {
                panel9 = Sub()->geometry();
                table9 = w->SubWindow(Window::Hands)->geometry();
                fwd9 = Form().CommandFwd()->text();
                stop9 = Form().ComStop()->text();
            }
            if (PageWaiting() && G.TutorialStep == 19 && panel19.isNull()) {
                panel19 = Sub()->geometry();
                fwd19 = Form().CommandFwd()->text();
                scored = G.Scoring == -1;
            }
            TurnPage();
        });
        Item("MenuTutor")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(questions.contains(kAskTutorialAgain) && !G.HandRunning, 90000);
        w->Host().idleHook = nullptr;
        QCOMPARE(pages, AllPages());
        // The side panel: the strip at the right of the card table, with Fwd and End.
        QCOMPARE(panel9.x(), table9.x() + table9.width());
        QCOMPARE(panel9.y(), 0);
        QVERIFY(panel9.width() > 100);
        QCOMPARE(fwd9, QString("Fwd"));
        QCOMPARE(stop9, QString("End"));
        QCOMPARE(panel19.x(), panel9.x());
        QCOMPARE(fwd19, QString("Fwd"));
        QVERIFY(scored);
        // The end: the hand finished, the user sits South, the commands are back.
        QCOMPARE(G.TutorialRunning, 0);
        QCOMPARE(G.TutorialStep, 0);
        QCOMPARE(G.HumanSeat, 1);
        QVERIFY(Table().Image(0).visible);
        QVERIFY(Item("MenuDeal")->isEnabled());
        QVERIFY(!Sub()->isVisible());
        // No: kept as 7 in the settings file, and the next start does not offer it.
        CheckNotOfferedAgain();
    }
};

QTEST_MAIN(WalkThroughTest)
#include "walk_through_test.moc"

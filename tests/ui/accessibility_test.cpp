// The game as a screen reader and a keyboard reach it: the card table's accessible tree (names,
// states, the press action), the bidding box's calls by name, the announcements of the other
// seats' calls and cards, the keys that stand in for the mouse, and the help page of the keys.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "core/state.h"
#include "game/flow.h"
#include "ui/accessibility.h"
#include "ui/form_bid_table.h"
#include "ui/form_help.h"
#include "ui/form_why.h"
#include "ui/form_the_hands.h"
#include "ui/help_pages.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Strong hands for North and South; South deals and is first to call.
const char* const kLongAuction =
    "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// The first child of `parent` with that name, searched depth first.
QAccessibleInterface* Find(QAccessibleInterface* parent, const QString& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* c = parent->child(i);
        if (!c) continue;
        if (c->text(QAccessible::Name) == name) return c;
        if (QAccessibleInterface* inner = Find(c, name)) return inner;
    }
    return nullptr;
}

QStringList ChildNames(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; parent && i < parent->childCount(); ++i) names << parent->child(i)->text(QAccessible::Name);
    return names;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    FormTheHands& Table() { return w->Hands(); }
    FormBidTable& Box() { return w->BidTable(); }
    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QAccessibleInterface* TableTree() { return QAccessible::queryAccessibleInterface(&Table()); }
    bool UserToCall() { return G.AwaitingUser && G.Dealing && !G.PlayInProgress; }
    bool UserToPlay() { return G.AwaitingUser && G.PlayInProgress; }

    void Open() {
        w = new MDIKSTR;
        w->resize(900, 760);
        w->show();
        w->Load();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Host().askHook = [](const std::string&, Buttons) { return Answer::Ok; };
    }

    // The game window with the long auction's deal waiting, South dealing; Show Computer Bid on
    // unless the test asks otherwise.
    void OpenLongAuction(bool showCompBid = true) {
        Open();
        PickTestDeal(kLongAuction, South);
        if (showCompBid) Item("MenuShowCompBid")->trigger();
    }

    // The hand starts from the deck's press action; `turn` acts at each turn of the waits.
    void Run(const std::function<void()>& turn) {
        w->Host().idleHook = [&turn] {
            if (QTest::currentTestFailed()) {
                G.CloseRequested = -1;
                return;
            }
            turn();
        };
        QAccessibleInterface* deck = Find(TableTree(), "Deck");
        QVERIFY(deck);
        QCOMPARE(deck->role(), QAccessible::Button);
        deck->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        w->Host().idleHook = nullptr;
    }

    void Press(int key, Qt::KeyboardModifiers mods = {}) { PressKey(w, key, mods); }

    // The waits of the hand up to the user's card: Continue pressed, the calls made as Enter
    // makes them. True at the user's turn to play.
    bool UserCardTurn() {
        if (G.WaitingForContinue && !G.AwaitingUser) {
            w->Continue().ComWaitForYou_Click();
            return false;
        }
        if (UserToCall()) {
            Box().EnterCall();
            return false;
        }
        return UserToPlay();
    }

private slots:
    void init() { ResetForQuickHands(); }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void spokenNames_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<QString>("callName");
        QTest::newRow("king, one no trump") << MakeCard(Hearts, King) << MakeBid(1, NoTrump) << "King of Hearts" << "One No Trump";
        QTest::newRow("ten, one heart") << MakeCard(Spades, Ten) << MakeBid(1, Hearts) << "Ten of Spades" << "One Heart";
        QTest::newRow("two, two clubs") << MakeCard(Clubs, 1) << MakeBid(2, Clubs) << "Two of Clubs" << "Two Clubs";
        QTest::newRow("ace, seven no trump") << MakeCard(Diamonds, Ace) << MakeBid(7, NoTrump) << "Ace of Diamonds" << "Seven No Trump";
        QTest::newRow("jack, pass") << MakeCard(Clubs, Jack) << int(Pass) << "Jack of Clubs" << "Pass";
        QTest::newRow("queen, double") << MakeCard(Spades, Queen) << int(Double) << "Queen of Spades" << "Double";
        QTest::newRow("nine, redouble") << MakeCard(Diamonds, 8) << int(Redouble) << "Nine of Diamonds" << "Redouble";
        QTest::newRow("three, four spades") << MakeCard(Hearts, 2) << MakeBid(4, Spades) << "Three of Hearts" << "Four Spades";
    }

    void spokenNames() {
        QFETCH(int, card);
        QFETCH(int, call);
        QFETCH(QString, cardName);
        QFETCH(QString, callName);
        QCOMPARE(SpokenCard(card), cardName);
        QCOMPARE(SpokenCall(call), callName);
    }

    // The bidding box's buttons read as calls; the bids below the contract are disabled; the
    // press action makes the call as a click does.
    void biddingBoxByName() {
        OpenLongAuction(false);
        int made = -1;
        Run([&] {
            if (!UserToCall()) return;
            auto name = [this](int index) {
                return QAccessible::queryAccessibleInterface(Box().Button(index))->text(QAccessible::Name);
            };
            QCOMPARE(name(0), QString("Pass"));
            QCOMPARE(name(2), QString("Rebid"));
            QCOMPARE(name(51), QString("One No Trump"));
            QCOMPARE(name(34), QString("Four Hearts"));
            QCOMPARE(name(1), G.DoubleState == 0 ? QString("Double") : QString("Redouble"));
            // South deals: nothing to double, every bid open.
            QVERIFY(QAccessible::queryAccessibleInterface(Box().Button(1))->state().disabled);
            QVERIFY(!QAccessible::queryAccessibleInterface(Box().Button(11))->state().disabled);
            QAccessibleInterface* bid = QAccessible::queryAccessibleInterface(Box().Button(MakeBid(1, Spades)));
            QVERIFY(bid->actionInterface());
            bid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(G.AwaitingUser, 0);
            made = G.Calls[South][1];
            G.CloseRequested = -1;
        });
        QCOMPARE(made, MakeBid(1, Spades));
    }

    // On the user's turn in the play: the hand he plays is a list of cards named as spoken,
    // the cards he may not play disabled, and a card's press action plays it; a disabled
    // card's press does nothing.
    void cardsByName() {
        OpenLongAuction();
        bool checked = false;
        Run([&] {
            if (!UserCardTurn()) return;
            const int seat = G.CurrentSeat;
            QAccessibleInterface* hand = Find(TableTree(), SpokenSeat(seat) + "'s hand");
            if (!hand) hand = Find(TableTree(), SpokenSeat(seat) + "'s hand, dummy");
            QVERIFY(hand);
            QCOMPARE(hand->role(), QAccessible::List);
            QStringList expected;
            int playable = 0, refused = 0;
            for (int pos = 1; pos <= 13; ++pos)
                if (G.Hand[seat][pos] != 0) expected << SpokenCard(G.Hand[seat][pos]);
            QCOMPARE(ChildNames(hand), expected);
            for (int i = 0; i < hand->childCount(); ++i) {
                QAccessibleInterface* item = hand->child(i);
                QCOMPARE(item->role(), QAccessible::ListItem);
                QCOMPARE(item->parent(), hand);
                QCOMPARE(hand->indexOfChild(item), i);
                int card = 0;
                for (int pos = 1, n = 0; pos <= 13 && card == 0; ++pos)
                    if (G.Hand[seat][pos] != 0 && n++ == i) card = G.Hand[seat][pos];
                QCOMPARE(item->state().disabled, !UserMayPlay(seat, card));
                QVERIFY(item->state().focusable);
                // The card's place is where it is drawn.
                QCOMPARE(item->rect().center(), Table().mapToGlobal(Table().ImagePixels(HandIndex(seat, card)).center()));
                if (item->state().disabled) ++refused; else ++playable;
            }
            QVERIFY(playable >= 1);
            auto first = [hand](bool disabled) {
                for (int i = 0; i < hand->childCount(); ++i)
                    if (hand->child(i)->state().disabled == disabled) return hand->child(i);
                return static_cast<QAccessibleInterface*>(nullptr);
            };
            const auto press = QAccessibleActionInterface::pressAction();
            if (refused == 0) {
                // Every card may be played: the first is, and the hand goes on.
                first(false)->actionInterface()->doAction(press);
                QCOMPARE(G.AwaitingUser, 0);
                return;
            }
            // A refused card changes nothing; a playable one is played, as a click plays it.
            first(true)->actionInterface()->doAction(press);
            QCOMPARE(G.AwaitingUser, -1);
            QAccessibleInterface* chosen = first(false);
            const QString name = chosen->text(QAccessible::Name);
            chosen->actionInterface()->doAction(press);
            QCOMPARE(G.AwaitingUser, 0);
            QCOMPARE(SpokenCard(G.HumanCard), name);
            checked = true;
            G.CloseRequested = -1;
        });
        QVERIFY(checked);
    }

    // A whole hand: the calls and cards of the seats the computer plays are announced in the
    // order they happen, the status object reads the last one, the auction list reads every
    // call, and the contract and the tricks can be read.
    void announcementsOfAHand() {
        OpenLongAuction();
        G.Options.ShowCompPlay = -1;
        std::vector<int> userCards;
        bool readDuringPlay = false;
        Run([&] {
            if (G.WaitingForContinue && !G.AwaitingUser) {
                QAccessibleInterface* status = Find(TableTree(), TableAnnouncer::Of(Table())->Last());
                QVERIFY(status);
                QCOMPARE(status->role(), QAccessible::StatusBar);
                return w->Continue().ComWaitForYou_Click();
            }
            if (UserToCall()) return Box().EnterCall();
            if (!UserToPlay()) return;
            if (!readDuringPlay) {
                readDuringPlay = true;
                QVERIFY(Find(TableTree(), "Contract: " + SpokenCall(G.Contract) + (G.DoubleState == 1 ? " doubled" : G.DoubleState == 2 ? " redoubled" : "") + " by " + SpokenSeat(G.Declarer)));
                QVERIFY(Find(TableTree(), QString("Tricks: North-South %1, East-West %2").arg(G.TricksWon[1]).arg(G.TricksWon[2])));
                QAccessibleInterface* auction = Find(TableTree(), "Auction");
                QVERIFY(auction);
                QStringList calls;
                for (int round = 1; round <= 7; ++round)
                    for (int k = 0; k < 4; ++k) {
                        const int seat = (G.Dealer - 1 + k) % 4 + 1;
                        if (G.Calls[seat][round] >= 0) calls << SpokenSeat(seat) + ": " + SpokenCall(G.Calls[seat][round]);
                    }
                QCOMPARE(ChildNames(auction), calls);
            }
            userCards.push_back(G.HumanCard);
            QTest::keyClick(&Table(), Qt::Key_Return);
        });
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
        // What should have been said, in order: every call of West, North and East, then every
        // card the user did not play and the winner of each trick.
        QStringList expected;
        for (int round = 1; round <= 7; ++round)
            for (int k = 0; k < 4; ++k) {
                const int seat = (G.Dealer - 1 + k) % 4 + 1, call = G.Calls[seat][round];
                if (call < 0 || seat == South) continue;
                expected << (call == Pass ? SpokenSeat(seat) + " passes"
                             : call == Double ? SpokenSeat(seat) + " doubles"
                             : call == Redouble ? SpokenSeat(seat) + " redoubles"
                                                : SpokenSeat(seat) + " bids " + SpokenCall(call));
            }
        for (int t = 1; t <= 13; ++t) {
            for (int k = 0; k < 4; ++k) {
                const int seat = (G.TrickLeader[t] - 1 + k) % 4 + 1, card = G.PlayedCard[seat][t];
                if (std::find(userCards.begin(), userCards.end(), card) == userCards.end())
                    expected << SpokenSeat(seat) + " plays the " + SpokenCard(card);
            }
            expected << SpokenSeat(G.TrickWinner[t]) + " wins the trick";
        }
        // The calls, cards and tricks said, leaving out the contract and the result.
        QStringList said = TableAnnouncer::Of(Table())->History().filter(
            QRegularExpression(" (passes|doubles|redoubles|bids .*|plays the .*|wins the trick)$"));
        QCOMPARE(said, expected);
        QVERIFY(TableAnnouncer::Of(Table())->History().contains(
            "The contract is " + SpokenCall(G.Contract) + (G.DoubleState == 1 ? " doubled" : G.DoubleState == 2 ? " redoubled" : "") + " by " + SpokenSeat(G.Declarer)));
    }

    // Enter makes the call whose button has the focus: moved there with Tab or with the keys
    // of the calls, not the proposal nor Pass.
    void enterMakesTheFocusedCall_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("call");
        QTest::newRow("2 then H") << QList<int>{Qt::Key_2, Qt::Key_H} << MakeBid(2, Hearts);
        QTest::newRow("S alone") << QList<int>{Qt::Key_S} << MakeBid(1, Spades);
        QTest::newRow("3 N") << QList<int>{Qt::Key_3, Qt::Key_N} << MakeBid(3, NoTrump);
        QTest::newRow("P") << QList<int>{Qt::Key_7, Qt::Key_P} << int(Pass);
        // The buttons follow one another by level within a strain: Tab from One Spade goes on
        // to Two Spades.
        QTest::newRow("S then Tab") << QList<int>{Qt::Key_S, Qt::Key_Tab} << MakeBid(2, Spades);
    }

    void enterMakesTheFocusedCall() {
        QFETCH(QList<int>, keys);
        QFETCH(int, call);
        OpenLongAuction();
        int made = -1, focused = -1;
        Run([&] {
            if (!UserToCall()) return;
            for (int key : keys) Press(key);
            for (int i = 0; i < 58; ++i)
                if (Box().Button(i) && Box().Button(i)->hasFocus()) focused = i;
            Press(Qt::Key_Return);
            QCOMPARE(G.AwaitingUser, 0);
            made = G.Calls[South][1];
            G.CloseRequested = -1;
        });
        QCOMPARE(focused, call);
        QCOMPARE(made, call);
    }

    // The menu key on a call asks what it would mean, as the right button does: the Why window
    // shows its meaning and no call is made; elsewhere it brings the focus to the proposal.
    void menuKeyAsksTheMeaning() {
        OpenLongAuction(false);
        Item("MenuWhy")->trigger();
        bool asked = false;
        Run([&] {
            if (!UserToCall()) return;
            Press(Qt::Key_4);
            Press(Qt::Key_S);
            QVERIFY(Box().Button(MakeBid(4, Spades))->hasFocus());
            Press(Qt::Key_F10, Qt::ShiftModifier);
            QCOMPARE(G.AwaitingUser, -1);
            QVERIFY(w->Why().OptionWhat()->isChecked());
            QVERIFY(!w->Why().Text().isEmpty());
            QVERIFY(Box().Button(MakeBid(4, Spades))->hasFocus());
            // Away from the calls (in the Why window) the proposal gets the focus.
            QWidget* text = w->Why().findChild<QWidget*>("TextWhy");
            text->setFocus();
            QVERIFY(text->hasFocus());
            Press(Qt::Key_Menu);
            const int proposal = G.Calls[South][G.BidRound] == Redouble ? int(Double) : G.Calls[South][G.BidRound];
            QVERIFY(Box().Button(proposal)->hasFocus());
            asked = true;
            G.CloseRequested = -1;
        });
        QVERIFY(asked);
    }

    // In the play a suit letter moves the highlight to a card of that suit the user may play,
    // and the highlighted card is the table's focused and selected item.
    void suitLetterPicksACard() {
        OpenLongAuction();
        bool checked = false;
        Run([&] {
            if (!UserCardTurn()) return;
            const int seat = G.CurrentSeat;
            for (int suit = Clubs; suit <= Spades; ++suit) {
                bool any = false;
                for (int pos = 1; pos <= 13; ++pos)
                    any |= G.Hand[seat][pos] != 0 && CardSuit(G.Hand[seat][pos]) == suit && UserMayPlay(seat, G.Hand[seat][pos]);
                const int before = Table().KeyCard();
                const int keys[] = {0, Qt::Key_C, Qt::Key_D, Qt::Key_H, Qt::Key_S};
                const char* names[] = {"", "Clubs", "Diamonds", "Hearts", "Spades"};
                Press(keys[suit]);
                if (!any) {
                    QCOMPARE(Table().KeyCard(), before);
                    QCOMPARE(TableAnnouncer::Of(Table())->Last(), QString("No %1 to play").arg(names[suit]));
                    continue;
                }
                const int card = Table().KeyCard();
                QCOMPARE(CardSuit(card), suit);
                QVERIFY(UserMayPlay(seat, card));
                QAccessibleInterface* focus = TableTree()->focusChild();
                QVERIFY(focus);
                QCOMPARE(focus->text(QAccessible::Name), SpokenCard(card));
                QVERIFY(focus->state().selected && focus->state().focused);
                Press(Qt::Key_Return);
                QCOMPARE(G.HumanCard, card);
                checked = true;
                G.CloseRequested = -1;
                return;
            }
        });
        QVERIFY(checked);
    }

    // Ctrl+Z in the auction is the bidding box's rebid: the user is asked for his call again.
    void undoKeyIsRebidInTheAuction() {
        OpenLongAuction();
        int turns = 0, roundAsked = 0;
        Run([&] {
            if (!UserToCall()) return;
            ++turns;
            if (turns == 1) return Box().EnterCall();  // round 1
            if (turns == 2) {
                QVERIFY(G.BidRound >= 2);
                QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
                return;
            }
            roundAsked = G.BidRound;
            G.CloseRequested = -1;
        });
        QCOMPARE(turns, 3);
        QCOMPARE(roundAsked, 1);
    }

    // Enter presses Continue when the game waits for it, wherever the keyboard focus is; F6
    // takes the focus from the table to the next window open, and round again.
    void enterContinuesAndF6MovesOn() {
        OpenLongAuction();
        Item("MenuWhy")->trigger();
        G.Options.ShowCompPlay = -1;
        int continues = 0;
        bool cycled = false;
        Run([&] {
            if (G.WaitingForContinue && !G.AwaitingUser) {
                Table().setFocus();
                QTest::keyClick(&Table(), Qt::Key_Return);
                QCOMPARE(G.WaitingForContinue, 0);
                ++continues;
                return;
            }
            if (UserToCall()) return Box().EnterCall();
            if (!UserToPlay()) return;
            if (!cycled) {
                cycled = true;
                Table().setFocus();
                QVERIFY(Table().hasFocus());
                Press(Qt::Key_F6);
                QWidget* why = w->SubWindow(Window::Why)->widget();
                QVERIFY2(why->isAncestorOf(QApplication::focusWidget()) || why == QApplication::focusWidget(),
                         qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));
                for (int i = 0; i < 8 && !Table().hasFocus(); ++i) Press(Qt::Key_F6);
                QVERIFY(Table().hasFocus());
                // The key that closes a window leaves the card table where it is.
                Press(Qt::Key_F4, Qt::ControlModifier);
                QCoreApplication::processEvents();
                QVERIFY(w->SubWindow(Window::Hands)->isVisible());
            }
            QTest::keyClick(&Table(), Qt::Key_Return);
        });
        QVERIFY(cycled);
        QVERIFY(continues >= 1);
        QCOMPARE(G.TricksWon[1] + G.TricksWon[2], 13);
    }

    // B on the deck changes the card back, as the right button and a click do; thirteen
    // changes come round to the first back again.
    void backKeyChangesTheDeck() {
        Open();
        const int first = G.CardBack;
        Table().setFocus();
        Press(Qt::Key_B);
        QCOMPARE(G.CardBack, first >= 65 ? 53 : first + 1);
        QVERIFY(Table().Image(0).visible);  // no hand was dealt
        for (int i = 1; i < 13; ++i) Press(Qt::Key_B);
        QCOMPARE(G.CardBack, first);
        QVERIFY(!G.HandRunning);
    }

    // The page of the keys names every key the game's menus and actions have, the menus'
    // Alt letters, and the keys that stand in for the mouse.
    void keysPageNamesEveryKey() {
        Open();
        const QString page = ReadTextFile(QDir(QStringLiteral(KESTREL_HELP_SOURCE_DIR)).filePath(kKeysPage));
        QVERIFY(page.contains("<title>Kestrel help: Playing without a mouse or without sight</title>"));
        int keys = 0;
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->shortcut().isEmpty()) continue;
            const QString key = a->shortcut().toString(QKeySequence::PortableText);
            QVERIFY2(page.contains("<td>" + key + "</td>"), qPrintable(a->objectName() + " " + a->text() + ": " + key));
            ++keys;
        }
        QVERIFY(keys >= 5);
        for (QAction* top : w->menuBar()->actions()) {
            const QString text = top->text();
            const int amp = text.indexOf('&');
            if (!top->isVisible() || amp < 0) continue;
            QVERIFY2(page.contains("Alt+" + text.mid(amp + 1, 1).toUpper()), qPrintable(text));
        }
        for (const char* key : {"F2", "F6", "Shift+F10", "Menu key", "C, D, H, S, N", "1 to 7", "Enter", "B changes"})
            QVERIFY2(page.contains(key), key);
        // Linked from the contents page and from every page's navigation bar.
        for (const QString& name : HelpPageNames())
            QVERIFY2(ReadTextFile(QDir(QStringLiteral(KESTREL_HELP_SOURCE_DIR)).filePath(name)).contains("href=\"keyboard.html\""), qPrintable(name));
    }

    // Help, Keys opens that page in the help window.
    void helpKeysOpensThePage() {
        const QString appName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(appName + "-" + QString::number(QCoreApplication::applicationPid()));
        QStandardPaths::setTestModeEnabled(true);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir(data).removeRecursively();
        QVERIFY(QDir().mkpath(data));
        const QString source = QStringLiteral(KESTREL_HELP_SOURCE_DIR);
        for (const QString& name : HelpPageNames() + QStringList{kKeysPage, "kestrel.css"})
            QVERIFY(QFile::copy(QDir(source).filePath(name), QDir(data).filePath(name)));
        Open();
        Item("MenuKeys")->trigger();
        FormHelp& help = w->HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.Browser()->documentTitle(), QString("Kestrel help: Playing without a mouse or without sight"));
        QDir(data).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(appName);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

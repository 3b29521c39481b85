// What the window tests share: opening the game window, and the user's call made through the
// bidding box.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/cards.h"
#include "game/pbn.h"
#include "core/state.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

// A game window as the program opens it, at `size` unless KESTREL_TEST_WINDOW asks for the size
// a new window has (the second run of the window tests); every question is answered OK.
inline MDIKSTR* OpenTestWindow(QSize size) {
    auto* w = new MDIKSTR;
    if (qgetenv("KESTREL_TEST_WINDOW") != "default") w->resize(size);
    w->show();
    w->Load();
    w->Host().askHook = [](const std::string&, Buttons) { return Answer::Ok; };
    return w;
}

// A fresh game state whose hands run at once: the default options with the pauses cut, hand
// 1234 dealt by East unless a test picks its own deal.
inline void ResetForQuickHands() {
    ResetAllState();
    G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
    G.HandNumber = 1234;
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    G.Dealer = East;
}

// The key goes where the keyboard focus is (to `fallback` when nothing has it), as a key
// press does.
inline void PressKey(QWidget* fallback, int key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : fallback, Qt::Key(key), mods);
}

// A text file whole; empty when it cannot be read.
inline QString ReadTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The lines of the settings file in the folder, without their line ends; none when it cannot be
// read.
inline QStringList SettingsFileLines(const QString& folder) {
    QFile f(QDir(folder).filePath("kstr.ini"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The next deal plays exactly these cards, dealt by the given seat.
inline void PickTestDeal(const char* deal, int dealer) {
    int owner[53];
    QVERIFY(ParseDeal(deal, owner).ok);
    for (int card = 1; card <= 52; ++card) G.CardOwner[card] = owner[card];
    G.PickedDeal = -1;
    G.ReplayHand = 0;
    G.KeepDealer = -1;
    G.Dealer = dealer;
}

// A point of the image that is not covered by another image, so that a click reaches it.
inline QPoint VisiblePoint(const FormTheHands& t, int index) {
    QRect r = t.ImagePixels(index);
    for (int y = r.top() + r.height() / 2; y <= r.bottom(); y += 4)
        for (int x = r.left() + 1; x <= r.right(); x += 2)
            if (t.ImageAt(QPoint(x, y)) == index) return QPoint(x, y);
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            if (t.ImageAt(QPoint(x, y)) == index) return QPoint(x, y);
    return QPoint(-1, -1);
}

// The table's image of a card in its owner's row, or -1.
inline int HandIndex(int seat, int card) {
    for (int pos = 1; pos <= 13; ++pos)
        if (G.Hand[seat][pos] == card) return (seat - 1) * 13 + pos;
    return -1;
}

// Clicks a card of the row the user plays.
inline void ClickCard(FormTheHands& t, int seat, int card) {
    int index = HandIndex(seat, card);
    QVERIFY(index > 0);
    QPoint p = VisiblePoint(t, index);
    QVERIFY(p.x() >= 0);
    QTest::mouseClick(&t, Qt::LeftButton, {}, p);
}

// Clicks the engine's own call for the seat to act when its button is enabled, else PASS.
inline void ClickProposedCall(MDIKSTR& w) {
    int call = G.Calls[G.CurrentSeat][G.BidRound];
    int index = call == Redouble ? Double : call;
    QPushButton* b = (index >= 0 && index < 58) ? w.BidTable().Button(index) : nullptr;
    if (!b || !b->isEnabled()) b = w.BidTable().Button(0);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Runs the hand waiting to start (a Deal or a Play already queued) to its end as the player
// would: the proposed call clicked in the bidding box, Enter for the proposed card, Continue
// pressed. `atDeal` runs once, when the deal is on the table. `each` runs first at every turn
// of a wait and sets its flag when it has done the player's part there itself. A failed check
// ends the hand.
inline void PlayOutHand(MDIKSTR& w, const std::function<void()>& atDeal = {},
                        const std::function<void(bool& acted)>& each = {}) {
    G.Options.ShowCompPlay = -1;  // Enter accepts the proposal
    bool dealt = false;
    w.Host().idleHook = [&] {
        if (QTest::currentTestFailed()) {
            G.CloseRequested = -1;
            return;
        }
        if (!dealt && G.Dealing) {
            dealt = true;
            if (atDeal) atDeal();
        }
        if (each) {
            bool acted = false;
            each(acted);
            if (acted || QTest::currentTestFailed()) return;
        }
        if (G.WaitingForContinue) {
            QTest::mouseClick(w.Continue().findChild<QPushButton*>("ComWaitForYou"), Qt::LeftButton);
            return;
        }
        if (!G.AwaitingUser) return;
        if (G.Dealing && !G.PlayInProgress)
            ClickProposedCall(w);
        else
            QTest::keyClick(&w.Hands(), Qt::Key_Return);
    };
    QCoreApplication::processEvents();
    w.Host().idleHook = nullptr;
}

}  // namespace kestrel::ui

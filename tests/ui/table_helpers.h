// What the window tests share: opening the game window, and the user's call made through the
// bidding box.
#pragma once

#include <QPushButton>
#include <QtTest>

#include "core/cards.h"
#include "core/pbn.h"
#include "core/state.h"
#include "ui/form_bid_table.h"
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

// Clicks the engine's own call for the seat to act when its button is enabled, else PASS.
inline void ClickProposedCall(MDIKSTR& w) {
    int call = G.Calls[G.CurrentSeat][G.BidRound];
    int index = call == Redouble ? Double : call;
    QPushButton* b = (index >= 0 && index < 58) ? w.BidTable().Button(index) : nullptr;
    if (!b || !b->isEnabled()) b = w.BidTable().Button(0);
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace kestrel::ui

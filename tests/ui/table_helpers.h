// What the window tests share: the user's call made through the bidding box.
#pragma once

#include <QPushButton>
#include <QtTest>

#include "core/cards.h"
#include "core/state.h"
#include "ui/form_bid_table.h"
#include "ui/main_window.h"

namespace kestrel::ui {

// Clicks the engine's own call for the seat to act when its button is enabled, else PASS.
inline void ClickProposedCall(MDIKSTR& w) {
    int call = G.Calls[G.CurrentSeat][G.BidRound];
    int index = call == Redouble ? Double : call;
    QPushButton* b = (index >= 0 && index < 58) ? w.BidTable().Button(index) : nullptr;
    if (!b || !b->isEnabled()) b = w.BidTable().Button(0);
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace kestrel::ui

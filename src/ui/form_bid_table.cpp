#include "ui/form_bid_table.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "bidding/auction.h"
#include "bidding/meanings.h"
#include "bidding/rebid.h"
#include "core/cards.h"
#include "game/flow.h"
#include "game/saved_game.h"
#include "core/state.h"
#include "ui/card_renderer.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/main_window.h"
#include "ui/twips.h"

namespace kestrel::ui {

namespace {

// Light grey faces, the caption in the given colour.
QString ButtonStyle(const QColor& caption) {
    return QString("QPushButton { background-color: #d4d0c8; color: %1; "
                   "border: 1px solid #808080; padding: 0px; }"
                   "QPushButton:disabled { color: #a0a0a0; }"
                   "QPushButton:focus { border: 2px solid black; }")
        .arg(caption.name());
}

}  // namespace

FormBidTable::FormBidTable(MDIKSTR& main) : main_(main) {
    setObjectName("FormBidTable");
    setAutoFillBackground(true);
    auto make = [this](int index, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("bidtable_%1").arg(index));
        b->setStyleSheet(ButtonStyle(Qt::black));
        connect(b, &QPushButton::clicked, this, [this, index] { bidtable_Click(index); });
        // The right button asks what the call would mean.
        b->installEventFilter(this);
        buttons_[index] = b;
    };
    make(0, "PASS");
    make(1, "Dbl");
    make(2, "rebid");
    const char* strains = "CDHSN";
    for (int s = 1; s <= 5; ++s)
        for (int l = 1; l <= 7; ++l) make(s * 10 + l, QString::number(l) + strains[s - 1]);
}

void FormBidTable::ReSize() {
    const FormTheHands& t = main_.Hands();
    // Button sizes from the card table's rows and columns: a tenth of the height between
    // North's and South's rows wide, a seventh of the width between the side columns high
    // (no higher than a fifth of the height between the rows).
    const int bw0 = t.Pixels(std::max(15, (t.SouthTop() - t.CellHeight()) / 10));
    int bh0 = std::max(15, (t.EastLeft() - t.CellWidth()) / 7);
    bh0 = t.Pixels(std::min(bh0, std::max(15, (t.SouthTop() - t.CellHeight()) / 5)));
    // The box stands between the four seats' calls, a few pixels clear of them, so that every
    // call made stays in view.
    const QRect room = t.InsideTheCalls().adjusted(kClearance, kClearance, -kClearance, -kClearance);
    const double bh = std::max(4.0, std::min(double(bh0), room.height() / 5.0));
    const double bw = std::max(4.0, std::min(double(bw0), room.width() / 8.0));
    // The captions fit their buttons: the leading column (PASS, rebid, ReDbl) and the bids'
    // columns widen as far as the room allows, and where it does not, the font shrinks.
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(4, std::min(int(bw * 10 / 32), int(bh * 10 / 25))));
    double lead = bw, bid = bw;
    for (;;) {
        const QFontMetrics fm(f);
        auto need = [&fm](std::initializer_list<const char*> captions) {
            int w = 0;
            for (const char* caption : captions) w = std::max(w, fm.horizontalAdvance(caption));
            return double(w + 2 * kCaptionMargin);
        };
        lead = std::max(bw, need({"PASS", "rebid", "ReDbl"}));
        bid = std::max(bw, need({"7C", "7D", "7H", "7S", "7N"}));
        const bool fits = lead + 7 * bid <= room.width() && fm.height() + 2 <= bh;
        if (fits || f.pixelSize() <= 4) break;
        f.setPixelSize(f.pixelSize() - 1);
    }
    const int boxW = int(lead + 7 * bid), boxH = int(5 * bh);
    box_ = QRect(room.center().x() + 1 - boxW / 2, room.center().y() + 1 - boxH / 2, boxW, boxH);
    auto column = [&](double c) { return c <= 0 ? 0 : int(lead + (c - 1) * bid); };
    auto place = [&](int index, double col, double row, double cols, double rows) {
        const int left = column(col), top = int(bh * row);
        buttons_[index]->setGeometry(left, top, std::max(1, column(col + cols) - left),
                                     std::max(1, int(bh * (row + rows)) - top));
    };
    // The leading column: PASS, then rebid and the double button.
    place(0, 0, 0, 1, 2);
    place(2, 0, 2, 1, 1.5);
    place(1, 0, 3.5, 1, 1.5);
    // The bids: level across, strain down, Clubs at the top.
    for (int s = 1; s <= 5; ++s)
        for (int l = 1; l <= 7; ++l) place(s * 10 + l, l, s - 1, 1, 1);
    for (QPushButton* b : buttons_)
        if (b) b->setFont(f);
    resize(box_.size());
}

void FormBidTable::ApplySuitColours() {
    const bool four = CurrentCardStyle().fourColour;
    for (int s = 1; s <= 5; ++s)
        for (int l = 1; l <= 7; ++l)
            buttons_[s * 10 + l]->setStyleSheet(ButtonStyle(four && s <= 4 ? SuitColour(s) : QColor(Qt::black)));
}

void FormBidTable::DoHumanBid(int proposal) {
    proposal_ = proposal;
    const int user = G.HumanSeat;
    // The double button: not before an opening; Dbl unless partner holds the contract, ReDbl
    // once the contract is doubled.
    QPushButton* dbl = buttons_[1];
    if (G.Contract == 0) {
        dbl->setEnabled(false);
    } else if (G.DoubleState == 0) {
        dbl->setText("Dbl");
        dbl->setEnabled(LastCall(PartnerOf(user)) != G.Contract);
    } else {
        dbl->setText("ReDbl");
        dbl->setEnabled(true);
    }
    dbl->setAccessibleName(G.DoubleState == 0 ? "Double" : "Redouble");
    // The bids: only those above the contract.
    const int level = CallLevel(G.Contract), strain = CallStrain(G.Contract);
    for (int s = 1; s <= 5; ++s)
        for (int l = 1; l <= 7; ++l) {
            const bool below = G.Contract != 0 && (l < level || (l == level && s <= strain));
            buttons_[s * 10 + l]->setEnabled(!below);
        }
    // The Why window: the meanings of the calls, the reasons for the proposal, or both, as
    // its option buttons say.
    if (G.Options.WhyAlwaysUp && G.WhyShown) main_.Why().SetText(ProposalText());
    // South's cards are shown.
    main_.Hands().RefreshRow(South);
    // The focus: the proposal with Show Computer Bid, else Pass.
    FocusOnProposal(G.Options.ShowCompBid != 0);
}

std::string FormBidTable::ProposalText() const {
    const FormWhy& why = main_.Why();
    const std::string what = WhatText();
    if (why.OptionWhat()->isChecked()) return what;
    if (why.OptionWhatWhy()->isChecked()) return what + "\n" + G.WhyText;
    if (why.OptionWhyWhat()->isChecked()) return G.WhyText + "\n" + what;
    // Why alone: an explanation too short to say anything gets an apology first.
    std::string text = G.WhyText;
    if (text.size() < 12)
        text = "I am sorry I failed you on this logic I hope to clean up all these hole on a "
               "future Demo." + text;
    return text;
}

void FormBidTable::FocusOnProposal(bool on) {
    int index = 0;
    if (on) {
        index = proposal_ < 0 ? 0 : proposal_;
        if (index == Redouble) index = Double;
    }
    QPushButton* b = index < 58 ? buttons_[index] : nullptr;
    if (!b || !b->isEnabled()) b = buttons_[0], index = 0;
    enterIndex_ = index;
    b->setFocus(Qt::OtherFocusReason);
}

void FormBidTable::EnterCall() {
    QPushButton* b = buttons_[enterIndex_];
    if (!b || !b->isEnabled()) b = buttons_[0];
    b->setFocus(Qt::OtherFocusReason);
    b->click();
}

void FormBidTable::RestoreFocus() {
    if (QPushButton* b = buttons_[enterIndex_]) b->setFocus(Qt::OtherFocusReason);
}

void FormBidTable::bidtable_Click(int index) {
    // Switched off: for the next click only, or for every click while the walk-through runs.
    if (G.IgnoreNextBidClick) {
        if (!G.TutorialRunning) G.IgnoreNextBidClick = 0;
        return;
    }
    if (busy_ || !G.Dealing || G.HumanSeat == 0) return;
    // "rebid": the user takes back his last call, on his turn or while a computer player
    // thinks about its call; the bidding loop replays the auction and asks him for it again.
    // The explanations of the abandoned turn go. Not while a saved game is entered for him.
    if (index == 2) {
        if (!SavedGameReplaying() && UserTakesBackCall()) main_.SetWhy("");
        return;
    }
    // A call only on the user's turn.
    if (!G.AwaitingUser || G.CurrentSeat != G.HumanSeat) return;
    busy_ = true;
    int call = index;
    if (index == Double && G.DoubleState != 0) call = Redouble;
    // The flow records the call and gives the user his role in the auction.
    UserMakesCall(call);
    busy_ = false;
}

bool FormBidTable::eventFilter(QObject* watched, QEvent* e) {
    // Enter makes the call the user moved the focus to (Tab, an arrow or a call's letter);
    // the focus that Qt moves by itself when windows come and go changes nothing.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        movingFocus_ = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left ||
                       key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    }
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        const bool moved = reason == Qt::ShortcutFocusReason ||
                           (movingFocus_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason));
        movingFocus_ = false;
        for (int i = 0; i < 58 && moved; ++i)
            if (buttons_[i] && watched == buttons_[i]) enterIndex_ = i;
    }
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        for (int i = 0; i < 58; ++i)
            if (buttons_[i] && watched == buttons_[i]) {
                if (i != 2) QueryCall(i);
                return true;
            }
    }
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        return true;  // the release asks the question
    return QWidget::eventFilter(watched, e);
}

void FormBidTable::QueryCall(int index) {
    const int user = G.HumanSeat;
    if (!G.AwaitingUser || !G.Dealing || user == 0 || G.CurrentSeat != user) return;
    // First the proposal, as with the right button on the box.
    FocusOnProposal(true);
    // The clicked call is entered for the moment and given its meaning; nothing is recorded.
    int& cell = G.Calls[user][G.BidRound];
    const int proposal = cell;
    const int roles[4] = {G.Opener, G.Responder, G.Overcaller, G.Advancer};
    const int shownMin = G.SeatInfo[user].ShownMinPoints, shownMax = G.SeatInfo[user].ShownMaxPoints;
    cell = index == Double && G.DoubleState != 0 ? Redouble : index;
    DescribeCall();
    const std::string what = WhatText();
    // The roles and the range the meaning gave him are his only once he makes the call.
    cell = proposal;
    G.Opener = roles[0], G.Responder = roles[1], G.Overcaller = roles[2], G.Advancer = roles[3];
    G.SeatInfo[user].ShownMinPoints = shownMin, G.SeatInfo[user].ShownMaxPoints = shownMax;
    // The Why window shows the meanings with What selected.
    if (G.WhyShown) {
        main_.Why().OptionWhat()->setChecked(true);
        main_.Why().SetText(what);
    }
    enterIndex_ = index;
    buttons_[index]->setFocus(Qt::OtherFocusReason);
}

void FormBidTable::keyPressEvent(QKeyEvent* e) {
    // Enter makes the turn's call.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        EnterCall();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FormBidTable::mousePressEvent(QMouseEvent* e) {
    // On the walk-through's first pages a press on the box brings its window forward.
    if (G.TutorialRunning && G.TutorialStep < 10) {
        main_.BringShowOffToFront();
        return;
    }
    // The right button on the box shows the computer's proposal for a moment.
    if (e->button() == Qt::RightButton && G.Dealing) {
        FocusOnProposal(true);
        return;
    }
    QWidget::mousePressEvent(e);
}

}  // namespace kestrel::ui

// The tool windows in the main window's MDI area: showing, hiding and unloading them, their
// places beside the card table, and the table's layout around them.
#include "ui/main_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/state.h"
#include "scoring/rubber.h"
#include "ui/form_all_bids_table.h"
#include "ui/coach_note.h"
#include "ui/form_bid_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_continue.h"
#include "ui/form_score.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/free_place.h"
#include "ui/twips.h"

namespace kestrel::ui {

QMdiSubWindow* MDIKSTR::AddToolWindow(QWidget* form, const char* name, const QString& caption) {
    QMdiSubWindow* sub = area_->addSubWindow(
        form, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    sub->setObjectName(name);
    sub->setWindowTitle(caption);
    // Closing only unloads: the window and its cells live as long as the main window.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(this);
    sub->hide();
    Window w = form == bids_ ? Window::Bids
               : form == played_ ? Window::CardsPlayed
               : form == why_ ? Window::Why
                              : Window::Score;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this, w](Qt::WindowStates o, Qt::WindowStates n) { ActivationChanged(w, o, n); });
    return sub;
}

QMdiSubWindow* MDIKSTR::SubWindow(Window w) const {
    switch (w) {
        case Window::Hands: return handsSub_;
        case Window::BidTable: return bidSub_;
        case Window::Continue: return continueSub_;
        case Window::Bids: return bidsSub_;
        case Window::CardsPlayed: return playedSub_;
        case Window::Why: return whySub_;
        case Window::Score: return scoreSub_;
        case Window::ShowOff: return showOffSub_;
        default: return nullptr;
    }
}

void MDIKSTR::ShowChild(Window w) {
    Placing placing(placing_);
    switch (w) {
        case Window::Hands:
            G.HandsShown = -1;
            handsSub_->show();
            handsSub_->lower();
            break;
        case Window::BidTable:
            G.BidTableShown = -1;
            LayOut();
            bidSub_->show();
            bidSub_->raise();
            break;
        case Window::Continue: {
            G.ContinueShown = -1;
            continueSub_->setWindowTitle(continue_->Caption());
            continueSub_->adjustSize();
            // Centred in the main window, unless it would stand over cards, calls or windows
            // in view: then at the nearest place where it covers none of them.
            PlaceClear(continueSub_, CentredIn(continueSub_->size()));
            continueSub_->show();
            continueSub_->raise();
            continue_->FocusButton();
            break;
        }
        case Window::Bids:
            if (!G.BidsShown) {
                // Loading: in the strip beside the card table (LayOut), at its remembered height.
                bidsSub_->adjustSize();
                bids_->ClearTable();
                bids_->ShowHandInfo();
                G.BidsShown = -1;
            }
            bidsSub_->show();
            LayOut();
            bidsSub_->raise();
            area_->setActiveSubWindow(bidsSub_);
            bids_->Form_Activate();
            break;
        case Window::CardsPlayed:
            if (!G.CardsPlayedShown) {
                G.CardsPlayedShown = -1;
                playedSub_->adjustSize();
                // The whole play so far.
                played_->ResetAll();
                played_->Rebuild();
            }
            playedSub_->show();
            LayOut();
            playedSub_->raise();
            area_->setActiveSubWindow(playedSub_);
            break;
        case Window::Score:
            if (!G.ScoreShown) {
                scoreSub_->adjustSize();
                // Filled from the score records: only the values above 0.
                score_->EmptyLabels();
                G.ScoreShown = -1;
                LoadScorePad();
            }
            scoreSub_->show();
            LayOut();
            scoreSub_->raise();
            area_->setActiveSubWindow(scoreSub_);
            break;
        case Window::Why:
            if (!G.WhyShown) {
                whySub_->show();
                // The table makes room for the window, which docks at its right.
                G.WhyShown = -1;
                LayOut();
                // No room beside the table: the layout has closed it again.
                if (!G.WhyShown) break;
                DockWhy();
                why_->Form_Load();
                // During a hand the focus stays with the card table.
                if ((G.HandsShown && G.Dealing) || G.PlayInProgress) FocusTable();
            }
            whySub_->show();
            break;
        default:
            // The walk-through's window comes with the walk-through.
            break;
    }
}

void MDIKSTR::HideChild(Window w) {
    switch (w) {
        case Window::BidTable:
            G.BidTableShown = 0;
            bidSub_->hide();
            break;
        case Window::Hands:
            G.HandsShown = 0;
            handsSub_->hide();
            break;
        case Window::Bids:
            // Hidden, still loaded: the calls keep being written. The table takes the room back.
            bidsSub_->hide();
            LayOut();
            break;
        case Window::CardsPlayed:
            playedSub_->hide();
            LayOut();
            break;
        case Window::Continue:
        case Window::Score:
        case Window::Why:
            Unload(w);
            break;
        default: break;
    }
}

void MDIKSTR::Unload(Window w) {
    QMdiSubWindow* sub = SubWindow(w);
    if (sub) sub->hide();
    switch (w) {
        case Window::Bids:
            G.BidsShown = 0;
            BidsShownOnRequest = 0;
            break;
        case Window::CardsPlayed: G.CardsPlayedShown = 0; break;
        case Window::Score: G.ScoreShown = 0; break;
        case Window::Continue: G.ContinueShown = 0; break;
        case Window::Why: G.WhyShown = 0; break;
        case Window::ShowOff:
            G.ShowOffShown = 0;
            // The card table takes back the room of the side panel.
            if (sidePanel_) {
                sidePanel_ = false;
                LayOut();
            }
            break;
        default: break;
    }
    // The table takes back the room of a window that stood beside it.
    if (w == Window::Bids || w == Window::CardsPlayed || w == Window::Score || w == Window::Why)
        LayOut();
}

bool MDIKSTR::RequestClose(Window w) {
    // While the program ends every window may close.
    if (!G.Ending) {
        switch (w) {
            case Window::Bids:
                if (Checked("MenuBidsUp") || G.Dealing) return false;
                break;
            case Window::CardsPlayed:
                if (Checked("MenuCardsPlayedUp")) return false;
                break;
            case Window::Why:
                if (Checked("MenuWhy")) return false;
                break;
            case Window::Score:
                if (Checked("MenuScoreUp") || G.Scoring) return false;
                break;
            default: break;
        }
    }
    if (w == Window::Continue) {
        // Closing the Continue window ends the wait it serves, as the button does.
        continue_->ComWaitForYou_Click();
        return true;
    }
    Unload(w);
    return true;
}

void MDIKSTR::ActivationChanged(Window w, Qt::WindowStates oldState, Qt::WindowStates newState) {
    const bool was = oldState & Qt::WindowActive, is = newState & Qt::WindowActive;
    if (is && !was) {
        if (w == Window::Bids && G.BidsShown) bids_->Form_Activate();
        // The Why window passes the focus on to the card table.
        if (w == Window::Why && G.HandsShown)
            QTimer::singleShot(0, this, [this] { FocusTable(); });
    } else if (was && !is) {
        // Acted on once the activation has settled, unless the window is active again.
        QTimer::singleShot(0, this, [this, w] { LostFocus(w); });
    }
}

void MDIKSTR::LostFocus(Window w) {
    QMdiSubWindow* sub = SubWindow(w);
    if (!sub || area_->activeSubWindow() == sub || !sub->isVisible()) return;
    switch (w) {
        case Window::Bids:
            if (G.BidsShown && !Checked("MenuBidsUp")) {
                HideChild(Window::Bids);
                BidsShownOnRequest = 0;
            }
            break;
        case Window::CardsPlayed:
            if (G.CardsPlayedShown && !Checked("MenuCardsPlayedUp")) HideChild(Window::CardsPlayed);
            break;
        case Window::Why:
            // While it holds the coach's note it stays up; the note takes it away when it goes.
            if (G.WhyShown && !Checked("MenuWhy") && why_->CoachNote().isEmpty()) whySub_->hide();
            break;
        case Window::Score:
            if (G.ScoreShown && !Checked("MenuScoreUp")) RequestClose(Window::Score);
            break;
        case Window::Continue:
            // Unloads itself, which counts as Continue; not during the walk-through.
            if (G.ContinueShown && !G.TutorialRunning) RequestClose(Window::Continue);
            break;
        case Window::ShowOff:
            // During the walk-through it takes the focus back, unless the Continue window is
            // open, the bids-made window was asked for, or a dialog is up.
            if (G.TutorialRunning && G.ShowOffShown && !G.ContinueShown && !BidsShownOnRequest &&
                !QApplication::activeModalWidget())
                area_->setActiveSubWindow(showOffSub_);
            break;
        default: break;
    }
}

void MDIKSTR::DockWhy() {
    if (!whySub_ || !G.WhyShown) return;
    constexpr int p = 1;  // one pixel
    const int left = handsSub_->x() + handsSub_->width() + 2 * p;
    // At the top, or below the walk-through's panel when that shares the strip.
    const int top = WhyTop();
    const QSize a = area_->viewport()->size();
    // Inside the main window it fills the room at the right, the text box with it.
    QRect want(left, top, whySub_->width(), whySub_->height());
    if (left < a.width())
        want.setSize(QSize(std::max(1, a.width() - (left + 8 * p)), std::max(1, a.height() - 50 * p - top)));
    if (whySub_->geometry() == want) return;
    Placing placing(placing_);
    whySub_->setGeometry(want);
    why_->SizeText(whySub_->width() - 8, whySub_->height() - 50);
}

int MDIKSTR::WhyTop() const {
    return sidePanel_ && G.ShowOffShown ? showOffSub_->geometry().bottom() + 3 : 0;
}

void MDIKSTR::FocusTable() {
    if (!G.HandsShown) return;
    area_->setActiveSubWindow(handsSub_);
    hands_->setFocus(Qt::OtherFocusReason);
}

void MDIKSTR::KeepToolsInPlace() {
    // 1. Beside the card table the score pad and the history windows keep to their columns.
    {
        Placing placing(placing_);
        for (auto [w, place] : toolPlace_) {
            QMdiSubWindow* sub = SubWindow(w);
            if (sub->isVisible() && sub->x() != place.x()) sub->move(place.x(), sub->y());
        }
    }
    // 2. The Continue window while the pad is not scoring.
    if (!G.Scoring && G.ContinueShown) continue_->ActivateContinue();
    // 4. The bidding box above everything during the auction; the state in the status bar.
    KeepBidBoxOnTop();
    UpdateStatusLine();
    // The coach's note clear of what came into view since it was placed.
    coachNote_->KeepClear();
    // 3. The Why window stays at the top of its strip, flush with the card table's right edge.
    if (G.WhyShown) {
        Placing placing(placing_);
        const int top = WhyTop();
        if (whySub_->y() != top) whySub_->move(whySub_->x(), top);
        const int left = handsSub_->x() + handsSub_->width();
        if (whySub_->x() != left) whySub_->move(left, whySub_->y());
    }
}

void MDIKSTR::ResetToolWindows() {
    // The bids-made window empties, and goes away unless it is kept up.
    if (G.BidsShown) {
        bids_->ClearTable();
        if (!Checked("MenuBidsUp")) HideChild(Window::Bids);
    }
    // The tricks-played window empties cell by cell.
    if (G.CardsPlayedShown) played_->ResetAll();
}

void MDIKSTR::LayOutUnlessShifted() {
    // The strip beside the table follows the windows shown in it.
    LayOut();
}

void MDIKSTR::LayOut() {
    if (!hands_) return;
    const QSize a = area_->viewport()->size();
    Placing placing(placing_);
    // The history windows shown stand in a strip at the left, the table clear of them: at
    // 1650 twips, or further when they are wider. A maximised window keeps the strip anyway.
    int left = PlaceToolStrip();
    if (left > 0 || isMaximized()) left = std::max(left, ScaledTwips(kTableLeftTwips));
    // A main window in its normal state that is too small for the card table and the Why
    // window beside it (the table narrower than it can be, with the windows at its left): the
    // Why window closes and its menu item is unchecked.
    if (G.WhyShown && !isMaximized() && !isFullScreen() &&
        (width() < Twips(kMinWidthTwips + kWhyRoomTwips) ||
         a.width() - left - RightStripWidth() < ScaledTwips(kMinTableBesideWhyTwips))) {
        // Unchecking the item unloads the window, which lays the table out again.
        findChild<QAction*>("MenuWhy")->setChecked(false);
        if (G.WhyShown) Unload(Window::Why);
        return;
    }
    const int height = a.height() - (isMaximized() ? 150 : 50);
    // Room at the right for the Why window, or the walk-through's side panel, when shown.
    const int right = RightStripWidth();
    // The table has its natural scale in a main window of the default size, whatever room the
    // menus and the status line take: larger, it grows with the window.
    const QSize chrome = size() - a;
    hands_->SetReferenceSize(QSize(Twips(kDefaultWidthTwips), Twips(kDefaultHeightTwips)) - chrome -
                             QSize(0, 50));
    handsSub_->setGeometry(left, 0, std::max(1, a.width() - left - right), std::max(1, height));
    for (auto [w, place] : toolPlace_) SubWindow(w)->move(place);
    hands_->ReSize();
    bidTable_->ReSize();
    QRect box = bidTable_->BoxRect();
    bidSub_->setGeometry(box.translated(handsSub_->geometry().topLeft()));
    if (sidePanel_ && G.ShowOffShown) PlaceSidePanel();
    DockWhy();
    KeepShowOffClear();
}

int MDIKSTR::RightStripWidth() const {
    // The Why window and the walk-through's panel one above the other want a wider strip, so
    // that the page's text and the Why text both have room.
    if (G.WhyShown && sidePanel_) return ScaledTwips(kSharedStripTwips);
    return G.WhyShown || sidePanel_ ? ScaledTwips(kWhyRoomTwips) : 0;
}

int MDIKSTR::PlaceToolStrip() {
    const QSize a = area_->viewport()->size();
    struct Tool {
        Window w;
        QMdiSubWindow* sub;
        int top;  // remembered, pixels
        int column = 0;
        QRect at;
    };
    std::vector<Tool> tools;
    if (G.BidsShown && bidsSub_->isVisible())
        tools.push_back({Window::Bids, bidsSub_, Twips(G.BidsWindowTop), 0, {}});
    if (G.CardsPlayedShown && playedSub_->isVisible())
        tools.push_back({Window::CardsPlayed, playedSub_, Twips(G.CardsPlayedWindowTop), 0, {}});
    if (G.ScoreShown && scoreSub_->isVisible())
        tools.push_back({Window::Score, scoreSub_, Twips(G.ScoreWindowTop), 0, {}});
    std::stable_sort(tools.begin(), tools.end(), [](const Tool& x, const Tool& y) { return x.top < y.top; });
    // Each at its remembered height when it fits there (the bids-made window else at the top,
    // the others against the bottom); one that would cover a window placed before it takes
    // the nearest free height, or the next column when its own has none.
    std::vector<QList<QRect>> columns;
    for (Tool& t : tools) {
        const QSize s = t.sub->size();
        int top = t.top;
        if (top + s.height() > a.height()) top = t.w == Window::Bids ? 0 : std::max(0, a.height() - s.height());
        for (int c = 0;; ++c) {
            if (c == int(columns.size())) columns.emplace_back();
            const QRect room(0, 0, s.width(), std::max(a.height(), s.height()));
            auto place = FreePlace(s, room, columns[c], QPoint(0, top));
            if (!place && !columns[c].isEmpty()) continue;
            t.column = c;
            t.at = place ? *place : QRect(QPoint(0, top), s);
            columns[c] << t.at;
            break;
        }
    }
    // The columns side by side, each as wide as its widest window.
    std::vector<int> columnLeft(columns.size() + 1, 0);
    for (size_t c = 0; c < columns.size(); ++c) {
        int width = 0;
        for (const QRect& r : columns[c]) width = std::max(width, r.width());
        columnLeft[c + 1] = columnLeft[c] + width + (width ? kToolGap : 0);
    }
    toolPlace_.clear();
    for (const Tool& t : tools) toolPlace_[t.w] = QPoint(columnLeft[t.column], t.at.y());
    return columnLeft.back();
}

QPoint MDIKSTR::CentredIn(QSize size) const {
    const QSize a = area_->viewport()->size();
    return QPoint(a.width() / 2 - size.width() / 2, a.height() / 2 - size.height() / 2);
}

QList<QRect> MDIKSTR::KeepClear(const QMdiSubWindow* except, bool windows) const {
    QList<QRect> keep;
    if (G.HandsShown)
        for (const QRect& r : hands_->KeepClear()) keep << r.translated(handsSub_->pos());
    for (QMdiSubWindow* sub : {bidSub_, bidsSub_, playedSub_, scoreSub_, whySub_, showOffSub_,
                               continueSub_})
        if (sub != except && sub->isVisible() && (windows || sub == bidSub_)) keep << sub->geometry();
    return keep;
}

bool MDIKSTR::PlaceClear(QMdiSubWindow* sub, QPoint preferred) {
    const QRect room(QPoint(0, 0), area_->viewport()->size());
    // Clear of everything in view; where the windows fill the room, clear of the table's
    // cards and calls and of the bidding box at least.
    auto place = FreePlace(sub->size(), room, KeepClear(sub), preferred);
    const bool clear = place.has_value();
    if (!place) place = FreePlace(sub->size(), room, KeepClear(sub, false), preferred);
    Placing placing(placing_);
    sub->move(place ? place->topLeft() : preferred);
    return clear;
}

void MDIKSTR::RememberToolPosition(QObject* watched) {
    // Only the user's own moves count, and only beside the shifted card table, where the
    // windows open at their remembered heights.
    if (placing_ || handsSub_->x() == 0) return;
    auto top = [](QMdiSubWindow* sub) { return ToTwips(sub->y()); };
    if (watched == bidsSub_ && G.BidsShown && bidsSub_->isVisible())
        G.BidsWindowTop = top(bidsSub_);
    else if (watched == playedSub_ && G.CardsPlayedShown && playedSub_->isVisible())
        G.CardsPlayedWindowTop = top(playedSub_);
    else if (watched == scoreSub_ && G.ScoreShown && scoreSub_->isVisible())
        G.ScoreWindowTop = top(scoreSub_);
}

void MDIKSTR::BackgroundClick() {
    // The windows opened on request close again; those that must stay up refuse.
    if (G.BidsShown) RequestClose(Window::Bids);
    if (G.CardsPlayedShown) RequestClose(Window::CardsPlayed);
    if (G.ScoreShown) RequestClose(Window::Score);
}

void MDIKSTR::KeepBidBoxOnTop() {
    if (!G.BidTableShown || !bidSub_->isVisible()) return;
    QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::StackingOrder);
    // The walk-through's window stays above the box.
    order.removeAll(showOffSub_);
    if (!order.isEmpty() && order.last() == bidSub_) return;
    // The table goes to the back, where it always belongs, and the box to the front.
    handsSub_->lower();
    bidSub_->raise();
    if (G.ShowOffShown && showOffSub_->isVisible()) showOffSub_->raise();
}

}  // namespace kestrel::ui

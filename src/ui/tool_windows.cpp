// The tool windows in the main window's MDI area: showing, hiding and unloading them, their
// places beside the card table, and the table's layout around them.
#include "ui/main_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/state.h"
#include "scoring/rubber.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_bid_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_continue.h"
#include "ui/form_score.h"
#include "ui/form_show_off.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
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

void MDIKSTR::Centre(QMdiSubWindow* sub) {
    QSize a = area_->viewport()->size(), s = sub->size();
    sub->move(a.width() / 2 - s.width() / 2, a.height() / 2 - s.height() / 2);
}

void MDIKSTR::ShowChild(Window w) {
    const QSize a = area_->viewport()->size();
    // Beside the card table when it stands shifted right, or is about to be because this
    // window is kept up: then the window goes to its remembered height at the left edge.
    const bool tableShifted = handsSub_->x() != 0;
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
            // Centred in the main window.
            Centre(continueSub_);
            continueSub_->show();
            continueSub_->raise();
            continue_->FocusButton();
            break;
        }
        case Window::Bids:
            if (!G.BidsShown) {
                // Loading: beside the shifted card table at its remembered height, or centred.
                bidsSub_->adjustSize();
                if (tableShifted || Checked("MenuBidsUp")) {
                    const int top = Twips(G.BidsWindowTop);
                    bidsSub_->move(0, a.height() > top + bidsSub_->height() ? top : 0);
                } else {
                    Centre(bidsSub_);
                }
                bids_->ClearTable();
                bids_->ShowHandInfo();
                G.BidsShown = -1;
            }
            bidsSub_->show();
            bidsSub_->raise();
            area_->setActiveSubWindow(bidsSub_);
            bids_->Form_Activate();
            break;
        case Window::CardsPlayed:
            if (!G.CardsPlayedShown) {
                G.CardsPlayedShown = -1;
                playedSub_->adjustSize();
                if (tableShifted || Checked("MenuCardsPlayedUp")) {
                    const int top = Twips(G.CardsPlayedWindowTop);
                    const int h = playedSub_->height();
                    playedSub_->move(0, a.height() > top + h ? top : a.height() - h);
                } else {
                    Centre(playedSub_);
                }
                // The whole play so far.
                played_->ResetAll();
                played_->Rebuild();
            }
            playedSub_->show();
            playedSub_->raise();
            area_->setActiveSubWindow(playedSub_);
            break;
        case Window::Score:
            if (!G.ScoreShown) {
                scoreSub_->adjustSize();
                const int wPad = scoreSub_->width(), hPad = scoreSub_->height();
                if (tableShifted || Checked("MenuScoreUp")) {
                    // Beside the shifted table, below the other tool windows: at its
                    // remembered height, or against the bottom when the window is too short.
                    const int top = Twips(G.ScoreWindowTop);
                    scoreSub_->move(0, a.height() > top + hPad ? top : std::max(0, a.height() - hPad));
                } else if (handsSub_->width() > 0) {
                    // At the top, at the remembered position when the main window is wide
                    // enough, else against its right edge.
                    const int left = Twips(G.ScoreWindowTop);
                    scoreSub_->move(a.width() > left + wPad ? left : a.width() - wPad, 0);
                } else {
                    Centre(scoreSub_);
                }
                // Filled from the score records: only the values above 0.
                score_->EmptyLabels();
                G.ScoreShown = -1;
                LoadScorePad();
            }
            scoreSub_->show();
            scoreSub_->raise();
            area_->setActiveSubWindow(scoreSub_);
            break;
        case Window::Why:
            if (!G.WhyShown) {
                whySub_->show();
                // The table makes room for the window, which docks at its right.
                G.WhyShown = -1;
                LayOut();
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
            // Hidden, still loaded: the calls keep being written.
            bidsSub_->hide();
            break;
        case Window::CardsPlayed:
            playedSub_->hide();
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
        case Window::Why:
            G.WhyShown = 0;
            LayOut();
            break;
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
                bidsSub_->hide();
                BidsShownOnRequest = 0;
            }
            break;
        case Window::CardsPlayed:
            if (G.CardsPlayedShown && !Checked("MenuCardsPlayedUp")) playedSub_->hide();
            break;
        case Window::Why:
            if (G.WhyShown && !Checked("MenuWhy")) whySub_->hide();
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
    // Already docked: nothing to do.
    if (whySub_->x() == left) return;
    whySub_->move(left, 0);
    // Inside the main window it fills the room at the right, the text box with it.
    const QSize a = area_->viewport()->size();
    if (left < a.width()) {
        whySub_->resize(std::max(1, a.width() - (left + 8 * p)), std::max(1, a.height() - 50 * p));
        why_->SizeText(whySub_->width() - 8, whySub_->height() - 50);
    }
}

void MDIKSTR::FocusTable() {
    if (!G.HandsShown) return;
    area_->setActiveSubWindow(handsSub_);
    hands_->setFocus(Qt::OtherFocusReason);
}

void MDIKSTR::KeepToolsInPlace() {
    // 1. Beside a shifted card table the score pad and the history windows keep to the left.
    if (handsSub_->x() != 0) {
        const std::pair<int, QMdiSubWindow*> tools[] = {
            {G.ScoreShown, scoreSub_}, {G.BidsShown, bidsSub_}, {G.CardsPlayedShown, playedSub_}};
        Placing placing(placing_);
        for (auto [shown, sub] : tools)
            if (shown && sub->x() != 0) sub->move(0, sub->y());
    }
    // 2. The Continue window while the pad is not scoring.
    if (!G.Scoring && G.ContinueShown) continue_->ActivateContinue();
    // 4. The bidding box above everything during the auction; the state in the status bar.
    KeepBidBoxOnTop();
    UpdateStatusLine();
    // 3. The Why window stays at the top, flush with the card table's right edge.
    if (G.WhyShown) {
        if (whySub_->y() != 0) whySub_->move(whySub_->x(), 0);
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
    if (handsSub_->x() != Twips(kTableLeftTwips)) LayOut();
}

void MDIKSTR::LayOut() {
    if (!hands_) return;
    // A main window in its normal state that is too small for the card table and the Why
    // window beside it: the Why window closes and its menu item is unchecked.
    if (G.WhyShown && !isMaximized() && !isFullScreen() &&
        width() < Twips(kMinWidthTwips + kWhyRoomTwips)) {
        // Unchecking the item unloads the window, which lays the table out again.
        findChild<QAction*>("MenuWhy")->setChecked(false);
        if (G.WhyShown) Unload(Window::Why);
        return;
    }
    QSize a = area_->viewport()->size();
    // The table stands clear of the tool windows that are up beside it.
    bool toolsUp = (G.BidsShown && G.Options.BidsAlwaysUp) ||
                   (G.CardsPlayedShown && G.Options.CardsPlayedAlwaysUp) ||
                   (G.ScoreShown && G.Options.ScoreAlwaysUp) || isMaximized();
    int left = toolsUp ? Twips(kTableLeftTwips) : 0;
    int height = a.height() - (isMaximized() ? 150 : 50);
    // Room at the right for the Why window, or the walk-through's side panel, when shown.
    int right = G.WhyShown || sidePanel_ ? Twips(kWhyRoomTwips) : 0;
    handsSub_->setGeometry(left, 0, std::max(1, a.width() - left - right), std::max(1, height));
    hands_->ReSize();
    bidTable_->ReSize();
    QRect box = bidTable_->BoxRect();
    bidSub_->setGeometry(box.translated(handsSub_->geometry().topLeft()));
    DockWhy();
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

#include "ui/form_show_off.h"

#include <QEvent>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "game/flow.h"
#include "core/state.h"
#include "ui/form_the_hands.h"
#include "ui/free_place.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

namespace {

// The pages in order; steps 12, 18 and 29 have none (they hand the game over or end it).
const ShowOffPage kPages[30] = {
    {"Let's begin",
     "Welcome to Kestrel! This walk-through shows you the game on a real hand. Do exactly what "
     "each page asks, then press Forward for the next page; Back shows the page before. "
     "Cancel quits the walk-through at any time."},
    {"Customize the Display",
     "The <b>Layout</b> menu arranges the table. Choose <b>Layout &gt; Set Background Color "
     "...</b> and pick a colour you like for the table. Then press Forward."},
    {"Changing the Deck of cards",
     "The deck lies in the middle of the table. To change the card back, right-click the deck "
     "and then click it: each time the next back appears. When you like the back, click the "
     "deck once more to deal a hand. The walk-through goes on once the cards are out."},
    {"Turning the Hands up",
     "Let's see all four hands. Choose <b>Layout &gt; Show Cards</b>, pick Visible (the upper "
     "button) in the ALL column and close the dialog: every hand is face up."},
    {"Setting up Your Hand",
     "<b>Layout &gt; Set Hand Arrangement ...</b> sets where each hand lies on the table and "
     "whether its pips are on the left or the right. Pips are the marks in the cards' "
     "corners."},
    {"Turning the Hands Back Down",
     "Now hide the other hands again: choose <b>Layout &gt; Show Cards</b>, pick Invisible (the "
     "lower button) in the ALL column and close the dialog. Your own hand stays face up."},
    {"Majors",
     "<b>Options &gt; Majors ...</b> chooses whether an opening of one Heart or one Spade "
     "promises four or five cards, for your side and for the other side."},
    {"'Bids Made' Pad",
     "<b>View &gt; Show Bids Made</b> shows the calls of the auction for a moment; a click "
     "elsewhere puts the pad away. <b>Always Up &gt; Bids</b> keeps it up all the time."},
    {"Show Points",
     "<b>View &gt; Show Points</b> and <b>View &gt; Show QT</b> put your points and quick tricks "
     "at the bottom of the Bids Made pad. While a hand is out, the two items show the values "
     "themselves: Points = and QT =."},
    {"Show Computer Bid",
     "Check <b>Options &gt; Show Computer Bid</b>. The call the computer would make for you "
     "then has the focus in the bidding box, and the Enter key makes it.<br><br>The \"rebid\" "
     "button takes your last call back so that you can bid again.<br><br>While the walk-through "
     "runs the bidding box does not take your clicks. Press Fwd to go on."},
    {"Right Mouse Click to Show Computer Bid",
     "Right-click anywhere on the table outside the bidding box: the computer's call for you "
     "gets the focus, for this bid only."},
    {"Right Mouse Click on Bid Table",
     "Right-click a call in the bidding box: the Why window (if it is up) tells what that call "
     "would say to your partner. Nothing is bid. Press Forward and the computer finishes the "
     "auction for all four players."},
    {nullptr, nullptr},
    {"Setting the Speed",
     "The auction is over and the play begins: you play South, and North too when your side "
     "declares. <b>Layout &gt; Set Speed ...</b> sets the pauses after calls, cards and "
     "tricks; 100 is about one second."},
    {"Showing the 'Cards Played' Pad",
     "<b>View &gt; Show Cards Played</b> shows the tricks played so far for a moment; "
     "<b>Always Up &gt; Cards Played</b> keeps them up. The OOP'S button on the table takes "
     "your plays back."},
    {"Showing What the Computer Would Play",
     "Check <b>Options &gt; Show Computer Play</b>: the card the computer would play for you "
     "stands out of your hand, and the Enter key plays it."},
    {"Right Mouse Click to Show Computer Play",
     "Right-click the table during your turn: the computer's card stands out, for this play "
     "only."},
    {"Changing to Faces",
     "<b>Always Up &gt; Faces</b> draws large card faces, handy when you play in a small "
     "window. Press Forward and the computer plays the rest of the hand."},
    {nullptr, nullptr},
    {"Showing the Score Pad",
     "The hand is played and scored. The result window shows what was bid and what was made: "
     "press its Continue button, then Fwd here.<br><br><b>View &gt; Show Score</b> shows the "
     "score pad for a moment; <b>Always Up &gt; Score</b> keeps it up all the time."},
    {"Dealing Options",
     "The Options menu also changes the deals. <b>Options &gt; Best Hands</b> gives your side "
     "the stronger cards, <b>Options &gt; Worst Hands</b> the weaker; <b>Options &gt; Same "
     "Dealer</b> keeps the dealer and <b>Options &gt; Same Hand</b> deals the last hand again."},
    {"Choose Hand Type",
     "<b>File &gt; Choose Hand Type ...</b> deals the kind of hand you want to practise, for "
     "example a No Trump opening or a long suit."},
    {"Designing a Hand",
     "<b>File &gt; Pick Cards ...</b> lets you create any deal card by card, then play it."},
    {"Don't Score Hands",
     "<b>Options &gt; Dont Score Hand</b> plays hands without scoring them. <b>Options &gt; 1 "
     "Level Bids</b> says what to do with a contract at the one level. The View menu also shows "
     "the rubbers won and lost (WE / THEY) and the number of the hand (Hand #)."},
    {"Help",
     "<b>Help &gt; Tutorial</b> runs this walk-through again, <b>Help &gt; Mouse</b> lists what "
     "the mouse and the keys do, <b>Help &gt; About Bridge</b> explains points, conventions, "
     "defense and offense, and <b>Help &gt; About</b> names the program."},
    {"HTML Help",
     "<b>Help &gt; HTML Help</b> opens the help pages in the game's own help window: the "
     "bidding system, the play and every feature, with Back, Forward and Home; its Open in "
     "Browser button shows a page in your web browser. They come with the game, and each new "
     "version of Kestrel brings them up to date."},
    {"Menu Item: 'Why'",
     "Check <b>Always Up &gt; Why</b>: the Why window docks at the right edge of the table and "
     "tells you why the computer would make each call and play each card."},
    {"'Why' vs. 'What'",
     "The Why window has four views. What tells what each call said: its points and its suits "
     "(bidding only). Why tells why the computer would make the call or play the card. What "
     "then Why and Why then what show both, in that order, on your turns in the auction."},
    {"The End",
     "That is the whole tour. Enjoy your games of bridge! "},
    {nullptr, nullptr},
};

}  // namespace

const ShowOffPage* ShowOffPageAt(int step) {
    if (step < 0 || step > 29 || !kPages[step].title) return nullptr;
    return &kPages[step];
}

std::vector<QStringList> MenuPathsNamed(const QString& text) {
    std::vector<QStringList> paths;
    static const QRegularExpression bold("<b>(.*?)</b>");
    for (auto it = bold.globalMatch(text); it.hasNext();) {
        QString path = it.next().captured(1);
        path.replace("&gt;", ">");
        paths.push_back(path.split(" > "));
    }
    return paths;
}

FormShowOff::FormShowOff(MDIKSTR& main) : main_(main) {
    setObjectName("FormShowOff");
    setWindowTitle("Walking through the features");
    setAutoFillBackground(true);
    // The page text and the buttons are placed from the fonts' metrics.
    PlacesItself(*this);
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QString("LabelShowOff_%1").arg(i));
    }
    // Index 0 is the window's ground, index 1 the page text.
    labels_[0]->setFrameShape(QFrame::Panel);
    labels_[0]->setFrameShadow(QFrame::Sunken);
    labels_[1]->setWordWrap(true);
    labels_[1]->setTextFormat(Qt::RichText);
    labels_[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    fwd_ = button("CommandFwd", "Forward");
    stop_ = button("ComStop", "Cancel");
    back_ = button("CommandBack", "Back");
    connect(fwd_, &QPushButton::clicked, this, &FormShowOff::CommandFwd_Click);
    connect(stop_, &QPushButton::clicked, this, &FormShowOff::ComStop_Click);
    connect(back_, &QPushButton::clicked, this, &FormShowOff::CommandBack_Click);
}

void FormShowOff::Form_Load() {
    fwd_->show();
    back_->show();
    SetSidePanelCaptions(false);
    G.ShowOffShown = -1;
}

void FormShowOff::SetSidePanelCaptions(bool sidePanel) {
    fwd_->setText(sidePanel ? "Fwd" : "Forward");
    stop_->setText(sidePanel ? "End" : "Cancel");
    LayOutControls();
}

void FormShowOff::SetText(const QString& text) {
    labels_[1]->setText(text);
    LayOutControls();
}

QString FormShowOff::Text() const { return labels_[1]->text(); }

int FormShowOff::ButtonRows(int width) const {
    // Side by side when each caption has room in a third of the width; else Forward and Cancel
    // side by side above Back; else one above the other.
    auto fit = [this](int share, std::initializer_list<const QPushButton*> buttons) {
        for (const QPushButton* b : buttons)
            if (b->fontMetrics().horizontalAdvance(b->text()) + 10 > share) return false;
        return true;
    };
    if (fit((width - 2 * kMargin - 2 * kGap) / 3, {fwd_, stop_, back_})) return 1;
    if (fit((width - 2 * kMargin - kGap) / 2, {fwd_, stop_, back_})) return 2;
    return 3;
}

int FormShowOff::ButtonsHeight(int width) const {
    const int rows = ButtonRows(width);
    return rows * fwd_->sizeHint().height() + (rows - 1) * kGap;
}

int FormShowOff::NeededHeight(int width) const {
    const int textWidth = std::max(1, width - 2 * kMargin - 4);
    return kMargin + labels_[1]->heightForWidth(textWidth) + 2 * kMargin + ButtonsHeight(width) + kMargin;
}

void FormShowOff::LayOutControls() {
    // Forward at the left, Cancel in the middle, Back at the right, along the bottom; in a
    // narrow window on two rows or one above the other, Forward first.
    const int h = fwd_->sizeHint().height();
    const int rows = ButtonRows(width());
    const int top = height() - kMargin - ButtonsHeight(width());
    if (rows == 1) {
        const int w = std::max(1, (width() - 2 * kMargin - 2 * kGap) / 3);
        fwd_->setGeometry(kMargin, top, w, h);
        stop_->setGeometry(kMargin + w + kGap, top, w, h);
        back_->setGeometry(kMargin + 2 * (w + kGap), top, w, h);
    } else if (rows == 2) {
        const int w = std::max(1, (width() - 2 * kMargin - kGap) / 2);
        fwd_->setGeometry(kMargin, top, w, h);
        stop_->setGeometry(kMargin + w + kGap, top, w, h);
        back_->setGeometry(kMargin, top + h + kGap, w, h);
    } else {
        const int w = std::max(1, width() - 2 * kMargin);
        fwd_->setGeometry(kMargin, top, w, h);
        stop_->setGeometry(kMargin, top + h + kGap, w, h);
        back_->setGeometry(kMargin, top + 2 * (h + kGap), w, h);
    }
    // The text fills the rest.
    labels_[0]->setGeometry(0, 0, width(), std::max(1, top - kMargin / 2));
    labels_[1]->setGeometry(kMargin + 2, kMargin, std::max(1, width() - 2 * kMargin - 4),
                            std::max(1, top - 2 * kMargin));
}

void FormShowOff::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayOutControls();
}

void FormShowOff::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The buttons' rows follow their captions' widths at the new size.
    if (e->type() == QEvent::FontChange) LayOutControls();
}

void FormShowOff::CommandFwd_Click() {
    // The page's wait ends; the driver shows the next page.
    G.WaitingForContinue = 0;
}

void FormShowOff::CommandBack_Click() {
    G.WaitingForContinue = 0;
    // The driver adds one: the page before this one, over the steps without a page.
    G.TutorialStep -= 2;
    if (G.TutorialStep == 11) G.TutorialStep = 10;
    if (G.TutorialStep == 17) G.TutorialStep = 16;
}

void FormShowOff::ComStop_Click() {
    G.WaitingForContinue = 0;
    G.TutorialRunning = 0;
    G.HumanSeat = 1;
    G.IgnoreNextBidClick = 0;
    if (G.TutorialReached != kViewOnly) {
        // The walk-through's deal is cleared. A running hand is given up first (the flow
        // clears the table as it unwinds); a hand being scored finishes its score, its result
        // window going with the walk-through.
        if (G.HandRunning) {
            if (G.Scoring)
                main_.HideChild(Window::Continue);
            else
                G.StopRequested = -1;
        } else {
            ResetForm();
            main_.Hands().ShowDeck();
        }
    }
    main_.EnableFeatures();
    main_.Unload(Window::ShowOff);
}

// ---- The driver: methods of the main window ------------------------------------------------

void MDIKSTR::MenuTutor_Click() {
    // While it runs, the walk-through only comes to the front.
    if (G.TutorialRunning) {
        BringShowOffToFront();
        return;
    }
    G.TutorialStep = 0;
    ShowOff();
}

void MDIKSTR::ShowOff() {
    // A hand is giving way to the walk-through: its waits do not step it meanwhile.
    if (showOffAfterHand_) return;
    if (G.TutorialStep < 1) {
        if (!StartShowOff()) return;
    } else {
        // 1. The next page.
        ++G.TutorialStep;
    }
    ShowOffPages();
}

bool MDIKSTR::StartShowOff() {
    // 1. The game's own commands are off while the walk-through runs.
    DisableFeatures();
    G.TutorialRunning = -1;
    G.TutorialStep = 0;
    // 2. A saved game waiting.
    if (!G.SavedGame.empty()) {
        if (host_->Ask(kGiveUpSavedGame, Buttons::YesNo, Icon::Question, "") == Answer::Yes) {
            G.SavedGame.clear();
            G.ReplaySeat = 0;
            G.TutorialReached = 0;
        } else {
            G.TutorialRunning = 0;
            EnableFeatures();
            return false;
        }
    }
    // 3. A hand in progress: given up, or kept for view-only reading.
    if (hands_->Image(0).visible && !G.HandRunning) {
        G.TutorialReached = G.TutorialStep;
    } else if (host_->Ask(kLoseHandForTutor, Buttons::YesNo, Icon::Question, "") ==
               Answer::Yes) {
        G.TutorialReached = 0;
        if (G.HandRunning) {
            // The hand gives way first: it unwinds from its wait, or, when it is only waiting
            // for Continue after its score, it finishes the score. The pages follow from
            // MenuDeal_Click once it has ended.
            if (G.Scoring) {
                G.WaitingForContinue = 0;
                HideChild(Window::Continue);
            } else
                G.StopRequested = -1;
            showOffAfterHand_ = true;
            return false;
        }
        ResetForm();
        hands_->ShowDeck();
    } else {
        G.TutorialReached = kViewOnly;
    }
    return true;
}

void MDIKSTR::PlaceShowOff(bool sidePanel) {
    // Over the card table where it covers nothing the player needs (cards, calls, the bidding
    // box, OOP'S, the windows in view); where the table leaves no such room, and on the two
    // pages that ask for it, in the strip at the table's right, the table making room for it.
    showOff_->SetSidePanelCaptions(sidePanel);
    // The layouts below do not place the window again meanwhile.
    Placing placing(placingShowOff_);
    if (!sidePanel) {
        if (sidePanel_) {
            sidePanel_ = false;
            LayOut();
        }
        if (auto place = ShowOffOverTable(handsSub_->geometry())) {
            if (showOffSub_->geometry() != *place) showOffSub_->setGeometry(*place);
            return;
        }
    }
    if (!sidePanel_) {
        sidePanel_ = true;
        LayOut();
    } else {
        PlaceSidePanel();
        DockWhy();
    }
}

void MDIKSTR::PlaceSidePanel() {
    const QRect table = handsSub_->geometry();
    const QSize a = area_->viewport()->size();
    const int left = table.x() + table.width();
    const int width = std::max(1, a.width() - (left + 8));
    int height = std::max(1, a.height() - 50);
    // With the Why window in the same strip: the panel as tall as its page needs, the Why
    // window below it with the rest, and no less than kMinWhyHeight.
    if (G.WhyShown) {
        const int frame = showOffSub_->height() - showOff_->height();
        const int need = showOff_->NeededHeight(width - (showOffSub_->width() - showOff_->width())) + frame;
        height = std::max(1, std::min(need, height - int(kMinWhyHeight * toolScale_)));
    }
    const QRect want(left, 0, width, height);
    if (showOffSub_->geometry() != want) showOffSub_->setGeometry(want);
}

std::optional<QRect> MDIKSTR::ShowOffOverTable(const QRect& table) const {
    // Centred over the card table when that covers nothing, else as near the centre as can be.
    const QSize size = Scaled(*showOff_, QSize(FormShowOff::kWidth, FormShowOff::kHeight));
    const QRect room(QPoint(0, 0), area_->viewport()->size());
    const QPoint centred(table.x() + (table.width() - size.width()) / 2,
                         table.y() + (table.height() - size.height()) / 2);
    return FreePlace(size, room, KeepClear(showOffSub_), centred);
}

void MDIKSTR::KeepShowOffClear() {
    // The table changed under the walk-through's window: it moves off what it now covers.
    if (placingShowOff_ || !G.ShowOffShown || sidePanel_ || !showOffSub_->isVisible()) return;
    if (!MeetsAny(showOffSub_->geometry(), KeepClear(showOffSub_))) return;
    PlaceShowOff(false);
}

void MDIKSTR::ShowOffPages() {
    for (;;) {
        // 2. The window over the card table, Forward and Back shown, the three buttons enabled.
        DisableFeatures();
        if (!G.ShowOffShown) {
            showOff_->Form_Load();
            showOffSub_->show();
        }
        PlaceShowOff(false);
        showOff_->CommandFwd()->show();
        showOff_->CommandBack()->show();
        for (QPushButton* b : {showOff_->CommandFwd(), showOff_->ComStop(), showOff_->CommandBack()})
            b->setEnabled(true);
        // 3. The highest page reached.
        G.TutorialReached = std::max(G.TutorialReached, G.TutorialStep);
        // 4. The two hand-over steps are taken only once.
        if (G.TutorialStep == 12 && G.TutorialReached > 12) G.TutorialStep = 13;
        if (G.TutorialStep == 18 && G.TutorialReached > 18) G.TutorialStep = 19;
        const int step = G.TutorialStep;
        // 5. The page's action, its title and its text.
        if (step == 12) {
            // The computer makes the remaining calls for all four seats; the play gives South
            // back to the user. The bidding box's wait ends with the decided call.
            G.HumanSeat = 0;
            showOffSub_->hide();
            G.WaitingForContinue = 0;
            G.AwaitingUser = 0;
            return;
        }
        if (step == 18) {
            // The computer plays the rest of the hand.
            G.AwaitingUser = 0;
            G.HumanSeat = 0;
            return;
        }
        if (step >= 29) {
            EndShowOff();
            return;
        }
        const ShowOffPage* page = ShowOffPageAt(step);
        showOffSub_->setWindowTitle(page->title);
        QString text = page->text;
        if (step == 28) text += G.TutorialReached == kViewOnly ? kViewOnlyTail : kStartHandTail;
        if (step == 0) showOff_->CommandBack()->hide();
        if (step == 2) {
            hands_->SetImageEnabled(0, true);
            if (G.TutorialReached == 2) showOff_->CommandFwd()->hide();
        }
        if (step == 9 || step == 19) PlaceShowOff(true);
        if (step == 9) {
            BidsShownOnRequest = -1;
            G.IgnoreNextBidClick = -1;
        }
        if (step == 13) showOffSub_->show();
        // 6. The buttons along the bottom, the text above them; a panel in the strip at the
        //    right takes the height its text needs. A title too long for a narrow window's
        //    title bar heads the text as well.
        QFont titleFont = showOffSub_->font();
        titleFont.setBold(true);
        if (QFontMetrics(titleFont).horizontalAdvance(page->title) > showOffSub_->width() - kTitleBarRoom)
            text = "<b>" + QString(page->title).toHtmlEscaped() + "</b><br><br>" + text;
        showOff_->SetText(text);
        if (sidePanel_) {
            PlaceSidePanel();
            DockWhy();
        }
        if (!G.ShowOffShown) {
            ShowOffClosed();
            return;
        }
        // 7. The wait; 8. the first visit of page 2 waits again until the deal carries the
        //    walk-through on.
        const int waiting = G.WaitingForContinue;
        if (!WaitOnShowOffPage()) {
            G.WaitingForContinue = waiting;
            ShowOffClosed();
            return;
        }
        if (step == 2 && G.TutorialStep == 2 && G.TutorialReached == 2 && G.TutorialRunning) {
            G.WaitingForContinue = waiting;
            continue;
        }
        // 9. The next page.
        BidsShownOnRequest = 0;
        G.WaitingForContinue = waiting;
        if (!G.TutorialRunning) {
            // Ended by Cancel inside the Continue wait after the score: with the Continue
            // window gone nothing else could end that wait.
            if (G.WaitingForContinue && G.Scoring && !G.ContinueShown) G.WaitingForContinue = 0;
            return;
        }
        ++G.TutorialStep;
    }
}

bool MDIKSTR::WaitOnShowOffPage() {
    // To the front, unless it is there already (no needless repaint on every turn).
    auto toFront = [this](QMdiSubWindow* sub) {
        const QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::StackingOrder);
        if (order.isEmpty() || order.last() != sub) sub->raise();
    };
    G.WaitingForContinue = -1;
    while (G.WaitingForContinue) {
        if (G.TutorialStep == 19) {
            if (G.ContinueShown) toFront(SubWindow(Window::Continue));
        } else if (!BidsShownOnRequest) {
            toFront(showOffSub_);
        }
        host_->KeepAlive();
        // Closed, or the program is ending: the walk-through stops here.
        if (!G.ShowOffShown || G.Ending || G.CloseRequested) return false;
    }
    return true;
}

void MDIKSTR::ShowOffClosed() {
    G.TutorialStep = 0;
    G.TutorialRunning = 0;
    G.TutorialReached = 0;
    G.WaitingForContinue = 0;
    G.IgnoreNextBidClick = 0;
    BidsShownOnRequest = 0;
    if (G.ShowOffShown) Unload(Window::ShowOff);
    // The game's commands come back whichever way the walk-through ended.
    EnableFeatures();
}

void MDIKSTR::EndShowOff() {
    if (G.TutorialReached != kViewOnly) G.HumanSeat = 1;
    G.TutorialRunning = 0;
    G.TutorialStep = 0;
    G.IgnoreNextBidClick = 0;
    const Answer a = host_->Ask(kAskTutorialAgain, Buttons::YesNo, Icon::Question, "");
    G.AskTutorial = a == Answer::Yes ? 6 : 7;
    // Kept at once: the answer holds even when the program does not end normally.
    WriteSettingsFile();
    EnableFeatures();
    Unload(Window::ShowOff);
    // The Continue wait after the score ends when its window is already gone.
    if (G.WaitingForContinue && G.Scoring && !G.ContinueShown) G.WaitingForContinue = 0;
}

void MDIKSTR::EnableFeatures() {
    hands_->SetImagesEnabled(true);
    SetDealItemsEnabled(true);
}

void MDIKSTR::DisableFeatures() {
    hands_->SetImagesEnabled(false);
    SetDealItemsEnabled(false);
}

void MDIKSTR::SetDealItemsEnabled(bool on) {
    for (const char* name : {"MenuDeal", "MenuPickCards", "MenuChooseHand", "MenuOpenDeal"})
        if (auto* a = findChild<QAction*>(name)) a->setEnabled(on);
}

void MDIKSTR::BringShowOffToFront() {
    if (!G.ShowOffShown || !showOffSub_->isVisible()) return;
    showOffSub_->raise();
    area_->setActiveSubWindow(showOffSub_);
}

}  // namespace kestrel::ui

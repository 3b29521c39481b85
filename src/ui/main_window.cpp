#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "core/cards.h"
#include "core/errors.h"
#include "game/flow.h"
#include "core/state.h"
#include "game/status_line.h"
#include "core/text.h"
#include "scoring/rubber.h"
#include "analysis/claim.h"
#include "analysis/expert_play.h"
#include "analysis/hand_record.h"
#include "ui/accessibility.h"
#include "ui/card_renderer.h"
#include "ui/deal_files.h"
#include "ui/coach_note.h"
#include "ui/coach_worker.h"
#include "ui/form_analysis.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_bid_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_continue.h"
#include "ui/form_data.h"
#include "ui/form_pick_cards.h"
#include "ui/form_score.h"
#include "ui/form_show_off.h"
#include "ui/form_statistics.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/help_pages.h"
#include "ui/library_build.h"
#include "ui/qt_host.h"
#include "ui/settings_dialogs.h"
#include "ui/twips.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

MDIKSTR::MDIKSTR(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIKSTR");
    setWindowTitle("Kestrel");
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIArea");
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);

    hands_ = new FormTheHands(*this);
    handsSub_ = area_->addSubWindow(hands_, Qt::FramelessWindowHint);
    handsSub_->setObjectName("FormTheHandsWindow");

    bidTable_ = new FormBidTable(*this);
    bidSub_ = area_->addSubWindow(bidTable_, Qt::FramelessWindowHint);
    bidSub_->setObjectName("FormBidTableWindow");
    bidSub_->hide();

    continue_ = new FormContinue(*this);
    continueSub_ = area_->addSubWindow(continue_, Qt::Tool | Qt::WindowTitleHint |
                                                      Qt::CustomizeWindowHint |
                                                      Qt::WindowCloseButtonHint);
    continueSub_->setObjectName("FormContinueWindow");
    continueSub_->setWindowTitle("Continue");
    continueSub_->installEventFilter(this);
    continueSub_->setAttribute(Qt::WA_DeleteOnClose, false);
    continueSub_->hide();
    connect(continueSub_, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates o, Qt::WindowStates n) {
                ActivationChanged(Window::Continue, o, n);
            });

    bids_ = new FormAllBidsTable(*this);
    bidsSub_ = AddToolWindow(bids_, "FormAllBidsTableWindow", "Bids Made");
    played_ = new FormCardsPlayed(*this);
    playedSub_ = AddToolWindow(played_, "FormCardsPlayedWindow", "Played");
    why_ = new FormWhy(*this);
    whySub_ = AddToolWindow(why_, "FormWhyWindow", "Why Would I play that");
    score_ = new FormScore(*this);
    scoreSub_ = AddToolWindow(score_, "FormScoreWindow", "US  THEM");

    // The walk-through's window: a tool window with its own close box, loaded on demand.
    showOff_ = new FormShowOff(*this);
    showOffSub_ = area_->addSubWindow(showOff_, Qt::Tool | Qt::WindowTitleHint |
                                                    Qt::CustomizeWindowHint |
                                                    Qt::WindowCloseButtonHint);
    showOffSub_->setObjectName("FormShowOffWindow");
    showOffSub_->setWindowTitle(showOff_->windowTitle());
    showOffSub_->setAttribute(Qt::WA_DeleteOnClose, false);
    showOffSub_->installEventFilter(this);
    showOffSub_->hide();
    connect(showOffSub_, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates o, Qt::WindowStates n) {
                ActivationChanged(Window::ShowOff, o, n);
            });
    // A window of its own beside the game: it is larger than the tool windows and must not
    // set a minimum size for the main window.
    analysis_ = new FormAnalysis(this);
    analysis_->setWindowFlag(Qt::Window);
    analysis_->setWindowTitle("Analysis");
    analysis_->hide();
    BuildMatchWindow();
    // The user's cards are judged single dummy as they are played.
    coach_ = new CoachWorker(this);
    coach_->Install();
    connect(hands_, &FormTheHands::HandReset, coach_, &CoachWorker::NewHand);
    connect(hands_, &FormTheHands::HandReset, this, &MDIKSTR::CoachMovedOn);
    connect(coach_, &CoachWorker::Judged, this, &MDIKSTR::CoachJudged);
    connect(analysis_, &FormAnalysis::JudgeRequested, this, &MDIKSTR::JudgeRequested);
    // A new deal: the last hand's verdicts still to come are not waited for.
    connect(hands_, &FormTheHands::HandReset, this, [this] { progressOpen_ = false; });
    // The verdicts of the last hand recorded go into the library as they come.
    connect(coach_, &CoachWorker::Judged, this, &MDIKSTR::KeepCardVerdict);
    coachNote_ = new FormCoachNote(*this);

    host_ = new QtHost(*this);
    BuildMenus();
    // The state of the hand, one line, in a status bar tall enough for its text.
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName("StatusLine");
    statusBar()->setObjectName("StatusBar");
    statusBar()->addWidget(statusLine_, 1);
    statusLine_->setWordWrap(true);
    FitStatusLine();
    UpdateStatusLine();
    BuildLibraryParts();
    // The standard shortcuts: Deal starts a new game, OOP'S undoes.
    findChild<QAction*>("MenuDeal")->setShortcut(QKeySequence::New);
    // In the auction the same key is the bidding box's rebid.
    auto* undo = new QAction("OOP'S", this);
    undo->setObjectName("RewindShortcut");
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] {
        if (hands_->RewindButton()->isVisible())
            hands_->ComRewind_Click();
        else if (G.Dealing && !G.PlayInProgress && G.BidTableShown)
            bidTable_->bidtable_Click(2);
    });
    addAction(undo);
    // Whatever window is activated, the bidding box stays usable during the auction.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        KeepBidBoxOnTop();
        if (sub == handsSub_ && UserCallTurn()) bidTable_->RestoreFocus();
    });
    qApp->installEventFilter(this);
    // The painted table read by screen readers, the calls named, what the others do told.
    InstallAccessibility();
    NameBiddingBox(*bidTable_);
    NameWhyText(*why_);
    new TableAnnouncer(*hands_);
    resize(Twips(kDefaultWidthTwips), Twips(kDefaultHeightTwips));
}

void MDIKSTR::OpenOnScreen() {
    placeOnScreen_ = true;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // Three quarters of the screen, never below the smallest window nor above the screen.
    QSize size(room.width() * 3 / 4, room.height() * 3 / 4);
    size = size.expandedTo(QSize(Twips(kMinWidthTwips), Twips(kMinHeightTwips))).boundedTo(room.size());
    resize(size);
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

bool MDIKSTR::RestoreWindowPlace() {
    if (!G.WindowGeometry.empty()) {
        const QRect before = geometry();
        const QByteArray saved = QByteArray::fromBase64(QByteArray::fromStdString(G.WindowGeometry));
        // The window must come back onto a screen: its middle on one of them.
        if (restoreGeometry(saved)) {
            const QPoint middle = isMaximized() || isFullScreen() ? geometry().center()
                                                                  : frameGeometry().center();
            for (QScreen* screen : QGuiApplication::screens())
                if (screen->availableGeometry().contains(middle)) return true;
        }
        showNormal();
        setGeometry(before);
    }
    OpenOnScreen();
    return false;
}

MDIKSTR::~MDIKSTR() {
    delete host_;
    cdtTerm();
}

QAction* MDIKSTR::AddItem(QMenu* menu, const QString& caption, const char* name, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

bool MDIKSTR::Checked(const char* objectName) const {
    auto* a = findChild<QAction*>(objectName);
    return a && a->isChecked();
}

void MDIKSTR::BuildMenus() {
    BuildFileMenu();
    BuildLayoutMenu();
    BuildOptionsMenu();
    BuildViewMenu();
    BuildAlwaysUpMenu();
    BuildHelpMenu();
}

QMenu* MDIKSTR::AddMenu(const QString& title, const char* name, QMenu* parent) {
    QMenu* m = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    m->setObjectName(name);
    m->menuAction()->setObjectName(QString(name) + "Action");
    return m;
}

void MDIKSTR::Load() {
    // The card pictures are drawn by the program itself, so there is no library file to look
    // for before the table is loaded.
    int scratch = 0;
    cdtInit(scratch, scratch);
    SetHost(*host_);
    ApplyCheckMarks();
    ApplyBackground();
    ShowChild(Window::Hands);
    LayOut();
    // The windows kept always up open with the program.
    if (Checked("MenuBidsUp")) ShowChild(Window::Bids);
    if (Checked("MenuCardsPlayedUp")) ShowChild(Window::CardsPlayed);
    if (Checked("MenuScoreUp")) ShowChild(Window::Score);
    if (Checked("MenuWhy")) ShowChild(Window::Why);
    LayOut();
    hands_->SetPipOrder();
    hands_->ShowDeck();
    UpdateStatusLine();
}

void MDIKSTR::SetWhy(const std::string& text) {
    if (G.WhyShown) why_->SetText(text);
}

void MDIKSTR::SetResultLabels(const std::string& bidText, const std::string& makingText) {
    continue_->SetResultLabels(bidText, makingText);
}

void MDIKSTR::SetContinueCaption(const std::string& caption) {
    continue_->SetCaption(caption);
    continueSub_->setWindowTitle(QString::fromStdString(caption));
}

void MDIKSTR::SetScoreLabel(ScoreLabel label, int index, const std::string& text) {
    if (G.ScoreShown) score_->SetLabel(label, index, QString::fromStdString(text));
}

void MDIKSTR::RefreshScore() {
    if (G.ScoreShown) score_->update();
}

void MDIKSTR::ResetContinue() { continue_->ResetContinue(); }
void MDIKSTR::ShowContinue() { ShowChild(Window::Continue); }
void MDIKSTR::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (isMinimized() || resizing_) return;
    G.WindowMode = isMaximized() ? 2 : 0;
    // The smallest size keeps the table readable; the enlargement's own resize is ignored.
    QSize s = size();
    QSize min(std::max(s.width(), Twips(kMinWidthTwips)), std::max(s.height(), Twips(kMinHeightTwips)));
    if (min != s) {
        resizing_ = true;
        resize(min);
        resizing_ = false;
    }
    ScaleTexts();
    bool boxShown = G.BidTableShown && bidSub_->isVisible();
    if (boxShown) bidSub_->hide();
    LayOut();
    if (boxShown) {
        bidSub_->show();
        bidSub_->raise();
        if (UserCallTurn()) bidTable_->RestoreFocus();
    }
}

void MDIKSTR::ScaleTexts() {
    // The status line keeps its size, as the menus do: its height sets how small the window
    // may become, which must not depend on how large it was.
    const double scale = std::max(1.0, std::min(double(width()) / Twips(kDefaultWidthTwips),
                                                double(height()) / Twips(kDefaultHeightTwips)));
    toolScale_ = scale;
    // Every tool window's form in the main window, shown or not, so that each is laid out at
    // its size when it opens; their title bars keep the size of the main window's own, and the
    // card table and the bidding box scale with the table's own layout.
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub != handsSub_ && sub != bidSub_ && sub->widget()) ApplyScale(*sub->widget(), scale);
    const QSize continueWas = continueSub_->size();
    {
        Placing placing(placing_);
        for (QMdiSubWindow* sub : {bidsSub_, playedSub_, scoreSub_, continueSub_})
            if (sub->size() != sub->sizeHint()) sub->adjustSize();
    }
    // The Continue window, grown or shrunk, again clear of what the player needs.
    if (continueSub_->isVisible() && continueSub_->size() != continueWas)
        PlaceClear(continueSub_, continueSub_->pos());
    // An open match window takes the size it would open with now.
    if (matchSub_ && matchSub_->isVisible() && matchSub_->size() != MatchWindowSize()) {
        matchSub_->resize(MatchWindowSize());
        PlaceClear(matchSub_, matchSub_->pos());
    }
    // The windows and dialogs of their own now open; the others take the scale as they show.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && FollowsToolScale(*top)) ApplyScale(*top, scale);
}

bool MDIKSTR::FollowsToolScale(const QWidget& w) const {
    if (&w == this || !w.isWindow()) return false;
    const Qt::WindowType type = w.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet) return false;
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (p == this) return true;
    return false;
}

int MDIKSTR::ScaledTwips(int twips) const { return int(std::lround(Twips(twips) * toolScale_)); }

void MDIKSTR::closeEvent(QCloseEvent* e) {
    G.Ending = -1;
    // The game in progress is kept or dropped before the hand unwinds; Cancel goes back to it.
    if (!AskSaveGameInProgress()) {
        G.Ending = 0;
        e->ignore();
        return;
    }
    if (G.HandRunning) {
        // The running hand unwinds first; the window closes once it has (see MenuDeal_Click).
        G.CloseRequested = -1;
        e->ignore();
        return;
    }
    HideChild(Window::Continue);
    // A game the user asked to keep and that could not be written is told as such.
    if (gameKept_) writeFailureShown_ = true;
    const FileResult written = WriteSettingsFile();
    if (gameKept_ && !written.ok)
        Tell("The game in progress could not be saved (" + written.error + ").");
    CloseLibrary();
    e->accept();
}

bool MDIKSTR::eventFilter(QObject* watched, QEvent* e) {
    // The start-up questions follow the first expose of the placed window.
    if (startUpPending_ && e->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        startUpPending_ = false;
        QTimer::singleShot(0, this, &MDIKSTR::OfferAtStartUp);
    }
    if (e->type() == QEvent::KeyPress && GameKey(watched, static_cast<QKeyEvent*>(e)))
        return true;
    // A window or dialog opening takes the tool windows' scale.
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (shown->isWindow() && FollowsToolScale(*shown)) ApplyScale(*shown, toolScale_);
    }
    if (e->type() == QEvent::Move) RememberToolPosition(watched);
    if (e->type() == QEvent::Resize && watched == statusLine_) FitStatusLine();
    // The room for the table changed without the window changing size (the status bar grew).
    if (e->type() == QEvent::Resize && watched == area_->viewport() && !resizing_ && G.HandsShown)
        LayOut();
    if (watched == area_->viewport() && e->type() == QEvent::MouseButtonPress) {
        BackgroundClick();
    } else if (e->type() == QEvent::Close) {
        // A tool window's close button asks the window to close; the window itself stays.
        // The walk-through window's close box counts as its Cancel button.
        if (watched == showOffSub_) {
            e->ignore();
            if (G.ShowOffShown) showOff_->ComStop_Click();
            return true;
        }
        for (Window w : {Window::Continue, Window::Bids, Window::CardsPlayed, Window::Why,
                         Window::Score})
            if (watched == SubWindow(w)) {
                e->ignore();
                RequestClose(w);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool MDIKSTR::UserCallTurn() const {
    return G.Dealing && !G.PlayInProgress && G.AwaitingUser && G.BidTableShown &&
           G.HumanSeat != 0 && G.CurrentSeat == G.HumanSeat;
}

bool MDIKSTR::UserCardTurn() const {
    return G.PlayInProgress && G.AwaitingUser && UserPlaysSeat(G.CurrentSeat);
}

bool MDIKSTR::GameKey(QObject* watched, QKeyEvent* e) {
    // Keys for this window only, never while a message box or dialog is up.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this || QApplication::activeModalWidget()) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (AccessKey(*this, target, e)) return true;
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (UserCallTurn()) {
            bidTable_->EnterCall();
            return true;
        }
        if (UserCardTurn()) return hands_->PlayKeyCard();
        // A pause waiting for Continue: Enter presses it, wherever the focus is (the
        // walk-through has buttons of its own for its waits).
        if (G.ContinueShown && G.WaitingForContinue && !G.AwaitingUser && !G.TutorialRunning &&
            !continueSub_->isAncestorOf(target)) {
            continue_->ComWaitForYou_Click();
            return true;
        }
        return false;
    }
    // The arrows move the highlight through the cards to play; the Why text keeps its own.
    const bool inWhy = whySub_->isAncestorOf(target);
    if (UserCardTurn() && !inWhy) {
        if (key == Qt::Key_Left || key == Qt::Key_Up) {
            hands_->MoveKeyCard(-1);
            return true;
        }
        if (key == Qt::Key_Right || key == Qt::Key_Down) {
            hands_->MoveKeyCard(1);
            return true;
        }
    }
    return false;
}

QString MDIKSTR::StatusText() const { return statusLine_->text(); }

void MDIKSTR::FitStatusLine() {
    // As tall as the longest line needs at this width, so that the bar keeps its height, and
    // the table its place, whichever line it shows; the line wraps rather than being cut.
    const int width = statusLine_->width() > 0 ? statusLine_->width() : this->width() - 30;
    const QFontMetrics fm(statusLine_->font());
    int height = fm.height();
    for (const QString& line : {QString(kLongestStatusLine), statusLine_->text()})
        height = std::max(height, fm.boundingRect(QRect(0, 0, std::max(1, width), 10000),
                                                  Qt::TextWordWrap, line).height());
    if (statusBar()->minimumHeight() != height + 8) statusBar()->setMinimumHeight(height + 8);
}

void MDIKSTR::UpdateStatusLine() {
    const QString line = QString::fromStdString(StatusLine());
    if (statusLine_->text() == line) return;
    statusLine_->setText(line);
    FitStatusLine();
}

void MDIKSTR::MenuDeal_Click() {
    if (G.HandRunning) {
        RequestDeal();
        return;
    }
    try {
        kestrel::MenuDeal_Click();
    } catch (const FatalErrorException& e) {
        // A broken invariant ends the program with its message.
        QMessageBox::critical(this, "Kestrel", e.what());
        G.CloseRequested = -1;
    }
    UpdateStatusLine();
    // A hand that ended without a score (stopped, or given way to the walk-through) is no
    // longer kept.
    KeepGameInProgress();
    emit HandEnded();
    // A new match asked for during the hand begins now that the hand has gone.
    if (pendingMatch_ != 0) {
        const int boards = std::exchange(pendingMatch_, 0);
        QTimer::singleShot(0, this, [this, boards] { StartMatch(boards); });
    }
    // The hand gave way to the walk-through: its pages begin on the cleared table.
    if (showOffAfterHand_) {
        showOffAfterHand_ = false;
        QTimer::singleShot(0, this, [this] {
            if (!G.TutorialRunning) return;
            kestrel::ResetForm();
            hands_->ShowDeck();
            ShowOffPages();
        });
    }
    if (G.CloseRequested) {
        G.CloseRequested = 0;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

int RunGame(QApplication& app) {
    MDIKSTR window;
    // A second game on the same configuration folder says so and ends before it is shown.
    if (!window.TakeSettingsFolder()) return 1;
    window.OpenOnScreen();
    window.show();
    window.StartUp();
    return app.exec();
}

}  // namespace kestrel::ui

// The main window: the frame of the game, its menus, and the child windows in its MDI area.
#pragma once

#include <QMainWindow>
#include <map>
#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "analysis/expert_bidding.h"
#include "analysis/expert_play.h"
#include "game/hand_library.h"
#include "core/host.h"
#include "core/text_file.h"
#include "ui/form_analysis.h"

class QApplication;
class QMdiArea;
class QMdiSubWindow;
class QAction;
class QMenu;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QLockFile;

namespace kestrel::ui {

class FormTheHands;
class SettingsDialog;
class FormBidTable;
class FormContinue;
class FormAllBidsTable;
class FormCardsPlayed;
class FormWhy;
class FormAnalysis;
class FormMatch;
class CoachWorker;
class FormCoachNote;
class FormScore;
class FormShowOff;
class FormHelp;
class QtHost;
class LibraryBuild;

class MDIKSTR : public QMainWindow, public InfoView {
    Q_OBJECT
public:
    explicit MDIKSTR(QWidget* parent = nullptr);
    ~MDIKSTR() override;

    FormTheHands& Hands() { return *hands_; }
    FormBidTable& BidTable() { return *bidTable_; }
    FormContinue& Continue() { return *continue_; }
    FormAllBidsTable& AllBids() { return *bids_; }
    FormCardsPlayed& CardsPlayedForm() { return *played_; }
    FormWhy& Why() { return *why_; }
    FormScore& Score() { return *score_; }
    FormShowOff& ShowOffForm() { return *showOff_; }
    // The MDI window that holds a child window.
    QMdiSubWindow* SubWindow(Window w) const;
    QMdiArea& Area() { return *area_; }
    QtHost& Host() { return *host_; }

    // Start-up: the check marks from the options, the card drawing, the table with the deck.
    void Load();
    // The program starts: the configuration folder is taken for this game, the settings file
    // is read (or created) and Load runs; the walk-through and the saved game are offered once
    // the window manager has placed the window. False, after telling the user, when another
    // game holds the folder: this one must end without writing anything there.
    bool StartUp();
    // Takes the configuration folder for this game with a lock file beside the settings file
    // (a lock left by a game that was killed is taken over). False, after telling the user,
    // when another running game holds it. Asked once; StartUp asks it when the program has not.
    bool TakeSettingsFolder();
    // The program's own window, before it is first shown: three quarters of the screen,
    // centred; StartUp then puts it back where the settings file says it was last.
    void OpenOnScreen();
    // The saved size and place of the settings file, when they can be restored onto a screen;
    // otherwise the size and place of OpenOnScreen. True when the saved ones were used.
    bool RestoreWindowPlace();
    // The card style of the options (Large Cards, Four-Colour Suits) in force everywhere
    // cards and suits are drawn.
    void ApplyCardStyle();
    // The two questions of the start-up: the walk-through, then the saved game.
    void OfferAtStartUp();
    // Whether the start-up questions have been asked (they wait for the window to be placed).
    bool StartUpOffered() const { return startUpOffered_; }
    // Writes the settings file (once StartUp has found it), the options record following the
    // menu check marks; a failure is told once.
    FileResult WriteSettingsFile();
    // The hand went on (a deal, a call, a card): the settings file keeps the game in progress
    // at once when its text changed, so that a crash loses no more than the last step.
    void KeepGameInProgress();
    // Closing during a hand: asks whether to keep the game in progress, once. False when the
    // user chose Cancel: the game goes on and the window stays open.
    bool AskSaveGameInProgress();
    // Shows a settings dialog modally; the file is written after each change it makes.
    // The dialog is deleted when it closes.
    void ShowSettingsDialog(SettingsDialog* dialog);
    // The settings dialog being shown, for tests (null when none).
    QPointer<QDialog> openDialog;

    // The hand library beside the settings file, opened at its first use; null when it cannot
    // be used (the user has been told why).
    HandLibrary* Library();
    std::string LibraryPath() const;
    // A hand the user finished goes into the library; a failed write is told once, and the
    // hand is written with the next one.
    void RecordHand(const HandRecord& record);
    // At closing: stops the build and writes the hands still waiting.
    void CloseLibrary();
    // How long the game waits for another program's write to the library, in milliseconds.
    static constexpr int kLibraryBusyMilliseconds = 250;
    // Builds the default library of computer hands in the background unless it is complete or
    // being built; the progress shows in the status bar.
    void StartLibraryBuild();
    // The computer hands the default library holds (a test builds a smaller one).
    int libraryTarget = kDefaultLibraryHands;
    LibraryBuild& Build() { return *libraryBuild_; }
    // This Set of the choose-hand dialog: every following deal is drawn from the hands the
    // filter keeps, until it is ended (nullopt).
    void SetHandSetFilter(const std::optional<HandFilter>& filter);
    const std::optional<HandFilter>& HandSetFilter() const { return handSet_; }
    // Plays a hand of the library next, as Play of the picking dialog does.
    void PlayRecordedHand(const HandRecord& record);
    // The deal just chosen is played next: a running hand gives way to it; otherwise it starts
    // once the dialog that chose it has gone.
    void StartChosenDeal();
    // View, Progress: the user's rate of sound decisions over his hands.
    void ShowProgress();

    // Shows a child window, loading it first when it is not loaded.
    void ShowChild(Window w);
    // What the flow's HideWindow does: the bids-made and tricks-played windows are hidden
    // (they stay loaded and keep being updated); the others are unloaded.
    void HideChild(Window w);
    // A request to close a tool window, refused while the window must stay up (unless the
    // program is ending). Returns whether the window was unloaded.
    bool RequestClose(Window w);
    // Hides the window and clears its window-shown flag.
    void Unload(Window w);
    // Docks the Why window at the right of the card table.
    void DockWhy();
    // Gives the focus back to the card table.
    void FocusTable();
    // Run by every KeepAlive: the tool windows stay beside the card table.
    void KeepToolsInPlace();
    // The main window's part of ResetForm: the history windows are cleared for a new deal.
    void ResetToolWindows();
    // -1 while the bids-made window is open because the user asked for it from the View menu.
    int BidsShownOnRequest = 0;

    // The walk-through: starts it (TutorialStep below 1) or shows its next page.
    void ShowOff();
    // Help, Tutorial: the walk-through from its first page.
    void MenuTutor_Click();
    // The card table's 57 images and the Deal, Pick Cards and Choose Hand Type items.
    void EnableFeatures();
    void DisableFeatures();
    // The Deal, Pick Cards and Choose Hand Type items alone.
    void SetDealItemsEnabled(bool on);
    // A press on the card table or the bidding box while the first pages show.
    void BringShowOffToFront();
    // The walk-through window's place: over the card table, or the strip at its right.
    void PlaceShowOff(bool sidePanel);
    // True while the walk-through window stands in the strip at the right of the card table.
    bool ShowOffSidePanel() const { return sidePanel_; }
    // Lays the card table and the bidding box out again for the main window's size.
    void LayOut();
    // What no window may cover, in the MDI area's pixels: the table's cards, calls, labels and
    // OOP'S, the bidding box and (with `windows`) every other window shown except `except`.
    QList<QRect> KeepClear(const QMdiSubWindow* except = nullptr, bool windows = true) const;
    // Moves a window to the place nearest `preferred` where it covers none of that; when the
    // windows leave no such place, to the nearest place clear of the table and the bidding
    // box; when there is none either, to `preferred`. Returns whether it covers nothing.
    bool PlaceClear(QMdiSubWindow* sub, QPoint preferred);
    // The top-left corner that centres a window of that size in the MDI area.
    QPoint CentredIn(QSize size) const;

    // The status bar's line: the dealer, vulnerability, contract, tricks and whose turn it is.
    void UpdateStatusLine();
    QString StatusText() const;
    QLabel* StatusLabel() const { return statusLine_; }
    // The status bar's height for the longest line it shows, at the line's width now.
    void FitStatusLine();
    // The longest line the status bar shows.
    static constexpr const char* kLongestStatusLine =
        "Dealer: North   Vulnerable: North-South   Contract: 7N XX by North   Tricks: NS 13, "
        "EW 13   Your card from dummy";

    // The Show Points and Show QT captions while a deal is prepared, and after it is shown.
    void ResetInfoCaptions();
    void DisplayInfo();
    // The expert card play follows the options of its two menu items, with these settings.
    // The game solves a fixed number of layouts a card rather than as many as a time budget
    // allows: a saved game is replayed by playing the hand again, and the computer's cards must
    // come out as they did, however busy the machine. 40 layouts take about 0.1 s a card here.
    // Tests set their own number.
    static constexpr int kExpertLayouts = 40;
    void ApplyExpertPlay();
    ExpertConfig expertConfig = [] {
        ExpertConfig c;
        c.fixedLayouts = kExpertLayouts;
        return c;
    }();
    // The expert bidding follows the options of its two menu items, with these settings (a
    // fixed number of layouts a call, for the same reason). Tests set their own number.
    void ApplyExpertBidding();
    BiddingConfig biddingConfig;
    // Installs the experts whose items changed while a search ran, once none runs: every
    // KeepAlive asks.
    void ApplyPendingExperts();
    // The user's turn to call in the bidding box, or to play a card.
    bool UserCallTurn() const;
    bool UserCardTurn() const;
    // Whether an option's menu item is checked, by the item's object name.
    bool Checked(const char* objectName) const;

    // InfoView: the Continue window and the display-only menu items.
    void SetWhy(const std::string& text) override;
    void ResetContinue() override;
    void ShowContinue() override;
    void ShowResult(const std::string& caption, const std::string& bidLabel,
                    const std::string& madeLabel) override;
    void SetResultLabels(const std::string& bidText, const std::string& makingText) override;
    void SetContinueCaption(const std::string& caption) override;
    void SetScoreLabel(ScoreLabel label, int index, const std::string& text) override;
    void RefreshScore() override;
    void SetHandNumberCaption(const std::string& text) override;
    void SetRubbersCaption(const std::string& text) override;

    // The double-dummy analysis of the last hand played to the end (View, Analysis; the
    // Analysis button of the result). Tells the player when there is none yet.
    void ShowAnalysis();
    FormAnalysis& Analysis() { return *analysis_; }
    CoachWorker& Coach() { return *coach_; }
    // The live coach's note (Options > Coach).
    FormCoachNote& CoachNote() { return *coachNote_; }
    // The help window (Help, HTML Help), made at its first use.
    FormHelp& HelpWindow();
    QWidget* AnalysisWindow() const { return analysis_; }
    // The scale of the tool windows and dialogs: 1 at the default size and below.
    double ToolScale() const { return toolScale_; }
    // Claim the remaining tricks (File, Claim the Rest): granted when double dummy gives
    // North-South every trick left, then played out along the solver's line.
    void ClaimRest();
    // A card decision is about to take effect (QtHost): its Why text is kept for the analysis.
    void CardDecided(int seat, int card);
    bool HasFinishedHand() const { return lastHandSerial_ > 0; }
    // The coach's verdicts for the last hand played to the end: kept with it, and shown while
    // the window shows it; a card of any seat judged on the player's request.
    void CoachJudged(int index);
    void JudgeRequested(int index);
    void CoachMovedOn();

    // The teams match (File, New Match and End Match; View, Match): a new match of that many
    // boards (a running hand gives way first), the match given up, the match window, and the
    // match kept in its file beside the settings file.
    void NewMatch(int boards);
    void EndMatch();
    void ShowMatch();
    QSize MatchWindowSize() const;  // at the window's scale, within the table
    void MatchChanged();
    FormMatch& MatchWindow() { return *match_; }
    QMdiSubWindow* MatchSubWindow() const { return matchSub_; }
    std::string MatchPath() const;

public slots:
    // The Deal command: starts a hand, or asks the running one to give way.
    void MenuDeal_Click();

signals:
    // A hand started by MenuDeal_Click has ended (scored, abandoned or failed).
    void HandEnded();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The main window's size at which the table has its natural scale, in twips.
    static constexpr int kDefaultWidthTwips = 9600;
    static constexpr int kDefaultHeightTwips = 8400;
    // The smallest main window, in twips.
    static constexpr int kMinWidthTwips = 5500;
    static constexpr int kMinHeightTwips = 4850;
    // The card table's left edge when tool windows stand beside it.
    static constexpr int kTableLeftTwips = 1650;
    // The room the card table leaves at its right for the Why window.
    static constexpr int kWhyRoomTwips = 2400;
    // The narrowest card table beside the Why window: narrower, and the bidding box's
    // captions would no longer be legible.
    static constexpr int kMinTableBesideWhyTwips = 4500;
    // The least height of the Why window below the walk-through's panel, in pixels.
    static constexpr int kMinWhyHeight = 90;
    // The strip at the right when the Why window and the walk-through's panel share it.
    static constexpr int kSharedStripTwips = 3600;
    int RightStripWidth() const;
    // The width a child window's title bar keeps for its icon and buttons, in pixels.
    static constexpr int kTitleBarRoom = 60;

    QAction* AddItem(QMenu* menu, const QString& caption, const char* name, bool checkable = false);
    QMenu* AddMenu(const QString& title, const char* name, QMenu* parent = nullptr);
    // A checked item as the settings keep it: -1 on, 0 off.
    static int MenuFlag(bool on) { return on ? -1 : 0; }
    // The menus, one family to a file (menu_file.cpp, menu_options.cpp, menu_view.cpp,
    // menu_help.cpp).
    void BuildMenus();
    void BuildFileMenu();
    void BuildLayoutMenu();
    void BuildOptionsMenu();
    void BuildViewMenu();
    void BuildAlwaysUpMenu();
    void BuildHelpMenu();
    void ApplyCheckMarks();
    void OneLevelChosen(QAction* chosen);
    // Asks before scores are cleared; true when the player says Yes.
    bool ConfirmClear(const char* question);
    void BackgroundClick();
    QMdiSubWindow* AddToolWindow(QWidget* form, const char* name, const QString& caption);
    void ActivationChanged(Window w, Qt::WindowStates oldState, Qt::WindowStates newState);
    void LostFocus(Window w);
    // After an Always Up item: the table is laid out again for the windows beside it.
    void LayOutUnlessShifted();
    // The history windows shown (bids made, tricks played, score pad) in the strip at the
    // card table's left: each one's place, kept in toolPlace_; returns the strip's width.
    int PlaceToolStrip();
    std::map<Window, QPoint> toolPlace_;
    // The top of the Why window in the strip at the right: below the walk-through's panel
    // when the two share it.
    int WhyTop() const;
    // The walk-through's panel in the strip at the right of the card table.
    void PlaceSidePanel();
    // Pixels between the columns of the strip and the card table.
    static constexpr int kToolGap = 2;
    void SetBackgroundColor();
    void ApplyBackground();
    void RubbersCaption();
    void Message(const QString& title, const QString& text);
    // A warning box (or the test's stand-in).
    void Tell(const std::string& text);
    void ReportWriteFailure(const std::string& error);
    // Writes the settings file as the state stands; a failure is told once.
    FileResult WriteSettingsNow();
    std::string settingsPath_;
    bool writeFailureShown_ = false;
    bool closeAnswered_ = false;
    // The user asked for the game in progress to be kept when closing.
    bool gameKept_ = false;
    // The configuration folder: held through the lock file, or refused to this game.
    std::unique_ptr<QLockFile> folderLock_;
    bool folderAsked_ = false;
    bool folderRefused_ = false;
    // False when the settings file may not be read: it is then never written over.
    bool settingsWritable_ = true;
    // The text last written, so that an unchanged game is not written again.
    std::string lastWritten_;

    QMdiArea* area_ = nullptr;
    FormTheHands* hands_ = nullptr;
    FormBidTable* bidTable_ = nullptr;
    FormContinue* continue_ = nullptr;
    QMdiSubWindow* handsSub_ = nullptr;
    QMdiSubWindow* bidSub_ = nullptr;
    QMdiSubWindow* continueSub_ = nullptr;
    FormAllBidsTable* bids_ = nullptr;
    FormCardsPlayed* played_ = nullptr;
    FormWhy* why_ = nullptr;
    FormScore* score_ = nullptr;
    QMdiSubWindow* bidsSub_ = nullptr;
    QMdiSubWindow* playedSub_ = nullptr;
    QMdiSubWindow* whySub_ = nullptr;
    QMdiSubWindow* scoreSub_ = nullptr;
    FormShowOff* showOff_ = nullptr;
    QMdiSubWindow* showOffSub_ = nullptr;
    QtHost* host_ = nullptr;
    // The walk-through's start and pages (form_show_off.cpp).
    bool StartShowOff();
    std::optional<QRect> ShowOffOverTable(const QRect& table) const;
    // After a new layout: the walk-through's window moves off anything it has come to cover.
    void KeepShowOffClear();
    void ShowOffPages();
    void EndShowOff();
    // Waits on the page shown until Forward, Back or Cancel; false when the window went away.
    bool WaitOnShowOffPage();
    // The walk-through window is gone: the walk-through ends where it stands.
    void ShowOffClosed();
    bool sidePanel_ = false;
    bool placingShowOff_ = false;
    // The hand in progress gives way to the walk-through; its pages follow once it has.
    bool showOffAfterHand_ = false;
    bool startUpOffered_ = false;
    bool startUpPending_ = false;
    // Told once the window is placed: a damaged settings file, a settings file not written.
    std::string startUpDamage_, startUpWriteError_;
    FormAnalysis* analysis_ = nullptr;
    FormMatch* match_ = nullptr;
    QMdiSubWindow* matchSub_ = nullptr;
    // The boards of a new match asked for while a hand ran: it starts once the hand has gone.
    int pendingMatch_ = 0;
    void BuildMatchWindow();
    void StartMatch(int boards);
    // Reads the match file at start-up; what went wrong with it is told with the settings'.
    void LoadMatch();
    void WriteMatch();
    CoachWorker* coach_ = nullptr;
    FormCoachNote* coachNote_ = nullptr;
    FormHelp* help_ = nullptr;
    // The reasons of the hand being played, by card, and the card proposed at each seat's turn.
    std::map<int, std::string> handWhy_;
    int proposed_[5][14] = {};
    bool dealtVulnerable_[3] = {};
    ScorePosition dealtPosition_;
    // The last hand played to the end, numbered so that the window knows whether it shows it.
    FinishedHand lastHand_;
    int lastHandSerial_ = 0, analysedSerial_ = 0;
    int lastHandCoach_ = -1;  // the coach's serial of the hand when it ended
    bool resizing_ = false;
    // The tool windows and dialogs grow with the main window past its default size (by the
    // smaller of its width's and height's growth), the strips beside the table with them.
    void ScaleTexts();
    double toolScale_ = 1.0;
    // A length of the layout in twips, in pixels at the tool windows' scale.
    int ScaledTwips(int twips) const;
    // The windows that follow the tool windows' scale: the main window's dialogs and windows.
    bool FollowsToolScale(const QWidget& w) const;
    // Set by OpenOnScreen: StartUp restores the saved window place.
    bool placeOnScreen_ = false;
    // An expert's menu item changed while a search ran: installed when it has ended.
    bool expertPlayPending_ = false, expertBiddingPending_ = false;
    // True while the program itself places a tool window: such moves are not remembered.
    bool placing_ = false;
    struct Placing {
        explicit Placing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~Placing() { flag_ = was_; }
        bool& flag_;
        bool was_;
    };
    // A tool window the user moved beside the shifted card table: its height is remembered.
    void RememberToolPosition(QObject* watched);
    // During the auction the bidding box stays above the card table and every tool window.
    void KeepBidBoxOnTop();
    // Enter and the arrow keys during the user's turn, wherever the keyboard focus is.
    bool GameKey(QObject* watched, QKeyEvent* e);
    QLabel* statusLine_ = nullptr;
    std::unique_ptr<HandLibrary> library_;
    bool libraryOpened_ = false;
    bool libraryFailureShown_ = false;
    std::vector<HandRecord> unrecordedHands_;
    // The verdicts of the user's decisions on their way to the library: those of each hand
    // still waiting to be written (one list for each of unrecordedHands_), and those of hands
    // written whose own write failed.
    std::vector<std::vector<Decision>> unrecordedDecisions_;
    std::vector<Decision> waitingDecisions_;
    // The last hand recorded takes its cards' verdicts as they come, until the next deal: its
    // id in the library (0 while it waits to be written) and the cards already taken.
    bool progressOpen_ = false;
    long long progressHandId_ = 0;
    std::set<int> progressCards_;
    // Adds a card's verdict to the last hand recorded.
    void KeepCardVerdict(int index);
    // Writes the hands and the verdicts still waiting; false when the library refused.
    bool WriteWaiting();
    LibraryBuild* libraryBuild_ = nullptr;
    QProgressBar* libraryProgress_ = nullptr;
    QLabel* handSetLabel_ = nullptr;
    std::optional<HandFilter> handSet_;
    void BuildLibraryParts();
};

// The questions asked before the Clear Scores items clear anything.
constexpr const char* kClearScorePadQuestion =
    "Clear Score Pad?\nThe points of the rubber being played, above and below the line, are lost.";
constexpr const char* kClearRubberScoresQuestion =
    "Clear Rubber Scores?\nThe count of rubbers won and lost goes back to 0.";
constexpr const char* kClearAllScoresQuestion =
    "Clear All Scores?\nThe points of the rubber being played and the count of rubbers won and "
    "lost are lost.";

// The environment variable that names the directory of the settings file (for tests).
constexpr const char* kSettingsDirVariable = "KESTREL_CONFIG_DIR";
// The settings file: kstr.ini in the user's configuration folder for the program.
QString SettingsFilePath();
// The lock file that keeps a second game off the configuration folder, beside kstr.ini.
QString SettingsLockPath();

// Runs the game: the main window, the host, the event loop.
int RunGame(QApplication& app);

}  // namespace kestrel::ui

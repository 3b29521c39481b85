// The Help menu: the walk-through, the short help texts, the HTML help pages, About.
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "ui/form_help.h"
#include "ui/help_pages.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

namespace {

// The version line that About shows under the program's name, in the first of its two message
// boxes.
const char* const kVersion = "Version 1.0.0";

// Text for Help, Mouse, shown through Message. Its lines end in plain line feeds, which the
// message box breaks on as they stand.
const char* const kMouseHelp =
    "Left Button:\n"
    "    Does the obvious things: deals from the deck, makes calls in the bidding box\n"
    "    and plays the card you click.\n"
    "Right Button:\n"
    "    With a fresh deck showing, a right click and then a click on the deck changes\n"
    "    the card back.\n"
    "    During the auction, a right click on a call in the bidding box shows what that\n"
    "    call would tell your partner; anywhere else it shows what the computer would bid.\n"
    "    During the play it shows the card the computer would play.\n"
    "Enter Key:\n"
    "    In the auction Enter makes the proposed call with Show Computer Bid checked,\n"
    "    else it passes. In the play the arrow keys pick a card you may play and Enter\n"
    "    plays it; with Show Computer Play checked the proposed card is picked first.\n"
    "    Ctrl+N deals a new hand, Ctrl+Z is OOP'S.\n"
    "    Help, Keys lists every key, for playing without a mouse or with a screen reader.\n"
    "Show Points and Show Quick Tricks put their values at the bottom of the Bids Made window.";

// Text for About Bridge, Points. It is only text for the user: nothing in this file counts a hand
// by these values.
const char* const kPointsHelp =
    "Point Count:\n"
    "    Ace 4, King 3, Queen 2, Jack 1.\n"
    "    1 for each card less than 3 in a short suit.\n"
    "    1 for the fifth card and 2 for each further card of a long suit.\n"
    "    1 off for no aces, and 1 off for each unprotected face card.\n"
    "Biddable suit:  4 cards and 4 points, or any 5 cards.\n"
    "Rebiddable suit:  5 cards and 3 points, or any 6 cards.\n"
    "Re-rebiddable suit:  any 7 cards or more.\n"
    "Trump fit:  8 cards between the partners.\n"
    "Conventions played:  Stayman, Blackwood and Gerber.";

// Text for About Bridge, Conventions, with the reply steps for each asking bid.
const char* const kConventionsHelp =
    "Blackwood:\n"
    "    Once either partner has made a jump bid, 4 No Trump asks for aces.\n"
    "    Replies: 5 Clubs none, 5 Diamonds one, 5 Hearts two, 5 Spades three,\n"
    "    5 No Trump four.\n"
    "    5 No Trump then asks for kings with the same steps.\n"
    "Gerber:\n"
    "    A jump to 4 Clubs, or 4 Clubs over partner's 3 No Trump, asks for aces when\n"
    "    the partnership has not bid Clubs; from the opener only after No Trump.\n"
    "    Replies: the cheapest Diamonds one, Hearts two, Spades three, No Trump four,\n"
    "    5 Clubs none. 5 Clubs then asks for kings.\n"
    "Stayman:\n"
    "    A Clubs response to a No Trump opening that is not a jump.\n"
    "    The opener bids No Trump with both majors of four or more cards,\n"
    "    a major of four or more cards by bidding it, and Diamonds with neither.";

// The declarer's plans, one line each, as the Offense box shows them.
const char* const kOffenseHelp =
    "On offensive play the game will play, one of 3 different plans. \r\n"
    "    Cross Ruff is the plan of choice, take as many tricks with trump as possible.\r\n"
    "    Long Suit Establishment is the second choice, get rid of the trump, then play the long "
    "suit out\r\n"
    "    High Cards and Out is the last choice, no trump advantage. \r\n"
    "    When we run out of leads we move to an End Game plan. ";

// Text for About Bridge, Defense: the opening-lead choices with the first priority at the top,
// then general advice for the later play.
const char* const kDefenseHelp =
    "Opening lead, in order of priority:\n"
    "    Partner's first bid suit.\n"
    "    A major never bid, headed by less than the Queen.\n"
    "    Fourth down from the longest and strongest suit.\n"
    "    One of the top two cards of a side suit.\n"
    "    A trump.\n"
    "In general do not change suits; leading partner's first discarded suit is good;\n"
    "avoid leading away from an honour.\n"
    "Second hand low, third hand high.\n"
    "Never give up the setting trick.";

// The second About box. Message waits until a box is closed, so this appears only after the
// version box has been dismissed.
const char* const kCredits =
    "Kestrel is written and maintained by its developers.\n"
    "The card pictures are drawn by the program itself.";

}  // namespace

// Each connection names this window as its context object, so Qt drops the connections when the
// window is destroyed.
void MDIKSTR::BuildHelpMenu() {
    // Help.
    QMenu* help = AddMenu("&Help", "MenuHelp");
    // The zero-delay timer also has this window as its context, so a pending tutorial start is
    // dropped if the window goes first.
    connect(AddItem(help, "&Tutorial", "MenuTutor"), &QAction::triggered, this, [this] {
        // Run from the event loop, not from inside the menu's own handling.
        QTimer::singleShot(0, this, [this] { MenuTutor_Click(); });
    });
    connect(AddItem(help, "&Mouse", "MenuMouse"), &QAction::triggered, this,
            [this] { Message("Mouse", kMouseHelp); });
    // The third argument makes About Bridge a submenu of Help, holding the four short bridge
    // texts.
    QMenu* about = AddMenu("About &Bridge", "MenuAboutBridge", help);
    connect(AddItem(about, "Conventions", "MenuHelpConventions"), &QAction::triggered, this,
            [this] { Message("Conventions", kConventionsHelp); });
    connect(AddItem(about, "Defense", "MenuHelpDefense"), &QAction::triggered, this,
            [this] { Message("Defense", kDefenseHelp); });
    connect(AddItem(about, "Offense", "MenuHelpOffense"), &QAction::triggered, this,
            [this] { Message("Offense", kOffenseHelp); });
    connect(AddItem(about, "Points", "MenuHelpPoints"), &QAction::triggered, this,
            [this] { Message("Points", kPointsHelp); });
    // The pages in the program's own help window, which can also open them in a browser.
    auto showPage = [this](const QString& page) {
        // The help folder is looked up again on each choice, not once at start-up.
        QString dir = FindHelpDir(HelpDirCandidates());
        // An empty path means no candidate folder was found. A critical box is shown instead, and
        // the help window is neither made nor shown.
        if (dir.isEmpty()) {
            // This goes through host_->Ask, so an askHook, when set, takes the message in place of
            // a box. MissingHelpMessage is given the program's own directory.
            host_->Ask(MissingHelpMessage(QCoreApplication::applicationDirPath()).toStdString(),
                       Buttons::Ok, Icon::Critical, "Kestrel");
            return;
        }
        // HelpWindow makes the window on first use. The page is a file name looked up inside dir.
        HelpWindow().ShowPage(dir, page);
    };
    // showPage is captured by value. It carries this window with it, so Keys and HTML Help share
    // one lookup and one error path.
    connect(AddItem(help, "&Keys", "MenuKeys"), &QAction::triggered, this,
            [showPage] { showPage(kKeysPage); });
    connect(AddItem(help, "&HTML Help", "MenuHtml"), &QAction::triggered, this,
            [showPage] { showPage("aboutkstr.html"); });
    // Two boxes in turn: the name and version first, the credits second.
    connect(AddItem(help, "&About", "MenuAbout"), &QAction::triggered, this, [this] {
        Message("About", QString("Kestrel\n") + kVersion);
        Message("About", kCredits);
    });
}

// The window is made once and then reused, so every later page opens in the same FormHelp.
FormHelp& MDIKSTR::HelpWindow() {
    // A window of its own beside the game, made at its first use.
    if (!help_) help_ = new FormHelp(this);
    return *help_;
}

// Shows one text with an OK button. When askHook is set, the text goes to the hook alone: the
// title is dropped and the hook's answer is ignored.
void MDIKSTR::Message(const QString& title, const QString& text) {
    if (host_->askHook) {
        host_->askHook(text.toStdString(), Buttons::Ok);
        return;
    }
    // A message box breaks lines at line feeds; a carriage return would show as a stray mark.
    QString shown = text;
    // Only the pair is replaced. For example, "plans. \r\n    Cross" becomes "plans. \n    Cross".
    // The hook path above receives the text unchanged.
    shown.replace("\r\n", "\n");
    QMessageBox::information(this, title, shown);
}

}  // namespace kestrel::ui

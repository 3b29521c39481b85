// The Layout and Options menus: the settings dialogs, the options' check marks, the expert
// card play and bidding, the background colour.
#include "ui/main_window.h"

#include <QColorDialog>
#include <QMdiArea>
#include <QMenuBar>

#include "analysis/expert_bidding.h"
#include "core/state.h"
#include "core/thinking.h"
#include "scoring/rubber.h"
#include "ui/card_renderer.h"
#include "ui/coach_note.h"
#include "ui/form_all_bids_table.h"
#include "ui/form_cards_played.h"
#include "ui/form_bid_table.h"
#include "ui/form_the_hands.h"
#include "ui/qt_host.h"
#include "ui/settings_dialogs.h"

namespace kestrel::ui {

void MDIKSTR::BuildLayoutMenu() {
    // Layout.
    QMenu* layout = AddMenu("&Layout", "MenuLayout");
    connect(AddItem(layout, "Set &Hand Arrangement ...", "MenuSetHandArrangement"),
            &QAction::triggered, this, [this] { ShowSettingsDialog(new FormArrangeHands(this)); });
    connect(AddItem(layout, "&Set Speed ...", "MenuSetSpeed"), &QAction::triggered, this,
            [this] { ShowSettingsDialog(new FormSetSpeed(this)); });
    connect(AddItem(layout, "Set &Background Color ...", "MenuSetBackgroundColor"),
            &QAction::triggered, this, &MDIKSTR::SetBackgroundColor);
    connect(AddItem(layout, "Show &Cards", "MenuShowCards"), &QAction::triggered, this, [this] {
        ShowSettingsDialog(new FormWhosVisible(this));
        for (int player = 1; player <= 4; ++player) hands_->FlipTheCards(player);
    });
}

void MDIKSTR::BuildOptionsMenu() {
    // Options.
    QMenu* options = AddMenu("&Options", "MenuOptions");
    connect(AddItem(options, "Show Computer &Bid", "MenuShowCompBid", true), &QAction::toggled,
            this, [this](bool on) {
                G.Options.ShowCompBid = MenuFlag(on);
                if (G.Dealing && G.BidTableShown) bidTable_->FocusOnProposal(on);
            });
    connect(AddItem(options, "Show Computer &Play", "MenuShowComputerPlay", true),
            &QAction::toggled, this, [this](bool on) {
                G.Options.ShowCompPlay = MenuFlag(on);
                if (G.PlayInProgress && G.AwaitingUser)
                    hands_->SetPointer(G.CurrentSeat, on ? G.HumanCard : 0);
            });
    // The computer's card play by search instead of the rules, for partner North (who also
    // gives the user's proposals) and for the opponents; the next card follows the item.
    connect(AddItem(options, "&Expert Card Play for North", "MenuExpertNorth", true),
            &QAction::toggled, this, [this](bool on) {
                G.Options.ExpertNorth = MenuFlag(on);
                ApplyExpertPlay();
            });
    connect(AddItem(options, "Expert Card Play for the &Opponents", "MenuExpertOpponents", true),
            &QAction::toggled, this, [this](bool on) {
                G.Options.ExpertOpponents = MenuFlag(on);
                ApplyExpertPlay();
            });
    // The computer's calls by simulation, for North (and the user's proposals) and for the
    // opponents; the next call follows the item.
    connect(AddItem(options, "Expert B&idding for North", "MenuExpertBiddingNorth", true),
            &QAction::toggled, this, [this](bool on) {
                G.Options.ExpertBiddingNorth = MenuFlag(on);
                ApplyExpertBidding();
            });
    connect(AddItem(options, "Expert Bidding for &the Opponents", "MenuExpertBiddingOpponents", true),
            &QAction::toggled, this, [this](bool on) {
                G.Options.ExpertBiddingOpponents = MenuFlag(on);
                ApplyExpertBidding();
            });
    // The live coach: a note after the user's card that cost, or call that differs from the
    // rules' call.
    connect(AddItem(options, "&Coach", "MenuCoach", true), &QAction::toggled, this, [this](bool on) {
        G.Options.Coach = MenuFlag(on);
        coachNote_->Switched(on);
    });
    options->addSeparator();
    connect(AddItem(options, "Set &Aggressiveness ...", "MenuSetAggressiveness"),
            &QAction::triggered, this,
            [this] { ShowSettingsDialog(new FormPlayerAggressiveness(this)); });
    options->addSeparator();
    connect(AddItem(options, "&Majors ...", "MenuMajors"), &QAction::triggered, this,
            [this] { ShowSettingsDialog(new FormMajors(this)); });
    QAction* best = AddItem(options, "Best &Hands", "MenuBestHands", true);
    QAction* worst = AddItem(options, "&Worst Hands", "MenuWorstHands", true);
    connect(best, &QAction::toggled, this, [worst](bool on) {
        G.Options.BestHands = MenuFlag(on);
        if (on) worst->setChecked(false);
    });
    connect(worst, &QAction::toggled, this, [best](bool on) {
        G.Options.WorstHands = MenuFlag(on);
        if (on) best->setChecked(false);
    });
    connect(AddItem(options, "Same &Dealer", "MenuSameDealer", true), &QAction::toggled, this,
            [](bool on) {
                G.KeepDealer = MenuFlag(on);
                G.Options.SameDealer = MenuFlag(on);
            });
    QAction* sameHand = AddItem(options, "Same Ha&nd", "MenuSameHand", true);
    connect(sameHand, &QAction::triggered, this, [sameHand](bool nowChecked) {
        // The item was checked before this choice when it is unchecked now.
        bool wasChecked = !nowChecked;
        bool on = !(G.ReplayHand == -1 || wasChecked);
        G.ReplayHand = MenuFlag(on);
        G.Options.SameHand = MenuFlag(on);
        QSignalBlocker block(sameHand);
        sameHand->setChecked(on);
    });
    QMenu* oneLevel = AddMenu("1 &Level Bids", "Menu1LevelBids", options);
    for (auto [caption, name] : {std::pair{"Decide at Time", "MenuDecideatTime"},
                                 std::pair{"Play Them", "MenuPlayThem"},
                                 std::pair{"Score Them", "MenuScoreThem"},
                                 std::pair{"Throw Them Out", "MenuThrowThem"}}) {
        QAction* a = AddItem(oneLevel, caption, name, true);
        connect(a, &QAction::triggered, this, [this, a] { OneLevelChosen(a); });
    }
    QMenu* clear = AddMenu("Clear Scores", "MenuClearScores", options);
    // The score resets belong to the scoring engine; the menu only asks for them, once the
    // player has said yes: the scores cleared cannot be had back.
    // The scoring engine clears the records and, while the pad is open, its labels.
    connect(AddItem(clear, "Clear Score Pad", "MenuClearScorePad"), &QAction::triggered, this,
            [this] {
                if (ConfirmClear(kClearScorePadQuestion)) kestrel::MenuClearScorePad();
            });
    connect(AddItem(clear, "Clear Rubber Scores", "MenuClearRubberScores"), &QAction::triggered,
            this, [this] {
                if (ConfirmClear(kClearRubberScoresQuestion)) kestrel::MenuClearRubberScores();
            });
    connect(AddItem(clear, "Clear All Scores", "MenuClearAllScores"), &QAction::triggered, this,
            [this] {
                if (ConfirmClear(kClearAllScoresQuestion)) kestrel::MenuClearAllScores();
            });
    connect(AddItem(options, "Dont &Score Hand", "MenuDontScoreHand", true), &QAction::toggled,
            this, [](bool on) { G.Options.DontScoreHand = MenuFlag(on); });
    // How cards and suits are drawn.
    options->addSeparator();
    connect(AddItem(options, "Lar&ge Cards", "MenuLargeCards", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.LargeCards = MenuFlag(on);
                ApplyCardStyle();
            });
    connect(AddItem(options, "&Four-Colour Suits", "MenuFourColour", true), &QAction::toggled, this,
            [this](bool on) {
                G.Options.FourColourSuits = MenuFlag(on);
                ApplyCardStyle();
            });
}

void MDIKSTR::ApplyCardStyle() {
    SetCardStyle({G.Options.LargeCards != 0, G.Options.FourColourSuits != 0});
    hands_->update();
    bidTable_->ApplySuitColours();
    bids_->ApplySuitColours();
    played_->ApplySuitColours();
}

bool MDIKSTR::ConfirmClear(const char* question) {
    // No is the answer Enter gives: nothing is lost by a key pressed in passing.
    return host_->Ask(question, Buttons::YesNo, Icon::Question, "", Answer::No) == Answer::Yes;
}

void MDIKSTR::OneLevelChosen(QAction* chosen) {
    const char* names[4] = {"MenuDecideatTime", "MenuThrowThem", "MenuPlayThem", "MenuScoreThem"};
    // QAction has already toggled the chosen item: unchecked now means it was checked.
    bool wasChecked = !chosen->isChecked();
    QAction* decide = findChild<QAction*>(names[0]);
    QAction* toCheck = (wasChecked && chosen != decide) ? decide : chosen;
    for (const char* name : names) {
        QAction* a = findChild<QAction*>(name);
        a->setChecked(a == toCheck);
    }
    G.OneLevelMode = 0;
    for (int mode = 1; mode <= 3; ++mode)
        if (Checked(names[mode])) G.OneLevelMode = mode;
}

void MDIKSTR::ApplyCheckMarks() {
    auto set = [this](const char* name, int value) {
        QAction* a = findChild<QAction*>(name);
        QSignalBlocker block(a);
        a->setChecked(value != 0);
    };
    set("MenuFaces", G.Options.Faces == -1);
    set("MenuShowPoints", G.Options.ShowPoints);
    set("MenuShowQuickTricks", G.Options.ShowQT);
    set("MenuCardsPlayedUp", G.Options.CardsPlayedAlwaysUp);
    set("MenuBidsUp", G.Options.BidsAlwaysUp);
    set("MenuScoreUp", G.Options.ScoreAlwaysUp);
    set("MenuSameDealer", G.Options.SameDealer);
    set("MenuSameHand", G.Options.SameHand);
    set("MenuWhy", G.Options.WhyAlwaysUp);
    set("MenuShowCompBid", G.Options.ShowCompBid);
    set("MenuShowComputerPlay", G.Options.ShowCompPlay);
    set("MenuBestHands", G.Options.BestHands);
    set("MenuWorstHands", G.Options.WorstHands);
    set("MenuDontScoreHand", G.Options.DontScoreHand);
    set("MenuExpertNorth", G.Options.ExpertNorth);
    set("MenuExpertOpponents", G.Options.ExpertOpponents);
    set("MenuExpertBiddingNorth", G.Options.ExpertBiddingNorth);
    set("MenuExpertBiddingOpponents", G.Options.ExpertBiddingOpponents);
    set("MenuCoach", G.Options.Coach);
    set("MenuLargeCards", G.Options.LargeCards);
    set("MenuFourColour", G.Options.FourColourSuits);
    ApplyCardStyle();
    coachNote_->Switched(G.Options.Coach != 0);
    ApplyExpertPlay();
    ApplyExpertBidding();
    if (G.Options.SameDealer) G.KeepDealer = -1;
    if (G.Options.SameHand) G.ReplayHand = -1;
    RubbersCaption();
    const char* names[4] = {"MenuDecideatTime", "MenuThrowThem", "MenuPlayThem", "MenuScoreThem"};
    for (int mode = 0; mode <= 3; ++mode) set(names[mode], G.OneLevelMode == mode);
}

void MDIKSTR::ApplyExpertPlay() {
    expertPlayPending_ = true;
    ApplyPendingExperts();
}

void MDIKSTR::ApplyExpertBidding() {
    expertBiddingPending_ = true;
    ApplyPendingExperts();
}

void MDIKSTR::ApplyPendingExperts() {
    // A search in progress runs inside the adviser that would be replaced: the new one is
    // installed once the search has ended, before the next decision.
    if (ThinkingNow()) return;
    // North-South (North's cards or calls and the user's proposals), East-West.
    if (expertPlayPending_) {
        expertPlayPending_ = false;
        SetExpertSides((G.Options.ExpertNorth ? 1 : 0) | (G.Options.ExpertOpponents ? 2 : 0), expertConfig);
    }
    if (expertBiddingPending_) {
        expertBiddingPending_ = false;
        SetExpertBidding((G.Options.ExpertBiddingNorth ? 1 : 0) | (G.Options.ExpertBiddingOpponents ? 2 : 0),
                         biddingConfig);
    }
}

void MDIKSTR::ApplyBackground() {
    const std::uint32_t bgr = G.BackgroundColor;
    QColor c(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    area_->setBackground(c);
    hands_->update();
}

void MDIKSTR::SetBackgroundColor() {
    const std::uint32_t bgr = G.BackgroundColor;
    QColor now(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    QColor c = QColorDialog::getColor(now, this, "Color");
    if (!c.isValid()) return;
    G.BackgroundColor = std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
                        (std::uint32_t(c.blue()) << 16);
    ApplyBackground();
    WriteSettingsFile();
    // During the auction each seat's last call is drawn again on the new colour.
    if (G.Dealing) hands_->RedrawCalls();
}

}  // namespace kestrel::ui

// The File menu: dealing, picking and choosing hands, deals from a script, deal files, the
// claim, the teams match, exit.
#include "ui/main_window.h"

#include <QMenuBar>

#include "analysis/claim.h"
#include "core/cards.h"
#include "core/state.h"
#include "game/match.h"
#include "ui/deal_files.h"
#include "ui/form_data.h"
#include "ui/form_deal_script.h"
#include "ui/form_pick_cards.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

void MDIKSTR::BuildFileMenu() {
    // File.
    QMenu* file = AddMenu("&File", "MenuFile");
    connect(AddItem(file, "&Deal", "MenuDeal"), &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, "MenuDeal_Click", Qt::QueuedConnection);
    });
    // The picking and hand-type dialogs come with their own windows.
    QAction* pick = AddItem(file, "&Pick Cards ...", "MenuPickCards");
    connect(pick, &QAction::triggered, this, [this] { MenuPickCards_Click(*this); });
    connect(AddItem(file, "&Choose Hand Type ...", "MenuChooseHand"), &QAction::triggered, this,
            [this] { MenuChooseHand_Click(*this); });
    connect(AddItem(file, "Deal from Sc&ript ...", "MenuDealFromScript"), &QAction::triggered, this,
            [this] { MenuDealFromScript_Click(*this); });
    // Deals read from a file of boards; the last finished hand written to one.
    auto* deals = new DealFiles(*this);
    QAction* open = AddItem(file, "&Open Deal ...", "MenuOpenDeal");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, deals, &DealFiles::OpenDeal);
    QAction* save = AddItem(file, "&Save Hand ...", "MenuSaveHand");
    save->setShortcut(QKeySequence::Save);
    save->setEnabled(false);  // until a hand has been played to its end
    connect(save, &QAction::triggered, deals, &DealFiles::SaveHand);
    QAction* claim = AddItem(file, "C&laim the Rest", "MenuClaim");
    claim->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(claim, &QAction::triggered, this, &MDIKSTR::ClaimRest);
    // A teams match of 8, 16 or 32 boards, scored in IMPs against the computer at the other table.
    QMenu* match = AddMenu("New &Match", "MenuNewMatch", file);
    for (int boards : kMatchBoardChoices) {
        const QByteArray name = "MenuNewMatch" + QByteArray::number(boards);
        connect(AddItem(match, QString("%1 Boards").arg(boards), name.constData()), &QAction::triggered, this,
                [this, boards] { NewMatch(boards); });
    }
    QAction* endMatch = AddItem(file, "&End Match", "MenuEndMatch");
    endMatch->setEnabled(false);  // while a match is on
    connect(endMatch, &QAction::triggered, this, &MDIKSTR::EndMatch);
    file->addSeparator();
    connect(AddItem(file, "E&xit", "MenuExit"), &QAction::triggered, this, [this] {
        // A hand in progress is abandoned only when the user says so (asked by closeEvent).
        G.Ending = -1;
        close();
    });
}

void MDIKSTR::ClaimRest() {
    if (!G.PlayInProgress || !G.AwaitingUser || G.Declarer == 0 || SideOf(G.Declarer) != 1 ||
        G.TricksPlayed >= 13 || host_->claiming) {
        Message("Claim", "You can claim the rest of the tricks when North-South declare and it is your turn to play.");
        return;
    }
    ClaimVerdict v = JudgeClaimFromState();
    if (!v.granted) {
        Message("Claim", QString::fromStdString(v.Message()));
        return;
    }
    // The host plays the rest out, every seat along the solver's line, without pauses.
    host_->claiming = true;
}

}  // namespace kestrel::ui

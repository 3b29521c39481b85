/*
 * Builds the Continue window and switches it between a plain form (just the button) and a result
 * form (score labels, and optionally an Analysis button) by changing its fixed height.
 * ResetContinue returns it to the plain form, ShowResult fills in and enlarges the result form,
 * and ShowAnalysisButton enlarges it further. The Continue button ends the current wait through
 * the game flow and closes the window.
 */
#include "ui/form_continue.h"

#include <QLabel>
#include <QPushButton>

#include "game/flow.h"
#include "core/state.h"
#include "ui/main_window.h"
#include "ui/twips.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

FormContinue::FormContinue(MDIKSTR& main) : main_(main) {
    setObjectName("FormContinue");
    button_ = new QPushButton("Continue", this);
    button_->setObjectName("ComWaitForYou");
    button_->setGeometry(Twips(630), Twips(105), Twips(1185), Twips(375));
    // As the default button, it is pressed by Enter.
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, &FormContinue::ComWaitForYou_Click);
    analysis_ = new QPushButton("Analysis", this);
    analysis_->setObjectName("ComAnalysis");
    analysis_->setGeometry(Twips(630), Twips(1560), Twips(1185), Twips(375));
    analysis_->hide();
    connect(analysis_, &QPushButton::clicked, this, [this] { main_.ShowAnalysis(); });
    auto label = [this](const char* name, const QString& text, int l, int t, int w, int h) {
        auto* lab = new QLabel(text, this);
        lab->setObjectName(name);
        lab->setGeometry(Twips(l), Twips(t), Twips(w), Twips(h));
        return lab;
    };
    bid_ = label("LabelBid", "Bidding", 315, 735, 960, 330);
    making_ = label("LabelMaking", "Making", 315, 1155, 960, 330);
    scoreBid_ = label("LabelScoreBid", "", 1365, 735, 645, 330);
    scoreMade_ = label("LabelScoreMade", "", 1365, 1155, 645, 330);
    // Starts in the plain form.
    ResetContinue();
}

void FormContinue::ResetContinue() {
    caption_ = "Continue";
    analysis_->hide();
    scoreBid_->clear();
    scoreMade_->clear();
    // At 600 twips high, only the Continue button (which ends at 480) is in view; the labels from
    // 735 down fall outside.
    SetFixedUnscaledSize(*this, QSize(Twips(2445), Twips(1000) - Twips(400)));
    if (parentWidget()) {
        parentWidget()->setWindowTitle(caption_);
        // The parent frame is resized to fit the new fixed size.
        parentWidget()->adjustSize();
    }
}

void FormContinue::ShowResult(const std::string& caption, const std::string& bidLabel,
                              const std::string& madeLabel) {
    caption_ = QString::fromStdString(caption);
    scoreBid_->setText(QString::fromStdString(bidLabel));
    scoreMade_->setText(QString::fromStdString(madeLabel));
    // At 1600 twips, the score labels (which end at 1485) come into view, but the Analysis button
    // at 1560 to 1935 does not.
    SetFixedUnscaledSize(*this, QSize(Twips(2445), Twips(2000) - Twips(400)));
}

void FormContinue::SetResultLabels(const std::string& bidText, const std::string& makingText) {
    bid_->setText(QString::fromStdString(bidText));
    making_->setText(QString::fromStdString(makingText));
}

void FormContinue::SetCaption(const std::string& caption) {
    caption_ = QString::fromStdString(caption);
    if (parentWidget()) parentWidget()->setWindowTitle(caption_);
}

void FormContinue::ShowAnalysisButton(bool shown) {
    analysis_->setVisible(shown);
    // At 2050 twips, the Analysis button fits as well.
    if (shown) SetFixedUnscaledSize(*this, QSize(Twips(2445), Twips(2450) - Twips(400)));
}

void FormContinue::FocusButton() { button_->setFocus(Qt::OtherFocusReason); }

void FormContinue::ComWaitForYou_Click() {
    // The wait after the score is driven by the walk-through's own buttons while it runs: there
    // the button only closes. Every other wait for Continue (the honours, a pause kept for
    // Continue) has nothing else to end it.
    if (!G.TutorialRunning || !G.Scoring) UserPressesContinue();
    main_.HideChild(Window::Continue);
}

}  // namespace kestrel::ui

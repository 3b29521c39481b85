// The bidding box: the buttons through which the user makes South's calls.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

#include "core/host.h"

class QPushButton;

namespace kestrel::ui {

class MDIKSTR;

class FormBidTable : public QWidget, public BidBoxView {
    Q_OBJECT
public:
    explicit FormBidTable(MDIKSTR& main);

    // BidBoxView: the user's turn, with the engine's call as the proposal.
    void Propose(int call) override { DoHumanBid(call); }

    // Lays the box out over the card table; BoxRect is its place in the table's pixels.
    void ReSize();
    // The bids' captions in their suits' colours under the four-colour style, black otherwise.
    void ApplySuitColours();
    QRect BoxRect() const { return box_; }
    // Prepares the user's turn: the double button, the bids that may be made, the focus.
    void DoHumanBid(int proposal);
    // Focus on the proposed call (on) or on Pass (off).
    void FocusOnProposal(bool on);
    void bidtable_Click(int index);
    // Enter: makes the turn's call (the proposal or PASS, or a call just queried with the right
    // button), wherever the keyboard focus has drifted.
    void EnterCall();
    // Puts the keyboard focus back on that call.
    void RestoreFocus();
    int EnterIndex() const { return enterIndex_; }
    // The right button released on a call button: the meaning of that call in the Why window,
    // the focus on the button; no call is made.
    void QueryCall(int index);
    // The Why window's text for the user's turn, as its option buttons choose.
    std::string ProposalText() const;

    QPushButton* Button(int index) const { return buttons_[index]; }
    int Proposal() const { return proposal_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // Pixels between the box and the calls around it, and around a caption in its button.
    static constexpr int kClearance = 3;
    static constexpr int kCaptionMargin = 3;
    MDIKSTR& main_;
    QPushButton* buttons_[58] = {};
    QRect box_;
    int proposal_ = 0;
    int enterIndex_ = 0;  // the button Enter presses
    bool movingFocus_ = false;  // a key that moves the focus is being handled
    bool busy_ = false;
};

}  // namespace kestrel::ui

// The card-picking dialog: the user puts each of the 52 cards into one of the four hands, by
// dragging it or by clicking the card and then the hand, lets the rest be dealt at random, and
// plays the result. The dialog keeps the deal to itself until Play, so Cancel changes nothing.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <array>

#include "game/pick_cards.h"

class QPushButton;

namespace kestrel::ui {

class MDIKSTR;
class FormPickCards;

// One card picture, ImageCard1 .. ImageCard52.
class PickCardImage : public QLabel {
    Q_OBJECT
public:
    PickCardImage(FormPickCards& form, int card, QWidget* parent);
    int card() const { return card_; }
    bool draggable() const { return draggable_; }
    void setDraggable(bool on);
    void setSelected(bool on);
    bool selected() const { return selected_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    FormPickCards& form_;
    int card_;
    bool draggable_ = true;
    bool selected_ = false;
    QPoint pressAt_;
    bool pressed_ = false;
};

// A hand (FrameHand1..4, kind Hand) or a suit of undealt cards (FrameSuit1..4, kind Suit).
class PickFrame : public QGroupBox {
    Q_OBJECT
public:
    enum class Kind { Hand, Suit };
    PickFrame(FormPickCards& form, Kind kind, int index, const QString& caption, QWidget* parent);
    Kind kind() const { return kind_; }
    int index() const { return index_; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    FormPickCards& form_;
    Kind kind_;
    int index_;
};

class FormPickCards : public QDialog {
    Q_OBJECT
public:
    // The mime type of a dragged card: its number as text.
    static constexpr const char* kCardMime = "application/x-kestrel-card";

    explicit FormPickCards(QWidget* parent = nullptr);

    // Puts a card into a hand at its next place. Refused (false, nothing changes) when the
    // hand already holds 13 cards or the card is already in a hand.
    bool DropCard(int card, int seat);
    // The card chosen by a click, waiting for a click on a hand (0 = none).
    int SelectedCard() const { return selected_; }
    void SelectCard(int card);
    // The command actions.
    void Reset();
    void FillOut();
    void Faces();

    // The deal as it stands: owner by card number, 0 = still in its suit frame.
    const CardOwners& Owners() const { return owner_; }
    // Cards in a hand, and cards laid out in a suit frame.
    int HandCount(int seat) const { return handCount_[seat]; }
    int SuitCount(int suit) const { return suitCount_[suit]; }
    // The card at a place (1..13) of a hand, 0 when the place is empty.
    int HandCard(int seat, int place) const { return hand_[seat][place]; }
    bool CornerView() const { return corner_; }
    PickCardImage* Image(int card) const { return images_[card]; }
    PickFrame* HandFrame(int seat) const { return hands_[seat]; }
    PickFrame* SuitFrame(int suit) const { return suits_[suit]; }
    // The cell of a card: one spacing wide, one card height tall.
    QSize CellSize() const { return QSize(spacing_, cardHeight_); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void LayOut();
    void LayOutCards();
    void LayOutAllUndealt();
    void DrawFaces();
    void DrawFace(int card);
    void PlaceInHand(int card, int seat);
    void UpdatePlay();

    CardOwners owner_{};
    std::array<std::array<int, 14>, 5> hand_{};
    std::array<int, 5> handCount_{};
    std::array<int, 5> suitCount_{};
    std::array<PickCardImage*, 53> images_{};
    std::array<PickFrame*, 5> hands_{};
    std::array<PickFrame*, 5> suits_{};
    QLabel* cardBox_ = nullptr;  // the hidden picture each face is drawn in first
    QPushButton* play_ = nullptr;
    QPushButton* fillout_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* faces_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int selected_ = 0;
    bool corner_ = false;
    int rowHeight_ = 0;
    int cardHeight_ = 0;
    int spacing_ = 0;
    int cardTop_ = 0;
};

// File > Pick Cards: the main window maximised while the dialog is shown, then restored; Play
// runs the picked hand with Deal, Pick Cards, Choose Hand Type and Open Deal disabled, and
// restores Same Hand and Same Dealer afterwards.
void MenuPickCards_Click(MDIKSTR& main);
// Plays a complete deal as the picking dialog's Play does; with a dealer given (a deal read
// from a file) that seat deals, else the dealer is kept as Play keeps it. The deal goes by
// `label` ("Board 3 of club.pbn" for a deal read from a file).
void PlayPickedDeal(MDIKSTR& main, const CardOwners& owner, int dealer = 0,
                    const std::string& label = kPickedDealLabel);

}  // namespace kestrel::ui

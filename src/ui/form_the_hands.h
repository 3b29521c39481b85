// The card table: the four hands, the trick, the tricks taken, the calls, the contract and the
// deck. One painted widget that keeps the table's picture arrays as plain data.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "core/host.h"

class QPushButton;

namespace kestrel::ui {

class MDIKSTR;

class FormTheHands : public QWidget, public TableView {
    Q_OBJECT
public:
    // What a card image shows.
    enum class Picture { Empty, Face, Back };
    struct CardImage {
        QRect rect;  // twips
        Picture picture = Picture::Empty;
        int code = 0;  // drawing code of a face
        bool visible = false;
        int z = 0;
        bool arrow = false;  // a click on it is accepted
        int raisedBy = 0;    // pixels towards the table's centre
        bool enabled = true;  // a disabled image lets a press through to the table
    };
    struct CallCell {
        QRect rect;     // twips
        int symbol = 14;  // 14 empty, 1..4 suit symbol, 5 "N"
        QString letter;
    };

    explicit FormTheHands(MDIKSTR& main);

    // TableView.
    void ResetForm() override;
    void Deal() override;
    void PutCard(int player, int position) override;
    void RefreshRow(int seat) override;
    void ShowTrickCard(int seat, int card) override;
    void HideTrickCards() override;
    void ShowTrickTaken(int side, int count) override;
    void MakeBidVisible(int seat, int call) override;
    void ShowContract(int level, int strain, int doubleState) override;
    void SetPointer(int seat, int proposal) override;
    void LowerRaisedCards() override;
    void ShowDummy(int seat) override;
    void ShowDeck() override;
    void DisplayInfo() override;
    void ShowHandNumber(int number) override;
    void SetRewindEnabled(bool enabled) override;
    void ShowRewind() override;
    void SetPipOrder() override;

    // Layout for the widget's size, then the hands drawn again. The layout is worked out in
    // twips on a table of the reference size and scaled to the real one: one factor, the
    // smaller of the width's and the height's against the reference, never below 1.
    void ReSize();
    // The size (pixels) at which the table is drawn at its natural scale: the table's size in
    // a main window of the default size.
    void SetReferenceSize(QSize size) { reference_ = size; }
    QSize ReferenceSize() const { return reference_; }
    double Scale() const { return scale_; }
    // Twips of the layout in the table's pixels at the present scale, and back.
    int Pixels(double twips) const { return int(twips * scale_ / kTwipsPerPixelF); }
    int LayoutTwips(int pixels) const { return int(pixels * kTwipsPerPixelF / scale_); }
    QRect Pixels(const QRect& twips) const;
    // A seat's hand drawn again, face up or down as the rules now say.
    void FlipTheCards(int player);
    // The calls of the auction drawn again (a new background colour).
    void RedrawCalls();
    // Shows a call in a seat's seven cells: suit 0 with level 0 Pass, 1 Double, 2 Redouble;
    // suit 1..5 a bid; level -1 clears.
    void MakeBidVisible(int player, int suit, int level);
    void PlaceBid(int player, int cell, int bid);
    void Cards_Click(int index);
    void clickit() { Cards_Click(2); }
    void ComRewind_Click();
    // The walk-through switches the 57 images off and on, and the deck alone.
    void SetImagesEnabled(bool on);
    void SetImageEnabled(int index, bool on) { cards_[index].enabled = on; }
    // Keyboard play: the highlighted card moves to the next card the user may play (step +1
    // rightwards or downwards on the screen, -1 the other way); Enter plays it.
    void MoveKeyCard(int step);
    // Plays the highlighted card; returns false when none is highlighted or it may not be played.
    bool PlayKeyCard();
    int KeyCard() const { return keyCard_; }

    // Read by tests and the bidding box.
    const CardImage& Image(int index) const { return cards_[index]; }
    const CallCell& Cell(int index) const { return cells_[index]; }
    bool TrickTakenShown(int index) const { return trickShown_[index]; }
    QRect TrickTakenRect(int index) const { return trickRect_[index]; }
    // The same places in the table's pixels.
    QRect TrickTakenPixels(int index) const;
    QRect CellPixels(int index) const;
    QRect DirectionPixels(int index) const;
    QRect ContractPixels() const { return contractRect_; }
    // The contract's font at the present size.
    QFont ContractFont() const;
    bool ContractShown() const { return contractShown_; }
    // What the player needs to see, in the table's pixels: nothing may stand over these.
    QList<QRect> KeepClear() const;
    // The room between the four seats' call cells, in the table's pixels.
    QRect InsideTheCalls() const;
    int CellWidth() const { return cellW_; }
    int CellHeight() const { return cellH_; }
    int SouthTop() const { return southTop_; }
    int EastLeft() const { return eastLeft_; }
    QString ContractText() const;
    QString DirectionLetter(int index) const { return direction_[index]; }
    bool DirectionsShown() const { return directionsShown_; }
    // The image under a point in pixels (topmost first); -1 for none.
    int ImageAt(QPoint pixel) const;
    // Pixel rectangle of an image as drawn (raised cards included).
    QRect ImagePixels(int index) const;
    QPushButton* RewindButton() const { return rewind_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

signals:
    // The pictures of the last hand were cleared for a new one.
    void HandReset();
    // OOP'S returned cards of the play to their hands.
    void CardsTakenBack();
    // A call made in the auction, a card put on the trick, the tricks taken by a side, the
    // contract shown, the keyboard's highlight moved: what a screen reader is told.
    void CallShown(int seat, int call);
    void CardShown(int seat, int card);
    void TricksShown(int side, int count);
    void ContractChanged();
    void KeyCardMoved();
    // The user's turn to play a card of that seat.
    void UserToPlay(int seat);

private:
    bool FaceUp(int player) const;
    void Raise(int index) { cards_[index].z = ++zTop_; }
    int IndexOf(int player, int position) const { return (player - 1) * 13 + position; }
    void DrawDeck();
    void ShowDirections(bool on);
    // OOP'S in a free corner, in a font that fits there.
    void PlaceRewind();
    void RightButton(int index);
    // A call in a seat's cells, -1 clearing them.
    void ShowCall(int seat, int call);

    MDIKSTR& main_;
    CardImage cards_[57];
    QRect baseRect_[57];  // positions from the layout, twips
    CallCell cells_[29];
    QRect trickRect_[27];
    bool trickShown_[27] = {};
    QString level_, suit_, doubled_;
    bool contractShown_ = false;
    QString direction_[13];
    QRect directionRect_[13];
    bool directionsDealt_ = false;  // shown for this deal, unless small faces hide them
    bool directionsShown_ = false;
    QRect contractRect_;  // pixels
    QPushButton* rewind_ = nullptr;
    bool rewindAvailable_ = false;
    bool rewindRunning_ = false;
    bool backChangeArmed_ = false;
    bool ignoreNextClick_ = false;
    int handNumber_ = 0;
    int keyCard_ = 0;  // the card the keyboard highlights, 0 for none
    int zTop_ = 0;
    int cellW_ = 0, cellH_ = 0, southTop_ = 0, eastLeft_ = 0;  // twips
    static constexpr double kTwipsPerPixelF = 15.0;
    QSize reference_{640, 455};
    double scale_ = 1.0;
};

}  // namespace kestrel::ui

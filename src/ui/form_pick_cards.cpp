/*
 * Runs the card-picking dialog. FormPickCards keeps the deal in owner_ (the seat holding each
 * card), hand_ (each seat's cards in the order they were placed), handCount_ and suitCount_. Each
 * card is a PickCardImage whose parent is either its suit frame or a hand frame, and moving it
 * between frames is how a placement shows. A card reaches a hand through DropCard, called from a
 * drop on a hand frame, a click on a card and then on a hand, or a seat key pressed on a focused
 * card. FillOut deals the remaining cards through PlaceInHand. Play appears only when all four
 * hands hold 13 cards, and MenuPickCards_Click hands the result to PlayPickedDeal.
 */
#include "ui/form_pick_cards.h"

#include <QEvent>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "core/cards.h"
#include "game/flow.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/card_renderer.h"
#include "ui/main_window.h"

#include "ui/window_scale.h"
namespace kestrel::ui {

namespace {

// Any key other than the four seat letters gives 0, which callers take to mean no seat.
int SeatForKey(int key) {
    switch (key) {
        case Qt::Key_S: return South;
        case Qt::Key_W: return West;
        case Qt::Key_N: return North;
        case Qt::Key_E: return East;
        default: return 0;
    }
}

bool IsActivateKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Reads the card number carried by a drag. A missing format, non-numeric text or a value outside
// 1..52 gives 0, so a foreign drag is refused: "17" gives 17 and "60" gives 0.
int CardFromMime(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(FormPickCards::kCardMime)) return 0;
    bool ok = false;
    int card = mime->data(FormPickCards::kCardMime).toInt(&ok);
    return ok && card >= 1 && card <= 52 ? card : 0;
}

}  // namespace

// ---- PickCardImage ----------------------------------------------------------------------

PickCardImage::PickCardImage(FormPickCards& form, int card, QWidget* parent)
    : QLabel(parent), form_(form), card_(card) {
    // Object names carry the card number, from ImageCard1 to ImageCard52.
    setObjectName(QStringLiteral("ImageCard%1").arg(card));
    setScaledContents(false);
    setDraggable(true);
    setAccessibleName(QString::fromStdString(CardCode(card)));
}

void PickCardImage::setDraggable(bool on) {
    draggable_ = on;
    // Only undealt cards take keyboard focus and show the open-hand cursor. A placed card stays
    // where it is.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void PickCardImage::setSelected(bool on) {
    if (selected_ == on) return;
    selected_ = on;
    update();
}

// The press point is kept so that a move can measure the drag distance and a release can tell that
// this was a click.
void PickCardImage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        pressAt_ = e->position().toPoint();
    }
    QLabel::mousePressEvent(e);
}

void PickCardImage::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed_ || !draggable_ || !(e->buttons() & Qt::LeftButton)) return;
    // Movement shorter than the platform's drag distance still counts as a click.
    if ((e->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Clearing pressed_ before the drag starts means the release that ends the drag is not also
    // handled as a click.
    pressed_ = false;
    auto* mime = new QMimeData;
    mime->setData(FormPickCards::kCardMime, QByteArray::number(card_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap());
    // The hot spot at the press point keeps the picture under the cursor where it was grabbed.
    drag->setHotSpot(pressAt_);
    // The card is placed by the target frame's dropEvent through DropCard, not here.
    drag->exec(Qt::MoveAction);
}

void PickCardImage::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // On an undealt card, a click on the selected card clears the selection, and a click on
    // another card selects that one instead. A placed card's parent is its hand frame, so its
    // index names the hand that receives the selection.
    if (draggable_) {
        // A click chooses the card; a click on a hand then places it.
        form_.SelectCard(selected_ ? 0 : card_);
    } else if (auto* frame = qobject_cast<PickFrame*>(parentWidget());
               frame && form_.SelectedCard() != 0) {
        // A click on a placed card is a click on its hand.
        form_.DropCard(form_.SelectedCard(), frame->index());
    }
}

void PickCardImage::keyPressEvent(QKeyEvent* e) {
    // Space, Return and Enter on a focused undealt card toggle its selection, just as a click
    // does.
    if (draggable_ && IsActivateKey(e->key())) {
        form_.SelectCard(selected_ ? 0 : card_);
        return;
    }
    // S, W, N and E put the focused undealt card straight into that hand with no selection needed;
    // DropCard still refuses a full hand.
    if (int seat = SeatForKey(e->key()); draggable_ && seat != 0) {
        form_.DropCard(card_, seat);
        return;
    }
    QLabel::keyPressEvent(e);
}

void PickCardImage::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    // Unselected cards without focus keep the plain label painting.
    if (!selected_ && !hasFocus()) return;
    QPainter p(this);
    // A selected card gets a solid 3-pixel blue frame; a focused card gets a dotted 1-pixel frame
    // in the highlight colour.
    QPen pen(selected_ ? QColor(0, 120, 215) : palette().color(QPalette::Highlight));
    pen.setWidth(selected_ ? 3 : 1);
    if (!selected_) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The rectangle is inset so the pen's width stays inside the widget.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

// ---- PickFrame -----------------------------------------------------------------------------

PickFrame::PickFrame(FormPickCards& form, Kind kind, int index, const QString& caption,
                     QWidget* parent)
    : QGroupBox(caption, parent), form_(form), kind_(kind), index_(index) {
    setObjectName(QStringLiteral("%1%2").arg(kind == Kind::Hand ? "FrameHand" : "FrameSuit").arg(index));
    // Only hand frames accept drops, so a card never goes back to a suit frame by dragging.
    setAcceptDrops(kind == Kind::Hand);
    setFocusPolicy(kind == Kind::Hand ? Qt::StrongFocus : Qt::NoFocus);
}

void PickFrame::dragEnterEvent(QDragEnterEvent* e) {
    // Entering accepts any card drag, even over a full hand; fullness is judged on move and again
    // on drop.
    if (kind_ == Kind::Hand && CardFromMime(e->mimeData()) != 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

// This test only changes the cursor. DropCard repeats the 13-card check when the card lands.
void PickFrame::dragMoveEvent(QDragMoveEvent* e) {
    // A full hand shows the drag as refused.
    if (kind_ == Kind::Hand && CardFromMime(e->mimeData()) != 0 && form_.HandCount(index_) < 13)
        e->acceptProposedAction();
    else
        e->ignore();
}

void PickFrame::dropEvent(QDropEvent* e) {
    int card = CardFromMime(e->mimeData());
    // The drop is accepted only when DropCard places the card; a full hand or a card already in a
    // hand leaves it ignored, so the drag ends as failed.
    if (kind_ == Kind::Hand && card != 0 && form_.DropCard(card, index_))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PickFrame::mouseReleaseEvent(QMouseEvent* e) {
    // While a card is selected, a click on a hand places it and a click on a suit frame clears the
    // selection.
    if (e->button() == Qt::LeftButton && form_.SelectedCard() != 0) {
        if (kind_ == Kind::Hand)
            form_.DropCard(form_.SelectedCard(), index_);
        else
            form_.SelectCard(0);
        return;
    }
    QGroupBox::mouseReleaseEvent(e);
}

bool PickFrame::event(QEvent* e) {
    // The group box takes Space for its check box before keyPressEvent sees it.
    if (e->type() == QEvent::KeyPress && IsActivateKey(static_cast<QKeyEvent*>(e)->key())) {
        // Routed to keyPressEvent, which passes the key on to QGroupBox::keyPressEvent when there
        // is nothing to place; returning true keeps the base class from seeing it a second time.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QGroupBox::event(e);
}

void PickFrame::keyPressEvent(QKeyEvent* e) {
    if (kind_ == Kind::Hand && IsActivateKey(e->key()) && form_.SelectedCard() != 0) {
        form_.DropCard(form_.SelectedCard(), index_);
        return;
    }
    QGroupBox::keyPressEvent(e);
}

// ---- FormPickCards -------------------------------------------------------------------------

FormPickCards::FormPickCards(QWidget* parent) : QDialog(parent) {
    setObjectName("FormPickCards");
    setWindowTitle("PickCards");
    setModal(true);
    // Sized from the screen and laid out from the room and the font: the scale sets the font.
    PlacesItself(*this);
    // Index 0 is a blank so that the frame arrays can be indexed directly by seat and suit, 1 to
    // 4.
    const char* handCaptions[] = {"", "South", "West", "North", "East"};
    const char* suitCaptions[] = {"", "Club", "Diamond", "Heart", "Spade"};
    for (int i = 1; i <= 4; ++i) {
        hands_[i] = new PickFrame(*this, PickFrame::Kind::Hand, i, handCaptions[i], this);
        suits_[i] = new PickFrame(*this, PickFrame::Kind::Suit, i, suitCaptions[i], this);
    }
    for (int card = 1; card <= 52; ++card)
        images_[card] = new PickCardImage(*this, card, suits_[CardSuit(card)]);
    cardBox_ = new QLabel(this);
    cardBox_->setObjectName("Card");
    // cardBox_ is never shown; DrawFace uses it to hold the full face in corner view.
    cardBox_->hide();
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With auto-default off, focusing a button does not make it the default, so Return and
        // Enter stay with the cards and frames.
        b->setAutoDefault(false);
        return b;
    };
    play_ = button("Play", "CommandPlay");
    fillout_ = button("Fillout", "CommandFillout");
    reset_ = button("Reset", "CommandReset");
    faces_ = button("Faces", "CommandFaces");
    cancel_ = button("Cancel", "CommandCancel");
    play_->hide();
    connect(play_, &QPushButton::clicked, this, [this] {
        // Play checks again that the deal is complete before accepting.
        if (IsCompleteDeal(owner_)) accept();
    });
    connect(fillout_, &QPushButton::clicked, this, &FormPickCards::FillOut);
    connect(reset_, &QPushButton::clicked, this, &FormPickCards::Reset);
    connect(faces_, &QPushButton::clicked, this, &FormPickCards::Faces);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The screen's height less 50 pixels, 25 from the top, centred across; wide enough for
    // thirteen cards of the row height side by side.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen, a 1024 by 768 area is assumed.
    QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int height = std::max(300, avail.height() - 50);
    // Worked example: an available height of 1000 gives a height of 950 and a width of
    // min(available width - 20, 988). The dialog is never less than 400 wide or 300 tall.
    int width = std::min(avail.width() - 20, height * 104 / 100);
    width = std::max(width, 400);
    setGeometry(avail.left() + (avail.width() - width) / 2, avail.top() + 25, width, height);
    // Reset puts the arrays and frames into the empty-deal state before the dialog is first shown.
    Reset();
}

void FormPickCards::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    LayOut();
}

void FormPickCards::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // A font change alters the caption and button heights, so the whole layout is worked out
    // again.
    if (e->type() == QEvent::FontChange) LayOut();
}

void FormPickCards::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;  // coming back from another window keeps the picks
    // Every show that is not spontaneous starts from an empty deal and takes the face view from
    // the options: a non-zero Faces value means corner view.
    Reset();
    corner_ = G.Options.Faces != 0;
    DrawFaces();
}

void FormPickCards::LayOut() {
    // Ten rows: the hands in rows 1 to 4, the suits in rows 5 to 8, the commands last.
    const int h = height() / 10;
    // Frames are 9/10 of the width and centred. Row r's top is at h*(r-1)+h/2: for a height of
    // 800, h is 80, the first hand starts at 40, the last suit at 600 and the buttons' row at 680.
    const int frameWidth = width() * 9 / 10;
    const int left = (width() - frameWidth) / 2;
    rowHeight_ = h;
    // Thirteen cells plus half a cell of margin on each side fill the 14 spacings: a frame 900
    // wide gives cells 64 wide, running from 32 to 864.
    spacing_ = std::max(1, frameWidth / 14);
    // The card stands below the frame's caption.
    const int caption = fontMetrics().height();
    cardHeight_ = h * 9 / 10;
    cardTop_ = std::max(cardHeight_ / 10, caption);
    // Worked example: h=80 and a caption 16 high give cardHeight 72, cardTop max(7,16)=16, and
    // then cardHeight min(72, 80-16-2)=62; the result is never below 8.
    cardHeight_ = std::max(8, std::min(cardHeight_, h - cardTop_ - 2));
    for (int row = 1; row <= 8; ++row) {
        QWidget* frame = row <= 4 ? static_cast<QWidget*>(hands_[row]) : suits_[row - 4];
        frame->setGeometry(left, h * (row - 1) + h / 2, frameWidth, h);
    }
    QPushButton* buttons[] = {play_, fillout_, reset_, faces_, cancel_};
    // The five buttons share the frame width with an 8-pixel gap each. Their height is at most 2/3
    // of a row, and otherwise at least 24 or two text lines.
    const int bw = frameWidth / 5 - 8;
    const int bh = std::min(h * 2 / 3, std::max(24, fontMetrics().height() * 2));
    for (int i = 0; i < 5; ++i)
        buttons[i]->setGeometry(left + i * (frameWidth / 5) + 4, h * 8 + h / 2 + (h - bh) / 2,
                                bw, bh);
    LayOutCards();
    // Faces are redrawn because the cell size may have changed.
    DrawFaces();
}

void FormPickCards::LayOutCards() {
    // A placed card sits at its order of placement in the hand. An undealt card sits at its rank,
    // so a suit row keeps gaps where cards have left: South's third card gets place 2, at
    // spacing/2 + 2*spacing.
    for (int card = 1; card <= 52; ++card) {
        PickCardImage* img = images_[card];
        int place = 0;  // 0-based place in its frame
        if (owner_[card] != 0) {
            for (int p = 1; p <= 13; ++p)
                if (hand_[owner_[card]][p] == card) place = p - 1;
        } else {
            place = CardRank(card) - 1;  // Two to Ace
        }
        img->setGeometry(spacing_ / 2 + place * spacing_, cardTop_, spacing_, cardHeight_);
    }
}

void FormPickCards::LayOutAllUndealt() {
    for (int card = 1; card <= 52; ++card) {
        PickCardImage* img = images_[card];
        // Changing a widget's parent hides it in Qt, hence the show() below. Each card goes back
        // to its suit frame, can be dragged again and loses its selection mark.
        img->setParent(suits_[CardSuit(card)]);
        img->setDraggable(true);
        img->setSelected(false);
        img->show();
    }
    LayOutCards();
}

void FormPickCards::DrawFace(int card) {
    const QSize cell = CellSize();
    // Nothing is drawn until the layout has given the cells a size.
    if (cell.isEmpty()) return;
    // Pixmaps are made at the device pixel ratio so that faces stay sharp on high-density screens.
    const qreal dpr = devicePixelRatioF();
    const int code = CardDrawingCode(card);
    QPixmap pm;
    if (corner_) {
        // The face at its natural size in the hidden picture; its top-left corner fills the cell.
        int w = 0, h = 0;
        // cdtInit gives the face's natural width and height in w and h.
        cdtInit(w, h);
        QPixmap canvas(QSize(w, h) * dpr);
        canvas.setDevicePixelRatio(dpr);
        canvas.fill(palette().color(QPalette::Window));
        {
            QPainter p(&canvas);
            cdtDraw(p, 0, 0, code, kModeFace, palette().color(QPalette::Window));
        }
        cardBox_->setPixmap(canvas);
        // Only the top-left cell-sized area of the face is copied, scaled by the pixel ratio and
        // clipped to the canvas when the cell is bigger than the face.
        pm = canvas.copy(QRect(QPoint(0, 0), cell * dpr).intersected(canvas.rect()));
        pm.setDevicePixelRatio(dpr);
    } else {
        // The whole face shrunk into the cell.
        pm = CardPicture(code, kModeFace, cell, dpr);
    }
    images_[card]->setPixmap(pm);
}

void FormPickCards::DrawFaces() {
    for (int card = 1; card <= 52; ++card) DrawFace(card);
}

void FormPickCards::Faces() {
    // The toggle changes only this dialog's view; nothing is written back to the options here.
    corner_ = !corner_;
    DrawFaces();
}

void FormPickCards::SelectCard(int card) {
    // 0 is always accepted and clears the selection; a card that is out of range or already placed
    // cannot be selected.
    if (card != 0 && (card < 1 || card > 52 || owner_[card] != 0)) return;
    // At most one card is marked at a time.
    if (selected_ != 0) images_[selected_]->setSelected(false);
    selected_ = card;
    if (card != 0) images_[card]->setSelected(true);
}

bool FormPickCards::DropCard(int card, int seat) {
    if (card < 1 || card > 52 || seat < 1 || seat > 4) return false;
    if (owner_[card] != 0) return false;        // already in a hand: it stays there
    if (handCount_[seat] >= 13) return false;  // a fourteenth card is refused
    PlaceInHand(card, seat);
    // Play is re-checked after each placement and appears once all 52 cards are placed.
    UpdatePlay();
    return true;
}

void FormPickCards::PlaceInHand(int card, int seat) {
    // A card that goes into a hand cannot stay selected.
    if (selected_ == card) SelectCard(0);
    owner_[card] = seat;
    handCount_[seat] += 1;
    // Places count from 1, so after the increment the count is the new card's place: South's first
    // card goes to hand_[1][1], and index 0 is never used.
    hand_[seat][handCount_[seat]] = card;
    // suitCount_ counts the cards still undealt in each suit frame.
    suitCount_[CardSuit(card)] -= 1;
    PickCardImage* img = images_[card];
    img->setParent(hands_[seat]);
    img->setDraggable(false);
    // The new card is put straight at the hand's next place, without laying out all the cards
    // again.
    img->setGeometry(spacing_ / 2 + (handCount_[seat] - 1) * spacing_, cardTop_, spacing_,
                     cardHeight_);
    img->show();
}

void FormPickCards::UpdatePlay() {
    bool full = true;
    // Play needs all four hands at 13, which is all 52 cards.
    for (int seat = 1; seat <= 4; ++seat) full = full && handCount_[seat] == 13;
    play_->setVisible(full);
}

void FormPickCards::Reset() {
    play_->hide();
    SelectCard(0);
    owner_.fill(0);
    for (auto& h : hand_) h.fill(0);
    handCount_.fill(0);
    suitCount_.fill(13);
    // Suits 1 to 4 start with 13 undealt cards each, and the unused index 0 with none.
    suitCount_[0] = 0;
    LayOutAllUndealt();
}

void FormPickCards::FillOut() {
    SelectCard(0);
    // Seeding from the clock makes each Fillout deal differently.
    SeedGeneratorFromClock();
    // Fillout works on a copy. owner_ changes only through PlaceInHand, so hand_, the counts and
    // the card pictures follow each (card, seat) pair it returns.
    CardOwners owner = owner_;
    for (auto [card, seat] : Fillout(owner, Generator())) PlaceInHand(card, seat);
    UpdatePlay();
}

// ---- The menu command ----------------------------------------------------------------------

void PlayPickedDeal(MDIKSTR& main, const CardOwners& owner, int dealer, const std::string& label) {
    SetPickedDeal(owner, dealer, label);
    // Same Hand and Same Dealer are saved and set to -1 while the picked deal plays.
    const int replay = G.ReplayHand;
    const int keep = G.KeepDealer;
    main.SetDealItemsEnabled(false);
    G.ReplayHand = -1;
    G.KeepDealer = -1;
    QObject::connect(
        &main, &MDIKSTR::HandEnded, &main,
        [&main, replay, keep] {
            main.SetDealItemsEnabled(true);
            G.ReplayHand = replay;
            G.KeepDealer = keep;
        },
        Qt::SingleShotConnection);
    main.StartChosenDeal();
}

void MenuPickCards_Click(MDIKSTR& main) {
    const Qt::WindowStates state = main.windowState();
    // The main window is maximised while the dialog is shown and gets its old state back however
    // the dialog closes.
    main.showMaximized();
    FormPickCards form(&main);
    // The owners are read while the dialog object still exists, and completeness is checked once
    // more.
    const bool play = form.exec() == QDialog::Accepted && IsCompleteDeal(form.Owners());
    main.setWindowState(state);
    // The dealer and label take their defaults for a deal picked here.
    if (play) PlayPickedDeal(main, form.Owners());
}

}  // namespace kestrel::ui

// The card pictures: the program's own vector drawing of the 52 faces and the 13 back designs.
// Nothing is read from disk, so there is no library file to look for at start-up.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace kestrel::ui {

// One card's size as the table uses it: 1065 x 1440 twips.
constexpr int kCardWidthTwips = 1065;
constexpr int kCardHeightTwips = 1440;

// Drawing modes.
constexpr int kModeFace = 0;
constexpr int kModeBack = 1;
constexpr int kFirstBack = 53;
constexpr int kLastBack = 65;

// Prepares the drawing; reports the natural card size in pixels.
bool cdtInit(int& width, int& height);
// Draws one card at (x, y) at the natural card size: mode 0 the face of code 0..51 (rank index
// with the Ace 0, times 4, plus the suit index Clubs 0 .. Spades 3), mode 1 the back 53..65.
bool cdtDraw(QPainter& dc, int x, int y, int code, int mode, const QColor& background);
// The same at any size.
bool cdtDrawExt(QPainter& dc, int x, int y, int dx, int dy, int code, int mode,
                const QColor& background);
// Drops the cached pictures.
void cdtTerm();

// How faces are drawn: larger corner indices and pips, and the four-colour suits (each suit a
// colour of its own) instead of red and black.
struct CardStyle {
    bool large = false;
    bool fourColour = false;
    bool operator==(const CardStyle&) const = default;
};
// The style every picture, suit symbol and suit colour follows from now on.
void SetCardStyle(CardStyle style);
CardStyle CurrentCardStyle();
// The colour a suit (1 Clubs .. 4 Spades) is drawn in under the present style: Diamonds and
// Hearts red, Clubs and Spades black; with four colours Spades black, Hearts red, Diamonds
// blue and Clubs green.
QColor SuitColour(int suit);

// The suit a call's or card's text names by its last letter ("C", "D", "H", "S"), 0 for none.
int SuitOfText(const QString& text);
// A window's text in its suit's colour under the four-colour style, black otherwise (red and
// black is kept for the pictures: texts stay as they always were).
void ColourTextBySuit(QWidget& w, int suit);

// The cached picture of a face or back at a size in device-independent pixels, drawn at the
// given device-pixel ratio so that it stays sharp on dense screens.
QPixmap CardPicture(int code, int mode, QSize size, qreal devicePixelRatio);

// A suit symbol (1 Clubs .. 4 Spades) filled into a rectangle, in its own colour.
void DrawSuitSymbol(QPainter& p, int suit, const QRectF& box);

}  // namespace kestrel::ui

// The tool windows and dialogs grow with the card table: each widget's font, and the places,
// fixed sizes and table rows that the forms give in pixels, become their unscaled values times
// the window's scale. The unscaled values are kept on each widget the first time, so that
// scaling again, up or down, never compounds; at scale 1 everything is as built.
#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace kestrel::ui {

// Applies `scale` to `root` and everything in it: the fonts; the places and sizes of the
// children that their forms place by hand (those in a layout are left to it); the fixed sizes
// and size limits the forms set; the default row and column sizes of item views. A window of
// its own is resized by the change of scale. A root never scaled stays untouched at scale 1.
void ApplyScale(QWidget& root, double scale);

// The scale last applied to `w` or to the nearest widget holding it; 1 when none.
double ScaleOf(const QWidget& w);

// `pixels` of the unscaled layout, at the scale of `w`.
int Scaled(const QWidget& w, int pixels);
QSize Scaled(const QWidget& w, QSize pixels);

// `base` (an unscaled font) at the scale of `w`.
QFont ScaledFont(const QWidget& w, const QFont& base);

// The place and size of `w`, and of everything in it, are set by the program's own code, from
// the room it has and its fonts' metrics (it lays itself out again when its font changes): the
// scale sets only the fonts there.
void PlacesItself(QWidget& w);

// `w` sets its own font (from ScaledFont) and keeps it when the scale changes.
void SetsOwnFont(QWidget& w);

// Sets the fixed size of `w` from its unscaled size: shown at the scale of `w`, and kept as its
// unscaled size when the scale changes.
void SetFixedUnscaledSize(QWidget& w, QSize size);

}  // namespace kestrel::ui

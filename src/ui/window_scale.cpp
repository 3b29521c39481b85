#include "ui/window_scale.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kestrel::ui {

namespace {

// Each value is kept twice on its widget: unscaled (Base) and as last set here, so that a value
// the form's own code has set since is taken as its new unscaled one.
constexpr const char* kScale = "kestrelScale";
constexpr const char* kBaseFont = "kestrelBaseFont";
constexpr const char* kFont = "kestrelFont";
constexpr const char* kBaseRect = "kestrelBaseRect";
constexpr const char* kRect = "kestrelRect";
constexpr const char* kBaseMin = "kestrelBaseMin";
constexpr const char* kMin = "kestrelMin";
constexpr const char* kBaseMax = "kestrelBaseMax";
constexpr const char* kMax = "kestrelMax";
constexpr const char* kBaseSection = "kestrelBaseSection";
constexpr const char* kSection = "kestrelSection";
constexpr const char* kPlacesItself = "kestrelPlacesItself";
constexpr const char* kOwnFont = "kestrelOwnFont";

template <typename T>
T Base(QWidget& w, const char* base, const char* applied, const T& current) {
    const QVariant kept = w.property(base);
    if (!kept.isValid() || w.property(applied).value<T>() != current) {
        w.setProperty(base, QVariant::fromValue(current));
        return current;
    }
    return kept.value<T>();
}

int Times(int pixels, double scale) { return int(std::lround(pixels * scale)); }

QRect ScaleRect(const QRect& r, double scale) {
    // Edges scaled, so that cells side by side stay side by side.
    const int left = Times(r.left(), scale), top = Times(r.top(), scale);
    return QRect(left, top, Times(r.left() + r.width(), scale) - left,
                 Times(r.top() + r.height(), scale) - top);
}

QFont ScaleFont(QFont f, double scale) {
    // Never rounded up: a text fitted to its box still fits the box scaled.
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(f.pixelSize() * scale)));
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * scale);
    return f;
}

// A limit scaled, the absent ones (0 and the largest size) kept.
int ScaleLimit(int limit, double scale) {
    return limit <= 0 || limit >= QWIDGETSIZE_MAX ? limit : Times(limit, scale);
}

// Widgets of this program, and the plain containers its forms are built of; not the parts Qt's
// own composite widgets place for themselves (scroll bars, viewports, title bars).
bool Ours(const QObject* o) {
    if (!o || o->objectName().startsWith("qt_")) return false;
    const char* name = o->metaObject()->className();
    if (name[0] != 'Q') return true;
    for (const char* plain : {"QWidget", "QFrame", "QGroupBox", "QDialog"})
        if (std::strcmp(name, plain) == 0) return true;
    return false;
}

bool InLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && InLayout(item->layout(), w))) return true;
    }
    return false;
}

void ScaleTree(QWidget& w, double scale, bool root, bool placedByCode) {
    if (!w.property(kOwnFont).toBool() &&
        (root || w.testAttribute(Qt::WA_SetFont) || w.property(kBaseFont).isValid())) {
        const QFont base = Base(w, kBaseFont, kFont, w.font());
        w.setFont(ScaleFont(base, scale));
        w.setProperty(kFont, w.font());
    }
    QWidget* parent = w.parentWidget();
    const bool inside = placedByCode || w.property(kPlacesItself).toBool();
    const bool formPart = !w.isWindow() && !inside && (root || Ours(&w) || Ours(parent));
    // The size limits the form set (a fixed size, a fixed width); a layout sets its own.
    if (formPart && !w.layout()) {
        const QSize min = Base(w, kBaseMin, kMin, w.minimumSize());
        const QSize max = Base(w, kBaseMax, kMax, w.maximumSize());
        w.setMinimumSize(ScaleLimit(min.width(), scale), ScaleLimit(min.height(), scale));
        w.setMaximumSize(ScaleLimit(max.width(), scale), ScaleLimit(max.height(), scale));
        w.setProperty(kMin, w.minimumSize());
        w.setProperty(kMax, w.maximumSize());
    }
    // The place the form gave it, unless a layout places it.
    if (formPart && !root && Ours(parent) && !InLayout(parent->layout(), &w)) {
        w.setGeometry(ScaleRect(Base(w, kBaseRect, kRect, w.geometry()), scale));
        w.setProperty(kRect, w.geometry());
    }
    if (auto* header = qobject_cast<QHeaderView*>(&w)) {
        const int base = Base(*header, kBaseSection, kSection, header->defaultSectionSize());
        header->setDefaultSectionSize(Times(base, scale));
        header->setProperty(kSection, header->defaultSectionSize());
    }
    for (QObject* child : w.children())
        if (auto* c = qobject_cast<QWidget*>(child); c && !c->isWindow()) ScaleTree(*c, scale, false, inside);
}

}  // namespace

void ApplyScale(QWidget& root, double scale) {
    const QVariant kept = root.property(kScale);
    const double before = kept.isValid() ? kept.toDouble() : 1.0;
    if (before == scale && (kept.isValid() || scale == 1.0)) return;
    root.setProperty(kScale, scale);
    ScaleTree(root, scale, true, false);
    // A window of its own grows or shrinks with its contents: about its middle when it has
    // been placed, else where it will be placed (a dialog centres itself as it shows).
    if (root.isWindow() && !root.property(kPlacesItself).toBool() && !root.isMaximized() &&
        !root.isFullScreen()) {
        QSize size(Times(root.width(), scale / before), Times(root.height(), scale / before));
        QScreen* screen = root.screen();
        const QRect avail = screen ? screen->availableGeometry() : QRect();
        if (screen) size = size.boundedTo(avail.size());
        if (!root.testAttribute(Qt::WA_Moved)) {
            root.resize(size);
        } else {
            const QPoint middle = root.geometry().center();
            QRect room(middle - QPoint(size.width() / 2, size.height() / 2), size);
            if (screen) {
                room.moveLeft(std::clamp(room.left(), avail.left(), avail.right() + 1 - room.width()));
                room.moveTop(std::clamp(room.top(), avail.top(), avail.bottom() + 1 - room.height()));
            }
            root.setGeometry(room);
        }
    }
}

double ScaleOf(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->parentWidget()) {
        const QVariant kept = p->property(kScale);
        if (kept.isValid()) return kept.toDouble();
    }
    return 1.0;
}

int Scaled(const QWidget& w, int pixels) { return Times(pixels, ScaleOf(w)); }

QSize Scaled(const QWidget& w, QSize pixels) {
    return QSize(Scaled(w, pixels.width()), Scaled(w, pixels.height()));
}

QFont ScaledFont(const QWidget& w, const QFont& base) { return ScaleFont(base, ScaleOf(w)); }

void PlacesItself(QWidget& w) { w.setProperty(kPlacesItself, true); }

void SetsOwnFont(QWidget& w) { w.setProperty(kOwnFont, true); }

void SetFixedUnscaledSize(QWidget& w, QSize size) {
    w.setProperty(kBaseMin, size);
    w.setProperty(kBaseMax, size);
    w.setFixedSize(Scaled(w, size));
    w.setProperty(kMin, w.minimumSize());
    w.setProperty(kMax, w.maximumSize());
}

}  // namespace kestrel::ui

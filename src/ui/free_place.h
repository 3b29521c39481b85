// Finding room for a window among the things on the screen it must not cover.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace kestrel::ui {

// The place of a rectangle of `size` inside `within` that meets none of `keepClear`, its
// top-left corner as near `preferred` as can be; nullopt when there is no such place.
std::optional<QRect> FreePlace(QSize size, const QRect& within, const QList<QRect>& keepClear,
                               QPoint preferred);

// Whether `r` meets any of `others`.
bool MeetsAny(const QRect& r, const QList<QRect>& others);

}  // namespace kestrel::ui

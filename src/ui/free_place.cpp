#include "ui/free_place.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kestrel::ui {

bool MeetsAny(const QRect& r, const QList<QRect>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&r](const QRect& o) { return !o.isEmpty() && r.intersects(o); });
}

std::optional<QRect> FreePlace(QSize size, const QRect& within, const QList<QRect>& keepClear,
                               QPoint preferred) {
    if (size.width() > within.width() || size.height() > within.height()) return std::nullopt;
    // Any free place can slide left and up until it touches the edge or something it must not
    // cover, so the edges of those things (and of the room) are the only places to try, with
    // the preferred one and the places flush against the far edges.
    std::vector<int> xs{preferred.x(), within.left(), within.right() + 1 - size.width()};
    std::vector<int> ys{preferred.y(), within.top(), within.bottom() + 1 - size.height()};
    for (const QRect& k : keepClear) {
        xs.push_back(k.right() + 1);
        xs.push_back(k.left() - size.width());
        ys.push_back(k.bottom() + 1);
        ys.push_back(k.top() - size.height());
    }
    std::optional<QRect> best;
    long bestDistance = 0;
    for (int x : xs)
        for (int y : ys) {
            const QRect r(QPoint(x, y), size);
            if (!within.contains(r) || MeetsAny(r, keepClear)) continue;
            const long dx = x - preferred.x(), dy = y - preferred.y();
            const long distance = dx * dx + dy * dy;
            if (!best || distance < bestDistance) best = r, bestDistance = distance;
        }
    return best;
}

}  // namespace kestrel::ui

/*
 * Scores a duplicate contract, turns a point difference into IMPs by counting thresholds reached,
 * and derives a board's dealer and vulnerability from its number.
 */
#include "scoring/duplicate.h"

#include <cstdlib>

#include "core/cards.h"

namespace kestrel {

int ContractScore(int level, int strain, int doubled, bool vulnerable, int tricks) {
    int factor = doubled == 2 ? 4 : doubled == 1 ? 2 : 1;
    int need = 6 + level;
    if (tricks < need) {
        int down = need - tricks, penalty = 0;
        // Each undertrick is priced by its place: doubled and not vulnerable it is 100, 200, 200,
        // then 300, twice that redoubled, so three down doubled is 500.
        for (int k = 1; k <= down; ++k) {
            if (doubled == 0)
                penalty += vulnerable ? 100 : 50;
            else if (vulnerable)
                penalty += (k == 1 ? 200 : 300) * doubled;
            else
                penalty += (k == 1 ? 100 : k <= 3 ? 200 : 300) * doubled;
        }
        return -penalty;
    }
    int perTrick = strain >= Hearts ? 30 : 20;
    int below = (level * perTrick + (strain == NoTrump ? 10 : 0)) * factor;
    int score = below;
    // Game bonus once the trick score reaches 100, else 50: four hearts not vulnerable is 120 plus
    // 300, so 420.
    score += below >= 100 ? (vulnerable ? 500 : 300) : 50;
    if (level == 6) score += vulnerable ? 750 : 500;
    if (level == 7) score += vulnerable ? 1500 : 1000;
    int over = tricks - need;
    if (doubled == 0)
        score += over * perTrick;
    else
        score += over * (vulnerable ? 200 : 100) * doubled + 50 * doubled;
    return score;
}

int Imps(int points) {
    static const int steps[] = {20, 50, 90, 130, 170, 220, 270, 320, 370, 430, 500, 600,
                                750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
    // 430 reaches ten thresholds, so ten IMPs; the sign is restored afterwards.
    int a = std::abs(points), imps = 0;
    for (int s : steps)
        if (a >= s) ++imps;
    return points < 0 ? -imps : imps;
}

int BoardDealer(int board) {
    // Seats run South 1, West 2, North 3, East 4: board 1 starts two seats on from South.
    return (board + 1) % 4 + 1;
}

bool BoardVulnerable(int board, int side) {
    // Bit 1 North-South, bit 2 East-West, for boards 1 to 16.
    static const int cycle[16] = {0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
    // The double modulo keeps the index in 0 to 15 for any board number; board 17 uses board 1's
    // entry.
    const int v = cycle[((board - 1) % 16 + 16) % 16];
    return (v & side) != 0;
}

}  // namespace kestrel

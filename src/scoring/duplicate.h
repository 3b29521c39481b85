// Duplicate scoring: a contract's score on its own, without the rubber, the international
// match points for a difference in points, and the dealer and vulnerability that a board's
// number gives.
#pragma once

namespace kestrel {

// Duplicate score of a contract for the declaring side (negative when it goes down).
int ContractScore(int level, int strain, int doubled, bool vulnerable, int tricks);
// The international match points for a difference in points.
int Imps(int points);

// The dealer of a board: North deals board 1, East board 2, South board 3, West board 4, and
// so on round the table.
int BoardDealer(int board);
// Whether a side (1 North-South, 2 East-West) is vulnerable on a board: the usual cycle of
// sixteen boards (1 neither, 2 North-South, 3 East-West, 4 both, 5 North-South ...).
bool BoardVulnerable(int board, int side);

}  // namespace kestrel

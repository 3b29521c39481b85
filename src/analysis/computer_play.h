// The same deal played again with the computer in every seat, headless, for comparison with
// the player's own result. The game state is put back exactly as it was afterwards: the score
// pad, the settings and any hand in progress are untouched.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/double_dummy.h"

namespace kestrel {

// The score position the deal was played at: the rows below the line and the part scores
// (they decide the vulnerability and weigh in the bidding).
struct ScorePosition {
    int gameScore[4][3] = {};
    int partScore[3] = {};
};
ScorePosition ScorePositionFromState();

struct ComputerPlay {
    bool ok = false;
    std::string error;
    std::vector<std::pair<int, int>> auction;  // (seat, call) from the dealer
    int declarer = 0;   // 0 when passed out
    int level = 0, strain = 0, doubled = 0;
    int tricks = 0;     // declarer's tricks
    int score = 0;      // North-South's score, duplicate scoring with the deal's vulnerability
};

// Plays the deal of the record (its cards, dealer and vulnerability) at the score position
// given, the computer at every seat.
ComputerPlay PlayWithComputerEverywhere(const DealRecord& deal, const ScorePosition& position);

// "1H P 2H P P P" style text of an auction.
std::string AuctionText(const std::vector<std::pair<int, int>>& auction);

}  // namespace kestrel

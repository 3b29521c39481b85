// The review of a board: replayed through the engine as recorded, every card of one seat (and
// its dummy's, when it declared) judged single dummy from the view its player had.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/coach.h"
#include "analysis/double_dummy.h"
#include "game/pbn_reader.h"

namespace kestrel::cli {

struct BoardReview {
    DealRecord record;
    std::vector<CardJudgement> cards;  // in play order
    std::string why;                   // why the board could not be reviewed; empty when it was
};

// Reviews one board of a file, the place-th (from 0). The layouts are seeded from the board's
// number, or from its place when it has none.
BoardReview ReviewBoard(const PbnBoard& board, std::size_t place, int seat, const CoachConfig& config);

}  // namespace kestrel::cli

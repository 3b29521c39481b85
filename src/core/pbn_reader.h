// Reading the deals of a file of boards as players exchange them: tags in brackets
// ([Board "3"], [Dealer "N"], [Deal "N:AKQ2.J54.T98.765 ..."]), comments, and other sections
// that are skipped. A broken board is reported by name and the other boards still load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct PbnBoard {
    std::string name;  // the Board tag, or "game N" when there is none
    int dealer = 0;    // from the Dealer tag, else the seat the deal starts with
    int owner[53] = {};
    // The result of the game as given by its tags and its play section, unchecked: the tag
    // values as they stand, and the play section's text (one trick a line, the cards in seat
    // order from the seat named by the Play tag).
    std::string declarer, contract, vulnerable, playFrom, play;
};

struct PbnFile {
    std::vector<PbnBoard> boards;
    std::vector<std::string> errors;  // one per refused board: "Board 3: ..."
};

PbnFile ReadPbn(std::string_view text);

}  // namespace kestrel

// Reading the deals of a file of boards as players exchange them: tags in brackets
// ([Board "3"], [Dealer "N"], [Deal "N:AKQ2.J54.T98.765 ..."]), comments, and other sections
// that are skipped. A broken board is reported by name and the other boards still load.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct PbnBoard {
    std::string name;        // "Board 3", or "game N" when there is no Board tag
    std::string board;       // the Board tag's value, empty when there is none
    int dealer = 0;          // from the Dealer tag, else the seat the deal starts with
    std::string vulnerable;  // "None", "NS", "EW" or "All"; empty when not given
    int owner[53] = {};
    // The result of the game as given by its tags and its play section, unchecked: the tag
    // values as they stand, and the play section's text (one trick a line, the cards in seat
    // order from the seat named by the Play tag).
    std::string declarer, contract, playFrom, play;
    // The auction as given: the Auction tag's value (the seat that called first) and the
    // section's text, unchecked.
    std::string auctionFrom, auction;
    // The Result tag: declarer's tricks in all, as given (a claim's total when the play stops
    // early); empty when not given.
    std::string result;
    // The notes the auction refers to ("=1="), by their number: [Note "1:15-17"].
    std::map<std::string, std::string> notes;
    // The players' names by seat (1 South .. 4 West, as the seats are numbered); empty when not given.
    std::string players[5];
};

struct PbnFile {
    std::vector<PbnBoard> boards;
    std::vector<std::string> errors;  // one per refused board: "Board 3: ..."
    // Set by ReadPbnFile when the file cannot be read or holds no board at all: what is wrong.
    std::string problem;
};

PbnFile ReadPbn(std::string_view text);

// The largest file of boards that is read.
constexpr std::size_t kMaxPbnBytes = 64 * 1024 * 1024;

// Reads a file of boards. A file that is missing, unreadable, far too big or holds no board
// gives no boards and a problem that says why.
PbnFile ReadPbnFile(const std::string& path);

}  // namespace kestrel

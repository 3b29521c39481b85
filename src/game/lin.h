// Hand records in the one-line notation of key and value pairs, each closed by a bar:
// "pn|S,W,N,E|md|3SAK2H...,S...,S...,|sv|o|ah|Board 3|mb|1S|mb|p|...|pc|SA|...|mc|9|".
// md: the dealer (1 South, 2 West, 3 North, 4 East) and the hands of South, West, North and East,
// the last one possibly left out; sv: the vulnerability (o none, n NS, e EW, b both); mb: a call
// ("1S", "p", "d", "r"; "!" marks an alert, an gives its explanation); pc: a card played;
// mc: a claim of declarer's tricks in all; pn: the players; ah or qx: the board. Other keys are
// skipped. A new qx or md starts the next board.
//
// Boards are read into and written from the same board the game records of the other notation
// give (PbnBoard): its auction and play sections are written in that notation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/pbn_reader.h"

namespace kestrel {

// The boards of a text; a broken board is reported by name with its problem and left out.
PbnFile ReadLin(std::string_view text);

// One board as a one-line record. When part of the board cannot be written (an auction or a
// play that cannot be read), the rest is written and `problem`, when given, says what was left out.
std::string LinRecord(const PbnBoard& board, std::string* problem = nullptr);

// True when the text starts as these records do: a key of letters and a bar.
bool LooksLikeLin(std::string_view text);

// True when the file name ends with ".lin", in any case.
bool IsLinPath(const std::string& path);

// Reads a file of boards in either notation: by its name's extension (".lin", ".pbn"), else by
// what it holds. A file that is missing, unreadable, far too big or holds no board gives no
// boards and a problem that says why.
PbnFile ReadBoardFile(const std::string& path);

}  // namespace kestrel

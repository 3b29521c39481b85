// The auction and the play of a board as a file of boards records them: read from the text of
// its sections, with every mark players' files put on calls and cards, and written back.
#pragma once

#include <string>
#include <vector>

#include "game/pbn_reader.h"

namespace kestrel {

// One call of a recorded auction, with the note the record gives it (an alert's explanation).
struct RecordedCall {
    int call = -1;
    bool alerted = false;  // the record marks the call with a note
    std::string note;      // the note's text; may be empty on an alerted call
};

// The calls of a board's auction from its dealer, the closing passes written out ("AP", all
// pass, stands for them). Glyphs ("$1"), "!" and "?" marks, the marks of irregularities ("^S")
// and of an auction not given in full ("-", "+") carry no call; "*" ends the auction; a note
// reference ("=1=") marks the call before it. An empty text when the auction can be read;
// otherwise why not ("no auction record", an unknown call, an auction that does not start with
// the dealer).
std::string ReadAuctionSection(const PbnBoard& board, std::vector<RecordedCall>& calls);

// A contract: declarer 0 when there is none (passed out, or the auction is unfinished).
struct BoardContract {
    int declarer = 0;
    int level = 0, strain = 0, doubled = 0;
};

// True when the calls end the auction: three passes after a bid, or four passes.
bool AuctionFinished(const std::vector<int>& calls);

// The contract an auction from the dealer reaches, when it is finished: the last bid, doubled
// or redoubled as it stands, played by the first of the side to name its strain.
BoardContract ContractOfCalls(int dealer, const std::vector<int>& calls);

// "4S", "3NT", "6HX", "2CXX" as a contract (declarer left as it is); false when it is none.
bool ParseContractText(const std::string& text, BoardContract& contract);

// The cards of a board's play section in the order they were played from the opening lead, up
// to the last card known. The section gives each trick on its line in the fixed seat order from
// the opening leader; "-" stands for a card not known, "+" and "*" end the play; glyphs, "!" and
// "?" marks, note references and irregularity marks carry no card. An empty text when the play
// can be read; otherwise why not ("no play record", a play that does not start with the seat
// after declarer, an unknown card). `trump` is the contract's strain (5 for No Trump).
std::string ReadPlaySection(const PbnBoard& board, int declarer, int trump, std::vector<int>& cards);

// The tricks of a play (cards in the order played from the opening lead) for the play section:
// one trick a line in seat order from the opening leader, "-" for a card not played; "*" after
// a play that stops before the thirteenth trick.
std::string PlaySectionText(int declarer, int trump, const std::vector<int>& cards);

// A call as the auction section writes it: "Pass", "X", "XX", "1C" .. "7NT".
std::string AuctionCallText(int call);

// The auction section's text for calls from the dealer: four calls a line, the closing passes
// as "AP", a note reference ("=1=") after each alerted call; the notes get their numbers in
// order from 1 and are put in `notes`.
std::string AuctionSectionText(const std::vector<RecordedCall>& calls, std::map<std::string, std::string>& notes);

// Declarer's tricks in a full play (52 cards).
int TricksOfPlay(int declarer, int trump, const std::vector<int>& cards);

// A whole board as a game record: its tags, its auction and its play as the board holds them,
// and its notes.
std::string BoardRecordText(const PbnBoard& board);

}  // namespace kestrel

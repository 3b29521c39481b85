/*
 * Builds the hand record that analysis works on, either from the live game state or from one
 * parsed board of a file, and turns a board's auction into plain call codes. RecordFromState
 * copies the deal, dealer and vulnerability, then the contract and the cards played, trick by
 * trick. RecordFromPbn checks the board in a fixed order and returns an empty text on success or
 * the first reason it cannot be analysed. PlayEndText words how far a play that stops early got.
 */
#include "analysis/hand_record.h"

#include <algorithm>
#include <cctype>

#include "core/cards.h"
#include "game/board_sections.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel {

DealRecord RecordFromState(bool vulnerableNS, bool vulnerableEW) {
    DealRecord r;
    std::copy(G.CardOwner, G.CardOwner + 53, r.owner);
    r.dealer = G.Dealer;
    r.vulnerable[1] = vulnerableNS;
    r.vulnerable[2] = vulnerableEW;
    // With no contract or no declarer (a passed-out or unfinished auction), the record keeps only
    // the deal and the vulnerability.
    if (G.Contract == 0 || G.Declarer == 0) return r;
    r.declarer = G.Declarer;
    r.strain = CallStrain(G.Contract);
    r.level = CallLevel(G.Contract);
    r.doubled = G.DoubleState;
    for (int t = 1; t <= 13; ++t) {
        int seat = G.TrickLeader[t];
        if (seat == 0) break;
        // Seats go clockwise from the trick's leader, so the play list holds the cards in the
        // order they were played.
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            // Stops at the first seat that has not played yet, so a trick in progress adds only
            // the cards already on the table.
            if (G.PlayedCard[seat][t] == 0) return r;
            r.play.push_back(G.PlayedCard[seat][t]);
        }
    }
    return r;
}

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string RecordFromPbn(const PbnBoard& b, DealRecord& r) {
    // Reset first, so no field of an earlier board survives a read that fails partway.
    r = DealRecord{};
    std::copy(b.owner, b.owner + 53, r.owner);
    r.dealer = b.dealer;
    std::string vul = Upper(b.vulnerable);
    // The tag is compared upper-cased; any other text, such as "None", leaves both sides not
    // vulnerable.
    r.vulnerable[1] = vul == "NS" || vul == "ALL" || vul == "BOTH";
    r.vulnerable[2] = vul == "EW" || vul == "ALL" || vul == "BOTH";
    if (Upper(b.contract) == "PASS") return "passed out";
    std::vector<int> cards;
    // Read once without a contract only to tell a missing play record first.
    if (ReadPlaySection(b, 0, 0, cards) == "no play record") return "no play record";
    if (b.contract.empty()) return "no contract";
    BoardContract c;
    if (!ParseContractText(b.contract, c)) return "unknown contract \"" + b.contract + "\"";
    r.level = c.level, r.strain = c.strain, r.doubled = c.doubled;
    // Only a one-letter declarer is taken, upper-cased first so "n" reads as "N"; anything else
    // gives seat 0 and the error below.
    r.declarer = b.declarer.size() == 1 ? SeatFromLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(b.declarer[0])))) : 0;
    if (r.declarer == 0) return "unknown declarer \"" + b.declarer + "\"";
    // This second read uses the declarer and strain and fills the play; its reason, if any, is
    // passed on unchanged.
    std::string why = ReadPlaySection(b, r.declarer, r.strain, r.play);
    if (!why.empty()) return why;
    // Declarer's tricks in all, as the Result tag (or a claim) gives them.
    if (std::optional<long long> n = ParseDecimal(std::string(TrimBlanks(b.result))); n && *n >= 0 && *n <= 13)
        r.claimedTricks = static_cast<int>(*n);
    return "";
}

std::string AuctionFromPbn(const PbnBoard& b, std::vector<int>& calls) {
    // The calls are copied even when a reason comes back, so the caller gets what was read along
    // with why it stopped.
    calls.clear();
    std::vector<RecordedCall> recorded;
    std::string why = ReadAuctionSection(b, recorded);
    for (const RecordedCall& c : recorded) calls.push_back(c.call);
    return why;
}

std::string PlayEndText(std::size_t cards) {
    if (cards == 0) return "before the opening lead";
    // The trick number rounds up: 6 cards gives 6/4 + 1 = 2, so "in trick 2, after 2 cards"; 8
    // cards gives "after trick 2".
    const std::string trick = std::to_string(cards / 4 + (cards % 4 ? 1 : 0));
    if (cards % 4 == 0) return "after trick " + trick;
    return "in trick " + trick + ", after " + std::to_string(cards % 4) + (cards % 4 == 1 ? " card" : " cards");
}

}  // namespace kestrel

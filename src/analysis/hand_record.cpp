#include "analysis/hand_record.h"

#include <algorithm>
#include <cctype>

#include "core/cards.h"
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
    if (G.Contract == 0 || G.Declarer == 0) return r;
    r.declarer = G.Declarer;
    r.strain = CallStrain(G.Contract);
    r.level = CallLevel(G.Contract);
    r.doubled = G.DoubleState;
    for (int t = 1; t <= 13; ++t) {
        int seat = G.TrickLeader[t];
        if (seat == 0) break;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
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

// "4S", "3NT", "6HX", "2CXX".
bool ParseContract(const std::string& text, DealRecord& r) {
    std::string t = Upper(text);
    if (t.size() < 2 || t[0] < '1' || t[0] > '7') return false;
    r.level = t[0] - '0';
    std::size_t i = 1;
    static const std::string strains = "CDHSN";
    std::size_t s = strains.find(t[i]);
    if (s == std::string::npos) return false;
    r.strain = static_cast<int>(s) + 1;
    ++i;
    if (r.strain == NoTrump && i < t.size() && t[i] == 'T') ++i;
    std::string rest = t.substr(i);
    if (rest.empty()) r.doubled = 0;
    else if (rest == "X") r.doubled = 1;
    else if (rest == "XX") r.doubled = 2;
    else return false;
    return true;
}

}  // namespace

std::string RecordFromPbn(const PbnBoard& b, DealRecord& r) {
    r = DealRecord{};
    std::copy(b.owner, b.owner + 53, r.owner);
    r.dealer = b.dealer;
    std::string vul = Upper(b.vulnerable);
    r.vulnerable[1] = vul == "NS" || vul == "ALL" || vul == "BOTH";
    r.vulnerable[2] = vul == "EW" || vul == "ALL" || vul == "BOTH";
    if (Upper(b.contract) == "PASS") return "passed out";
    std::string words;
    for (const std::string& w : SplitWords(b.play))
        if (w != "*") words += w + " ";
    if (b.playFrom.empty() || words.empty()) return "no play record";
    if (b.contract.empty()) return "no contract";
    if (!ParseContract(b.contract, r)) return "unknown contract \"" + b.contract + "\"";
    r.declarer = b.declarer.size() == 1 ? SeatFromLetter(std::toupper(static_cast<unsigned char>(b.declarer[0]))) : 0;
    if (r.declarer == 0) return "unknown declarer \"" + b.declarer + "\"";
    int first = b.playFrom.size() == 1 ? SeatFromLetter(std::toupper(static_cast<unsigned char>(b.playFrom[0]))) : 0;
    if (first != NextPlayer(r.declarer)) return "the play does not start with the seat after declarer";
    // The section gives each trick in seat order from the opening leader; the cards are put in
    // the order they were played, from the trick's leader, up to the first card not given.
    std::vector<std::string> cells = SplitWords(words);
    int leader = first;
    for (std::size_t t = 0; t * 4 < cells.size() && t < 13; ++t) {
        std::array<int, 4> bySeat{};  // index: seats after the opening leader
        for (int k = 0; k < 4; ++k) {
            std::size_t at = t * 4 + static_cast<std::size_t>(k);
            if (at >= cells.size() || cells[at] == "-") continue;
            int card = ParseCardCode(Upper(cells[at]));
            if (card == 0) return "unknown card \"" + cells[at] + "\" in trick " + std::to_string(t + 1);
            bySeat[static_cast<std::size_t>(k)] = card;
        }
        std::array<int, 4> trick{};
        int seat = leader;
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            int k = (seat - first + 4) % 4;
            if (bySeat[static_cast<std::size_t>(k)] == 0) return "";
            trick[static_cast<std::size_t>(n)] = bySeat[static_cast<std::size_t>(k)];
            r.play.push_back(trick[static_cast<std::size_t>(n)]);
        }
        // An illegal trick is refused by the record check; its winner is only needed when it holds.
        leader = TrickWinnerOf(trick, leader, r.strain);
    }
    return "";
}

std::string AuctionFromPbn(const PbnBoard& b, std::vector<int>& calls) {
    calls.clear();
    std::vector<std::string> words;
    for (std::string w : SplitWords(b.auction)) {
        // Note references ("=1="), glyphs ("$1") and the marks of an unfinished auction carry
        // no call; "!" and "?" after a call only comment on it.
        if (w[0] == '=' || w[0] == '$' || w == "*" || w == "+" || w == "-") continue;
        while (!w.empty() && (w.back() == '!' || w.back() == '?')) w.pop_back();
        if (!w.empty()) words.push_back(w);
    }
    if (b.auctionFrom.empty() || words.empty()) return "no auction record";
    int first = b.auctionFrom.size() == 1 ? SeatFromLetter(std::toupper(static_cast<unsigned char>(b.auctionFrom[0]))) : 0;
    if (first == 0) return "unknown seat \"" + b.auctionFrom + "\" to start the auction";
    if (first != b.dealer) return "the auction starts with " + std::string(1, SeatLetter(first)) + ", not the dealer";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (Upper(words[i]) == "AP") {
            if (i + 1 != words.size()) return "calls after \"AP\" in the auction";
            bool called = std::any_of(calls.begin(), calls.end(), [](int c) { return c != Pass; });
            std::size_t passes = 0;
            while (passes < calls.size() && calls[calls.size() - 1 - passes] == Pass) ++passes;
            for (std::size_t n = passes; n < (called ? 3u : 4u); ++n) calls.push_back(Pass);
            break;
        }
        int call = ParseCallCode(words[i]);
        if (call < 0) return "unknown call \"" + words[i] + "\" in the auction";
        calls.push_back(call);
    }
    return "";
}

}  // namespace kestrel

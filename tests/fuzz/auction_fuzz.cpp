// Recorded auctions that are always legal, built from the input: the first bytes shuffle the
// deal, each later byte picks one of the calls legal at that point. decide replays every such
// record as recorded and gives the next seat's call, or the opening lead once the auction is
// over; it never breaks the engine.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/session.h"
#include "core/cards.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"
#include "fuzz_checks.h"

using namespace kestrel;

namespace {

// The deal as text, its cards shuffled by the seed.
std::string ShuffledDeal(uint32_t seed) {
    std::vector<int> cards(52);
    for (int i = 0; i < 52; ++i) cards[i] = i + 1;
    std::mt19937 random(seed);
    for (int i = 51; i > 0; --i) std::swap(cards[i], cards[random() % (i + 1)]);
    for (int i = 0; i < 52; ++i) G.CardOwner[cards[i]] = i / 13 + 1;
    return FormatDeal(North);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    uint32_t seed = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    std::string deal = ShuffledDeal(seed);
    int dealer = data[4] % 4 + 1;
    // The legal calls, with the contract, its doubling and the side that bid it.
    int contract = 0, doubled = 0, bidderSide = 0, passes = 0, seat = dealer;
    int firstToName[3][6] = {};  // by side and strain: who named it first, who declares
    std::string auction;
    size_t made = 0;
    bool over = false;
    for (size_t i = 5; i < size && made < 28 && !over; ++i, ++made, seat = NextPlayer(seat)) {
        std::vector<int> legal = {Pass};
        if (contract != 0 && doubled == 0 && bidderSide != SideOf(seat)) legal.push_back(Double);
        if (contract != 0 && doubled == 1 && bidderSide == SideOf(seat)) legal.push_back(Redouble);
        for (int level = 1; level <= 7; ++level)
            for (int strain = Clubs; strain <= NoTrump; ++strain)
                if (BidRank(MakeBid(level, strain)) > BidRank(contract)) legal.push_back(MakeBid(level, strain));
        // Low bytes favour the passes and doubles, so that auctions also end.
        int call = legal[data[i] % legal.size()];
        auction += CallCode(call) + " ";
        if (call == Pass) {
            ++passes;
        } else {
            passes = 0;
            if (call == Double || call == Redouble) {
                doubled = call == Double ? 1 : 2;
            } else {
                contract = call;
                doubled = 0;
                bidderSide = SideOf(seat);
                int& first = firstToName[bidderSide][CallStrain(call)];
                if (first == 0) first = seat;
            }
        }
        over = contract == 0 ? passes == 4 : passes == 3;
    }
    char dealerText[2] = {SeatLetter(dealer), 0};
    std::string printed;
    int status =
        fuzz::RunCommand({"decide", "--deal", deal, "--dealer", dealerText, "--auction", auction}, &printed);
    // Only a passed-out hand and an auction still open after seven rounds have no decision.
    bool noDecision = (over && contract == 0) || (!over && made == 28);
    if (status != (noDecision ? 2 : 0)) fuzz::Fault();
    if (noDecision) return 0;
    // The next seat calls; after the auction the declarer's left-hand opponent leads.
    std::string expected = over ? std::string(1, SeatLetter(NextPlayer(firstToName[bidderSide][CallStrain(contract)]))) + " plays "
                                : std::string(1, SeatLetter(seat)) + " calls ";
    if (printed.compare(0, expected.size(), expected) != 0) fuzz::Fault();
    return 0;
}

// The deal reader: a text either reads as 52 distinct cards, 13 to each seat, which write back
// to the same deal from every seat, or is refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/pbn.h"
#include "core/state.h"
#include "fuzz_checks.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int owner[53];
    ParseResult r = ParseDeal(text, owner);
    if (!r.ok) {
        fuzz::CheckMessage(r.error);
        return 0;
    }
    int count[5] = {};
    for (int card = 1; card <= 52; ++card) {
        if (owner[card] < 1 || owner[card] > 4) fuzz::Fault();
        ++count[owner[card]];
    }
    for (int seat = 1; seat <= 4; ++seat)
        if (count[seat] != 13) fuzz::Fault();
    for (int card = 1; card <= 52; ++card) G.CardOwner[card] = owner[card];
    for (int first = 1; first <= 4; ++first) {
        int again[53];
        if (!ParseDeal(FormatDeal(first), again).ok) fuzz::Fault();
        for (int card = 1; card <= 52; ++card)
            if (again[card] != owner[card]) fuzz::Fault();
    }
    return 0;
}

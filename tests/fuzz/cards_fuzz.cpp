// The card-list reader: every card read is one of the 52 and writes back to itself; anything
// else is refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/pbn.h"
#include "core/text.h"
#include "fuzz_checks.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> cards;
    ParseResult r = ParseCards(text, cards);
    if (!r.ok) {
        fuzz::CheckMessage(r.error);
        return 0;
    }
    for (int card : cards) {
        if (card < 1 || card > 52) fuzz::Fault();
        if (ParseCardCode(CardCode(card)) != card) fuzz::Fault();
    }
    return 0;
}

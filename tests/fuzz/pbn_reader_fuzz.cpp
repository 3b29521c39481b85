// Feeds arbitrary bytes to the reader of board files: it must never crash, and every board it
// accepts must be a complete deal with a dealer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/pbn_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestrel::PbnFile file =
        kestrel::ReadPbn(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const kestrel::PbnBoard& b : file.boards) {
        if (b.dealer < 1 || b.dealer > 4) std::abort();
        int count[5] = {};
        for (int card = 1; card <= 52; ++card) {
            if (b.owner[card] < 1 || b.owner[card] > 4) std::abort();
            ++count[b.owner[card]];
        }
        for (int seat = 1; seat <= 4; ++seat)
            if (count[seat] != 13) std::abort();
    }
    return 0;
}

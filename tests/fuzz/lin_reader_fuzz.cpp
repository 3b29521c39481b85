// Feeds arbitrary bytes to the reader of hand records: it must never crash, every board it
// accepts must be a complete deal with a dealer, and each written back and read again must give
// the same deal, dealer, vulnerability, auction and play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/lin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestrel::PbnFile file = kestrel::ReadLin(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const kestrel::PbnBoard& b : file.boards) {
        if (b.dealer < 1 || b.dealer > 4) std::abort();
        int count[5] = {};
        for (int card = 1; card <= 52; ++card) {
            if (b.owner[card] < 1 || b.owner[card] > 4) std::abort();
            ++count[b.owner[card]];
        }
        for (int seat = 1; seat <= 4; ++seat)
            if (count[seat] != 13) std::abort();
        kestrel::PbnFile again = kestrel::ReadLin(kestrel::LinRecord(b));
        if (again.boards.size() != 1) std::abort();
        const kestrel::PbnBoard& a = again.boards[0];
        if (a.dealer != b.dealer || a.vulnerable != b.vulnerable || a.auction != b.auction || a.play != b.play ||
            a.contract != b.contract || a.result != b.result)
            std::abort();
        for (int card = 1; card <= 52; ++card)
            if (a.owner[card] != b.owner[card]) std::abort();
    }
    return 0;
}

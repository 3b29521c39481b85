// Feeds arbitrary bytes to the reader of hand records: it must never crash, every board it
// accepts must be a complete deal with a dealer, and each written back and read again must give
// the same deal, dealer, vulnerability, auction and play.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "game/lin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestrel::PbnFile file = kestrel::ReadLin(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const kestrel::PbnBoard& b : file.boards) {
        kestrel::fuzz::CheckBoard(b);
        kestrel::PbnFile again = kestrel::ReadLin(kestrel::LinRecord(b));
        if (again.boards.size() != 1) kestrel::fuzz::Fault();
        const kestrel::PbnBoard& a = again.boards[0];
        if (a.dealer != b.dealer || a.vulnerable != b.vulnerable || a.auction != b.auction || a.play != b.play ||
            a.contract != b.contract || a.result != b.result)
            kestrel::fuzz::Fault();
        for (int card = 1; card <= 52; ++card)
            if (a.owner[card] != b.owner[card]) kestrel::fuzz::Fault();
    }
    return 0;
}

// Feeds arbitrary bytes to the reader of board files: it must never crash, and every board it
// accepts must be a complete deal with a dealer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_checks.h"
#include "game/pbn_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kestrel::PbnFile file =
        kestrel::ReadPbn(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const kestrel::PbnBoard& b : file.boards) kestrel::fuzz::CheckBoard(b);
    return 0;
}

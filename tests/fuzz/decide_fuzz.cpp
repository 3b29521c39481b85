// The decide command over a whole record: a deal, the dealer, the calls and the cards, one a
// line. Whatever the record, the command gives the next decision or refuses it in one line;
// a legal record never breaks the engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_checks.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines(4);
    size_t line = 0;
    for (char c : text) {
        if (c == '\n' && line < 3)
            ++line;
        else
            lines[line] += c;
    }
    fuzz::RunCommand({"decide", "--deal", lines[0], "--dealer", lines[1], "--auction", lines[2],
                      "--play", lines[3]});
    return 0;
}

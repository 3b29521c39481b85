// Whole command lines, the arguments separated by NUL bytes: every option is read or refused
// in one line, and no number is taken in another base, wrapped or left empty. The commands
// that play many hands are left out; their options are read by the same code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_checks.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (args.size() == 24) return 0;
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    for (const std::string& a : args)
        if (a == "selfplay" || a == "rubber" || a == "golden") return 0;
    fuzz::RunCommand(args);
    return 0;
}

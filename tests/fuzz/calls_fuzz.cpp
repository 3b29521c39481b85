// The call-list reader: every call read is a Pass, Double, Redouble or a bid from 1C to 7N and
// writes back to itself; anything else is refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cards.h"
#include "game/pbn.h"
#include "core/text.h"
#include "fuzz_checks.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> calls;
    ParseResult r = ParseCalls(text, calls);
    if (!r.ok) {
        fuzz::CheckMessage(r.error);
        return 0;
    }
    for (int call : calls) {
        bool bid = CallLevel(call) >= 1 && CallLevel(call) <= 7 && CallStrain(call) >= Clubs &&
                   CallStrain(call) <= NoTrump;
        if (call != Pass && call != Double && call != Redouble && !bid) fuzz::Fault();
        if (ParseCallCode(CallCode(call)) != call) fuzz::Fault();
    }
    return 0;
}

// Any bytes as a settings file: read without a crash, and a file that was read writes back
// text that reads again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/headless_host.h"
#include "game/settings_file.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kestrel::HeadlessHost host;
    kestrel::SetHost(host);
    kestrel::ResetAllState();
    const std::string text(reinterpret_cast<const char*>(data), size);
    kestrel::SettingsParse p = kestrel::ParseSettings(text);
    if (p.ok) {
        const std::string written = kestrel::SettingsText();
        kestrel::ResetAllState();
        kestrel::SettingsParse again = kestrel::ParseSettings(written);
        if (!again.ok || !again.fallbacks.empty() || kestrel::SettingsText() != written) std::abort();
    }
    return 0;
}

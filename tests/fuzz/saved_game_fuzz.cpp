// Any bytes as a saved game: read without a crash; a record that reads is kept as it is when
// it is restored for a replay.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/headless_host.h"
#include "game/saved_game.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kestrel::HeadlessHost host;
    kestrel::SetHost(host);
    kestrel::ResetAllState();
    const std::string text(reinterpret_cast<const char*>(data), size);
    kestrel::SavedGameRecord record;
    const bool readable = kestrel::ParseSavedGame(text, record);
    kestrel::G.SavedGame = text;
    bool unreadable = false;
    const bool restarted = kestrel::RestartGame(&unreadable);
    if (restarted != readable || unreadable == readable) std::abort();
    if (restarted && (kestrel::G.HandNumber != record.hand || kestrel::G.Dealer != record.dealer))
        std::abort();
    return 0;
}

#include "game/library_fill.h"

#include <optional>
#include <vector>

#include "core/errors.h"
#include "game/flow.h"
#include "game/headless_host.h"
#include "core/state.h"

namespace kestrel {

namespace {

constexpr int kHandNumbers = 32767;

// A headless table that keeps the record of each scored hand.
class LibraryHost : public HeadlessHost {
  public:
    void HandScored(const HandRecord& record) override { last = record; }
    std::optional<HandRecord> last;
};

}  // namespace

LibraryDeal LibraryDealOf(int hand) {
    // A multiplicative hash spreads the options over the numbers independently of the dealer.
    const unsigned x = static_cast<unsigned>(hand) * 2654435761u;
    LibraryDeal d;
    d.dealer = (hand - 1) % 4 + 1;
    const unsigned arrangement = (x >> 8) % 8;
    d.bestWorst = arrangement == 0 ? kBestDeal : arrangement == 1 ? kWorstDeal : kNormalDeal;
    d.majorsNS = (x >> 12) & 1 ? 5 : 4;
    d.majorsEW = (x >> 13) & 1 ? 5 : 4;
    return d;
}

LibraryFillResult FillLibrary(HandLibrary& library, const LibraryFillOptions& o) {
    LibraryFillResult result;
    LibraryHost host;
    // The caller's host comes back however the fill ends.
    struct RestoreHost {
        Host& previous = GetHost();
        ~RestoreHost() { SetHost(previous); }
    } restore;
    SetHost(host);
    std::vector<HandRecord> batch;
    int hand = o.from >= 1 && o.from <= kHandNumbers ? o.from : 1;
    auto store = [&]() {
        int added = 0;
        if (!batch.empty() && !library.Add(batch, &added)) {
            result.failed = true;
            result.error = library.LastError();
            return false;
        }
        batch.clear();
        result.recorded += added;
        if (o.progress) o.progress(result.recorded);
        return true;
    };
    for (;;) {
        const bool full = result.recorded + static_cast<int>(batch.size()) >= o.count;
        // A batch is stored when full, and when the fill ends for whatever reason.
        if (full || result.played >= kHandNumbers || static_cast<int>(batch.size()) >= o.batch ||
            (o.stop && o.stop())) {
            if (!store()) break;
            if (result.recorded >= o.count || result.played >= kHandNumbers) break;
            if (o.stop && o.stop()) {
                result.stopped = true;
                break;
            }
        }
        // 1. The deal options of the number.
        LibraryDeal d = LibraryDealOf(hand);
        G.Options.BestHands = d.bestWorst == kBestDeal ? -1 : 0;
        G.Options.WorstHands = d.bestWorst == kWorstDeal ? -1 : 0;
        G.FourCardMajors[1] = d.majorsNS == 4 ? -1 : 0;
        G.FourCardMajors[2] = d.majorsEW == 4 ? -1 : 0;
        G.HandNumber = hand;
        G.Dealer = d.dealer;
        // 2. The hand, and its record when it was scored. A hand the engine cannot finish is
        //    left out of the library.
        host.last.reset();
        try {
            PlayComputerHand();
        } catch (const FatalErrorException&) {
            host.last.reset();
        }
        ++result.played;
        if (host.last) {
            host.last->source = HandSource::Library;
            batch.push_back(*host.last);
        }
        hand = hand == kHandNumbers ? 1 : hand + 1;
    }
    result.nextHand = hand;
    return result;
}

}  // namespace kestrel

#include "game/pick_cards.h"

#include "core/cards.h"
#include "core/errors.h"
#include "core/state.h"

namespace kestrel {

int CountOwned(const CardOwners& owner, int seat) {
    int n = 0;
    for (int card = 1; card <= 52; ++card) n += owner[card] == seat;
    return n;
}

bool IsCompleteDeal(const CardOwners& owner) {
    for (int card = 1; card <= 52; ++card)
        if (owner[card] < 1 || owner[card] > 4) return false;
    for (int seat = 1; seat <= 4; ++seat)
        if (CountOwned(owner, seat) != 13) return false;
    return true;
}

std::vector<std::pair<int, int>> Fillout(CardOwners& owner, DealRandom& rnd) {
    std::vector<std::pair<int, int>> given;
    int count[5] = {};
    int r = 0;
    for (int card = 1; card <= 52; ++card) {
        if (owner[card] == 0)
            ++r;
        else if (owner[card] >= 1 && owner[card] <= 4)
            ++count[owner[card]];
    }
    if (r == 0) return given;
    int c = static_cast<int>((r - 1) * rnd.Rnd()) + 1;
    int p = 1;
    int s = South;
    while (r > 0) {
        // 1. The seat: from s clockwise, the first holding fewer than p cards; when every seat
        //    holds p or more the round is complete and the next one starts from s.
        int seat = 0;
        while (seat == 0) {
            int t = s;
            for (int n = 0; n < 4; ++n, t = NextPlayer(t))
                if (count[t] < p && count[t] < 13) {
                    seat = t;
                    break;
                }
            if (seat != 0) break;
            if (p >= 13) FatalError();  // more free cards than places: a broken owner table
            ++p;
        }
        s = seat;
        // 2. Which free card: the k-th from the cursor, 1 <= k <= r.
        int k = static_cast<int>(r * rnd.Rnd()) + 1;
        // 3. Walk the cursor over the free cards; it stops one past the card given.
        while (k > 0) {
            if (owner[c] == 0 && --k == 0) {
                owner[c] = s;
                ++count[s];
                given.emplace_back(c, s);
            }
            c = c == 52 ? 1 : c + 1;
        }
        // 4. The next seat; the round moves on after East.
        --r;
        if (s == East) ++p;
        s = NextPlayer(s);
    }
    return given;
}

CardOwners OwnersOf(const int owner[53]) {
    CardOwners table{};
    for (int card = 1; card <= 52; ++card) table[card] = owner[card];
    return table;
}

void SetPickedDeal(const CardOwners& owner, int dealer, const std::string& label) {
    if (!IsCompleteDeal(owner) || dealer < 0 || dealer > 4) FatalError();
    for (int card = 1; card <= 52; ++card) G.PickedOwner[card] = owner[card];
    // The dealer given; else the one kept when set, else the seat to act, else South.
    if (dealer != 0)
        G.PickedDealer = dealer;
    else if (G.CurrentSeat == 0 && G.Dealer == 0)
        G.PickedDealer = South;
    else if (G.Dealer == 0)
        G.PickedDealer = G.CurrentSeat;
    else
        G.PickedDealer = G.Dealer;
    G.PickedLabel = label;
    G.PickedDealReady = -1;
    G.PickedDeal = -1;
    G.ChosenDeal = 0;
}

void TakePickedDeal() {
    if (!G.PickedDealReady) return;
    G.PickedDealReady = 0;
    for (int card = 1; card <= 52; ++card) {
        G.CardOwner[card] = G.PickedOwner[card];
        G.CardPlayed[card] = 0;
    }
    G.Dealer = G.PickedDealer;
    G.CurrentSeat = G.Dealer;
    G.DealLabel = G.PickedLabel;
}

}  // namespace kestrel

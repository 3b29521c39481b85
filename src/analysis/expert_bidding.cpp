#include "analysis/expert_bidding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "analysis/auction_replay.h"
#include "analysis/coach.h"
#include "bidding/auction.h"
#include "bidding/evaluation.h"
#include "core/cards.h"
#include "core/host.h"
#include "core/state.h"
#include "core/thinking.h"
#include "bidding/rebid.h"
#include "game/flow.h"

namespace kestrel {

namespace {

// The cheapest legal bid of a strain, 0 when none is left below the eight level.
int CheapestBid(int seat, int strain) {
    for (int level = 1; level <= 7; ++level)
        if (IsLegalCall(seat, MakeBid(level, strain))) return MakeBid(level, strain);
    return 0;
}

// The auction from the seat's call to its end, with the candidate as that call. The other side
// bids by the rules; so does the seat's side, unless sidePasses: then it passes at every later
// turn (the candidate places the contract, and the expert or its partner stands by it).
FinalContract FinishAuction(int seat, int candidate, bool sidePasses, RolloutHost& host) {
    G.HumanSeat = 0;
    host.Next(candidate);
    G.CurrentSeat = seat;
    G.WhyText.clear();
    G.Calls[seat][G.BidRound] = -1;
    Bid2Screen(seat);
    while ((G.PassCount < 3 || G.BidRound < 2) && G.PassCount < 4) {
        G.WhyText.clear();
        const int x = G.CurrentSeat;
        if (sidePasses && SideOf(x) == SideOf(seat)) {
            host.Next(Pass);
            G.Calls[x][G.BidRound] = -1;
            Bid2Screen(x);
        } else {
            DecideCallForSeatToAct();
        }
    }
    FinalContract f;
    if (G.Contract > 10 && G.PassCount == 3) {
        f.level = CallLevel(G.Contract);
        f.strain = CallStrain(G.Contract);
        f.declarer = DeclarerOfContract();
        f.doubled = G.DoubleState;
        if (f.declarer == 0) f.level = 0;
    }
    return f;
}

std::string SignedPoints(long sum, int of) {
    const long mean = of > 0 ? std::lround(static_cast<double>(sum) / of) : 0;
    return (mean >= 0 ? "+" : "") + std::to_string(mean);
}

// "makes in 29 (73%)", "sets their contract in 12 (30%)", both, or that the hand is passed out.
std::string ResultWords(const CallScore& s, int layouts) {
    std::string t;
    if (s.declares > 0) t = "makes in " + std::to_string(s.makes) + " (" + PercentText(s.makes, layouts) + ")";
    if (s.against > 0) {
        if (!t.empty()) t += " and ";
        t += "sets their contract in " + std::to_string(s.sets) + " (" + PercentText(s.sets, layouts) + ")";
    }
    if (t.empty()) t = "the hand is passed out";
    return t;
}

}  // namespace

std::vector<int> CandidateCalls(int seat, int rulesCall) {
    std::vector<int> out;
    auto add = [&](int call) {
        if (call < 0 || !IsLegalCall(seat, call)) return;
        if (std::find(out.begin(), out.end(), call) == out.end()) out.push_back(call);
    };
    add(rulesCall);
    add(Pass);
    add(Double);
    add(Redouble);
    const int partner = PartnerOf(seat);
    for (int suit = Spades; suit >= Clubs; --suit) {
        const bool shown = G.SuitInfo[seat][suit].TimesBid > 0 || G.SuitInfo[partner][suit].TimesBid > 0 ||
                           G.SuitInfo[seat][suit].Length >= 5;
        if (!shown) continue;
        add(CheapestBid(seat, suit));
        add(MakeBid(suit >= Hearts ? 4 : 5, suit));
        add(MakeBid(6, suit));
    }
    add(MakeBid(3, NoTrump));
    add(MakeBid(6, NoTrump));
    return out;
}

Rollouts RollOut(const GameState& before, int seat, const std::vector<int>& candidates, const BiddingConfig& config) {
    Rollouts r;
    r.seat = seat;
    r.candidates = candidates;
    // The real state and host come back however this ends.
    ReplayScope scope;
    RolloutHost& silent = scope.Silent();

    G = before;
    HandsChanged();
    r.rubber = RubberPositionNow();
    ExpertView view;
    for (int card = 1; card <= 52; ++card) view.position.owner[card] = G.CardOwner[card];
    std::copy(G.CardOwner, G.CardOwner + 53, view.dealt);
    view.visible[seat] = true;
    ShownByAuction(view);
    view.seed = static_cast<std::uint64_t>(G.HandNumber) * 1000003ULL + 7919ULL * static_cast<std::uint64_t>(G.BidRound) +
                static_cast<std::uint64_t>(seat) + 0x5bd1e995ULL;
    ExpertConfig sampling;
    sampling.fixedLayouts = config.layouts;
    // Most deals fail the points shown, which costs little, and the auction replayed on them. The
    // points are kept while the replay is: the replay is the stronger test, and the points only
    // spare it.
    sampling.attemptsPerLayout = 4000;
    sampling.relaxPoints = false;
    // Only layouts from which the rules would have bid as the others did: the seats at this
    // table bid by them, so this is what the auction tells.
    auto whole = [&before](const Layout& layout) {
        Layout w = layout;
        for (int card = 1; card <= 52; ++card)
            if (w.owner[card] == 0) w.owner[card] = before.CardOwner[card];
        return w;
    };
    const LayoutSample sample = SampleForChoice(view, sampling, [&](const Layout& layout) {
        return ReplayOnLayout(before, whole(layout).owner, seat, seat, silent);
    });
    r.relaxed = sample.relaxed;

    bool reevaluate[5] = {};
    for (int s = 1; s <= 4; ++s) reevaluate[s] = s != seat;
    GameState start;
    for (const Layout& layout : sample.layouts) {
        const Layout w = whole(layout);
        // The state the rules would hold; where the auction had to be relaxed, the real state
        // with the layout's hands evaluated in it.
        if (!ReplayOnLayout(before, w.owner, seat, seat, silent)) DealIntoState(before, w.owner, reevaluate);
        start = G;
        std::vector<FinalContract> finals;
        for (int candidate : candidates)
            for (bool sidePasses : {false, true}) {
                G = start;
                finals.push_back(FinishAuction(seat, candidate, sidePasses, silent));
            }
        r.layouts.push_back(w);
        r.finals.push_back(std::move(finals));
    }
    return r;
}

ExpertCall ChooseExpertCall(const Rollouts& r, int rulesCall, const BiddingConfig& config) {
    ExpertCall out;
    out.rulesCall = rulesCall;
    out.relaxed = r.relaxed;
    if (r.layouts.empty()) return out.error = "no layout fits the auction", out;
    // Each layout's distinct contracts, solved together.
    std::vector<ContractDeal> deals;
    std::vector<std::map<std::pair<int, int>, size_t>> index(r.layouts.size());
    for (size_t l = 0; l < r.layouts.size(); ++l)
        for (const FinalContract& f : r.finals[l]) {
            if (f.level == 0) continue;
            auto key = std::make_pair(f.strain, f.declarer);
            if (index[l].count(key)) continue;
            index[l][key] = deals.size();
            ContractDeal d;
            std::copy(r.layouts[l].owner, r.layouts[l].owner + 53, d.owner);
            d.strain = f.strain;
            d.declarer = f.declarer;
            deals.push_back(d);
        }
    const ContractTricks solved = SolveContracts(deals, config.cancel);
    if (!solved.error.empty()) return out.error = solved.error, out;

    const int side = SideOf(r.seat);
    const size_t n = r.layouts.size();
    // The side's worth of each continuation's result on each layout, and its sum.
    const size_t ways = r.finals.front().size();
    std::vector<std::vector<long>> value(ways, std::vector<long>(n, 0));
    std::vector<long> sums(ways, 0);
    for (size_t l = 0; l < n; ++l)
        for (size_t w = 0; w < ways; ++w) {
            const FinalContract& f = r.finals[l][w];
            if (f.level == 0) continue;
            const int tricks = solved.tricks[index[l].at({f.strain, f.declarer})];
            const int declaring = SideOf(f.declarer);
            const int v = RubberValue(r.rubber, declaring, f.level, f.strain, f.doubled, tricks);
            value[w][l] = declaring == side ? v : -v;
            sums[w] += value[w][l];
        }
    // Each candidate counts by the better of its two continuations.
    std::vector<std::vector<long>> worth;
    for (size_t c = 0; c < r.candidates.size(); ++c) {
        const size_t w = sums[2 * c + 1] > sums[2 * c] ? 2 * c + 1 : 2 * c;
        CallScore s;
        s.call = r.candidates[c];
        s.score = sums[w];
        for (size_t l = 0; l < n; ++l) {
            const FinalContract& f = r.finals[l][w];
            if (f.level == 0) continue;
            const bool made = solved.tricks[index[l].at({f.strain, f.declarer})] >= 6 + f.level;
            if (SideOf(f.declarer) == side) {
                s.declares++;
                s.makes += made ? 1 : 0;
            } else {
                s.against++;
                s.sets += made ? 0 : 1;
            }
        }
        out.scores.push_back(s);
        worth.push_back(value[w]);
    }
    out.layouts = static_cast<int>(n);
    // The best sum; the rules' call among equals, otherwise the first candidate of them.
    size_t best = 0;
    for (size_t c = 1; c < out.scores.size(); ++c)
        if (out.scores[c].score > out.scores[best].score) best = c;
    out.call = out.scores[best].call;
    const auto rules = std::find(r.candidates.begin(), r.candidates.end(), rulesCall);
    if (rules == r.candidates.end() || out.call == rulesCall) return out;
    // Layouts that do not fit the auction tell nothing about this table: the rules' call stands.
    if (r.relaxed == Relaxed::Auction) {
        out.call = rulesCall;
        return out;
    }
    // Another call than the rules' must be clearly better on the same layouts: the mean gain at
    // least kLeast points and kSpread standard errors of the gains, so that a call that won only
    // by the luck of the layouts dealt (the best of several noisy means) does not replace theirs.
    constexpr double kLeast = 20, kSpread = 1.5;
    const size_t rc = static_cast<size_t>(rules - r.candidates.begin());
    double sum = 0, squares = 0;
    for (size_t l = 0; l < n; ++l) {
        const double d = static_cast<double>(worth[best][l] - worth[rc][l]);
        sum += d;
        squares += d * d;
    }
    const double mean = sum / static_cast<double>(n);
    const double variance = n > 1 ? std::max(0.0, (squares - sum * mean) / static_cast<double>(n - 1)) : 0.0;
    const double error = std::sqrt(variance / static_cast<double>(n));
    if (mean < kLeast || mean < kSpread * error) out.call = rulesCall;
    return out;
}

const CallScore* ExpertCall::Score(int c) const {
    for (const CallScore& s : scores)
        if (s.call == c) return &s;
    return nullptr;
}

std::string ExpertCall::Text(const std::string& rulesWhy) const {
    const CallScore* mine = Score(call);
    if (call < 0 || !mine) return rulesWhy;
    if (relaxed == Relaxed::Auction) {
        std::string t = "Too few layouts of the unseen cards fit the auction to judge the calls by: the rules' call "
                        "stands.";
        return rulesWhy.empty() ? t : t + " The rules say: " + rulesWhy;
    }
    std::string fit = relaxed == Relaxed::None ? "that fit the auction"
                                               : "that fit the auction's calls and suit lengths (too few fit the "
                                                 "points shown as well)";
    std::string t = "In " + std::to_string(layouts) + " layouts " + fit + ", " + CallWords(call);
    const CallScore* rules = Score(rulesCall);
    if (call == rulesCall || !rules) {
        t += std::string(call == rulesCall ? ", the rules' call too," : "") + " scores " +
             SignedPoints(mine->score, layouts) + " on average and " + ResultWords(*mine, layouts) + ".";
    } else {
        t += " scores " + SignedPoints(mine->score, layouts) + " on average and " + ResultWords(*mine, layouts) +
             "; the rules' call, " + CallWords(rulesCall) + ", " + SignedPoints(rules->score, layouts) + ".";
    }
    if (!rulesWhy.empty()) t += " The rules say: " + rulesWhy;
    return t;
}

namespace {

// The candidates read from the state before the call.
std::vector<int> CandidatesBefore(const GameState& before, int seat, int rulesCall) {
    GameStateKeeper keeper;
    G = before;
    HandsChanged();
    return CandidateCalls(seat, rulesCall);
}

}  // namespace

ExpertCall DecideExpertCall(const GameState& before, int seat, int rulesCall, const BiddingConfig& config) {
    return ChooseExpertCall(RollOut(before, seat, CandidatesBefore(before, seat, rulesCall), config), rulesCall,
                            config);
}

namespace {

int& Sides() {
    static int sides = 0;
    return sides;
}

// The calls already chosen in this deal, by the auction before them: the auction replayed after
// a take-back, or a saved game, asks again and gets the same call at once.
struct Chosen {
    int call;
    std::string why;
};
using ChoiceKey = std::string;

std::map<ChoiceKey, Chosen>& ChoiceCache() {
    static std::map<ChoiceKey, Chosen> cache;
    return cache;
}

ChoiceKey KeyOf(const GameState& s, int seat, int rulesCall, int layouts) {
    ChoiceKey k = DealKey(s);
    k += '|' + std::to_string(seat) + '|' + std::to_string(rulesCall) + '|' +
         std::to_string(layouts) + '|' + std::to_string(s.PartScore[1]) + ',' + std::to_string(s.PartScore[2]) + ',' +
         std::to_string(s.DealtVulnerable[1]) + ',' + std::to_string(s.DealtVulnerable[2]) + '|';
    for (int round = 1; round <= 7; ++round)
        for (int x = 1; x <= 4; ++x) k += std::to_string(s.Calls[x][round]) + ',';
    return k;
}

}  // namespace

int ExpertBiddingSides() { return Sides(); }

ExpertStats& ExpertBiddingStats() {
    static ExpertStats stats;
    return stats;
}

int ParseExpertBiddingSides(const std::string& text) {
    // The sides of the expert card player, without declarer and defence, which the auction
    // does not yet know.
    const int sides = ParseExpertSides(text);
    return sides <= 3 ? sides : -1;
}

void SetExpertBidding(int sides, const BiddingConfig& config) {
    Sides() = sides;
    ChoiceCache().clear();
    ClearDeviations();
    if (sides == 0) {
        SetCallAdviser({});
        return;
    }
    CallAdviser adviser;
    adviser.wants = [](int seat) { return (ExpertBiddingSides() & SideOf(seat)) != 0; };
    adviser.advise = [config](int seat, const GameState& before, int rulesCall, std::string& why) {
        const ChoiceKey key = KeyOf(before, seat, rulesCall, config.layouts);
        if (auto it = ChoiceCache().find(key); it != ChoiceCache().end()) {
            why = it->second.why;
            if (it->second.call != rulesCall) NoteDeviation(before, before.BidRound, seat);
            return it->second.call;
        }
        auto began = std::chrono::steady_clock::now();
        // The auctions are finished here, on the state's own thread; the solving may take a
        // while, and the game goes on serving the user meanwhile. A take-back drops it.
        const std::vector<int> candidates = CandidatesBefore(before, seat, rulesCall);
        ExpertCall choice;
        if (candidates.size() >= 2) {
            const Rollouts rollouts = RollOut(before, seat, candidates, config);
            bool finished = ThinkWhileWaiting([&](const std::atomic<bool>& cancel) {
                BiddingConfig c = config;
                c.cancel = &cancel;
                choice = ChooseExpertCall(rollouts, rulesCall, c);
            });

            ExpertBiddingStats().seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            if (!finished) throw CallTakenBack{};
        }
        if (choice.call < 0) return rulesCall;
        if (choice.call != rulesCall) NoteDeviation(before, before.BidRound, seat);
        ExpertBiddingStats().cards++;
        why = choice.Text(why);
        if (ChoiceCache().size() > 4096) ChoiceCache().clear();
        ChoiceCache()[key] = {choice.call, why};
        return choice.call;
    };
    SetCallAdviser(std::move(adviser));
}

}  // namespace kestrel

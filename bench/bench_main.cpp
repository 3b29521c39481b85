// Speed of the engine: one shuffle, one whole hand played by the computer at every seat, and
// the coach: the single-dummy verdict of one card, and one side's cards of a board reviewed; one
// call of the expert bidder; a thousand deals from a script, and the deal generator alone on the
// same script.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "analysis/coach.h"
#include "analysis/expert_bidding.h"
#include "bidding/auction.h"
#include "cli/review.h"
#include "cli/session.h"
#include "core/cards.h"
#include "core/random.h"
#include "core/state.h"
#include "game/deal_script.h"
#include "game/flow.h"
#include "core/text.h"
#include "game/pbn.h"

namespace {

void BM_DealCards(benchmark::State& state) {
    kestrel::ResetAllState();
    int n = 1;
    for (auto _ : state) {
        kestrel::Generator().Seed(static_cast<std::uint64_t>(n++));
        kestrel::DealCards();
        benchmark::DoNotOptimize(kestrel::G.CardOwner);
    }
}
BENCHMARK(BM_DealCards);

void BM_WholeHand(benchmark::State& state) {
    kestrel::ResetAllState();
    kestrel::cli::RecordingHost host;
    int n = 1;
    for (auto _ : state) {
        kestrel::cli::PlayHandNumber(n, kestrel::cli::DefaultDealer(n), host);
        n = n % 32767 + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeHand);

// The self-played hands the coach's benchmarks take their positions from.
constexpr int kFirstHand = 2001, kHands = 6;

// A self-played hand as a board of a file, as selfplay --pbn writes it; nothing when it was
// passed out.
std::optional<kestrel::PbnBoard> SelfPlayedBoard(int hand) {
    kestrel::ResetAllState();
    kestrel::cli::SetFixedScorePosition(hand);
    kestrel::cli::RecordingHost host;
    kestrel::cli::PlayHandNumber(hand, kestrel::cli::DefaultDealer(hand), host);
    if (kestrel::G.Declarer == 0) return std::nullopt;
    kestrel::PbnFile file = kestrel::ReadPbn(kestrel::PbnRecord("2026.01.01", kestrel::cli::DealtVulnerability(host)));
    if (file.boards.size() != 1) return std::nullopt;
    return file.boards[0];
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The verdict of one card, layouts dealt and solved, in positions of self-played hands: every
// fourth card of the declaring side with a choice to make, and as many of the defenders'.
// The layouts per card are the argument. Reported: the median and the slowest card.
void BM_CoachVerdict(benchmark::State& state) {
    kestrel::CoachConfig config;
    config.layouts = static_cast<int>(state.range(0));
    // The positions, with each card's view kept as it was played.
    std::vector<kestrel::CoachCapture> positions;
    for (int hand = kFirstHand; hand < kFirstHand + kHands; ++hand) {
        kestrel::ResetAllState();
        kestrel::cli::SetFixedScorePosition(hand);
        kestrel::SetCoachCapture([](int) { return false; }, config);
        kestrel::cli::RecordingHost host;
        kestrel::cli::PlayHandNumber(hand, kestrel::cli::DefaultDealer(hand), host);
        int n = 0;
        for (const kestrel::CoachCapture& c : kestrel::CoachCaptures()) {
            kestrel::CardTricks legal = kestrel::SolveAllCards(c.view.position);
            if (legal.cards.size() >= 2 && n++ % 4 == 0) positions.push_back(c);
        }
        kestrel::SetCoachCapture(nullptr);
    }
    // Wall and processor time per card: on a shared machine the two part.
    std::vector<double> seconds, cpu;
    for (auto _ : state) {
        seconds.clear();
        cpu.clear();
        for (const kestrel::CoachCapture& c : positions) {
            auto began = std::chrono::steady_clock::now();
            std::clock_t cpuBegan = std::clock();
            kestrel::CardJudgement j = kestrel::JudgeCard(c.view, kestrel::CoachSample(c, config), c.card, config);
            benchmark::DoNotOptimize(j.verdict);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            cpu.push_back(static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC);
        }
    }
    state.counters["cards"] = static_cast<double>(seconds.size());
    state.counters["median_s"] = Median(seconds);
    state.counters["median_cpu_s"] = Median(cpu);
    state.counters["max_s"] = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
}
BENCHMARK(BM_CoachVerdict)->Arg(kestrel::kCoachLayouts)->Arg(32)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

// One expert call: the candidates finished by the rules on the layouts, and the final contracts
// solved. The positions are every call of North and South in self-played hands, as the rules
// met them; the layouts per call are the argument. Reported: the median and the slowest call.
void BM_ExpertCall(benchmark::State& state) {
    struct Position {
        kestrel::GameState before;
        int seat, rulesCall;
    };
    std::vector<Position> positions;
    kestrel::CallAdviser capture;
    capture.wants = [](int seat) { return kestrel::SideOf(seat) == 1; };
    capture.advise = [&positions](int seat, const kestrel::GameState& before, int rulesCall, std::string&) {
        positions.push_back({before, seat, rulesCall});
        return rulesCall;
    };
    for (int hand = kFirstHand; hand < kFirstHand + kHands; ++hand) {
        kestrel::ResetAllState();
        kestrel::cli::SetFixedScorePosition(hand);
        kestrel::SetCallAdviser(capture);
        kestrel::cli::RecordingHost host;
        kestrel::cli::PlayHandNumber(hand, kestrel::cli::DefaultDealer(hand), host);
        kestrel::SetCallAdviser({});
    }
    kestrel::BiddingConfig config;
    config.layouts = static_cast<int>(state.range(0));
    std::vector<double> seconds, cpu;
    int candidates = 0;
    for (auto _ : state) {
        seconds.clear();
        cpu.clear();
        for (const Position& p : positions) {
            auto began = std::chrono::steady_clock::now();
            std::clock_t cpuBegan = std::clock();
            kestrel::ExpertCall c = kestrel::DecideExpertCall(p.before, p.seat, p.rulesCall, config);
            benchmark::DoNotOptimize(c.call);
            candidates += static_cast<int>(c.scores.size());
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            cpu.push_back(static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC);
        }
    }
    state.counters["calls"] = static_cast<double>(seconds.size());
    state.counters["candidates"] = seconds.empty() ? 0 : static_cast<double>(candidates) / seconds.size();
    state.counters["median_s"] = Median(seconds);
    state.counters["median_cpu_s"] = Median(cpu);
    state.counters["max_s"] = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
}
BENCHMARK(BM_ExpertCall)->Arg(24)->Arg(16)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond);

// One side's 26 cards of a board reviewed as kestrel-cli review does it: the board replayed
// through the engine, declarer's and dummy's cards judged. Each iteration a board of its own.
void BM_CoachReviewSide(benchmark::State& state) {
    kestrel::CoachConfig config;
    config.layouts = static_cast<int>(state.range(0));
    std::vector<kestrel::PbnBoard> boards;
    for (int hand = kFirstHand; hand < kFirstHand + kHands; ++hand)
        if (std::optional<kestrel::PbnBoard> b = SelfPlayedBoard(hand)) boards.push_back(*b);
    if (boards.empty()) state.SkipWithError("no board was played");
    std::vector<double> seconds, cpu;
    size_t next = 0;
    int cards = 0;
    for (auto _ : state) {
        if (boards.empty()) break;
        const kestrel::PbnBoard& b = boards[next++ % boards.size()];
        int declarer = kestrel::SeatFromLetter(b.declarer[0]);
        auto began = std::chrono::steady_clock::now();
        std::clock_t cpuBegan = std::clock();
        kestrel::cli::BoardReview review = kestrel::cli::ReviewBoard(b, 0, declarer, config);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        cpu.push_back(static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC);
        if (!review.why.empty()) state.SkipWithError(review.why.c_str());
        cards += static_cast<int>(review.cards.size());
    }
    state.counters["cards"] = cards;
    state.counters["median_s"] = Median(seconds);
    state.counters["median_cpu_s"] = Median(cpu);
    state.counters["max_s"] = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
}
BENCHMARK(BM_CoachReviewSide)->Arg(kestrel::kCoachLayouts)->Arg(32)->Arg(24)->Iterations(4)->Unit(benchmark::kSecond);

// A script whose condition about one deal in a hundred meets: a thousand deals from it through
// the game's own run of the generator, and the generator alone writing the same deals.
constexpr int kScriptDeals = 1000;
const std::string kScript = std::string(KESTREL_BENCH_DIR) + "/stayman_over_1nt.dlr";

void BM_ScriptDeals(benchmark::State& state) {
    std::string text, problem;
    if (!kestrel::ReadDealScript(kScript, text, problem)) state.SkipWithError(problem.c_str());
    std::uint64_t seed = 1;
    for (auto _ : state) {
        kestrel::DealScriptRun run;
        run.count = kScriptDeals;
        run.seed = seed++;
        kestrel::DealScriptResult r = kestrel::RunDealScript(text, run);
        if (r.boards.size() != static_cast<std::size_t>(kScriptDeals)) state.SkipWithError(r.problem.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kScriptDeals);
}
BENCHMARK(BM_ScriptDeals)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DealerAlone(benchmark::State& state) {
    const std::string program = kestrel::FindDealProgram();
    if (program.empty()) state.SkipWithError("the deal generator dealer is not installed");
    int seed = 1;
    for (auto _ : state) {
        const std::string command = program + " -s " + std::to_string(seed++) + " -p " +
                                    std::to_string(kScriptDeals) + " " + kScript + " > /dev/null";
        if (std::system(command.c_str()) != 0) state.SkipWithError("the deal generator failed");
    }
    state.SetItemsProcessed(state.iterations() * kScriptDeals);
}
BENCHMARK(BM_DealerAlone)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

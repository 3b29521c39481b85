// kestrel-cli review: the single-dummy verdict of every card one seat played (and its dummy's,
// when it declared) in the boards of a file. Each board is replayed through the engine as
// recorded, so the auction's meanings give each seat's shown ranges, and each card is judged
// from the view its player had when it was played.
#include <chrono>
#include <ctime>
#include <iostream>
#include <sstream>

#include "analysis/hand_record.h"
#include "bidding/auction.h"
#include "cli/review.h"

#include "cli/commands.h"
#include "cli/session.h"
#include "core/cards.h"
#include "core/state.h"
#include "core/text.h"
#include "game/flow.h"
#include "game/pbn_reader.h"

namespace kestrel::cli {

namespace {

// The board cannot be replayed as recorded: why.
struct ReplayStop {
    std::string why;
};
// The play record ends before the last trick: the replay stops there.
struct RecordEnds {};

// Plays the recorded calls and cards in place of the engine's.
class ReplayHost : public RecordingHost {
public:
    ReplayHost(const DealRecord& record, const std::vector<int>& recordedCalls)
        : record_(record), calls_(recordedCalls) {}

    bool SubstituteCall(int player, int& call) override {
        if (nextCall_ >= calls_.size()) throw ReplayStop{"the auction is not over after its last call"};
        int c = calls_[nextCall_++];
        if (!IsLegalCall(player, c))
            throw ReplayStop{"call " + std::to_string(nextCall_) + " (" + CallCode(c) + " by " + SeatLetter(player) +
                             ") is not legal here"};
        call = c;
        return true;
    }

    bool SubstituteCard(int player, int& card) override {
        if (nextCard_ == 0) CheckAuction();
        if (nextCard_ >= record_.play.size()) throw RecordEnds{};
        int c = record_.play[nextCard_++];
        if (G.CardOwner[c] != player)
            throw ReplayStop{"card " + std::to_string(nextCard_) + " (" + CardCode(c) + ") is not " +
                             SeatLetter(player) + "'s to play"};
        card = c;
        return true;
    }

    // After the flow ended by itself: the whole record was replayed.
    void CheckFinished() const {
        if (nextCall_ < calls_.size())
            throw ReplayStop{"the auction ended before call " + std::to_string(nextCall_ + 1) +
                             (G.BidRound > 7 ? " (the program records at most seven rounds)" : "")};
        if (G.Declarer == 0) throw ReplayStop{"the auction was passed out, the record has a contract"};
        if (nextCard_ < record_.play.size())
            throw ReplayStop{"the play stopped before card " + std::to_string(nextCard_ + 1)};
    }

private:
    // The auction must end in the contract the record played.
    void CheckAuction() const {
        if (nextCall_ < calls_.size()) throw ReplayStop{"the auction ended before call " + std::to_string(nextCall_ + 1)};
        DealRecord played;
        played.level = CallLevel(G.Contract);
        played.strain = CallStrain(G.Contract);
        played.doubled = G.DoubleState;
        played.declarer = G.Declarer;
        if (played.level != record_.level || played.strain != record_.strain || played.doubled != record_.doubled ||
            played.declarer != record_.declarer)
            throw ReplayStop{"the auction gives " + ContractText(played) + ", the record " + ContractText(record_)};
    }

    const DealRecord& record_;
    const std::vector<int>& calls_;
    std::size_t nextCall_ = 0, nextCard_ = 0;
};

// Removes the coach's capture when the review of a board ends, however it ends.
struct CaptureOff {
    ~CaptureOff() { SetCoachCapture(nullptr); }
};

// The hand number a board is replayed as: the layouts are seeded from it. The board's number
// when it has one the game could give (a self-played hand keeps its own), else its place in
// the file.
int HandNumberOf(const PbnBoard& b, std::size_t place) {
    std::optional<long long> n = ParseDecimal(b.board);
    if (n && *n >= 1 && *n <= 32767) return static_cast<int>(*n);
    return static_cast<int>(place % 32767) + 1;
}

// Replays the board with the capture on for the reviewed seat (and dummy when it declares).
// Leaves the captures in CoachCaptures(). Throws ReplayStop.
void ReplayBoard(const PbnBoard& b, std::size_t place, const DealRecord& r, const std::vector<int>& calls, int seat,
                 const CoachConfig& config) {
    ResetAllState();
    SetRubberPosition(r.vulnerable[1] ? 1 : 0, r.vulnerable[2] ? 1 : 0, 0, 0);
    SetExpertSides(0);
    G.HandNumber = HandNumberOf(b, place);
    SetCoachCapture([seat](int s) { return s == seat || (seat == G.Declarer && s == G.Dummy); }, config);
    ReplayHost host(r, calls);
    CardOwners owner{};
    for (int card = 1; card <= 52; ++card) owner[card] = r.owner[card];
    try {
        PlayPickedHand(owner, r.dealer, host);
        host.CheckFinished();
    } catch (const RecordEnds&) {
    }
}

// The counts of a board or of the whole file.
struct Counts {
    int cards = 0;
    int byKind[5] = {};  // by CardVerdictKind
    int ddCostly = 0;    // cards that cost a trick double dummy
    int unlucky = 0;     // of them, judged best or sound single dummy
    void Add(const CardJudgement& j) {
        cards++;
        byKind[static_cast<int>(j.verdict)]++;
        if (j.ddCost > 0) ddCostly++;
        if (j.Unlucky()) unlucky++;
    }
    void Add(const Counts& c) {
        cards += c.cards;
        for (int k = 0; k < 5; ++k) byKind[k] += c.byKind[k];
        ddCostly += c.ddCostly;
        unlucky += c.unlucky;
    }
    int Of(CardVerdictKind k) const { return byKind[static_cast<int>(k)]; }
};

constexpr CardVerdictKind kKinds[] = {CardVerdictKind::Best, CardVerdictKind::Sound, CardVerdictKind::Cost,
                                      CardVerdictKind::Forced, CardVerdictKind::None};

std::string CountsText(const Counts& c) {
    std::string t;
    for (CardVerdictKind k : kKinds) t += (t.empty() ? "" : ", ") + VerdictWord(k) + " " + std::to_string(c.Of(k));
    return t;
}

nlohmann::json CountsJson(const Counts& c) {
    nlohmann::json j = {{"cards", c.cards}};
    for (CardVerdictKind k : kKinds) j[VerdictWord(k)] = c.Of(k);
    j["doubleDummyCostly"] = c.ddCostly;
    j["unlucky"] = c.unlucky;
    return j;
}

std::string CardLine(const CardJudgement& j) {
    std::string t = "  trick " + std::to_string(j.trick) + ": " + SeatLetter(j.seat) + " " + CardCode(j.card) + " " +
                    j.VerdictWord() + ", double dummy cost " + (j.ddCost < 0 ? "unknown" : std::to_string(j.ddCost));
    if (j.Unlucky()) t += ", unlucky";
    return t + ": " + j.ColumnText() + "\n";
}

nlohmann::json CardJson(const CardJudgement& j) {
    nlohmann::json c = {{"trick", j.trick},
                        {"seat", std::string(1, SeatLetter(j.seat))},
                        {"card", CardCode(j.card)},
                        {"verdict", j.VerdictWord()},
                        {"singleDummy", j.ColumnText()},
                        {"doubleDummyCost", j.ddCost},
                        {"unlucky", j.Unlucky()},
                        {"layouts", j.layouts}};
    if (const CardScore* s = j.Score(j.card); s && j.layouts > 0) c["makes"] = s->makes;
    if (j.verdict == CardVerdictKind::Best || j.verdict == CardVerdictKind::Sound ||
        j.verdict == CardVerdictKind::Cost) {
        c["bestCard"] = CardCode(j.bestCard);
        c["bestMakes"] = j.Score(j.bestCard) ? j.Score(j.bestCard)->makes : 0;
        c["more"] = j.more;
    }
    return c;
}

std::string Seconds(double s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(s < 10 ? 2 : 1);
    out << s;
    return out.str();
}

}  // namespace

BoardReview ReviewBoard(const PbnBoard& b, std::size_t place, int seat, const CoachConfig& config) {
    BoardReview out;
    DealRecord& r = out.record;
    std::vector<int> calls;
    std::string& why = out.why;
    why = RecordFromPbn(b, r);
    if (why.empty() && r.play.empty()) why = "no play record";
    if (why.empty()) why = CheckRecord(r);
    if (why.empty()) why = AuctionFromPbn(b, calls);
    if (why.empty() && calls.size() > 28)
        why = "the auction has " + std::to_string(calls.size()) +
              " calls; the program records at most seven rounds (28 calls)";
    if (!why.empty()) return out;
    CaptureOff off;
    try {
        ReplayBoard(b, place, r, calls, seat, config);
    } catch (const ReplayStop& stop) {
        why = stop.why;
        return out;
    }
    for (const CoachCapture& c : CoachCaptures()) {
        // Declarer chooses dummy's cards: they are his, and the dummy has none of its own.
        bool mine = (c.seat == seat && seat != PartnerOf(r.declarer)) ||
                    (seat == r.declarer && c.seat == PartnerOf(r.declarer));
        if (mine) out.cards.push_back(JudgeCard(c.view, CoachSample(c, config), c.card, config));
    }
    return out;
}

void AddReviewCommand(CLI::App& app, Action& action) {
    struct Options {
        std::string pbn, seat;
        int layouts = kCoachLayouts;
        bool json = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "review", "The single-dummy verdict of every card a seat played in the boards of a file");
    cmd->add_option("--pbn", o->pbn, "The file of boards")->required();
    cmd->add_option("--seat", o->seat, "The seat reviewed: S, W, N or E (as declarer, with its dummy)")->required();
    AddNumberOption(cmd, "--layouts", o->layouts, 1, 1000, "Layouts each card is judged on");
    cmd->add_flag("--json", o->json, "Print one JSON object");
    action = [o]() {
        const int seat = ParseSeat(o->seat);
        PbnFile file = ReadPbnFile(o->pbn);
        if (!file.problem.empty()) throw CliError{"cannot review the boards of " + o->pbn + ": " + file.problem};
        const auto began = std::chrono::steady_clock::now();
        const std::clock_t cpuBegan = std::clock();
        CoachConfig config;
        config.layouts = o->layouts;
        std::vector<std::string> skips = file.errors;
        nlohmann::json boards = nlohmann::json::array();
        Counts total;
        int reviewed = 0;
        for (std::size_t place = 0; place < file.boards.size(); ++place) {
            const PbnBoard& b = file.boards[place];
            BoardReview review = ReviewBoard(b, place, seat, config);
            if (!review.why.empty()) {
                skips.push_back(b.name + ": " + review.why);
                continue;
            }
            const DealRecord& r = review.record;
            const std::vector<CardJudgement>& judged = review.cards;
            reviewed++;
            Counts counts;
            for (const CardJudgement& j : judged) counts.Add(j);
            total.Add(counts);
            const bool dummy = seat == PartnerOf(r.declarer);
            if (o->json) {
                nlohmann::json cards = nlohmann::json::array();
                for (const CardJudgement& j : judged) cards.push_back(CardJson(j));
                nlohmann::json board = {{"board", b.name},
                                        {"contract", ContractText(r)},
                                        {"declarer", std::string(1, SeatLetter(r.declarer))},
                                        {"cards", cards},
                                        {"counts", CountsJson(counts)}};
                if (dummy) board["dummy"] = true;
                if (r.play.size() < 52) board["playEnds"] = PlayEndText(r.play.size());
                boards.push_back(board);
            } else {
                std::string out = EscapeForMessage(b.name) + ": " + ContractText(r) + "\n";
                if (dummy) out += "  " + std::string(1, SeatLetter(seat)) + " was dummy: declarer chose its cards, it had none of its own\n";
                if (r.play.size() < 52) out += "  the play record ends " + PlayEndText(r.play.size()) + "\n";
                for (const CardJudgement& j : judged) out += CardLine(j);
                out += "  " + CountsText(counts) + "\n\n";
                std::cout << out;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // The processor time too: on a shared machine the time taken says little alone.
        const double cpu = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
        // Each on its one line, whatever the file holds.
        for (const std::string& s : skips) std::cerr << "skipped " << EscapeForMessage(s) << "\n";
        const int costly = total.Of(CardVerdictKind::Cost);
        if (o->json) {
            nlohmann::json skipped = nlohmann::json::array();
            for (const std::string& s : skips) skipped.push_back(s);
            nlohmann::json totals = CountsJson(total);
            totals["boards"] = reviewed;
            nlohmann::json j = {{"seat", std::string(1, SeatLetter(seat))},
                                {"layouts", o->layouts},
                                {"boards", boards},
                                {"skipped", skipped},
                                {"totals", totals},
                                {"seconds", seconds},
                                {"cpuSeconds", cpu}};
            // Names from the file may be anything: bytes that are not UTF-8 are replaced.
            std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else {
            std::ostringstream out;
            out << "Totals: " << reviewed << (reviewed == 1 ? " board, " : " boards, ") << total.cards
                << (total.cards == 1 ? " card" : " cards") << "\n";
            out << "  " << CountsText(total) << "\n";
            out << "  cost a trick double dummy: " << total.ddCostly << "; of them judged best or sound single dummy "
                << "(unlucky): " << total.unlucky << "\n";
            out << "  judged costly single dummy: " << costly << "\n";
            out << "time: " << Seconds(seconds) << " s (processor " << Seconds(cpu) << " s)";
            if (total.cards > 0)
                out << ", " << Seconds(seconds / total.cards) << " s a card (processor " << Seconds(cpu / total.cards)
                    << " s)";
            out << "\n";
            std::cout << out.str();
        }
        return reviewed > 0 ? 0 : 1;
    };
}

}  // namespace kestrel::cli

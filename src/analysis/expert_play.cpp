#include "analysis/expert_play.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>

#include "analysis/auction_replay.h"
#include "analysis/claim.h"
#include "bidding/evaluation.h"
#include "core/cards.h"
#include "defence/leads.h"
#include "game/flow.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "core/thinking.h"

namespace kestrel {

namespace {

int HighCardPoints(int card) { return std::max(0, CardRank(card) - Ten); }

// The seats whose cards the sampler deals, and how many each still holds.
struct Hidden {
    std::vector<int> seats;
    int count[5] = {};
};

Hidden HiddenSeats(const ExpertView& v) {
    Hidden h;
    for (int card = 1; card <= 52; ++card)
        if (v.position.owner[card] != 0 && !v.visible[v.position.owner[card]]) h.count[v.position.owner[card]]++;
    for (int seat = 1; seat <= 4; ++seat)
        if (!v.visible[seat] && h.count[seat] > 0) h.seats.push_back(seat);
    return h;
}

// One deal of the unseen cards: the cards with fewest possible holders first, each given to a
// possible holder with a chance in proportion to the room left in its hand (uniform over the
// deals that keep the voids when two seats are hidden). False when the voids leave no room.
bool DealOnce(const ExpertView& v, const Hidden& h, DealRandom& rng, Layout& out) {
    std::copy(v.position.owner, v.position.owner + 53, out.owner);
    std::vector<std::pair<int, int>> cards;  // (holders, card) of the unseen cards
    for (int card = 1; card <= 52; ++card) {
        int seat = v.position.owner[card];
        if (seat == 0 || v.visible[seat]) continue;
        int holders = 0;
        for (int s : h.seats) holders += v.voidIn[s][CardSuit(card)] ? 0 : 1;
        cards.emplace_back(holders, card);
    }
    // A random order, then the most constrained cards first.
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[static_cast<size_t>(rng.Rnd() * static_cast<double>(i))]);
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int room[5];
    std::copy(h.count, h.count + 5, room);
    for (const auto& [holders, card] : cards) {
        int total = 0;
        for (int s : h.seats)
            if (!v.voidIn[s][CardSuit(card)]) total += room[s];
        if (total == 0) return false;
        int pick = static_cast<int>(rng.Rnd() * total);
        for (int s : h.seats) {
            if (v.voidIn[s][CardSuit(card)]) continue;
            if (pick < room[s]) {
                out.owner[card] = s;
                room[s]--;
                break;
            }
            pick -= room[s];
        }
    }
    return true;
}

std::string Average(int sum, int of) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", of > 0 ? static_cast<double>(sum) / of : 0.0);
    return text;
}

}  // namespace

std::string PercentText(int n, int of) {
    return std::to_string(of > 0 ? (n * 100 + of / 2) / of : 0) + "%";
}

std::string CardWords(int card) {
    static const char* honours[] = {"jack", "queen", "king", "ace"};
    int rank = CardRank(card);
    std::string r = rank >= Jack ? honours[rank - Jack] : std::to_string(rank + 1);
    return "the " + r + " of " + SuitWord(CardSuit(card));
}

bool FitsAuction(const ExpertView& v, const Layout& layout, Relaxed level) {
    if (level == Relaxed::Auction) return true;
    for (int seat = 1; seat <= 4; ++seat) {
        if (v.visible[seat]) continue;
        int points = 0, length[5] = {};
        for (int card = 1; card <= 52; ++card) {
            int holder = v.position.owner[card] == 0 ? v.dealt[card] : layout.owner[card];
            if (holder != seat) continue;
            points += HighCardPoints(card);
            length[CardSuit(card)]++;
        }
        if (level == Relaxed::None && (points < v.minPoints[seat] || points > v.maxPoints[seat])) return false;
        for (int suit = 1; suit <= 4; ++suit)
            if (length[suit] < v.minLength[seat][suit]) return false;
    }
    return true;
}

std::vector<Layout> SampleLayouts(const ExpertView& v, int wanted, int attempts, Relaxed level,
                                  std::uint64_t seed, const LayoutCheck& check) {
    std::vector<Layout> out;
    Hidden h = HiddenSeats(v);
    DealRandom rng;
    rng.Seed(seed);
    Layout layout;
    bool checked = check && level != Relaxed::Auction;
    for (int n = 0; n < attempts && static_cast<int>(out.size()) < wanted; ++n)
        if (DealOnce(v, h, rng, layout) && FitsAuction(v, layout, level) && (!checked || check(layout)))
            out.push_back(layout);
    return out;
}

namespace {

// The layouts a choice asks for, and the fewest it makes do with.
struct LayoutCount {
    int wanted, least;
};
LayoutCount LayoutsWanted(const ExpertConfig& config) {
    if (config.fixedLayouts > 0) return {config.fixedLayouts, config.fixedLayouts};
    return {std::max(config.minLayouts, config.maxLayouts), config.minLayouts};
}

}  // namespace

LayoutSample SampleForChoice(const ExpertView& v, const ExpertConfig& config, const LayoutCheck& check) {
    const auto [wanted, least] = LayoutsWanted(config);
    LayoutSample sample;
    for (Relaxed level : {Relaxed::None, Relaxed::Points, Relaxed::Auction}) {
        if (level == Relaxed::Points && !config.relaxPoints) continue;
        sample.relaxed = level;
        sample.layouts = SampleLayouts(v, wanted, config.attemptsPerLayout * wanted, level, v.seed, check);
        if (static_cast<int>(sample.layouts.size()) >= least) break;
    }
    return sample;
}

const CardScore* ExpertChoice::Score(int c) const {
    for (const CardScore& s : scores)
        if (s.card == c) return &s;
    return nullptr;
}

std::string ExpertChoice::Text(const std::string& rulesWhy) const {
    if (card == 0) return rulesWhy;
    if (openingLead) return LeadText(rulesWhy);
    std::string fit = relaxed == Relaxed::None     ? "that fit the auction and the play so far"
                      : relaxed == Relaxed::Points ? "that fit the play so far and the suit lengths the auction "
                                                     "shows (too few fit the points shown as well)"
                                                   : "that fit the play so far (too few fit the auction as well)";
    std::string goal = declaringSide ? "makes the contract" : "sets the contract";
    const CardScore* mine = Score(card);
    const CardScore* rules = Score(rulesCard);
    std::string t = "In " + std::to_string(layouts) + " layouts " + fit + ", " + CardWords(card);
    if (card == rulesCard || !rules) {
        t += (card == rulesCard ? ", the rules' choice too, " : " ") + goal + " in " + std::to_string(mine->makes) +
             " (" + PercentText(mine->makes, layouts) + ").";
    } else {
        t += " " + goal + " in " + std::to_string(mine->makes) + " (" + PercentText(mine->makes, layouts) +
             "); the rules' choice, " + CardWords(rulesCard) + ", in " + std::to_string(rules->makes) + " (" +
             PercentText(rules->makes, layouts) + ").";
        if (mine->makes <= rules->makes)
            t += " It takes " + Average(mine->tricks, layouts) + " of the " + std::to_string(tricksLeft) +
                 " tricks left on average, the rules' choice " + Average(rules->tricks, layouts) + ".";
    }
    if (!rulesWhy.empty()) t += " The rules say: " + rulesWhy;
    return t;
}

std::string ExpertChoice::LeadText(const std::string& rulesWhy) const {
    std::string fit = relaxed == Relaxed::None     ? "that fit the auction"
                      : relaxed == Relaxed::Points ? "that fit the suit lengths the auction shows (too few fit the "
                                                     "points shown as well)"
                                                   : "of the hidden hands (too few fit the auction)";
    const CardScore* mine = Score(card);
    const CardScore* rules = Score(rulesCard);
    auto sets = [this](const CardScore& s, const char* what) {
        return std::string("sets ") + what + " in " + std::to_string(s.makes) + " (" + PercentText(s.makes, layouts) + ")";
    };
    std::string t = "In " + std::to_string(layouts) + " layouts " + fit + ", ";
    if (card == rulesCard || !rules) {
        t += (card == rulesCard ? "the rules' lead, " : "leading ") + CardWords(card) + ", " +
             sets(*mine, "the contract") + ".";
    } else {
        t += "leading " + CardWords(card) + " " + sets(*mine, "the contract") + "; the rules would have led " +
             CardWords(rulesCard) + ", which " + sets(*rules, "it") + ".";
        if (mine->makes <= rules->makes)
            t += " The defence takes " + Average(mine->tricks, layouts) + " of the 13 tricks on average after it, " +
                 Average(rules->tricks, layouts) + " after the rules' lead.";
    }
    if (!rulesWhy.empty()) t += " The rules say: " + rulesWhy;
    return t;
}

ExpertChoice ChooseExpertCard(const ExpertView& v, int rulesCard, const ExpertConfig& config) {
    return ChooseExpertCard(v, rulesCard, config, SampleForChoice(v, config));
}

ExpertChoice ChooseExpertCard(const ExpertView& v, int rulesCard, const ExpertConfig& config,
                              const LayoutSample& sample) {
    ExpertChoice out;
    out.rulesCard = rulesCard;
    int seat = SeatToPlay(v.position);
    out.declaringSide = SideOf(seat) == SideOf(v.declarer);
    int held = 0;
    for (int card = 1; card <= 52; ++card) held += v.position.owner[card] != 0 ? 1 : 0;
    out.tricksLeft = (held + static_cast<int>(v.position.trick.size())) / 4;
    int need = out.declaringSide ? 6 + v.level - v.declarerTricks : 8 - v.level - v.defenderTricks;

    const std::vector<Layout>& layouts = sample.layouts;
    out.relaxed = sample.relaxed;
    if (layouts.empty()) return out.error = "no layout fits the play so far", out;

    auto start = std::chrono::steady_clock::now();
    auto cancelled = [&out] {
        out.card = 0;
        out.scores.clear();
        return out.error = "cancelled", out;
    };
    // A few layouts at a time, solved on every core; the budget and a cancel are looked at
    // between them.
    const size_t chunk = config.fixedLayouts > 0 ? 8 : 4;
    for (size_t first = 0; first < layouts.size(); first += chunk) {
        if (config.cancel && config.cancel->load()) return cancelled();
        std::vector<PlayPosition> positions;
        for (size_t i = first; i < std::min(layouts.size(), first + chunk); ++i) {
            positions.push_back(v.position);
            std::copy(layouts[i].owner, layouts[i].owner + 53, positions.back().owner);
        }
        const std::vector<CardTricks> answers = SolveAllCards(positions, config.cancel);
        if (answers.size() != positions.size()) return cancelled();
        for (const CardTricks& solved : answers) {
            if (!solved.error.empty()) return out.error = solved.error, out;
            if (out.scores.empty()) {
                for (const auto& [card, tricks] : solved.cards) out.scores.push_back({card, 0, 0});
                std::sort(out.scores.begin(), out.scores.end(),
                          [](const CardScore& a, const CardScore& b) { return a.card < b.card; });
                if (out.scores.size() < 2) return out.scores.clear(), out;  // nothing to choose
            }
            for (const auto& [card, tricks] : solved.cards)
                for (CardScore& s : out.scores)
                    if (s.card == card) {
                        s.tricks += tricks;
                        s.makes += tricks >= need ? 1 : 0;
                        int declarers = v.declarerTricks + (out.declaringSide ? tricks : out.tricksLeft - tricks);
                        int score = ContractValue(v, declarers);
                        s.score += out.declaringSide ? score : -score;
                    }
            out.layouts++;
        }
        if (config.fixedLayouts > 0) continue;
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (out.layouts >= config.minLayouts && spent >= config.budgetSeconds) break;
    }
    out.card = BestCard(out.scores, rulesCard);
    return out;
}

int BestCard(const std::vector<CardScore>& scores, int rulesCard) {
    if (scores.empty()) return 0;
    // The highest expected score for the side, in which making or setting the contract weighs
    // most and the tricks after; then most layouts made (or set), then most tricks.
    auto better = [](const CardScore& a, const CardScore& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.makes != b.makes ? a.makes > b.makes : a.tricks > b.tricks;
    };
    const CardScore* best = &scores.front();
    for (const CardScore& s : scores)
        if (better(s, *best)) best = &s;
    for (const CardScore& s : scores)
        if (s.card == rulesCard && !better(*best, s)) return rulesCard;
    return best->card;
}

int ContractValue(const ExpertView& v, int declarerTricks) {
    return RubberValue(v.rubber, SideOf(v.declarer), v.level, v.position.trump, v.doubled, declarerTricks);
}

void ShownByAuction(ExpertView& v, const AuctionMargins& m) {
    for (int s = 1; s <= 4; ++s) {
        const SeatInfoRec& info = G.SeatInfo[s];
        if (info.ShownMaxPoints > 0) {
            v.minPoints[s] = std::max(0, info.ShownMinPoints - m.pointsBelow);
            v.maxPoints[s] = std::max(info.ShownMaxPoints + m.pointsAbove, v.minPoints[s]);
        }
        for (int suit = 1; suit <= 4; ++suit)
            v.minLength[s][suit] = std::clamp(G.SuitInfo[s][suit].ShownLength - m.lengthShort, 0, 13);
    }
}

ExpertView ExpertViewFromState(int seat) {
    ExpertView v;
    const int side = SideOf(G.Declarer);
    v.position = PositionFromState();
    std::copy(G.CardOwner, G.CardOwner + 53, v.dealt);
    int trick = G.TricksPlayed + 1;
    // Declarer chooses dummy's cards too; the dummy is on the table once the lead is made.
    int viewer = seat == G.Dummy ? G.Declarer : seat;
    v.visible[viewer] = true;
    if (G.TricksPlayed > 0 || !v.position.trick.empty()) v.visible[G.Dummy] = true;
    // The voids shown in the play: a seat that did not follow to the suit led.
    for (int t = 1; t <= trick && t <= 13; ++t) {
        int leader = G.TrickLeader[t];
        if (leader == 0 || G.PlayedCard[leader][t] == 0) continue;
        int led = CardSuit(G.PlayedCard[leader][t]);
        for (int s = 1; s <= 4; ++s)
            if (G.PlayedCard[s][t] != 0 && CardSuit(G.PlayedCard[s][t]) != led) v.voidIn[s][led] = true;
    }
    // In self-play the real cards broke the bare ranges in about three decisions in ten, with
    // the default margins in about one in twenty-five.
    ShownByAuction(v);
    v.declarer = G.Declarer;
    v.level = CallLevel(G.Contract);
    v.doubled = G.DoubleState;
    v.rubber = RubberPositionNow();
    v.declarerTricks = G.TricksWon[side];
    v.defenderTricks = G.TricksWon[3 - side];
    v.seed = static_cast<std::uint64_t>(G.HandNumber) * 1000003ULL + static_cast<std::uint64_t>(trick) * 8 +
             v.position.trick.size();
    return v;
}

namespace {

// The state in which the rules chose a computer seat's opening lead, and the lead.
struct OpeningLeadNote {
    std::unique_ptr<GameState> state;
    int leader = 0;
    int card = 0;
};

OpeningLeadNote& LeadNote() {
    static OpeningLeadNote note;
    return note;
}

// The fields the evaluation at the deal gives a seat and a suit; the auction's stay as they are.
void TakeHandEvaluation(const SeatInfoRec& from, SeatInfoRec& to) {
    to.Points = from.Points;
    to.HighCardPoints = from.HighCardPoints;
    to.QuickTrickHalves = from.QuickTrickHalves;
    to.BiddableSuits = from.BiddableSuits;
    to.MainSuit = from.MainSuit;
    to.SecondSuit = from.SecondSuit;
    to.ThirdSuit = from.ThirdSuit;
    to.DummyPoints = from.DummyPoints;
    to.Aces = from.Aces;
    to.Kings = from.Kings;
}

void TakeHandEvaluation(const SuitInfoRec& from, SuitInfoRec& to) {
    to.Length = from.Length;
    to.HighCardPoints = from.HighCardPoints;
    to.Honours = from.Honours;
    to.Biddability = from.Biddability;
    to.DealBiddability = from.DealBiddability;
    to.QuickTrickHalves = from.QuickTrickHalves;
    to.HonourTrickHalves = from.HonourTrickHalves;
}

}  // namespace

void DealAndEvaluate(const GameState& kept, const int* owner, bool asDealt) {
    G = kept;
    if (asDealt) {
        ResetHandState();
    } else {
        // The evaluation starts where the deal starts it: at the seat's aggressiveness.
        for (int s = 1; s <= 4; ++s) {
            G.SeatInfo[s] = {};
            G.SeatInfo[s].Points = G.Aggressiveness[s] - 2;
            for (int suit = 0; suit <= 4; ++suit) G.SuitInfo[s][suit] = {};
        }
    }
    std::copy(owner + 1, owner + 53, G.CardOwner + 1);
    RebuildHandsInCardOrder();
    EvaluateHands();
}

void DealIntoState(const GameState& kept, const int* owner, const bool reevaluate[5]) {
    DealAndEvaluate(kept, owner, false);
    for (int s = 1; s <= 4; ++s) {
        SeatInfoRec seat = kept.SeatInfo[s];
        SuitInfoRec suits[5];
        for (int suit = 0; suit <= 4; ++suit) suits[suit] = kept.SuitInfo[s][suit];
        if (reevaluate[s]) {
            TakeHandEvaluation(G.SeatInfo[s], seat);
            for (int suit = 0; suit <= 4; ++suit) TakeHandEvaluation(G.SuitInfo[s][suit], suits[suit]);
        }
        G.SeatInfo[s] = seat;
        for (int suit = 0; suit <= 4; ++suit) G.SuitInfo[s][suit] = suits[suit];
    }
}

namespace {

// The card the rules would have led in the state kept at the opening lead had the cards been
// dealt as `owner` says (a seat for each of the 52 cards). The game state is put back.
int RulesLeadFrom(const OpeningLeadNote& note, const int* owner) {
    GameStateKeeper keeper;
    bool reevaluate[5] = {};
    reevaluate[note.leader] = true;
    DealIntoState(*note.state, owner, reevaluate);
    return CardTheRulesChoose(OpeningLead);
}

}  // namespace

void NoteOpeningLead(int leader, int card) {
    OpeningLeadNote& note = LeadNote();
    note.state.reset();
    // The user's own lead, or the expert's, tells nothing of the rules.
    if (card == 0 || UserPlaysSeat(leader)) return;
    note.state = std::make_unique<GameState>(G);
    note.leader = leader;
    note.card = card;
}

LayoutCheck OpeningLeadCheck(const ExpertView& v) {
    const OpeningLeadNote& note = LeadNote();
    if (!note.state || v.visible[note.leader]) return {};
    // The note is of this deal, and the card on the table is the one noted.
    if (!std::equal(v.dealt + 1, v.dealt + 53, note.state->CardOwner + 1)) return {};
    if (G.PlayedCard[note.leader][1] != note.card) return {};
    // From the real hand the rules lead that card, or something else chose it and it tells nothing.
    if (RulesLeadFrom(note, v.dealt) != note.card) return {};
    std::array<int, 53> dealt;
    std::copy(v.dealt, v.dealt + 53, dealt.begin());
    return [&note, dealt](const Layout& layout) {
        int owner[53] = {};
        for (int card = 1; card <= 52; ++card) owner[card] = layout.owner[card] != 0 ? layout.owner[card] : dealt[card];
        return RulesLeadFrom(note, owner) == note.card;
    };
}

LayoutCheck AuctionReplayCheck(const ExpertView& v, int kept) {
    auto before = std::make_shared<const GameState>(G);
    std::array<int, 53> dealt;
    std::copy(v.dealt, v.dealt + 53, dealt.begin());
    return [before, dealt, kept](const Layout& layout) {
        int owner[53] = {};
        for (int card = 1; card <= 52; ++card) owner[card] = layout.owner[card] != 0 ? layout.owner[card] : dealt[card];
        ReplayScope scope;
        return ReplayOnLayout(*before, owner, 0, kept, scope.Silent());
    };
}

LayoutSample SampleForPlay(const ExpertView& v, const ExpertConfig& config, int viewer) {
    const LayoutCheck lead = OpeningLeadCheck(v);
    if (!config.replayAuction) return SampleForChoice(v, config, lead);
    const auto [wanted, least] = LayoutsWanted(config);
    const LayoutCheck replay = AuctionReplayCheck(v, viewer);
    // The lead's check first: it asks the rules one card, the replay every call.
    LayoutSample sample;
    sample.layouts = SampleLayouts(v, wanted, config.replayAttempts * wanted, Relaxed::None, v.seed,
                                   [&](const Layout& l) { return (!lead || lead(l)) && replay(l); });
    sample.replayed = static_cast<int>(sample.layouts.size());
    if (static_cast<int>(sample.layouts.size()) >= least) return sample;
    // Too few: the rest from the layouts that fit the auction's ranges, the replayed ones kept.
    LayoutSample rest = SampleForChoice(v, config, lead);
    sample.relaxed = rest.relaxed;
    for (const Layout& l : rest.layouts) {
        if (static_cast<int>(sample.layouts.size()) >= wanted) break;
        auto same = [&l](const Layout& k) { return std::equal(l.owner, l.owner + 53, k.owner); };
        if (std::none_of(sample.layouts.begin(), sample.layouts.end(), same)) sample.layouts.push_back(l);
    }
    return sample;
}

namespace {

int& Sides() {
    static int sides = 0;
    return sides;
}

}  // namespace

int ExpertSides() { return Sides(); }

ExpertStats& ExpertPlayStats() {
    static ExpertStats stats;
    return stats;
}

int ParseExpertSides(const std::string& text) {
    if (text == "NS") return 1;
    if (text == "EW") return 2;
    if (text == "all") return 3;
    if (text == "declarer") return 4;
    if (text == "defence") return 8;
    if (text == "none") return 0;
    return -1;
}

void SetExpertSides(int sides, const ExpertConfig& config) {
    Sides() = sides;
    if (sides == 0) {
        SetCardAdviser(nullptr);
        return;
    }
    SetCardAdviser([config](int player, int& card) {
        if (G.Declarer == 0 || G.Dummy == 0) return;
        bool declaring = SideOf(player) == SideOf(G.Declarer);
        int bits = ExpertSides();
        const bool expert = (bits & SideOf(player)) || (bits & (declaring ? 4 : 8));
        // The rules' opening lead is kept for what it tells the other seats; the expert's
        // tells nothing of the rules.
        const bool openingLead = G.TricksPlayed == 0 && G.PlayedCard[G.Leader][1] == 0;
        if (openingLead) NoteOpeningLead(player, expert ? 0 : card);
        if (!expert) return;
        const ExpertView view = ExpertViewFromState(player);
        const int rulesCard = card;
        auto began = std::chrono::steady_clock::now();
        const std::clock_t cpuBegan = std::clock();
        // Sampled here: the auction's and the opening lead's checks work on the game state,
        // which belongs to this thread. The search may take a while: the game goes on serving
        // the user meanwhile. A take-back then drops it, and no card is played.
        const LayoutSample sample = SampleForPlay(view, config, player == G.Dummy ? G.Declarer : player);
        ExpertChoice choice;
        bool finished = ThinkWhileWaiting([&](const std::atomic<bool>& cancel) {
            ExpertConfig c = config;
            c.cancel = &cancel;
            choice = ChooseExpertCard(view, rulesCard, c, sample);
        });
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ExpertStats& stats = ExpertPlayStats();
        stats.seconds += spent;
        stats.cpuSeconds += static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
        if (!finished) {
            card = 0;
            return;
        }
        if (choice.card == 0) return;
        stats.cards++;
        if (openingLead) stats.leads++, stats.leadSeconds += spent;
        stats.layouts += choice.layouts;
        stats.replayed += std::min(sample.replayed, choice.layouts);
        stats.toppedUp += sample.replayed < static_cast<int>(sample.layouts.size()) ? 1 : 0;
        choice.openingLead = openingLead;
        G.WhyText = choice.Text(G.WhyText);
        card = choice.card;
    });
}

}  // namespace kestrel

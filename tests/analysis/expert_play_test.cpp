#include "analysis/expert_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "core/cards.h"
#include "core/errors.h"
#include "game/flow.h"
#include "core/random.h"
#include "game/rewind.h"
#include "core/thinking.h"
#include "analysis/ending.h"
#include "test_util.h"

namespace kestrel::test {

namespace {

ExpertConfig Fixed(int layouts) {
    ExpertConfig c;
    c.fixedLayouts = layouts;
    return c;
}

// West to lead against 4NT by South, declarer with 8 tricks and the defence with 3: the ace of
// spades sets the contract, the 2 of hearts lets declarer take both tricks.
ExpertView CashOutEnding() {
    return Ending({{West, "SA"}, {West, "H2"}, {North, "HA"}, {North, "DA"},
                   {South, "CK"}, {South, "CQ"}, {East, "DK"}, {East, "DQ"}},
                  NoTrump, West, {}, South, 4, 8, 3);
}

}  // namespace

// The sampler keeps the seen cards where they are, never gives a card to a seat void in its suit,
// gives every hidden seat the number of cards it still holds, and keeps an exact point range.
TEST(ExpertSampler, NeverDealsASeenCardOrBreaksAVoid) {
    DealRandom rng;
    rng.Seed(2026);
    int positions = 0, voids = 0;
    for (int n = 0; n < 120; ++n) {
        // A random deal, then a random legal play of some cards, South declaring.
        int owner[53];
        std::vector<int> pack;
        for (int c = 1; c <= 52; ++c) pack.push_back(c);
        for (size_t i = pack.size(); i > 1; --i)
            std::swap(pack[i - 1], pack[static_cast<size_t>(rng.Rnd() * static_cast<double>(i))]);
        for (int i = 0; i < 52; ++i) owner[pack[i]] = i / 13 + 1;
        ExpertView v;
        std::copy(owner, owner + 53, v.dealt);
        std::copy(owner, owner + 53, v.position.owner);
        v.position.trump = 1 + n % 5;
        v.position.leader = West;
        v.declarer = South;
        v.level = 3;
        int cards = 1 + static_cast<int>(rng.Rnd() * 44);
        for (int k = 0; k < cards; ++k) {
            int seat = SeatToPlay(v.position);
            std::vector<int> legal, all;
            for (int c = 1; c <= 52; ++c) {
                if (v.position.owner[c] != seat) continue;
                all.push_back(c);
                if (!v.position.trick.empty() && CardSuit(c) == CardSuit(v.position.trick[0])) legal.push_back(c);
            }
            if (legal.empty()) {
                legal = all;
                if (!v.position.trick.empty()) v.voidIn[seat][CardSuit(v.position.trick[0])] = true;
            }
            int c = legal[static_cast<size_t>(rng.Rnd() * static_cast<double>(legal.size()))];
            v.position.owner[c] = 0;
            v.position.trick.push_back(c);
            if (v.position.trick.size() == 4) {
                auto& t = v.position.trick;
                v.position.leader = TrickWinnerOf({t[0], t[1], t[2], t[3]}, v.position.leader, v.position.trump);
                t.clear();
            }
        }
        int seat = SeatToPlay(v.position);
        v.visible[seat == North ? South : seat] = true;
        v.visible[North] = true;
        // One hidden seat's points pinned to the truth.
        int pinned = !v.visible[West] ? West : East, points = 0;
        for (int c = 1; c <= 52; ++c)
            if (owner[c] == pinned) points += std::max(0, CardRank(c) - Ten);
        v.minPoints[pinned] = v.maxPoints[pinned] = points;
        std::vector<Layout> layouts = SampleLayouts(v, 10, 4000, Relaxed::None, 100 + n);
        ASSERT_FALSE(layouts.empty()) << "position " << n;  // the real layout fits, so others do
        ++positions;
        for (const Layout& l : layouts) {
            int count[5] = {}, real[5] = {}, dealtPoints = 0;
            for (int c = 1; c <= 52; ++c) {
                int o = v.position.owner[c];
                if (o == 0 || v.visible[o]) {
                    ASSERT_EQ(l.owner[c], o) << "a seen or played card moved, position " << n;
                    continue;
                }
                ASSERT_FALSE(v.visible[l.owner[c]]) << "an unseen card dealt to a seen hand";
                ASSERT_FALSE(v.voidIn[l.owner[c]][CardSuit(c)]) << "a void broken, position " << n;
                count[l.owner[c]]++;
                real[o]++;
            }
            for (int s = 1; s <= 4; ++s) EXPECT_EQ(count[s], real[s]);
            for (int c = 1; c <= 52; ++c)
                if ((v.position.owner[c] == 0 ? owner[c] : l.owner[c]) == pinned)
                    dealtPoints += std::max(0, CardRank(c) - Ten);
            EXPECT_EQ(dealtPoints, points);
        }
        for (int s = 1; s <= 4; ++s)
            for (int suit = 1; suit <= 4; ++suit) voids += v.voidIn[s][suit] ? 1 : 0;
    }
    EXPECT_EQ(positions, 120);
    EXPECT_GT(voids, 50);  // the positions did test voids
}

// A defender who must cash his ace before declarer takes the rest: West to lead against 4NT,
// the defence needing one of the last two tricks.
TEST(ExpertCard, DefenderCashesOut) {
    ExpertView v = CashOutEnding();
    v.visible[West] = v.visible[North] = true;
    ExpertChoice c = ChooseExpertCard(v, Card("H2"), Fixed(20));
    EXPECT_EQ(c.card, Card("SA"));
    EXPECT_EQ(c.Text("Lead partner's suit."),
              "In 20 layouts that fit the auction and the play so far, the ace of spades sets the contract in "
              "20 (100%); the rules' choice, the 2 of hearts, in 0 (0%). The rules say: Lead partner's suit.");
}

// The same ending with every hand in view, so each of the 20 layouts is the real one: the
// scores summed are what the result is worth to the defence in the rubber, by vulnerability,
// doubling and the declaring side's part score. The ace sets 4NT by one trick; the 2 lets
// declarer make it, a game (and with the declaring side vulnerable, the rubber: 750 less the
// game it held).
TEST(ExpertCard, ScoresAreTheResultsWorthInTheRubber) {
    struct Case {
        bool vulnerable;
        int doubled;
        int partScore;
        long ace, two;  // per layout
    } cases[] = {{false, 0, 0, 50, -430},
                 {true, 0, 0, 100, -580},
                 {false, 1, 0, 100, -610},
                 {true, 2, 0, 400, -970},
                 {false, 0, 60, 50, -330}};
    for (const Case& k : cases) {
        ExpertView v = CashOutEnding();
        for (int seat = 1; seat <= 4; ++seat) v.visible[seat] = true;
        v.rubber.vulnerable[SideOf(v.declarer)] = k.vulnerable;
        v.rubber.partScore[SideOf(v.declarer)] = k.partScore;
        v.doubled = k.doubled;
        ExpertChoice c = ChooseExpertCard(v, Card("H2"), Fixed(20));
        ASSERT_EQ(c.layouts, 20);
        EXPECT_EQ(c.Score(Card("SA"))->score, 20 * k.ace) << k.vulnerable << k.doubled;
        EXPECT_EQ(c.Score(Card("H2"))->score, 20 * k.two) << k.vulnerable << k.doubled;
        EXPECT_EQ(c.card, Card("SA"));
    }
}

// The choice among the cards' sums: the expected score first, so a card that makes the
// contract in one layout fewer but brings redoubled overtricks in the others is preferred;
// then the layouts made, then the tricks; the rules' card among equals, else the first.
TEST(ExpertCard, BestCardWeighsTheScoreBeforeTheLayoutsMade) {
    struct Case {
        std::vector<CardScore> scores;
        int rules;
        int best;
    } cases[] = {
        {{{1, 20, 140, 15200}, {2, 19, 190, 36840}}, 1, 2},
        {{{1, 20, 140, 9000}, {2, 19, 190, 9000}}, 2, 1},
        {{{1, 19, 150, 9000}, {2, 19, 140, 9000}}, 2, 1},
        {{{1, 19, 150, 9000}, {2, 19, 150, 9000}}, 2, 2},
        {{{1, 19, 150, 9000}, {2, 19, 150, 9000}}, 3, 1},
        {{}, 1, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(BestCard(k.scores, k.rules), k.best) << k.rules;
}

// Dummy's ace must overtake declarer's king, or the spades are blocked: 3NT, the last three
// tricks all needed, South led the king and West followed.
TEST(ExpertCard, DummyUnblocks) {
    ExpertView v = Ending({{South, "H2"}, {South, "H3"}, {North, "SA"}, {North, "SQ"}, {North, "SJ"},
                           {West, "C5"}, {West, "D5"}, {East, "CA"}, {East, "DA"}, {East, "HA"}},
                          NoTrump, South, {"SK", "S4"}, South, 3, 6, 4);
    v.visible[South] = v.visible[North] = true;
    ExpertChoice c = ChooseExpertCard(v, Card("SJ"), Fixed(20));
    EXPECT_EQ(c.card, Card("SA"));
    EXPECT_TRUE(c.declaringSide);
    EXPECT_EQ(c.Text(""), "In 20 layouts that fit the auction and the play so far, the ace of spades makes the "
                          "contract in 20 (100%); the rules' choice, the jack of spades, in 0 (0%).");
}

// A two-way finesse the auction places: 3NT, all three tricks needed, South led the 3 of spades
// towards A J 2 and West followed with the 4; the queen is missing. The defender who showed
// points holds it: the ace, then the finesse of the 10 through East, when East showed them; the
// jack at once when West did (West has shown three spades, so the ace cannot drop the queen).
TEST(ExpertCard, TakesTheFinesseTheAuctionPlaces) {
    struct Case {
        int shower;
        const char *rules, *expert, *text;
    };
    const Case cases[] = {
        {East, "SJ", "SA",
         "In 20 layouts that fit the auction and the play so far, the ace of spades makes the contract in 20 "
         "(100%); the rules' choice, the jack of spades, in 0 (0%). The rules say: Finesse."},
        {West, "SA", "SJ",
         "In 20 layouts that fit the auction and the play so far, the jack of spades makes the contract in 20 "
         "(100%); the rules' choice, the ace of spades, in 0 (0%). The rules say: Finesse."},
    };
    for (const Case& k : cases) {
        ExpertView v = Ending({{North, "SA"}, {North, "SJ"}, {North, "S2"}, {South, "SK"}, {South, "ST"},
                               {West, "SQ"}, {West, "S5"}, {East, "S6"}, {East, "H2"}, {East, "H3"}},
                              NoTrump, South, {"S3", "S4"}, South, 3, 6, 4);
        v.visible[South] = v.visible[North] = true;
        v.minPoints[k.shower] = 2;  // the queen is the only honour unseen
        v.minLength[West][Spades] = k.shower == West ? 3 : 0;
        ExpertChoice c = ChooseExpertCard(v, Card(k.rules), Fixed(20));
        EXPECT_EQ(c.relaxed, Relaxed::None);
        EXPECT_EQ(c.card, Card(k.expert)) << "points shown by seat " << k.shower;
        EXPECT_EQ(c.Text("Finesse."), k.text);
    }
}

// An entry that must be kept: 3NT, four of the last five tricks needed, West led a spade. Dummy's
// clubs need the ace knocked out and the ace of spades is their only entry: dummy plays low and
// South wins with the king. Winning with the ace leaves the clubs stranded. The defenders hold
// nothing but the ace of clubs and hearts, so whoever wins the club must lead into South's ace.
TEST(ExpertCard, KeepsDummysEntry) {
    ExpertView v = Ending({{North, "SA"}, {North, "S2"}, {North, "CK"}, {North, "CQ"}, {North, "CJ"},
                           {South, "SK"}, {South, "S3"}, {South, "C2"}, {South, "HA"}, {South, "H2"},
                           {West, "CA"}, {West, "HK"}, {West, "H9"}, {West, "H8"},
                           {East, "HQ"}, {East, "HJ"}, {East, "HT"}, {East, "H7"}, {East, "H6"}},
                          NoTrump, West, {"S4"}, South, 3, 5, 3);
    v.visible[South] = v.visible[North] = true;
    ExpertChoice c = ChooseExpertCard(v, Card("SA"), Fixed(20));
    EXPECT_EQ(c.card, Card("S2"));
    EXPECT_EQ(c.Text("Win the trick."),
              "In 20 layouts that fit the auction and the play so far, the 2 of spades makes the contract in 20 "
              "(100%); the rules' choice, the ace of spades, in 0 (0%). The rules say: Win the trick.");
}

// Among cards of equal worth the rules' card stands; the text says so.
TEST(ExpertCard, TiesGoToTheRulesCard) {
    ExpertView v = Ending({{West, "SA"}, {West, "SK"}, {North, "HA"}, {North, "DA"},
                           {South, "CK"}, {South, "CQ"}, {East, "DK"}, {East, "DQ"}},
                          NoTrump, West, {}, South, 4, 8, 3);
    v.visible[West] = v.visible[North] = true;
    for (const char* rules : {"SK", "SA"}) {
        ExpertChoice c = ChooseExpertCard(v, Card(rules), Fixed(20));
        EXPECT_EQ(c.card, Card(rules));
    }
    EXPECT_EQ(ChooseExpertCard(v, Card("SK"), Fixed(20)).Text("Cash out."),
              "In 20 layouts that fit the auction and the play so far, the king of spades, the rules' choice too, "
              "sets the contract in 20 (100%). The rules say: Cash out.");
}

// When no layout fits the points the auction shows, the points are given up, then the shown
// lengths, and the text says which.
TEST(ExpertCard, RelaxesWhatNoLayoutFits) {
    ExpertView v = CashOutEnding();
    v.visible[West] = v.visible[North] = true;
    v.minPoints[East] = 30;  // more than the unseen cards hold
    ExpertChoice c = ChooseExpertCard(v, Card("H2"), Fixed(20));
    EXPECT_EQ(c.relaxed, Relaxed::Points);
    EXPECT_NE(c.Text("").find("that fit the play so far and the suit lengths the auction shows (too few fit "
                              "the points shown as well)"),
              std::string::npos);
    v.minLength[South][Spades] = 1;  // the spades are all seen: no layout gives South one
    c = ChooseExpertCard(v, Card("H2"), Fixed(20));
    EXPECT_EQ(c.relaxed, Relaxed::Auction);
    EXPECT_EQ(c.card, Card("SA"));
    EXPECT_NE(c.Text("").find("that fit the play so far (too few fit the auction as well)"), std::string::npos);
}

// A cancelled search makes no choice, whatever it had found so far.
TEST(ExpertCard, CancelledSearchMakesNoChoice) {
    ExpertView v = Ending({{West, "SA"}, {West, "SK"}, {North, "HA"}, {North, "DA"},
                           {South, "CK"}, {South, "CQ"}, {East, "DK"}, {East, "DQ"}},
                          NoTrump, West, {}, South, 4, 8, 3);
    v.visible[West] = v.visible[North] = true;
    std::atomic<bool> cancel{true};
    ExpertConfig c = Fixed(20);
    c.cancel = &cancel;
    ExpertChoice choice = ChooseExpertCard(v, Card("SK"), c);
    EXPECT_EQ(choice.card, 0);
    EXPECT_EQ(choice.error, "cancelled");
    EXPECT_EQ(choice.Text("The rules."), "The rules.");
    cancel = false;
    EXPECT_NE(ChooseExpertCard(v, Card("SK"), c).card, 0);
}

namespace {

// The table as the flow shows it: the cards put in the middle, and the moment a new hand
// brings the table up.
class WatchedTable : public TableView {
public:
    void ShowTrickCard(int seat, int card) override {
        shown.emplace_back(seat, card);
        why.push_back(G.WhyText);
    }
    std::vector<std::pair<int, int>> shown;
    std::vector<std::string> why;  // the reasons shown as each card was put down
};

// A host that thinks beside its waits, as the game window does; the test acts as the user in
// its waits.
class GameHost : public HeadlessHost {
public:
    bool ThinksInBackground() override { return true; }
    void KeepAlive() override {
        HeadlessHost::KeepAlive();
        if (onWait) onWait();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void ShowWindow(Window w) override {
        if (w == Window::Hands && onHands) onHands();
    }
    TableView& Table() override { return table; }
    std::function<void()> onWait, onHands;
    WatchedTable table;
};

// What a cancelled search must leave as it was: the tricks, the cards on the table and in the
// hands, and (withWhy) the reasons shown.
std::string PlayState(bool withWhy) {
    std::string s = "trick " + std::to_string(G.TricksPlayed) + " won " + std::to_string(G.TricksWon[1]) + "-" +
                    std::to_string(G.TricksWon[2]) + " leader " + std::to_string(G.Leader) + " |";
    for (int seat = 1; seat <= 4; ++seat) s += " " + std::to_string(G.TrickCard[seat]);
    for (int seat = 1; seat <= 4; ++seat) {
        s += " |";
        for (int i = 1; i <= 13; ++i) s += " " + std::to_string(G.Hand[seat][i]);
    }
    return withWhy ? s + " | " + G.WhyText : s;
}


class ExpertInTheGame : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetHost(game);
        SetExpertSides(3, Fixed(8));  // long enough a search to act in
    }
    void TearDown() override { SetExpertSides(0); }
    // The computer plays hand 3 at every seat, the expert choosing every card.
    void PlayHand() {
        G.HandNumber = 3;
        G.Dealer = 3;
        PlayComputerHand();
    }
    GameHost game;
};

}  // namespace

// Deal during a search: the search stops, no card of it is played and the hand is left as it
// stood when the user asked, until the new hand is dealt.
TEST_F(ExpertInTheGame, DealDuringASearchPlaysNoCardOfIt) {
    std::string atRequest;
    std::size_t shownAtRequest = 0;
    bool checked = false;
    game.onWait = [&] {
        if (!ThinkingNow()) return;
        if (atRequest.empty() && G.TricksPlayed >= 2) {
            atRequest = PlayState(true);
            shownAtRequest = game.table.shown.size();
            G.DealRequested = -1;
        } else if (checked) {
            G.CloseRequested = -1;  // the new hand is under way: enough
        }
    };
    game.onHands = [&] {
        if (atRequest.empty() || checked) return;
        checked = true;
        EXPECT_EQ(PlayState(true), atRequest);
        EXPECT_EQ(game.table.shown.size(), shownAtRequest);
    };
    PlayHand();
    ASSERT_FALSE(atRequest.empty()) << "no search was seen";
    EXPECT_TRUE(checked);
    EXPECT_FALSE(ThinkingNow());
}

// A take-back during a search: the searching seat plays nothing; the cards go back as the
// take-back says and the play goes on from there.
TEST_F(ExpertInTheGame, TakeBackDuringASearchPlaysNoCardOfIt) {
    std::string afterTakeBack;
    game.onWait = [&] {
        if (!ThinkingNow()) return;
        if (afterTakeBack.empty() && G.TricksPlayed >= 3 && G.TrickCard[G.Leader] != 0) {
            RewindPlay();
            afterTakeBack = PlayState(false);
        } else if (!afterTakeBack.empty() && G.PlayInterrupt == 0) {
            G.CloseRequested = -1;  // the flow took the take-back in and the next seat thinks
        }
    };
    PlayHand();
    ASSERT_FALSE(afterTakeBack.empty()) << "no search was seen";
    // Nothing was played after the take-back (the leader's search was stopped by the closing);
    // the lead's own reasons may have been written meanwhile.
    EXPECT_EQ(PlayState(false), afterTakeBack);
    EXPECT_FALSE(ThinkingNow());
}

}  // namespace kestrel::test

namespace kestrel::test {

namespace {

// Everything the rules read or write around a lead: the state as the tests see it, the reasons
// shown, and the evaluation and counts the opening lead's rules rewrite.
std::string StateAndEvaluation() {
    std::string s = PlayState(true) + " |";
    for (int seat = 1; seat <= 4; ++seat) {
        const SeatInfoRec& i = G.SeatInfo[seat];
        s += " " + std::to_string(i.MainSuit) + "/" + std::to_string(i.SecondSuit) + "/" + std::to_string(i.Points);
        for (int suit = 1; suit <= 4; ++suit)
            s += "," + std::to_string(G.SuitInfo[seat][suit].Length) + ":" +
                 std::to_string(G.SuitInfo[seat][suit].NaturalTimesBid);
    }
    for (int suit = 1; suit <= 4; ++suit) s += " " + std::to_string(G.OpponentsBidCount[suit]);
    return s + " " + std::to_string(G.CurrentSeat);
}

}  // namespace

// Hand 6: North leads the king of spades against 5C doubled by West, by the rule that leads the
// king from ace-king. Declarer, choosing dummy's first card, keeps only layouts from which the
// rules would have led it, so North holds the ace of spades in every one; the game state is
// left as it was. Without the check the ace is sometimes given to South.
TEST_F(ExpertInTheGame, TheRulesOpeningLeadTellsTheOtherSeatsAboutTheLeadersHand) {
    bool checked = false;
    game.onWait = [&] {
        if (!ThinkingNow() || checked) return;
        checked = true;
        ASSERT_EQ(G.PlayedCard[North][1], Card("SK"));
        ExpertView view = ExpertViewFromState(East);  // dummy's card: declarer West chooses it
        ASSERT_TRUE(view.visible[West] && view.visible[East]);
        const std::string before = StateAndEvaluation();
        LayoutCheck check = OpeningLeadCheck(view);
        ASSERT_TRUE(check);
        std::vector<Layout> kept = SampleLayouts(view, 30, 6000, Relaxed::None, 11, check);
        std::vector<Layout> all = SampleLayouts(view, 30, 6000, Relaxed::None, 11);
        EXPECT_EQ(StateAndEvaluation(), before);
        ASSERT_EQ(kept.size(), 30u);
        for (const Layout& l : kept) EXPECT_EQ(l.owner[Card("SA")], North);
        int aceWithSouth = 0;
        for (const Layout& l : all) aceWithSouth += l.owner[Card("SA")] == South ? 1 : 0;
        EXPECT_GT(aceWithSouth, 0);
        // The real deal passes.
        Layout real;
        for (int c = 1; c <= 52; ++c) real.owner[c] = view.position.owner[c] != 0 ? view.dealt[c] : 0;
        EXPECT_TRUE(check(real));
        // Nothing to infer for the leader himself, nor from a lead the user made.
        EXPECT_FALSE(OpeningLeadCheck(ExpertViewFromState(North)));
        const int human = G.HumanSeat;
        G.HumanSeat = North;
        NoteOpeningLead(North, Card("SK"));
        EXPECT_FALSE(OpeningLeadCheck(view));
        G.HumanSeat = human;
        G.CloseRequested = -1;
    };
    SetExpertSides(4, Fixed(8));  // declarer's cards: the lead is the rules' own
    G.HandNumber = 6;
    G.Dealer = West;
    PlayComputerHand();
    EXPECT_TRUE(checked);
}

}  // namespace kestrel::test

namespace kestrel::test {

namespace {

// West's opening lead against the contract, the hidden hands dealt again as the auction shows
// them (seat, suit and shortest length; seat, fewest and most points). Hands are given from
// West round, as "W:spades.hearts.diamonds.clubs ...".
struct Shown {
    int seat, suit, length;
};
struct ShownPoints {
    int seat, min, max;
};
ExpertView LeadView(const std::string& deal, int trump, int declarer, int level,
                    std::initializer_list<Shown> lengths, std::initializer_list<ShownPoints> points) {
    ExpertView v;
    int owner[53];
    EXPECT_TRUE(ParseDeal(deal, owner).ok);
    std::copy(owner, owner + 53, v.position.owner);
    std::copy(owner, owner + 53, v.dealt);
    v.position.trump = trump;
    v.position.leader = NextPlayer(declarer);
    v.visible[v.position.leader] = true;
    v.declarer = declarer;
    v.level = level;
    for (const Shown& s : lengths) v.minLength[s.seat][s.suit] = s.length;
    for (const ShownPoints& p : points) v.minPoints[p.seat] = p.min, v.maxPoints[p.seat] = p.max;
    v.seed = 7;
    return v;
}

ExpertChoice Lead(const ExpertView& v, int rulesCard) {
    ExpertChoice c = ChooseExpertCard(v, rulesCard, Fixed(40), SampleForChoice(v, Fixed(40)));
    c.openingLead = true;
    return c;
}

}  // namespace

// Against 3NT, with partner's five-card spade suit shown by his overcall and nothing in West's
// own hearts: the spade lead sets the contract in more layouts than the fourth best heart (the
// rules' lead of the example).
TEST(ExpertLead, PartnersSuitAgainstNoTrump) {
    ExpertView v = LeadView("W:942.Q8653.74.T83 Q7.K94.AQJ65.KQ4 AKJT8.72.K3.J965 653.AJT.T982.A72", NoTrump,
                            South, 3, {{East, Spades, 5}, {North, Diamonds, 4}},
                            {{East, 11, 16}, {North, 12, 14}, {South, 10, 12}});
    ExpertChoice c = Lead(v, Card("H5"));
    EXPECT_EQ(CardSuit(c.card), Spades);
    EXPECT_EQ(c.Text("Lead the fourth best of our longest suit."),
              "In 40 layouts that fit the auction, leading the 2 of spades sets the contract in 23 (58%); the "
              "rules would have led the 5 of hearts, which sets it in 17 (43%). The rules say: Lead the fourth "
              "best of our longest suit.");
}

// Against 4H, a singleton in partner's club suit with the ace of trumps to come in again and
// ruff: the singleton sets the contract more often than the solid spade sequence.
TEST(ExpertLead, SingletonWithAnEntryAgainstASuit) {
    ExpertView v = LeadView("W:QJT9.A32.86542.7 AK7.KQ94.AQJ.862 852.65.K93.AKQ95 643.JT87.T7.JT43", Hearts,
                            South, 4, {{East, Clubs, 5}, {North, Hearts, 3}, {South, Hearts, 4}},
                            {{East, 8, 16}, {North, 14, 21}, {South, 6, 12}});
    ExpertChoice c = Lead(v, Card("SQ"));
    EXPECT_EQ(c.card, Card("C7"));
    EXPECT_EQ(c.Text("Lead the top of a sequence."),
              "In 40 layouts that fit the auction, leading the 7 of clubs sets the contract in 27 (68%); the rules "
              "would have led the queen of spades, which sets it in 25 (63%). The rules say: Lead the top of a "
              "sequence.");
    EXPECT_EQ(Lead(v, Card("C7")).Text("Lead partner's suit."),
              "In 40 layouts that fit the auction, the rules' lead, the 7 of clubs, sets the contract in 27 (68%). "
              "The rules say: Lead partner's suit.");
}

}  // namespace kestrel::test

namespace kestrel::test {

namespace {

int HighCardPointsOf(const Layout& l, const int* dealt, int seat) {
    int points = 0;
    for (int c = 1; c <= 52; ++c)
        if ((l.owner[c] != 0 ? l.owner[c] : dealt[c]) == seat) points += std::max(0, CardRank(c) - Ten);
    return points;
}

int ShortestSuitOf(const Layout& l, const int* dealt, int seat) {
    int length[5] = {};
    for (int c = 1; c <= 52; ++c)
        if ((l.owner[c] != 0 ? l.owner[c] : dealt[c]) == seat) length[CardSuit(c)]++;
    return *std::min_element(length + 1, length + 5);
}

}  // namespace

// Hand 8: East opens 1 No Trump, which the rules do with 16 high card points or more and a
// square hand, and all pass. South, on lead, deals only layouts on which the rules open 1 No
// Trump with East's hand and the others pass: East has 16 or more and no singleton in every
// one, where the auction's points and lengths with their margins allow much less. The game
// state is left as it was.
TEST_F(ExpertInTheGame, LayoutsReplayTheAuction) {
    bool checked = false;
    game.onWait = [&] {
        if (!game.table.shown.empty()) G.CloseRequested = -1;  // the lead is down: enough
        if (!ThinkingNow() || checked) return;
        checked = true;
        ASSERT_EQ(G.Contract, MakeBid(1, NoTrump));
        ASSERT_EQ(G.Declarer, East);
        ASSERT_EQ(G.TricksPlayed, 0);
        ExpertView view = ExpertViewFromState(South);
        const std::string before = StateAndEvaluation();
        LayoutCheck check = AuctionReplayCheck(view, South);
        std::vector<Layout> kept = SampleLayouts(view, 20, 20000, Relaxed::None, 11, check);
        std::vector<Layout> all = SampleLayouts(view, 20, 20000, Relaxed::None, 11);
        EXPECT_EQ(StateAndEvaluation(), before);
        ASSERT_EQ(kept.size(), 20u);
        for (const Layout& l : kept) {
            EXPECT_GE(HighCardPointsOf(l, view.dealt, East), 16);
            EXPECT_GE(ShortestSuitOf(l, view.dealt, East), 2);
        }
        int weaker = 0;
        for (const Layout& l : all) weaker += HighCardPointsOf(l, view.dealt, East) < 16 ? 1 : 0;
        EXPECT_GT(weaker, 0);
        Layout real;
        for (int c = 1; c <= 52; ++c) real.owner[c] = view.position.owner[c] != 0 ? view.dealt[c] : 0;
        EXPECT_TRUE(check(real));
    };
    G.HandNumber = 8;
    G.Dealer = East;
    PlayComputerHand();
    EXPECT_TRUE(checked);
    // The opening lead is the expert's: it says what it found, then the rules' reasons.
    ASSERT_FALSE(game.table.why.empty());
    EXPECT_EQ(game.table.shown.front().first, South);
    EXPECT_EQ(game.table.why.front().rfind("In 8 layouts that fit the auction, ", 0), 0u) << game.table.why.front();
    EXPECT_NE(game.table.why.front().find(". The rules say: "), std::string::npos) << game.table.why.front();
}

}  // namespace kestrel::test

namespace kestrel::test {

// Auctions whose calls lean on what the earlier calls meant: hand 1 (South deals; North's
// double and raise, South's game) and hand 2 (West deals; a two-suited auction to 3 No
// Trump). Bid again from the deal on the real cards, the auction comes out as it went, so the
// real layout is among those the expert may deal at the opening lead; on hand 1 others are
// found too (hand 2's auction is one the rules rarely bid).
TEST_F(ExpertInTheGame, TheRealDealReplaysAnAuctionOfMeanings) {
    struct Case {
        int hand, dealer;
        bool othersFound;
    };
    for (const auto& [hand, dealer, othersFound] : {Case{1, South, true}, Case{2, West, false}}) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        bool checked = false;
        game.onWait = [&] {
            if (!game.table.shown.empty()) G.CloseRequested = -1;  // the lead is down: enough
            if (!ThinkingNow() || checked) return;
            checked = true;
            ASSERT_EQ(G.TricksPlayed, 0);
            ASSERT_GE(G.BidRound, 2);
            const int leader = NextPlayer(G.Declarer);
            ExpertView view = ExpertViewFromState(leader);
            LayoutCheck check = AuctionReplayCheck(view, leader);
            Layout real;
            for (int c = 1; c <= 52; ++c) real.owner[c] = view.dealt[c];
            EXPECT_TRUE(check(real));
            if (othersFound) EXPECT_FALSE(SampleLayouts(view, 3, 20000, Relaxed::None, 5, check).empty());
        };
        ResetAllState();
        SetHost(game);
        game.table.shown.clear();
        G.HandNumber = hand;
        G.Dealer = dealer;
        PlayComputerHand();
        EXPECT_TRUE(checked);
    }
}

}  // namespace kestrel::test

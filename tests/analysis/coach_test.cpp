#include "analysis/coach.h"

#include <gtest/gtest.h>

#include <atomic>

#include "analysis/ending.h"
#include "core/cards.h"
#include "core/state.h"
#include "game/flow.h"
#include "test_util.h"

namespace kestrel::test {

namespace {

// Declarer's view of an ending: his own hand and the dummy's in view.
ExpertView DeclarersView(ExpertView v) {
    v.visible[v.declarer] = v.visible[PartnerOf(v.declarer)] = true;
    return v;
}

CardJudgement Judge(const ExpertView& v, const char* played, int layouts = 48) {
    ExpertConfig sampler;
    sampler.fixedLayouts = layouts;
    CoachConfig config;
    config.layouts = layouts;
    return JudgeCard(v, SampleForChoice(v, sampler), Card(played), config);
}

// A two-way finesse for the queen of spades, 3NT by South needing all three tricks left.
// South led the 2 and West followed with the 5; dummy must guess: the ace wins when East has
// the queen (the jack is then led through him), the jack when West has it. West is known to
// be void in clubs, so the one club left is East's and the queen is as likely on either side.
ExpertView TwoWayFinesse(int queenWith) {
    int other = queenWith == West ? East : West;
    ExpertView v = Ending({{North, "SA"}, {North, "SJ"}, {North, "S3"}, {South, "SK"}, {South, "ST"},
                           {queenWith, "SQ"}, {other, "S9"}, {West, "S8"}, {East, "S7"}, {East, "C2"}},
                          NoTrump, South, {"S2", "S5"}, South, 3, 6, 4);
    v.voidIn[West][Clubs] = true;
    return v;
}

// 3NT by South needing one of the last three tricks. South led the 3 of spades and West played
// the 5; the ace is a sure trick, the queen wins only when West has the king, and when East
// wins the king he cashes his hearts.
ExpertView SafetyPlay(int kingWith) {
    int other = kingWith == West ? East : West;
    return Ending({{North, "SA"}, {North, "SQ"}, {North, "H2"}, {South, "S4"}, {South, "D2"}, {kingWith, "SK"},
                   {other, "HA"}, {East, "HK"}, {East, "HQ"}, {West, "HJ"}},
                  NoTrump, South, {"S3", "S5"}, South, 3, 8, 2);
}

}  // namespace

// With no information either finesse is a sound choice, and the one that loses to the lie of
// the cards is unlucky: it cost a trick double dummy but was no worse a decision.
TEST(Coach, TwoWayFinesseIsSoundEitherWay) {
    for (int queenWith : {West, East}) {
        SCOPED_TRACE(queenWith);
        ExpertView v = DeclarersView(TwoWayFinesse(queenWith));
        CardJudgement ace = Judge(v, "SA"), jack = Judge(v, "SJ");
        ASSERT_TRUE(ace.error.empty()) << ace.error;
        EXPECT_EQ(ace.layouts, 48);
        for (const CardJudgement* j : {&ace, &jack}) {
            EXPECT_TRUE(j->verdict == CardVerdictKind::Best || j->verdict == CardVerdictKind::Sound) << j->VerdictWord();
            EXPECT_TRUE(j->declaringSide);
            int makes = j->Score(j->card)->makes;
            EXPECT_GT(makes, 48 * 3 / 10);
            EXPECT_LT(makes, 48 * 7 / 10);
        }
        // Exactly one of the two cards makes in every layout: the queen is on one side or the other.
        EXPECT_EQ(ace.Score(Card("SA"))->makes + ace.Score(Card("SJ"))->makes, 48);
        const CardJudgement& loser = queenWith == West ? ace : jack;
        const CardJudgement& winner = queenWith == West ? jack : ace;
        // The losing jack also lets East cash his club.
        EXPECT_EQ(loser.ddCost, queenWith == West ? 1 : 2);
        EXPECT_TRUE(loser.Unlucky());
        EXPECT_EQ(winner.ddCost, 0);
        EXPECT_FALSE(winner.Unlucky());
        EXPECT_EQ(loser.NoteText(), "");
        EXPECT_NE(loser.ColumnText().find("unlucky: the best play with the cards you could see"), std::string::npos);
    }
}

// The ace makes in every layout, the finesse not when East has the king and two hearts: the
// finesse cost, even where the king is with West and it cost nothing double dummy. There the
// ace gave up an overtrick: unlucky. Where East's king is bare the ace drops it.
TEST(Coach, SafetyPlayBeatsTheFinesse) {
    for (int kingWith : {West, East}) {
        SCOPED_TRACE(kingWith);
        ExpertView v = DeclarersView(SafetyPlay(kingWith));
        CardJudgement queen = Judge(v, "SQ"), ace = Judge(v, "SA");
        EXPECT_EQ(ace.verdict, CardVerdictKind::Best);
        EXPECT_EQ(ace.Score(Card("SA"))->makes, 48);
        EXPECT_EQ(queen.verdict, CardVerdictKind::Cost);
        EXPECT_EQ(queen.bestCard, Card("SA"));
        int queenMakes = queen.Score(Card("SQ"))->makes;
        EXPECT_EQ(queen.more, 48 - queenMakes);
        EXPECT_EQ(queen.ddCost, kingWith == West ? 0 : 2);
        EXPECT_EQ(ace.ddCost, kingWith == West ? 1 : 0);
        EXPECT_FALSE(queen.Unlucky());
        // The other cards judged on the same layouts: the rules' or the expert's card.
        EXPECT_EQ(queen.VerdictOf(Card("SA")), CardVerdictKind::Best);
        EXPECT_EQ(ace.VerdictOf(Card("SQ")), CardVerdictKind::Cost);
        EXPECT_EQ(ace.VerdictOf(Card("D2")), CardVerdictKind::None);
        EXPECT_EQ(queen.ExpertCard(Card("SQ")), Card("SA"));
        std::string pct = std::to_string((queenMakes * 100 + 24) / 48) + "%";
        EXPECT_EQ(queen.ColumnText(),
                  "makes in " + pct + " of the layouts you could face; best, the ace of spades, 100%");
        EXPECT_EQ(queen.NoteText(),
                  "Your card, the queen of spades, makes the contract in " + std::to_string(queenMakes) +
                      " of 48 layouts you could face (" + pct + "); the ace of spades in 48 (100%), " +
                      std::to_string(48 - queenMakes) + " layouts more." +
                      (kingWith == West ? " With the cards as they lie it cost nothing: lucky."
                                        : " With the cards as they lie it cost 2 tricks."));
        EXPECT_EQ(ace.ColumnText(), std::string("makes in 100% of the layouts you could face; as good as any card") +
                                        (kingWith == West ? "; unlucky: the best play with the cards you could see" : ""));
    }
}

// West must cash the ace of spades before declarer takes the last two tricks.
TEST(Coach, DefenderMustCashOut) {
    ExpertView v = Ending({{West, "SA"}, {West, "H2"}, {North, "HA"}, {North, "DA"},
                           {South, "CK"}, {South, "CQ"}, {East, "DK"}, {East, "DQ"}},
                          NoTrump, West, {}, South, 4, 8, 3);
    v.visible[West] = v.visible[North] = true;
    CardJudgement low = Judge(v, "H2", 20), ace = Judge(v, "SA", 20);
    EXPECT_FALSE(low.declaringSide);
    EXPECT_EQ(low.verdict, CardVerdictKind::Cost);
    EXPECT_EQ(low.more, 20);
    EXPECT_EQ(low.ddCost, 1);
    EXPECT_EQ(low.ColumnText(), "sets in 0% of the layouts you could face; best, the ace of spades, 100%");
    EXPECT_EQ(low.NoteText(),
              "Your card, the 2 of hearts, sets the contract in 0 of 20 layouts you could face (0%); the ace of "
              "spades in 20 (100%), 20 layouts more. With the cards as they lie it cost 1 trick.");
    EXPECT_EQ(ace.verdict, CardVerdictKind::Best);
    EXPECT_EQ(ace.VerdictWord(), "best");
}

// A card with no alternative is no decision; a card that is not legal is refused; a cancelled
// verdict judges nothing.
TEST(Coach, ForcedIllegalAndCancelled) {
    ExpertView v = DeclarersView(SafetyPlay(West));
    // North led the ace and East discarded: South must follow with his one spade.
    ExpertView forced = Ending({{North, "SQ"}, {North, "H2"}, {South, "S4"}, {South, "D2"}, {South, "D3"},
                                {West, "SK"}, {West, "HJ"}, {West, "HT"}, {East, "HK"}, {East, "HQ"}},
                               NoTrump, North, {"SA", "HA"}, South, 3, 8, 1);
    forced = DeclarersView(forced);
    CardJudgement f = Judge(forced, "S4");
    EXPECT_EQ(f.verdict, CardVerdictKind::Forced);
    EXPECT_EQ(f.ColumnText(), "the only card");
    CardJudgement bad = Judge(v, "D2");
    EXPECT_EQ(bad.verdict, CardVerdictKind::None);
    EXPECT_EQ(bad.error, "the card is not a legal card of the position");
    std::atomic<bool> cancel{true};
    CoachConfig c;
    c.cancel = &cancel;
    ExpertConfig sampler;
    sampler.fixedLayouts = 10;
    CardJudgement stopped = JudgeCard(v, SampleForChoice(v, sampler), Card("SQ"), c);
    EXPECT_EQ(stopped.verdict, CardVerdictKind::None);
    EXPECT_EQ(stopped.error, "cancelled");
    EXPECT_EQ(stopped.ColumnText(), "not judged: cancelled");
}

// The margin: an advantage within chance of two cards that win in different layouts is no cost.
TEST(Coach, ClearlyMoreNeedsMoreThanChance) {
    struct Case {
        int more, differ, layouts;
        bool clearly;
    } cases[] = {
        {1, 1, 48, false},    // one layout is never enough
        {4, 4, 20, false},    // four of twenty, nothing against: within chance
        {5, 5, 20, true},
        {2, 2, 48, false},    // below one in twenty
        {10, 48, 48, false},  // a two-way guess: 29 against 19
        {15, 48, 48, true},   // 31.5 against 16.5
        {24, 24, 48, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ClearlyMore(c.more, c.differ, c.layouts), c.clearly) << c.more << " " << c.differ;
}

}  // namespace kestrel::test

namespace kestrel::test {

namespace {

// A hand at the table with the user at South: the headless host accepts every proposal.
class CoachInTheGame : public EngineTest {
protected:
    void TearDown() override { SetCoachCapture(nullptr); }
    // Plays one hand; returns every card as played, by seat and trick.
    std::vector<int> PlayHand(int number, int dealer = South) {
        ResetAllState();
        SetHost(host);
        G.HandNumber = number;
        G.Dealer = dealer;
        G.ReplayHand = -1;
        G.KeepDealer = -1;
        G.HumanSeat = South;
        MenuDeal_Click();
        std::vector<int> played;
        for (int seat = 1; seat <= 4; ++seat)
            for (int t = 1; t <= 13; ++t) played.push_back(G.PlayedCard[seat][t]);
        return played;
    }
};

}  // namespace

// The capture keeps every card in play order with its player's view, deals the layouts of the
// user's cards as they are played, keeps the user's calls, and changes nothing in the game.
TEST_F(CoachInTheGame, KeepsEveryCardAndCallAndChangesNothing) {
    for (int number : {11, 12, 13}) {
        SCOPED_TRACE(number);
        SetCoachCapture(nullptr);
        std::vector<int> without = PlayHand(number);
        SetCoachCapture([](int seat) { return UserPlaysSeat(seat); });
        std::vector<int> with = PlayHand(number);
        EXPECT_EQ(with, without);
        const auto& captures = CoachCaptures();
        if (G.Declarer == 0) {
            EXPECT_TRUE(captures.empty());
            continue;
        }
        ASSERT_EQ(captures.size(), 52u);
        int userCards = 0;
        for (int i = 0; i < 52; ++i) {
            const CoachCapture& k = captures[static_cast<size_t>(i)];
            EXPECT_EQ(k.index, i);
            EXPECT_EQ(k.trick, i / 4 + 1);
            EXPECT_EQ(G.PlayedCard[k.seat][k.trick], k.card);
            EXPECT_EQ(k.sampled, k.user);
            EXPECT_EQ(k.view.position.owner[k.card], k.seat);
            EXPECT_EQ(SeatToPlay(k.view.position), k.seat);
            if (k.user) {
                ++userCards;
                EXPECT_EQ(k.card, k.proposal);  // the host accepts the proposals
                EXPECT_FALSE(k.sample.layouts.empty());
            }
        }
        // The user plays South's cards, and North's too when North-South declare.
        EXPECT_EQ(userCards, SideOf(G.Declarer) == 1 ? 26 : 13);
        // Every call of South, agreeing with the proposal the host accepted.
        int southCalls = 0;
        for (int round = 1; round <= 7; ++round) southCalls += G.Calls[South][round] >= 0 ? 1 : 0;
        ASSERT_EQ(static_cast<int>(CoachCalls().size()), southCalls);
        for (const CoachCall& call : CoachCalls()) {
            EXPECT_EQ(call.seat, South);
            EXPECT_EQ(call.call, G.Calls[South][call.round]);
            EXPECT_TRUE(call.Agreed());
            EXPECT_FALSE(call.whatText.empty());
        }
        // A user card judged on the layouts kept for it.
        for (const CoachCapture& k : captures)
            if (k.user && k.trick == 2) {
                CoachConfig config;
                config.layouts = 12;
                CardJudgement j = JudgeCard(k.view, CoachSample(k, config), k.card, config);
                EXPECT_TRUE(j.error.empty()) << j.error;
                EXPECT_NE(j.verdict, CardVerdictKind::None);
                break;
            }
    }
}

// The calls kept are the hand's own: a later hand whose first call of the user comes later in
// the auction keeps none of the earlier hand's.
TEST_F(CoachInTheGame, CallsOfTheLastHandAreNotKeptWithTheNext) {
    SetCoachCapture([](int seat) { return UserPlaysSeat(seat); });
    PlayHand(11, South);
    ASSERT_FALSE(CoachCalls().empty());
    PlayHand(12, West);
    int southCalls = 0;
    for (int round = 1; round <= 7; ++round) southCalls += G.Calls[South][round] >= 0 ? 1 : 0;
    ASSERT_EQ(static_cast<int>(CoachCalls().size()), southCalls);
    for (const CoachCall& call : CoachCalls()) EXPECT_EQ(call.call, G.Calls[South][call.round]);
}

}  // namespace kestrel::test

#include "bidding/rebid.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "bidding/auction.h"
#include "bidding/evaluation.h"
#include "core/thinking.h"
#include "game/flow.h"
#include "test_util.h"

namespace kestrel::test {
namespace {

// Strong hands for North and South with a spade fit: North raises whatever spade bid South
// makes, so the user's calls 1S, 3S, Pass give him three turns.
constexpr const char* kDeal =
    "S:AKJ4.KQ43.A2.K32 T98.T98.T987.T98 Q652.AJ5.KQ5.AQJ 73.762.J643.7654";

// What the players know at one of the user's turns.
struct Snapshot {
    int round = 0, seat = 0;
    int calls[5][8] = {};
    std::string what;
    int timesBid[5][5] = {}, biddability[5][5] = {};
    int shownMin[5] = {}, shownMax[5] = {}, laterCalls[5] = {};
    int opener = 0, responder = 0, overcaller = 0, advancer = 0, contract = 0, passCount = 0;

    static Snapshot Take() {
        Snapshot s;
        s.round = G.BidRound;
        s.seat = G.CurrentSeat;
        for (int seat = 1; seat <= 4; ++seat) {
            for (int r = 0; r <= 7; ++r) s.calls[seat][r] = G.Calls[seat][r];
            for (int suit = 1; suit <= 4; ++suit) {
                s.timesBid[seat][suit] = G.SuitInfo[seat][suit].TimesBid;
                s.biddability[seat][suit] = G.SuitInfo[seat][suit].Biddability;
            }
            s.shownMin[seat] = G.SeatInfo[seat].ShownMinPoints;
            s.shownMax[seat] = G.SeatInfo[seat].ShownMaxPoints;
            s.laterCalls[seat] = G.SeatInfo[seat].LaterCallCount;
        }
        s.what = G.AuctionWhatText;
        s.opener = G.Opener, s.responder = G.Responder;
        s.overcaller = G.Overcaller, s.advancer = G.Advancer;
        s.contract = G.Contract, s.passCount = G.PassCount;
        return s;
    }
};

void ExpectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.round, b.round);
    EXPECT_EQ(a.seat, b.seat);
    for (int seat = 1; seat <= 4; ++seat) {
        for (int r = 0; r <= 7; ++r) EXPECT_EQ(a.calls[seat][r], b.calls[seat][r]) << seat << " " << r;
        for (int suit = 1; suit <= 4; ++suit) {
            EXPECT_EQ(a.timesBid[seat][suit], b.timesBid[seat][suit]);
            EXPECT_EQ(a.biddability[seat][suit], b.biddability[seat][suit]);
        }
        EXPECT_EQ(a.shownMin[seat], b.shownMin[seat]);
        EXPECT_EQ(a.shownMax[seat], b.shownMax[seat]);
        EXPECT_EQ(a.laterCalls[seat], b.laterCalls[seat]);
    }
    EXPECT_EQ(a.what, b.what);
    EXPECT_EQ(a.opener, b.opener);
    EXPECT_EQ(a.responder, b.responder);
    EXPECT_EQ(a.overcaller, b.overcaller);
    EXPECT_EQ(a.advancer, b.advancer);
    EXPECT_EQ(a.contract, b.contract);
    EXPECT_EQ(a.passCount, b.passCount);
}

// The user's part: at each of his turns a snapshot, then the action the test chose.
class RebidHost : public HeadlessHost {
public:
    struct BidsRecorder : BidsView {
        int cleared = 0;
        std::vector<int> updates;  // calls written, in order
        void ClearCalls() override { ++cleared; }
        void UpdateTable(int, int, int call) override { updates.push_back(call); }
    } bids;
    struct TableRecorder : TableView {
        int clearedSeats = 0;
        void MakeBidVisible(int, int call) override { clearedSeats += call == -1; }
    } table;
    BidsView& Bids() override { return bids; }
    TableView& Table() override { return table; }

    std::vector<Snapshot> turns;
    // Returns true when it acted itself; otherwise the headless user accepts the proposal.
    std::function<bool()> onTurn;

    void KeepAlive() override {
        if (G.AwaitingUser && G.Dealing && G.CurrentSeat == G.HumanSeat) {
            turns.push_back(Snapshot::Take());
            if (onTurn && onTurn()) return;
        }
        HeadlessHost::KeepAlive();
    }
};

class Rebid : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ResetHandState();
        SetHost(host);
        SetOwners(kDeal);
        RebuildHandsInCardOrder();
        G.Dealer = South;
        G.CurrentSeat = South;
        G.Dealing = -1;
        G.BidsShown = -1;
        EvaluateHands();
    }
    RebidHost host;
};

TEST_F(Rebid, ReplaysTheAuctionAndAsksForTheUsersPreviousCall) {
    // First an auction without taking anything back, for the calls it makes.
    host.onTurn = nullptr;
    host.scriptedCalls = {MakeBid(1, Spades), MakeBid(3, Spades), Pass};
    GetBid();
    std::vector<Snapshot> plain = host.turns;
    ASSERT_GE(plain.size(), 3u) << "the auction must give the user three turns";
    int plainCalls[5][8];
    for (int seat = 1; seat <= 4; ++seat)
        for (int r = 0; r <= 7; ++r) plainCalls[seat][r] = G.Calls[seat][r];

    // Again, taking back the round-2 call when asked in round 3. Meanwhile a rule has lowered
    // one of West's suits; the replay values it as the deal did.
    SetUp();
    host.turns.clear();
    host.scriptedCalls = {MakeBid(1, Spades), MakeBid(3, Spades), MakeBid(3, Spades), Pass};
    bool takenBack = false;
    host.onTurn = [&] {
        if (G.BidRound == 3 && !takenBack) {
            G.SuitInfo[West][Hearts].Biddability = 3;
            takenBack = UserTakesBackCall();
            EXPECT_TRUE(takenBack);
            return true;
        }
        return false;
    };
    GetBid();
    ASSERT_TRUE(takenBack);
    // Asked in rounds 1, 2, 3, then again in round 2 with everything as it was then.
    ASSERT_GE(host.turns.size(), 4u);
    EXPECT_EQ(host.turns[2].round, 3);
    ExpectSame(host.turns[3], plain[1]);
    EXPECT_EQ(G.SuitInfo[West][Hearts].Biddability, G.SuitInfo[West][Hearts].DealBiddability);
    // The calls went from both displays; the same auction was recorded again.
    EXPECT_EQ(host.bids.cleared, 1);
    EXPECT_EQ(host.table.clearedSeats, 4);
    for (int seat = 1; seat <= 4; ++seat)
        for (int r = 0; r <= 7; ++r) EXPECT_EQ(G.Calls[seat][r], plainCalls[seat][r]) << seat << r;
    EXPECT_EQ(G.HumanSeat, South);
    EXPECT_EQ(G.PlayInterrupt, 0);
}

TEST_F(Rebid, TheUserMayMakeADifferentCallTheSecondTime) {
    bool takenBack = false;
    int asked = 0;
    host.onTurn = [&] {
        ++asked;
        if (G.BidRound == 2 && !takenBack) {
            takenBack = UserTakesBackCall();
            return true;
        }
        // Asked again for his round-1 call: this time he passes, and then passes on.
        if (takenBack) {
            UserMakesCall(Pass);
            return true;
        }
        return false;
    };
    GetBid();
    ASSERT_TRUE(takenBack);
    EXPECT_EQ(G.Calls[South][1], Pass);
    // The abandoned round-2 turn left nothing behind it: round 2 holds only the new call.
    EXPECT_NE(G.Calls[South][2], -1);
    EXPECT_EQ(G.Calls[South][2], Pass);
}

TEST_F(Rebid, NothingToTakeBackInTheFirstRound) {
    int refused = 0;
    host.onTurn = [&] {
        if (G.BidRound == 1) {
            refused += !UserTakesBackCall();
            EXPECT_EQ(G.AwaitingUser, -1);
            EXPECT_EQ(G.PlayInterrupt, 0);
        }
        return false;
    };
    GetBid();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(host.bids.cleared, 0);
}

TEST_F(Rebid, NotWhenItIsNotTheUsersTurn) {
    G.BidRound = 3;
    G.AwaitingUser = 0;
    EXPECT_FALSE(UserTakesBackCall());
    G.AwaitingUser = -1;
    G.CurrentSeat = West;
    EXPECT_FALSE(UserTakesBackCall());
    EXPECT_EQ(G.PlayInterrupt, 0);
}

// A computer player that thinks about the calls of one seat beside the wait loop, as the
// expert bidder does: its search runs until the host lets it finish or it is dropped, and a
// dropped search makes no call.
class ThinkingHost : public RebidHost {
public:
    bool ThinksInBackground() override { return true; }
    void KeepAlive() override {
        if (ThinkingNow()) {
            if (whileThinking) whileThinking();
            return;
        }
        RebidHost::KeepAlive();
    }
    std::function<void()> whileThinking;
};

struct TakeBackWhileThinking {
    const char* name;
    int seat, round;        // the seat thinking about its call, and the round
    int askedAgainRound;    // the user's turn he is taken back to (0: the take-back is refused)
    std::vector<int> calls; // the user's calls, the one made again included
};

class RebidWhileThinking : public Rebid, public ::testing::WithParamInterface<TakeBackWhileThinking> {};

TEST_P(RebidWhileThinking, DropsTheSearchAndAsksForTheUsersLastCallAgain) {
    const TakeBackWhileThinking& c = GetParam();
    // The auction as it goes without a take-back.
    host.scriptedCalls = {MakeBid(1, Spades), MakeBid(3, Spades), Pass};
    GetBid();
    const std::vector<Snapshot> plain = host.turns;
    ASSERT_GE(plain.size(), 3u);
    int plainCalls[5][8];
    for (int seat = 1; seat <= 4; ++seat)
        for (int r = 0; r <= 7; ++r) plainCalls[seat][r] = G.Calls[seat][r];

    SetUp();
    ThinkingHost thinking;
    SetHost(thinking);
    thinking.scriptedCalls.assign(c.calls.begin(), c.calls.end());
    std::atomic<bool> finish{false};
    int searches = 0, finished = 0, tried = 0, takenBack = 0, turnsBefore = 0;
    thinking.whileThinking = [&] {
        if (G.CurrentSeat == c.seat && G.BidRound == c.round && tried == 0) {
            ++tried;
            turnsBefore = static_cast<int>(thinking.turns.size());
            if (UserTakesBackCall()) {
                ++takenBack;
                return;
            }
        }
        finish = true;
    };
    CallAdviser adviser;
    adviser.wants = [&](int seat) { return seat == c.seat; };
    adviser.advise = [&](int, const GameState&, int rulesCall, std::string&) {
        ++searches;
        finish = false;
        const bool done = ThinkWhileWaiting([&](const std::atomic<bool>& cancel) {
            while (!cancel && !finish) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        if (!done) throw CallTakenBack{};
        ++finished;
        return rulesCall;
    };
    SetCallAdviser(adviser);
    GetBid();
    SetCallAdviser({});
    SetHost(host);

    ASSERT_EQ(tried, 1);
    EXPECT_EQ(takenBack, c.askedAgainRound > 0 ? 1 : 0);
    // Every search but the dropped one ended in its call.
    EXPECT_EQ(finished, searches - takenBack);
    EXPECT_FALSE(ThinkingNow());
    EXPECT_EQ(G.PlayInterrupt, 0);
    if (c.askedAgainRound > 0) {
        // The next turn is the one of the call taken back, with everything as it was then.
        ASSERT_GT(thinking.turns.size(), static_cast<size_t>(turnsBefore));
        ExpectSame(thinking.turns[turnsBefore], plain[c.askedAgainRound - 1]);
        EXPECT_EQ(thinking.table.clearedSeats, 4);
    }
    // The user made the same calls again: the auction ends as it did.
    for (int seat = 1; seat <= 4; ++seat)
        for (int r = 0; r <= 7; ++r) EXPECT_EQ(G.Calls[seat][r], plainCalls[seat][r]) << seat << " " << r;
}

// South deals: in each round West, North and East call after him.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebidWhileThinking,
    ::testing::Values(
        TakeBackWhileThinking{"west_after_the_users_first_call", West, 1, 1,
                              {MakeBid(1, Spades), MakeBid(1, Spades), MakeBid(3, Spades), Pass}},
        TakeBackWhileThinking{"east_after_the_users_second_call", East, 2, 2,
                              {MakeBid(1, Spades), MakeBid(3, Spades), MakeBid(3, Spades), Pass}},
        TakeBackWhileThinking{"the_users_proposal_in_round_two", South, 2, 1,
                              {MakeBid(1, Spades), MakeBid(1, Spades), MakeBid(3, Spades), Pass}},
        TakeBackWhileThinking{"nothing_to_take_back_yet", South, 1, 0,
                              {MakeBid(1, Spades), MakeBid(3, Spades), Pass}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::test

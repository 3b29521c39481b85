/*
 * Exercises the commands of kestrel-cli end to end inside the test process: play, decide,
 * selfplay, rubber and the settings option are run through RunKestrel, and their text, JSON and
 * PBN output, exit status and error messages are checked. Most tests build an argument list, run
 * it and parse the JSON. Several run the same input twice and require equal output. The bad-input
 * cases share one rule, status 2 and a message of exactly one line. One test forks a child so that
 * a file-size limit applies to that process only.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "cli/cli_run.h"
#include "cli/commands.h"
#include "core/cards.h"
#include "game/pbn_reader.h"
#include "game/pick_cards.h"

namespace kestrel::cli {
namespace {

using test::CliRun;
// Short name for RunKestrel, which adds the program name in front and captures stdout and stderr.
CliRun Cli(std::vector<const char*> args) { return test::RunKestrel(std::move(args)); }

// Written from North, and each hand holds 13 cards; many tests below use it as a legal deal.
const char* kDeal = "N:AKQ2.J54.T98.765 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2";

TEST(Cli, PlayPrintsTheSameCompleteHandTwice) {
    CliRun a = Cli({"play", "--hand", "1"});
    CliRun b = Cli({"play", "--hand", "1"});
    EXPECT_EQ(a.status, 0);
    // A hand number has to give the same deal, auction and play each time it is played.
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("Hand # 1, dealer South"), std::string::npos);
    EXPECT_NE(a.out.find("Auction:"), std::string::npos);
}

TEST(Cli, PlayJsonHasEveryField) {
    CliRun r = Cli({"play", "--hand", "7", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    for (const char* key : {"hand", "dealer", "deal", "auction", "contract", "declarer", "tricks",
                            "tricks_ns", "tricks_ew", "score"})
        EXPECT_TRUE(j.contains(key)) << key;
    ASSERT_FALSE(j["auction"].empty());
    for (const char* key : {"seat", "call", "what", "min", "max", "why"})
        EXPECT_TRUE(j["auction"][0].contains(key)) << key;
    // A passed-out hand has an empty declarer and no play, so the trick checks apply only when
    // there is a contract.
    if (j["declarer"] != "") {
        EXPECT_EQ(j["tricks"].size(), 13u);
        EXPECT_EQ(j["tricks_ns"].get<int>() + j["tricks_ew"].get<int>(), 13);
        EXPECT_EQ(j["tricks"][0]["cards"].size(), 4u);
    }
}

TEST(Cli, PbnRecordHasTheMandatoryTagsInOrder) {
    CliRun r = Cli({"play", "--hand", "1", "--pbn"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> tags = {"Event", "Site", "Date", "Board", "West", "North", "East",
                                     "South", "Dealer", "Vulnerable", "Deal", "Scoring",
                                     "Declarer", "Contract", "Result", "Auction"};
    size_t at = 0;
    // Each search starts where the previous tag was found, so a tag that appears only before its
    // predecessor fails the test. This checks the order of the tags as well as their presence.
    for (const std::string& tag : tags) {
        size_t found = r.out.find("[" + tag + " \"", at);
        ASSERT_NE(found, std::string::npos) << tag;
        at = found;
    }
    EXPECT_NE(r.out.find("[Scoring \"Rubber\"]"), std::string::npos);
    // Hand 1 is dealt by South (see the test above), and the deal is written starting from the
    // dealer's seat.
    EXPECT_NE(r.out.find("[Deal \"S:KJ75.K86.Q2.Q865 "), std::string::npos);
}

// A given deal is played as given, by the given dealer (or the seat the deal starts with).
TEST(Cli, PlayAGivenDeal) {
    // With --dealer E the dealer is East. With no --dealer it is the seat before the colon of the
    // deal, N here.
    for (auto [dealerArg, dealer] : {std::pair{"E", "E"}, std::pair{"", "N"}}) {
        std::vector<const char*> args = {"play", "--deal", kDeal, "--json"};
        if (*dealerArg) args.insert(args.end(), {"--dealer", dealerArg});
        CliRun r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["dealer"], dealer);
        // The deal comes back in the same hands, written from the dealer.
        CliRun again = Cli({"play", "--deal", kDeal, "--dealer", "N", "--json"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(nlohmann::json::parse(again.out)["deal"], kDeal);
    }
    // A deal with a single short hand is refused, as are --deal together with --hand and a play
    // command that has neither.
    CliRun bad = Cli({"play", "--deal", "N:AKQ", "--dealer", "N"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("four hands"), std::string::npos) << bad.err;
    CliRun both = Cli({"play", "--deal", kDeal, "--hand", "3"});
    EXPECT_NE(both.status, 0);
    CliRun neither = Cli({"play"});
    EXPECT_NE(neither.status, 0);
    EXPECT_NE(neither.err.find("--hand or --deal"), std::string::npos) << neither.err;
}

TEST(Cli, DecideReportsTheNextDecision) {
    CliRun call = Cli({"decide", "--deal", kDeal, "--dealer", "N", "--json"});
    ASSERT_EQ(call.status, 0) << call.err;
    auto j = nlohmann::json::parse(call.out);
    EXPECT_EQ(j["seat"], "N");
    EXPECT_EQ(j["kind"], "call");
    for (const char* key : {"decision", "why", "what", "min", "max"}) EXPECT_TRUE(j.contains(key));

    // After 1S and three passes North declares, so East, on declarer's left, is the one to decide,
    // and he decides a card.
    CliRun card = Cli({"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--json"});
    ASSERT_EQ(card.status, 0) << card.err;
    auto k = nlohmann::json::parse(card.out);
    EXPECT_EQ(k["seat"], "E");  // the opening leader against North's spades
    EXPECT_EQ(k["kind"], "card");

    CliRun next = Cli({"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--play",
                    "CT", "--json"});
    ASSERT_EQ(next.status, 0) << next.err;
    // Once East has led CT, the next card belongs to the seat after him, South.
    EXPECT_EQ(nlohmann::json::parse(next.out)["seat"], "S");
}

// A legal recorded auction is replayed as recorded, whatever the engine would have called in
// a recorded call's place (here calls above seven No Trump), and the decision asked for is the
// next seat's.
TEST(Cli, DecideReplaysARecordedAuctionAsRecorded) {
    const char* slam = "W:K8643.KJ73.43.J5 AQJT..AK5.AKQT83 92.AQ8652.Q82.42 75.T94.JT976.976";
    const char* grand = "N:J75.3.T9.AKQ9752 KT9642.T72.KJ.64 Q8.K9854.43.JT83 A3.AQJ6.AQ87652.";
    struct Case {
        const char *deal, *dealer, *auction, *seat, *kind;
    };
    // Slam, first line: after 17 calls North, clockwise from West, calls next. Second line: two
    // more passes close the auction after 7S, South declares and West leads. Grand: after XX only
    // two passes follow, so East still has a call.
    for (const Case& c : {Case{slam, "W", "1C P 1H P P 2D 2N 3H 5C 5D 6H P 6S X P 7S P", "N", "call"},
                          Case{slam, "W", "1C P 1H P P 2D 2N 3H 5C 5D 6H P 6S X P 7S P P P", "W", "card"},
                          Case{grand, "N", "1N P 3D 3S 4C P 4N P P 5N 6C P 6S P 7N P P X XX P", "N", "call"},
                          Case{grand, "N", "1N P 3D 3S 4C P 4N P P 5N 6C P 6S P 7N P P X XX P P", "E", "call"},
                          // Settled by the last passes of the seventh round: played, East leads.
                          Case{kDeal, "N",
                               "1C 1D 1H 1S 1N 2C 2D 2H 2S 2N 3C 3D 3H 3S 3N 4C 4D 4H 4S 4N 5C 5D 5H 5S 5N P P P",
                               "E", "card"}}) {
        CliRun r = Cli({"decide", "--deal", c.deal, "--dealer", c.dealer, "--auction", c.auction, "--json"});
        ASSERT_EQ(r.status, 0) << c.auction << ": " << r.err;
        auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["seat"], c.seat) << c.auction;
        EXPECT_EQ(j["kind"], c.kind) << c.auction;
    }
}

// A hand played to its end by the program, as a recorded auction and play for decide.
struct RecordedHand {
    // Each of auction and play is one string with a blank after every call or card, in the form
    // decide takes.
    std::string deal, dealer, auction, play, firstCard;
};

// Uses EXPECT rather than ASSERT so that it can return a value. If play fails, the JSON parse that
// follows throws and the test fails that way.
RecordedHand RecordHand(const char* number) {
    CliRun r = Cli({"play", "--hand", number, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    RecordedHand h{j["deal"], j["dealer"], "", "", ""};
    for (const auto& c : j["auction"]) h.auction += c["call"].get<std::string>() + " ";
    for (const auto& t : j["tricks"])
        for (const auto& card : t["cards"]) h.play += card.get<std::string>() + " ";
    // The first card of the first trick, kept so that a test can append it as a 53rd card.
    if (!j["tricks"].empty()) h.firstCard = j["tricks"][0]["cards"][0];
    return h;
}

TEST(Cli, DecideRefusesACardAfterTheLastTrick) {
    RecordedHand h = RecordHand("3");
    // 52 cards of two characters, each followed by a blank, make 156 characters, which shows that
    // all thirteen tricks were recorded.
    ASSERT_EQ(h.play.size(), 52u * 3);
    CliRun over = Cli({"decide", "--deal", h.deal.c_str(), "--dealer", h.dealer.c_str(), "--auction",
                       h.auction.c_str(), "--play", h.play.c_str()});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "kestrel-cli: the hand is over: there is no decision to make\n");
    std::string more = h.play + h.firstCard;
    CliRun extra = Cli({"decide", "--deal", h.deal.c_str(), "--dealer", h.dealer.c_str(), "--auction",
                        h.auction.c_str(), "--play", more.c_str()});
    EXPECT_EQ(extra.status, 2);
    // The extra card is numbered 53, one past the 52 cards of a complete play.
    EXPECT_EQ(extra.err, "kestrel-cli: card 53 (" + h.firstCard + ") comes after the last trick\n");
}

TEST(Cli, HandNumbersAreDecimal) {
    // A leading zero does not make the number octal: "010" is hand 10, not hand 8.
    CliRun r = Cli({"play", "--hand", "010"});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind from position 0 can only match at the start, so this checks that the output begins
    // with the text.
    EXPECT_EQ(r.out.rfind("Hand # 10, dealer ", 0), 0u) << r.out;
    EXPECT_EQ(r.out, Cli({"play", "--hand", "10"}).out);
}

// The games and the points below the line set the position of the rubber: the vulnerability
// follows from the games unless it is given.
TEST(Cli, DecideTakesThePositionOfTheRubber) {
    auto position = [](std::vector<const char*> extra) {
        std::vector<const char*> args = {"decide", "--deal", kDeal, "--dealer", "N", "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // A failed run gives an empty JSON object, so indexing it yields null and the comparison
        // fails, where parsing would have thrown.
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
    };
    EXPECT_EQ(position({})["vulnerable"], "None");
    // The vulnerability is derived from the games: a side with one game is vulnerable, and both
    // sides with one are All.
    EXPECT_EQ(position({"--ns-games", "1"})["vulnerable"], "NS");
    EXPECT_EQ(position({"--ew-games", "1"})["vulnerable"], "EW");
    EXPECT_EQ(position({"--ns-games", "1", "--ew-games", "1"})["vulnerable"], "All");
    // A given --vulnerable wins over what the games would give. part_score is reported as the pair
    // [NS, EW].
    EXPECT_EQ(position({"--vulnerable", "EW", "--ns-below", "40"})["vulnerable"], "EW");
    nlohmann::json j = position({"--ns-below", "40", "--ew-below", "20", "--ew-games", "1"});
    EXPECT_EQ(j["part_score"], nlohmann::json::array({40, 20}));
}

// The responder's raise of one Spade: with 70 below the line his side's one Spade is already
// game, with 60 it is not, and the other side's part score changes nothing.
TEST(Cli, DecideTakesThePartScoreOfTheSide) {
    const char* deal = "N:AK92.AT.T5.A7532 QJ764.J8754.KJ.8 T853.Q3.Q7632.QJ .K962.A984.KT964";
    auto call = [deal](std::vector<const char*> extra) {
        std::vector<const char*> args = {"decide", "--deal", deal, "--dealer", "N", "--auction", "1S P"};
        args.insert(args.end(), extra.begin(), extra.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.substr(0, r.out.find('\n'));
    };
    // South holds T853 in spades. With nothing below the line he raises to 2S.
    EXPECT_EQ(call({}), "S calls 2S");
    // One Spade is worth 30 points, and 70 + 30 = 100 makes a game, so South passes. With 60 it
    // would be 90, short of a game.
    EXPECT_EQ(call({"--ns-below", "70"}), "S calls P");
    EXPECT_EQ(call({"--ns-below", "70", "--ns-games", "1", "--ew-games", "1"}), "S calls P");
    EXPECT_EQ(call({"--ns-below", "60"}), "S calls 2S");
    // Only his own side's part score matters: EW's 70 leaves South's raise as it was.
    EXPECT_EQ(call({"--ew-below", "70"}), "S calls 2S");
}

// A part score played on: the points below the line are those of the game being played.
TEST(Cli, PlayStartsFromTheGivenPartScores) {
    CliRun r = Cli({"play", "--hand", "3", "--ns-games", "1", "--ns-below", "70", "--ew-below", "10", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json score = nlohmann::json::parse(r.out)["score"];
    ASSERT_TRUE(score.contains("hand"));
    // The pad is read from under "rubber" when the score has that key, and from the top of the
    // score otherwise.
    nlohmann::json pad = score.contains("rubber") ? score["rubber"]["pad"] : score["pad"];
    // Entry 0 is the game NS already won, 100 for them and 0 for EW. Entry 1 is the game in
    // progress: the given part score plus what this hand scored below the line.
    EXPECT_EQ(pad["ns"]["games"][0], 100);
    EXPECT_EQ(pad["ew"]["games"][0], 0);
    EXPECT_EQ(pad["ns"]["games"][1], 70 + score["hand"]["below"][0].get<int>());
    EXPECT_EQ(pad["ew"]["games"][1], 10 + score["hand"]["below"][1].get<int>());
}

TEST(Cli, RubberThatDoesNotEndExitsOne) {
    // One hand cannot finish a rubber, so the command ends with status 1, and its help text
    // documents that status.
    CliRun r = Cli({"rubber", "--from", "1", "--max-hands", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("The rubber did not end within 1 hands."), std::string::npos) << r.out;
    CliRun help = Cli({"rubber", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("exit status 1"), std::string::npos) << help.out;
}

// Every record's vulnerability is the one in force when its hand was dealt, recounted from
// the contracts and results of the records before it.
TEST(Cli, PbnVulnerabilityIsTheOneWhenTheHandWasDealt) {
    std::string path = ::testing::TempDir() + "kestrel_vulnerability.pbn";
    CliRun r = Cli({"selfplay", "--from", "1", "--count", "40", "--pbn", path.c_str()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string all = text.str();
    // Both arrays are indexed by side, 1 for NS and 2 for EW; entry 0 is unused.
    int games[3] = {}, below[3] = {}, records = 0, rubbers = 0;
    // Each record runs from one "[Event " to the next, or to the end of the file for the last one.
    for (size_t at = all.find("[Event "); at != std::string::npos; ++records) {
        size_t next = all.find("[Event ", at + 1);
        std::string record = all.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next;
        auto tag = [&record](const std::string& name) {
            size_t from = record.find("[" + name + " \"");
            if (from == std::string::npos) return std::string("?");
            // Skips the opening bracket, the name, the blank and the opening quote, name.size() +
            // 3 characters, to reach the value.
            from += name.size() + 3;
            return record.substr(from, record.find('"', from) - from);
        };
        // Indexed first by whether NS has a game, then by whether EW has one: NS with a game and
        // EW without gives "NS".
        const char* expected[2][2] = {{"None", "EW"}, {"NS", "All"}};
        EXPECT_EQ(tag("Vulnerable"), expected[games[1] > 0][games[2] > 0]) << "board " << tag("Board");
        std::string contract = tag("Contract");
        if (contract == "Pass") continue;
        int level = contract[0] - '0';
        char strain = contract[1];
        // "XX" is checked first, since a redoubled contract also ends in "X". A double doubles the
        // points and a redouble makes them four times as many.
        int factor = contract.ends_with("XX") ? 4 : contract.ends_with("X") ? 2 : 1;
        int side = tag("Declarer") == "N" || tag("Declarer") == "S" ? 1 : 2;
        // Result is the number of tricks taken. A contract below 6 + level failed and scores
        // nothing below the line.
        if (std::stoi(tag("Result")) < 6 + level) continue;
        // Only the contracted tricks count below the line. 3N scores 30 * 3 + 10 = 100, and 2H
        // doubled scores 2 * 60 = 120, whatever the overtricks.
        below[side] += factor * ((strain == 'C' || strain == 'D' ? 20 : 30) * level + (strain == 'N' ? 10 : 0));
        // A game, 100 or more below the line, wipes both sides' part scores. A second game for the
        // same side ends the rubber.
        if (below[side] < 100) continue;
        below[1] = below[2] = 0;
        if (++games[side] == 2) {
            games[1] = games[2] = 0;
            ++rubbers;
        }
    }
    EXPECT_EQ(records, 40);
    // Forty hands should finish at least two rubbers, so the recount passes through more than one
    // new rubber.
    EXPECT_GE(rubbers, 2);
}

// Every deal of a file is played with its dealer, a broken board is named and the others
// still play; the records written keep each board's number, deal and dealer. The refused
// board fails the command once the others have been played.
TEST(Cli, SelfplayPlaysTheDealsOfAFile) {
    const std::string deals = ::testing::TempDir() + "kestrel_deals.pbn";
    const std::string records = ::testing::TempDir() + "kestrel_deals_played.pbn";
    const char* good1 = "W:T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2 AKQ2.J54.T98.765";
    const char* good3 = "N:AKQ2.J54.T98.765 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2";
    {
        std::ofstream f(deals, std::ios::binary);
        // CRLF line ends, a leading byte sequence, a % comment line and a lower-case dealer "w"
        // all have to be accepted. Board 2 leaves North with "76" in clubs and so only 12 cards.
        f << "\xEF\xBB\xBF% boards for the club\r\n[Board \"1\"]\r\n[Dealer \"E\"]\r\n[Deal \"" << good1
          << "\"]\r\n\r\n[Board \"2\"]\r\n[Dealer \"N\"]\r\n"
          << "[Deal \"N:AKQ2.J54.T98.76 T98.AKQ2.765.T98 765.T98.AKQ2.J43 J43.763.J43.AKQ2\"]\r\n\r\n"
          << "[Board \"3\"]\r\n[Dealer \"w\"]\r\n[Deal \"" << good3 << "\"]\r\n";
    }
    CliRun r = Cli({"selfplay", "--deals", deals.c_str(), "--check", "--pbn", records.c_str()});
    // The broken board makes the command end with status 2, yet boards 1 and 3 are still played
    // and written.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, deals + ": Board 2: hand of N has 12 cards, not 13\n");
    EXPECT_NE(r.out.find("2 hands in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("boards refused: 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("all invariants hold"), std::string::npos) << r.out;
    PbnFile played = ReadPbnFile(records);
    ASSERT_EQ(played.problem, "");
    ASSERT_TRUE(played.errors.empty()) << played.errors[0];
    ASSERT_EQ(played.boards.size(), 2u);
    // The given deals are read back from their text only to compare the cards each seat holds.
    // OwnersOf ignores which seat a deal's text starts from, as good1 starts with West.
    PbnFile given = ReadPbn(std::string("[Deal \"") + good1 + "\"]\n\n[Deal \"" + good3 + "\"]\n");
    ASSERT_EQ(given.boards.size(), 2u);
    EXPECT_EQ(played.boards[0].board, "1");
    EXPECT_EQ(played.boards[0].dealer, East);
    EXPECT_EQ(OwnersOf(played.boards[0].owner), OwnersOf(given.boards[0].owner));
    EXPECT_EQ(played.boards[1].board, "3");
    // The lower-case "w" of board 3 is read as West.
    EXPECT_EQ(played.boards[1].dealer, West);
    EXPECT_EQ(OwnersOf(played.boards[1].owner), OwnersOf(given.boards[1].owner));

    // A file that cannot be read plays nothing; --deals does not go with --from or --count.
    CliRun missing = Cli({"selfplay", "--deals", "/nonexistent/deals.pbn"});
    EXPECT_EQ(missing.status, 2);
    // The message passes on the system's error text for the file. Nothing is printed on stdout,
    // since nothing was played.
    EXPECT_EQ(missing.err, "kestrel-cli: cannot play the deals of /nonexistent/deals.pbn: it cannot be opened: "
                           "No such file or directory\n");
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(Cli({"selfplay", "--deals", deals.c_str(), "--count", "3"}).status, 2);
}

TEST(Cli, SelfplayReportsRecordsThatCouldNotBeWritten) {
    // On Linux every write to /dev/full fails for lack of space. The failure gives status 1 and
    // exactly one line on stderr.
    CliRun r = Cli({"selfplay", "--from", "1", "--count", "3", "--pbn", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the game records to /dev/full"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A file-size limit cuts the records short: the command says so and fails. Run in a child
// process, which alone has the limit.
TEST(Cli, SelfplayReportsRecordsCutShortByAFileSizeLimit) {
    std::string path = ::testing::TempDir() + "kestrel_limited.pbn";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // process, so the command can report it. The test counts on 20 records needing more than
        // 4096 bytes.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        CliRun r = Cli({"selfplay", "--from", "1", "--count", "20", "--pbn", path.c_str()});
        ssize_t written = write(fds[1], r.err.data(), r.err.size());
        // _exit leaves the child without running the exit handlers of the test process it was
        // copied from. 99 tells the parent that the message could not be sent.
        _exit(written < 0 ? 99 : r.status);
    }
    // The parent closes its copy of the write end, so read returns 0 once the child has exited and
    // the loop ends.
    close(fds[1]);
    std::string err;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child has to end through _exit with status 1, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(err.find("cannot write the game records to " + path), std::string::npos) << err;
}

// name labels the case in gtest output, and message only has to appear somewhere in stderr.
struct BadInput {
    const char* name;
    std::vector<const char*> args;
    const char* message;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadInput& b) { return os << b.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, OneLineAndStatusTwo) {
    const BadInput& b = GetParam();
    CliRun r = Cli(b.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    // Exactly one newline: the message is one line, and escaping keeps input with line breaks from
    // adding more.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"malformed_deal", {"decide", "--deal", "AKQ", "--dealer", "N"}, "seat and a colon"},
        BadInput{"three_hands", {"decide", "--deal", "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432.", "--dealer", "N"}, "four hands"},
        BadInput{"card_twice", {"decide", "--deal", "N:AKQJT9876543A... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432", "--dealer", "N"}, "dealt twice"},
        BadInput{"twelve_cards", {"decide", "--deal", "N:AKQJT9876543... 2.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432", "--dealer", "N"}, "has 12 cards"},
        BadInput{"fourteen_cards", {"decide", "--deal", "N:AKQJT98765432...2 .AKQJT98765432.. ..AKQJT98765432. ...AKQJT9876543", "--dealer", "N"}, "has 14 cards"},
        BadInput{"unknown_card", {"decide", "--deal", "N:AKQJT9876543X... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432", "--dealer", "N"}, "unknown card"},
        BadInput{"bad_dealer", {"decide", "--deal", kDeal, "--dealer", "Q"}, "unknown seat"},
        BadInput{"unknown_call", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S 9Z"}, "unknown call"},
        BadInput{"insufficient_bid", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S 1H"}, "not legal"},
        BadInput{"double_own_side", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P X"}, "not legal"},
        BadInput{"card_not_held", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--play", "SA"}, "not held by E"},
        BadInput{"not_following", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--play", "CT D2"}, "does not follow suit"},
        BadInput{"calls_after_end", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P 2S"}, "auction ended"},
        BadInput{"bad_hand_number", {"play", "--hand", "0"}, "--hand must be 1 to 32767"},
        // Numbers are decimal, never empty, and checked before any arithmetic.
        BadInput{"hex_hand_number", {"play", "--hand", "0x10"}, "--hand takes a decimal number, not '0x10'"},
        BadInput{"empty_hand_number", {"play", "--hand", ""}, "--hand takes a decimal number, not ''"},
        BadInput{"blank_in_number", {"play", "--hand", " 5"}, "--hand takes a decimal number, not ' 5'"},
        BadInput{"lowest_int_hand", {"play", "--hand", "-2147483648"}, "--hand must be 1 to 32767"},
        BadInput{"hand_beyond_any_int", {"play", "--hand", "99999999999999999999"}, "--hand must be 1 to 32767"},
        BadInput{"empty_count", {"selfplay", "--count", ""}, "--count takes a decimal number, not ''"},
        BadInput{"from_at_int_limit", {"selfplay", "--from", "2147483647", "--count", "3"}, "--from must be 1 to 32767"},
        BadInput{"negative_count", {"selfplay", "--count", "-1"}, "--count must be 0 to 2147483647"},
        BadInput{"empty_max_hands", {"rubber", "--max-hands", ""}, "--max-hands takes a decimal number"},
        BadInput{"hex_aggressiveness", {"play", "--hand", "3", "--aggressiveness", "S=0x2"}, "bad number in aggressiveness item 'S=0x2'"},
        BadInput{"records_file_in_no_directory", {"selfplay", "--count", "1", "--pbn", "/nonexistent/records.pbn"},
                 "cannot write the game records to /nonexistent/records.pbn: No such file or directory"},
        // Raw input in a message is escaped so that the message stays on one line.
        BadInput{"newline_in_seat", {"decide", "--deal", kDeal, "--dealer", "N\nE"}, "unknown seat 'N\\nE'"},
        BadInput{"control_byte_in_call", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S 9\x01Z"}, "unknown call '9\\x01Z'"},
        BadInput{"broken_utf8_in_card", {"decide", "--deal", kDeal, "--dealer", "N", "--auction", "1S P P P", "--play", "C\xff"}, "unknown card 'C\\xff'"},
        BadInput{"utf8_kept_in_seat", {"decide", "--deal", kDeal, "--dealer", "\xc3\x89"}, "unknown seat '\xc3\x89'"},
        BadInput{"newline_in_option_name", {"play", "--hand", "3", "--co\nlour", "red"}, "--co\\nlour"},
        // The auction and the play end where the program's records end.
        BadInput{"auction_past_seven_rounds", {"decide", "--deal", kDeal, "--dealer", "N", "--auction",
                  "1C 1D 1H 1S 1N 2C 2D 2H 2S 2N 3C 3D 3H 3S 3N 4C 4D 4H 4S 4N 5C 5D 5H 5S 5N 6C 6D 6H 6S"},
                 "the auction has 29 calls; the program records at most seven rounds (28 calls)"},
        BadInput{"auction_open_after_seven_rounds", {"decide", "--deal", kDeal, "--dealer", "N", "--auction",
                  "1C 1D 1H 1S 1N 2C 2D 2H 2S 2N 3C 3D 3H 3S 3N 4C 4D 4H 4S 4N 5C 5D 5H 5S 5N 6C 6D 6H"},
                 "the auction is still open after seven rounds"},
        // The position of the rubber.
        BadInput{"part_score_of_a_game", {"decide", "--deal", kDeal, "--dealer", "N", "--ns-below", "100"}, "--ns-below must be 0 to 99"},
        BadInput{"two_games", {"decide", "--deal", kDeal, "--dealer", "N", "--ew-games", "2"}, "--ew-games must be 0 or 1"},
        BadInput{"games_and_vulnerability", {"decide", "--deal", kDeal, "--dealer", "N", "--vulnerable", "NS", "--ew-games", "1"},
                 "--vulnerable excludes --ew-games"},
        BadInput{"bad_aggressiveness", {"play", "--hand", "3", "--aggressiveness", "S=9"}, "0 to 4"},
        BadInput{"unknown_option", {"play", "--hand", "3", "--colour", "red"}, "colour"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Golden, FixedHandsPlayAsRecorded) {
    // KESTREL_TEST_DATA has to name the directory that holds golden.txt.
    std::ifstream file(std::string(KESTREL_TEST_DATA) + "/golden.txt");
    ASSERT_TRUE(file) << "tests/data/golden.txt is missing; run make accept";
    std::stringstream expected;
    expected << file.rdbuf();
    // GoldenText plays a fixed set of hands, so any change in a computer call or card shows up as
    // a text difference.
    EXPECT_EQ(GoldenText(), expected.str())
        << "The computer's calls or cards changed. If intended, run make accept and commit.";
}

TEST(Selfplay, SignatureIsStable) {
    // Two runs over the same 50 hands have to give the same signature, and it is printed as
    // exactly 17 characters.
    CliRun a = Cli({"selfplay", "--from", "1", "--count", "50", "--signature"});
    CliRun b = Cli({"selfplay", "--from", "1", "--count", "50", "--signature"});
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.size(), 17u);
}

}  // namespace
}  // namespace kestrel::cli

namespace kestrel::cli {
namespace {

// A settings file with West Reckless and East-West on five-card majors plays like the same
// options given on the command line; a damaged file is refused with a message.
TEST(Cli, SettingsFileGivesThePlayersOptions) {
    const std::string path = testing::TempDir() + "kestrel-cli-settings.ini";
    std::string text =
        "\"\",\"\",\"\",0\r\n0,0,0,0,\"\"\r\n2159,-1,-1,-1,-1\r\n50,150,50,150,16711680\r\n"
        "-1,0,0,0\r\n0,0\r\n2,4,2,2\r\n-1,0\r\n0,0,0,0\r\n0,0,0\r\n0,0,0,0\r\n0,0,0\r\n0,0,6\r\n"
        "57,0,0,1\r\n0,3000,4500\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n";
    // Written in binary so that the CRLF line ends reach the file unchanged.
    std::ofstream(path, std::ios::binary) << text;
    CliRun fromFile = Cli({"selfplay", "--from", "1", "--count", "40", "--signature", "--settings",
                           path.c_str()});
    CliRun given = Cli({"selfplay", "--from", "1", "--count", "40", "--signature",
                        "--aggressiveness", "W=4", "--majors", "EW=5"});
    CliRun plain = Cli({"selfplay", "--from", "1", "--count", "40", "--signature"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    // The file has to give the same signature as --aggressiveness W=4 with --majors EW=5, and a
    // different one from no options.
    EXPECT_EQ(fromFile.out, given.out);
    EXPECT_NE(fromFile.out, plain.out);
    // Options on the command line win over the file's.
    CliRun overridden = Cli({"selfplay", "--from", "1", "--count", "40", "--signature", "--settings",
                             path.c_str(), "--aggressiveness", "W=2", "--majors", "EW=4"});
    ASSERT_EQ(overridden.status, 0) << overridden.err;
    // Given on the command line, W=2 and EW=4 win over the file and play exactly like no options
    // at all.
    EXPECT_EQ(overridden.out, plain.out);
    // Overwrites the same file with text that is not a settings file. play then refuses it with
    // status 2 and names the settings file in its message.
    std::ofstream(path, std::ios::binary) << "garbage\r\n";
    CliRun bad = Cli({"play", "--hand", "1", "--settings", path.c_str()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("settings file"), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kestrel::cli

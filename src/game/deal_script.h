// Deals from a script of the deal generator `dealer` (Debian package dealer): conditions on
// points, lengths, shapes and controls written in that program's own language. The program runs
// as a child process with a seed and a time limit; its boards are read as a file of boards and
// wait in a queue until the next deals take them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/pbn_reader.h"
#include "game/pick_cards.h"

namespace kestrel {

// The name of the generator program and the folders it is looked for in after the PATH (Debian
// installs its games outside the usual PATH of a shell).
inline constexpr const char* kDealProgram = "dealer";
const std::vector<std::string>& DealProgramFolders();

// The most boards one run may ask for.
constexpr int kMaxScriptDeals = 100000;
// The largest script that is read.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// Where the generator is: the first executable `dealer` in the folders of `path` (a PATH value,
// folders separated by ':'), then in `extraFolders`. Empty when it is in none of them.
std::string FindDealProgram(const std::string& path, const std::vector<std::string>& extraFolders);
// The same for this process's PATH and the usual folders of games.
std::string FindDealProgram();

struct DealScriptRun {
    int count = 10;              // boards asked for, 1..kMaxScriptDeals
    std::uint64_t seed = 1;      // the generator's seed: the same seed, the same boards
    int timeLimitMs = 20000;     // the program is stopped after this long
    std::string program;         // the program to run; empty: FindDealProgram()
    // Set (from another thread) to stop the run early; nothing is dealt then.
    const std::atomic<bool>* cancel = nullptr;
};

// What a run gave.
struct DealScriptResult {
    std::vector<PbnBoard> boards;     // the good boards, in the order they came
    std::vector<std::string> errors;  // one per refused board: "Board 3: ..."
    // Why the run gave nothing, or fewer boards than asked: empty when all went well. For an
    // error in the script it holds the generator's message and `line` its line (0 when the
    // message names none).
    std::string problem;
    int line = 0;
    bool timedOut = false;
    bool cancelled = false;
    bool ok() const { return !boards.empty(); }
};

// Runs the generator on the script text with the run's seed and count, and reads the boards it
// prints. Never waits past the time limit: the program is killed then, and the boards it
// printed before are kept. A program that is missing, cannot be started, crashes or prints no
// board gives no boards and a problem that says so.
DealScriptResult RunDealScript(const std::string& script, const DealScriptRun& run);

// Reads a script file (at most kMaxScriptBytes). False, with the problem, when it cannot be read.
bool ReadDealScript(const std::string& path, std::string& script, std::string& problem);

// What a script is called: its file name without folder and extension ("weak-two").
std::string ScriptNameOf(const std::string& path);

// A seed for the generator drawn from the game's own random source (seeded from the clock):
// 1 .. 2^31 - 1.
std::uint64_t DrawScriptSeed();

// The queue of boards of a script: the next deals take them one by one (after a saved game, a
// picked or chosen deal and Same Hand, before a hand set and the shuffle). Setting a queue
// replaces the one before; an empty one ends it.
void SetScriptDeals(const std::string& scriptName, const std::vector<PbnBoard>& boards);
// Boards still waiting, and the script they come from.
int ScriptDealsLeft();
const std::string& ScriptDealsName();
// Puts the next board's cards in CardOwner, with the label "Board 3 of weak-two" and the
// script's name as the deal's script. False when no board waits. The dealer is left to the
// caller (the rubber's own).
bool TakeScriptDeal();

}  // namespace kestrel

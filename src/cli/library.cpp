// kestrel-cli library: fills the hand library with hands the computer plays.
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "cli/commands.h"
#include "cli/session.h"
#include "game/hand_library.h"
#include "game/library_fill.h"
#include "core/state.h"

namespace kestrel::cli {

namespace {

// Set by SIGTERM or SIGINT: the fill stores the hands played so far and ends.
volatile std::sig_atomic_t stopRequested = 0;
// Only stores the flag. FillLibrary sees it through fill.stop, so the hands played so far are
// stored and the library is closed on the normal path, not inside the handler.
extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// The library file and its journal, in bytes.
std::uintmax_t LibrarySize(const std::string& path) {
    // The error_code overload of file_size does not throw. A missing journal sets ec and simply
    // adds nothing to the total.
    std::error_code ec;
    std::uintmax_t total = 0;
    // The empty suffix names the library file itself; "-wal" names its journal beside it.
    for (const char* side : {"", "-wal"}) {
        std::uintmax_t n = std::filesystem::file_size(path + side, ec);
        if (!ec) total += n;
    }
    return total;
}

}  // namespace

void AddLibraryCommand(CLI::App& app, Action& action) {
    struct Options {
        // A from of 0 means --from was not given, because --from accepts only 1 to 32767.
        int count = kDefaultLibraryHands, from = 0;
        std::string db;
        bool progress = false;
    };
    // The options live in a shared_ptr so that the action, which runs after parsing, reads the
    // parsed values.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "library", "The computer plays hands and adds them to the hand library of the game");
    AddNumberOption(cmd, "--count", o->count, 0, 32767,
                    "Hands to add (passed-out hands are not kept)");
    AddNumberOption(cmd, "--from", o->from, 1, 32767,
                    "First hand number (default: after the library's last hand)");
    cmd->add_option("--db", o->db, "The library file (default: the game's, next to its settings)");
    cmd->add_flag("--progress", o->progress, "Print 'progress ADDED COUNT' after every batch");
    action = [o]() {
        std::string path = o->db.empty() ? DefaultConfigDir() + "/" + kHandLibraryFile : o->db;
        HandLibrary library;
        LibraryOpen opened = library.Open(path);
        // A folder or a device named as the library is a mistake in the command.
        if (!opened.ok)
            throw CliError{opened.What(path), opened.trouble == LibraryTrouble::NotAFile ? 2 : 1};
        // The library opened, but Open still reported something. It goes to stderr as a warning,
        // and the command carries on.
        if (std::string told = opened.What(path); !told.empty())
            std::cerr << "kestrel-cli: " << told << "\n";
        ResetAllState();
        LibraryFillOptions fill;
        // Without --from, the fill starts at the library's NextLibraryHand. With --from 500, it
        // starts at hand 500.
        fill.from = o->from != 0 ? o->from : library.NextLibraryHand();
        fill.count = o->count;
        if (o->progress)
            fill.progress = [o](int added) {
                std::cout << "progress " << added << " " << o->count << std::endl;
            };
        // The flag is cleared before the handlers are installed, so a stop left from earlier
        // cannot end this fill at once.
        stopRequested = 0;
        fill.stop = [] { return stopRequested != 0; };
        // The handlers are installed only around FillLibrary and restored right after it, so
        // Ctrl-C outside the fill keeps its earlier behaviour.
        auto oldTerm = std::signal(SIGTERM, RequestStop);
        auto oldInt = std::signal(SIGINT, RequestStop);
        auto start = std::chrono::steady_clock::now();
        LibraryFillResult r = FillLibrary(library, fill);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::signal(SIGTERM, oldTerm);
        std::signal(SIGINT, oldInt);
        // The count is read before Close.
        int held = library.LibraryCount();
        library.Close();
        // The seconds > 0 test keeps the rate from dividing by zero.
        std::cout << r.recorded << " hands added (" << r.played << " played) in " << seconds
                  << " s, " << (seconds > 0 ? r.played / seconds : 0.0) << " hands per second"
                  << (r.stopped ? ", stopped" : "") << "\n";
        std::cout << "the library holds " << held << " computer hands; " << path << ": "
                  << LibrarySize(path) << " bytes\n";
        // The summary is printed even when writing failed; only then does the command throw, with
        // exit status 1.
        if (r.failed) throw CliError{"cannot write the hand library " + path + ": " + r.error, 1};
        return 0;
    };
}

}  // namespace kestrel::cli

#include "game/deal_script.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "core/text_file.h"
#include "game/flow.h"
#include "game/pbn.h"

extern char** environ;

namespace kestrel {

namespace {

// The most the program may print: far more than the boards asked for ever need.
constexpr std::size_t kMaxOutputBytes = 64 * 1024 * 1024;
constexpr std::size_t kMaxMessageBytes = 4096;

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A pipe whose ends are closed when it goes out of scope.
struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
};

// The generator's message for a script it refused: "line 4: syntax error" gives the line and
// the text after it.
void ReadScriptError(const std::string& message, DealScriptResult& r) {
    std::string text(TrimBlanks(message));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The first line that names a line of the script, else the whole message.
    std::size_t at = text.find("line ");
    while (at != std::string::npos && at != 0 && text[at - 1] != '\n') at = text.find("line ", at + 1);
    if (at != std::string::npos) {
        std::size_t k = at + 5;
        int line = 0;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) && line < 10000000)
            line = line * 10 + (text[k++] - '0');
        if (k > at + 5 && k < text.size() && text[k] == ':') {
            r.line = line;
            std::size_t end = text.find('\n', k);
            text = std::string(TrimBlanks(text.substr(k + 1, end == std::string::npos ? end : end - k - 1)));
        }
    }
    if (text.empty()) text = "the script was refused";
    r.problem = r.line > 0 ? "The script has an error on line " + std::to_string(r.line) + ": " + text
                           : "The script was refused: " + text;
}

// A time in seconds as a person writes it: "1 second", "0.5 seconds".
std::string Seconds(int milliseconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g second%s", milliseconds / 1000.0, milliseconds == 1000 ? "" : "s");
    return buf;
}

// SIGPIPE held back on this thread while it writes to the program, which may end before it
// has read the script: the write then fails with EPIPE instead of ending this program.
class NoBrokenPipeSignal {
  public:
    NoBrokenPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~NoBrokenPipeSignal() {
        // A signal raised by a failed write is taken here, before the mask is restored.
        timespec none{};
        while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

  private:
    sigset_t pipe_, old_;
};

}  // namespace

const std::vector<std::string>& DealProgramFolders() {
    static const std::vector<std::string> folders = {"/usr/games", "/usr/local/games"};
    return folders;
}

std::string FindDealProgram(const std::string& path, const std::vector<std::string>& extraFolders) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        // Only absolute folders: an empty entry or "." would run a program of the current folder.
        std::string folder = path.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') folders.push_back(folder);
        start = end + 1;
    }
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
    for (const std::string& folder : folders) {
        std::string candidate = folder + (folder.back() == '/' ? "" : "/") + kDealProgram;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return "";
}

std::string FindDealProgram() {
    const char* path = std::getenv("PATH");
    return FindDealProgram(path ? path : "", DealProgramFolders());
}

DealScriptResult RunDealScript(const std::string& script, const DealScriptRun& run) {
    DealScriptResult r;
    if (run.count < 1 || run.count > kMaxScriptDeals) {
        r.problem = "The number of deals must be 1 to " + std::to_string(kMaxScriptDeals) + ".";
        return r;
    }
    const std::string program = run.program.empty() ? FindDealProgram() : run.program;
    if (program.empty()) {
        r.problem = "The deal generator \"dealer\" is not installed (Debian package dealer), so no deal "
                    "can be made from a script.";
        return r;
    }
    // 1. The script, with an action of its own that prints every board as a file of boards
    //    (a later action replaces an earlier one). It goes in on standard input, so the
    //    generator's line numbers are the script's own.
    std::string input = script;
    input += "\naction printpbn\n";
    const std::string seed = std::to_string(run.seed), count = std::to_string(run.count);
    std::vector<std::string> args = {program, "-s", seed, "-p", count};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // 2. The child, with its three standard streams on pipes, in a process group of its own so
    //    that whatever it starts is stopped with it.
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || !err.Open()) {
        r.problem = std::string("The deal generator could not be started: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with no signal blocked and SIGPIPE at its default.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) {
        r.problem = spawned == ENOENT ? "The deal generator " + program + " is missing."
                                      : "The deal generator " + program + " could not be started: " +
                                            std::strerror(spawned) + ".";
        return r;
    }
    in.Close(0);
    out.Close(1);
    err.Close(1);
    for (int fd : {in.fd[1], out.fd[0], err.fd[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    // 3. Feed the script, collect both outputs, until the program closes them, the time is up
    //    or the run is cancelled. Sleeps in poll between events: no busy wait.
    using Clock = std::chrono::steady_clock;
    NoBrokenPipeSignal noSignal;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(run.timeLimitMs);
    std::string printed, message;
    std::size_t written = 0;
    bool tooMuch = false;
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        if (run.cancel && run.cancel->load()) {
            r.cancelled = true;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            r.timedOut = true;
            break;
        }
        pollfd fds[3];
        nfds_t n = 0;
        int which[3];
        auto watch = [&](int fd, short events, int id) {
            if (fd < 0) return;
            fds[n] = {fd, events, 0};
            which[n++] = id;
        };
        watch(in.fd[1], POLLOUT, 0);
        watch(out.fd[0], POLLIN, 1);
        watch(err.fd[0], POLLIN, 2);
        // Wake at least every tenth of a second to see a cancel.
        int rc = ::poll(fds, n, static_cast<int>(std::min<long long>(left, run.cancel ? 100 : left)));
        if (rc < 0 && errno != EINTR) break;
        for (nfds_t k = 0; rc > 0 && k < n; ++k) {
            if (fds[k].revents == 0) continue;
            if (which[k] == 0) {
                ssize_t w = ::write(in.fd[1], input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                if (w < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
                if (written >= input.size() || (fds[k].revents & (POLLERR | POLLHUP))) in.Close(1);
                continue;
            }
            Pipe& p = which[k] == 1 ? out : err;
            std::string& into = which[k] == 1 ? printed : message;
            char buf[65536];
            ssize_t got = ::read(p.fd[0], buf, sizeof buf);
            if (got > 0) {
                const std::size_t cap = which[k] == 1 ? kMaxOutputBytes : kMaxMessageBytes;
                into.append(buf, std::min(static_cast<std::size_t>(got), cap - std::min(cap, into.size())));
                if (which[k] == 1 && into.size() >= kMaxOutputBytes) tooMuch = true;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                p.Close(0);
            }
        }
        if (tooMuch) break;
    }
    // 4. The program ends here in every case. One that closed its output but goes on running
    //    is given until the time limit (or a cancel) to end; then it is stopped, with whatever
    //    it started.
    int status = 0;
    bool ended = false;
    while (!(ended = ::waitpid(pid, &status, WNOHANG) == pid)) {
        const bool stop = r.timedOut || r.cancelled || tooMuch || out.fd[0] >= 0 || err.fd[0] >= 0 ||
                          (run.cancel && run.cancel->load()) || Clock::now() >= deadline;
        if (stop) {
            if (Clock::now() >= deadline && out.fd[0] < 0 && err.fd[0] < 0) r.timedOut = true;
            break;
        }
        ::poll(nullptr, 0, 10);
    }
    if (!ended) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (r.cancelled) {
        r.problem = "Dealing from the script was cancelled.";
        return r;
    }
    // 5. What it printed, read as a file of boards; a board broken on the way is reported and
    //    the others kept. The boards of a run cut short count as far as they are complete.
    if (r.timedOut || tooMuch) {
        std::size_t last = printed.rfind("[Event ");
        if (last != std::string::npos) printed.resize(last);
    }
    PbnFile file = ReadPbn(printed);
    r.boards = std::move(file.boards);
    r.errors = std::move(file.errors);
    if (r.boards.size() > static_cast<std::size_t>(run.count)) r.boards.resize(static_cast<std::size_t>(run.count));
    const std::string found = std::to_string(r.boards.size()) + " of the " + count + " deals asked for";
    if (r.timedOut) {
        const std::string limit = Seconds(run.timeLimitMs);
        r.problem = r.boards.empty()
                        ? "The script produced no deal within the time limit of " + limit +
                              ": its condition may be too rare or impossible."
                        : "The script produced only " + found + " within the time limit of " + limit + ".";
    } else if (tooMuch) {
        r.problem = "The deal generator printed far more than the deals asked for; it was stopped.";
    } else if (WIFSIGNALED(status)) {
        r.problem = "The deal generator " + program + " stopped unexpectedly (signal " +
                    std::to_string(WTERMSIG(status)) + ")" + (r.boards.empty() ? "." : " after " + found + ".");
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        if (!message.empty())
            ReadScriptError(message, r);
        else
            r.problem = "The deal generator " + program + " failed (exit status " +
                        std::to_string(WEXITSTATUS(status)) + ").";
    } else if (r.boards.empty()) {
        r.problem = r.errors.empty() ? "The script produced no deal: no deal it generated meets its condition."
                                     : "No deal the script produced could be read.";
    } else if (r.boards.size() < static_cast<std::size_t>(run.count)) {
        r.problem = "The script produced only " + found + " in the deals it generated.";
    }
    return r;
}

bool ReadDealScript(const std::string& path, std::string& script, std::string& problem) {
    return ReadWholeFile(path, kMaxScriptBytes, script, problem);
}

std::string ScriptNameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    return name.empty() ? "script" : name;
}

std::uint64_t DrawScriptSeed() {
    SeedGeneratorFromClock();
    return 1 + static_cast<std::uint64_t>(std::floor(Generator().Rnd() * 2147483646.0));
}

namespace {

struct ScriptQueue {
    std::string name;
    std::vector<PbnBoard> boards;
    std::size_t next = 0;
};

ScriptQueue& Queue() {
    static ScriptQueue queue;
    return queue;
}

}  // namespace

void SetScriptDeals(const std::string& scriptName, const std::vector<PbnBoard>& boards) {
    Queue() = ScriptQueue{scriptName, boards, 0};
}

int ScriptDealsLeft() { return static_cast<int>(Queue().boards.size() - Queue().next); }

const std::string& ScriptDealsName() { return Queue().name; }

bool TakeScriptDeal() {
    ScriptQueue& q = Queue();
    if (q.next >= q.boards.size()) return false;
    const PbnBoard& b = q.boards[q.next++];
    for (int card = 1; card <= 52; ++card) {
        G.CardOwner[card] = b.owner[card];
        G.CardPlayed[card] = 0;
    }
    G.DealScript = q.name;
    G.DealLabel = (b.board.empty() ? "Deal" : "Board " + b.board) + " of " + q.name;
    return true;
}

}  // namespace kestrel

// The hand library: one SQLite database file next to the settings file, with a record of every
// hand the user finished and of the hands the computer played to fill the library. The
// choose-hand dialog filters these records, and the statistics are counted from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/hand_record.h"

struct sqlite3;

namespace kestrel {

// The file name of the library, in the settings file's folder.
constexpr const char* kHandLibraryFile = "kstr-hands.db";
// The size of the default library of computer hands.
constexpr int kDefaultLibraryHands = 20000;

// The folder of the settings file and the library, for the game and kestrel-cli alike: the
// folder in KESTREL_CONFIG_DIR, else $XDG_CONFIG_HOME/Kestrel (an absolute path), else
// ~/.config/Kestrel, the home folder being HOME or, without it, the user's own in the system's
// list of users.
std::string DefaultConfigDir();

// How a filter compares a number: equal, below or above the value.
enum class Relation { Equal = 0, Less = 1, Greater = 2 };

// Seats in the dealer, declarer and dummy choices: 1..4 a seat, and either seat of a side.
constexpr int kNorthSouthSeats = 5;
constexpr int kEastWestSeats = 6;

// The choices of the choose-hand dialog. Zero, false or empty means "any".
struct HandFilter {
    int dealer = 0, declarer = 0, dummy = 0;  // 1..4, kNorthSouthSeats, kEastWestSeats
    int level = 0;                            // 1..7
    Relation levelRelation = Relation::Equal;
    int strain = 0;                // 1..5
    int plan = -1;                 // 0 none .. 4 End Game; -1 any
    std::optional<int> deviation;  // tricks over (+) or under (-) the contract
    Relation deviationRelation = Relation::Equal;
    // Alternatives: one checked box keeps those hands, both checked keep either.
    bool best = false, worst = false;         // dealt with Best / Worst Hands
    bool fourCard = false, fiveCard = false;  // the declaring side's majors
    bool made = false, set = false;
    // Requirements: every checked box must hold.
    bool stayman = false, gerber = false, blackwood = false;
    bool penaltyDouble = false, penaltyRedouble = false;
    bool takeOutDouble = false, takeOutRedouble = false;
    // Whose hands: all, the user's only, the library's only.
    std::optional<HandSource> source;
    // Deals of the script of this name only; empty: any deal.
    std::string script;

    // The filter in words ("any hand" when it keeps everything).
    std::string Describe() const;
    bool operator==(const HandFilter&) const = default;
};

// Why a library cannot be used as it is.
enum class LibraryTrouble {
    None,
    NotAFile,    // a folder, a device or anything else that is not a regular file
    InUse,       // another program holds it locked
    CannotOpen,  // it cannot be read or written
    Damaged,     // read and found damaged, not a database, or not a hand library of this version
};

// What opening the library found.
struct LibraryOpen {
    bool ok = false;        // the library can be used
    bool created = false;   // a new, empty library was started
    bool setAside = false;  // the old file was damaged or not a hand library, and moved aside
    LibraryTrouble trouble = LibraryTrouble::None;
    std::string keptAs;   // where the old file now is
    // A library of an older version that could not be brought up to date: the copy made
    // before the attempt, kept beside it.
    std::string upgradeCopy;
    std::string problem;  // what was wrong with it, or why the library cannot be used
    // The message for the user of the game, empty when there is nothing to tell.
    std::string Message(const std::string& path) const;
    // What went wrong in one sentence, without what it means for the game; empty when nothing.
    std::string What(const std::string& path) const;
};

// The user's results since the statistics were last cleared.
struct Statistics {
    int hands = 0;
    // North-South declared (we) / East-West declared (we defended): played, made.
    int declared = 0, declaredMade = 0;
    int defended = 0, defendedSet = 0;
    // By level (1..7) and strain (1..5): contracts we declared and made / went down in, and
    // the same for the contracts they declared.
    int weMade[8][6] = {}, weSet[8][6] = {};
    int theyMade[8][6] = {}, theySet[8][6] = {};
    int rubbersWon = 0, rubbersLost = 0;
    // The points of the hands whose points are known, and how many are not.
    long long pointsWe = 0, pointsThey = 0;
    int pointsUnknown = 0;
    // Every hand in order, with the running totals after it.
    struct Line {
        HandRecord hand;
        long long runningWe = 0, runningThey = 0;
    };
    std::vector<Line> lines;
};

// What kind of decision of the user a verdict judges.
enum class DecisionKind {
    OpeningLead = 0,   // the first card of the hand
    DeclarerPlay = 1,  // a card of the declarer's or the dummy's hand
    Defence = 2,       // a defender's card after the opening lead
    Call = 3,          // a call in the auction
};
constexpr int kDecisionKinds = 4;

// One decision of the user in a hand of the library, with the verdict it got, and the verdict
// the rules' and the expert's choice got in the same position, on the same layouts.
struct Decision {
    long long handId = 0;  // the hand it belongs to (HandRecord::id)
    DecisionKind kind = DecisionKind::Call;
    // A card: its index in the play (0..51) and its trick (1..13). A call: its place in the
    // auction (round * 4 + seats after the dealer) and its round.
    int place = 0;
    int trick = 0;
    int seat = 0;
    int choice = 0;      // the card or the call
    bool sound = false;  // best, sound or forced; for a call, the rules' own call
    std::string verdict; // "best", "sound", "forced", "cost"; "agreed" or "differed" for a call
    int more = 0;        // layouts the best card made (or set) more than the card
    int rulesChoice = 0;
    std::optional<bool> rulesSound;  // none when there is no such judgement (a call)
    int expertChoice = 0;
    std::optional<bool> expertSound;
    bool operator==(const Decision&) const = default;
};

class HandLibrary {
  public:
    // Version 2 keeps each hand's own score; version 3 the verdicts of the user's decisions;
    // version 4 the script a deal came from.
    // A library of an older version is brought up to date when opened (the rubber-ending
    // hands of version 1 scored again), with a copy of the file kept until the change is made.
    static constexpr int kSchemaVersion = 4;
    // The database's application id: "KSTR".
    static constexpr int kApplicationId = 0x4B535452;

    HandLibrary() = default;
    ~HandLibrary();
    HandLibrary(const HandLibrary&) = delete;
    HandLibrary& operator=(const HandLibrary&) = delete;

    // Opens the library at the path, creating it when missing. Only a regular file that was
    // read and found damaged, not a database, another program's database or from a newer
    // version is set aside (renamed path.<date-time>.bad) and a new library started, and only
    // while no program holds it and no journal lies beside it. Anything else that cannot be
    // used (a folder, a device, a file in use, unreadable or read-only) is left as it is.
    LibraryOpen Open(const std::string& path);
    bool IsOpen() const { return db_ != nullptr; }
    void Close();
    const std::string& Path() const { return path_; }

    // Stores records in one transaction; all or none. Library hands already stored (the same
    // number and deal options) are skipped; `added` tells how many were new. False, with
    // LastError, when the write failed.
    // `ids` gets each record's id in the library, 0 for a library hand already stored.
    bool Add(const HandRecord& r);
    bool Add(const std::vector<HandRecord>& records, int* added = nullptr,
             std::vector<long long>* ids = nullptr);

    // Stores the verdicts of decisions in one transaction; all or none. A decision already
    // stored for its hand (the same kind and place) is kept as it was. False, with LastError,
    // when the write failed or a hand is not in the library.
    bool AddDecisions(const std::vector<Decision>& decisions);
    // The decisions of the user's hands, hand by hand in the order the hands were stored,
    // each hand's in the order they were made.
    std::vector<Decision> Decisions();

    // The records a filter keeps: how many, the index-th in the order they were stored, all.
    int Count(const HandFilter& f);
    std::optional<HandRecord> At(const HandFilter& f, int index);
    std::vector<HandRecord> Find(const HandFilter& f);
    std::optional<HandRecord> ById(long long id);

    // The names of the scripts whose deals the library holds, in alphabetical order.
    std::vector<std::string> ScriptNames();

    // Hands of the computer's library, and the hand number to continue the library from.
    int LibraryCount();
    int NextLibraryHand();

    Statistics Stats();
    // The statistics start again from the next hand; the hands stay in the library.
    bool ClearStatistics();

    const std::string& LastError() const { return error_; }

    // How long a read or write waits for another program's write to end, in milliseconds;
    // set before Open. The game keeps it short, so that its window never stalls.
    void SetBusyTimeout(int milliseconds) { busyMilliseconds_ = milliseconds; }
    int BusyTimeout() const { return busyMilliseconds_; }

    // The SQLite connection, for tests that reach the database itself.
    sqlite3* Connection() const { return db_; }

  private:
    struct Verdict {
        LibraryTrouble trouble = LibraryTrouble::None;
        std::string problem;
    };
    bool Exec(const std::string& sql);
    void Rollback();
    bool CreateSchema();
    Verdict Check();
    // What the last failure means: `doing` is what could not be done ("read"); `noted` when
    // the error was already noted (a transaction since rolled back).
    Verdict Failure(const std::string& doing, bool noted = false);
    void NoteError();
    bool ScoreOldRecords();
    // Brings a library of an older version up to date in one transaction, after a copy of the
    // file is made; the copy is removed once the change is committed, kept when it failed.
    bool Upgrade();
    std::string Where(const HandFilter& f) const;
    std::vector<HandRecord> Select(const std::string& tail);
    long long StatisticsSince();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string error_;
    int errorCode_ = 0;
    int busyMilliseconds_ = 10000;
    std::string upgradeCopy_;  // the copy kept after a failed upgrade
};

}  // namespace kestrel

/*
 * Keeps played and library hands, and the verdicts of the user's decisions, in an SQLite database,
 * and answers the game's queries on them. Open looks at the path, opens the file and runs Check,
 * which reads the header, the version and the tables and brings an older library up to date inside
 * one transaction after making a copy; a damaged or foreign file is moved aside and a new library
 * is created in its place. Add and AddDecisions insert whole batches in one IMMEDIATE transaction
 * with INSERT OR IGNORE. A HandFilter becomes SQL text through Where, Select turns the rows into
 * records through Read, and Stats totals the player's hands after a mark that ClearStatistics sets
 * in the meta table. Each failure leaves its code and message in errorCode_ and error_, and
 * Failure turns them into the trouble and problem text that LibraryOpen reports.
 */
#include "game/hand_library.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/cards.h"
#include "core/text.h"
#include "game/hand_record.h"
#include "game/settings_file.h"
#include "declarer/plan.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// The columns of a record in a library of the first version, of versions 2 and 3, and now, in
// the order Read takes them.
constexpr const char* kColumnsV1 =
    "id, source, played_at, hand_number, dealer, best_worst, majors_ns, majors_ew, deal, "
    "declarer, dummy, level, strain, doubled, plan, tricks, made, played, conventions, doubles, "
    "doubler, redoubler, points_ns, points_ew, rubber_won_by, vulnerable";
// Each list extends the one before it, so the columns of an older version stay a prefix of the
// current list and Read finds the shared columns at the same positions whichever list a statement
// used.
const std::string kColumnsV2 = std::string(kColumnsV1) + ", points_known";
const std::string kColumns = kColumnsV2 + ", script";

// The partial unique index covers only library hands (source 1): with the INSERT OR IGNORE in Add,
// a library hand with the same number, dealer, best_worst and majors is kept once, while the
// player's own hands (source 0) may repeat freely. The meta table holds named integers, such as
// the statistics mark.
constexpr const char* kSchema = R"(
CREATE TABLE hands (
  id INTEGER PRIMARY KEY,
  source INTEGER NOT NULL CHECK (source IN (0, 1)),
  played_at TEXT NOT NULL DEFAULT '',
  hand_number INTEGER NOT NULL,
  dealer INTEGER NOT NULL CHECK (dealer BETWEEN 1 AND 4),
  best_worst INTEGER NOT NULL CHECK (best_worst BETWEEN 0 AND 2),
  majors_ns INTEGER NOT NULL CHECK (majors_ns IN (4, 5)),
  majors_ew INTEGER NOT NULL CHECK (majors_ew IN (4, 5)),
  deal TEXT,
  declarer INTEGER NOT NULL CHECK (declarer BETWEEN 1 AND 4),
  dummy INTEGER NOT NULL CHECK (dummy BETWEEN 1 AND 4),
  level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 7),
  strain INTEGER NOT NULL CHECK (strain BETWEEN 1 AND 5),
  doubled INTEGER NOT NULL CHECK (doubled BETWEEN 0 AND 2),
  plan INTEGER NOT NULL CHECK (plan BETWEEN 0 AND 4),
  tricks INTEGER NOT NULL CHECK (tricks BETWEEN 0 AND 13),
  made INTEGER NOT NULL,
  played INTEGER NOT NULL,
  conventions INTEGER NOT NULL,
  doubles INTEGER NOT NULL,
  doubler INTEGER NOT NULL,
  redoubler INTEGER NOT NULL,
  points_ns INTEGER NOT NULL,
  points_ew INTEGER NOT NULL,
  rubber_won_by INTEGER NOT NULL,
  vulnerable INTEGER NOT NULL,
  points_known INTEGER NOT NULL DEFAULT 1,
  script TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX library_hand ON hands (hand_number, dealer, best_worst, majors_ns, majors_ew)
  WHERE source = 1;
CREATE INDEX hands_source ON hands (source, id);
CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

// The verdicts of the user's decisions, added by the third version. Kind 0 opening lead,
// 1 declarer play, 2 defence, 3 call; the judgements 0 or 1, NULL where there is none.
constexpr const char* kDecisionsSchema = R"(
CREATE TABLE decisions (
  id INTEGER PRIMARY KEY,
  hand_id INTEGER NOT NULL REFERENCES hands (id),
  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 3),
  place INTEGER NOT NULL,
  trick INTEGER NOT NULL,
  seat INTEGER NOT NULL CHECK (seat BETWEEN 1 AND 4),
  choice INTEGER NOT NULL,
  sound INTEGER NOT NULL CHECK (sound IN (0, 1)),
  verdict TEXT NOT NULL,
  more INTEGER NOT NULL DEFAULT 0,
  rules_choice INTEGER NOT NULL,
  rules_sound INTEGER CHECK (rules_sound IN (0, 1)),
  expert_choice INTEGER NOT NULL DEFAULT 0,
  expert_sound INTEGER CHECK (expert_sound IN (0, 1)),
  UNIQUE (hand_id, kind, place)
);
)";

// This order is shared by the insert in AddDecisions, the reads in Decisions and the probe in
// Check, so all of them must change together.
constexpr const char* kDecisionColumns =
    "hand_id, kind, place, trick, seat, choice, sound, verdict, more, rules_choice, "
    "rules_sound, expert_choice, expert_sound";

// A prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    // When preparation fails s_ stays null: ok() is then false and Step returns SQLITE_ERROR, so a
    // caller's read loop ends without stepping a null statement.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
    }
    // sqlite3_finalize accepts a null statement, so a Statement that failed to prepare is
    // destroyed in the same way.
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    long long Int(int col) const { return sqlite3_column_int64(s_, col); }
    // A NULL value, or a column the statement did not select, gives a null pointer here and comes
    // back as "".
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3_stmt* s_ = nullptr;
};

// Only Less and Greater get their own operator; every other relation compares for equality.
const char* Op(Relation r) {
    switch (r) {
        case Relation::Less:
            return " < ";
        case Relation::Greater:
            return " > ";
        default:
            return " = ";
    }
}

// A text as an SQL literal: in single quotes, each quote doubled; a NUL ends the text.
std::string SqlText(const std::string& text) {
    // Example: O'Neil becomes 'O''Neil', which SQL reads back as the original text.
    std::string out = "'";
    for (char c : text) {
        if (c == '\0') break;
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Seats 1 to 4 give a single seat and the two partnership values give their pair; any other value,
// such as 0 for no choice, gives "", which Where drops, so no test is made. Example: ("dealer", 3)
// gives "dealer = 3".
std::string SeatTest(const char* column, int seat) {
    std::string c = column;
    if (seat >= 1 && seat <= 4) return c + " = " + std::to_string(seat);
    if (seat == kNorthSouthSeats) return c + " IN (1, 3)";
    if (seat == kEastWestSeats) return c + " IN (2, 4)";
    return "";
}

// Takes the columns from 0 upward in the order of kColumns, so the SELECT must list them in that
// order. A source of 1 reads as Library and any other value as Player; made, played and
// pointsKnown are true for any nonzero value.
HandRecord Read(const Statement& s) {
    HandRecord r;
    int c = 0;
    r.id = s.Int(c++);
    r.source = s.Int(c++) == 1 ? HandSource::Library : HandSource::Player;
    r.playedAt = s.Text(c++);
    r.handNumber = static_cast<int>(s.Int(c++));
    r.dealer = static_cast<int>(s.Int(c++));
    r.bestWorst = static_cast<int>(s.Int(c++));
    r.majorsNS = static_cast<int>(s.Int(c++));
    r.majorsEW = static_cast<int>(s.Int(c++));
    r.deal = s.Text(c++);
    r.declarer = static_cast<int>(s.Int(c++));
    r.dummy = static_cast<int>(s.Int(c++));
    r.level = static_cast<int>(s.Int(c++));
    r.strain = static_cast<int>(s.Int(c++));
    r.doubled = static_cast<int>(s.Int(c++));
    r.plan = static_cast<int>(s.Int(c++));
    r.tricks = static_cast<int>(s.Int(c++));
    r.made = s.Int(c++) != 0;
    r.played = s.Int(c++) != 0;
    r.conventions = static_cast<int>(s.Int(c++));
    r.doubles = static_cast<int>(s.Int(c++));
    r.doubler = static_cast<int>(s.Int(c++));
    r.redoubler = static_cast<int>(s.Int(c++));
    r.pointsNS = static_cast<int>(s.Int(c++));
    r.pointsEW = static_cast<int>(s.Int(c++));
    r.rubberWonBy = static_cast<int>(s.Int(c++));
    r.vulnerable = static_cast<int>(s.Int(c++));
    r.pointsKnown = s.Int(c++) != 0;
    r.script = s.Text(c++);  // "" from the statements that do not ask for it
    return r;
}

// The two partnership values get a joint name; every other seat goes to SeatName.
const char* SeatChoiceName(int seat) {
    if (seat == kNorthSouthSeats) return "North or South";
    if (seat == kEastWestSeats) return "East or West";
    return SeatName(seat);
}

// Each word ends in a space so that the number can follow it; equality adds no word, so the text
// reads "contract 3" and not "contract equal 3".
const char* RelationWord(Relation r) {
    switch (r) {
        case Relation::Less:
            return "below ";
        case Relation::Greater:
            return "above ";
        default:
            return "";
    }
}

}  // namespace

// Tried in order: the program's own variable, then XDG_CONFIG_HOME only when it is an absolute
// path, then HOME, then the password entry of the effective user. When none of them gives a
// folder, the current directory is used.
std::string DefaultConfigDir() {
    if (const char* dir = std::getenv("KESTREL_CONFIG_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/Kestrel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/Kestrel";
    // Without HOME, the home folder the system keeps for the user.
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir && *user->pw_dir == '/')
        return std::string(user->pw_dir) + "/.config/Kestrel";
    return ".";
}

// Builds the filter's parts into one comma-separated line. In each of the pairs best/worst,
// fourCard/fiveCard and made/set, the two flags set together or both clear mean no restriction, so
// a part is added only when exactly one of them is set; best and worst set together add a part of
// their own as well. Example: source Player and made alone give "your hands, made".
std::string HandFilter::Describe() const {
    std::vector<std::string> parts;
    if (source) parts.push_back(*source == HandSource::Player ? "your hands" : "library hands");
    if (!script.empty()) parts.push_back("deals of the script " + script);
    if (dealer) parts.push_back(std::string("dealer ") + SeatChoiceName(dealer));
    if (declarer) parts.push_back(std::string("declarer ") + SeatChoiceName(declarer));
    if (dummy) parts.push_back(std::string("dummy ") + SeatChoiceName(dummy));
    if (level || strain) {
        std::string c = "contract ";
        // Example: level 3 with Greater gives "contract above 3 "; with no strain the trailing
        // space is cut off below, and with a strain the suit name follows directly, without "in ".
        if (level) c += RelationWord(levelRelation) + std::to_string(level) + " ";
        if (strain) c += (level ? "" : "in ") + SuitName(strain);
        while (!c.empty() && c.back() == ' ') c.pop_back();
        parts.push_back(c);
    }
    // A negative plan means any plan; 0 is named "none" and the other values take PlanName.
    if (plan >= 0) parts.push_back("plan " + std::string(plan == 0 ? "none" : PlanName(plan)));
    if (deviation) {
        int d = *deviation;
        // Positive numbers get an explicit plus sign, so 2 with Greater reads "tricks above +2"
        // and -1 reads "tricks -1".
        std::string n = d > 0 ? "+" + std::to_string(d) : std::to_string(d);
        parts.push_back(std::string("tricks ") + RelationWord(deviationRelation) + n);
    }
    if (best != worst) parts.push_back(best ? "best hands" : "worst hands");
    if (best && worst) parts.push_back("best or worst hands");
    if (fourCard != fiveCard) parts.push_back(fourCard ? "4-card majors" : "5-card majors");
    if (made != set) parts.push_back(made ? "made" : "set");
    if (stayman) parts.push_back("Stayman");
    if (gerber) parts.push_back("Gerber");
    if (blackwood) parts.push_back("Blackwood");
    if (penaltyDouble) parts.push_back("penalty double");
    if (penaltyRedouble) parts.push_back("penalty double redoubled");
    if (takeOutDouble) parts.push_back("take-out double");
    if (takeOutRedouble) parts.push_back("take-out double redoubled");
    // A filter that sets nothing describes every hand.
    if (parts.empty()) return "any hand";
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A library that was set aside is reported even though the new one opened, so the user learns
// where the old file went. An open without trouble gives "". Otherwise the text depends on the
// trouble and ends with the name of the pre-upgrade copy, when Upgrade left one.
std::string LibraryOpen::What(const std::string& path) const {
    const std::string library = "The hand library " + path;
    if (setAside)
        return library + " could not be used (" + problem + "). It has been kept as " + keptAs +
               " and a new library started.";
    if (ok) return "";
    const std::string copy =
        upgradeCopy.empty() ? "" : " The copy made before it was brought up to date is kept as " + upgradeCopy + ".";
    switch (trouble) {
        case LibraryTrouble::InUse:
            return library + " is in use by another program (" + problem +
                   "); it is left as it is." + copy;
        case LibraryTrouble::Damaged:
            return library + " could not be used (" + problem + "); it is left as it is." + copy;
        default:
            return library + " cannot be opened (" + problem + "); it is left as it is." + copy;
    }
}

// The note that hands are not recorded is added only when the open failed and there is something
// to report.
std::string LibraryOpen::Message(const std::string& path) const {
    std::string text = What(path);
    if (!ok && !text.empty()) text += " Hands are not recorded until the game is started again.";
    return text;
}

HandLibrary::~HandLibrary() {
    Close();
}

// Setting db_ to null makes a second Close, and every method that tests db_, do nothing.
// sqlite3_close_v2 puts off the actual close until the statements still open on the connection are
// finalised.
void HandLibrary::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Runs one or more statements separated by semicolons and stops at the first failure. The code and
// the message are kept; the message that sqlite3_exec allocates must be released with
// sqlite3_free.
bool HandLibrary::Exec(const std::string& sql) {
    char* message = nullptr;
    if (!db_) {
        error_ = "the library is not open";
        return false;
    }
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        errorCode_ = sqlite3_errcode(db_);
        error_ = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// sqlite3_get_autocommit is nonzero when no transaction is open, so ROLLBACK is sent only into an
// open transaction, and its own result is ignored.
void HandLibrary::Rollback() {
    // SQLite may have rolled the transaction back itself (a full disk, an I/O error); the first
    // error is the one that tells what happened, so it is kept.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool HandLibrary::CreateSchema() {
    std::string sql = std::string("BEGIN IMMEDIATE;") + kSchema + kDecisionsSchema +
                      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
                      "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
    if (Exec(sql)) return true;
    Rollback();
    return false;
}

// Takes the code and the message of the connection's most recent failure.
void HandLibrary::NoteError() {
    errorCode_ = sqlite3_errcode(db_);
    error_ = sqlite3_errmsg(db_);
}

// The mask reduces an extended result code to its primary code, so each variant of BUSY or CORRUPT
// takes the same case. noted is true when error_ already holds the first failure, which is then
// kept in place of a later message from the connection. doing completes the text, so "read" gives
// "it cannot be read: " followed by the message.
HandLibrary::Verdict HandLibrary::Failure(const std::string& doing, bool noted) {
    if (!noted) NoteError();
    const std::string& message = error_;
    switch (errorCode_ & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {LibraryTrouble::InUse, message};
        case SQLITE_NOTADB:
            return {LibraryTrouble::Damaged, "it is not a database"};
        case SQLITE_CORRUPT:
            return {LibraryTrouble::Damaged, "it is damaged: " + message};
        default:
            return {LibraryTrouble::CannotOpen, "it cannot be " + doing + ": " + message};
    }
}

bool HandLibrary::ScoreOldRecords() {
    // The hands that ended a rubber were kept with the pad's change, and the pad is cleared at
    // the end of a rubber: their points are no side's gain (none above 0), unless the hand was
    // left while the rubber's result was shown. Those are scored again from what they keep.
    std::vector<HandRecord> wrong;
    {
        // Runs inside Upgrade's transaction on a library whose table has no points_known column
        // yet, so a constant 1 stands in that place and Read fills pointsKnown from it.
        Statement s(db_, std::string("SELECT ") + kColumnsV1 +
                             ", 1 FROM hands WHERE rubber_won_by IN (1, 2) AND points_ns <= 0 "
                             "AND points_ew <= 0 ORDER BY id");
        // step starts as an error, so a statement that failed to prepare counts as a failure; only
        // SQLITE_DONE after the last row counts as success.
        int step = SQLITE_ERROR;
        while (s.ok() && (step = s.Step()) == SQLITE_ROW) wrong.push_back(Read(s));
        if (step != SQLITE_DONE) {
            NoteError();
            return false;
        }
    }
    RescoreRecords(wrong);
    // The new column defaults to 1, so every record that was not read above keeps points_known
    // set.
    bool ok = Exec("ALTER TABLE hands ADD COLUMN points_known INTEGER NOT NULL DEFAULT 1");
    if (ok) {
        // One prepared update is reset after each row and reused; the first row that fails stops
        // the loop and leaves its error for Upgrade, which rolls everything back.
        Statement update(
            db_, "UPDATE hands SET points_ns = ?, points_ew = ?, points_known = ? WHERE id = ?");
        ok = update.ok();
        for (const HandRecord& r : wrong) {
            if (!ok) break;
            sqlite3_stmt* u = update.get();
            // After RescoreRecords, a record whose pointsKnown is still false gets zero points and
            // points_known 0; the other records get their new points.
            sqlite3_bind_int(u, 1, r.pointsKnown ? r.pointsNS : 0);
            sqlite3_bind_int(u, 2, r.pointsKnown ? r.pointsEW : 0);
            sqlite3_bind_int(u, 3, r.pointsKnown ? 1 : 0);
            sqlite3_bind_int64(u, 4, r.id);
            ok = sqlite3_step(u) == SQLITE_DONE;
            sqlite3_reset(u);
        }
        if (!ok) NoteError();
    }
    return ok;
}

namespace {

// A consistent copy of the open database in a new file (one that stood there is replaced).
// False, with what went wrong, when it could not be made; nothing is left behind then.
bool CopyDatabase(sqlite3* from, const std::string& to, std::string& error) {
    // A file already standing at the destination is removed first, so the copy starts from an
    // empty file.
    std::error_code ec;
    fs::remove(to, ec);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", from, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            // A step of -1 copies every page in one pass; SQLITE_DONE means that the copy is
            // complete.
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            // The error from finishing is taken only when the step had succeeded, so the first
            // failure is the one reported.
            if (sqlite3_backup_finish(backup) != SQLITE_OK && rc == SQLITE_OK)
                rc = sqlite3_errcode(dest);
        }
    }
    if (rc != SQLITE_OK) error = sqlite3_errstr(rc);
    // sqlite3_close_v2 accepts a null connection, so this line runs whether or not the open
    // succeeded.
    sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) {
        fs::remove(to, ec);
        // On failure the partial copy and any journal files beside it are removed.
        for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(to + side, ec);
    }
    return rc == SQLITE_OK;
}

}  // namespace

// The whole upgrade runs in one transaction after a full copy has been made. Each step applies
// only to the versions below it: a version 1 library gets all three steps, while version 2 gets
// the decisions table and the script column. On failure the copy is kept and its name is stored
// for the message; on success it is deleted.
bool HandLibrary::Upgrade() {
    upgradeCopy_.clear();
    const std::string copy = path_ + ".before-upgrade";
    std::string problem;
    if (!CopyDatabase(db_, copy, problem)) {
        // SQLITE_CANTOPEN makes Failure report CannotOpen, so the user reads "it cannot be brought
        // up to date: no copy of it could be made first (...)".
        errorCode_ = SQLITE_CANTOPEN;
        error_ = "no copy of it could be made first (" + problem + ")";
        return false;
    }
    bool ok = Exec("BEGIN IMMEDIATE");
    long long v = kSchemaVersion;
    if (ok) {
        // Another program may have done it meanwhile.
        Statement version(db_, "PRAGMA user_version");
        // The version is read again under the write lock, so the steps below run from the version
        // the file has now.
        ok = version.Step() == SQLITE_ROW;
        if (ok) v = version.Int(0);
        else NoteError();
    }
    if (ok && v < 2) ok = ScoreOldRecords();
    if (ok && v < 3) ok = Exec(kDecisionsSchema);
    if (ok && v < 4) ok = Exec("ALTER TABLE hands ADD COLUMN script TEXT NOT NULL DEFAULT ''");
    // Stops at the first failed step: a failed upgrade sets no version and commits nothing.
    ok = ok && Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion)) && Exec("COMMIT");
    if (!ok) {
        Rollback();
        upgradeCopy_ = copy;
        return false;
    }
    std::error_code ec;
    fs::remove(copy, ec);
    return true;
}

// The checks run in order from the cheapest to the most thorough. An empty Verdict means that the
// library can be used. Damaged is returned only for files that are not a usable library of this
// program, because Open moves those aside; a failure to write or to upgrade is turned into
// CannotOpen, so the file is left where it is.
HandLibrary::Verdict HandLibrary::Check() {
    using T = LibraryTrouble;
    // 1. It is a database at all, and its header can be read.
    Statement ids(db_, "PRAGMA application_id");
    if (!ids.ok() || ids.Step() != SQLITE_ROW) return Failure("read");
    long long app = ids.Int(0);
    Statement version(db_, "PRAGMA user_version");
    if (!version.ok() || version.Step() != SQLITE_ROW) return Failure("read");
    long long v = version.Int(0);
    // 2. An empty database (an empty file) becomes the library.
    if (app == 0 && v == 0) {
        Statement objects(db_, "SELECT count(*) FROM sqlite_schema");
        if (!objects.ok() || objects.Step() != SQLITE_ROW) return Failure("read");
        if (objects.Int(0) == 0) {
            if (CreateSchema()) return {};
            // noted is true because CreateSchema's Exec has already recorded the failure, and the
            // Rollback that followed it could have replaced the connection's message.
            Verdict failed = Failure("written", true);
            // A file that is fine but cannot be written now is not set aside for it.
            if (failed.trouble == T::Damaged) failed.trouble = T::CannotOpen;
            return failed;
        }
    }
    // 3. Another program's database, or a library of a newer version.
    if (app != kApplicationId) return {T::Damaged, "it is not a Kestrel hand library"};
    if (v > kSchemaVersion) return {T::Damaged, "it was made by a newer version of Kestrel"};
    if (v < 1) return {T::Damaged, "it is incomplete"};
    // 4. Its pages are sound and the tables read.
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok() || check.Step() != SQLITE_ROW) return Failure("read");
    std::string verdict = check.Text(0);
    if (verdict != "ok") return {T::Damaged, "it is damaged: " + verdict};
    // The probe asks only for the columns that its version has: version 1 gets kColumnsV1,
    // versions 2 and 3 get kColumnsV2, and later versions get every column.
    const std::string columns = v == 1 ? kColumnsV1 : v < 4 ? kColumnsV2 : kColumns;
    std::vector<std::string> probes = {"SELECT " + columns + " FROM hands LIMIT 1",
                                       "SELECT value FROM meta LIMIT 1"};
    if (v >= 3) probes.push_back(std::string("SELECT ") + kDecisionColumns + " FROM decisions LIMIT 1");
    for (const std::string& sql : probes) {
        Statement probe(db_, sql);
        // Preparation fails when a table or a column is missing. That is a plain SQLITE_ERROR,
        // which Failure would report as CannotOpen, so it is turned into Damaged here.
        if (!probe.ok()) {
            Verdict failed = Failure("read");
            // A table or a column missing: not a library this program made.
            if (failed.trouble == T::CannotOpen)
                failed = {T::Damaged, "it is damaged: " + error_};
            return failed;
        }
        int step = probe.Step();
        // Stepping reads at least one row of each table; SQLITE_DONE is an empty table and is also
        // accepted.
        if (step != SQLITE_ROW && step != SQLITE_DONE) return Failure("read");
    }
    // 5. A library of an older version is brought up to date.
    if (v < kSchemaVersion && !Upgrade()) {
        Verdict failed = Failure("brought up to date", true);
        if (failed.trouble == T::Damaged) failed.trouble = T::CannotOpen;
        return failed;
    }
    return {};
}

namespace {

// True when some connection, in this program or another, holds a lock on the database file (is
// reading or writing it, or keeps it open in write-ahead mode): tried by taking the file's
// exclusive lock for a moment, as SQLite itself would, and letting it go.
bool HeldByAnother(const std::string& path) {
    // held starts true, so a file that cannot be opened, or whose lock cannot be reached, counts
    // as held, and Open then leaves it where it is.
    sqlite3* db = nullptr;
    bool held = true;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
            file && file->pMethods) {
            if (file->pMethods->xLock(file, SQLITE_LOCK_SHARED) == SQLITE_OK) {
                // Another connection's lock of any kind makes the exclusive lock fail. Both locks
                // are let go before the connection is closed.
                held = file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK;
                file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
            }
        }
    }
    sqlite3_close_v2(db);
    return held;
}

}  // namespace

// refuse closes the connection and returns r with the given trouble. A link is opened through its
// target, but it is never moved, and a damaged file is moved aside only when nothing else is using
// it. When the path does not exist, its parent folders are created and a new library is started.
LibraryOpen HandLibrary::Open(const std::string& path) {
    using T = LibraryTrouble;
    Close();
    path_ = path;
    LibraryOpen r;
    std::error_code ec;
    fs::path p(path);
    auto refuse = [&r, this](T trouble, const std::string& problem) {
        Close();
        r.trouble = trouble;
        r.problem = problem;
        return r;
    };
    // 1. What the path is. Only a regular file is ever opened; a link is followed, but what it
    //    leads to is never moved.
    const fs::file_status own = fs::symlink_status(p, ec);
    // For a missing path symlink_status also sets ec; only errors other than "not found" stop the
    // open here.
    if (ec && own.type() != fs::file_type::not_found)
        return refuse(T::CannotOpen, "it cannot be reached: " + ec.message());
    const bool link = fs::is_symlink(own);
    const fs::file_status target = link ? fs::status(p, ec) : own;
    if (fs::exists(own)) {
        if (fs::is_directory(target)) return refuse(T::NotAFile, "it is a folder");
        if (link && !fs::exists(target)) return refuse(T::CannotOpen, "it is a link to nothing");
        if (!fs::is_regular_file(target)) return refuse(T::NotAFile, "it is not a regular file");
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return refuse(T::CannotOpen, std::string("it cannot be opened: ") +
                                             (db_ ? sqlite3_errmsg(db_) : "no memory"));
        // A locked file makes each statement wait up to busyMilliseconds_ before it fails with
        // SQLITE_BUSY, which Failure reports as InUse.
        sqlite3_busy_timeout(db_, busyMilliseconds_);
        // 2. Checked before it is used.
        Verdict verdict = Check();
        // A file that SQLite could only open read-only passes Check, but it could not record
        // hands, so it is refused without being moved.
        if (verdict.trouble == T::None && sqlite3_db_readonly(db_, "main") == 1)
            verdict = {T::CannotOpen, "it cannot be written"};
        if (verdict.trouble == T::None) {
            // The journal in a side file lets the game read while the library is being written.
            Exec("PRAGMA journal_mode = WAL");
            Exec("PRAGMA synchronous = NORMAL");
            Exec("PRAGMA foreign_keys = ON");
            r.ok = true;
            return r;
        }
        Close();
        // Upgrade's copy name is carried into the result, so that the message can point to it.
        r.upgradeCopy = upgradeCopy_;
        // Only Damaged files go on to be set aside; InUse, CannotOpen and NotAFile are returned
        // with the file left as it is.
        if (verdict.trouble != T::Damaged) return refuse(verdict.trouble, verdict.problem);
        // 3. Damaged or foreign: moved aside, unless it is a link, some connection holds it,
        //    or a journal lies beside it (it belongs with the file, and perhaps to another
        //    program that uses it).
        r.trouble = T::Damaged;
        // The trouble and the problem remain in r after the file has been moved aside, so even
        // when the new library opens, the result still says what was wrong with the old one.
        r.problem = verdict.problem;
        if (link) return refuse(T::Damaged, verdict.problem + ", and it is a link");
        if (HeldByAnother(path)) return refuse(T::InUse, verdict.problem + ", and it is in use");
        for (const char* side : {"-journal", "-wal"})
            if (fs::exists(fs::symlink_status(path + side, ec)))
                return refuse(T::Damaged, verdict.problem + ", and " + p.filename().string() +
                                              side + " lies beside it");
        // SetFileAside gives the name the file was moved to, or "" when it could not be moved.
        r.keptAs = SetFileAside(path);
        if (r.keptAs.empty()) return refuse(T::Damaged, verdict.problem + "; it could not be moved");
        r.setAside = true;
    } else if (p.has_parent_path()) {
        // An error in creating the folders is not reported here: the open below then fails and
        // reports it.
        fs::create_directories(p.parent_path(), ec);
    }
    // 4. A new library.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        r.problem =
            std::string("it cannot be created: ") + (db_ ? sqlite3_errmsg(db_) : "no memory");
        r.trouble = T::CannotOpen;
        Close();
        return r;
    }
    sqlite3_busy_timeout(db_, busyMilliseconds_);
    // CreateSchema leaves its reason in error_, which becomes the problem text.
    if (!CreateSchema()) {
        r.problem = "it cannot be created: " + error_;
        r.trouble = T::CannotOpen;
        Close();
        return r;
    }
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    Exec("PRAGMA foreign_keys = ON");
    r.created = true;
    r.ok = true;
    return r;
}

// One record goes through the batch path, in its own transaction.
bool HandLibrary::Add(const HandRecord& r) {
    return Add(std::vector<HandRecord>{r});
}

// All the records go into one transaction, so either every insert is kept or none is. A library
// hand that is already stored is ignored, not counted, and gets 0 in ids. Example: three records,
// the second of them a stored library hand, give *added = 2 and ids {id, 0, id}. On failure ids is
// cleared and *added stays 0.
bool HandLibrary::Add(const std::vector<HandRecord>& records, int* added,
                      std::vector<long long>* ids) {
    if (added) *added = 0;
    if (ids) ids->clear();
    if (!db_) {
        error_ = "the library is not open";
        return false;
    }
    if (!Exec("BEGIN IMMEDIATE")) return false;
    const long long changesBefore = sqlite3_total_changes64(db_);
    Statement insert(db_,
                     "INSERT OR IGNORE INTO hands (source, played_at, hand_number, dealer, "
                     "best_worst, majors_ns, majors_ew, deal, declarer, dummy, level, strain, "
                     "doubled, plan, tricks, made, played, conventions, doubles, doubler, "
                     "redoubler, points_ns, points_ew, rubber_won_by, vulnerable, points_known, "
                     "script) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    bool ok = insert.ok();
    for (const HandRecord& r : records) {
        if (!ok) break;
        sqlite3_stmt* s = insert.get();
        int c = 1;
        sqlite3_bind_int(s, c++, r.source == HandSource::Library ? 1 : 0);
        sqlite3_bind_text(s, c++, r.playedAt.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, c++, r.handNumber);
        sqlite3_bind_int(s, c++, r.dealer);
        sqlite3_bind_int(s, c++, r.bestWorst);
        sqlite3_bind_int(s, c++, r.majorsNS);
        sqlite3_bind_int(s, c++, r.majorsEW);
        // An empty deal is stored as NULL, and Read turns NULL back into "", so a record reads
        // back as it was added.
        if (r.deal.empty())
            sqlite3_bind_null(s, c++);
        else
            sqlite3_bind_text(s, c++, r.deal.c_str(), -1, SQLITE_TRANSIENT);
        for (int v : {r.declarer, r.dummy, r.level, r.strain, r.doubled, r.plan, r.tricks,
                      r.made ? 1 : 0, r.played ? 1 : 0, r.conventions, r.doubles, r.doubler,
                      r.redoubler, r.pointsNS, r.pointsEW, r.rubberWonBy, r.vulnerable,
                      r.pointsKnown ? 1 : 0})
            sqlite3_bind_int(s, c++, v);
        sqlite3_bind_text(s, c++, r.script.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(s) == SQLITE_DONE;
        // sqlite3_changes is 0 after an ignored insert, and 0 is recorded for that row.
        if (ok && ids) ids->push_back(sqlite3_changes(db_) > 0 ? sqlite3_last_insert_rowid(db_) : 0);
        sqlite3_reset(s);
        // The bindings are cleared before the next record, so no value can carry over from one
        // record to the next.
        sqlite3_clear_bindings(s);
    }
    if (!ok) {
        NoteError();
        Rollback();
        if (ids) ids->clear();
        return false;
    }
    // The change is measured before COMMIT, so it counts only the rows that this transaction
    // inserted.
    const long long changes = sqlite3_total_changes64(db_) - changesBefore;
    if (!Exec("COMMIT")) {
        Rollback();
        return false;
    }
    if (added) *added = static_cast<int>(changes);
    return true;
}

// An empty list succeeds without opening a transaction. The UNIQUE (hand_id, kind, place)
// constraint, together with OR IGNORE, keeps the first stored copy of a decision that is added
// again.
bool HandLibrary::AddDecisions(const std::vector<Decision>& decisions) {
    if (!db_) {
        error_ = "the library is not open";
        return false;
    }
    if (decisions.empty()) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement insert(db_, std::string("INSERT OR IGNORE INTO decisions (") + kDecisionColumns +
                              ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    bool ok = insert.ok();
    for (const Decision& d : decisions) {
        if (!ok) break;
        sqlite3_stmt* s = insert.get();
        int c = 1;
        // Binds an unknown judgement as NULL, which the table's CHECK allows. It shares the
        // counter c with the binds around it, so it must be called in column order.
        auto judgement = [s, &c](const std::optional<bool>& sound) {
            if (sound)
                sqlite3_bind_int(s, c++, *sound ? 1 : 0);
            else
                sqlite3_bind_null(s, c++);
        };
        sqlite3_bind_int64(s, c++, d.handId);
        for (int v : {static_cast<int>(d.kind), d.place, d.trick, d.seat, d.choice, d.sound ? 1 : 0})
            sqlite3_bind_int(s, c++, v);
        sqlite3_bind_text(s, c++, d.verdict.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, c++, d.more);
        sqlite3_bind_int(s, c++, d.rulesChoice);
        judgement(d.rulesSound);
        sqlite3_bind_int(s, c++, d.expertChoice);
        judgement(d.expertSound);
        ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (!ok) {
        NoteError();
        Rollback();
        return false;
    }
    if (!Exec("COMMIT")) {
        Rollback();
        return false;
    }
    return true;
}

// Returns the decisions of the player's own hands only (source 0). The expression kind != 3 is 0
// for calls and 1 for every other kind, which orders the calls first within each hand.
std::vector<Decision> HandLibrary::Decisions() {
    std::vector<Decision> out;
    if (!db_) return out;
    // The calls of a hand come before its cards.
    Statement s(db_, std::string("SELECT ") + kDecisionColumns +
                         " FROM decisions WHERE hand_id IN (SELECT id FROM hands WHERE source = 0) "
                         "ORDER BY hand_id, kind != 3, place");
    if (!s.ok()) {
        error_ = sqlite3_errmsg(db_);
        return out;
    }
    int step;
    while ((step = s.Step()) == SQLITE_ROW) {
        Decision d;
        int c = 0;
        // A NULL column reads back as no judgement, which keeps it distinct from a stored 0.
        auto judgement = [&s, &c]() -> std::optional<bool> {
            const int col = c++;
            if (sqlite3_column_type(s.get(), col) == SQLITE_NULL) return std::nullopt;
            return s.Int(col) != 0;
        };
        d.handId = s.Int(c++);
        d.kind = static_cast<DecisionKind>(s.Int(c++));
        d.place = static_cast<int>(s.Int(c++));
        d.trick = static_cast<int>(s.Int(c++));
        d.seat = static_cast<int>(s.Int(c++));
        d.choice = static_cast<int>(s.Int(c++));
        d.sound = s.Int(c++) != 0;
        d.verdict = s.Text(c++);
        d.more = static_cast<int>(s.Int(c++));
        d.rulesChoice = static_cast<int>(s.Int(c++));
        d.rulesSound = judgement();
        d.expertChoice = static_cast<int>(s.Int(c++));
        d.expertSound = judgement();
        out.push_back(std::move(d));
    }
    if (step != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    return out;
}

// Turns the filter into " WHERE ..." text, adding a test only for values in range. Only the script
// is text, and SqlText quotes it; every other value comes from an integer. Example: level 3 with
// Greater and strain 4 give " WHERE level > 3 AND strain = 4".
std::string HandLibrary::Where(const HandFilter& f) const {
    std::vector<std::string> t;
    auto add = [&t](const std::string& test) {
        if (!test.empty()) t.push_back(test);
    };
    if (f.source) add("source = " + std::to_string(*f.source == HandSource::Library ? 1 : 0));
    if (!f.script.empty()) add("script = " + SqlText(f.script));
    add(SeatTest("dealer", f.dealer));
    add(SeatTest("declarer", f.declarer));
    add(SeatTest("dummy", f.dummy));
    if (f.level >= 1 && f.level <= 7)
        add("level" + std::string(Op(f.levelRelation)) + std::to_string(f.level));
    if (f.strain >= 1 && f.strain <= 5) add("strain = " + std::to_string(f.strain));
    if (f.plan >= 0 && f.plan <= 4) add("plan = " + std::to_string(f.plan));
    // The deviation compares tricks with 6 plus the level: 9 tricks in a 4-level contract give 9 -
    // 6 - 4 = -1.
    if (f.deviation)
        add("(tricks - 6 - level)" + std::string(Op(f.deviationRelation)) +
            std::to_string(*f.deviation));
    if (f.best && f.worst)
        add("best_worst IN (1, 2)");
    else if (f.best || f.worst)
        add("best_worst = " + std::to_string(f.best ? kBestDeal : kWorstDeal));
    // The majors setting that is tested is the one of the declaring side, North-South for
    // declarers 1 and 3.
    if (f.fourCard != f.fiveCard)
        add("(CASE WHEN declarer IN (1, 3) THEN majors_ns ELSE majors_ew END) = " +
            std::string(f.fourCard ? "4" : "5"));
    if (f.made != f.set) add(f.made ? "made = 1" : "made = 0");
    // Each convention or double is one bit of its column; the test passes when that bit is set.
    auto bit = [&add](bool on, const char* column, int b) {
        if (on) add("(" + std::string(column) + " & " + std::to_string(b) + ") != 0");
    };
    bit(f.stayman, "conventions", kStayman);
    bit(f.gerber, "conventions", kGerber);
    bit(f.blackwood, "conventions", kBlackwood);
    bit(f.penaltyDouble, "doubles", kPenaltyDouble);
    bit(f.penaltyRedouble, "doubles", kPenaltyRedouble);
    bit(f.takeOutDouble, "doubles", kTakeOutDouble);
    bit(f.takeOutRedouble, "doubles", kTakeOutRedouble);
    std::string where;
    // A filter with no tests gives "", so the queries run without a WHERE clause.
    for (const std::string& s : t) where += (where.empty() ? " WHERE " : " AND ") + s;
    return where;
}

// tail is appended to the query as it stands; callers pass Where's output, an ORDER BY and a
// LIMIT. Errors leave the rows read so far and a message in error_.
std::vector<HandRecord> HandLibrary::Select(const std::string& tail) {
    std::vector<HandRecord> out;
    if (!db_) return out;
    Statement s(db_, std::string("SELECT ") + kColumns + " FROM hands" + tail);
    if (!s.ok()) {
        error_ = sqlite3_errmsg(db_);
        return out;
    }
    int step;
    while ((step = s.Step()) == SQLITE_ROW) out.push_back(Read(s));
    if (step != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    return out;
}

int HandLibrary::Count(const HandFilter& f) {
    if (!db_) return 0;
    Statement s(db_, "SELECT count(*) FROM hands" + Where(f));
    // A statement that failed to prepare steps as an error, so the count is then 0 with a message.
    if (s.Step() != SQLITE_ROW) {
        error_ = sqlite3_errmsg(db_);
        return 0;
    }
    return static_cast<int>(s.Int(0));
}

// index is counted from 0 in id order among the matching hands; a negative index or one past the
// last hand gives no record.
std::optional<HandRecord> HandLibrary::At(const HandFilter& f, int index) {
    if (index < 0) return std::nullopt;
    auto found = Select(Where(f) + " ORDER BY id LIMIT 1 OFFSET " + std::to_string(index));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<HandRecord> HandLibrary::Find(const HandFilter& f) {
    return Select(Where(f) + " ORDER BY id");
}

std::optional<HandRecord> HandLibrary::ById(long long id) {
    auto found = Select(" WHERE id = " + std::to_string(id));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<std::string> HandLibrary::ScriptNames() {
    std::vector<std::string> names;
    if (!db_) return names;
    // Hands without a script (script '') are left out; each name appears once, in sorted order.
    Statement s(db_, "SELECT DISTINCT script FROM hands WHERE script != '' ORDER BY script");
    int step = SQLITE_ERROR;
    while (s.ok() && (step = s.Step()) == SQLITE_ROW) names.push_back(s.Text(0));
    if (step != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    return names;
}

int HandLibrary::LibraryCount() {
    HandFilter f;
    f.source = HandSource::Library;
    return Count(f);
}

// max is NULL when there are no library hands, and it reads as 0, giving 1. Example: 120 gives
// 121; 32767 or more wraps round to 1.
int HandLibrary::NextLibraryHand() {
    if (!db_) return 1;
    Statement s(db_, "SELECT max(hand_number) FROM hands WHERE source = 1");
    if (s.Step() != SQLITE_ROW) return 1;
    long long last = s.Int(0);
    return last >= 32767 || last < 1 ? 1 : static_cast<int>(last + 1);
}

long long HandLibrary::StatisticsSince() {
    Statement s(db_, "SELECT value FROM meta WHERE key = 'statistics_after'");
    // Without the mark every hand is counted, since ids start above 0.
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

// Counts only the player's hands added after the mark. A record whose level or strain is out of
// range counts in hands but in nothing else, and gets no line. The made and set tables are indexed
// by level and strain. Each line carries the running point totals after its hand; hands with
// unknown points are counted without adding to those totals.
Statistics HandLibrary::Stats() {
    Statistics st;
    if (!db_) return st;
    for (const HandRecord& r : Select(" WHERE source = 0 AND id > " +
                                      std::to_string(StatisticsSince()) + " ORDER BY id")) {
        ++st.hands;
        bool we = r.DeclaredByNorthSouth();
        int l = r.level, s = r.strain;
        if (l < 1 || l > 7 || s < 1 || s > 5) continue;
        if (we) {
            ++st.declared;
            st.declaredMade += r.made;
            (r.made ? st.weMade : st.weSet)[l][s] += 1;
        } else {
            ++st.defended;
            st.defendedSet += !r.made;
            (r.made ? st.theyMade : st.theySet)[l][s] += 1;
        }
        st.rubbersWon += r.rubberWonBy == 1;
        st.rubbersLost += r.rubberWonBy == 2;
        if (r.pointsKnown) {
            st.pointsWe += r.pointsNS;
            st.pointsThey += r.pointsEW;
        } else {
            ++st.pointsUnknown;
        }
        st.lines.push_back({r, st.pointsWe, st.pointsThey});
    }
    return st;
}

// Sets the mark to the highest id stored so far, or 0 in an empty library, replacing any earlier
// mark, so that Stats then counts only later hands.
bool HandLibrary::ClearStatistics() {
    return Exec(
        "INSERT INTO meta (key, value) VALUES ('statistics_after', (SELECT coalesce(max(id), 0) "
        "FROM hands)) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
}

}  // namespace kestrel

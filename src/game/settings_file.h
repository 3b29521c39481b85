// The settings file kstr.ini: every option, the rubber's scores and a game in progress, in
// 23 lines of comma-separated items (texts in double quotes, flags -1/0, lines ended by CR LF).
// The 19th line, the expert card play switches, the 20th, the live coach, the 21st, the expert
// bidding switches, the 22nd, the card style (large cards, four-colour suits), and the 23rd,
// the main window's saved geometry, came later: a file of 18 to 22 lines is read with what it
// lacks off or absent.
// The functions take the file's path; where the file lives is the caller's choice.
#pragma once

#include <string>
#include <vector>

#include "core/text_file.h"

namespace kestrel {

// The largest settings file that is read; anything bigger is damaged.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The longest saved window geometry kept (base64 text); a longer one is not a geometry.
constexpr std::size_t kMaxGeometryChars = 4096;
// Whether a text is a saved geometry as the file keeps it: base64, not empty, at most
// kMaxGeometryChars long.
bool ValidGeometryText(const std::string& text);

// The lines of the settings file for the present state.
std::string SettingsText();

// The outcome of reading the text of a settings file.
struct SettingsParse {
    // False when the text is not a settings file (short, garbage, wrong item types, too
    // big, binary): nothing was applied.
    bool ok = false;
    std::string problem;
    // Items whose value was out of range and fell back to their default, as "line N item K".
    std::vector<std::string> fallbacks;
    // Scores above the largest one kept (kMaxScore), held at it, as "line N item K".
    std::vector<std::string> capped;
    // The saved game in the file could not be read and was discarded.
    bool savedGameDiscarded = false;
};

// Reads the items of the text into the state, each out-of-range item at its default; applies
// them (part scores rebuilt from the game rows, Same Dealer and Same Hand in force). A damaged
// text changes nothing.
SettingsParse ParseSettings(const std::string& text);

// Every setting and score at its default, no saved game.
void SetDefaultSettings();

// Writes the settings file whole: a temporary file in the same directory, renamed over the
// old one, so a failed write leaves the old file as it was. Creates the directory.
FileResult WriteSettings(const std::string& path);
// Every item at its default, then written.
FileResult WriteDefaultSettings(const std::string& path);

// The outcome of reading the settings file at start-up.
struct SettingsRead {
    bool created = false;          // there was no file: written with the defaults
    bool damaged = false;          // the file was damaged: kept aside, defaults in use
    std::string keptAs;            // where the damaged file now is (empty if it could not move)
    std::string problem;           // what was wrong with it
    bool unreadable = false;       // the file may not be read: left alone, never written
    bool savedGameDiscarded = false;
    std::vector<std::string> fallbacks;
    std::vector<std::string> capped;
    std::string copiedAs;          // the copy of a file whose items had to change ("" if none)
    FileResult write;              // the write of the defaults, when one was made
};

// Start-up: a missing file is created with the defaults; a damaged one is renamed with a
// time stamp and a .bad suffix and the defaults are used (and written); one that may not be
// read is left alone and the defaults are used without writing it; then the items are
// applied. When items had to fall back or be capped, a copy of the file as it was is kept as
// path.<date-time>.orig.
SettingsRead ReadSettings(const std::string& path);

// Moves a damaged file out of the way as path.<date-time>.bad (with -1, -2 ... when that name
// is taken); returns the new name, or "" when the file could not be moved.
std::string SetFileAside(const std::string& path);
// Copies the file beside itself as path.<date-time>.orig; returns the copy's name, or "".
std::string CopyFileAside(const std::string& path);

// Removes the temporary files that writes of the file at `path` leave when the program is
// killed while writing (path followed by a dot and six letters or digits). Only for the one
// game that holds the configuration folder. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

// The message for the user about the settings file at start-up (damaged, unreadable, items
// fallen back or capped, the saved game discarded), empty when there is nothing to tell.
std::string DamagedSettingsMessage(const SettingsRead& r, const std::string& path);

}  // namespace kestrel

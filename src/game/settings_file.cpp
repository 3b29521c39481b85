#include "game/settings_file.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/cards.h"
#include "game/saved_game.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/rubber.h"

#include <fcntl.h>
#include <unistd.h>

namespace kestrel {

namespace {

constexpr int kLines = 23;
// A file of an earlier version ends after one of its 18th to 22nd lines; the items of the
// later lines then keep their defaults.
constexpr int kEarlierLines = 18;
// The line of the window geometry (counted from 0). The window system's data is only kept for
// it: a line that is not one base64 text reads as no geometry, and the rest of the file stands.
constexpr int kGeometryLine = 22;

// One item of the file: where it lives in the state, and the values it may take. A score
// above the largest one kept is held at it; one below 0 takes its default.
enum class Kind { Int, Flag, Text, Colour, Ignored, IgnoredText, Score, Geometry };
struct Item {
    Kind kind;
    int* value = nullptr;
    std::string* text = nullptr;
    std::uint32_t* colour = nullptr;
    long lo = 0, hi = 0;
};

constexpr long kIntMax = 2147483647L;
constexpr long kIntMin = -2147483647L - 1;

Item Int(int& v, long lo, long hi) { return {Kind::Int, &v, nullptr, nullptr, lo, hi}; }
Item Flag(int& v) { return {Kind::Flag, &v, nullptr, nullptr, -1, 0}; }
Item Any(int& v) { return Int(v, kIntMin, kIntMax); }
Item Score(int& v) { return {Kind::Score, &v, nullptr, nullptr, 0, kMaxScore}; }

// The lines of the file, item by item, over a state.
std::vector<std::vector<Item>> Layout(GameState& s) {
    static std::string reservedText;
    static int reservedInt = 0;
    OptionsRec& o = s.Options;
    return {
        {{Kind::IgnoredText, nullptr, &reservedText}, {Kind::IgnoredText, nullptr, &reservedText},
         {Kind::IgnoredText, nullptr, &reservedText}, {Kind::Ignored, &reservedInt}},
        {Int(s.HandNumberDrawn, 0, 32767), Int(s.Dealer, 0, 4), Int(s.BidRound, 0, 8),
         Int(s.TricksPlayed, 0, 13), {Kind::Text, nullptr, &s.SavedGame}},
        {Int(s.HandArrangement, 1000, 2999), Flag(s.PipOrderSouth), Flag(s.PipOrderNorth),
         Flag(s.PipOrderWest), Flag(s.PipOrderEast)},
        {Int(s.PauseAfterBid, 0, 999), Int(s.PauseAfterAllBids, 0, 999),
         Int(s.PauseAfterCard, 0, 999), Int(s.PauseAfterTrick, 0, 999),
         {Kind::Colour, nullptr, nullptr, &s.BackgroundColor, 0, 0xFFFFFF}},
        {Flag(s.Visible[1]), Flag(s.Visible[2]), Flag(s.Visible[3]), Flag(s.Visible[4])},
        {Flag(o.ShowCompBid), Flag(o.ShowCompPlay)},
        {Int(s.Aggressiveness[1], 0, 4), Int(s.Aggressiveness[2], 0, 4),
         Int(s.Aggressiveness[3], 0, 4), Int(s.Aggressiveness[4], 0, 4)},
        {Flag(s.FourCardMajors[1]), Flag(s.FourCardMajors[2])},
        {Flag(o.WorstHands), Flag(o.BestHands), Flag(o.SameDealer), Flag(o.SameHand)},
        {Int(s.OneLevelMode, 0, 3), Flag(o.DontScoreHand), Flag(o.CardsPlayedAlwaysUp)},
        {Flag(o.BidsAlwaysUp), Flag(o.ScoreAlwaysUp), Flag(o.ShowPoints), Flag(o.ShowQT)},
        {Any(o.ReservedFlag1), Any(o.ReservedFlag2), Flag(o.Faces)},
        {Flag(o.WhyAlwaysUp), Flag(o.WhatOption), Int(s.AskTutorial, 6, 7)},
        {Int(s.CardBack, 53, 65), Any(s.ReservedInt1), Any(s.ReservedInt2), Int(s.WindowMode, 0, 2)},
        {Int(s.BidsWindowTop, 0, 32767), Int(s.CardsPlayedWindowTop, 0, 32767),
         Int(s.ScoreWindowTop, 0, 32767)},
        {Score(s.AboveTheLine[1]), Score(s.AboveTheLine[2]), Score(s.RubberTotal[1]),
         Score(s.RubberTotal[2])},
        {Score(s.RubbersWon[1]), Score(s.RubbersWon[2]), Score(s.GameScore[1][1]),
         Score(s.GameScore[1][2])},
        {Score(s.GameScore[2][1]), Score(s.GameScore[2][2]), Score(s.GameScore[3][1]),
         Score(s.GameScore[3][2])},
        {Flag(o.ExpertNorth), Flag(o.ExpertOpponents)},
        {Flag(o.Coach)},
        {Flag(o.ExpertBiddingNorth), Flag(o.ExpertBiddingOpponents)},
        {Flag(o.LargeCards), Flag(o.FourColourSuits)},
        {{Kind::Geometry, nullptr, &s.WindowGeometry}},
    };
}

const GameState& Defaults() {
    // The file's defaults are the start-up state's, with no auction round yet.
    static const GameState defaults = [] {
        GameState d;
        d.BidRound = 0;
        return d;
    }();
    return defaults;
}

// Each digit of an arrangement code must be one of those the arrangement tables know.
bool ValidArrangement(long code) {
    const long th = code / 1000, h = code / 100 % 10, t = code / 10 % 10, u = code % 10;
    return (th == 1 || th == 2) && h >= 1 && h <= 4 && t >= 5 && t <= 7 && (u == 8 || u == 9);
}

// One raw item of a line: quoted text or a bare token.
struct Raw {
    bool quoted = false;
    std::string text;
};

// Splits a line the way it was written: items separated by commas, texts in double quotes.
bool SplitLine(const std::string& line, std::vector<Raw>& items, std::string& problem) {
    std::size_t i = 0, n = line.size();
    auto blanks = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    for (;;) {
        Raw item;
        blanks();
        if (i < n && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                problem = "a text without its closing quote";
                return false;
            }
            item.quoted = true;
            item.text = line.substr(i + 1, close - i - 1);
            i = close + 1;
            blanks();
        } else {
            std::size_t end = line.find(',', i);
            if (end == std::string::npos) end = n;
            item.text = line.substr(i, end - i);
            while (!item.text.empty() && (item.text.back() == ' ' || item.text.back() == '\t'))
                item.text.pop_back();
            i = end;
        }
        items.push_back(item);
        if (i >= n) return true;
        if (line[i] != ',') {
            problem = "text after a quoted item";
            return false;
        }
        ++i;
    }
}

// A whole number: false when the token is not one; `big` when it has too many digits.
bool ParseNumber(const std::string& t, long long& value, bool& big) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    if (i >= t.size()) return false;
    long long v = 0;
    big = false;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        if (v < 100000000000LL) v = v * 10 + (t[i] - '0');
        else big = true;
    }
    value = negative ? -v : v;
    return true;
}

// Line breaks: CR LF as written, a bare LF from an editor is taken too.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The window geometry of the line as written, or "" when the line is not one.
std::string GeometryOf(const std::string& line) {
    std::vector<Raw> items;
    std::string problem;
    if (!SplitLine(line, items, problem) || items.size() != 1 || !items[0].quoted) return "";
    return ValidGeometryText(items[0].text) ? items[0].text : "";
}

}  // namespace

bool ValidGeometryText(const std::string& text) {
    if (text.empty() || text.size() > kMaxGeometryChars || text.size() % 4 != 0) return false;
    const std::size_t body = text.find_last_not_of('=') + 1;
    if (text.size() - body > 2) return false;
    for (std::size_t i = 0; i < body; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '/') return false;
    }
    return true;
}

std::string SettingsText() {
    // A hand in progress is kept as its record; the honours it scored are not yet the pad's
    // for good (its replay scores them again, and a hand given up never earns them).
    GameState kept = G;
    kept.SavedGame = SavedGameToKeep();
    for (int side = 1; side <= 2; ++side) kept.AboveTheLine[side] -= kept.HonoursPending[side];
    std::string out;
    for (const auto& line : Layout(kept)) {
        std::string text;
        for (const Item& item : line) {
            if (!text.empty()) text += ',';
            switch (item.kind) {
                case Kind::IgnoredText: text += Quoted(""); break;
                case Kind::Ignored: text += '0'; break;
                case Kind::Text: text += Quoted(*item.text); break;
                case Kind::Geometry:
                    text += Quoted(ValidGeometryText(*item.text) ? *item.text : "");
                    break;
                case Kind::Colour: text += std::to_string(*item.colour); break;
                default: text += std::to_string(*item.value); break;
            }
        }
        out += text + "\r\n";
    }
    return out;
}

void SetDefaultSettings() {
    const GameState& d = Defaults();
    auto target = Layout(G);
    auto source = Layout(const_cast<GameState&>(d));
    for (std::size_t l = 0; l < target.size(); ++l)
        for (std::size_t k = 0; k < target[l].size(); ++k) {
            const Item& t = target[l][k];
            const Item& s = source[l][k];
            if (t.value && t.kind != Kind::Ignored) *t.value = *s.value;
            if (t.text && (t.kind == Kind::Text || t.kind == Kind::Geometry)) *t.text = *s.text;
            if (t.colour) *t.colour = *s.colour;
        }
    G.Options = d.Options;
    G.KeepDealer = 0;
    G.ReplayHand = 0;
    RestorePartScores();
}

SettingsParse ParseSettings(const std::string& text) {
    SettingsParse r;
    // 1. A file of text, of a sensible size, with its 18 to 23 lines.
    if (text.size() > kMaxSettingsBytes) {
        r.problem = "the file is far too big";
        return r;
    }
    for (unsigned char c : text)
        if (c == 0 || (c < 32 && c != '\r' && c != '\n' && c != '\t') || c == 127) {
            r.problem = "the file holds binary data";
            return r;
        }
    std::vector<std::string> lines = SplitLines(text);
    while (lines.size() > kEarlierLines && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    if (lines.size() > kLines || lines.size() < kEarlierLines) {
        r.problem = "the file has " + std::to_string(lines.size()) +
                    (lines.size() == 1 ? " line" : " lines") + " instead of " + std::to_string(kLines);
        return r;
    }
    // 2. Every item of the right kind; nothing is applied until all are read.
    GameState staged = G;
    auto layout = Layout(staged);
    const auto defaults = Layout(const_cast<GameState&>(Defaults()));
    for (std::size_t l = lines.size(); l < layout.size(); ++l)
        for (std::size_t k = 0; k < layout[l].size(); ++k) {
            if (layout[l][k].value) *layout[l][k].value = *defaults[l][k].value;
            if (layout[l][k].kind == Kind::Geometry) *layout[l][k].text = *defaults[l][k].text;
        }
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        if (l == kGeometryLine) {
            staged.WindowGeometry = GeometryOf(lines[l]);
            continue;
        }
        std::vector<Raw> items;
        std::string problem;
        const std::string where = "line " + std::to_string(l + 1);
        if (!SplitLine(lines[l], items, problem)) {
            r.problem = where + ": " + problem;
            return r;
        }
        if (items.size() != layout[l].size()) {
            r.problem = where + " has " + std::to_string(items.size()) + " items instead of " +
                        std::to_string(layout[l].size());
            return r;
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& item = layout[l][k];
            const Raw& raw = items[k];
            const std::string name = where + " item " + std::to_string(k + 1);
            if (item.kind == Kind::Text || item.kind == Kind::IgnoredText) {
                if (item.kind == Kind::Text) *item.text = raw.text;
                continue;
            }
            long long v = 0;
            bool big = false;
            if (raw.quoted || !ParseNumber(raw.text, v, big)) {
                r.problem = name + " is not a number";
                return r;
            }
            if (item.kind == Kind::Ignored) continue;
            if (item.kind == Kind::Score && v >= 0 && (big || v > item.hi)) {
                r.capped.push_back(name);
                *item.value = static_cast<int>(item.hi);
                continue;
            }
            bool inRange = !big && v >= item.lo && v <= item.hi;
            if (item.kind == Kind::Flag) inRange = !big && (v == -1 || v == 0);
            if (inRange && item.value == &staged.HandArrangement) inRange = ValidArrangement(v);
            if (!inRange) {
                r.fallbacks.push_back(name);
                const Item& d = defaults[l][k];
                if (item.colour)
                    *item.colour = *d.colour;
                else
                    *item.value = *d.value;
                continue;
            }
            if (item.colour)
                *item.colour = static_cast<std::uint32_t>(v);
            else
                *item.value = static_cast<int>(v);
        }
    }
    // 3. Best and Worst Hands exclude each other: both set is no choice at all.
    if (staged.Options.BestHands && staged.Options.WorstHands) {
        staged.Options.BestHands = staged.Options.WorstHands = 0;
        r.fallbacks.push_back("line 9 items 1 and 2");
    }
    // 4. A saved game that cannot be read is dropped, with the rest of the file kept.
    if (!staged.SavedGame.empty() && !SavedGameReadable(staged.SavedGame)) {
        staged.SavedGame.clear();
        r.savedGameDiscarded = true;
    }
    // 5. Applied: the settings and scores, the part scores, Same Dealer and Same Hand.
    G = staged;
    HandsChanged();
    RestorePartScores();
    if (G.Options.SameDealer) G.KeepDealer = -1;
    if (G.Options.SameHand) G.ReplayHand = -1;
    r.ok = true;
    return r;
}


namespace {

// A free name beside the file: path.<date-time><suffix>, with -1, -2 ... when it is taken.
std::string NameBeside(const std::string& path, const std::string& suffix) {
    std::error_code ec;
    const std::string stamp = path + "." + LocalTimeText("%Y%m%d-%H%M%S");
    std::string name = stamp + suffix;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = stamp + "-" + std::to_string(n) + suffix;
    return name;
}

// Whether the file is there but may not be read (its permissions).
bool ReadRefused(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    if (errno != EACCES && errno != EPERM) return false;
    problem = std::string("it may not be read: ") + std::strerror(errno);
    return true;
}

// A temporary name the settings file's writes use: the file's name, a dot and six letters or
// digits.
bool TemporaryName(const std::string& name, const std::string& file) {
    if (name.size() != file.size() + 7 || name.compare(0, file.size() + 1, file + ".") != 0)
        return false;
    for (std::size_t i = file.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

std::string SetFileAside(const std::string& path) {
    std::error_code ec;
    const std::string aside = NameBeside(path, ".bad");
    std::filesystem::rename(path, aside, ec);
    return ec ? "" : aside;
}

std::string CopyFileAside(const std::string& path) {
    std::error_code ec;
    const std::string copy = NameBeside(path, ".orig");
    std::filesystem::copy_file(path, copy, ec);
    return ec ? "" : copy;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    std::error_code ec;
    const fs::path target(path);
    const std::string file = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        std::error_code kind;
        if (!TemporaryName(p.filename().string(), file) || !fs::is_regular_file(fs::symlink_status(p, kind)))
            continue;
        std::error_code gone;
        if (fs::remove(p, gone)) removed.push_back(p.string());
    }
    return removed;
}

FileResult WriteSettings(const std::string& path) { return WriteWholeFile(path, SettingsText()); }

FileResult WriteDefaultSettings(const std::string& path) {
    SetDefaultSettings();
    return WriteSettings(path);
}

SettingsRead ReadSettings(const std::string& path) {
    SettingsRead r;
    std::error_code ec;
    // 1. No file yet: created with the defaults.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        r.created = true;
        r.write = WriteDefaultSettings(path);
        return r;
    }
    // 2. A file that may not be read is left as it is and never written over: the defaults
    //    are used for this game only.
    std::string text, problem;
    if (ReadRefused(path, problem)) {
        r.unreadable = true;
        r.problem = problem;
        SetDefaultSettings();
        return r;
    }
    // 3. The file, read whole and checked before anything is applied. Items that had to
    //    change are told, and the file as it was is kept beside it before it is written again.
    if (ReadWholeFile(path, kMaxSettingsBytes, text, problem)) {
        SettingsParse p = ParseSettings(text);
        if (p.ok) {
            r.fallbacks = p.fallbacks;
            r.capped = p.capped;
            r.savedGameDiscarded = p.savedGameDiscarded;
            if (!r.fallbacks.empty() || !r.capped.empty()) r.copiedAs = CopyFileAside(path);
            return r;
        }
        problem = p.problem;
    }
    // 4. Damaged: kept aside under a new name, the defaults in use and written.
    r.damaged = true;
    r.problem = problem;
    r.keptAs = SetFileAside(path);
    SetDefaultSettings();
    // A file that could not be moved aside is not overwritten.
    if (!r.keptAs.empty()) r.write = WriteSettings(path);
    return r;
}

namespace {

std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

std::string DamagedSettingsMessage(const SettingsRead& r, const std::string& path) {
    std::string text;
    if (r.unreadable)
        text = "The settings file " + path + " cannot be read (" + r.problem +
               "). It is left as it is and will not be written: the game starts with the " +
               "default settings and scores, and does not keep them.";
    if (!r.fallbacks.empty())
        text = "These items of the settings file " + path + " were out of range and are back " +
               "at their defaults: " + Listed(r.fallbacks) + ".";
    if (!r.capped.empty())
        text += std::string(text.empty() ? "" : "\n") + "These scores of the settings file " +
                path + " were too large and are held at " + std::to_string(kMaxScore) + ": " +
                Listed(r.capped) + ".";
    if (!r.fallbacks.empty() || !r.capped.empty())
        text += r.copiedAs.empty() ? " A copy of the file as it was could not be made."
                                   : " The file as it was is kept as " + r.copiedAs + ".";
    if (r.damaged) {
        text = "The settings file " + path + " could not be read (" + r.problem +
               "). The game starts with the default settings and scores.";
        if (!r.keptAs.empty())
            text += " The old file has been kept as " + r.keptAs + ".";
        else
            text += " The old file could not be moved aside and is left as it was.";
    }
    if (r.savedGameDiscarded) {
        if (!text.empty()) text += "\n";
        text += kSavedGameDiscarded;
    }
    return text;
}

}  // namespace kestrel

// Finding the HTML help pages: beside the program in the build tree, or in the installed data
// folders.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrel::ui {

// The eight pages, in the order the missing-files message lists them.
QStringList HelpPageNames();

// The page of every key, for playing without a mouse or with a screen reader; it lies beside
// the eight.
constexpr const char* kKeysPage = "keyboard.html";

// The folders that may hold the pages, in the order they are tried: the program's own folder
// and its help subfolder, the application data folders, and the installed data folder found
// from the program's folder through the relative path helpFromBin (for example
// "../share/kestrel/help").
QStringList HelpDirCandidates(const QString& programDir, const QStringList& appDataDirs,
                              const QString& helpFromBin);

// The same list for this program as it runs.
QStringList HelpDirCandidates();

// The first candidate that holds all eight pages; empty when none does.
QString FindHelpDir(const QStringList& candidates);

// The critical message shown when no folder holds the pages.
QString MissingHelpMessage(const QString& programDir);

}  // namespace kestrel::ui

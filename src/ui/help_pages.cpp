/*
 * Builds the ordered list of folders that may hold the help pages and picks the first one that has
 * every page named by HelpPageNames. The three-argument HelpDirCandidates takes any folders. The
 * one without arguments feeds it the running program's folder, the application data locations and
 * KESTREL_HELP_FROM_BIN. MissingHelpMessage lists the same pages for when FindHelpDir returns
 * empty.
 */
#include "ui/help_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KESTREL_HELP_FROM_BIN
// A path relative to the program's folder; a build can define its own before this default applies.
#define KESTREL_HELP_FROM_BIN "../share/kestrel/help"
#endif

namespace kestrel::ui {

QStringList HelpPageNames() {
    return {"aboutkstr.html", "defbid.html",  "definitions.html", "defplay.html",
            "generalinfo.html", "offplay.html", "openbid.html",     "resbid.html"};
}

QStringList HelpDirCandidates(const QString& programDir, const QStringList& appDataDirs,
                              const QString& helpFromBin) {
    QStringList dirs{programDir, QDir(programDir).filePath("help")};
    for (const QString& d : appDataDirs) {
        dirs << d << QDir(d).filePath("help");
    }
    // An empty path adds nothing. cleanPath folds the "..": "/opt/k/bin" with
    // "../share/kestrel/help" gives "/opt/k/share/kestrel/help".
    if (!helpFromBin.isEmpty()) dirs << QDir::cleanPath(QDir(programDir).filePath(helpFromBin));
    // Keeps each folder's first place, so the order of trial stays as built.
    dirs.removeDuplicates();
    return dirs;
}

QStringList HelpDirCandidates() {
    return HelpDirCandidates(QCoreApplication::applicationDirPath(),
                             QStandardPaths::standardLocations(QStandardPaths::AppDataLocation),
                             QStringLiteral(KESTREL_HELP_FROM_BIN));
}

QString FindHelpDir(const QStringList& candidates) {
    for (const QString& dir : candidates) {
        bool all = true;
        for (const QString& page : HelpPageNames()) {
            // One missing page rejects the folder; kKeysPage is not among the pages checked.
            if (!QFileInfo(QDir(dir).filePath(page)).isFile()) {
                all = false;
                break;
            }
        }
        if (all) return dir;
    }
    return {};
}

QString MissingHelpMessage(const QString& programDir) {
    return "The help files must be found:\n" + HelpPageNames().join('\n') +
           "\nThey come in the archive help.zip and belong in the program's directory, " +
           QDir::toNativeSeparators(programDir) + ".";
}

}  // namespace kestrel::ui

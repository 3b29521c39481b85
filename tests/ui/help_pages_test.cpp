// The HTML help pages: where the program finds them, what it says when it cannot, and the pages
// themselves (titles, links, anchors, no network). Also the short help boxes of the Help menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QtTest>

#include "core/state.h"
#include "ui/form_help.h"
#include "ui/help_pages.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// Creates the folder along with any missing parents, then writes a minimal page with a title under
// each name. The folder then holds those pages for the help search to find.
void WritePages(const QString& dir, const QStringList& names) {
    QDir().mkpath(dir);
    for (const QString& name : names) {
        QFile f(QDir(dir).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>t</title></head></html>");
    }
}

// Every read of a page goes through ReadTextFile. The tests below treat an empty result as a
// missing file.
QString ReadFile(const QString& path) { return ReadTextFile(path); }

}  // namespace

class HelpPagesTest : public QObject {
    Q_OBJECT

    QString source = QStringLiteral(KESTREL_HELP_SOURCE_DIR);

    // The messages a fresh game window shows when the menu item is chosen.
    static QStringList MessagesOf(const char* item) {
        // Each call gets fresh state and its own window, which is destroyed on return. The menu
        // action is looked up by object name, and the messages are collected with Ok as every
        // answer.
        ResetAllState();
        MDIKSTR w;
        QStringList said;
        w.Host().askHook = [&said](const std::string& text, Buttons) {
            said << QString::fromStdString(text);
            return Answer::Ok;
        };
        w.findChild<QAction*>(item)->trigger();
        return said;
    }

private slots:
    void candidatesInOrder() {
        QStringList dirs = HelpDirCandidates("/opt/k/bin", {"/home/u/.local/share/Kestrel",
                                                            "/usr/share/Kestrel"},
                                             "../share/kestrel/help");
        // Each folder is followed by its help subfolder: the program folder first, then the data
        // folders in the order given. The relative path comes last, resolved against the program
        // folder and cleaned, so /opt/k/bin/../share/kestrel/help becomes
        // /opt/k/share/kestrel/help.
        QCOMPARE(dirs, QStringList({"/opt/k/bin", "/opt/k/bin/help", "/home/u/.local/share/Kestrel",
                                    "/home/u/.local/share/Kestrel/help", "/usr/share/Kestrel",
                                    "/usr/share/Kestrel/help", "/opt/k/share/kestrel/help"}));
    }

    void findHelpDir_data() {
        QTest::addColumn<QStringList>("full");     // candidates that hold all eight pages
        QTest::addColumn<QStringList>("partial");  // candidates that hold only aboutkstr.html
        QTest::addColumn<QString>("chosen");       // the candidate chosen, "" for none
        QTest::newRow("none") << QStringList{} << QStringList{} << "";
        QTest::newRow("beside the program") << QStringList{"bin"} << QStringList{} << "bin";
        QTest::newRow("build tree help folder")
            << QStringList{"bin/help"} << QStringList{} << "bin/help";
        QTest::newRow("installed data folder")
            << QStringList{"share/kestrel/help"} << QStringList{} << "share/kestrel/help";
        QTest::newRow("program folder before data folder")
            << QStringList{"bin", "share/kestrel/help"} << QStringList{} << "bin";
        QTest::newRow("half a set is passed over")
            << QStringList{"share/kestrel/help"} << QStringList{"bin"} << "share/kestrel/help";
        // A folder holding only aboutkstr.html is never chosen, so with no full set anywhere the
        // result is an empty string.
        QTest::newRow("only half a set") << QStringList{} << QStringList{"bin"} << "";
    }

    void findHelpDir() {
        QFETCH(QStringList, full);
        QFETCH(QStringList, partial);
        QFETCH(QString, chosen);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const QString& d : full) WritePages(root.filePath(d), HelpPageNames());
        for (const QString& d : partial) WritePages(root.filePath(d), {"aboutkstr.html"});
        // The candidates are bin, bin/help, data, data/help and share/kestrel/help under the
        // temporary root, in that order. The first full set in that order wins.
        QStringList candidates =
            HelpDirCandidates(root.filePath("bin"), {root.filePath("data")}, "../share/kestrel/help");
        QString found = FindHelpDir(candidates);
        // The expected path is cleaned because the candidate built from ../share/kestrel/help is
        // returned in cleaned form. No match is expected to come back as a null string.
        QCOMPARE(found, chosen.isEmpty() ? QString() : QDir::cleanPath(root.filePath(chosen)));
    }

    void missingMessageNamesEveryPageAndTheFolder() {
        QString text = MissingHelpMessage("/opt/k/bin");
        // The eight page names are listed one per line, in alphabetical order, followed by the
        // folder that was passed in.
        QCOMPARE(text,
                 QString("The help files must be found:\naboutkstr.html\ndefbid.html\n"
                         "definitions.html\ndefplay.html\ngeneralinfo.html\noffplay.html\n"
                         "openbid.html\nresbid.html\nThey come in the archive help.zip and belong "
                         "in the program's directory, /opt/k/bin."));
    }

    // KESTREL_HELP_SOURCE_DIR is fixed at build time. That folder must pass as a full set and come
    // back unchanged.
    void sourceFolderHoldsTheSet() { QCOMPARE(FindHelpDir({source}), source); }

    void everyPageHasATitle() {
        QRegularExpression title("<title>([^<]+)</title>");
        for (const QString& name : HelpPageNames()) {
            QString html = ReadFile(QDir(source).filePath(name));
            QVERIFY2(!html.isEmpty(), qPrintable(name));
            auto m = title.match(html);
            // A title made only of spaces counts as missing, because the capture is trimmed before
            // the check.
            QVERIFY2(m.hasMatch() && !m.captured(1).trimmed().isEmpty(), qPrintable(name));
        }
    }

    void everyLinkAndAnchorResolves() {
        // Every href and src attribute is checked, so both links and the stylesheet reference are
        // covered.
        QRegularExpression ref("(?:href|src)=\"([^\"]*)\"");
        QRegularExpression id("id=\"([^\"]+)\"");
        QSet<QString> linkedPages;
        int links = 0;
        for (const QString& name : HelpPageNames()) {
            QString html = ReadFile(QDir(source).filePath(name));
            for (auto it = ref.globalMatch(html); it.hasNext();) {
                QString target = it.next().captured(1);
                QString where = name + " -> " + target;
                // Nothing is fetched from a network: no scheme, no host.
                QVERIFY2(!target.contains(':') && !target.startsWith("//"), qPrintable(where));
                // "resbid.html#stayman" splits into the file resbid.html and the anchor stayman. A
                // bare "#top" leaves the file empty, which means the same page.
                QString file = target.section('#', 0, 0);
                QString anchor = target.section('#', 1);
                if (file.isEmpty()) file = name;
                QString text = ReadFile(QDir(source).filePath(file));
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                if (!anchor.isEmpty()) {
                    QSet<QString> ids;
                    // The anchor must match an id attribute on the target page. A name that
                    // appears only in the text does not count.
                    for (auto i = id.globalMatch(text); i.hasNext();) ids << i.next().captured(1);
                    QVERIFY2(ids.contains(anchor), qPrintable(where));
                }
                linkedPages << file;
                ++links;
            }
        }
        // Requiring more than 50 links ensures that a pattern matching nothing cannot pass every
        // check above.
        QVERIFY(links > 50);
        // Every page can be reached from the others, and the stylesheet is used.
        for (const QString& name : HelpPageNames()) QVERIFY2(linkedPages.contains(name), qPrintable(name));
        QVERIFY(linkedPages.contains("kestrel.css"));
    }

    void pageRendersInABrowserView() {
        QTextBrowser view;
        view.resize(820, 1100);
        view.setSource(QUrl::fromLocalFile(QDir(source).filePath("definitions.html")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.documentTitle(), QString("Kestrel help: Words used in the Why and What texts"));
        QVERIFY(view.toPlainText().contains("Square hand"));
        // A link leads to the anchored page.
        view.setSource(QUrl::fromLocalFile(QDir(source).filePath("resbid.html")).resolved(QUrl("#stayman")));
        QCOMPARE(view.documentTitle(), QString("Kestrel help: Responses and rebids"));
        QByteArray dir = qgetenv("KESTREL_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            view.setSource(QUrl::fromLocalFile(QDir(source).filePath("openbid.html")));
            // Pending layout and paint events run before the grab, so the picture shows the page
            // just loaded.
            QCoreApplication::processEvents();
            view.grab().save(QString::fromLocal8Bit(dir) + "/help-openbid.png");
        }
    }

    // Help, HTML Help with no pages anywhere: the critical message, nothing opened.
    void htmlHelpWithoutPagesShowsTheMessage() {
        // Test mode points the standard folders at test locations, where no pages are installed.
        // The only message expected is the one that names the program's own folder.
        QStandardPaths::setTestModeEnabled(true);
        QStringList said = MessagesOf("MenuHtml");
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0], MissingHelpMessage(QCoreApplication::applicationDirPath()));
        QStandardPaths::setTestModeEnabled(false);
    }

    // Clicks a link of the page shown where it reads `text` (its first place on the page).
    static void ClickLink(QTextBrowser* view, const QString& text) {
        // The cursor returned by the search selects the first place the text appears, and that
        // place must be formatted as a link.
        const QTextCursor found = view->document()->find(text);
        QVERIFY2(!found.isNull(), qPrintable(text));
        QVERIFY2(found.charFormat().isAnchor(), qPrintable(text));
        QTextCursor at(view->document());
        // The cursor is placed one character into the link and scrolled into view. The click point
        // is then shifted 2 pixels right, so it lands inside the link text rather than on its
        // edge.
        at.setPosition(found.selectionStart() + 1);
        view->setTextCursor(at);
        view->ensureCursorVisible();
        const QPoint point = view->cursorRect(at).center() + QPoint(2, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    }

    // Help, HTML Help shows the pages in the program's own window, where the game finds them
    // installed, with no question about a browser: the links between the pages and to their
    // anchors, Back, Forward and Home, the stylesheet, and Open in Browser as an extra.
    void htmlHelpShowsThePagesInItsOwnWindow() {
        // A data folder of this run's own, which no other test run empties or fills meanwhile.
        const QString appName = QCoreApplication::applicationName();
        // Adding the process id to the application name gives this run a data folder of its own.
        QCoreApplication::setApplicationName(appName + "-" + QString::number(QCoreApplication::applicationPid()));
        QStandardPaths::setTestModeEnabled(true);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir(data).removeRecursively();
        QVERIFY(QDir().mkpath(data));
        // The pages and the stylesheet are copied into the data folder, where the game looks for
        // installed pages.
        for (const QString& name : HelpPageNames() + QStringList{"kestrel.css"})
            QVERIFY(QFile::copy(QDir(source).filePath(name), QDir(data).filePath(name)));
        ResetAllState();
        MDIKSTR w;
        w.show();
        QStringList said;
        w.Host().askHook = [&said](const std::string& text, Buttons) {
            said << QString::fromStdString(text);
            return Answer::Ok;
        };
        w.findChild<QAction*>("MenuHtml")->trigger();
        QVERIFY2(said.isEmpty(), qPrintable(said.join('|')));
        FormHelp& help = w.HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTextBrowser* view = help.Browser();
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Kestrel help"));
        QCOMPARE(help.windowTitle(), view->documentTitle());
        // On the first page shown there is no history, so both Back and Forward are disabled.
        QVERIFY(!help.BackButton()->isEnabled());
        QVERIFY(!help.ForwardButton()->isEnabled());
        // The stylesheet's heading colour and the navigation bar's white links.
        QCOMPARE(view->document()->find("Where to start").charFormat().foreground().color(), QColor("#14532d"));
        QCOMPARE(view->document()->find("Opening bids").charFormat().foreground().color(), QColor("#ffffff"));
        // A link to another page, then Back, Forward and Home.
        ClickLink(view, "Playing the game");
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Playing the game"));
        QCOMPARE(help.windowTitle(), view->documentTitle());
        QVERIFY(help.BackButton()->isEnabled());
        QTest::mouseClick(help.BackButton(), Qt::LeftButton);
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Kestrel help"));
        QVERIFY(help.ForwardButton()->isEnabled());
        QTest::mouseClick(help.ForwardButton(), Qt::LeftButton);
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Playing the game"));
        QTest::mouseClick(help.HomeButton(), Qt::LeftButton);
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Kestrel help"));
        // A link to an anchor further down another page: that page, scrolled to it.
        ClickLink(view, "Stayman");
        QCOMPARE(view->documentTitle(), QString("Kestrel help: Responses and rebids"));
        QCOMPARE(view->source().fragment(), QString("stayman"));
        // A scroll value above zero shows the view moved down to the anchor instead of staying at
        // the top of the page.
        QVERIFY(view->verticalScrollBar()->value() > 0);
        // Open in Browser: the page shown goes to the browser; when none starts, the user is told.
        QUrl opened;
        QStringList told;
        // The openUrl and tell hooks stand in for starting a browser and showing a message. The
        // first hook reports that a browser started, so nothing is told.
        help.openUrl = [&opened](const QUrl& url) {
            opened = url;
            return true;
        };
        help.tell = [&told](const QString& text) { told << text; };
        QTest::mouseClick(help.BrowserButton(), Qt::LeftButton);
        QCOMPARE(opened, view->source());
        QCOMPARE(opened.fileName(), QString("resbid.html"));
        QVERIFY(told.isEmpty());
        help.openUrl = [](const QUrl&) { return false; };
        QTest::mouseClick(help.BrowserButton(), Qt::LeftButton);
        // When openUrl returns false, the user is told kNoBrowser once.
        QCOMPARE(told, QStringList{kNoBrowser});
        // The data folder, test mode and application name are restored, so later tests see the
        // usual folders.
        QDir(data).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(appName);
    }

    // The help's table of the menus names every item of the program's menus.
    void menuTableNamesEveryItem() {
        ResetAllState();
        MDIKSTR w;
        const QString html = ReadFile(QDir(source).filePath("generalinfo.html"));
        int named = 0;
        for (QAction* top : w.menuBar()->actions()) {
            if (!top->isVisible() || !top->menu()) continue;
            const QString menu = QString(top->text()).remove('&');
            // The lazy (.*?) stops at the first "</td></tr>", so only the one row for this menu is
            // searched. The menu name is escaped, so any characters in it are matched literally.
            const QRegularExpression row("<tr><td>" + QRegularExpression::escape(menu) + "</td><td>(.*?)</td></tr>");
            const auto m = row.match(html);
            QVERIFY2(m.hasMatch(), qPrintable(menu));
            for (QAction* item : top->menu()->actions()) {
                // The two display-only items show values, not names.
                if (item->isSeparator() || item->objectName() == "MenuShowWonLostRubbers" ||
                    item->objectName() == "MenuHandNumber")
                    continue;
                // Mnemonic ampersands and the trailing " ..." are removed, so "&Open ..." is
                // looked for as "Open".
                const QString caption = QString(item->text()).remove('&').remove(" ...").trimmed();
                QVERIFY2(m.captured(1).contains(caption), qPrintable(menu + ": " + caption));
                ++named;
            }
        }
        // At least 35 items must be named, so a menu bar that yields few items fails instead of
        // passing on next to nothing.
        QVERIFY(named >= 35);
    }

    // The short help boxes say what the bidding engine does.
    void helpBoxes_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("mouse") << "MenuMouse"
                               << QStringList{"Left Button:", "Right Button:", "Enter Key:"};
        QTest::newRow("points")
            << "MenuHelpPoints"
            << QStringList{"    Ace 4, King 3, Queen 2, Jack 1.",
                           "Biddable suit:  4 cards and 4 points, or any 5 cards.",
                           "Rebiddable suit:  5 cards and 3 points, or any 6 cards.",
                           "Re-rebiddable suit:  any 7 cards or more.",
                           "Conventions played:  Stayman, Blackwood and Gerber."};
        QTest::newRow("conventions")
            << "MenuHelpConventions"
            << QStringList{"    Replies: 5 Clubs none, 5 Diamonds one, 5 Hearts two, 5 Spades three,",
                           "    5 No Trump four.",
                           "Gerber:"};
        QTest::newRow("defense") << "MenuHelpDefense"
                                 << QStringList{"Second hand low, third hand high.",
                                                "Never give up the setting trick."};
    }

    void helpBoxes() {
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        QStringList said = MessagesOf(item.toLatin1().constData());
        QCOMPARE(said.size(), 1);
        // Each expected line must equal a whole line of the message, leading spaces included. A
        // match inside a longer line does not count.
        QStringList shown = said[0].split('\n');
        for (const QString& line : lines) QVERIFY2(shown.contains(line), qPrintable(line));
    }
};

QTEST_MAIN(HelpPagesTest)
#include "help_pages_test.moc"

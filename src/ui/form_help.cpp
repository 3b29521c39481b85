/*
 * Shows the program's HTML help pages in a top-level window whose QTextBrowser follows links
 * between them, with Back and Forward driven by the browser's history signals, plus Home and Open
 * in Browser. ShowPage switches the page folder, loading its stylesheet and search path only when
 * the folder changes, opens a page with an optional #anchor, and places the window when it is
 * hidden. Home reopens the folder through ShowPage, and openUrl and tell are replaceable members
 * for opening the outside browser and reporting failure.
 */
#include "ui/form_help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel::ui {

// Qt::Window gives the widget its own window while the parent still owns it.
FormHelp::FormHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormHelp");
    setWindowTitle("Kestrel help");
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    back_ = button("HelpBack", "Back");
    forward_ = button("HelpForward", "Forward");
    home_ = button("HelpHome", "Home");
    inBrowser_ = button("HelpOpenInBrowser", "Open in Browser");
    back_->setEnabled(false);
    forward_->setEnabled(false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Links between the pages open here; a link out of the pages goes to the web browser.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {back_, forward_, home_}) bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(inBrowser_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(browser_, 1);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(home_, &QPushButton::clicked, this, &FormHelp::Home);
    connect(inBrowser_, &QPushButton::clicked, this, &FormHelp::OpenInBrowser);
    // The window's caption is the page's title.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Kestrel help") : title);
    });
    // Defaults; both are plain members, so they can be replaced.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    tell = [this](const QString& text) { QMessageBox::warning(this, "Kestrel", text); };
    resize(780, 640);
}

void FormHelp::ShowPage(const QString& dir, const QString& page) {
    if (dir != dir_) {
        dir_ = dir;
        // The pages' stylesheet, as far as the window's rich text follows it.
        QFile css(QDir(dir).filePath("kestrel.css"));
        browser_->document()->setDefaultStyleSheet(
            css.open(QIODevice::ReadOnly) ? QString::fromUtf8(css.readAll()) : QString());
        browser_->setSearchPaths({dir});
    }
    // rules.html#scoring gives the file rules.html and the anchor scoring; a page without # has an
    // empty anchor.
    const QString file = page.section('#', 0, 0), anchor = page.section('#', 1);
    QUrl url = QUrl::fromLocalFile(QDir(dir).filePath(file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
    // The window is sized and placed only while hidden, as on the first call; a window already
    // shown stays where it is.
    if (isHidden()) {
        // The first time: over the game's window, within the screen.
        const QRect screen = (parentWidget() ? parentWidget()->screen() : this->screen())->availableGeometry();
        // Kept 40 by 60 pixels smaller than the free screen area.
        resize(size().boundedTo(screen.size() - QSize(40, 60)));
        QRect at(QPoint(0, 0), frameGeometry().size());
        at.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : screen.center());
        // Clamped so the window stays on screen, with max keeping the upper bound at least
        // screen.left; e.g. an 800-wide window centred at x 1900 on a 1920-wide screen moves to
        // left 1119.
        at.moveLeft(std::clamp(at.left(), screen.left(), std::max(screen.left(), screen.right() - at.width())));
        at.moveTop(std::clamp(at.top(), screen.top(), std::max(screen.top(), screen.bottom() - at.height())));
        move(at.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void FormHelp::Home() {
    // Before any page was shown there is no folder, and nothing happens.
    if (!dir_.isEmpty()) ShowPage(dir_);
}

void FormHelp::OpenInBrowser() {
    const QUrl url = browser_->source();
    // A page never loaded and a failed open both give the no-browser message.
    if (url.isEmpty() || !openUrl(url)) tell(kNoBrowser);
}

}  // namespace kestrel::ui

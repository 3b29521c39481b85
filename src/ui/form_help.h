// The help window: the HTML help pages shown in the program itself, with their links, Back,
// Forward and Home, and the page shown opened in the web browser on request.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QPushButton;
class QTextBrowser;

namespace kestrel::ui {

class FormHelp : public QWidget {
    Q_OBJECT
public:
    explicit FormHelp(QWidget* parent = nullptr);

    // Shows a page of the help folder `dir` (a file name, with an anchor after # if wanted)
    // and brings the window forward.
    void ShowPage(const QString& dir, const QString& page = "aboutkstr.html");
    // The contents page.
    void Home();
    // The page shown, in the web browser; the user is told when no browser could be started.
    void OpenInBrowser();

    QTextBrowser* Browser() const { return browser_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* ForwardButton() const { return forward_; }
    QPushButton* HomeButton() const { return home_; }
    QPushButton* BrowserButton() const { return inBrowser_; }

    // How a page is opened outside the program, and how the user is told that it failed;
    // tests put stand-ins here.
    std::function<bool(const QUrl&)> openUrl;
    std::function<void(const QString&)> tell;

private:
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* home_ = nullptr;
    QPushButton* inBrowser_ = nullptr;
    QString dir_;
};

// Told when the web browser could not be started for a help page.
constexpr const char* kNoBrowser =
    "No web browser could be started for this page. The help pages stay readable in this "
    "window.";

}  // namespace kestrel::ui

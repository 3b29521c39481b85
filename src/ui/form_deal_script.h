// File > Deal from Script: a script of the deal generator chosen among the examples or from a
// file, shown and editable, run in the background with the number of deals asked for; its
// boards are the next deals. An error in the script is shown with its line, which is selected.
#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "game/deal_script.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kestrel::ui {

class MDIKSTR;

// The folder of the example scripts: beside the program in the build tree, or the installed
// data folder; empty when none is found.
QString ExampleScriptDir();

class FormDealScript : public QDialog {
    Q_OBJECT
  public:
    explicit FormDealScript(MDIKSTR& main);
    ~FormDealScript() override;

    // Deal: runs the script shown; the dialog closes when the boards are ready.
    void Deal();
    // Open File: adds a script file to the list and shows it.
    void OpenFile();
    bool Running() const { return worker_.joinable(); }
    // What is to be told after the deals were made (boards refused, fewer deals than asked).
    const std::string& Told() const { return told_; }
    // A warning box (or the test's stand-in).
    void Tell(const std::string& text);
    // How long the generator may run, in milliseconds; tests shorten it.
    int timeLimitMs = 20000;
    // The generator to run; empty: the installed one (tests give another).
    std::string program;
    // For tests: supplies the file name in place of the file dialog (empty = cancelled).
    std::function<QString()> fileNameHook;

  protected:
    void reject() override;

  private:
    void AddScript(const QString& path);
    void ShowScript();
    void Finished(const DealScriptResult& result, const std::string& name, std::uint64_t seed);
    void ShowProblem(const DealScriptResult& result);

    MDIKSTR& main_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QSpinBox* count_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* deal_ = nullptr;
    QPushButton* open_ = nullptr;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::string told_;
};

// File > Deal from Script: the dialog, modal.
void MenuDealFromScript_Click(MDIKSTR& main);

}  // namespace kestrel::ui

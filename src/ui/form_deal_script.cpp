/*
 * Builds the Deal from Script dialog: a list of generator scripts from the first example folder
 * that has any, plus files the user opens, an editable view of the chosen script, and a count of
 * deals. Deal copies the edited text and settings and runs the generator on worker_, which posts
 * its result back to the window's thread for Finished. While worker_ is joinable the list, Open
 * and Deal are disabled, and Cancel only sets cancel_, which the run reads through a pointer. On
 * success the boards go to SetScriptDeals and the dialog is accepted; MenuDealFromScript_Click
 * then reports any refused boards and starts the deals.
 */
#include "ui/form_deal_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBlock>
#include <QVBoxLayout>

#include "ui/deal_files.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

#ifndef KESTREL_HELP_FROM_BIN
// Taken relative to the program's folder; with this value ExampleScriptDir looks in the program's
// folder/../share/kestrel/scripts.
#define KESTREL_HELP_FROM_BIN "../share/kestrel/help"
#endif

namespace kestrel::ui {

namespace {

constexpr int kDefaultDeals = 10;
// The upper bound of the Deals spin box, whose lower bound is 1.
constexpr int kMostDeals = 1000;
// The file names of scripts.
const QStringList kScriptPatterns = {"*.dlr", "*.dl", "*.txt"};

// The first comment line of a script, for the list's tip: what the script deals.
QString FirstComment(const QString& path) {
    std::string text, problem;
    // A script that cannot be read gets no tip text.
    if (!ReadDealScript(path.toStdString(), text, problem)) return {};
    for (const QString& line : QString::fromStdString(text).split('\n')) {
        const QString t = line.trimmed();
        if (t.startsWith('#')) return t.mid(1).trimmed();
        // Only leading blank lines are skipped: the first non-blank line must be the comment, or
        // there is none.
        if (!t.isEmpty()) break;
    }
    return {};
}

}  // namespace

// Candidates are tried in order: scripts beside the program, scripts in each app-data location,
// then the installed folder; the first holding a file that matches a script pattern wins.
QString ExampleScriptDir() {
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList dirs{QDir(programDir).filePath("scripts")};
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        dirs << QDir(d).filePath("scripts");
    // The installed data folder: the help pages' folder's sibling.
    dirs << QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(KESTREL_HELP_FROM_BIN) + "/../scripts"));
    for (const QString& dir : dirs)
        if (!QDir(dir).entryList(kScriptPatterns, QDir::Files).isEmpty()) return dir;
    return {};
}

FormDealScript::FormDealScript(MDIKSTR& main) : QDialog(&main), main_(main) {
    setObjectName("FormDealScript");
    setWindowTitle("Deal from Script");
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    // The scripts: the examples, then the files opened.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    left->addWidget(new QLabel("Scripts:", this));
    list_ = new QListWidget(this);
    list_->setObjectName("ListScripts");
    list_->setMinimumWidth(180);
    left->addWidget(list_, 1);
    open_ = new QPushButton("Open File ...", this);
    open_->setObjectName("CommandOpenScript");
    open_->setAutoDefault(false);
    left->addWidget(open_);

    // The script shown, which may be changed before it is run.
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("TextScript");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setMinimumSize(460, 260);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    text_->setFont(mono);
    right->addWidget(text_, 1);
    auto* countRow = new QHBoxLayout;
    right->addLayout(countRow);
    countRow->addWidget(new QLabel("Deals:", this));
    count_ = new QSpinBox(this);
    count_->setObjectName("SpinDeals");
    count_->setRange(1, kMostDeals);
    count_->setValue(kDefaultDeals);
    countRow->addWidget(count_);
    countRow->addStretch();
    auto* note = new QLabel(
        "The hands go to the seats the script names: South is you, North your partner. The rubber "
        "keeps its own dealer and vulnerability.",
        this);
    note->setObjectName("LabelScriptNote");
    note->setWordWrap(true);
    right->addWidget(note);

    status_ = new QLabel(this);
    status_->setObjectName("LabelScriptStatus");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(status_);

    auto* commands = new QHBoxLayout;
    outer->addLayout(commands);
    commands->addStretch();
    deal_ = new QPushButton("Deal", this);
    deal_->setObjectName("CommandDeal");
    deal_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CommandCancel");
    cancel->setAutoDefault(false);
    commands->addWidget(deal_);
    commands->addWidget(cancel);

    connect(deal_, &QPushButton::clicked, this, &FormDealScript::Deal);
    connect(cancel, &QPushButton::clicked, this, &FormDealScript::reject);
    connect(open_, &QPushButton::clicked, this, &FormDealScript::OpenFile);
    connect(list_, &QListWidget::currentRowChanged, this, &FormDealScript::ShowScript);

    // Examples are added in name order and the first is selected, which shows it through
    // currentRowChanged.
    const QString examples = ExampleScriptDir();
    if (!examples.isEmpty())
        for (const QString& file : QDir(examples).entryList(kScriptPatterns, QDir::Files, QDir::Name))
            AddScript(QDir(examples).filePath(file));
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    else
        status_->setText("No example script was found; open a script file.");
}

// Asks a running generator to stop and waits for its thread, since the thread holds this.
FormDealScript::~FormDealScript() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void FormDealScript::AddScript(const QString& path) {
    // The list shows the file name without its last extension; the full path rides in UserRole for
    // reading and naming.
    auto* item = new QListWidgetItem(QFileInfo(path).completeBaseName(), list_);
    item->setData(Qt::UserRole, path);
    const QString tip = FirstComment(path);
    // The tip is the script's first comment above the path, or just the path.
    item->setToolTip(tip.isEmpty() ? path : tip + "\n" + path);
}

void FormDealScript::ShowScript() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    std::string text, problem;
    const QString path = item->data(Qt::UserRole).toString();
    // The file is read again on each selection, so edits made in the text box are lost when
    // another script is chosen.
    if (!ReadDealScript(path.toStdString(), text, problem)) {
        text_->clear();
        status_->setText(QString::fromStdString("The script " + path.toStdString() + " cannot be read: " + problem));
        return;
    }
    text_->setPlainText(QString::fromStdString(text));
    status_->clear();
}

void FormDealScript::OpenFile() {
    // The hook, when set, replaces the file dialog; an empty name from either means cancelled.
    const QString path = fileNameHook ? fileNameHook()
                                      : QFileDialog::getOpenFileName(this, "Open Script", QString(),
                                                                     "Deal scripts (*.dlr *.dl *.txt);;All files (*)");
    if (path.isEmpty()) return;
    AddScript(path);
    // Selecting the new last row shows the script through currentRowChanged.
    list_->setCurrentRow(list_->count() - 1);
}

void FormDealScript::Deal() {
    QListWidgetItem* item = list_->currentItem();
    // One run at a time, and only with a script selected.
    if (Running() || !item) return;
    const std::string name = ScriptNameOf(item->data(Qt::UserRole).toString().toStdString());
    // The text box's content is what runs, so edits are used without saving them.
    const std::string script = text_->toPlainText().toStdString();
    DealScriptRun run;
    run.count = count_->value();
    run.seed = DrawScriptSeed();
    run.timeLimitMs = timeLimitMs;
    run.program = program;
    run.cancel = &cancel_;
    // Cleared before the thread starts, so a stop asked for in an earlier run does not end this
    // one.
    cancel_ = false;
    deal_->setEnabled(false);
    open_->setEnabled(false);
    list_->setEnabled(false);
    status_->setText(QString("Dealing from %1 ...").arg(QString::fromStdString(name)));
    // The generator runs on a thread of its own, so the window stays alive while it works; the
    // result comes back to the window's thread.
    worker_ = std::thread([this, script, run, name] {
        // The run works on copies of the text, settings and name, so the dialog's controls are not
        // touched off its thread.
        DealScriptResult result = RunDealScript(script, run);
        // Queued, so Finished runs on the window's thread; Running stays true until Finished joins
        // the worker.
        QMetaObject::invokeMethod(
            this, [this, result, name, seed = run.seed] { Finished(result, name, seed); }, Qt::QueuedConnection);
    });
}

void FormDealScript::Finished(const DealScriptResult& result, const std::string& name, std::uint64_t seed) {
    // The worker's last step is the post, so this join only waits for it to return.
    if (worker_.joinable()) worker_.join();
    deal_->setEnabled(true);
    open_->setEnabled(true);
    list_->setEnabled(true);
    // A cancelled run closes the dialog as rejected, which is how a Cancel pressed during a run
    // ends.
    if (result.cancelled) {
        QDialog::reject();
        return;
    }
    // An error keeps the dialog open with the problem shown, so the script can be corrected and
    // dealt again.
    if (!result.ok()) {
        ShowProblem(result);
        return;
    }
    // Boards that could not be read, and fewer boards than asked for, are told once the dialog
    // has gone; the good ones are dealt.
    told_.clear();
    if (!result.errors.empty()) {
        PbnFile refused;
        refused.boards = result.boards;
        refused.errors = result.errors;
        told_ = RefusedBoardsMessage(refused, name);
    }
    // A problem text beside a successful result is appended after a blank line.
    if (!result.problem.empty()) told_ += (told_.empty() ? "" : "\n\n") + result.problem;
    SetScriptDeals(name, result.boards);
    status_->setText(QString("%1 deals from %2 (seed %3).")
                         .arg(result.boards.size())
                         .arg(QString::fromStdString(name))
                         .arg(static_cast<qulonglong>(seed)));
    accept();
}

void FormDealScript::ShowProblem(const DealScriptResult& result) {
    status_->setText(QString::fromStdString(result.problem));
    // The line with the error is selected in the script.
    if (result.line < 1) return;
    QTextBlock block = text_->document()->findBlockByNumber(result.line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    text_->setFocus();
}

void FormDealScript::Tell(const std::string& text) {
    if (main_.Host().askHook) {
        main_.Host().askHook(text, Buttons::Ok);
        return;
    }
    // Parented to the main window, since the dialog has already closed when
    // MenuDealFromScript_Click calls this.
    QMessageBox::warning(&main_, "Deal from Script", QString::fromStdString(text));
}

void FormDealScript::reject() {
    // Cancel while the generator runs stops it; the dialog closes when it has stopped.
    if (Running()) {
        cancel_ = true;
        status_->setText("Stopping ...");
        return;
    }
    QDialog::reject();
}

void MenuDealFromScript_Click(MDIKSTR& main) {
    FormDealScript form(main);
    // A rejected or cancelled dialog starts nothing.
    if (form.exec() != QDialog::Accepted) return;
    // The script's deals start once the dialog has gone.
    if (!form.Told().empty()) form.Tell(form.Told());
    main.StartChosenDeal();
}

}  // namespace kestrel::ui

/*
 * Runs the hand-library builder as a child QProcess and turns what it reports into signals. Start
 * launches it with the library path and count, and ReadOutput parses "progress added target" lines
 * from its standard output into progress(). Standard error is gathered for the failure message,
 * and the finished handler emits finished(). Stop and the destructor end the process; stopping_
 * makes a stop that was asked for count as success.
 */
#include "ui/library_build.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kestrel::ui {

QString LibraryBuilderProgram() {
    // A non-empty KESTREL_CLI wins without any check here; Start checks that the file exists and
    // is executable.
    QString program = qEnvironmentVariable("KESTREL_CLI");
    if (!program.isEmpty()) return program;
    return QDir(QCoreApplication::applicationDirPath()).filePath("kestrel-cli");
}

LibraryBuild::LibraryBuild(QObject* parent) : QObject(parent) {}

LibraryBuild::~LibraryBuild() {
    // The windows that show the progress may be gone already: the tool's last words are not
    // passed on while it is stopped.
    if (process_) process_->disconnect(this);
    // The process was disconnected first, so a stop at destruction emits neither progress nor
    // finished.
    Stop();
}

bool LibraryBuild::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

bool LibraryBuild::Start(const QString& libraryPath, int count, QString* problem) {
    // A build already running is left alone, with its own count, and reported as started.
    if (Running()) return true;
    QString program = LibraryBuilderProgram();
    QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        if (problem) *problem = "The hand library cannot be built: " + program + " is missing.";
        return false;
    }
    // The previous process, finished or never started, goes with its connections before the
    // counters are reset.
    delete process_;
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments(
        {"library", "--db", libraryPath, "--count", QString::number(count), "--progress"});
    added_ = 0;
    target_ = count;
    stopping_ = false;
    pending_.clear();
    errors_.clear();
    connect(process_, &QProcess::readyReadStandardOutput, this, &LibraryBuild::ReadOutput);
    connect(process_, &QProcess::readyReadStandardError, this,
            [this] { errors_ += QString::fromUtf8(process_->readAllStandardError()); });
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Parses the last progress lines before the result is emitted.
        ReadOutput();
        // After Stop, a terminated or killed tool still counts as ok.
        bool ok = stopping_ || (status == QProcess::NormalExit && code == 0);
        QString message;
        if (!ok)
            message = "The hand library could not be built" +
                      (errors_.trimmed().isEmpty() ? QString(".") : ": " + errors_.trimmed());
        emit finished(ok, message);
    });
    process_->start();
    if (!process_->waitForStarted(5000)) {
        if (problem) *problem = "The hand library cannot be built: " + process_->errorString();
        return false;
    }
    return true;
}

void LibraryBuild::ReadOutput() {
    if (!process_) return;
    pending_ += process_->readAllStandardOutput();
    int end;
    // A line without its newline stays in pending_ for the next read. "progress 40 100" sets
    // added_ 40 and target_ 100; other lines are ignored.
    while ((end = pending_.indexOf('\n')) >= 0) {
        QList<QByteArray> words = pending_.left(end).trimmed().split(' ');
        pending_.remove(0, end + 1);
        if (words.size() == 3 && words[0] == "progress") {
            added_ = words[1].toInt();
            target_ = words[2].toInt();
            emit progress(added_, target_);
        }
    }
}

void LibraryBuild::Stop() {
    if (!Running()) return;
    stopping_ = true;
    // The tool stores the batch it is playing and ends; a tool that hangs is ended by force,
    // and its open batch is rolled back by the database.
    process_->terminate();
    // Stop can block up to seven seconds: five for a clean end, then two after kill.
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(2000);
    }
}

}  // namespace kestrel::ui

// The default library of computer hands, built in the background by kestrel-cli in a process of
// its own (the engine keeps one game state per program, so the computer's hands cannot be
// played beside the user's in the game itself). The window stays free while it runs; each batch
// of hands is one transaction, so stopping the build loses nothing already stored.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QProcess;

namespace kestrel::ui {

// The command-line tool that builds the library: KESTREL_CLI when set, else kestrel-cli beside
// the game.
QString LibraryBuilderProgram();

class LibraryBuild : public QObject {
    Q_OBJECT
  public:
    explicit LibraryBuild(QObject* parent = nullptr);
    ~LibraryBuild() override;

    // Starts adding `count` hands to the library file. False, with the reason, when the tool
    // cannot be found or started.
    bool Start(const QString& libraryPath, int count, QString* problem);
    // Asks the build to store what it has played and end; waits for it a few seconds.
    void Stop();
    bool Running() const;
    int Added() const { return added_; }
    int Target() const { return target_; }

  signals:
    void progress(int added, int target);
    // The build ended: ok false with a message when it failed.
    void finished(bool ok, const QString& message);

  private:
    void ReadOutput();
    QProcess* process_ = nullptr;
    QByteArray pending_;
    QString errors_;
    int added_ = 0;
    int target_ = 0;
    bool stopping_ = false;
};

}  // namespace kestrel::ui

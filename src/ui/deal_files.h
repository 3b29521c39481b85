// File > Open Deal and File > Save Hand: a deal read from a file of boards is played as a
// picked deal, and the last finished hand is written as a game record.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "game/pbn_reader.h"
#include "game/pick_cards.h"

class QLabel;
class QTreeWidget;

namespace kestrel::ui {

class MDIKSTR;

// The boards of a file to choose from: board, dealer and vulnerability in a list, the chosen
// deal laid out beside it, Play and Cancel.
class FormChooseDeal : public QDialog {
    Q_OBJECT
public:
    FormChooseDeal(const std::vector<PbnBoard>& boards, const QString& fileName,
                   QWidget* parent = nullptr);
    // The board chosen, as its index in the list given; -1 when none.
    int Chosen() const;

private:
    void ShowDeal();
    const std::vector<PbnBoard>& boards_;
    QTreeWidget* list_ = nullptr;
    QLabel* deal_ = nullptr;
};

// The four hands of a deal as a table diagram (North at the top), for a label.
QString DealDiagram(const int owner[53], int dealer);

// The message for boards that could not be read: each by name with its problem.
std::string RefusedBoardsMessage(const PbnFile& file, const std::string& fileName);

class DealFiles : public QObject {
    Q_OBJECT
public:
    explicit DealFiles(MDIKSTR& main);

    // File > Open Deal: a file chosen, its boards read, one chosen (from a list when there are
    // several) and played as the picking dialog's Play does, with the dealer of the file.
    void OpenDeal();
    // File > Save Hand: the record of the last finished hand written to a file chosen.
    void SaveHand();

    // The game record of the last hand played to the end; empty before the first.
    const std::string& LastHand() const { return lastHand_; }
    // The file name Save Hand offers for it.
    const QString& SuggestedName() const { return lastName_; }

    // For tests: supplies the file name in place of the file dialog (empty = cancelled).
    std::function<QString(bool save)> fileNameHook;

private:
    QString ChooseFile(bool save);
    void Tell(const std::string& text);
    // After each hand: a hand played to its end becomes the one Save Hand writes.
    void KeepFinishedHand();

    MDIKSTR& main_;
    std::string lastHand_;
    QString lastName_;  // the file name offered for it: hand-<number>.pbn or board-<board>.pbn
    QString lastDir_;
    // The deal last opened from a file: a finished hand with these cards and dealer is saved
    // under the file's board number.
    CardOwners openedOwner_{};
    int openedDealer_ = 0;
    std::string openedBoard_;
};

}  // namespace kestrel::ui

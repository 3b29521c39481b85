// Choose Hand Type: filters over the hand library (the user's hands and the computer's). Set
// Filter counts the hands the filters keep, This One plays the hand shown, Any One a random
// one of them, and This Set makes every following deal come from them until it is cleared.
#pragma once

#include <QDialog>
#include <optional>

#include "game/hand_library.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kestrel::ui {

class MDIKSTR;

class FormData : public QDialog {
    Q_OBJECT
  public:
    explicit FormData(MDIKSTR& main);

    // The filter the controls show.
    HandFilter Filter() const;
    // The commands.
    void SetFilter();
    void ClearFilter();
    void ThisOne();
    void AnyOne();
    void Help();
    // The data control: the hand shown among those found.
    void ShowRecord(int index);
    int Found() const { return found_; }
    int CurrentIndex() const { return index_; }
    const std::optional<HandRecord>& Current() const { return current_; }
    // The text of the Help button.
    static QString HelpText();

  private:
    void UseForDeal(bool on);
    // Counts the hands found again (the library grows while it is built); the hand shown stays.
    void Recount();
    void ShowFilter(const HandFilter& f);
    void Play(const HandRecord& r);

    MDIKSTR& main_;
    HandFilter filter_;  // the filter of the last Set Filter
    int found_ = 0;
    int index_ = -1;
    std::optional<HandRecord> current_;
    QComboBox *dealer_, *declarer_, *dummy_, *level_, *suit_, *relation_, *plan_, *offLevel_,
        *offRelation_, *source_, *script_;
    QCheckBox *best_, *worst_, *four_, *five_, *made_, *set_, *stayman_, *gerber_, *blackwood_,
        *pDbl_, *pReDbl_, *tDbl_, *tReDbl_, *useForDeal_;
    QLineEdit *fitCriteria_, *currentNumber_, *foundCount_;
    QLabel* recordCaption_;
    QPushButton *first_, *previous_, *next_, *last_;
    QProgressBar* progress_;
    QLabel* progressLabel_;
};

// File > Choose Hand Type: the dialog, modal; the default library is built in the background
// the first time it is needed.
void MenuChooseHand_Click(MDIKSTR& main);

}  // namespace kestrel::ui

// Statistics (View menu): the user's hands since the statistics were last cleared, read from the
// hand library: hands played, contracts made and set as declarer and as defender, by level and
// strain, rubbers won and lost, and the running totals hand by hand.
#pragma once

#include <QDialog>

#include "game/hand_library.h"

class QLabel;
class QTableWidget;

namespace kestrel::ui {

class MDIKSTR;

class FormStatistics : public QDialog {
    Q_OBJECT
  public:
    explicit FormStatistics(MDIKSTR& main);
    // Reads the library again.
    void Refresh();
    // Asks, then starts the statistics again from the next hand.
    void Clear();

  private:
    MDIKSTR& main_;
    QLabel* summary_;
    QTableWidget* we_;
    QTableWidget* they_;
    QTableWidget* hands_;
};

void MenuStatistics_Click(MDIKSTR& main);

}  // namespace kestrel::ui

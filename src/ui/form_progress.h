// Progress (View menu): the user's rate of sound decisions hand by hand, read from the hand
// library, one chart for each kind (opening leads, declarer play, defence, calls), as a moving
// average with the rules' and the expert's rates on the same decisions beside it; and the
// hands where a decision of his cost, any of which he can play again.
#pragma once

#include <QDialog>
#include <vector>

#include "game/hand_library.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrel::ui {

class MDIKSTR;

class FormProgress : public QDialog {
    Q_OBJECT
  public:
    explicit FormProgress(MDIKSTR& main);
    // Reads the library again.
    void Refresh();
    // Deals the hand chosen in the list (the latest when none is chosen) as the next hand.
    void DealAgain();

  private:
    MDIKSTR& main_;
    QLabel* summary_;
    QWidget* charts_;
    QListWidget* costly_;
    QPushButton* dealAgain_;
};

}  // namespace kestrel::ui

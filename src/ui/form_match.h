// The match window: the boards of the teams match, a row each: the board's dealer and
// vulnerability, the contract and result at this table and at the other, North-South's score at
// each, the IMPs won or lost and the running total. The other table's result shows once the
// board has been played here.
#pragma once

#include <QWidget>

#include "game/match.h"

class QLabel;
class QTableWidget;

namespace kestrel::ui {

class FormMatch : public QWidget {
    Q_OBJECT
public:
    explicit FormMatch(QWidget* parent = nullptr);
    // Shows the match (nothing when null).
    void Refresh(const Match* match);

    // The columns of the table.
    enum Column { kBoard, kDealer, kHere, kOther, kScoreHere, kScoreOther, kImps, kTotal, kColumns };
    QString Cell(int row, int column) const;
    int Rows() const;
    QString TotalText() const;

private:
    QLabel* total_;
    QTableWidget* table_;
};

}  // namespace kestrel::ui

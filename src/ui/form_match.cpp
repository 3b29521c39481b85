/*
 * Fills the match window from a Match. The constructor builds a bold total label above a read-only
 * table with one column per Column value. Each Refresh call rebuilds every row from scratch: a
 * board shows its number, dealer and vulnerability at once, but its results, scores and IMPs stay
 * blank until it has been played here. The board still to come reads "next" and is drawn bold.
 * Cell, Rows and TotalText read back what was last shown.
 */
#include "ui/form_match.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cards.h"
#include "core/text.h"
#include "game/pbn.h"

namespace kestrel::ui {

namespace {

// A plus sign goes only on positive numbers: 5 gives "+5", 0 gives "0", and -3 keeps its own minus
// as "-3".
QString Signed(int n) { return (n > 0 ? "+" : "") + QString::number(n); }

// The space before the result is left out when the result text is empty, so a bare contract has no
// trailing blank.
QString Played(const TableResult& r) {
    const std::string result = ResultText(r);
    return QString::fromStdString(ContractText(r) + (result.empty() ? "" : " " + result));
}

}  // namespace

FormMatch::FormMatch(QWidget* parent) : QWidget(parent) {
    setObjectName("FormMatch");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    total_ = new QLabel(this);
    total_->setObjectName("LabelMatchTotal");
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    layout->addWidget(total_);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("TableMatch");
    table_->setHorizontalHeaderLabels({"Bd", "Dlr, vul", "This table", "Other table", "NS here", "NS there", "IMPs", "Total"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Each row is one text line tall plus 6 pixels of padding.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    layout->addWidget(table_, 1);
    resize(560, 280);
}

void FormMatch::Refresh(const Match* match) {
    // Clearing the rows first drops every old item, so a null match leaves an empty table under
    // the message.
    table_->setRowCount(0);
    if (!match) {
        total_->setText("No match is being played. File, New Match starts one.");
        return;
    }
    // The current board is compared by address below, both to mark its row "next" and to make that
    // row bold.
    const MatchBoard* current = match->Current();
    table_->setRowCount(static_cast<int>(match->boards.size()));
    int total = 0, row = 0;
    for (const MatchBoard& b : match->boards) {
        const bool done = b.here.played;
        // The running total only adds boards played here, in board order, so each Total cell sums
        // ImpsWon up to that row: boards won by +3 and then -5 show +3 and -2.
        if (done) total += b.ImpsWon();
        const QString vul = QString::fromStdString(VulnerabilityName(b.Vulnerable(1), b.Vulnerable(2)));
        const QString cells[kColumns] = {
            QString::number(b.number),
            QString(SeatLetter(b.dealer)) + ", " + vul,
            done ? Played(b.here) : &b == current ? QString("next") : QString(),
            // The other table's result is not told before the board is played here.
            done ? Played(b.other) : QString(),
            done ? Signed(b.HereScore()) : QString(),
            done ? Signed(b.OtherScore()) : QString(),
            done ? Signed(b.ImpsWon()) : QString(),
            done ? Signed(total) : QString(),
        };
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns from kScoreHere onward (both scores, the IMPs and the Total) are
            // right-aligned numbers; the others are left-aligned text.
            item->setTextAlignment(column >= kScoreHere ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (&b == current) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            table_->setItem(row, column, item);
        }
        ++row;
    }
    const int played = match->BoardsPlayed();
    const int imps = match->TotalImps();
    // The label takes its figures from the match's own BoardsPlayed and TotalImps, not from the
    // running total above.
    QString text = QString("Teams match, %1 boards: %2 played, ").arg(match->boards.size()).arg(played);
    // The sign becomes a word: -7 reads "7 IMPs down", and 0 reads "IMPs level".
    text += imps == 0 ? QString("IMPs level") : QString("%1 IMPs %2").arg(std::abs(imps)).arg(imps > 0 ? "up" : "down");
    if (match->Finished())
        text += imps > 0 ? ". The match is over: you won." : imps < 0 ? ". The match is over: you lost." : ". The match is over: a tie.";
    else
        text += QString(". Board %1 is dealt next.").arg(current->number);
    total_->setText(text);
}

QString FormMatch::Cell(int row, int column) const {
    auto* item = table_->item(row, column);
    return item ? item->text() : QString();
}

int FormMatch::Rows() const { return table_->rowCount(); }

QString FormMatch::TotalText() const { return total_->text(); }

}  // namespace kestrel::ui

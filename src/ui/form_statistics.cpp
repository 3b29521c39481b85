/*
 * Shows the hand library's statistics in a dialog: a plain-text summary, two grids of contracts
 * made and set by level and strain (one for each side), and a hand-by-hand table with running
 * totals. The constructor builds the widgets and calls Refresh. Refresh reads one Statistics value
 * from the library, or a default one when there is no library, and fills all three parts from it.
 * Clear asks through the host, clears the library's statistics and refreshes. MenuStatistics_Click
 * runs the dialog modally.
 */
#include "ui/form_statistics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cards.h"
#include "core/text.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

namespace {

// Column order of both contract grids: FillContracts puts strain s in column s-1, so strain 1
// lands under Clubs and 5 under No Trump.
const QStringList kStrains = {"Clubs", "Diamonds", "Hearts", "Spades", "No Trump"};

// Row heights are fixed at one text line plus 6 pixels. The minimum height is the header, seven
// such rows and both frame edges, so with the scroll bar off all seven levels stay in view.
QTableWidget* ContractTable(QWidget* parent, const char* name) {
    auto* t = new QTableWidget(7, 5, parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(kStrains);
    QStringList levels;
    for (int l = 1; l <= 7; ++l) levels << QString::number(l);
    t->setVerticalHeaderLabels(levels);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // All seven levels in view, one line each.
    const int row = t->fontMetrics().height() + 6;
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(row);
    t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 7 * row + 2 * t->frameWidth());
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// Made and set in one cell: "2 / 1", empty when no such contract was played.
void FillContracts(QTableWidget* t, const int made[8][6], const int set[8][6]) {
    // The arrays are indexed from 1 by level and strain, so index 0 is never read. Every cell gets
    // a new item, which replaces any item from an earlier Refresh.
    for (int l = 1; l <= 7; ++l)
        for (int s = 1; s <= 5; ++s) {
            QString text;
            if (made[l][s] + set[l][s] > 0)
                text = QString("%1 / %2").arg(made[l][s]).arg(set[l][s]);
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(l - 1, s - 1, item);
        }
}

// A doubled value of 1 adds X and 2 adds XX; any other value adds nothing. For example, level 4
// redoubled gives "4", the strain letter, then "XX".
QString Contract(const HandRecord& r) {
    QString c = QString::number(r.level) + QString(StrainLetter(r.strain));
    if (r.doubled == 1) c += "X";
    if (r.doubled == 2) c += "XX";
    return c;
}

}  // namespace

FormStatistics::FormStatistics(MDIKSTR& main) : QDialog(&main), main_(main) {
    setObjectName("FormStatistics");
    setWindowTitle("Statistics");
    auto* outer = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName("LabelSummary");
    summary_->setTextFormat(Qt::PlainText);
    outer->addWidget(summary_);
    auto* tables = new QHBoxLayout;
    outer->addLayout(tables);
    auto* weBox = new QVBoxLayout;
    weBox->addWidget(new QLabel("We declared (made / set)", this));
    we_ = ContractTable(this, "TableWeDeclared");
    weBox->addWidget(we_);
    auto* theyBox = new QVBoxLayout;
    theyBox->addWidget(new QLabel("They declared (made / set)", this));
    they_ = ContractTable(this, "TableTheyDeclared");
    theyBox->addWidget(they_);
    tables->addLayout(weBox);
    tables->addLayout(theyBox);
    outer->addWidget(new QLabel("Hand by hand, with the running totals", this));
    hands_ = new QTableWidget(0, 8, this);
    hands_->setObjectName("TableHands");
    hands_->setHorizontalHeaderLabels(
        {"Hand", "Contract", "By", "Result", "We", "They", "Total We", "Total They"});
    hands_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hands_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    hands_->verticalHeader()->hide();
    // The stretch factor of 1 gives any extra height to the hand table when the dialog grows.
    outer->addWidget(hands_, 1);
    auto* commands = new QHBoxLayout;
    outer->addLayout(commands);
    commands->addStretch();
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("CommandClear");
    // Turned off so that Clear does not become the default button and catch Enter when it has
    // focus.
    clear->setAutoDefault(false);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CommandClose");
    commands->addWidget(clear);
    commands->addWidget(close);
    connect(clear, &QPushButton::clicked, this, &FormStatistics::Clear);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 620);
    Refresh();
}

void FormStatistics::Refresh() {
    HandLibrary* library = main_.Library();
    Statistics s = library ? library->Stats() : Statistics{};
    // The percentage is rounded down, and "-" avoids a division by zero. For example, 7 made of 9
    // gives 700/9 = 77%.
    auto percent = [](int part, int whole) {
        return whole == 0 ? QString("-") : QString::number(100 * part / whole) + "%";
    };
    QString text;
    text += QString("Hands played: %1\n").arg(s.hands);
    text += QString("As declarer: played %1, made %2, set %3 (%4 made)\n")
                .arg(s.declared)
                .arg(s.declaredMade)
                .arg(s.declared - s.declaredMade)
                .arg(percent(s.declaredMade, s.declared));
    text += QString("As defender: played %1, set them %2, they made %3 (%4 set)\n")
                .arg(s.defended)
                .arg(s.defendedSet)
                .arg(s.defended - s.defendedSet)
                .arg(percent(s.defendedSet, s.defended));
    text += QString("Rubbers: %1 won, %2 lost\n").arg(s.rubbersWon).arg(s.rubbersLost);
    text += QString("Points: We %1, They %2, difference %3")
                .arg(s.pointsWe)
                .arg(s.pointsThey)
                .arg(s.pointsWe - s.pointsThey);
    // Adds the count of hands with unknown points, with a plural s: 1 gives "1 hand", 3 gives "3
    // hands".
    if (s.pointsUnknown > 0)
        text += QString(" (without %1 hand%2 of unknown points)")
                    .arg(s.pointsUnknown)
                    .arg(s.pointsUnknown == 1 ? "" : "s");
    if (!library) text += "\nThe hand library cannot be used, so no hands are counted.";
    summary_->setText(text);
    FillContracts(we_, s.weMade, s.weSet);
    FillContracts(they_, s.theyMade, s.theySet);
    // The row count is set before filling, so a shorter list after Clear leaves no old rows
    // behind.
    hands_->setRowCount(static_cast<int>(s.lines.size()));
    int row = 0;
    for (const Statistics::Line& line : s.lines) {
        const HandRecord& r = line.hand;
        const QString cells[] = {
            r.handNumber ? QString::number(r.handNumber) : QString("picked"),
            Contract(r),
            SeatName(r.declarer),
            r.made ? QString("made %1").arg(r.tricks - 6)
                   : QString("down %1").arg(6 + r.level - r.tricks),
            r.pointsKnown ? QString::number(r.pointsNS) : QString("unknown"),
            r.pointsKnown ? QString::number(r.pointsEW) : QString("unknown"),
            QString::number(line.runningWe),
            QString::number(line.runningThey),
        };
        for (int c = 0; c < 8; ++c) hands_->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    // Scrolls to the last row, so the end of the list is in view.
    hands_->scrollToBottom();
}

void FormStatistics::Clear() {
    HandLibrary* library = main_.Library();
    // Without a library there is nothing to clear, so no question is asked.
    if (!library) return;
    // No is passed as the default answer.
    Answer a = main_.Host().Ask("Clear the statistics? Your hands stay in the hand library.",
                                Buttons::YesNo, Icon::Question, "Statistics", Answer::No);
    if (a != Answer::Yes) return;
    library->ClearStatistics();
    Refresh();
}

void MenuStatistics_Click(MDIKSTR& main) {
    // The dialog lives on the stack, and exec blocks until Close or a dismissal ends it.
    FormStatistics form(main);
    form.exec();
}

}  // namespace kestrel::ui

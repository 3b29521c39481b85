/*
 * Shows the analysis of one finished hand: the double-dummy table, par, the result against double
 * dummy, the play grid with costly cards marked, the coach's single-dummy verdicts, a board's
 * other table and a replay by the computer. Start fills everything known at once and runs
 * AnalyseHand on a worker thread; Show fills in the solver's answer when it arrives. A generation
 * counter, the current watcher and a shared cancel flag let a newer Start or Stale make an older
 * answer be ignored. Cards are named by their index in the play (0 for the opening lead), with
 * seatOf_ mapping each index to its seat; Judged and CoachMovedOn update the single-dummy rows by
 * that index.
 */
#include "ui/form_analysis.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include "core/cards.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/form_cards_played.h"

namespace kestrel::ui {

namespace {

// Column order of table_ (NT, S, H, D, C) and row order (N, S, E, W); Show fills and TableValue
// reads back through these same arrays, so both must change together.
constexpr int kStrains[] = {NoTrump, Spades, Hearts, Diamonds, Clubs};
constexpr int kRows[] = {North, South, East, West};
// Indexed by seat 1..4, so the play table's column is seat - 1 (S, W, N, E); index 0 is never a
// real seat.
const char* kSeatNames[] = {"", "South", "West", "North", "East"};
// CellMarked finds costly cards by comparing a cell's background with this colour, so it marks and
// detects at once.
const QColor kCostColour(0xFF, 0xB0, 0xB0);
const QColor kUnluckyColour(0xFF, 0xF0, 0xB0);
// Columns of single_; the trick item in kTrickColumn also carries the card's play index under
// Qt::UserRole, which every row lookup reads.
constexpr int kTrickColumn = 0, kCardColumn = 1, kDoubleColumn = 2, kSingleColumn = 3;

// Adds a plus only to positive numbers: 420 gives "+420", -50 gives "-50", 0 gives "0".
QString Signed(int n) { return (n > 0 ? "+" : "") + QString::number(n); }

// A play table, a column per seat and a row per trick, the winner of each trick marked.
// Returns the seat that played each card.
std::vector<int> FillPlay(QTableWidget* table, const std::vector<int>& play, int declarer, int strain) {
    table->clearContents();
    // The first card is played by the seat NextPlayer gives after the declarer, and that seat
    // leads the first trick.
    int seat = NextPlayer(declarer), leader = seat;
    std::array<int, 4> trick{};
    std::vector<int> seatOf(play.size(), 0);
    for (size_t i = 0; i < play.size(); ++i) {
        auto* item = new QTableWidgetItem(QString::fromStdString(CardName(play[i])));
        item->setTextAlignment(Qt::AlignCenter);
        // Row i / 4 is the trick and the column is seat - 1: card index 5 goes in row 1 (trick 2).
        table->setItem(static_cast<int>(i / 4), seat - 1, item);
        seatOf[i] = seat;
        // Cards are kept in play order so TrickWinnerOf can judge the trick from its leader.
        trick[i % 4] = play[i];
        seat = NextPlayer(seat);
        // Only after a trick's fourth card is a winner found; a short last trick gets no winner
        // mark, and the winner plays the next card.
        if (i % 4 == 3) {
            seat = leader = TrickWinnerOf(trick, leader, strain);
            // The winner's cell is always filled here, since all four seats played to this trick.
            table->item(static_cast<int>(i / 4), leader - 1)->setBackground(FormCardsPlayed::WinnerColour());
        }
    }
    // seatOf[i] is the seat of play card i; IndexOf and the single-dummy rows depend on it.
    return seatOf;
}

// An empty play table as the tricks-played window lays it out.
QTableWidget* NewPlayTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(13, 4, parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels({"S", "W", "N", "E"});
    QStringList rows;
    for (int t = 1; t <= 13; ++t) rows << QString::number(t);
    table->setVerticalHeaderLabels(rows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultSectionSize(58);
    table->verticalHeader()->setDefaultSectionSize(22);
    // Width is the row header plus four 58-pixel columns plus 6 for the frame, so no scroll bar
    // appears; the height below is built the same way for 13 rows.
    table->setFixedWidth(table->verticalHeader()->sizeHint().width() + 4 * 58 + 6);
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + 13 * 22 + 4);
    return table;
}

QString CardList(const std::vector<int>& cards) {
    QStringList out;
    for (int c : cards) out << QString::fromStdString(CardName(c)).trimmed();
    return out.join(", ");
}

}  // namespace

// Lays out, top to bottom: title, busy row, double-dummy table with its texts, the two play grids
// with the details, the single-dummy table, and the comparison row.
FormAnalysis::FormAnalysis(QWidget* parent) : QWidget(parent) {
    setObjectName("FormAnalysis");
    auto* main = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName("LabelAnalysisTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    main->addWidget(title_);

    auto* busyRow = new QHBoxLayout;
    busy_ = new QProgressBar(this);
    busy_->setObjectName("AnalysisBusy");
    busy_->setRange(0, 0);  // no measure of progress: the bar runs until the answer comes
    busy_->setMaximumWidth(160);
    status_ = new QLabel(this);
    status_->setObjectName("LabelAnalysisStatus");
    busyRow->addWidget(busy_);
    busyRow->addWidget(status_, 1);
    main->addLayout(busyRow);

    auto* top = new QHBoxLayout;
    // Four seats by five strains; cells stay empty until Show has an answer.
    table_ = new QTableWidget(4, 5, this);
    table_->setObjectName("TableDoubleDummy");
    table_->setHorizontalHeaderLabels({"NT", "S", "H", "D", "C"});
    table_->setVerticalHeaderLabels({"N", "S", "E", "W"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setDefaultSectionSize(40);
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->setFixedSize(table_->verticalHeader()->sizeHint().width() + 5 * 40 + 4,
                         table_->horizontalHeader()->sizeHint().height() + 4 * 24 + 4);
    top->addWidget(table_);
    auto* texts = new QVBoxLayout;
    par_ = new QLabel(this);
    par_->setObjectName("LabelPar");
    result_ = new QLabel(this);
    result_->setObjectName("LabelResult");
    result_->setWordWrap(true);
    decisions_ = new QLabel(this);
    decisions_->setObjectName("LabelDecisions");
    decisions_->setWordWrap(true);
    texts->addWidget(par_);
    texts->addWidget(result_);
    texts->addWidget(decisions_);
    // A board of a match: the other table's auction, contract and score here, its play beside
    // this table's.
    other_ = new QLabel(this);
    other_->setObjectName("LabelOtherTable");
    other_->setTextFormat(Qt::RichText);
    other_->setWordWrap(true);
    // Hidden until ShowOtherTable finds the hand is a board of a match.
    other_->hide();
    texts->addWidget(other_);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    main->addLayout(top);

    auto* bottom = new QHBoxLayout;
    // The play as the tricks-played window lays it out: a column per seat, a row per trick.
    play_ = NewPlayTable(this, "TableAnalysisPlay");
    play_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column + 1 is the seat (columns S, W, N, E are seats 1..4) and row + 1 the trick.
    connect(play_, &QTableWidget::cellClicked, this, [this](int row, int column) { ShowCard(column + 1, row + 1); });
    // Each change of the selected cell re-decides whether the selected card may be judged.
    connect(play_, &QTableWidget::currentCellChanged, this, &FormAnalysis::UpdateJudgeCard);
    // Any card of the play is judged single dummy on request (a right click, or the button).
    judgeAction_ = new QAction("Judge this card", play_);
    judgeAction_->setObjectName("ActionJudgeCard");
    connect(judgeAction_, &QAction::triggered, this, &FormAnalysis::ComJudgeCard_Click);
    play_->addAction(judgeAction_);
    // With this policy a right click shows judgeAction_ as the context menu.
    play_->setContextMenuPolicy(Qt::ActionsContextMenu);
    bottom->addWidget(play_);
    otherPlay_ = NewPlayTable(this, "TableOtherTablePlay");
    otherPlay_->setSelectionMode(QAbstractItemView::NoSelection);
    otherPlay_->setToolTip("The play at the other table");
    otherPlay_->hide();
    bottom->addWidget(otherPlay_);
    details_ = new QTextBrowser(this);
    details_->setObjectName("TextAnalysisWhy");
    bottom->addWidget(details_, 1);
    main->addLayout(bottom, 1);

    // The single-dummy verdicts, a line per card judged, beside its double-dummy cost.
    auto* singleHead = new QHBoxLayout;
    auto* singleTitle = new QLabel("Single dummy: was the card right with the cards you could see?", this);
    singleTitle->setFont(bold);
    judge_ = new QPushButton("Judge this card", this);
    judge_->setObjectName("ComJudgeCard");
    judge_->setToolTip("The selected card of the play, judged from the view of the seat that played it");
    connect(judge_, &QPushButton::clicked, this, &FormAnalysis::ComJudgeCard_Click);
    singleHead->addWidget(singleTitle, 1);
    singleHead->addWidget(judge_);
    main->addLayout(singleHead);
    single_ = new QTableWidget(0, 4, this);
    single_->setObjectName("TableSingleDummy");
    single_->setHorizontalHeaderLabels({"Trick", "Card", "Double dummy", "Single dummy"});
    single_->verticalHeader()->hide();
    single_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    single_->setSelectionBehavior(QAbstractItemView::SelectRows);
    single_->setSelectionMode(QAbstractItemView::SingleSelection);
    single_->setWordWrap(true);
    single_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* head = single_->horizontalHeader();
    head->setSectionResizeMode(QHeaderView::ResizeToContents);
    head->setSectionResizeMode(kSingleColumn, QHeaderView::Stretch);
    single_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    single_->setMinimumHeight(single_->fontMetrics().height() * 9);
    // The clicked row's card index gives its seat through seatOf_ and its trick as index / 4 + 1:
    // index 9 is trick 3.
    connect(single_, &QTableWidget::cellClicked, this, [this](int row, int) {
        int index = single_->item(row, kTrickColumn)->data(Qt::UserRole).toInt();
        ShowCard(seatOf_[static_cast<size_t>(index)], index / 4 + 1);
    });
    main->addWidget(single_, 1);

    auto* compare = new QHBoxLayout;
    computers_ = new QPushButton("Computer's play", this);
    computers_->setObjectName("ComComputersPlay");
    connect(computers_, &QPushButton::clicked, this, &FormAnalysis::ComComputersPlay_Click);
    comparison_ = new QLabel(this);
    comparison_->setObjectName("LabelComputersPlay");
    comparison_->setTextFormat(Qt::RichText);
    // Room for the comparison's table from the start, so that nothing moves when it comes.
    comparison_->setMinimumHeight(comparison_->fontMetrics().height() * 11);
    compare->addWidget(computers_, 0, Qt::AlignTop);
    compare->addWidget(comparison_, 1);
    main->addLayout(compare);

    // The bar is hidden until Start begins an analysis.
    SetBusy(false, "");
    resize(760, 560);
}

// The cancel flag is raised before the wait, so the worker is told to stop before the window
// blocks on it.
FormAnalysis::~FormAnalysis() {
    if (cancel_) cancel_->store(true);
    if (watcher_) watcher_->waitForFinished();
}

void FormAnalysis::SetBusy(bool busy, const QString& status) {
    busy_->setVisible(busy);
    status_->setText(status);
}

// True from Start until Show receives an answer or Stale gives up on it.
bool FormAnalysis::Busy() const { return pending_; }

// Raising the flag and bumping generation_ makes the finished handler drop the answer; cancel_ is
// set whenever pending_ is true, because Start sets both.
void FormAnalysis::Stale() {
    if (!Busy()) return;
    cancel_->store(true);
    ++generation_;
    pending_ = false;
    SetBusy(false, "The analysis was stopped: a new hand is being played.");
}

void FormAnalysis::Start(const FinishedHand& hand) {
    // The previous analysis, if any, is told to stop; its answer would be dropped anyway by the
    // generation check.
    if (cancel_) cancel_->store(true);
    hand_ = hand;
    // Cleared so that ShowSingleDummy and ShowCard do not use the previous hand's solver costs
    // before this one's arrive.
    analysis_ = HandAnalysis{};
    const DealRecord& r = hand.record;
    // Reads, for example, "3NTX by South"; a declarer outside 1..4 shows "?" so kSeatNames is
    // never indexed out of range.
    title_->setText(QString("%1: %2%3%4 by %5, vulnerable %6")
                        .arg(QString::fromStdString(hand.name))
                        .arg(r.level)
                        .arg(QString::fromStdString(StrainText(r.strain)))
                        .arg(r.doubled == 2 ? "XX" : r.doubled == 1 ? "X" : "")
                        .arg(r.declarer >= 1 && r.declarer <= 4 ? kSeatNames[r.declarer] : "?")
                        .arg(QString::fromStdString(VulnerabilityName(r.vulnerable[1], r.vulnerable[2]))));
    table_->clearContents();
    play_->clearContents();
    comparison_->clear();
    par_->clear();
    result_->clear();
    details_->clear();
    // The play at once, the verdicts when the solver has them.
    seatOf_ = FillPlay(play_, r.play, r.declarer, r.strain);
    ShowOtherTable();
    // The coach's verdicts known so far; the player's cards still being judged say so.
    single_->setRowCount(0);
    // A card in both lists gets one row, because ShowSingleDummy adds a row only when its index
    // has none.
    for (int index : hand.userCards) ShowSingleDummy(index);
    for (const auto& [index, verdict] : hand.verdicts) ShowSingleDummy(index);
    ShowDecisions();
    UpdateJudgeCard();
    // The handler keeps this number and its watcher; a later Start or Stale changes generation_,
    // so this answer is then ignored.
    int generation = ++generation_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // Deleting the old watcher also removes its connection, so only the new watcher's answer can
    // reach Show.
    delete watcher_;
    watcher_ = new QFutureWatcher<HandAnalysis>(this);
    connect(watcher_, &QFutureWatcher<HandAnalysis>::finished, this, [this, generation, w = watcher_] {
        if (generation != generation_ || w != watcher_) return;  // a newer request took its place
        Show(w->result());
    });
    pending_ = true;
    SetBusy(true, "Analysing the hand double dummy ...");
    // The record is copied into the job so the worker never reads hand_, which a later Start
    // replaces; the job holds its own share of the flag, which outlives a replaced cancel_.
    DealRecord record = r;
    auto cancel = cancel_;
    watcher_->setFuture(QtConcurrent::run([record, cancel] { return AnalyseHand(record, cancel.get()); }));
}

void FormAnalysis::Show(const HandAnalysis& a) {
    analysis_ = a;
    pending_ = false;
    // On failure the status shows the solver's error and the double-dummy table stays empty;
    // Finished is emitted either way.
    if (!a.ok) {
        SetBusy(false, "The hand could not be analysed: " + QString::fromStdString(a.error));
        emit Finished();
        return;
    }
    SetBusy(false, "");
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // a.table is indexed by strain, then seat, through the column and row orders above.
            auto* item = new QTableWidgetItem(QString::number(a.table[kStrains[col]][kRows[row]]));
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(row, col, item);
        }
    QStringList par;
    for (const ParContract& p : a.par) par << QString::fromStdString(p.Text());
    // An empty par list reads as "passed out".
    par_->setText("Par " + Signed(a.parScore) + ": " + (par.isEmpty() ? QString("passed out") : par.join(", ")));
    QString result = QString("Double dummy the contract makes %1 tricks").arg(a.ddTricks);
    if (a.complete) {
        // Tricks made against double dummy: 8 made against 9 gives diff -1, "1 fewer than double
        // dummy".
        int diff = a.tricksMade - a.ddTricks;
        result += QString("; it made %1, %2. North-South score %3 against par %4: %5 IMPs.")
                      .arg(a.tricksMade)
                      .arg(diff == 0  ? QString("as double dummy")
                           : diff > 0 ? QString("%1 more than double dummy").arg(diff)
                                      : QString("%1 fewer than double dummy").arg(-diff))
                      .arg(Signed(a.score))
                      .arg(Signed(a.parScore))
                      .arg(Signed(a.impsAgainstPar));
    } else {
        // Without a complete play only the double-dummy count is reported.
        result += ".";
    }
    result_->setText(result);
    QString text;
    for (const CardVerdict& v : a.cards) {
        // Rows and columns come from the verdict's trick and seat; a card with no cell or no cost
        // is left as FillPlay wrote it.
        auto* item = play_->item(v.trick - 1, v.seat - 1);
        if (!item || v.cost == 0) continue;
        // The costly card's cell shows its cost, e.g. the card name then " -2", on the cost
        // colour.
        item->setText(QString::fromStdString(CardName(v.card)) + QString(" -%1").arg(v.cost));
        item->setBackground(kCostColour);
        item->setToolTip(CardVerdictText(v));
        text += CardVerdictText(v) + "\n" + WhyOf(v) + "\n\n";
    }
    // The details always say something once the answer is in.
    if (text.isEmpty()) text = "No card cost a trick.\n";
    details_->setPlainText(text);
    // The double-dummy costs beside the single-dummy verdicts.
    for (int row = 0; row < single_->rowCount(); ++row)
        ShowSingleDummy(single_->item(row, kTrickColumn)->data(Qt::UserRole).toInt());
    // Fills again rows made before the answer so they show the solver's cost instead of the
    // coach's.
    emit Finished();
}

QString FormAnalysis::CardVerdictText(const CardVerdict& v) const {
    QString t = QString("Trick %1, %2 played %3: ")
                    .arg(v.trick)
                    .arg(kSeatNames[v.seat])
                    .arg(QString::fromStdString(CardName(v.card)).trimmed());
    if (v.cost == 0) return t + "it kept the value.";
    // A cost of 1 reads "it cost 1 trick. Better: ..." with the better cards listed with commas.
    return t + QString("it cost %1 %2. Better: %3.").arg(v.cost).arg(v.cost == 1 ? "trick" : "tricks").arg(CardList(v.better));
}

// proposal maps the card played to the card the computer proposed; the reasons are found by the
// proposed card, so a player's own card is explained by what the computer wanted instead.
QString FormAnalysis::WhyOf(const CardVerdict& v) const {
    auto proposed = hand_.proposal.find(v.card);
    if (proposed == hand_.proposal.end()) return "Why: (no reasons were recorded for this card)";
    auto why = hand_.why.find(proposed->second);
    QString reasons = why == hand_.why.end() ? QString() : QString::fromStdString(why->second).trimmed();
    if (proposed->second != v.card)
        return QString("Your own card; the computer proposed %1. Why: %2")
            .arg(QString::fromStdString(CardName(proposed->second)).trimmed(), reasons);
    return "Why: " + reasons;
}

// A card with a solver verdict shows it, its single-dummy line and its reasons; otherwise only the
// single-dummy line, and with neither the details are left unchanged.
void FormAnalysis::ShowCard(int seat, int trick) {
    QString single = SingleDummyLine(IndexOf(seat, trick));
    for (const CardVerdict& v : analysis_.cards)
        if (v.seat == seat && v.trick == trick) {
            details_->setPlainText(CardVerdictText(v) + "\n" + single + WhyOf(v));
            return;
        }
    if (!single.isEmpty()) details_->setPlainText(single);
}

// Searches the four play indices of the trick for the seat: trick 3 checks 8..11. Trick 0 or less,
// a trick past the play, or a seat that did not play gives -1.
int FormAnalysis::IndexOf(int seat, int trick) const {
    for (int i = (trick - 1) * 4; i < trick * 4 && i < static_cast<int>(seatOf_.size()); ++i)
        if (i >= 0 && seatOf_[static_cast<size_t>(i)] == seat) return i;
    return -1;
}

// A linear search by the index stored in each trick item; -1 when the card has no row.
int FormAnalysis::SingleDummyRow(int index) const {
    for (int row = 0; row < single_->rowCount(); ++row)
        if (single_->item(row, kTrickColumn)->data(Qt::UserRole).toInt() == index) return row;
    return -1;
}

namespace {

// The verdict as the column shows it: its word, with the unlucky mark, and the figures.
QString ColumnOf(const CardJudgement& j) {
    QString text = QString::fromStdString(j.ColumnText());
    // A card with no verdict shows only the figures, with no verdict word.
    if (j.verdict == CardVerdictKind::None) return text;
    return QString::fromStdString(j.VerdictWord()) + (j.Unlucky() ? ", unlucky" : "") + ": " + text;
}

}  // namespace

// The coach's verdict, with its note, is preferred; failing that, the row's own text (such as
// "judging ...") is used; a card with neither gives an empty string.
QString FormAnalysis::SingleDummyLine(int index) const {
    if (index < 0) return {};
    auto found = hand_.verdicts.find(index);
    if (found != hand_.verdicts.end()) {
        QString line = "Single dummy: " + ColumnOf(found->second) + ".\n";
        std::string note = found->second.NoteText();
        if (!note.empty()) line += QString::fromStdString(note) + "\n";
        return line;
    }
    if (SingleDummyRow(index) >= 0) return "Single dummy: " + single_->item(SingleDummyRow(index), kSingleColumn)->text() + "\n";
    return {};
}

void FormAnalysis::ShowSingleDummy(int index) {
    // Indices outside the play are ignored, since seatOf_ and the record's play are read by index.
    if (index < 0 || index >= static_cast<int>(seatOf_.size())) return;
    int row = SingleDummyRow(index);
    if (row < 0) {
        // In the order of the play.
        row = 0;
        while (row < single_->rowCount() && single_->item(row, kTrickColumn)->data(Qt::UserRole).toInt() < index) ++row;
        // Rows stay sorted by play index: index 9 goes after the row for 5 and before the row for
        // 12.
        single_->insertRow(row);
        auto* trick = new QTableWidgetItem(QString::number(index / 4 + 1));
        trick->setData(Qt::UserRole, index);
        trick->setTextAlignment(Qt::AlignCenter);
        single_->setItem(row, kTrickColumn, trick);
        int seat = seatOf_[static_cast<size_t>(index)];
        single_->setItem(row, kCardColumn,
                         new QTableWidgetItem(QString("%1 %2").arg(kSeatNames[seat]).arg(
                             QString::fromStdString(CardName(hand_.record.play[static_cast<size_t>(index)])).trimmed())));
        single_->setItem(row, kDoubleColumn, new QTableWidgetItem);
        single_->setItem(row, kSingleColumn, new QTableWidgetItem);
    }
    // The double-dummy cost: the solver's when it has answered, else the coach's own.
    int cost = -1;
    // Solver verdicts are matched by seat and trick, not by index; -1 means no cost is known and
    // leaves the cell blank.
    int seat = seatOf_[static_cast<size_t>(index)];
    for (const CardVerdict& v : analysis_.cards)
        if (v.seat == seat && v.trick == index / 4 + 1) cost = v.cost;
    auto found = hand_.verdicts.find(index);
    // The coach's double-dummy cost fills in only when the solver has not given one.
    if (cost < 0 && found != hand_.verdicts.end()) cost = found->second.ddCost;
    single_->item(row, kDoubleColumn)->setText(cost < 0   ? QString()
                                               : cost == 0 ? QString("kept")
                                                           : QString("cost %1").arg(cost));
    QTableWidgetItem* item = single_->item(row, kSingleColumn);
    // Cost verdicts on the cost colour, unlucky ones on the unlucky colour, others cleared to
    // transparent.
    if (found != hand_.verdicts.end()) {
        item->setText(ColumnOf(found->second));
        item->setBackground(found->second.verdict == CardVerdictKind::Cost ? kCostColour
                            : found->second.Unlucky()                      ? kUnluckyColour
                                                                           : QColor(Qt::transparent));
    } else if (hand_.coachHolds) {
        item->setText("judging ...");
    } else {
        item->setText("not judged: a new hand began first");
    }
}

void FormAnalysis::ShowDecisions() {
    // Counts are indexed by the CardVerdictKind value, so the five kinds in the list below must
    // have values 0..4.
    int counts[5] = {}, unlucky[5] = {}, waiting = 0;
    for (int index : hand_.userCards) {
        auto found = hand_.verdicts.find(index);
        if (found == hand_.verdicts.end()) {
            if (hand_.coachHolds)
                ++waiting;
            else
                ++counts[static_cast<int>(CardVerdictKind::None)];
            continue;
        }
        int kind = static_cast<int>(found->second.verdict);
        ++counts[kind];
        unlucky[kind] += found->second.Unlucky() ? 1 : 0;
    }
    // Counting comes first; a hand with none of the player's cards shows nothing.
    if (hand_.userCards.empty()) {
        decisions_->clear();
        return;
    }
    // With 10 cards and 3 still waiting the text reads "7 of 10 done".
    if (waiting > 0) {
        decisions_->setText(QString("Your decisions: the coach is judging them, %1 of %2 done ...")
                                .arg(static_cast<int>(hand_.userCards.size()) - waiting)
                                .arg(hand_.userCards.size()));
        return;
    }
    // The summary follows this order and leaves out kinds with no cards, e.g. "5 best, 2 sound (1
    // unlucky), 1 cost."
    const std::pair<CardVerdictKind, const char*> order[] = {{CardVerdictKind::Best, "best"},
                                                             {CardVerdictKind::Sound, "sound"},
                                                             {CardVerdictKind::Cost, "cost"},
                                                             {CardVerdictKind::Forced, "forced"},
                                                             {CardVerdictKind::None, "not judged"}};
    QStringList parts;
    for (const auto& [kind, word] : order) {
        int k = static_cast<int>(kind);
        if (counts[k] == 0) continue;
        QString part = QString("%1 %2").arg(counts[k]).arg(word);
        if (unlucky[k] > 0) part += QString(" (%1 unlucky)").arg(unlucky[k]);
        parts << part;
    }
    decisions_->setText("Your decisions: " + parts.join(", ") + ".");
}

// Judging is offered only while the coach holds the hand, a played card is selected and that card
// has no row yet.
void FormAnalysis::UpdateJudgeCard() {
    int index = IndexOf(play_->currentColumn() + 1, play_->currentRow() + 1);
    bool can = hand_.coachHolds && index >= 0 && play_->currentItem() && SingleDummyRow(index) < 0;
    judge_->setEnabled(can);
    judgeAction_->setEnabled(can);
}

void FormAnalysis::ComJudgeCard_Click() {
    int index = IndexOf(play_->currentColumn() + 1, play_->currentRow() + 1);
    // The same test as UpdateJudgeCard, checked again at the moment of the click or menu choice.
    if (!hand_.coachHolds || index < 0 || SingleDummyRow(index) >= 0) return;
    ShowSingleDummy(index);  // "judging ..." until its verdict comes
    // The row exists now, since ShowSingleDummy has just made it.
    single_->scrollToItem(single_->item(SingleDummyRow(index), kTrickColumn));
    UpdateJudgeCard();
    // The verdict comes back later through Judged with this index.
    emit JudgeRequested(index);
}

// A later verdict for the same index replaces the earlier one; indices outside the play are
// ignored.
void FormAnalysis::Judged(int index, const CardJudgement& verdict) {
    if (index < 0 || index >= static_cast<int>(seatOf_.size())) return;
    hand_.verdicts[index] = verdict;
    ShowSingleDummy(index);
    ShowDecisions();
    UpdateJudgeCard();
    // The card selected in the play shows its verdict as it comes.
    if (play_->currentItem() && IndexOf(play_->currentColumn() + 1, play_->currentRow() + 1) == index)
        ShowCard(seatOf_[static_cast<size_t>(index)], index / 4 + 1);
}

// Acts once: rows still waiting change to "not judged", the summary counts them so, and judging is
// switched off.
void FormAnalysis::CoachMovedOn() {
    if (!hand_.coachHolds) return;
    hand_.coachHolds = false;
    for (int row = 0; row < single_->rowCount(); ++row)
        ShowSingleDummy(single_->item(row, kTrickColumn)->data(Qt::UserRole).toInt());
    ShowDecisions();
    UpdateJudgeCard();
}

// The single-dummy cell for a seat and trick, or an empty string when that card has no row.
QString FormAnalysis::SingleDummyText(int seat, int trick) const {
    int row = SingleDummyRow(IndexOf(seat, trick));
    return row < 0 ? QString() : single_->item(row, kSingleColumn)->text();
}

QString FormAnalysis::DecisionsText() const { return decisions_->text(); }

namespace {

QString ContractOf(int level, int strain, int doubled, int declarer) {
    // Declarer 0 means nobody declared, so level and strain are not read.
    if (declarer == 0) return "passed out";
    return QString("%1%2%3 by %4")
        .arg(level)
        .arg(QString::fromStdString(StrainText(strain)))
        .arg(doubled == 2 ? "XX" : doubled == 1 ? "X" : "")
        .arg(kSeatNames[declarer]);
}

}  // namespace

void FormAnalysis::ComComputersPlay_Click() {
    // Between hands, or while the result of the hand is shown: the state is saved and put back
    // around the headless hand, which must not begin inside a running auction or play.
    bool atResult = G.WaitingForContinue && G.TricksPlayed == 13;
    if (G.HandRunning && !atResult) {
        comparison_->setText("The computer plays the deal again between hands: finish the hand in progress first.");
        return;
    }
    const DealRecord& r = hand_.record;
    // The replay takes the record and the player's position; on failure its error is shown
    // escaped, as the label shows rich text.
    ComputerPlay c = PlayWithComputerEverywhere(r, hand_.position);
    if (!c.ok) {
        comparison_->setText("The computer could not play the deal: " + QString::fromStdString(c.error).toHtmlEscaped());
        return;
    }
    // The player's result in the same measure: duplicate points for North-South.
    int side = SideOf(r.declarer);

    // A negative count means the tricks are not known, and the player's score stays 0; side 1
    // keeps its sign, so an East-West 420 shows as -420.
    int tricks = DeclarerTricks(r);
    int yours = 0;
    if (tricks >= 0) {
        int s = ContractScore(r.level, r.strain, r.doubled, r.vulnerable[side], tricks);
        yours = side == 1 ? s : -s;
    }
    auto row = [](const QString& name, const QString& a, const QString& b) {
        return "<tr><td><b>" + name + "</b></td><td>" + a + "</td><td>" + b + "</td></tr>";
    };
    // An auction a round to a line.
    auto auction = [](const std::vector<std::pair<int, int>>& calls) {
        // One line per round of four calls, the last possibly shorter: 10 calls give lines of 4, 4
        // and 2.
        QStringList lines;
        for (size_t i = 0; i < calls.size(); i += 4) {
            std::vector<std::pair<int, int>> round(calls.begin() + static_cast<long>(i),
                                                   calls.begin() + static_cast<long>(std::min(i + 4, calls.size())));
            lines << QString::fromStdString(AuctionText(round)).toHtmlEscaped();
        }
        return lines.join("<br>");
    };
    QString html = "<table cellspacing=4><tr><td></td><td><b>Your table</b></td><td><b>Computer's play</b></td></tr>";
    html += row("Auction", auction(hand_.auction), auction(c.auction));
    html += row("Contract", ContractOf(r.level, r.strain, r.doubled, r.declarer),
                ContractOf(c.level, c.strain, c.doubled, c.declarer));
    // A dash for unknown tricks at this table, and for a passed-out deal (declarer 0) in the
    // computer's play.
    html += row("Tricks", tricks >= 0 ? QString::number(tricks) : QString("-"),
                c.declarer ? QString::number(c.tricks) : QString("-"));
    html += row("North-South score", Signed(yours), Signed(c.score));
    html += "</table>";
    // Compared from North-South's side: 420 against -50 gives "470 points more".
    int diff = c.score - yours;
    html += diff == 0 ? QString("The computer's play scores the same as yours.")
                      : QString("The computer's play scores %1 points %2 than yours for North-South.")
                            .arg(std::abs(diff))
                            .arg(diff > 0 ? "more" : "fewer");
    comparison_->setText(html);
    // The window grows when the comparison needs more room than it has.
    window()->resize(window()->size().expandedTo(window()->sizeHint()));
}

QString FormAnalysis::ComparisonText() const { return comparison_->text(); }

// Both other-table widgets are shown only for a board of a match and are cleared each time, so a
// plain hand leaves them hidden and empty.
void FormAnalysis::ShowOtherTable() {
    const bool board = hand_.board.has_value();
    other_->setVisible(board);
    otherPlay_->setVisible(board);
    other_->clear();
    otherPlay_->clearContents();
    if (!board) return;
    const MatchBoard& b = *hand_.board;
    const TableResult& o = b.other;
    std::vector<std::pair<int, int>> calls;
    // The other table's calls carry no seat, so seats are given in turn from the board's dealer.
    int seat = b.dealer;
    for (int c : o.calls) {
        calls.emplace_back(seat, c);
        seat = NextPlayer(seat);
    }
    QStringList auction;
    for (size_t i = 0; i < calls.size(); i += 4) {
        std::vector<std::pair<int, int>> round(calls.begin() + static_cast<long>(i),
                                               calls.begin() + static_cast<long>(std::min(i + 4, calls.size())));
        auction << QString::fromStdString(AuctionText(round)).toHtmlEscaped();
    }
    const std::string result = kestrel::ResultText(o);
    QString html = QString("<b>The other table</b> (the computer in every seat; its play in the second table of tricks), board %1:<br>").arg(b.number);
    html += "Auction: " + auction.join("<br>") + "<br>";
    html += "Contract: " + QString::fromStdString(ContractText(o) + (result.empty() ? "" : " " + result)).toHtmlEscaped();
    // Contract 0 is a passed-out deal: no trick count and no play to show.
    if (o.contract != 0) html += QString(", %1 tricks").arg(o.tricks);
    html += QString("<br>North-South score: here %1, there %2; difference %3: %4 IMPs.")
                .arg(Signed(b.HereScore()), Signed(b.OtherScore()), Signed(b.Difference()), Signed(b.ImpsWon()));
    other_->setText(html);
    // The seats returned by FillPlay are not needed here: the other table's cards are not judged.
    if (o.contract != 0) FillPlay(otherPlay_, o.play, o.declarer, CallStrain(o.contract));
}

// Empty while the window holds a hand that is not a board.
QString FormAnalysis::OtherTableText() const { return other_->isHidden() ? QString() : other_->text(); }

// Reads by seat 1..4 and trick 1..13, as FillPlay laid the cells; a cell never filled gives an
// empty string.
QString FormAnalysis::OtherTableCell(int seat, int trick) const {
    auto* item = otherPlay_->item(trick - 1, seat - 1);
    return item ? item->text() : QString();
}

QString FormAnalysis::CellText(int seat, int trick) const {
    auto* item = play_->item(trick - 1, seat - 1);
    return item ? item->text() : QString();
}

bool FormAnalysis::CellMarked(int seat, int trick) const {
    auto* item = play_->item(trick - 1, seat - 1);
    return item && item->background().color() == kCostColour;
}

QString FormAnalysis::DetailsText() const { return details_->toPlainText(); }
QString FormAnalysis::ParText() const { return par_->text(); }
QString FormAnalysis::StatusText() const { return status_->text(); }
QString FormAnalysis::ResultText() const { return result_->text(); }

// A seat or strain not in kRows or kStrains falls back to row 0 or column 0; -1 is returned before
// Show has filled the table.
int FormAnalysis::TableValue(int seat, int strain) const {
    int row = 0, col = 0;
    for (int i = 0; i < 4; ++i)
        if (kRows[i] == seat) row = i;
    for (int i = 0; i < 5; ++i)
        if (kStrains[i] == strain) col = i;
    auto* item = table_->item(row, col);
    return item ? item->text().toInt() : -1;
}

}  // namespace kestrel::ui

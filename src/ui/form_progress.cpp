/*
 * Shows the user's progress from the decisions stored in the main window's hand library. Refresh,
 * which the constructor calls, reads every Decision and draws one chart per decision kind. Each
 * chart sets the user's share of sound decisions beside the rules' and the expert's shares.
 * Refresh also lists, newest first, the hands where a decision of the user's was unsound. With no
 * library or no decisions, Refresh shows only a message and hides the charts and list. DealAgain
 * takes the chosen row's hand id, reloads that record, closes the dialog and has the main window
 * play the hand again.
 */
#include "ui/form_progress.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <array>
#include <map>
#include <optional>

#include "analysis/progress.h"
#include "core/text.h"
#include "game/hand_record.h"
#include "ui/main_window.h"

namespace kestrel::ui {

namespace {

// Charts are found again by the name given here, so each view's object name must stay equal to its
// entry in kCharts.
struct KindChart {
    DecisionKind kind;
    const char* name;   // the chart view's object name
    const char* title;
};

const KindChart kCharts[kDecisionKinds] = {
    {DecisionKind::OpeningLead, "ChartOpeningLead", "Opening leads"},
    {DecisionKind::DeclarerPlay, "ChartDeclarerPlay", "Declarer play"},
    {DecisionKind::Defence, "ChartDefence", "Defence"},
    {DecisionKind::Call, "ChartCalls", "Calls that agreed with the rules"},
};

// Each series is created with the chart as its parent, so it is freed with the chart even if it is
// never added.
QLineSeries* Series(QChart* chart, const char* name, const char* label, const QColor& color,
                    Qt::PenStyle style, qreal width) {
    auto* s = new QLineSeries(chart);
    s->setObjectName(name);
    s->setName(label);
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidthF(width);
    s->setPen(pen);
    return s;
}

// One kind's chart: the user's line, and the rules' and the expert's where they have points.
void Fill(QChartView* view, const KindChart& k, const std::vector<ProgressPoint>& points,
          int hands) {
    QChart* chart = view->chart();
    // Old series and axes are cleared so that a repeated Refresh does not stack lines.
    // QChart::removeAxis gives ownership of the axis back to the caller, so each axis is deleted
    // here.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // The title counts points: 12 of them read "Defence (12 hands)".
    chart->setTitle(points.empty() ? QString("%1: none yet").arg(k.title)
                                   : QString("%1 (%2 hands)").arg(k.title).arg(points.size()));
    QLineSeries* you = Series(chart, "SeriesYou", "You", QColor(0x1f, 0x5f, 0xbf), Qt::SolidLine, 2.5);
    QLineSeries* rules = Series(chart, "SeriesRules", "Rules", QColor(0x30, 0x90, 0x30), Qt::DashLine, 1.5);
    QLineSeries* expert = Series(chart, "SeriesExpert", "Expert", QColor(0xc0, 0x60, 0x10), Qt::DotLine, 2);
    for (const ProgressPoint& p : points) {
        you->append(p.hand, p.you);
        if (p.rules) rules->append(p.hand, *p.rules);
        if (p.expert) expert->append(p.hand, *p.expert);
    }
    // Point markers are shown only for fewer than 25 points.
    const bool few = points.size() < 25;
    for (QLineSeries* s : {you, rules, expert}) {
        s->setPointsVisible(few);
        // The user's line is always added, even when empty. The rules' and expert's lines are
        // deleted when they have no points, so the legend lists only lines that exist.
        if (s == you || s->count() > 0) chart->addSeries(s);
        else delete s;
    }
    auto* x = new QValueAxis(chart);
    x->setObjectName("AxisHands");
    x->setTitleText("hands played");
    x->setLabelFormat("%d");
    // The range runs from 1 to the number of hands but never ends below 2, so a single hand still
    // gives a non-empty axis; 2 to 6 ticks are used.
    x->setRange(1, std::max(2, hands));
    x->setTickCount(std::min(6, std::max(2, hands)));
    auto* y = new QValueAxis(chart);
    y->setObjectName("AxisRate");
    y->setTitleText("% sound");
    y->setLabelFormat("%d");
    y->setRange(0, 100);
    y->setTickCount(6);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Every series that was added is attached to both axes, and only after the axes are on the
    // chart.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The legend is hidden when there are no points.
    chart->legend()->setVisible(!points.empty());
}

QString Contract(const HandRecord& r) {
    return QString::fromStdString(ContractWords(r)) + " by " + SeatName(r.declarer);
}

QString Counted(int n, const char* one, const char* many) {
    return QString("%1 %2").arg(n).arg(n == 1 ? one : many);
}

}  // namespace

FormProgress::FormProgress(MDIKSTR& main) : QDialog(&main), main_(main) {
    setObjectName("FormProgress");
    setWindowTitle("Progress");
    auto* outer = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName("LabelProgress");
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    outer->addWidget(summary_);
    charts_ = new QWidget(this);
    auto* grid = new QGridLayout(charts_);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kDecisionKinds; ++i) {
        auto* view = new QChartView(charts_);
        view->setObjectName(kCharts[i].name);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(360, 220);
        view->chart()->setMargins(QMargins(4, 4, 4, 4));
        view->chart()->setAnimationOptions(QChart::NoAnimation);
        // Four views fill a 2 by 2 grid in kCharts order.
        grid->addWidget(view, i / 2, i % 2);
    }
    outer->addWidget(charts_, 1);
    auto* costlyLabel = new QLabel("Hands where a decision of yours cost:", this);
    costlyLabel->setObjectName("LabelCostly");
    outer->addWidget(costlyLabel);
    costly_ = new QListWidget(this);
    costly_->setObjectName("ListCostly");
    outer->addWidget(costly_);
    auto* commands = new QHBoxLayout;
    outer->addLayout(commands);
    dealAgain_ = new QPushButton("Deal a hand I got wrong again", this);
    dealAgain_->setObjectName("CommandDealAgain");
    dealAgain_->setAutoDefault(false);
    commands->addWidget(dealAgain_);
    commands->addStretch();
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CommandClose");
    commands->addWidget(close);
    connect(dealAgain_, &QPushButton::clicked, this, &FormProgress::DealAgain);
    // A double-click on a row deals that hand again, just as the button does.
    connect(costly_, &QListWidget::itemDoubleClicked, this, &FormProgress::DealAgain);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    costlyLabel->setBuddy(costly_);
    resize(900, 720);
    Refresh();
}

void FormProgress::Refresh() {
    HandLibrary* library = main_.Library();
    // A missing library is treated as having no decisions, but it gets its own message.
    const std::vector<Decision> decisions = library ? library->Decisions() : std::vector<Decision>{};
    costly_->clear();
    if (decisions.empty()) {
        summary_->setText(library ? "No verdicts of your cards and calls are in the hand library "
                                    "yet. Play a hand: each of your cards and calls is judged, "
                                    "and your progress shows here."
                                  : "The hand library cannot be used, so there is no progress "
                                    "to show.");
        charts_->hide();
        costly_->hide();
        // The label is found by its object name because no member keeps it.
        findChild<QLabel*>("LabelCostly")->hide();
        dealAgain_->setEnabled(false);
        return;
    }
    // The hands in the order played, and the costly decisions of each.
    std::vector<long long> hands;
    std::map<long long, std::array<int, kDecisionKinds>> costs;
    for (const Decision& d : decisions) {
        // A hand id is added each time it differs from the previous decision's, so decisions for
        // hands 5, 5, 7 give the list 5, 7.
        if (hands.empty() || hands.back() != d.handId) hands.push_back(d.handId);
        // std::map's operator[] creates a hand's counts at zero the first time an unsound decision
        // names it; hands without one get no entry.
        if (!d.sound) costs[d.handId][static_cast<int>(d.kind)] += 1;
    }
    summary_->setText(
        QString("Your share of sound decisions (a card that was best, sound or forced with the "
                "cards you could see; a call the rules agree with), as a moving average over "
                "your last %1 hands with decisions of each kind, beside the share the rules' and "
                "the expert's choices would have had in the same positions. %2 in %3.")
            .arg(kProgressWindow)
            .arg(Counted(static_cast<int>(decisions.size()), "decision", "decisions"))
            .arg(Counted(static_cast<int>(hands.size()), "hand", "hands")));
    charts_->show();
    for (const KindChart& k : kCharts)
        Fill(findChild<QChartView*>(k.name), k, ProgressSeries(decisions, k.kind),
             static_cast<int>(hands.size()));
    // The latest hands first.
    for (auto h = hands.rbegin(); h != hands.rend(); ++h) {
        auto cost = costs.find(*h);
        // Hands with no costly decision, or whose record can no longer be read, are left out of
        // the list.
        if (cost == costs.end()) continue;
        std::optional<HandRecord> r = library->ById(*h);
        if (!r) continue;
        const auto& n = cost->second;
        QStringList what;
        // Slots are counted by each kind's integer value; the words here pair slot 0 with the
        // opening lead, 1 with declarer play, 2 with defence and 3 with calls.
        if (n[0]) what << "the opening lead";
        if (n[1]) what << Counted(n[1], "card as declarer", "cards as declarer");
        if (n[2]) what << Counted(n[2], "card in defence", "cards in defence");
        if (n[3]) what << Counted(n[3], "call", "calls");
        // A hand number of 0 is listed as a picked deal.
        const QString name = r->handNumber ? QString("Hand # %1").arg(r->handNumber)
                                           : QString("A picked deal");
        auto* item = new QListWidgetItem(QString("%1, dealer %2, %3, %4: %5")
                                             .arg(name, SeatName(r->dealer), Contract(*r),
                                                  QString::fromStdString(r->playedAt),
                                                  what.join(", ")),
                                         costly_);
        // The hand id goes with the row so that DealAgain can load the record.
        item->setData(Qt::UserRole, QVariant::fromValue(*h));
    }
    // Five lines in view, each whole.
    if (costly_->count() > 0)
        costly_->setFixedHeight(costly_->sizeHintForRow(0) * std::min(5, costly_->count()) +
                                2 * costly_->frameWidth());
    costly_->show();
    findChild<QLabel*>("LabelCostly")->show();
    // The newest row is selected so that the button has a target at once.
    if (costly_->count() > 0) costly_->setCurrentRow(0);
    dealAgain_->setEnabled(costly_->count() > 0);
}

void FormProgress::DealAgain() {
    HandLibrary* library = main_.Library();
    QListWidgetItem* item = costly_->currentItem();
    // With no current row, the first (newest) hand is taken.
    if (!item && costly_->count() > 0) item = costly_->item(0);
    if (!library || !item) return;
    std::optional<HandRecord> r = library->ById(item->data(Qt::UserRole).toLongLong());
    if (!r) return;
    // The dialog is closed before the hand starts playing.
    accept();
    main_.PlayRecordedHand(*r);
}

}  // namespace kestrel::ui

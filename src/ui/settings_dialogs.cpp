/*
 * Five modal settings dialogs share one base that centres each on its main window when shown.
 * Every form builds its widgets, loads them from the global state G, and writes G back, either as
 * the user clicks or in done(). It then emits changed. ShowSettingsDialog connects changed to
 * WriteSettingsFile, so each emission saves the settings file. The numeric codes and flags kept in
 * G are -1 for on and 0 for off, and are decoded here into which button or box is checked.
 */
#include "ui/settings_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cards.h"
#include "core/host.h"
#include "core/state.h"
#include "core/text.h"

namespace kestrel::ui {

namespace {

// Joins a base name and an index with an underscore: Name("CheckNS", 1) gives "CheckNS_1".
QString Name(const char* base, int index) { return QString("%1_%2").arg(base).arg(index); }

// The label is given a parent, so Qt deletes it with the dialog.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

// main may be null; showEvent then leaves the dialog where Qt placed it.
SettingsDialog::SettingsDialog(QWidget* main) : QDialog(main), main_(main) {
    setModal(true);
    // Closed with the window's close box only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void SettingsDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centred: half the main window's size less half its own.
    if (main_) {
        // The layout's size is taken first, so width() and height() below are the dialog's real
        // size. For example, a main window at x 100 and 800 wide with a dialog 300 wide gives x =
        // 100 + 400 - 150 = 350.
        adjustSize();
        const QRect m = main_->geometry();
        move(m.x() + m.width() / 2 - width() / 2, m.y() + m.height() / 2 - height() / 2);
    }
}

// ---------------------------------------------------------------------------

FormSetSpeed::FormSetSpeed(QWidget* main) : SettingsDialog(main) {
    setObjectName("FormSetSpeed");
    setWindowTitle("SetSpeed");
    // Each row ties the object names and caption of one bar, box and label to the G field that row
    // edits.
    struct Row {
        const char *bar, *text, *label, *caption;
        int* setting;
    } rows[4] = {
        {"ScrollWaitAfterBid", "TextPAB", "LabelPauseAfterBid", "Pause After Bid", &G.PauseAfterBid},
        {"ScrollWaitAfterAllBids", "textPAAB", "LabelPauseAfterBids", "Pause After All Bids",
         &G.PauseAfterAllBids},
        {"ScrollWaitAfterCard", "TextPACP", "LabelPauseAfterCardPlayed", "Pause After Card Played",
         &G.PauseAfterCard},
        {"ScrollWaitAfterTrick", "TextPATP", "LabelPauseAfterTrickPlayed",
         "Pause After Trick Played", &G.PauseAfterTrick},
    };
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(row.bar);
        // A typed number outside 0..999 is brought within this range by TakeTyped.
        bar->setRange(0, 999);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setMinimumWidth(200);
        auto* text = new QLineEdit(this);
        text->setObjectName(row.text);
        text->setMaxLength(5);
        text->setFixedWidth(50);
        grid->addWidget(bar, i, 0);
        grid->addWidget(text, i, 1);
        grid->addWidget(Label(row.caption, row.label, this), i, 2);
        bars_[i] = bar;
        texts_[i] = text;
        // Activation: the settings as they are.
        bar->setValue(*row.setting);
        text->setText(QString::fromStdString(Str(*row.setting)));
        // The pointer is copied out because rows is local to the constructor and is gone by the
        // time the lambdas run.
        int* setting = row.setting;
        // A click or the dragged thumb: the setting takes the value at once. The box shows it,
        // unless the value comes from what is being typed there.
        connect(bar, &QScrollBar::valueChanged, this, [this, bar, text, setting](int v) {
            *setting = v;
            if (!typing_) text->setText(QString::fromStdString(Str(v)));
            // While the thumb is dragged, the setting follows every value, but changed waits for
            // sliderReleased, so a drag saves the file once rather than at every step.
            if (!bar->isSliderDown()) emit changed();
        });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { emit changed(); });
        // A number typed takes effect as it is typed, within the bar's range.
        connect(text, &QLineEdit::textEdited, this, [this, i](const QString&) { TakeTyped(i, false); });
        connect(text, &QLineEdit::editingFinished, this, [this, i] { TakeTyped(i, true); });
    }
}

// Typing 1500 clamps the bar and the setting to 999. The box keeps "1500" while typing_ is set,
// and shows "999" once left. Text that is not a number, such as "abc", changes nothing; when
// finished, the box shows the value in force.
void FormSetSpeed::TakeTyped(int i, bool finished) {
    bool ok = false;
    const int typed = texts_[i]->text().trimmed().toInt(&ok);
    if (ok) {
        typing_ = !finished;
        bars_[i]->setValue(std::clamp(typed, bars_[i]->minimum(), bars_[i]->maximum()));
        // setValue emits valueChanged synchronously, so the flag only needs to live around that
        // one call.
        typing_ = false;
    }
    // Finished: the box shows the value in force (a number out of range is brought within it,
    // anything else gives way to the value as it was).
    if (finished) texts_[i]->setText(QString::fromStdString(Str(bars_[i]->value())));
}

// All four boxes are taken, not just the focused one. A box that was not edited just parses back
// its own value.
void FormSetSpeed::done(int r) {
    // Closing takes what is typed in a box not yet left.
    for (int i = 0; i < 4; ++i) TakeTyped(i, true);
    QDialog::done(r);
}

// ---------------------------------------------------------------------------

FormWhosVisible::FormWhosVisible(QWidget* main) : SettingsDialog(main) {
    setObjectName("FormWhosVisible");
    setWindowTitle("Who Should be Seen");
    auto* row = new QHBoxLayout(this);
    const char* heads[] = {"S", "W", "N", "E", "ALL"};
    const char* names[] = {"ButtonVisibleSouth", "ButtonVisibleWest", "ButtonVisibleNorth",
                           "ButtonVisibleEast", "ButtonVisibleAll"};
    for (int f = 0; f < 5; ++f) {
        const int seat = f + 1;  // 1..4, 5 for ALL
        auto* column = new QVBoxLayout;
        auto* head = Label(heads[f], "labelWhosVisible", this);
        head->setAlignment(Qt::AlignCenter);
        column->addWidget(head);
        auto* frame = new QGroupBox(this);
        frame->setObjectName("frameVisible");
        auto* inFrame = new QVBoxLayout(frame);
        // Index 1, face up, is added first, so it sits on top under the "Visible" word of the side
        // label.
        for (int index : {1, 0}) {
            // South's frame has only the face-up button: the user's own hand is always shown.
            if (seat == South && index == 0) continue;
            auto* b = new QRadioButton(frame);
            b->setObjectName(Name(names[f], index));
            inFrame->addWidget(b);
            // South's lone button is checked in a frame of its own and is never stored or
            // connected, so it cannot be changed.
            if (seat == South) {
                b->setChecked(true);
                continue;
            }
            // Radio buttons are exclusive within their parent, so each seat's frame holds one
            // exclusive pair.
            buttons_[seat][index] = b;
        }
        inFrame->addStretch();
        column->addWidget(frame);
        row->addLayout(column);
    }
    auto* words = Label("Visible   Invisible", "Label1", this);
    words->setWordWrap(true);
    // The label is as wide as "Invisible" plus 4 pixels, so word wrap puts "Visible" and
    // "Invisible" on two lines beside the buttons.
    words->setFixedWidth(words->fontMetrics().horizontalAdvance("Invisible") + 4);
    row->addWidget(words);
    // Load: the face-down buttons are the design's choice; face up where the setting says.
    for (int seat = West; seat <= 5; ++seat) buttons_[seat][0]->setChecked(true);
    for (int seat = West; seat <= East; ++seat)
        if (G.Visible[seat] == -1) buttons_[seat][1]->setChecked(true);
    if (G.Visible[1] == -1 && G.Visible[2] == -1 && G.Visible[3] == -1 && G.Visible[4] == -1)
        buttons_[5][1]->setChecked(true);
    // A seat's buttons set its flag; ALL sets West, North and East, never South.
    for (int seat = West; seat <= East; ++seat)
        for (int index : {0, 1})
            connect(buttons_[seat][index], &QRadioButton::clicked, this, [this, seat, index] {
                G.Visible[seat] = index == 1 ? -1 : 0;
                buttons_[seat][index]->setChecked(true);
                emit changed();
            });
    for (int index : {0, 1})
        connect(buttons_[5][index], &QRadioButton::clicked, this, [this, index] {
            // Only West to East are set, so South's flag is left as loaded.
            for (int seat = West; seat <= East; ++seat) {
                buttons_[seat][index]->setChecked(true);
                G.Visible[seat] = index == 1 ? -1 : 0;
            }
            emit changed();
        });
}

// ---------------------------------------------------------------------------

namespace {

// An inclusive range of box numbers in which at most one box is kept checked.
struct Group {
    int first, last;
};
// The groups of the arrangement boxes: the hundreds, tens, units and thousands digits.
constexpr Group kGroups[4] = {{1, 4}, {5, 7}, {8, 9}, {11, 12}};

// A number in no group, such as 10, is its own group of one.
Group GroupOf(int k) {
    for (const Group& g : kGroups)
        if (k >= g.first && k <= g.last) return g;
    return {k, k};
}

}  // namespace

FormArrangeHands::FormArrangeHands(QWidget* main) : SettingsDialog(main) {
    setObjectName("FormArrangeHands");
    setWindowTitle("Hand Arrangement");
    const std::pair<int, const char*> captions[] = {
        {1, "Majors Left of Minors"}, {2, "Minors Left of Majors"}, {3, "Majors in the Middle"},
        {4, "Minors in the Middle"},  {5, "Short Suits on End"},    {6, "Black on the Left"},
        {7, "Red on the Left"},       {8, "Aces on the Left"},      {9, "Aces on the Right"},
        {11, "Trump on the Left"},    {12, "Trump on the Right"}};
    auto* row = new QHBoxLayout(this);
    auto* stack = new QVBoxLayout;
    // Starting at 1 adds no space before the first box, then 8 pixels before boxes 5, 8 and 11,
    // where the group changes.
    int lastGroup = 1;
    for (auto [k, caption] : captions) {
        if (GroupOf(k).first != lastGroup) stack->addSpacing(8);
        lastGroup = GroupOf(k).first;
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(Name("Checksuit", k));
        // Boxes are indexed by their number, so entries 0 and 10 stay null. The null checks in
        // CheckClicked, Code and the constructor rely on this.
        boxes_[k] = box;
        stack->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, k] { CheckClicked(k); });
    }
    row->addLayout(stack);
    auto* pipColumn = new QVBoxLayout;
    pipColumn->addWidget(new QLabel("Pips on the", this));
    pipColumn->addWidget(new QLabel("Left or Right", this));
    const struct {
        int seat;
        const char *frame, *button, *caption;
    } seats[] = {{South, "FrameSouth", "PipSouth", "South"},
                 {West, "FrameWest", "PipWest", "West"},
                 {North, "FrameNorth", "PipNorth", "North"},
                 {East, "FrameEast", "PipEast", "East"}};
    for (const auto& s : seats) {
        auto* frame = new QGroupBox(this);
        frame->setObjectName(s.frame);
        auto* pair = new QHBoxLayout(frame);
        for (int index : {1, 0}) {
            auto* b = new QRadioButton(index == 1 ? s.caption : "", frame);
            b->setObjectName(Name(s.button, index));
            pair->addWidget(b);
            pips_[s.seat][index] = b;
        }
        pipColumn->addWidget(frame);
    }
    pipColumn->addStretch();
    row->addLayout(pipColumn);
    // Activation: the pip buttons from the flags, the four boxes of the code's digits.
    const int flags[5] = {0, G.PipOrderSouth, G.PipOrderWest, G.PipOrderNorth, G.PipOrderEast};
    for (int seat = 1; seat <= 4; ++seat) pips_[seat][flags[seat] == -1 ? 1 : 0]->setChecked(true);
    const int code = G.HandArrangement;
    // Code 1358 gives boxes 11, 3, 5 and 8 (the thousands digit plus 10). A thousands digit of 0
    // gives 10 and any other 0 digit gives 0, both of which have no box, so nothing in that group
    // is checked.
    for (int k : {code / 1000 % 10 + 10, code / 100 % 10, code / 10 % 10, code % 10})
        if (k >= 1 && k <= 12 && boxes_[k]) boxes_[k]->setChecked(true);
}

void FormArrangeHands::CheckClicked(int k) {
    // Only the user's own click is acted on, not those raised by clearing the others.
    if (guard_ != 0 && guard_ != k) return;
    guard_ = k;
    const Group g = GroupOf(k);
    if (boxes_[k]->isChecked()) {
        for (int other = g.first; other <= g.last; ++other)
            if (other != k && boxes_[other]) boxes_[other]->setChecked(false);
    } else {
        // The only box of its group stays checked: every digit of the code stays defined.
        boxes_[k]->setChecked(true);
    }
    guard_ = 0;
}

int FormArrangeHands::Code() const {
    // Returns the lowest checked box number in the range, or 0 when none is.
    auto first = [this](int from, int to) {
        for (int k = from; k <= to; ++k)
            if (boxes_[k] && boxes_[k]->isChecked()) return k;
        return 0;
    };
    // If both trump boxes are checked, 11 wins; neither gives a thousands digit of 0.
    const int thousands = boxes_[11]->isChecked() ? 1000 : boxes_[12]->isChecked() ? 2000 : 0;
    const int hundreds = first(1, 4) * 100;
    const int tens = first(5, 7) * 10;
    const int units = first(8, 9);
    return thousands + hundreds + tens + units;
}

void FormArrangeHands::done(int r) {
    // Closing: the code and the pip order, and the hands on the table arranged at once.
    G.HandArrangement = Code();
    G.PipOrderSouth = pips_[South][1]->isChecked() ? -1 : 0;
    G.PipOrderWest = pips_[West][1]->isChecked() ? -1 : 0;
    G.PipOrderNorth = pips_[North][1]->isChecked() ? -1 : 0;
    G.PipOrderEast = pips_[East][1]->isChecked() ? -1 : 0;
    // The hands are only re-sorted and redrawn while cards are on the table, but the table takes
    // the pip order in every case.
    if (G.Dealing || G.PlayInProgress) {
        SortHands();
        for (int seat = 1; seat <= 4; ++seat) GetHost().Table().RefreshRow(seat);
    }
    GetHost().Table().SetPipOrder();
    emit changed();
    QDialog::done(r);
}

// ---------------------------------------------------------------------------

FormPlayerAggressiveness::FormPlayerAggressiveness(QWidget* main) : SettingsDialog(main) {
    setObjectName("FormPlayerAggressiveness");
    setWindowTitle("Player Aggressiveness");
    auto* grid = new QGridLayout(this);
    const char* rows[] = {"Timid", "Cautious", "Normal", "Aggressive", "Reckless"};
    // Rows 1 to 5 carry the levels from Timid down to Reckless; row 0 holds the seat heads.
    for (int i = 0; i < 5; ++i) grid->addWidget(Label(rows[i], "labelAgressiveness", this), i + 1, 0);
    const struct {
        int seat;
        const char *frame, *head, *button;
    } seats[] = {{South, "FrameAgs", "S", "SAggress"},
                 {West, "FrameAgW", "W", "WAggress"},
                 {North, "FrameAgN", "N", "NAggress"},
                 {East, "FrameAgE", "E", "EAggress"}};
    int column = 1;
    for (const auto& s : seats) {
        auto* head = Label(s.head, "LabelSetAggNorth", this);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, column);
        auto* frame = new QGroupBox(this);
        frame->setObjectName(s.frame);
        auto* inFrame = new QVBoxLayout(frame);
        // The button index is the stored aggressiveness value, 0 to 4. A stored value outside that
        // range loads with no button checked.
        for (int index = 0; index <= 4; ++index) {
            auto* b = new QRadioButton(frame);
            b->setObjectName(Name(s.button, index));
            inFrame->addWidget(b);
            // Load: the seat's setting selected.
            if (G.Aggressiveness[s.seat] == index) b->setChecked(true);
            const int seat = s.seat;
            connect(b, &QRadioButton::clicked, this, [this, b, seat, index] {
                G.Aggressiveness[seat] = index;
                b->setChecked(true);
                emit changed();
            });
        }
        // Each seat's frame spans rows 1 to 5 of its column, in line with the level labels.
        grid->addWidget(frame, 1, column, 5, 1);
        ++column;
    }
}

// ---------------------------------------------------------------------------

FormMajors::FormMajors(QWidget* main) : SettingsDialog(main) {
    setObjectName("FormMajors");
    setWindowTitle("Majors");
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label("North South", "LabelNS", this), 0, 0);
    grid->addWidget(Label("East West", "LabelEW", this), 0, 1);
    QCheckBox** pairs[2] = {ns_, ew_};
    const char* names[2] = {"CheckNS", "CheckEW"};
    for (int side = 0; side < 2; ++side) {
        for (int index : {0, 1}) {
            auto* box = new QCheckBox(index == 0 ? "4 Card Majors" : "5 Card Majors", this);
            box->setObjectName(Name(names[side], index));
            grid->addWidget(box, index + 1, side);
            pairs[side][index] = box;
        }
        // Load: four-card majors check index 0, five-card majors index 1.
        const bool four = G.FourCardMajors[side + 1] == -1;
        pairs[side][0]->setChecked(four);
        pairs[side][1]->setChecked(!four);
        QCheckBox* a = pairs[side][0];
        QCheckBox* b = pairs[side][1];
        connect(a, &QCheckBox::clicked, this, [this, a, b] { PairClicked(a, b); });
        connect(b, &QCheckBox::clicked, this, [this, a, b] { PairClicked(b, a); });
    }
}

// k is the clicked box and j its partner. If both are now checked, j is cleared. If k was
// unchecked, leaving both clear, j is checked. Since the pair starts with exactly one checked,
// exactly one stays checked.
void FormMajors::PairClicked(QCheckBox* k, QCheckBox* j) {
    // Checking one box clears the other; clearing the checked one checks the other.
    if (k->isChecked() && j->isChecked())
        j->setChecked(false);
    else if (!j->isChecked())
        j->setChecked(true);
}

void FormMajors::done(int r) {
    // Only box 0 of each pair is read; box 1 is always its opposite.
    G.FourCardMajors[1] = ns_[0]->isChecked() ? -1 : 0;
    G.FourCardMajors[2] = ew_[0]->isChecked() ? -1 : 0;
    emit changed();
    QDialog::done(r);
}

}  // namespace kestrel::ui

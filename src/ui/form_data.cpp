/*
 * Builds the Choose Hand Type dialog, whose combo boxes and check boxes are read into a HandFilter
 * by Filter and written back from one by ShowFilter. Set Filter stores that filter in filter_,
 * counts the library's matching hands into found_ and shows the first one. The arrows, This One
 * and Any One all fetch hands by position under filter_, so they follow the last Set Filter and
 * not any later changes to the controls. While the library is built in the background, each
 * progress signal recounts and the finished signal sets the filter again. This Set hands filter_
 * to the main window as the filter every following deal is drawn from.
 */
#include "ui/form_data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <random>

#include "core/cards.h"
#include "core/text.h"
#include "declarer/plan.h"
#include "game/hand_record.h"
#include "ui/library_build.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

namespace {

// Makes a named combo box holding the given items; every list but Script is read by its chosen
// index, not its text.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* Command(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, a button does not take over Enter when it gets focus, so Enter stays
    // with the one button made default.
    b->setAutoDefault(false);
    return b;
}

QLabel* Caption(QWidget* parent, const char* text) {
    auto* l = new QLabel(text, parent);
    // The object name is Label followed by the caption, e.g. LabelFound for the Found caption.
    l->setObjectName(QString("Label") + text);
    return l;
}

// The seat choices: blank (any), the four seats by number, then either seat of a side.
const QStringList kSeats = {"", "South", "West", "North", "East", "North-South", "East-West"};
// The list order is the Relation value: index 0 is =, 1 is <, 2 is >, cast straight to the enum in
// Filter and back in ShowFilter.
const QStringList kRelations = {"=", "<", ">"};
// Deviations from 13 under to 6 over; index 0 is blank.
constexpr int kLowestDeviation = -13;
// These bounds give 20 deviations, so the Deviation list has 21 entries; an index i above 0 stands
// for -13 + i - 1, e.g. index 14 is 0 and index 20 is +6.
constexpr int kHighestDeviation = 6;

}  // namespace

FormData::FormData(MDIKSTR& main) : QDialog(&main), main_(main) {
    setObjectName("FormData");
    setWindowTitle("Chose hand from Data Base");
    auto* outer = new QVBoxLayout(this);

    // The filters.
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    // Puts a caption and a seat list spanning three columns on the current row, then moves on; row
    // is captured by reference so each call fills the next row.
    auto seatRow = [&](const char* label, const char* name) {
        QComboBox* box = List(this, name, kSeats);
        grid->addWidget(Caption(this, label), row, 0);
        grid->addWidget(box, row++, 1, 1, 3);
        return box;
    };
    dealer_ = seatRow("Dealer", "ListDealer");
    declarer_ = seatRow("Declarer", "ListDeclarer");
    dummy_ = seatRow("Dummy", "ListDummy");
    grid->addWidget(Caption(this, "Bid"), row, 0);
    relation_ = List(this, "ListBidRelation", kRelations);
    // The index equals the level: blank is 0, then 1 to 7.
    level_ = List(this, "ListBidLevel", {"", "1", "2", "3", "4", "5", "6", "7"});
    // The strain index: blank is 0, then 1 for Clubs through 5 for No Trump.
    suit_ = List(this, "ListBidSuit", {"", "Clubs", "Diamonds", "Hearts", "Spades", "No Trump"});
    grid->addWidget(relation_, row, 1);
    grid->addWidget(level_, row, 2);
    grid->addWidget(suit_, row++, 3);
    grid->addWidget(Caption(this, "Plan"), row, 0);
    QStringList plans = {"", "None"};
    // The item index minus one is the plan number: blank is -1, None is 0, and PlanName(1) to
    // PlanName(4) sit at indices 2 to 5.
    for (int p = 1; p <= 4; ++p) plans << QString::fromStdString(PlanName(p));
    plan_ = List(this, "ListPlan", plans);
    grid->addWidget(plan_, row++, 1, 1, 3);
    grid->addWidget(Caption(this, "Deviation"), row, 0);
    offRelation_ = List(this, "ListOffzeroRelation", kRelations);
    QStringList deviations = {""};
    // Positive deviations get a leading +, so the items run -13 up to 0, then +1 up to +6.
    for (int d = kLowestDeviation; d <= kHighestDeviation; ++d)
        deviations << (d > 0 ? "+" + QString::number(d) : QString::number(d));
    offLevel_ = List(this, "ListOffZeroLevel", deviations);
    grid->addWidget(offRelation_, row, 1);
    grid->addWidget(offLevel_, row++, 2);
    grid->addWidget(Caption(this, "Hands"), row, 0);
    // Index 0 leaves the filter's source unset (all hands); 1 and 2 pick the player's or the
    // library's hands, see Filter.
    source_ = List(this, "ListSource", {"All hands", "My hands", "Library hands"});
    grid->addWidget(source_, row++, 1, 1, 3);
    // The scripts whose deals the library holds (File > Deal from Script); blank: any deal.
    grid->addWidget(Caption(this, "Script"), row, 0);
    script_ = List(this, "ListScript", {""});
    // Without a library the Script list holds only its blank item.
    if (HandLibrary* library = main_.Library())
        for (const std::string& name : library->ScriptNames()) script_->addItem(QString::fromStdString(name));
    grid->addWidget(script_, row++, 1, 1, 3);

    auto* checks = new QGridLayout;
    outer->addLayout(checks);
    // Each entry pairs the member to fill with its object name and caption, so one loop makes all
    // thirteen boxes.
    const std::pair<QCheckBox**, std::pair<const char*, const char*>> boxes[] = {
        {&best_, {"CheckBest", "Best"}},
        {&worst_, {"CheckWorst", "Worst"}},
        {&four_, {"Check4Card", "4 Card"}},
        {&five_, {"Check5Card", "5 Card"}},
        {&made_, {"CheckMade", "Made"}},
        {&set_, {"CheckSet", "Set"}},
        {&stayman_, {"CheckStayman", "Stayman"}},
        {&gerber_, {"CheckGerber", "Gerber"}},
        {&blackwood_, {"CheckBlackwood", "Blackwood"}},
        {&pDbl_, {"CheckPDbl", "PDbl"}},
        {&pReDbl_, {"CheckPReDbl", "PReDbl"}},
        {&tDbl_, {"CheckTDbl", "TDbl"}},
        {&tReDbl_, {"CheckTReDbl", "TReDbl"}},
    };
    int k = 0;
    for (auto& [target, names] : boxes) {
        *target = Check(this, names.first, names.second);
        // Four boxes per row: box k goes to row k / 4, column k % 4, so the thirteenth (k = 12)
        // sits alone at row 3, column 0.
        checks->addWidget(*target, k / 4, k % 4);
        ++k;
    }

    // What the filter keeps, and how many.
    fitCriteria_ = new QLineEdit(this);
    fitCriteria_->setObjectName("TextFitCriteria");
    fitCriteria_->setReadOnly(true);
    outer->addWidget(fitCriteria_);
    auto* foundRow = new QHBoxLayout;
    outer->addLayout(foundRow);
    foundRow->addWidget(Caption(this, "Found"));
    foundCount_ = new QLineEdit(this);
    foundCount_->setObjectName("TextFound");
    foundCount_->setReadOnly(true);
    foundCount_->setMaximumWidth(90);
    foundRow->addWidget(foundCount_);
    // Checking This Set makes the current filter the main window's deal set; see UseForDeal.
    useForDeal_ = Check(this, "CheckUseForDeal", "This Set");
    foundRow->addWidget(useForDeal_);
    foundRow->addStretch();

    // The data control: the hand shown among those found, and its number.
    auto* dataBox = new QGroupBox(this);
    dataBox->setObjectName("DataFilter");
    auto* dataRow = new QHBoxLayout(dataBox);
    first_ = Command(dataBox, "DataFilterFirst", "|<");
    previous_ = Command(dataBox, "DataFilterPrevious", "<");
    currentNumber_ = new QLineEdit(dataBox);
    currentNumber_->setObjectName("TextcurrentNumber");
    currentNumber_->setReadOnly(true);
    currentNumber_->setMaximumWidth(70);
    next_ = Command(dataBox, "DataFilterNext", ">");
    last_ = Command(dataBox, "DataFilterLast", ">|");
    recordCaption_ = new QLabel(dataBox);
    recordCaption_->setObjectName("DataFilterCaption");
    for (QWidget* w :
         std::initializer_list<QWidget*>{first_, previous_, currentNumber_, next_, last_})
        dataRow->addWidget(w);
    dataRow->addWidget(recordCaption_, 1);
    outer->addWidget(dataBox);

    // The library being built.
    auto* buildRow = new QHBoxLayout;
    outer->addLayout(buildRow);
    progressLabel_ = new QLabel("Building the hand library:", this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("DataLibraryProgress");
    progress_->setFormat("%v of %m hands");
    buildRow->addWidget(progressLabel_);
    buildRow->addWidget(progress_, 1);
    // Shows the label and bar only while the build runs, with hands added out of the target, e.g.
    // 250 of 1000 hands through the bar's format.
    auto showBuild = [this] {
        LibraryBuild& b = main_.Build();
        bool on = b.Running();
        progressLabel_->setVisible(on);
        progress_->setVisible(on);
        progress_->setMaximum(b.Target());
        progress_->setValue(b.Added());
    };
    // Each build step recounts under the last Set Filter, so Found grows while the hand shown
    // keeps its position.
    connect(&main_.Build(), &LibraryBuild::progress, this, [this, showBuild] {
        showBuild();
        Recount();
    });
    // At the end the bar is hidden whatever Running reports; SetFilter reads the controls again,
    // so changes not yet set are applied at this moment.
    connect(&main_.Build(), &LibraryBuild::finished, this, [this, showBuild] {
        showBuild();
        progressLabel_->setVisible(false);
        progress_->setVisible(false);
        SetFilter();  // the count takes in the new hands
    });
    // Run once now so a build already under way shows before its next signal.
    showBuild();

    // The commands, in one row at the bottom.
    auto* commands = new QHBoxLayout;
    outer->addLayout(commands);
    QPushButton* setButton = Command(this, "CommandSet", "Set Filter");
    QPushButton* clear = Command(this, "CommandClear", "Clear");
    QPushButton* thisOne = Command(this, "CommandThisOne", "This One");
    QPushButton* anyOne = Command(this, "CommandAnyOne", "Any One");
    QPushButton* help = Command(this, "CommandHelp", "Help");
    QPushButton* cancel = Command(this, "CommandCancel", "Cancel");
    for (QPushButton* b : {setButton, clear, thisOne, anyOne, help, cancel}) commands->addWidget(b);
    // Set Filter is the default button, so Enter applies the filters.
    setButton->setDefault(true);
    connect(setButton, &QPushButton::clicked, this, &FormData::SetFilter);
    connect(clear, &QPushButton::clicked, this, &FormData::ClearFilter);
    connect(thisOne, &QPushButton::clicked, this, &FormData::ThisOne);
    connect(anyOne, &QPushButton::clicked, this, &FormData::AnyOne);
    connect(help, &QPushButton::clicked, this, &FormData::Help);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(first_, &QPushButton::clicked, this, [this] { ShowRecord(0); });
    // Previous and Next may ask for -1 or found_; ShowRecord treats any position outside 0 to
    // found_ - 1 as no hand.
    connect(previous_, &QPushButton::clicked, this, [this] { ShowRecord(index_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowRecord(index_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { ShowRecord(found_ - 1); });
    connect(useForDeal_, &QCheckBox::clicked, this, &FormData::UseForDeal);

    // A set in force shows its filter; otherwise every hand.
    if (main_.HandSetFilter()) {
        ShowFilter(*main_.HandSetFilter());
        QSignalBlocker block(useForDeal_);
        useForDeal_->setChecked(true);
    }
    // The first count; with This Set checked it also hands the filter, as read back from the
    // controls, to the main window again.
    SetFilter();
}

// Reads every control into a new HandFilter; most fields take the list index as it stands.
HandFilter FormData::Filter() const {
    HandFilter f;
    f.dealer = dealer_->currentIndex();
    f.declarer = declarer_->currentIndex();
    f.dummy = dummy_->currentIndex();
    f.level = level_->currentIndex();
    f.levelRelation = static_cast<Relation>(relation_->currentIndex());
    f.strain = suit_->currentIndex();
    // Plan: blank gives -1, None gives 0, a named plan 1 to 4.
    f.plan = plan_->currentIndex() - 1;
    // A blank deviation leaves the field unset; e.g. the item +2 is index 16, giving -13 + 16 - 1
    // = 2.
    if (offLevel_->currentIndex() > 0)
        f.deviation = kLowestDeviation + offLevel_->currentIndex() - 1;
    f.deviationRelation = static_cast<Relation>(offRelation_->currentIndex());
    f.best = best_->isChecked();
    f.worst = worst_->isChecked();
    f.fourCard = four_->isChecked();
    f.fiveCard = five_->isChecked();
    f.made = made_->isChecked();
    f.set = set_->isChecked();
    f.stayman = stayman_->isChecked();
    f.gerber = gerber_->isChecked();
    f.blackwood = blackwood_->isChecked();
    f.penaltyDouble = pDbl_->isChecked();
    f.penaltyRedouble = pReDbl_->isChecked();
    f.takeOutDouble = tDbl_->isChecked();
    f.takeOutRedouble = tReDbl_->isChecked();
    // All hands (index 0) leaves source unset.
    if (source_->currentIndex() == 1) f.source = HandSource::Player;
    if (source_->currentIndex() == 2) f.source = HandSource::Library;
    // The script is matched by its name; the blank first item gives an empty name.
    f.script = script_->currentText().toStdString();
    return f;
}

// Sets every control from a filter, undoing each mapping Filter applies.
void FormData::ShowFilter(const HandFilter& f) {
    dealer_->setCurrentIndex(f.dealer);
    declarer_->setCurrentIndex(f.declarer);
    dummy_->setCurrentIndex(f.dummy);
    level_->setCurrentIndex(f.level);
    relation_->setCurrentIndex(static_cast<int>(f.levelRelation));
    suit_->setCurrentIndex(f.strain);
    // Adding 1 undoes the minus one in Filter, so plan -1 selects the blank item.
    plan_->setCurrentIndex(f.plan + 1);
    // A deviation of 0 gives index 0 - (-13) + 1 = 14; no deviation selects the blank item.
    offLevel_->setCurrentIndex(f.deviation ? *f.deviation - kLowestDeviation + 1 : 0);
    offRelation_->setCurrentIndex(static_cast<int>(f.deviationRelation));
    best_->setChecked(f.best);
    worst_->setChecked(f.worst);
    four_->setChecked(f.fourCard);
    five_->setChecked(f.fiveCard);
    made_->setChecked(f.made);
    set_->setChecked(f.set);
    stayman_->setChecked(f.stayman);
    gerber_->setChecked(f.gerber);
    blackwood_->setChecked(f.blackwood);
    pDbl_->setChecked(f.penaltyDouble);
    pReDbl_->setChecked(f.penaltyRedouble);
    tDbl_->setChecked(f.takeOutDouble);
    tReDbl_->setChecked(f.takeOutRedouble);
    // Unset source is All hands, Player is My hands, and any other source is Library hands.
    source_->setCurrentIndex(!f.source ? 0 : *f.source == HandSource::Player ? 1 : 2);
    // A script name not in the list is appended and selected, so Filter reads the same name back.
    const int script = script_->findText(QString::fromStdString(f.script));
    if (script < 0) script_->addItem(QString::fromStdString(f.script));
    script_->setCurrentIndex(script < 0 ? script_->count() - 1 : script);
}

// Applies the controls: stores them as filter_, counts the matching hands, shows the filter's
// description, and shows the first hand or none.
void FormData::SetFilter() {
    filter_ = Filter();
    HandLibrary* library = main_.Library();
    // No library counts as no hands.
    found_ = library ? library->Count(filter_) : 0;
    foundCount_->setText(QString::number(found_));
    fitCriteria_->setText(QString::fromStdString(filter_.Describe()));
    // Passing -1 makes ShowRecord clear the hand shown and, with nothing found, print No hand
    // found.
    ShowRecord(found_ > 0 ? 0 : -1);
    // A set in force follows the filter it is shown with.
    if (useForDeal_->isChecked()) UseForDeal(true);
}

// Recounts under the stored filter_; the controls are not read.
void FormData::Recount() {
    HandLibrary* library = main_.Library();
    found_ = library ? library->Count(filter_) : 0;
    foundCount_->setText(QString::number(found_));
    // If nothing was shown and hands have since appeared, the first one is shown; otherwise the
    // same position is fetched again, and it becomes none if it now lies at or past found_.
    if (index_ < 0 && found_ > 0)
        ShowRecord(0);
    else
        ShowRecord(index_);
}

// Resets the controls to a default HandFilter, drops This Set and the main window's deal set, then
// applies the empty filter.
void FormData::ClearFilter() {
    ShowFilter(HandFilter{});
    // setChecked does not emit clicked, so UseForDeal is called directly to clear the main
    // window's set.
    useForDeal_->setChecked(false);
    UseForDeal(false);
    SetFilter();
}

// Fetches the hand at a position among those filter_ keeps; current_ is cleared first and index_
// stays -1 unless the position is in range and the library returns a record.
void FormData::ShowRecord(int index) {
    HandLibrary* library = main_.Library();
    current_.reset();
    index_ = -1;
    if (library && index >= 0 && index < found_) {
        current_ = library->At(filter_, index);
        if (current_) index_ = index;
    }
    // First and Previous are on only past the first hand, Next and Last only before the last one;
    // e.g. with 5 found and index_ 4, Next and Last are off.
    first_->setEnabled(index_ > 0);
    previous_->setEnabled(index_ > 0);
    next_->setEnabled(index_ >= 0 && index_ + 1 < found_);
    last_->setEnabled(index_ >= 0 && index_ + 1 < found_);
    if (!current_) {
        currentNumber_->clear();
        // No hand found appears only when the count is zero; a failed fetch among found hands
        // leaves the caption blank.
        recordCaption_->setText(found_ == 0 ? "No hand found" : "");
        return;
    }
    const HandRecord& r = *current_;
    // A hand number of 0 shows as picked.
    currentNumber_->setText(r.handNumber != 0 ? QString::number(r.handNumber) : "picked");
    // For the third of 12 hands the caption starts 3 of 12:, then gives the contract, the
    // declarer's seat, made or set with the tricks taken, and (yours) for the player's own hands.
    std::string text = std::to_string(index_ + 1) + " of " + std::to_string(found_) + ": " +
                       ContractWords(r) + " by " + SeatName(r.declarer) + ", " +
                       (r.made ? "made" : "set") + " with " + std::to_string(r.tricks) + " tricks" +
                       (r.source == HandSource::Player ? " (yours)" : "");
    recordCaption_->setText(QString::fromStdString(text));
}

// The dialog is closed with accept before the main window plays the hand.
void FormData::Play(const HandRecord& r) {
    accept();
    main_.PlayRecordedHand(r);
}

// Does nothing when no hand is shown.
void FormData::ThisOne() {
    if (current_) Play(*current_);
}

// Plays the hand at a random position among those found under filter_.
void FormData::AnyOne() {
    HandLibrary* library = main_.Library();
    // Returning on zero keeps the distribution below from being built with the range 0 to -1.
    if (!library || found_ == 0) return;
    // Static: one generator, seeded once from random_device, serves every opening of the dialog.
    static std::mt19937 draw{std::random_device{}()};
    // With 12 found, the position is drawn from 0 to 11 inclusive; a failed fetch plays nothing.
    if (auto r = library->At(filter_, std::uniform_int_distribution<int>(0, found_ - 1)(draw)))
        Play(*r);
}

// Turns the main window's deal set on with filter_ or off; it is never turned on while nothing is
// found.
void FormData::UseForDeal(bool on) {
    if (on && found_ == 0) {
        // No hand to draw from: the set cannot be used.
        QSignalBlocker block(useForDeal_);
        useForDeal_->setChecked(false);
        main_.SetHandSetFilter(std::nullopt);
        return;
    }
    // The set is a copy of filter_, the last Set Filter, not the controls as they stand.
    main_.SetHandSetFilter(on ? std::optional<HandFilter>(filter_) : std::nullopt);
}

// Static, so the text can be read without a dialog.
QString FormData::HelpText() {
    return "Each hand you finish is kept, and the computer plays a library of hands for you.\n"
           "Choose what the hands should have, then Set Filter: Found tells how many hands "
           "qualify.\n\n"
           "Dealer, Declarer, Dummy: the seat, or either seat of a side.\n"
           "Bid: the contract's level compared by =, < or > (> 5 are the slams), and its "
           "strain.\n"
           "Plan: the declarer's plan after the opening lead.\n"
           "Deviation: tricks over (+) or under (-) the contract, compared by =, < or >.\n"
           "Best, Worst: dealt with Best Hands or Worst Hands (both: either).\n"
           "4 Card, 5 Card: the declaring side bid four- or five-card majors (both: either).\n"
           "Made, Set: the contract made or went down (both: either).\n"
           "Stayman, Gerber, Blackwood: the auction used the convention.\n"
           "PDbl, PReDbl: a penalty double, and one redoubled.\n"
           "TDbl, TReDbl: a take-out double, and one redoubled.\n"
           "Hands: yours, the library's, or all.\n"
           "Script: the deals of a script (File > Deal from Script).\n\n"
           "The arrows step through the hands found. This One plays the hand shown, Any One "
           "a hand of them at random. This Set deals every following hand from them until it "
           "is unchecked or cleared. Clear empties the filters.";
}

void FormData::Help() {
    // When the host supplies askHook, the text goes there with an Ok button in place of a message
    // box.
    if (main_.Host().askHook) {
        main_.Host().askHook(HelpText().toStdString(), Buttons::Ok);
        return;
    }
    QMessageBox::information(this, "Choose Hand Type", HelpText());
}

// The build is started before the dialog exists, so its constructor can show any build under way;
// exec blocks until the dialog closes.
void MenuChooseHand_Click(MDIKSTR& main) {
    // The computer's library is built the first time it is needed.
    main.StartLibraryBuild();
    FormData form(main);
    form.exec();
}

}  // namespace kestrel::ui

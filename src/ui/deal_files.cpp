#include "ui/deal_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/cards.h"
#include "game/flow.h"
#include "game/lin.h"
#include "game/pbn.h"
#include "core/state.h"
#include "core/text.h"
#include "core/text_file.h"
#include "ui/form_pick_cards.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace kestrel::ui {

namespace {

// The most refused boards a message names one by one.
constexpr std::size_t kBoardsNamed = 12;
// How long the status bar says where a hand was saved.
constexpr int kSavedShownMs = 5000;

// A path as the file system spells it.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// One hand of a diagram: a line per suit, Spades first, the red suits in red.
QString HandLines(const int owner[53], int seat) {
    static const char* const kSymbols[] = {"", "&#9827;", "&#9830;", "&#9829;", "&#9824;"};
    static const char kRanks[] = "23456789TJQKA";
    QString out;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const bool red = suit == Hearts || suit == Diamonds;
        out += QString("<span style=\"color:%1\">%2</span>&nbsp;")
                   .arg(red ? "#c00000" : "#000000", kSymbols[suit]);
        QString cards;
        for (int rank = Ace; rank >= 1; --rank)
            if (owner[MakeCard(suit, rank)] == seat) cards += kRanks[rank - 1];
        out += cards.isEmpty() ? QString("&mdash;") : cards;
        if (suit != Clubs) out += "<br>";
    }
    return out;
}

}  // namespace

QString DealDiagram(const int owner[53], int dealer) {
    auto cell = [&](int seat) {
        QString name = SeatName(seat);
        if (seat == dealer) name += " (dealer)";
        return QString("<b>%1</b><br>%2").arg(name, HandLines(owner, seat));
    };
    return QString("<table cellspacing=\"6\">"
                   "<tr><td></td><td>%1</td><td></td></tr>"
                   "<tr><td>%2</td><td></td><td>%3</td></tr>"
                   "<tr><td></td><td>%4</td><td></td></tr></table>")
        .arg(cell(North), cell(West), cell(East), cell(South));
}

std::string RefusedBoardsMessage(const PbnFile& file, const std::string& fileName) {
    std::string text = file.boards.empty()
                           ? "No board of " + fileName + " can be played:\n"
                           : "These boards of " + fileName + " could not be read and are left out:\n";
    for (std::size_t i = 0; i < file.errors.size() && i < kBoardsNamed; ++i)
        text += file.errors[i] + "\n";
    if (file.errors.size() > kBoardsNamed)
        text += "and " + std::to_string(file.errors.size() - kBoardsNamed) + " more.\n";
    return text;
}

// ---- The list of boards ----------------------------------------------------------------------

FormChooseDeal::FormChooseDeal(const std::vector<PbnBoard>& boards, const QString& fileName,
                               QWidget* parent)
    : QDialog(parent), boards_(boards) {
    setObjectName("FormChooseDeal");
    setWindowTitle("Open Deal");
    auto* caption = new QLabel(QString("Boards in %1: choose the deal to play.").arg(fileName), this);
    caption->setObjectName("LabelFile");

    list_ = new QTreeWidget(this);
    list_->setObjectName("ListBoards");
    list_->setColumnCount(3);
    list_->setHeaderLabels({"Board", "Dealer", "Vulnerable"});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const PbnBoard& b = boards[i];
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdString(b.board.empty() ? b.name : b.board));
        item->setText(1, SeatName(b.dealer));
        item->setText(2, b.vulnerable.empty() ? QString("not given") : QString::fromStdString(b.vulnerable));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    deal_ = new QLabel(this);
    deal_->setObjectName("LabelDeal");
    deal_->setTextFormat(Qt::RichText);
    deal_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    deal_->setMinimumWidth(fontMetrics().horizontalAdvance("M") * 24);

    auto* note = new QLabel("The deal is played in your rubber: the vulnerability is the rubber's.", this);
    note->setObjectName("LabelNote");
    note->setWordWrap(true);

    auto* play = new QPushButton("Play", this);
    play->setObjectName("CommandPlay");
    play->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CommandCancel");
    connect(play, &QPushButton::clicked, this, [this] {
        if (Chosen() >= 0) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowDeal(); });
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (Chosen() >= 0) accept();
    });

    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addWidget(deal_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(play);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(middle, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
    resize(fontMetrics().horizontalAdvance("M") * 52, fontMetrics().height() * 24);
}

int FormChooseDeal::Chosen() const {
    QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void FormChooseDeal::ShowDeal() {
    const int i = Chosen();
    if (i < 0) {
        deal_->clear();
        return;
    }
    const PbnBoard& b = boards_[static_cast<std::size_t>(i)];
    deal_->setText(DealDiagram(b.owner, b.dealer));
}

// ---- The menu commands -----------------------------------------------------------------------

DealFiles::DealFiles(MDIKSTR& main) : QObject(&main), main_(main), lastDir_(QDir::homePath()) {
    setObjectName("DealFiles");
    // Connected before any hand is played, so that the finished hand is kept before the
    // picked deal's own handler restores Same Hand and Same Dealer.
    connect(&main_, &MDIKSTR::HandEnded, this, &DealFiles::KeepFinishedHand);
}

QString DealFiles::ChooseFile(bool save) {
    if (fileNameHook) return fileNameHook(save);
    QFileDialog dialog(&main_, save ? "Save Hand" : "Open Deal", lastDir_,
                       "Deals (*.pbn *.PBN *.lin *.LIN);;Game records (*.pbn *.PBN);;"
                       "Hand records (*.lin *.LIN);;All files (*)");
    dialog.setObjectName(save ? "DialogSaveHand" : "DialogOpenDeal");
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("pbn");
        // A name typed without its ending gets the one of the kind chosen.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.startsWith("Hand records") ? "lin" : "pbn");
        });
        dialog.selectFile(lastName_);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    lastDir_ = QFileInfo(path).absolutePath();
    return path;
}

void DealFiles::Tell(const std::string& text) {
    main_.Host().Ask(text, Buttons::Ok, Icon::Exclamation, "Kestrel");
}

void DealFiles::OpenDeal() {
    const QString path = ChooseFile(false);
    if (path.isEmpty()) return;
    const std::string name = QFileInfo(path).fileName().toStdString();
    // 1. The file: a missing, unreadable or foreign file is told and nothing changes.
    PbnFile file = ReadBoardFile(LocalPath(path));
    if (!file.problem.empty()) {
        Tell("The deals in " + path.toStdString() + " could not be read: " + file.problem + ".");
        return;
    }
    // 2. Broken boards are named; the others can still be played.
    if (!file.errors.empty()) Tell(RefusedBoardsMessage(file, name));
    if (file.boards.empty()) return;
    // 3. The board: the only one, or the one chosen from the list.
    int chosen = 0;
    if (file.boards.size() > 1) {
        FormChooseDeal form(file.boards, QString::fromStdString(name), &main_);
        if (form.exec() != QDialog::Accepted || form.Chosen() < 0) return;
        chosen = form.Chosen();
    }
    // 4. Played as a picked deal, with the file's dealer.
    const PbnBoard& b = file.boards[static_cast<std::size_t>(chosen)];
    openedOwner_ = OwnersOf(b.owner);
    openedDealer_ = b.dealer;
    openedBoard_ = b.board;
    PlayPickedDeal(main_, openedOwner_, b.dealer, b.name + " of " + name);
}

void DealFiles::SaveHand() {
    if (lastHand_.empty()) return;
    const QString path = ChooseFile(true);
    if (path.isEmpty()) return;
    // A name ending in .lin gets a hand record, any other the game record.
    std::string text = lastHand_;
    if (IsLinPath(LocalPath(path))) {
        const PbnFile hand = ReadPbn(lastHand_);
        text.clear();
        for (const PbnBoard& b : hand.boards) text += LinRecord(b);
    }
    // Written whole beside the target and renamed over it: a failed write leaves no half file.
    FileResult r = text.empty() ? FileResult{false, "the hand could not be written as a hand record"}
                                : WriteWholeFile(LocalPath(path), text);
    if (!r.ok)
        Tell("The hand could not be saved (" + r.error + ").");
    else
        main_.statusBar()->showMessage("The hand is saved in " + path, kSavedShownMs);
}

void DealFiles::KeepFinishedHand() {
    if (G.Declarer == 0 || G.TricksPlayed != 13) return;
    bool opened = openedDealer_ == G.Dealer;
    for (int card = 1; card <= 52 && opened; ++card) opened = openedOwner_[card] == G.CardOwner[card];
    const std::string board = opened ? openedBoard_ : "";
    lastHand_ = PbnRecord(PbnDate(), VulnerabilityName(G.DealtVulnerable[1] != 0, G.DealtVulnerable[2] != 0),
                          board);
    // The name offered: by the board it came from, else by what the deal is called ("hand-123",
    // "picked-deal"); only letters and digits, so that it stays one file name.
    QString name = QString::fromStdString(!board.empty() ? "board " + board : DealName());
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    lastName_ = name.left(1).toLower() + name.mid(1) + ".pbn";
    if (auto* save = main_.findChild<QAction*>("MenuSaveHand")) save->setEnabled(true);
}

}  // namespace kestrel::ui

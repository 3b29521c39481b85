/*
 * Shows every card played in a grid of 13 trick rows under a header row of seat letters, one
 * column per seat. The labels live in cells_ at 4 * trick + seat, with tricks counted from 0, so
 * slots 1 to 52 are used and slot 0 stays null. UpdateTable, TrickWinner and ResetTableEntry drive
 * the cells one at a time, while Rebuild redraws the whole play from the game state.
 */
#include "ui/form_cards_played.h"

#include <QFontMetrics>
#include <QLabel>

#include "core/state.h"
#include "core/text.h"
#include "ui/card_renderer.h"
#include "ui/main_window.h"
#include "ui/twips.h"

namespace kestrel::ui {

namespace {

constexpr int kRowHeightTwips = 240;

}  // namespace

FormCardsPlayed::FormCardsPlayed(MDIKSTR& main) : main_(main) {
    setObjectName("FormCardsPlayed");
    QFont f("Monospace");
    f.setStyleHint(QFont::TypeWriter);
    // The text is five pixels shorter than a row, but never smaller than 8 pixels.
    f.setPixelSize(std::max(8, Twips(kRowHeightTwips) - 5));
    // Every card in full (" 10H", the widest), a seat letter over each column.
    const QFontMetrics fm(f);
    // " 10H" is the widest card name, so every card fits; the 6 pixels add some margin.
    const int cellW = fm.horizontalAdvance(" 10H") + 6;
    const int rowH = std::max(Twips(kRowHeightTwips), fm.height() + 1);
    const int pitch = cellW + 4;
    const char* seats[5] = {"", "S", "W", "N", "E"};
    for (int seat = 1; seat <= 4; ++seat) {
        auto* head = new QLabel(seats[seat], this);
        head->setObjectName(QString("LabelPlayedSeat%1").arg(seat));
        head->setAlignment(Qt::AlignCenter);
        // The headers fill row 0, and trick t sits in row t + 1 below them.
        head->setGeometry(2 + pitch * (seat - 1), 0, cellW, rowH);
        head->setFont(f);
        heads_[seat] = head;
    }
    for (int t = 0; t < 13; ++t)
        for (int seat = 1; seat <= 4; ++seat) {
            // For example, trick 2 (the third) for seat 3 gives 4 * 2 + 3 = 11.
            const int index = 4 * t + seat;
            auto* cell = new QLabel(this);
            cell->setObjectName(QString("labelTrickTable%1").arg(index));
            cell->setGeometry(2 + pitch * (seat - 1), rowH * (t + 1), cellW, rowH);
            cell->setAlignment(Qt::AlignCenter);
            cell->setFont(f);
            cell->setAutoFillBackground(true);
            SetColour(cell, PlainColour());
            // Cells stay hidden until a card is put in them.
            cell->hide();
            cells_[index] = cell;
        }
    // Fourteen rows: the header plus 13 tricks.
    setFixedSize(pitch * 4, rowH * 14 + 2);
}

void FormCardsPlayed::SetColour(QLabel* cell, const QColor& c) {
    QPalette p = cell->palette();
    // The cell's auto-filled background uses the Window role, so this sets its fill colour.
    p.setColor(QPalette::Window, c);
    cell->setPalette(p);
}

QString FormCardsPlayed::CellText(int player, int trick) const { return Cell(player, trick)->text(); }

QColor FormCardsPlayed::CellColour(int player, int trick) const {
    return Cell(player, trick)->palette().color(QPalette::Window);
}

bool FormCardsPlayed::CellShown(int player, int trick) const {
    return !Cell(player, trick)->isHidden();
}

void FormCardsPlayed::UpdateTable(int player, int trick, int card) {
    // A seat or trick out of range is ignored, which keeps Cell inside cells_.
    if (player < 1 || player > 4 || trick < 0 || trick > 12) return;
    QLabel* cell = Cell(player, trick);
    cell->setText(QString::fromStdString(CardName(card)));
    ColourTextBySuit(*cell, SuitOfText(cell->text()));
    cell->show();
    // repaint draws the cell at once rather than at the next event-loop pass.
    cell->repaint();
}

void FormCardsPlayed::TrickWinner(int player, int trick) {
    if (player < 1 || player > 4 || trick < 0 || trick > 12) return;
    QLabel* cell = Cell(player, trick);
    SetColour(cell, WinnerColour());
    cell->repaint();
}

void FormCardsPlayed::ResetTableEntry(int player, int trick) {
    if (player < 1 || player > 4 || trick < 0 || trick > 12) return;
    QLabel* cell = Cell(player, trick);
    cell->clear();
    SetColour(cell, PlainColour());
    cell->hide();
    cell->repaint();
}

void FormCardsPlayed::ResetAll() {
    for (int t = 0; t < 13; ++t)
        for (int seat = 1; seat <= 4; ++seat) ResetTableEntry(seat, t);
}

void FormCardsPlayed::ApplySuitColours() {
    for (QLabel* cell : cells_)
        if (cell) ColourTextBySuit(*cell, SuitOfText(cell->text()));
}

void FormCardsPlayed::Rebuild() {
    // Each seat's cards trick by trick, with the winners marked.
    for (int seat = 1; seat <= 4; ++seat)
        for (int t = 0; t <= 12 && G.PlayedCard[seat][t + 1] != 0; ++t) {
            UpdateTable(seat, t, G.PlayedCard[seat][t + 1]);
            if (G.TrickWinner[t + 1] == seat) TrickWinner(seat, t);
        }
}

}  // namespace kestrel::ui

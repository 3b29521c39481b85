#include "ui/form_score.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "ui/twips.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

namespace {

constexpr int kLabelWidth = 585, kLabelHeight = 255;
constexpr int kLeftColumn = 120, kRightColumn = 735;

}  // namespace

FormScore::FormScore(MDIKSTR& main) : main_(main) {
    setObjectName("FormScore");
    setFixedSize(Twips(1400), Twips(1905));
    QFont f = font();
    f.setPixelSize(std::max(8, Twips(kLabelHeight) - 4));
    font_ = f;
    auto label = [this, &f](const QString& name, int left, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(Twips(left), Twips(top), Twips(kLabelWidth), Twips(kLabelHeight));
        l->setFont(f);
        // Sized here to fit its value, at the window's scale.
        SetsOwnFont(*l);
        return l;
    };
    const int column[3] = {0, kLeftColumn, kRightColumn};
    for (int side = 1; side <= 2; ++side) {
        above_[side] = label(QString("LabelAbovetheLine%1").arg(side), column[side], 120);
        rubber_[side] = label(QString("LabelRubberScore%1").arg(side), column[side], 1440);
        // Game g of side s is label 2 * (g - 1) + s.
        for (int g = 1; g <= 3; ++g) {
            const int index = 2 * (g - 1) + side;
            game_[index] = label(QString("LabelGame%1").arg(index), column[side], 480 + 360 * (g - 1));
        }
    }
}

void FormScore::SetLabel(ScoreLabel label, int index, const QString& text) {
    QLabel* l = nullptr;
    switch (label) {
        case ScoreLabel::AboveTheLine: l = index >= 1 && index <= 2 ? above_[index] : nullptr; break;
        case ScoreLabel::Game: l = index >= 1 && index <= 6 ? game_[index] : nullptr; break;
        case ScoreLabel::RubberScore: l = index >= 1 && index <= 2 ? rubber_[index] : nullptr; break;
    }
    if (!l) return;
    l->setText(text);
    FitLabel(*l);
}

void FormScore::FitLabel(QLabel& l) const {
    // Every value fits its label: a long one is set in a smaller size.
    QFont f = ScaledFont(*this, font_);
    const int room = Scaled(*this, Twips(kLabelWidth)) - 2;
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(l.text()) > room)
        f.setPixelSize(f.pixelSize() - 1);
    l.setFont(f);
}

void FormScore::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new scale: the values fitted again.
    if (e->type() == QEvent::FontChange)
        for (QLabel* l : findChildren<QLabel*>()) FitLabel(*l);
}

void FormScore::EmptyLabels() {
    for (int side = 1; side <= 2; ++side) {
        above_[side]->clear();
        rubber_[side]->clear();
    }
    for (int i = 1; i <= 6; ++i) game_[i]->clear();
}

void FormScore::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pad's lines at the window's scale, where the labels are.
    auto at = [this](int twips) { return Scaled(*this, Twips(twips)); };
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The two heavy bars: under the points above the line, and above the totals.
    const int bar = std::max(2, at(30));
    p.drawRect(at(120), at(360), at(1215), bar);
    p.drawRect(at(120), at(1440), at(1215), bar);
    p.setPen(QPen(Qt::black, std::max(1, Scaled(*this, 1))));
    // Thin lines between the games.
    p.drawLine(at(240), at(720), at(1200), at(720));
    p.drawLine(at(240), at(1080), at(1200), at(1080));
    // The line between the columns.
    p.drawLine(at(720), 0, at(720), at(1900));
}

}  // namespace kestrel::ui

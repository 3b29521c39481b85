#include "ui/form_why.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "bidding/meanings.h"
#include "core/state.h"
#include "ui/main_window.h"
#include "ui/twips.h"
#include "ui/window_scale.h"

namespace kestrel::ui {

std::string WhatText() { return G.AuctionWhatText + G.HumanWhatText; }

FormWhy::FormWhy(MDIKSTR& main) : main_(main) {
    setObjectName("FormWhy");
    auto option = [this](const char* name, const char* caption, int l, int t, int w, int h) {
        auto* b = new QRadioButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(Twips(l), Twips(t), Twips(w), Twips(h) + 4);
        // Placed with the text, so that every caption shows whole (see PlaceOptions).
        PlacesItself(*b);
        return b;
    };
    // One group: the four buttons share this parent, so exactly one is selected.
    what_ = option("OptionWhat", "What", 0, 15, 810, 195);
    why_ = option("OptionWhy", "Why", 15, 240, 780, 195);
    whatWhy_ = option("OptionWhatWhy", "What then Why", 900, -15, 1440, 195);
    whyWhat_ = option("OptionWhyWhat", "Why then what", 915, 225, 1485, 195);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("TextWhy");
    text_->setReadOnly(true);
    text_->setGeometry(0, Twips(480), Twips(1850), Twips(5100));
    textRoom_ = text_->size();
    // The main window fits the text box to the window; the note goes above it.
    PlacesItself(*text_);
    note_ = new QLabel(this);
    note_->setObjectName("WhyCoachNote");
    note_->setWordWrap(true);
    note_->setFrameShape(QFrame::Box);
    note_->setMargin(3);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->hide();
    PlacesItself(*note_);
    resize(Twips(2500), Twips(5600));
    connect(what_, &QRadioButton::clicked, this, &FormWhy::OptionWhat_Click);
    connect(why_, &QRadioButton::clicked, this, &FormWhy::OptionWhy_Click);
    // What then Why and Why then what have no action of their own: the bidding box reads them.
}

void FormWhy::Form_Load() {
    // What or Why, as the setting says, with its text.
    if (G.Options.WhatOption == -1) {
        what_->setChecked(true);
        DescribeCall();
        SetText(WhatText());
    } else {
        why_->setChecked(true);
        SetText(G.WhyText);
    }
}

void FormWhy::SetText(const std::string& text) { text_->setPlainText(QString::fromStdString(text)); }

QString FormWhy::Text() const { return text_->toPlainText(); }

void FormWhy::SizeText(int width, int height) {
    textRoom_ = QSize(std::max(1, width), std::max(1, height));
    PlaceText();
}

void FormWhy::SetCoachNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    PlaceText();
}

QString FormWhy::CoachNote() const { return note_->isHidden() ? QString() : note_->text(); }

int FormWhy::PlaceOptions() {
    // What and Why on the left, the two orders beside them when the window is wide enough for
    // every caption; otherwise the four one above the other. The buttons grow with the font.
    QRadioButton* const buttons[] = {what_, why_, whatWhy_, whyWhat_};
    int height = 0;
    for (QRadioButton* b : buttons) height = std::max(height, b->sizeHint().height());
    const int left = std::max(what_->sizeHint().width(), why_->sizeHint().width());
    const int right = std::max(whatWhy_->sizeHint().width(), whyWhat_->sizeHint().width());
    const int gap = Scaled(*this, 6);
    const int room = textRoom_.width();
    if (left + gap + right <= room) {
        for (int i = 0; i < 4; ++i)
            buttons[i]->setGeometry(i < 2 ? 0 : left + gap, (i % 2) * height, buttons[i]->sizeHint().width(), height);
        return 2 * height + 2;
    }
    for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(0, i * height, buttons[i]->sizeHint().width(), height);
    return 4 * height + 2;
}

void FormWhy::PlaceText() {
    // Below the option buttons; the text room's bottom stays where the window puts it, inside
    // the window.
    const int top = PlaceOptions();
    const int bottom = std::min(height(), Scaled(*this, Twips(480)) + textRoom_.height());
    int noteHeight = 0;
    if (!note_->isHidden()) {
        // The whole note, however narrow the window; the text box has what is left.
        noteHeight = note_->heightForWidth(textRoom_.width()) + 4;
        note_->setGeometry(0, top, textRoom_.width(), noteHeight - 4);
    }
    text_->setGeometry(0, top + noteHeight, textRoom_.width(), std::max(1, bottom - top - noteHeight));
}

void FormWhy::OptionWhy_Click() {
    G.Options.WhatOption = 0;
    SetText(G.WhyText);
}

void FormWhy::OptionWhat_Click() {
    G.Options.WhatOption = -1;
    // The meanings are brought up to date; outside the auction this changes nothing.
    DescribeCall();
    SetText(WhatText());
}

void FormWhy::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    main_.DockWhy();
}

void FormWhy::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) PlaceText();
}

}  // namespace kestrel::ui

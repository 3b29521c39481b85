// The five settings dialogs: pauses, who is seen, hand arrangement, aggressiveness, majors.
// Each is modal, centred in the main window, has no OK or Cancel: a change takes effect at
// once or when the dialog closes, and `changed` is emitted after each so that it is kept.
#pragma once

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace kestrel::ui {

// A dialog of this family: centred in its parent when shown.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* main);
signals:
    void changed();

protected:
    void showEvent(QShowEvent* e) override;
    QWidget* main_;
};

// The four pauses, 0 to 999 hundredths (999 waits for Continue).
class FormSetSpeed : public SettingsDialog {
    Q_OBJECT
public:
    explicit FormSetSpeed(QWidget* main);

protected:
    void done(int r) override;

private:
    // The number typed in box i becomes the bar's value, within its range; `finished` when
    // the box is left, which also shows the value in force there.
    void TakeTyped(int i, bool finished);
    QScrollBar* bars_[4];
    QLineEdit* texts_[4];
    bool typing_ = false;
};

// Whose cards are shown face up. South's always are.
class FormWhosVisible : public SettingsDialog {
    Q_OBJECT
public:
    explicit FormWhosVisible(QWidget* main);

private:
    // [seat 2..4, 5 = ALL][index 0 face down, 1 face up]
    QRadioButton* buttons_[6][2] = {};
};

// The arrangement code and the pip order of each seat; applied when the dialog closes.
class FormArrangeHands : public SettingsDialog {
    Q_OBJECT
public:
    explicit FormArrangeHands(QWidget* main);
    // The code of the boxes checked now.
    int Code() const;

protected:
    void done(int r) override;

private:
    void CheckClicked(int k);
    QCheckBox* boxes_[13] = {};
    QRadioButton* pips_[5][2] = {};  // [seat][index]
    int guard_ = 0;
};

// Each computer seat's aggressiveness, Timid (0) to Reckless (4).
class FormPlayerAggressiveness : public SettingsDialog {
    Q_OBJECT
public:
    explicit FormPlayerAggressiveness(QWidget* main);
};

// Four-card or five-card majors for each side; applied when the dialog closes.
class FormMajors : public SettingsDialog {
    Q_OBJECT
public:
    explicit FormMajors(QWidget* main);

protected:
    void done(int r) override;

private:
    void PairClicked(QCheckBox* k, QCheckBox* j);
    QCheckBox* ns_[2];
    QCheckBox* ew_[2];
};

}  // namespace kestrel::ui

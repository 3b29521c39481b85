// The walk-through window: one page of explanation at a time over the card table, with the
// Forward, Cancel and Back buttons that move through the pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace kestrel::ui {

class MDIKSTR;

// The question asked when the walk-through starts with a saved game waiting.
constexpr const char* kGiveUpSavedGame =
    "Yes I want to give up my saved game.\nNo, I don't want to take the walk through.";
// The question asked when it starts in the middle of a hand.
constexpr const char* kLoseHandForTutor =
    "Yes I want to lose this hand and start the tutor.\nNo, don`t throw away this hand,\n"
    "               I just want to just view the tutorial.";
// The last question: whether the walk-through is offered again at start-up.
constexpr const char* kAskTutorialAgain =
    "Yes, please continue to ask me to take the tutorial.\n No, do not ask me again.";
// The start-up offer.
constexpr const char* kTutorialOffer =
    "Would you like a walk through of the features in this Program ";
// The closing words of the last page, for a walk-through on a dealt hand and in view-only mode.
constexpr const char* kStartHandTail = "Click forward to start a hand. ";
constexpr const char* kViewOnlyTail = "Click forward or Cancel to exit the tutorial. ";
// TutorialReached in view-only mode.
constexpr int kViewOnly = 35;

// One page: its title and its text (rich text; menu commands in bold as Menu &gt; Item).
struct ShowOffPage {
    const char* title;
    const char* text;
};
// The page of a step, or null for the steps without a page (12, 18 and 29).
const ShowOffPage* ShowOffPageAt(int step);
// The menu paths a page text names: each bold part split at " > ".
std::vector<QStringList> MenuPathsNamed(const QString& text);

class FormShowOff : public QWidget {
    Q_OBJECT
public:
    // The window's size when it stands over the card table, in pixels.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 250;

    explicit FormShowOff(MDIKSTR& main);

    QLabel* LabelShowOff(int index) const { return labels_[index]; }
    QPushButton* CommandFwd() const { return fwd_; }
    QPushButton* ComStop() const { return stop_; }
    QPushButton* CommandBack() const { return back_; }

    // Load: Forward and Back shown, the captions "Forward" and "Cancel", the window-shown flag.
    void Form_Load();
    // The page text, and the buttons along the bottom with the text label fitted above them.
    void SetText(const QString& text);
    void LayOutControls();
    // The height the window's inside needs at that width for its text and its buttons.
    int NeededHeight(int width) const;
    // The captions of the two side-panel pages ("Fwd", "End") or of the others.
    void SetSidePanelCaptions(bool sidePanel);
    QString Text() const;

    void CommandFwd_Click();
    void CommandBack_Click();
    void ComStop_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    static constexpr int kMargin = 6, kGap = 6;
    // The rows the three buttons take at that width (1 to 3), and the height they take.
    int ButtonRows(int width) const;
    int ButtonsHeight(int width) const;
    MDIKSTR& main_;
    QLabel* labels_[2] = {};
    QPushButton* fwd_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* back_ = nullptr;
};

}  // namespace kestrel::ui

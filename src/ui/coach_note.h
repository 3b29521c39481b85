// The live coach's note (Options > Coach): after the user's card that cost, by the cards he
// could see, or his call that differs from the rules' call, a short note in a small window
// where it covers nothing in view; where the table leaves no such room, in the Why window
// above its text, the Why window shown for it. It speaks of a card only
// once the card is played and only while it stands: a take-back that returns it removes the
// note, a new hand clears it, and the next note replaces it. With the option off nothing shows.
#pragma once

#include <QWidget>

#include "analysis/coach.h"

class QLabel;
class QMdiSubWindow;

namespace kestrel::ui {

class MDIKSTR;

class FormCoachNote : public QWidget {
    Q_OBJECT
public:
    // Makes its window in the main window's area and follows the coach's worker, the table's
    // new hands and take-backs.
    explicit FormCoachNote(MDIKSTR& main);

    // A verdict came in for the card kept at `index` of the play.
    void CardJudged(int index);
    // A call of the user was kept.
    void CallKept(const CoachCall& call);
    // Cards were taken back: a note about one of them goes.
    void CardsTakenBack();
    // A new deal: no note, and no call of the earlier auction counts.
    void NewHand();
    // Options > Coach was switched; off, the note goes.
    void Switched(bool on);
    // Run as the tool windows are kept in place: a note's window that has come to cover
    // something in view (the table laid out for the play, OOP'S, a window opened) moves.
    void KeepClear();

    bool Showing() const;
    QString Text() const;
    QMdiSubWindow* SubWindow() const { return sub_; }
    // The window the note shows in (its own or the Why window) and the label that holds it;
    // nullptr while no note shows.
    QMdiSubWindow* Holder() const;
    QLabel* Label() const;

    // The hint added to a card's note while OOP'S can still reach the card.
    static constexpr const char* kTakeBackHint = "OOP'S takes the card back.";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    enum class About { Nothing, Card, Call };
    void Show(About about, const std::string& text);
    // The window as wide as the note's width at the window's scale, as tall as its lines.
    void Fit();
    void Clear();
    // In its own window where that covers none of the table's cards and calls, the bidding box
    // and the windows in view, as near the bottom right corner as can be; else in the Why
    // window. The keyboard stays where it was.
    void Present();
    // The card the note is about is still on the table where it was played.
    bool CardStands() const;

    MDIKSTR& main_;
    QMdiSubWindow* sub_ = nullptr;
    QLabel* text_ = nullptr;
    About about_ = About::Nothing;
    bool inWhy_ = false;      // the note shows in the Why window
    bool openedWhy_ = false;  // the Why window was out of view until the note came
    int seat_ = 0, trick_ = 0, card_ = 0;  // the card a card's note is about
    int callOrder_ = -1;                   // the call a call's note is about
    int latestCall_ = -1;                  // the latest call of the user told in this auction
};

}  // namespace kestrel::ui

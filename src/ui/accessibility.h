// The game for a screen reader and the keyboard: the painted card table as a tree of accessible
// objects (the hands, the trick, the auction, the contract, the tricks taken), spoken names of
// cards and calls, the announcements of what the other seats do, and the keys that stand in
// for the mouse.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QWidget;

namespace kestrel::ui {

class FormBidTable;
class FormTheHands;
class MDIKSTR;

// Names as a screen reader says them: "King of Hearts", "One No Trump", "Double", "South".
QString SpokenCard(int card);
QString SpokenCall(int call);
QString SpokenSeat(int seat);

// Makes Qt build the card table's accessible tree from the table's own data (once a program).
void InstallAccessibility();

// The bidding box's buttons named by their calls.
void NameBiddingBox(FormBidTable& box);
// The Why window's text named for what it holds.
void NameWhyText(QWidget& why);

// What the table says as the game goes on: each call and card of a seat the user does not play
// at that moment, the contract, the winner of each trick and the result. The last sentence is
// the name of the table's status object, and a screen reader is told that it changed.
class TableAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit TableAnnouncer(FormTheHands& table);
    // The announcer of a table; null when it has none.
    static TableAnnouncer* Of(const FormTheHands& table);

    void Say(const QString& text);
    QString Last() const { return history_.isEmpty() ? QString() : history_.last(); }
    // What was said since the last deal.
    const QStringList& History() const { return history_; }

private:
    void CallShown(int seat, int call);
    void CardShown(int seat, int card);
    void KeyCardMoved();
    FormTheHands& table_;
    QStringList history_;
    int lastTricks_[3] = {};
};

// Keys for a player without a mouse, run for every key pressed in the main window during a hand:
// letters that move the focus to a call, suit letters that pick a card, the menu key for what
// the right button does, F2 for the state of the hand, F6 for the next window. Returns whether
// the key was used.
bool AccessKey(MDIKSTR& main, QWidget* target, QKeyEvent* e);

// Gives the keyboard focus to the next window shown: the card table (or the bidding box during
// the auction), then the tool windows.
void FocusNextWindow(MDIKSTR& main);

}  // namespace kestrel::ui

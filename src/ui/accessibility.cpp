/*
 * Gives the card table widget an accessibility tree for screen readers, spoken names for cards,
 * calls and seats, a running log of announcements, and keyboard commands for bidding, play and
 * moving between windows. A factory, installed once, builds a TableAccessible for the table. It
 * registers a fixed set of Node objects, and each node works out whether it is shown, and what it
 * says, from the global game state G every time it is read. A TableAnnouncer, made a child of the
 * table, turns the table's signals into sentences kept as the status node's text. It sends text
 * and reorder events only while an assistive technology is active. AccessKey and FocusNextWindow
 * route keys to the bidding box, the hands and the other windows.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "core/cards.h"
#include "core/state.h"
#include "game/flow.h"
#include "ui/form_bid_table.h"
#include "ui/form_continue.h"
#include "ui/form_the_hands.h"
#include "ui/main_window.h"

namespace kestrel::ui {

namespace {

// Indexed by CardRank: 1 reads Two and 13 reads Ace; index 0 is a blank that no valid card
// reaches.
const char* const kRanks[] = {"",     "Two",   "Three", "Four", "Five", "Six",  "Seven",
                              "Eight", "Nine", "Ten",   "Jack", "Queen", "King", "Ace"};
// Indexed directly by the suit numbers; index 0 is blank.
const char* const kSuits[] = {"", "Clubs", "Diamonds", "Hearts", "Spades"};
// Indexed by a call's level, 1 to 7.
const char* const kLevels[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven"};

// The calls made so far, in the order they were made (the user's proposal is not a call yet).
std::vector<std::pair<int, int>> CallsMade() {
    std::vector<std::pair<int, int>> calls;
    // Without a dealer in 1..4 there is no auction to walk, so the list is empty.
    if (G.Dealer < 1 || G.Dealer > 4) return calls;
    // At most 7 rounds of 4 calls, which is why the auction has exactly 28 Call items.
    for (int round = 1; round <= 7; ++round)
        for (int k = 0; k < 4; ++k) {
            // Seats in turn from the dealer: with dealer 3 the order is 3, 4, 1, 2.
            const int seat = (G.Dealer - 1 + k) % 4 + 1;
            const int call = G.Calls[seat][round];
            // A negative entry is a call not yet made, and it ends the auction so far.
            if (call < 0) return calls;
            // While the user is being asked to bid, the user's slot in the current round can
            // already hold the computer's proposal, which must not be read as a call.
            const bool proposal = G.AwaitingUser && G.Dealing && !G.PlayInProgress &&
                                  seat == G.CurrentSeat && round == G.BidRound;
            if (proposal) return calls;
            calls.emplace_back(seat, call);
        }
    return calls;
}

// The cards of the trick on the table, from its leader round.
std::vector<std::pair<int, int>> TrickOnTable() {
    std::vector<std::pair<int, int>> cards;
    // Falls back to South when no leader is set, so the walk still has a starting seat.
    const int leader = G.Leader >= 1 && G.Leader <= 4 ? G.Leader : South;
    for (int k = 0; k < 4; ++k) {
        const int seat = (leader - 1 + k) % 4 + 1;
        // Empty places are skipped, so the list is compact: TrickCard item k names the k-th card
        // actually played.
        if (G.TrickCard[seat] != 0) cards.emplace_back(seat, G.TrickCard[seat]);
    }
    return cards;
}

QString ContractWords() {
    // Contract values of 2 or less give no words, and the Contract item then reads "No bid yet".
    if (G.Contract <= 2) return {};
    QString text = SpokenCall(G.Contract);
    if (G.DoubleState == 1) text += " doubled";
    if (G.DoubleState == 2) text += " redoubled";
    // The declarer is named only once play has started.
    if (G.Declarer >= 1 && G.Declarer <= 4 && G.PlayInProgress) text += " by " + SpokenSeat(G.Declarer);
    return text;
}

// The parts of the table's tree. Hands, the auction and the trick are lists; their items are
// made once and show whatever the table holds at their place when they are read.
enum class Kind { Status, Contract, Tricks, Auction, Call, Trick, TrickCard, Hand, Card, Deck };

class TableAccessible;

// One object of the table's tree. It is not a QObject (object() is null), and its parent is a list
// node or the table itself. It offers actions only for cards and the deck, and the text interface
// only for the status object.
class Node : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    // Neither root nor parent is owned; all nodes are registered with, and freed through,
    // QAccessible by the root.
    Node(TableAccessible* root, Node* parent, Kind kind, int seat, int slot)
        : root_(root), parent_(parent), kind_(kind), seat_(seat), slot_(slot) {}

    std::vector<Node*> items;  // list items, in order; only the active ones are children

    Kind kind() const { return kind_; }
    int seat() const { return seat_; }
    int slot() const { return slot_; }
    FormTheHands* Table() const;
    // Whether this item stands for something on the table now.
    bool Active() const;
    // The card of a card item, 0 for none.
    int CardOf() const;
    // Maps a card item to the table's image index: seat 1 slot 1 is image 1, seat 4 slot 13 is
    // image 52. Image 0 is the deck, and 52 + seat is that seat's place in the trick.
    int ImageIndex() const { return (seat_ - 1) * 13 + slot_; }

    // A node stays valid only while its table widget exists.
    bool isValid() const override { return Table() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    // Returns the first active child whose screen rectangle holds the point, or null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* parent() const override;
    // The index counts only active items: if items 0 and 1 are inactive, child(0) is item 2.
    QAccessibleInterface* child(int index) const override {
        int n = 0;
        for (Node* item : items)
            if (item->Active() && n++ == index) return item;
        return nullptr;
    }
    int childCount() const override {
        int n = 0;
        for (Node* item : items) n += item->Active() ? 1 : 0;
        return n;
    }
    // Gives -1 for an inactive item or one not in this list, matching the counting in child().
    int indexOfChild(const QAccessibleInterface* iface) const override {
        int n = 0;
        for (Node* item : items) {
            if (!item->Active()) continue;
            if (item == iface) return n;
            ++n;
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // Only cards and the deck can be pressed, and only the status object has readable text.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && (kind_ == Kind::Card || kind_ == Kind::Deck))
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TextInterface && kind_ == Kind::Status)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // The status object's text: the announcements of the hand, one a line, read only.
    QString Log() const;
    // The log cannot be selected or edited, so these text calls report nothing or do nothing.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The caret sits at the end of the log, where each new announcement is inserted.
    int cursorPosition() const override { return int(Log().size()); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Log().mid(start, end - start); }
    int characterCount() const override { return int(Log().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    QStringList actionNames() const override {
        // A card can also be made the keyboard's highlighted card.
        if (kind_ == Kind::Card) return {pressAction(), setFocusAction()};
        return {pressAction()};
    }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override {
        // Deck presses are bound to Ctrl+N and card presses to Return.
        if (name == pressAction()) return {kind_ == Kind::Deck ? "Ctrl+N" : "Return"};
        return {};
    }

private:
    TableAccessible* root_;
    Node* parent_;
    Kind kind_;
    // For Card items, seat is the owner and slot the position 1..13 in the hand. For Call and
    // TrickCard items, slot is the 0-based place in the list.
    int seat_, slot_;
};

// The card table: the status line of announcements, the contract, the tricks taken, the
// auction, the trick, the four hands, the deck, and the OOP'S button.
class TableAccessible : public QAccessibleWidget {
public:
    // Builds all 94 nodes once: status, contract, tricks, the auction with 28 calls, the trick
    // with 4 cards, four hands of 13 cards, and the deck. Top-level order gives the reading order.
    explicit TableAccessible(FormTheHands* table) : QAccessibleWidget(table, QAccessible::Pane, "Card table") {
        // Registers each node so that Qt hands out an id for it. A node is linked either into its
        // parent's items or into the top level.
        auto add = [this](Node* parent, Kind kind, int seat, int slot) {
            Node* node = new Node(this, parent, kind, seat, slot);
            ids_.push_back(QAccessible::registerAccessibleInterface(node));
            if (parent) parent->items.push_back(node);
            else top_.push_back(node);
            return node;
        };
        status_ = add(nullptr, Kind::Status, 0, 0);
        add(nullptr, Kind::Contract, 0, 0);
        add(nullptr, Kind::Tricks, 0, 0);
        auction_ = add(nullptr, Kind::Auction, 0, 0);
        for (int k = 0; k < 28; ++k) add(auction_, Kind::Call, 0, k);
        trick_ = add(nullptr, Kind::Trick, 0, 0);
        for (int k = 0; k < 4; ++k) add(trick_, Kind::TrickCard, 0, k);
        // hand_ is indexed by the seat value, so the listing order here does not change which hand
        // a seat gets.
        for (int seat : {South, West, North, East}) {
            hand_[seat] = add(nullptr, Kind::Hand, seat, 0);
            for (int pos = 1; pos <= 13; ++pos) add(hand_[seat], Kind::Card, seat, pos);
        }
        add(nullptr, Kind::Deck, 0, 0);
    }
    ~TableAccessible() override {
        // Deleting through the registered ids frees every node made in the constructor.
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    FormTheHands* Table() const { return static_cast<FormTheHands*>(widget()); }
    Node* Status() const { return status_; }
    Node* Auction() const { return auction_; }
    Node* Trick() const { return trick_; }
    Node* Hand(int seat) const { return hand_[seat]; }
    // The item of a card in its owner's hand, null when it is not shown face up there.
    Node* CardItem(int card) const {
        // Only an Active item is returned, so a card face down, or one already played, gives null.
        for (int seat = 1; seat <= 4; ++seat)
            for (Node* item : hand_[seat]->items)
                if (item->CardOf() == card && item->Active()) return item;
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return "Card table";
        if (t == QAccessible::Description)
            return "The four hands, the trick, the auction and the contract";
        return QAccessibleWidget::text(t);
    }
    // The top level is recomputed on every call, so shown items come and go with the game without
    // rebuilding the tree.
    int childCount() const override { return int(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto shown = Shown();
        return index >= 0 && index < int(shown.size()) ? shown[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* iface) const override {
        const auto shown = Shown();
        for (int i = 0; i < int(shown.size()); ++i)
            if (shown[i] == iface) return i;
        return -1;
    }
    // Looks inside each shown item first. A list is returned only when it has no active children,
    // so a point between a list's items falls through to later items or to null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* c : Shown()) {
            if (QAccessibleInterface* inner = c->childAt(x, y)) return inner;
            if (c->rect().contains(x, y) && c->childCount() == 0) return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The accessible focus is the card under the keyboard highlight, and only while the table
        // itself has focus.
        if (!Table()->hasFocus()) return nullptr;
        return CardItem(Table()->KeyCard());
    }

private:
    // Active top-level nodes in their fixed order, followed by the OOP'S rewind button's own
    // interface while that button is visible.
    std::vector<QAccessibleInterface*> Shown() const {
        std::vector<QAccessibleInterface*> shown;
        for (Node* node : top_)
            if (node->Active()) shown.push_back(node);
        QPushButton* rewind = Table()->RewindButton();
        if (rewind && rewind->isVisible())
            if (QAccessibleInterface* b = QAccessible::queryAccessibleInterface(rewind)) shown.push_back(b);
        return shown;
    }

    // The ids of all registered nodes, kept for deletion in the destructor.
    std::vector<QAccessible::Id> ids_;
    std::vector<Node*> top_;
    Node* status_ = nullptr;
    Node* auction_ = nullptr;
    Node* trick_ = nullptr;
    // Indexed by seat 1..4; entry 0 stays null.
    Node* hand_[5] = {};
};

FormTheHands* Node::Table() const { return root_->Table(); }

QWindow* Node::window() const { return root_->window(); }

QAccessibleInterface* Node::parent() const {
    // Top-level nodes report the table as their parent.
    if (parent_) return parent_;
    return root_;
}

int Node::CardOf() const {
    // Reads whatever card the game holds at this hand position now, 0 when the place is empty.
    if (kind_ == Kind::Card) return G.Hand[seat_][slot_];
    if (kind_ == Kind::TrickCard) {
        const auto trick = TrickOnTable();
        // The card played k-th in the current trick, or 0 when fewer cards lie on the table.
        return slot_ < int(trick.size()) ? trick[slot_].second : 0;
    }
    return 0;
}

bool Node::Active() const {
    // Recomputed on every read from G and the table's images; nothing is cached.
    const FormTheHands* t = Table();
    switch (kind_) {
        case Kind::Status:
        case Kind::Auction:
        case Kind::Hand:
            return true;
        case Kind::Contract:
            return G.Dealing || G.PlayInProgress;
        case Kind::Tricks:
        case Kind::Trick:
            return G.PlayInProgress;
        case Kind::Call:
            // A call item is shown once that many calls have been made.
            return slot_ < int(CallsMade().size());
        case Kind::TrickCard:
            return CardOf() != 0;
        case Kind::Card: {
            // Only the cards shown face up: a card face down has no name to give.
            const auto& image = t->Image(ImageIndex());
            return CardOf() != 0 && image.visible && image.picture == FormTheHands::Picture::Face;
        }
        case Kind::Deck: {
            // Image 0 is the deck, shown while it is visible and not drawn empty.
            const auto& deck = t->Image(0);
            return deck.visible && deck.picture != FormTheHands::Picture::Empty;
        }
    }
    return false;
}

QString Node::Log() const {
    const TableAnnouncer* announcer = TableAnnouncer::Of(*Table());
    // Without an announcer the log is empty rather than failing.
    return announcer ? announcer->History().join('\n') : QString();
}

QString Node::text(QAccessible::Text t) const {
    const FormTheHands* table = Table();
    if (t == QAccessible::Description) {
        switch (kind_) {
            case Kind::Status: return "What the other players did last";
            case Kind::Deck: return "Deals a new hand";
            // Tells the user which cards are legal for them to play now; other cards get no
            // description.
            case Kind::Card: return UserMayPlay(seat_, CardOf()) ? "Playable" : "";
            default: return {};
        }
    }
    if (t != QAccessible::Name) return {};
    switch (kind_) {
        case Kind::Status: {
            const TableAnnouncer* announcer = TableAnnouncer::Of(*table);
            return announcer ? announcer->Last() : QString();
        }
        case Kind::Contract: {
            const QString words = ContractWords();
            // During play the final contract is given; before play the highest bid so far is
            // given.
            if (G.PlayInProgress) return "Contract: " + words;
            return words.isEmpty() ? "No bid yet" : "Bid so far: " + words;
        }
        case Kind::Tricks:
            return QString("Tricks: North-South %1, East-West %2").arg(G.TricksWon[1]).arg(G.TricksWon[2]);
        case Kind::Auction:
            return "Auction";
        case Kind::Call: {
            const auto calls = CallsMade();
            if (slot_ >= int(calls.size())) return {};
            return SpokenSeat(calls[slot_].first) + ": " + SpokenCall(calls[slot_].second);
        }
        case Kind::Trick:
            return "Trick";
        case Kind::TrickCard: {
            const auto trick = TrickOnTable();
            if (slot_ >= int(trick.size())) return {};
            return SpokenSeat(trick[slot_].first) + ": " + SpokenCard(trick[slot_].second);
        }
        case Kind::Hand: {
            QString name = SpokenSeat(seat_) + "'s hand";
            if (seat_ == G.Dummy && G.DummyExposed) name += ", dummy";
            // A hand with no face-up cards still says how many cards it holds, for example "West's
            // hand, 12 cards face down", but only while a hand is being dealt or played.
            if (childCount() == 0) {
                int held = 0;
                for (int pos = 1; pos <= 13; ++pos) held += G.Hand[seat_][pos] != 0 ? 1 : 0;
                if (G.Dealing || G.PlayInProgress)
                    name += QString(held == 1 ? ", %1 card face down" : ", %1 cards face down").arg(held);
            }
            return name;
        }
        case Kind::Card:
            return SpokenCard(CardOf());
        case Kind::Deck:
            return "Deck";
    }
    return {};
}

QRect Node::rect() const {
    const FormTheHands* t = Table();
    QRect r;
    switch (kind_) {
        // Cards, the deck and trick cards take the table's pixel rectangle for their image. A
        // trick card uses its player's trick place, so seat 4's card uses image 56.
        case Kind::Card: r = t->ImagePixels(ImageIndex()); break;
        case Kind::Deck: r = t->ImagePixels(0); break;
        case Kind::TrickCard: {
            const auto trick = TrickOnTable();
            if (slot_ < int(trick.size())) r = t->ImagePixels(52 + trick[slot_].first);
            break;
        }
        case Kind::Contract: r = t->ContractPixels(); break;
        // Lists take the union of their active children's rectangles. These are already in screen
        // coordinates, so they are returned without mapping again.
        default:
            for (int i = 0; i < childCount(); ++i) r |= child(i)->rect();
            return r;
    }
    // Table coordinates are mapped to the screen; an invalid rectangle becomes an empty one.
    return r.isValid() ? QRect(t->mapToGlobal(r.topLeft()), r.size()) : QRect();
}

QAccessible::Role Node::role() const {
    // Lists for the hands, the auction and the trick, with their entries as list items, so screen
    // readers announce counts and positions.
    switch (kind_) {
        case Kind::Status: return QAccessible::StatusBar;
        case Kind::Contract:
        case Kind::Tricks: return QAccessible::StaticText;
        case Kind::Auction:
        case Kind::Trick:
        case Kind::Hand: return QAccessible::List;
        case Kind::Call:
        case Kind::TrickCard:
        case Kind::Card: return QAccessible::ListItem;
        case Kind::Deck: return QAccessible::Button;
    }
    return QAccessible::NoRole;
}

QAccessible::State Node::state() const {
    QAccessible::State s;
    const FormTheHands* t = Table();
    if (kind_ == Kind::Card) {
        const int card = CardOf();
        const auto& image = t->Image(ImageIndex());
        // Every card item can take focus and selection; the selected card is the one under the
        // keyboard highlight.
        s.focusable = true;
        s.selectable = true;
        s.selected = card != 0 && t->KeyCard() == card;
        // Focused only when the table has focus as well, matching focusChild.
        s.focused = s.selected && t->hasFocus();
        // A card the user may not play now is shown as disabled.
        s.disabled = !(G.PlayInProgress && G.AwaitingUser && image.arrow && image.enabled &&
                       UserMayPlay(seat_, card));
    }
    if (kind_ == Kind::Deck) {
        // The deck never takes focus and follows its image's enabled state.
        s.focusable = false;
        s.disabled = !t->Image(0).enabled;
    }
    return s;
}

void Node::doAction(const QString& name) {
    FormTheHands* t = Table();
    // A node whose table is gone does nothing.
    if (!t) return;
    if (kind_ == Kind::Deck && name == pressAction()) {
        // Pressing the deck is the same as clicking image 0.
        t->Cards_Click(0);
        return;
    }
    if (kind_ != Kind::Card) return;
    const int card = CardOf();
    if (name == pressAction()) {
        // The same path as a click on the card.
        t->Cards_Click(ImageIndex());
    } else if (name == setFocusAction() && card != 0 && UserMayPlay(seat_, card)) {
        // The keyboard's highlight goes round the playable cards until it reaches this one.
        t->setFocus(Qt::OtherFocusReason);
        // Stops after 13 moves, so a card the highlight never reaches leaves the highlight where
        // it ends.
        for (int i = 0; i < 13 && t->KeyCard() != card; ++i) t->MoveKeyCard(1);
    }
}

// Matches the table's full class name, so only the card table gets this tree. Returning null
// leaves every other widget to Qt's default interfaces.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("kestrel::ui::FormTheHands") && object && object->isWidgetType())
        return new TableAccessible(static_cast<FormTheHands*>(object));
    return nullptr;
}

TableAccessible* TableInterface(const FormTheHands& table) {
    // Qt builds the interface through Factory on the first request and returns the same one
    // afterwards. The cast relies on Factory having made it.
    return static_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(const_cast<FormTheHands*>(&table)));
}

// The table's interface while an assistive technology listens; null otherwise, so that a
// game without one builds no tree.
TableAccessible* ListeningInterface(const FormTheHands& table) {
    return QAccessible::isActive() ? TableInterface(table) : nullptr;
}

void Notify(QAccessibleInterface* iface, QAccessible::Event type) {
    // Does nothing for a null item, such as a card not shown, or when no assistive technology
    // listens.
    if (!iface || !QAccessible::isActive()) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

QString SpokenCard(int card) {
    // Gives an empty string outside 1..52; otherwise it reads, for example, "Queen of Hearts".
    if (card < 1 || card > 52) return {};
    return QString("%1 of %2").arg(kRanks[CardRank(card)], kSuits[CardSuit(card)]);
}

QString SpokenCall(int call) {
    // Pass, Double and Redouble are named before any level or strain is taken from the call.
    if (call == Pass) return "Pass";
    if (call == Double) return "Double";
    if (call == Redouble) return "Redouble";
    const int level = CallLevel(call), strain = CallStrain(call);
    // Values with no valid level and strain get no name.
    if (call < 0 || level < 1 || level > 7 || strain < Clubs || strain > NoTrump) return {};
    static const char* const one[] = {"", "Club", "Diamond", "Heart", "Spade", "No Trump"};
    QString name = one[strain];
    // Level one keeps the singular ("One Club"); higher levels use the plural ("Two Hearts"). No
    // Trump never changes ("Three No Trump").
    if (level > 1 && strain != NoTrump) name = kSuits[strain];
    return QString(kLevels[level]) + " " + name;
}

QString SpokenSeat(int seat) {
    // Seats are numbered South 1, West 2, North 3, East 4; anything else gives an empty name.
    static const char* const seats[] = {"", "South", "West", "North", "East"};
    return seat >= 1 && seat <= 4 ? seats[seat] : QString();
}

void InstallAccessibility() {
    // The static flag keeps the factory from being installed twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void NameWhyText(QWidget& why) {
    // Does nothing when the window has no child named TextWhy.
    if (auto* text = why.findChild<QWidget*>("TextWhy")) {
        text->setAccessibleName("Why");
        text->setAccessibleDescription("Why the computer chose its call or card, or what the calls mean");
    }
}

void NameBiddingBox(FormBidTable& box) {
    // The bidding box's buttons are indexed by call value, so each one is named by SpokenCall of
    // its index.
    for (int index = 0; index < 58; ++index) {
        QPushButton* b = box.Button(index);
        if (!b) continue;
        // Index 2 is the Rebid button rather than a call.
        if (index == 2) {
            b->setAccessibleName("Rebid");
            b->setAccessibleDescription("Takes back your last call");
        } else {
            b->setAccessibleName(SpokenCall(index));
        }
    }
}

// Becomes a child of the table under a fixed object name, which is how Of finds it again.
TableAnnouncer::TableAnnouncer(FormTheHands& table) : QObject(&table), table_(table) {
    setObjectName("TableAnnouncer");
    connect(&table, &FormTheHands::CallShown, this, &TableAnnouncer::CallShown);
    connect(&table, &FormTheHands::CardShown, this, &TableAnnouncer::CardShown);
    connect(&table, &FormTheHands::KeyCardMoved, this, &TableAnnouncer::KeyCardMoved);
    connect(&table, &FormTheHands::UserToPlay, this, [this](int seat) {
        // The prompt names dummy or the seat when the user plays for a hand other than their own.
        if (seat == G.HumanSeat) Say("Your card");
        else Say("Your card from " + (seat == G.Dummy ? QString("dummy") : SpokenSeat(seat)));
    });
    connect(&table, &FormTheHands::HandReset, this, [this] {
        // The old log is kept so its removal can be reported as one text-remove event.
        const QString removed = history_.join('\n');
        history_.clear();
        // Trick counts restart so the first trick of the next hand counts as won.
        lastTricks_[1] = lastTricks_[2] = 0;
        TableAccessible* iface = ListeningInterface(table_);
        if (iface && !removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(iface->Status(), 0, removed);
            QAccessible::updateAccessibility(&event);
        }
    });
    connect(&table, &FormTheHands::ContractChanged, this, [this] {
        // Only contract values above 2 are spoken, as in ContractWords.
        if (G.Contract > 2) Say("The contract is " + ContractWords());
    });
    connect(&table, &FormTheHands::TricksShown, this, [this](int side, int count) {
        // A trick taken is told; tricks given back by OOP'S are not.
        if (side < 1 || side > 2) return;
        // Only a rise in a side's count is told: 3 to 4 is told, while 4 to 3 after OOP'S only
        // updates the count.
        const bool won = count > lastTricks_[side];
        lastTricks_[side] = count;
        if (won && G.Leader >= 1 && G.Leader <= 4) Say(SpokenSeat(G.Leader) + " wins the trick");
    });
}

TableAnnouncer* TableAnnouncer::Of(const FormTheHands& table) {
    // Looks only at the table's direct children, where the constructor placed it.
    return table.findChild<TableAnnouncer*>("TableAnnouncer", Qt::FindDirectChildrenOnly);
}

void TableAnnouncer::Say(const QString& text) {
    // The sentence is added to the status object's text, which a screen reader speaks as it
    // grows, and becomes the object's name.
    const int at = history_.isEmpty() ? 0 : int(history_.join('\n').size());
    const QString inserted = history_.isEmpty() ? text : "\n" + text;
    // The history grows even with no listener, so a screen reader started later can read the whole
    // hand.
    history_ << text;
    TableAccessible* iface = ListeningInterface(table_);
    if (!iface) return;
    QAccessibleTextInsertEvent event(iface->Status(), at, inserted);
    QAccessible::updateAccessibility(&event);
    Notify(iface->Status(), QAccessible::NameChanged);
}

void TableAnnouncer::CallShown(int seat, int call) {
    TableAccessible* iface = ListeningInterface(table_);
    // The auction list is reported reordered so its new call item is read.
    if (iface) Notify(iface->Auction(), QAccessible::ObjectReorder);
    // The user's own calls need no telling.
    if (seat == G.HumanSeat) return;
    // Pass, Double and Redouble get a verb ("North passes"); a bid reads, for example, "West bids
    // Two Hearts".
    QString verb = call == Pass ? "passes" : call == Double ? "doubles" : call == Redouble ? "redoubles" : "";
    Say(verb.isEmpty() ? SpokenSeat(seat) + " bids " + SpokenCall(call) : SpokenSeat(seat) + " " + verb);
}

void TableAnnouncer::CardShown(int seat, int card) {
    if (TableAccessible* iface = ListeningInterface(table_)) {
        // A played card leaves a hand and joins the trick, so both lists are reported as changed.
        Notify(iface->Trick(), QAccessible::ObjectReorder);
        Notify(iface->Hand(seat), QAccessible::ObjectReorder);
    }
    // The user's own cards need no telling.
    if (UserPlaysSeat(seat)) return;
    Say(SpokenSeat(seat) + " plays the " + SpokenCard(card));
}

void TableAnnouncer::KeyCardMoved() {
    TableAccessible* iface = ListeningInterface(table_);
    if (!iface || !table_.hasFocus()) return;
    // The highlight moves only on a focused table. A card without an item gives null, which Notify
    // ignores.
    Notify(iface->CardItem(table_.KeyCard()), QAccessible::Focus);
}

namespace {

// The bid button the keyboard goes to: the strain at the level of the bid in focus, or at the
// lowest level it may be bid.
int BidFor(FormBidTable& box, int level, int strain) {
    // A bid button counts only if it exists and is enabled.
    auto usable = [&box](int index) { return box.Button(index) && box.Button(index)->isEnabled(); };
    // Keeps the focused bid's level when that bid is allowed. Otherwise, with Three Hearts
    // disabled, it gives the lowest enabled Hearts bid, or -1 when there is none.
    if (level >= 1 && usable(MakeBid(level, strain))) return MakeBid(level, strain);
    for (int l = 1; l <= 7; ++l)
        if (usable(MakeBid(l, strain))) return MakeBid(l, strain);
    return -1;
}

int FocusedButton(FormBidTable& box) {
    // Gives -1 when no bid button has focus.
    for (int index = 0; index < 58; ++index)
        if (box.Button(index) && box.Button(index)->hasFocus()) return index;
    return -1;
}

int StrainKey(int key) {
    // Returns 0 for any other key, so callers can test the result as a condition.
    switch (key) {
        case Qt::Key_C: return Clubs;
        case Qt::Key_D: return Diamonds;
        case Qt::Key_H: return Hearts;
        case Qt::Key_S: return Spades;
        case Qt::Key_N: return NoTrump;
        default: return 0;
    }
}

}  // namespace

// Returns true when it handled the key. Checks run in order: F6, F2, the menu key (Shift+F10 is
// allowed there), then only unshifted keys.
bool AccessKey(MDIKSTR& main, QWidget* target, QKeyEvent* e) {
    const int key = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    FormTheHands& table = main.Hands();
    FormBidTable& box = main.BidTable();
    TableAnnouncer* announcer = TableAnnouncer::Of(table);
    if (key == Qt::Key_F6) {
        FocusNextWindow(main);
        return true;
    }
    // F2: the state of the hand, and the trick on the table.
    if (key == Qt::Key_F2 && announcer) {
        // The status text with its whitespace collapsed onto one line, followed by each trick
        // card.
        QString text = main.StatusText().simplified();
        const auto trick = TrickOnTable();
        if (!trick.empty()) {
            text += ". Trick:";
            for (const auto& [seat, card] : trick) text += " " + SpokenSeat(seat) + " " + SpokenCard(card) + ",";
            // Removes the comma left after the last card.
            text.chop(1);
        }
        announcer->Say(text);
        return true;
    }
    // The menu key (or Shift+F10) does what the right button does.
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift)) {
        // On a usable, focused bid button (not Rebid at index 2) that is also the key's target, it
        // explains that call. Otherwise it moves the focus to the computer's proposal.
        if (main.UserCallTurn()) {
            const int focused = FocusedButton(box);
            if (focused >= 0 && focused != 2 && box.Button(focused)->isEnabled() && target == box.Button(focused))
                box.QueryCall(focused);
            else
                box.FocusOnProposal(true);
            return true;
        }
        if (main.UserCardTurn() && G.HumanCard != 0) {
            // Points at the card the computer would play for the user and says which it is.
            table.SetPointer(G.CurrentSeat, G.HumanCard);
            if (announcer) announcer->Say("The computer would play the " + SpokenCard(G.HumanCard));
            return true;
        }
        return false;
    }
    // Shift is taken only by Shift+F10 above; other shifted keys are left to the widget.
    if (shift) return false;
    // B with the deck showing: the next card back, as a right click and a click on the deck.
    if (key == Qt::Key_B && !G.HandRunning && table.Image(0).visible &&
        table.Image(0).picture != FormTheHands::Picture::Empty) {
        const QPointF at = table.ImagePixels(0).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table.mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&table, &press);
        table.Cards_Click(0);
        return true;
    }
    // The auction: P for Pass, X for Double or Redouble, a digit for a level, a letter for a
    // strain. The focus moves; Enter makes the call.
    if (main.UserCallTurn()) {
        int index = -1;
        if (key == Qt::Key_P) index = Pass;
        if (key == Qt::Key_X) index = Double;
        if (key >= Qt::Key_1 && key <= Qt::Key_7) {
            // A digit picks the lowest strain enabled at that level. When none is, the key is
            // taken and nothing moves.
            const int level = key - Qt::Key_0;
            for (int s = Clubs; s <= NoTrump && index < 0; ++s)
                if (box.Button(MakeBid(level, s))->isEnabled()) index = MakeBid(level, s);
            if (index < 0) return true;
        }
        if (const int strain = StrainKey(key)) {
            const int focused = FocusedButton(box);
            // A focused button above index 10 supplies its level. Otherwise level 0 makes BidFor
            // take the lowest allowed bid of the strain.
            index = BidFor(box, focused > 10 ? CallLevel(focused) : 0, strain);
            if (index < 0) return true;
        }
        // Keys other than P, X, digits and strain letters are left unhandled.
        if (index < 0) return false;
        QPushButton* b = box.Button(index);
        // A disabled call, such as X when no Double is allowed, takes the key without moving the
        // focus.
        if (b->isEnabled()) b->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // The play: a suit letter moves the highlight to the next card of that suit that may be played.
    if (main.UserCardTurn()) {
        const int suit = StrainKey(key);
        // N and every key that is not a suit letter give a value outside the suits and are not
        // handled.
        if (suit < Clubs || suit > Spades) return false;
        int playable = 0;
        for (int pos = 1; pos <= 13; ++pos) {
            const int card = G.Hand[G.CurrentSeat][pos];
            if (card != 0 && CardSuit(card) == suit && UserMayPlay(G.CurrentSeat, card)) ++playable;
        }
        // When no legal card of the suit is held, this is spoken and the highlight stays put.
        if (playable == 0) {
            if (announcer) announcer->Say(QString("No ") + kSuits[suit] + " to play");
            return true;
        }
        table.setFocus(Qt::ShortcutFocusReason);
        // At most 13 moves, stopping at the first highlighted card of the suit.
        for (int i = 0; i < 13; ++i) {
            table.MoveKeyCard(1);
            if (CardSuit(table.KeyCard()) == suit) break;
        }
        return true;
    }
    return false;
}

void FocusNextWindow(MDIKSTR& main) {
    // The windows in their order: the table (or the bidding box while it takes calls), then
    // the tool windows that are shown.
    std::vector<QWidget*> windows;
    // The bidding box replaces the table as first window only while it is shown and its subwindow
    // is visible.
    if (G.BidTableShown && main.SubWindow(Window::BidTable)->isVisible())
        windows.push_back(&main.BidTable());
    else
        windows.push_back(&main.Hands());
    // Tool windows follow in this fixed order, each only while its subwindow is visible and has a
    // widget.
    for (Window w : {Window::Why, Window::Bids, Window::CardsPlayed, Window::Score, Window::Continue}) {
        QMdiSubWindow* sub = main.SubWindow(w);
        if (sub && sub->isVisible() && sub->widget()) windows.push_back(sub->widget());
    }
    QWidget* focus = QApplication::focusWidget();
    int at = -1;
    // The last window holding the focus sets the start. With no focus among them, at stays -1 and
    // the first window is chosen.
    for (int i = 0; i < int(windows.size()); ++i)
        if (focus && (focus == windows[i] || windows[i]->isAncestorOf(focus))) at = i;
    QWidget* next = windows[(at + 1) % int(windows.size())];
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(next->parentWidget())) {
        // The bidding box is left to RestoreFocus rather than being activated here.
        if (next != &main.BidTable()) main.Area().setActiveSubWindow(sub);
    }
    if (next == &main.BidTable()) {
        main.BidTable().RestoreFocus();
        return;
    }
    // A window of labels alone takes the focus itself, so that its contents can be read.
    QWidget* target = next->focusPolicy() != Qt::NoFocus ? next : nullptr;
    if (!target) {
        // Takes the first visible, enabled descendant that accepts Tab focus.
        for (QWidget* child : next->findChildren<QWidget*>())
            if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                target = child;
                break;
            }
    }
    if (!target) {
        // Gives a window of labels Tab focus so it can be focused and read.
        next->setFocusPolicy(Qt::TabFocus);
        target = next;
    }
    target->setFocus(Qt::TabFocusReason);
}

}  // namespace kestrel::ui

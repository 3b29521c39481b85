// The one interface between the engine and the outside world: the screen, the user and the
// clock. The Qt program and the headless tools each provide a Host; the engine never includes
// a window toolkit.
#pragma once

#include <string>

#include "core/hand_record.h"

namespace kestrel {

// The card table.
class TableView {
public:
    virtual ~TableView() = default;
    virtual void ResetForm() {}                  // clear the pictures of the last hand
    virtual void Deal() {}                       // show the four hands after a deal
    virtual void PutCard(int seat, int position) { (void)seat, (void)position; }
    virtual void RefreshRow(int seat) { (void)seat; }  // the row of a seat after a card left it
    virtual void ShowTrickCard(int seat, int card) { (void)seat, (void)card; }
    virtual void HideTrickCards() {}
    virtual void ShowTrickTaken(int side, int count) { (void)side, (void)count; }
    virtual void MakeBidVisible(int seat, int call) { (void)seat, (void)call; }  // -1 clears
    virtual void ShowContract(int level, int strain, int doubleState) {
        (void)level, (void)strain, (void)doubleState;
    }
    virtual void SetPointer(int seat, int proposal) { (void)seat, (void)proposal; }
    virtual void LowerRaisedCards() {}
    virtual void ShowDummy(int seat) { (void)seat; }
    // The trump honours (ten up) of a seat that scored honours: moved out of line, or put back.
    virtual void MarkHonours(int seat, int trump, bool out) { (void)seat, (void)trump, (void)out; }
    virtual void ShowDeck() {}
    virtual void DisplayInfo() {}  // points and quick tricks of the shown hands
    virtual void ShowHandNumber(int number) { (void)number; }
    virtual void SetRewindEnabled(bool enabled) { (void)enabled; }
    virtual void ShowRewind() {}
    virtual void SetPipOrder() {}
};

// The bids-made window.
class BidsView {
public:
    virtual ~BidsView() = default;
    virtual void UpdateTable(int seat, int round, int call) { (void)seat, (void)round, (void)call; }
    // Empties the call cells (the auction is replayed from its start).
    virtual void ClearCalls() {}
};

// The tricks-played window.
class CardsPlayedView {
public:
    virtual ~CardsPlayedView() = default;
    virtual void UpdateTable(int player, int trick, int card) {
        (void)player, (void)trick, (void)card;
    }
    virtual void TrickWinner(int player, int trick) { (void)player, (void)trick; }
    // Empties one cell (a card taken back).
    virtual void ResetTableEntry(int player, int trick) { (void)player, (void)trick; }
};

// The bidding box, which takes the user's calls.
class BidBoxView {
public:
    virtual ~BidBoxView() = default;
    // The engine's call for the user; shown when Show Computer Bid is on.
    virtual void Propose(int call) { (void)call; }
};

// The labels of the score pad: above the line (index = side), the games (index 2 * (game - 1)
// + side) and the rubber totals (index = side).
enum class ScoreLabel { AboveTheLine, Game, RubberScore };

// The Why window, the Continue window and the score pad.
class InfoView {
public:
    virtual ~InfoView() = default;
    virtual void SetWhy(const std::string& text) { (void)text; }
    virtual void ResetContinue() {}
    virtual void ShowContinue() {}
    // The result of a hand, shown while the scorer waits: caption and two labels.
    virtual void ShowResult(const std::string& caption, const std::string& bidLabel,
                            const std::string& madeLabel) {
        (void)caption, (void)bidLabel, (void)madeLabel;
    }
    // The captions of the Continue window's two fixed labels ("Bidding"/"Making", "We"/"They").
    virtual void SetResultLabels(const std::string& bidText, const std::string& makingText) {
        (void)bidText, (void)makingText;
    }
    // The Continue window's caption alone ("You Win", "150 Honors", "Continue").
    virtual void SetContinueCaption(const std::string& caption) { (void)caption; }
    // One score pad label; an empty text empties it.
    virtual void SetScoreLabel(ScoreLabel label, int index, const std::string& text) {
        (void)label, (void)index, (void)text;
    }
    virtual void RefreshScore() {}
    virtual void SetHandNumberCaption(const std::string& text) { (void)text; }
    virtual void SetRubbersCaption(const std::string& text) { (void)text; }
};

// The child windows that the flow opens and closes. The host keeps the window-shown flags.
enum class Window { Score, Bids, CardsPlayed, Why, Continue, ShowOff, Hands, BidTable };

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No, Cancel };

class Host {
public:
    virtual ~Host() = default;

    // Processes pending user events once. May sleep until an event arrives.
    virtual void KeepAlive() = 0;
    // One turn of a timed pause that ends at `deadline` (in Now()'s hundredths, taken modulo a
    // day): like KeepAlive, but a host that sleeps wakes at the deadline at the latest.
    virtual void KeepAliveUntil(long deadline) {
        (void)deadline;
        KeepAlive();
    }
    // Time of day in hundredths of a second.
    virtual long Now() = 0;
    // Whether the timed pauses end at once for now (the host plays a claimed hand out).
    virtual bool PausesSkipped() { return false; }
    // defaultButton: the answer that Enter gives (Ok for a single button).
    virtual Answer Ask(const std::string& text, Buttons buttons, Icon icon,
                       const std::string& title, Answer defaultButton = Answer::Ok) = 0;

    virtual void ShowWindow(Window w) { (void)w; }
    virtual void HideWindow(Window w) { (void)w; }

    // One step of the walk-through while it drives the program.
    virtual void TutorialStep() {}

    // Whether the flow deals again by itself where the game goes straight on to a new hand
    // (passed out, thrown out, scored without play). Headless tools play one hand at a time.
    virtual bool ContinuesToNextDeal() { return true; }

    // Whether long computations (the expert's search) run on a worker thread while the waits
    // go on serving the user's events. The headless hosts run them inline.
    virtual bool ThinksInBackground() { return false; }
    // Called from the worker thread when it has finished: a KeepAlive blocked waiting for an
    // event must return. Must be safe to call from any thread.
    virtual void WakeUp() {}

    // A decision is about to take effect: the host may substitute a recorded one (returns true).
    // A recorded call goes in before the engine's own choice is judged and stands as recorded.
    virtual bool SubstituteCall(int seat, int& call) { (void)seat, (void)call; return false; }
    virtual bool SubstituteCard(int seat, int& card) { (void)seat, (void)card; return false; }

    // The settings or the scores changed: the host may keep them (the settings file).
    virtual void SettingsChanged() {}
    // A hand was dealt, or a call or card made: the host may keep the game in progress (the
    // settings file), so that a crash loses no more than this last step.
    virtual void GameProgressed() {}
    // A hand has been scored: its record for the hand library.
    virtual void HandScored(const HandRecord& record) { (void)record; }
    // A board of the teams match in progress has a result at this table: the host may keep
    // the match (its file) and show it.
    virtual void MatchChanged() {}

    virtual TableView& Table() { return table_; }
    virtual BidsView& Bids() { return bids_; }
    virtual CardsPlayedView& CardsPlayed() { return cardsPlayed_; }
    virtual BidBoxView& BidBox() { return bidBox_; }
    virtual InfoView& Info() { return info_; }

private:
    TableView table_;
    BidsView bids_;
    CardsPlayedView cardsPlayed_;
    BidBoxView bidBox_;
    InfoView info_;
};

void SetHost(Host& host);
Host& GetHost();

}  // namespace kestrel

// The live coach in the game window, played as a player plays: South opens 7 No Trump where the
// rules open otherwise, and the note says why not; a card as good as any brings no card note;
// a card that gives the grand slam away brings one with the figures, and OOP'S takes it away;
// played again it brings the note back, which the next hand clears. Each note shows whole,
// covers nothing the player needs and leaves the keyboard where it was. With Options > Coach
// off the same costly card shows nothing.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <map>

#include "analysis/coach.h"
#include "analysis/expert_play.h"
#include "core/cards.h"
#include "core/state.h"
#include "play/legal_play.h"
#include "ui/coach_note.h"
#include "ui/coach_worker.h"
#include "ui/form_the_hands.h"
#include "ui/form_why.h"
#include "ui/main_window.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

// 7 No Trump by South makes with exactly thirteen top tricks: four spades, four hearts and
// three diamonds in South's hand, and North's ace and king of clubs, reached with South's
// small clubs. North throwing the ace or king of clubs, or playing low when a club must be
// won, gives the contract away whatever the defenders hold.
const char* const kThirteenTopTricks =
    "N:543.543.543.AK54 762.762.762.9876 AKQJ.AKQJ.AKQ.32 T98.T98.JT98.QJT";

// The verdict the coach will give each legal card of the user's turn: the same view and
// layouts as the capture takes when the card is played.
CardJudgement JudgeTurn() {
    const int seat = G.CurrentSeat;
    const ExpertView view = ExpertViewFromState(seat);
    ExpertConfig sampler;
    sampler.fixedLayouts = kCoachLayouts;
    int anyLegal = 0;
    for (int card = 1; card <= 52 && !anyLegal; ++card)
        if (G.CardOwner[card] == seat && !G.CardPlayed[card] && IsLegalPlay(seat, card)) anyLegal = card;
    return JudgeCard(view, SampleForChoice(view, sampler, OpeningLeadCheck(view)), anyLegal);
}

// With KESTREL_SCREENSHOT_DIR set (a run on a real display), the whole screen as it stands.
void Shot(const char* name) {
    const QByteArray dir = qgetenv("KESTREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(300);
    QProcess::execute("import", {"-window", "root", QString::fromLocal8Bit(dir) + "/" + name + ".png"});
}

// The card's index in the play: the cards played before it.
int PlayIndex() {
    int index = G.TricksPlayed * 4;
    for (int s = 1; s <= 4; ++s) index += G.PlayedCard[s][G.TricksPlayed + 1] != 0 ? 1 : 0;
    return index;
}

}  // namespace

class CoachNoteTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;
    std::map<int, int> userCards;  // the user's cards by their index in the play

    // The note shows whole, in its own window or the Why window, over none of the table's
    // cards and calls, the bidding box or the windows in view; the keyboard stays outside it.
    void CheckNotePlace(const FormCoachNote& note) {
        QMdiSubWindow* holder = note.Holder();
        QVERIFY(holder);
        QVERIFY(holder == note.SubWindow() || holder == w->SubWindow(Window::Why));
        const QRect at = holder->geometry();
        QVERIFY2(QRect(QPoint(0, 0), w->Area().viewport()->size()).contains(at), "the note within the main window");
        for (const QRect& r : w->KeepClear(holder))
            QVERIFY2(!at.intersects(r), qPrintable(QString("note %1,%2 %3x%4 over %5,%6 %7x%8").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        // Nothing of the wrapped text cut off: the label as tall as its lines, and all of it
        // inside the window.
        QLabel* label = note.Label();
        QVERIFY(label && label->isVisible());
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QString("label %1 high, text %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        const QRect inside(label->mapTo(holder, QPoint(0, 0)), label->size());
        QVERIFY2(holder->rect().contains(inside), "the note's text inside its window");
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || !holder->isAncestorOf(focus));
    }

    // Plays the user's card by a click on it.
    void Play(int card) {
        userCards[PlayIndex()] = card;
        ClickCard(w->Hands(), G.CurrentSeat, card);
        QCOMPARE(G.AwaitingUser, 0);
        QCOMPARE(G.HumanCard, card);
    }

  private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        w = OpenTestWindow(QSize(1600, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void noteAfterACostlyCardOnly_data() {
        QTest::addColumn<bool>("coachOn");
        QTest::newRow("coach on") << true;
        QTest::newRow("coach off") << false;
    }

    void noteAfterACostlyCardOnly() {
        QFETCH(bool, coachOn);
        QCOMPARE(w->findChild<QAction*>("MenuCoach")->isChecked(), false);  // off by default
        if (coachOn) w->findChild<QAction*>("MenuCoach")->trigger();
        FormCoachNote& note = w->CoachNote();
        CoachWorker& coach = w->Coach();
        PickTestDeal(kThirteenTopTricks, South);

        QString callNote;
        int soundIndex = -1, costIndex = -1;
        CardJudgement cost;
        bool tookBack = false, replayed = false, opened = false;
        userCards.clear();
        w->findChild<QAction*>("MenuDeal")->trigger();
        PlayOutHand(*w, {}, [&](bool& acted) {
            // The opening: 7 No Trump, where the rules would open lower.
            if (G.Dealing && !G.PlayInProgress && G.AwaitingUser && !opened) {
                opened = true;
                QTest::mouseClick(w->BidTable().Button(MakeBid(7, NoTrump)), Qt::LeftButton);
                acted = true;
                return;
            }
            if (!G.PlayInProgress || !G.AwaitingUser || replayed) return;
            if (tookBack) {
                // OOP'S took the trick back: the user's cards of it again, the costly one too.
                QVERIFY(userCards.count(PlayIndex()));
                replayed = PlayIndex() == costIndex;
                acted = true;
                return Play(userCards[PlayIndex()]);
            }
            if (callNote.isNull()) {
                callNote = note.Text();
                if (coachOn)
                    QVERIFY2(callNote.startsWith("Why not your call: you chose 7 No Trump, the rules ") &&
                                 callNote.contains("\nYour hand: ") && callNote.contains("\nThe rules' call, "),
                             qPrintable(callNote));
                if (coachOn) {
                    CheckNotePlace(note);
                    Shot("coach-call-note");
                } else {
                    QVERIFY(!note.Showing());
                }
            }
            acted = true;
            // The first card of the user's: the best there is. Nothing more is said about it.
            if (soundIndex < 0) {
                const CardJudgement j = JudgeTurn();
                QCOMPARE(j.VerdictOf(j.bestCard), CardVerdictKind::Best);
                soundIndex = PlayIndex();
                return Play(j.bestCard);
            }
            // Its verdict first, while the game waits for the next card.
            if (!coach.Verdicts().count(soundIndex)) return;
            QCOMPARE(coach.Verdicts().at(soundIndex).verdict, CardVerdictKind::Best);
            // From the second trick on, a card that gives the contract away.
            if (costIndex < 0) {
                QCOMPARE(note.Text(), callNote);
                const CardJudgement j = JudgeTurn();
                int costly = 0;
                for (const CardScore& s : j.scores)
                    if (!costly && G.TricksPlayed >= 1 && j.VerdictOf(s.card) == CardVerdictKind::Cost) costly = s.card;
                if (!costly) return Play(j.bestCard);
                costIndex = PlayIndex();
                return Play(costly);
            }
            if (!coach.Verdicts().count(costIndex)) return;
            cost = coach.Verdicts().at(costIndex);
            QCOMPARE(cost.verdict, CardVerdictKind::Cost);
            if (!coachOn) {
                QVERIFY(!note.Showing());
            } else {
                QVERIFY(note.Showing());
                QCOMPARE(note.Text(), QString::fromStdString(cost.NoteText() + "\n" + FormCoachNote::kTakeBackHint));
                QVERIFY2(note.Text().startsWith("Your card, " + QString::fromStdString(CardWords(cost.card)) +
                                                ", makes the contract in 0 of 48 layouts you could face (0%); "),
                         qPrintable(note.Text()));
                Shot("coach-card-note");
                CheckNotePlace(note);
            }
            // OOP'S: the card goes back to the hand, and the note with it.
            tookBack = true;
            QVERIFY(w->Hands().RewindButton()->isVisible());
            QTest::mouseClick(w->Hands().RewindButton(), Qt::LeftButton);
            QCOMPARE(G.CardPlayed[cost.card], 0);
            QVERIFY(!note.Showing());
            QCOMPARE(w->Why().CoachNote(), QString());
            acted = false;
        });
        QVERIFY(opened);
        QVERIFY(soundIndex >= 0);
        QVERIFY2(costIndex > 0, "a costly card was found and played");
        QVERIFY(tookBack);
        if (!coachOn) return;
        // The costly card played again brings its note back; it stands to the end of the hand
        // and goes when the next hand is dealt.
        QVERIFY(replayed);
        QTRY_VERIFY(note.Showing());
        QCOMPARE(G.TricksPlayed, 13);
        QVERIFY2(note.Text().startsWith("Your card, "), qPrintable(note.Text()));
        CheckNotePlace(note);
        bool cleared = false;
        w->findChild<QAction*>("MenuDeal")->trigger();
        PlayOutHand(*w, [&] {
            cleared = true;
            QVERIFY(!note.Showing());
            QCOMPARE(note.Text(), QString());
            QCOMPARE(w->Why().CoachNote(), QString());
            QVERIFY(!note.SubWindow()->isVisible());
        });
        QVERIFY(cleared);
    }
};

QTEST_MAIN(CoachNoteTest)
#include "coach_note_test.moc"

// The teams match in the game window, driven as a player does: File, New Match, 8 Boards; the
// first board played with the computer's proposals; its row in the match window; the rubber's
// pad untouched; the match back after a restart; a damaged match file told, the game going on;
// and the analysis of a board showing the other table's play.
#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "core/cards.h"
#include "core/state.h"
#include "game/hand_library.h"
#include "game/match.h"
#include "scoring/rubber.h"
#include "ui/form_analysis.h"
#include "ui/form_match.h"
#include "ui/form_show_off.h"
#include "core/text.h"
#include "table_helpers.h"

using namespace kestrel;
using namespace kestrel::ui;

class MatchWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MDIKSTR* w = nullptr;
    QStringList questions;

    QAction* Item(const char* name) { return w->findChild<QAction*>(name); }
    QString MatchFile() { return QDir(dir.path()).filePath("kstr-match.json"); }

    // A main window started as the program starts it, every question answered Yes.
    void Open() {
        ResetAllState();
        SetActiveMatch(std::nullopt);
        w = new MDIKSTR;
        w->resize(1200, 900);
        w->show();
        w->Host().askHook = [this](const std::string& text, Buttons) {
            if (text == kTutorialOffer) return Answer::No;
            questions << QString::fromStdString(text);
            return Answer::Yes;
        };
        QVERIFY(w->StartUp());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->StartUpOffered());
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        Item("MenuPlayThem")->trigger();
    }

    // The rubber as it stands: North-South with a game and a part score, rubbers won.
    void SetRubber() {
        G.GameScore[1][1] = 120;
        G.GameScore[2][1] = 40;
        G.AboveTheLine[2] = 500;
        G.RubbersWon[1] = 3;
        RestorePartScores();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv(kSettingsDirVariable, dir.path().toLocal8Bit());
    }

    void init() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        questions.clear();
    }

    void cleanup() {
        delete w;
        w = nullptr;
        SetActiveMatch(std::nullopt);
    }

    void aBoardPlayedShowsItsRowAndLeavesThePad() {
        Open();
        SetRubber();
        const GameState rubber = G;
        QVERIFY(!Item("MenuEndMatch")->isEnabled());
        Item("MenuNewMatch8")->trigger();
        QVERIFY(ActiveMatch());
        QCOMPARE(static_cast<int>(ActiveMatch()->boards.size()), 8);
        QVERIFY(Item("MenuEndMatch")->isEnabled());
        QVERIFY(w->MatchSubWindow()->isVisible());
        FormMatch& form = w->MatchWindow();
        QCOMPARE(form.Rows(), 8);
        QCOMPARE(form.Cell(0, FormMatch::kDealer), QString("N, None"));
        QCOMPARE(form.Cell(1, FormMatch::kDealer), QString("E, NS"));
        QCOMPARE(form.Cell(0, FormMatch::kHere), QString("next"));
        // The other table's result is not told before the board is played here.
        QCOMPARE(form.Cell(0, FormMatch::kOther), QString());
        QVERIFY(form.TotalText().contains("Board 1 is dealt next"));
        // The player deals the first board.
        QMetaObject::invokeMethod(w, "MenuDeal_Click", Qt::QueuedConnection);
        const int firstHand = ActiveMatch()->boards[0].hand;
        bool boardDealt = false;
        PlayOutHand(*w, [&] { boardDealt = G.HandNumber == firstHand && G.MatchBoard == 1; });
        QVERIFY(boardDealt);
        const MatchBoard& b = ActiveMatch()->boards[0];
        QVERIFY(b.here.played);
        QCOMPARE(form.Cell(0, FormMatch::kHere).toStdString(),
                 ContractText(b.here) + (ResultText(b.here).empty() ? "" : " " + ResultText(b.here)));
        QVERIFY(!form.Cell(0, FormMatch::kOther).isEmpty());
        const QString imps = (b.ImpsWon() > 0 ? "+" : "") + QString::number(b.ImpsWon());
        QCOMPARE(form.Cell(0, FormMatch::kImps), imps);
        QCOMPARE(form.Cell(0, FormMatch::kTotal), imps);
        QVERIFY(form.TotalText().contains("8 boards: 1 played"));
        // The window came up with the board's result.
        QVERIFY(w->MatchSubWindow()->isVisible());
        // The rubber's pad as it was; its part scores and vulnerability stand again.
        for (int side = 1; side <= 2; ++side) {
            for (int row = 1; row <= 3; ++row) QCOMPARE(G.GameScore[row][side], rubber.GameScore[row][side]);
            QCOMPARE(G.AboveTheLine[side], rubber.AboveTheLine[side]);
            QCOMPARE(G.RubbersWon[side], rubber.RubbersWon[side]);
            QCOMPARE(G.PartScore[side], rubber.PartScore[side]);
        }
        QCOMPARE(G.MatchBoard, 0);
        QVERIFY(IsVulnerable(1));
        // The match is in its file, with the board's result.
        MatchRead kept = ReadMatchFile(MatchFile().toStdString());
        QVERIFY(kept.match);
        QVERIFY(*kept.match == *ActiveMatch());
        // A board played to its end: the analysis shows the other table's play beside.
        if (b.here.contract != 0) {
            w->ShowAnalysis();
            FormAnalysis& a = w->Analysis();
            QVERIFY(a.OtherTableText().contains("The other table"));
            if (b.other.contract != 0) {
                const int leader = NextPlayer(b.other.declarer);
                QCOMPARE(a.OtherTableCell(leader, 1).toStdString(), CardName(b.other.play[0]));
            }
        }
    }

    // The open match window grows and shrinks with the main window, as it would open at each
    // size, its table's font with it.
    void theOpenMatchWindowFollowsTheScale() {
        Open();
        Item("MenuNewMatch8")->trigger();
        QVERIFY(w->MatchSubWindow()->isVisible());
        const QSize small = w->MatchSubWindow()->size();
        const int font = QFontInfo(w->MatchWindow().font()).pixelSize();
        w->resize(2400, 1800);
        QTRY_COMPARE(w->size(), QSize(2400, 1800));
        QCoreApplication::processEvents();
        QVERIFY(QFontInfo(w->MatchWindow().font()).pixelSize() > font);
        QCOMPARE(w->MatchSubWindow()->size(), w->MatchWindowSize());
        QVERIFY(w->MatchSubWindow()->width() > small.width());
        w->resize(1200, 900);
        QTRY_COMPARE(w->size(), QSize(1200, 900));
        QCoreApplication::processEvents();
        QCOMPARE(w->MatchSubWindow()->size(), small);
    }

    void theMatchComesBackAfterARestart() {
        Open();
        Item("MenuNewMatch16")->trigger();
        QMetaObject::invokeMethod(w, "MenuDeal_Click", Qt::QueuedConnection);
        PlayOutHand(*w);
        QVERIFY(ActiveMatch());
        const Match before = *ActiveMatch();
        QVERIFY(before.BoardsPlayed() >= 1);
        delete w;
        w = nullptr;
        SetActiveMatch(std::nullopt);
        Open();
        QVERIFY(ActiveMatch());
        QVERIFY(*ActiveMatch() == before);
        QVERIFY(Item("MenuEndMatch")->isEnabled());
        QCOMPARE(w->MatchWindow().Rows(), 16);
        QVERIFY(!w->MatchWindow().Cell(0, FormMatch::kImps).isEmpty());
        // File, End Match: the match and its file are gone; the next deal is the rubber's.
        Item("MenuEndMatch")->trigger();
        QVERIFY(!ActiveMatch());
        QVERIFY(!QFile::exists(MatchFile()));
        QVERIFY(!Item("MenuEndMatch")->isEnabled());
    }

    void aDamagedMatchFileIsToldAndTheGameGoesOn() {
        {
            QFile f(MatchFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"kestrel_match\": 1, \"boards\": [ {\"board\": 1");
        }
        Open();
        QVERIFY(!ActiveMatch());
        bool told = false;
        for (const QString& q : questions) told = told || q.contains("match file");
        QVERIFY(told);
        QVERIFY(!QFile::exists(MatchFile()));
        // The game goes on: a rubber hand is dealt and played.
        QMetaObject::invokeMethod(w, "MenuDeal_Click", Qt::QueuedConnection);
        PlayOutHand(*w);
        QVERIFY(G.HandNumber != 0);
        QCOMPARE(G.MatchBoard, 0);
    }
};

QTEST_MAIN(MatchWindowTest)
#include "match_window_test.moc"

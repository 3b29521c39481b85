// View > Progress: the charts of the user's decisions read from the hand library, the verdicts
// of a hand played at the table kept with it, and a hand he got wrong dealt again.
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>
#include <filesystem>
#include <map>
#include <vector>

#include "../hand_records.h"
#include "analysis/progress.h"
#include "core/cards.h"
#include "core/state.h"
#include "game/flow.h"
#include "game/hand_library.h"
#include "game/hand_record.h"
#include "table_helpers.h"
#include "ui/coach_worker.h"
#include "ui/form_progress.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

using namespace kestrel;
using namespace kestrel::ui;

namespace {

std::filesystem::path ConfigDir() {
    return qEnvironmentVariable("KESTREL_CONFIG_DIR").toStdString();
}

// `hands` hands of the user, each with a few calls and cards judged: the user gets better hand
// by hand, the rules and the expert stay as they are. Returns nothing; the library is closed.
void WriteJudgedLibrary(int hands) {
    HandLibrary library;
    QVERIFY(library.Open((ConfigDir() / kHandLibraryFile).string()).ok);
    std::vector<HandRecord> records;
    for (int i = 0; i < hands; ++i) {
        HandRecord r = test::Hand(100 + i, 1 + i % 4, 1 + (i / 4) % 4, 1 + i % 7, 1 + i % 5, 7 + i % 7);
        r.source = HandSource::Player;
        r.playedAt = "2026-01-01 10:00";
        records.push_back(r);
    }
    std::vector<long long> ids;
    QVERIFY(library.Add(records, nullptr, &ids));
    std::vector<Decision> decisions;
    unsigned seed = 12345;
    auto draw = [&seed](int percent) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 100) < percent;
    };
    for (int i = 0; i < hands; ++i) {
        const int skill = 45 + 45 * i / hands;  // from 45% to 90%
        auto add = [&](DecisionKind kind, int place) {
            Decision d;
            d.handId = ids[i];
            d.kind = kind;
            d.place = place;
            d.trick = place / 4 + 1;
            d.seat = South;
            d.choice = 1 + place;
            d.sound = draw(skill);
            d.verdict = d.sound ? "best" : "cost";
            if (kind != DecisionKind::Call) {
                d.rulesSound = draw(80);
                d.expertSound = draw(92);
            } else {
                d.verdict = d.sound ? "agreed" : "differed";
            }
            decisions.push_back(d);
        };
        add(DecisionKind::Call, 5);
        if (i % 3 == 0) add(DecisionKind::Call, 9);
        if (i % 4 == 1) add(DecisionKind::OpeningLead, 0);
        const bool declaring = i % 2 == 0;
        for (int t = 1; t <= 3; ++t)
            add(declaring ? DecisionKind::DeclarerPlay : DecisionKind::Defence, 4 * t + 1);
    }
    QVERIFY(library.AddDecisions(decisions));
}

void SaveShot(QWidget& w, const char* name) {
    QByteArray dir = qgetenv("KESTREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

QLineSeries* SeriesOf(QChartView* view, const char* name) {
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == name) return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

// The calls of the auction made before the seat to act now, in the order made.
std::vector<int> AuctionSoFar() {
    std::vector<int> calls;
    int seat = G.Dealer;
    for (int round = 1; round <= 7; ++round)
        for (int n = 0; n < 4; ++n, seat = NextPlayer(seat)) {
            if (seat == G.CurrentSeat && round == G.BidRound) return calls;
            calls.push_back(G.Calls[seat][round]);
        }
    return calls;
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

    MDIKSTR* w = nullptr;

    void OpenWindow() { w = OpenTestWindow(QSize(900, 760)); }

  private slots:
    void init() {
        ResetAllState();
        G.PauseAfterBid = G.PauseAfterAllBids = G.PauseAfterCard = G.PauseAfterTrick = 0;
        G.OneLevelMode = 2;
        std::filesystem::remove_all(ConfigDir());
        std::filesystem::create_directories(ConfigDir());
    }

    void cleanup() {
        delete w;
        w = nullptr;
    }

    void anEmptyLibrarySaysSoInWords() {
        OpenWindow();
        FormProgress form(*w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString text = form.findChild<QLabel*>("LabelProgress")->text();
        QVERIFY2(text.startsWith("No verdicts of your cards and calls are in the hand library yet."),
                 qPrintable(text));
        QVERIFY(!form.findChild<QChartView*>("ChartCalls")->isVisible());
        QVERIFY(!form.findChild<QPushButton*>("CommandDealAgain")->isEnabled());
    }

    void theChartsHoldEachKindsMovingAverage() {
        WriteJudgedLibrary(150);
        OpenWindow();
        QVERIFY(w->Library());
        const std::vector<Decision> decisions = w->Library()->Decisions();
        QVERIFY(decisions.size() >= 600);
        // Opened from the View menu, as the player opens it.
        FormProgress* shown = nullptr;
        QTimer::singleShot(0, this, [&] {
            shown = w->findChild<FormProgress*>("FormProgress");
            if (shown) shown->close();
        });
        w->findChild<QAction*>("MenuProgress")->trigger();
        QVERIFY(shown);
        FormProgress form(*w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.findChild<QLabel*>("LabelProgress")->text().contains("last 20 hands"));
        const std::pair<const char*, DecisionKind> charts[] = {
            {"ChartOpeningLead", DecisionKind::OpeningLead},
            {"ChartDeclarerPlay", DecisionKind::DeclarerPlay},
            {"ChartDefence", DecisionKind::Defence},
            {"ChartCalls", DecisionKind::Call}};
        for (const auto& [name, kind] : charts) {
            auto* view = form.findChild<QChartView*>(name);
            QVERIFY2(view && view->isVisible(), name);
            const std::vector<ProgressPoint> want = ProgressSeries(decisions, kind, kProgressWindow);
            QVERIFY(want.size() >= 35);
            QLineSeries* you = SeriesOf(view, "SeriesYou");
            QVERIFY2(you, name);
            QCOMPARE(you->count(), int(want.size()));
            for (int i = 0; i < you->count(); ++i) {
                QCOMPARE(you->at(i).x(), qreal(want[i].hand));
                QCOMPARE(you->at(i).y(), want[i].you);
            }
            QLineSeries* rules = SeriesOf(view, "SeriesRules");
            QLineSeries* expert = SeriesOf(view, "SeriesExpert");
            if (kind == DecisionKind::Call) {
                // A call is judged against the rules themselves: no reference lines.
                QVERIFY(!rules && !expert);
                continue;
            }
            QVERIFY(rules && expert);
            QCOMPARE(rules->count(), int(want.size()));
            QCOMPARE(expert->count(), int(want.size()));
            for (int i = 0; i < rules->count(); ++i) {
                QCOMPARE(rules->at(i).y(), *want[i].rules);
                QCOMPARE(expert->at(i).y(), *want[i].expert);
            }
            auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
            QVERIFY(x);
            QCOMPARE(x->max(), 150.0);
        }
        // The user got better: the last point of his calls is clearly above the first full window.
        QLineSeries* calls = SeriesOf(form.findChild<QChartView*>("ChartCalls"), "SeriesYou");
        QVERIFY(calls->at(calls->count() - 1).y() > calls->at(19).y() + 10);
        // The hands with a costly decision, the latest first.
        std::map<long long, bool> costly;
        for (const Decision& d : decisions)
            if (!d.sound) costly[d.handId] = true;
        auto* list = form.findChild<QListWidget*>("ListCostly");
        QCOMPARE(list->count(), int(costly.size()));
        QCOMPARE(list->item(0)->data(Qt::UserRole).toLongLong(), costly.rbegin()->first);
        QVERIFY(form.findChild<QPushButton*>("CommandDealAgain")->isEnabled());
        SaveShot(form, "progress");
    }

    // Two hands played at the table, the user's first call not the rules' own: each hand keeps
    // its own calls (none of the hand before) and the verdicts of its cards, and the second is
    // dealt again from Progress with the same cards, dealer and calls before the user's first.
    void aHandPlayedKeepsItsVerdictsAndIsDealtAgain() {
        OpenWindow();
        struct Played {
            long long id = 0;
            int number = 0, dealer = 0;
            int owner[53] = {};
            std::vector<int> start;
        };
        std::vector<Played> played;
        for (const auto& [number, dealer] : {std::pair{1234, South}, std::pair{1235, West}}) {
            Played p;
            p.number = number;
            p.dealer = dealer;
            G.HandNumber = number;
            G.ReplayHand = -1;
            G.KeepDealer = -1;
            G.Dealer = dealer;
            bool differed = false;
            QTest::mouseClick(&w->Hands(), Qt::LeftButton, {}, w->Hands().ImagePixels(0).center());
            PlayOutHand(*w, {}, [&](bool& acted) {
                if (differed || !G.AwaitingUser || !G.Dealing || G.PlayInProgress) return;
                differed = true;
                acted = true;
                p.start = AuctionSoFar();
                // Not the rules' call: a pass for a bid, the lowest bid for a pass.
                QPushButton* b = w->BidTable().Button(0);
                if (G.Calls[G.CurrentSeat][G.BidRound] == Pass)
                    for (int i = 3; i < 58; ++i)
                        if (w->BidTable().Button(i) && w->BidTable().Button(i)->isEnabled()) {
                            b = w->BidTable().Button(i);
                            break;
                        }
                QTest::mouseClick(b, Qt::LeftButton);
            });
            QVERIFY(differed);
            std::copy(G.CardOwner, G.CardOwner + 53, p.owner);
            HandFilter mine;
            mine.source = HandSource::Player;
            QCOMPARE(w->Library()->Count(mine), int(played.size()) + 1);
            p.id = w->Library()->At(mine, int(played.size()))->id;
            // The calls are kept at once: South's calls of this hand, in order, the first not
            // the rules' own.
            std::vector<int> souths;
            for (int round = 1; round <= 7; ++round)
                if (G.Calls[South][round] >= 0) souths.push_back(G.Calls[South][round]);
            auto ofHand = [&](bool ofCalls) {
                std::vector<Decision> out;
                for (const Decision& d : w->Library()->Decisions())
                    if (d.handId == p.id && (d.kind == DecisionKind::Call) == ofCalls)
                        out.push_back(d);
                return out;
            };
            const std::vector<Decision> calls = ofHand(true);
            QCOMPARE(calls.size(), souths.size());
            for (std::size_t i = 0; i < calls.size(); ++i) QCOMPARE(calls[i].choice, souths[i]);
            QVERIFY(!calls.front().sound);
            QCOMPARE(calls.front().verdict, std::string("differed"));
            // The cards' verdicts follow as they are judged, one for each card the user played.
            QVERIFY(G.Declarer != 0);
            QTRY_VERIFY_WITH_TIMEOUT(w->Coach().Idle(), 180000);
            int judged = 0;
            for (const auto& [index, j] : w->Coach().Verdicts())
                if (w->Coach().CaptureAt(index)->user && j.verdict != CardVerdictKind::None) ++judged;
            QVERIFY(judged >= 13);
            QTRY_COMPARE(int(ofHand(false).size()), judged);
            for (const Decision& d : ofHand(false)) {
                QVERIFY(d.seat == South || (d.seat == North && G.Declarer == South));
                QVERIFY(d.rulesSound.has_value());
                QVERIFY(d.expertSound.has_value());
                QCOMPARE(d.kind == DecisionKind::OpeningLead, d.place == 0);
            }
            played.push_back(p);
        }
        // Deal again the first hand from Progress.
        FormProgress form(*w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = form.findChild<QListWidget*>("ListCostly");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->data(Qt::UserRole).toLongLong(), played[1].id);
        QCOMPARE(list->item(1)->data(Qt::UserRole).toLongLong(), played[0].id);
        QVERIFY(list->item(0)->text().startsWith("Hand # 1235, dealer West"));
        QVERIFY(played[1].start.size() == 3);
        list->setCurrentRow(0);
        G.Dealer = North;
        G.HandNumber = 1;
        std::vector<int> start;
        bool ended = false, asked = false;
        connect(w, &MDIKSTR::HandEnded, this, [&ended] { ended = true; }, Qt::SingleShotConnection);
        w->Host().idleHook = [&] {
            // The user's first turn: the calls before it, then the hand ends.
            if (!asked && G.AwaitingUser && G.Dealing) {
                asked = true;
                start = AuctionSoFar();
            }
            if (asked) G.CloseRequested = -1;
        };
        QTest::mouseClick(form.findChild<QPushButton*>("CommandDealAgain"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QTRY_VERIFY(ended);
        w->Host().idleHook = nullptr;
        G.CloseRequested = 0;
        QVERIFY(asked);
        QCOMPARE(G.HandNumber, 1235);
        QCOMPARE(G.Dealer, West);
        QVERIFY(std::equal(G.CardOwner + 1, G.CardOwner + 53, played[1].owner + 1));
        QCOMPARE(start, played[1].start);
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "progress_test.moc"

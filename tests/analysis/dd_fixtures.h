// Deals whose double-dummy values are known by construction, shared by the analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/double_dummy.h"
#include "game/pbn.h"

namespace kestrel::test {

// South holds the top three or four cards of every suit and each defender holds three or four
// of every suit: North-South win all 13 tricks in every strain, East-West none.
inline const char* kAllTopCards =
    "N:2.5432.5432.5432 6543.876.876.876 AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9";

// South AQ of spades, East Kx: the spade finesse (North's lone club ace the entry to lead
// towards the AQ) brings 13 tricks in No Trump; the ace played under the lead gives one away.
inline const char* kFinesse =
    "N:5432.5432.5432.A K6.T98.T98.65432 AQ.AKQJ.AKQJ.KQJ JT987.76.76.T987";

// The same with the king of spades behind the ace-queen (West Kx): the finesse loses.
inline const char* kFinesseOffside =
    "N:5432.5432.5432.A JT987.T98.T98.65 AQ.AKQJ.AKQJ.KQJ K6.76.76.T987432";

// 7NT by South where South plays the ace of spades on North's lead in trick 3 (the one card
// that costs a trick) and East's king takes the last trick.
inline const char* kFinessePlay =
    "H7 H2 H8 HA  CJ C7 CA C2  S2 S6 SA S7  CK C8 S3 C3  CQ C9 S4 C4  HK H6 H3 H9 "
    "HQ D6 H4 HT  HJ D7 H5 C5  DA S8 D2 D8  DK S9 D3 D9  DQ ST D4 DT  DJ SJ D5 C6 "
    "SQ CT S5 SK";

inline DealRecord Record(const char* deal, int declarer, int level, int strain, const std::string& play = "") {
    DealRecord r;
    ParseResult ok = ParseDeal(deal, r.owner);
    EXPECT_TRUE(ok.ok) << ok.error;
    r.dealer = declarer;
    r.declarer = declarer;
    r.level = level;
    r.strain = strain;
    ok = ParseCards(play, r.play);
    EXPECT_TRUE(ok.ok) << ok.error;
    return r;
}

}  // namespace kestrel::test

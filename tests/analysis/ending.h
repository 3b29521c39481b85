// Endings of a hand for the card player's and the coach's tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "analysis/expert_play.h"
#include "core/cards.h"
#include "test_util.h"

namespace kestrel::test {

// An ending: every card not named is played. Cards are given as (seat, code).
inline ExpertView Ending(std::initializer_list<std::pair<int, const char*>> cards, int trump, int leader,
                  std::initializer_list<const char*> trick, int declarer, int level, int declarerTricks,
                  int defenderTricks) {
    ExpertView v;
    v.position.trump = trump;
    v.position.leader = leader;
    for (const auto& [seat, code] : cards) v.position.owner[Card(code)] = v.dealt[Card(code)] = seat;
    int seat = leader;
    for (const char* code : trick) {
        v.position.trick.push_back(Card(code));
        v.dealt[Card(code)] = seat;
        seat = NextPlayer(seat);
    }
    v.declarer = declarer;
    v.level = level;
    v.declarerTricks = declarerTricks;
    v.defenderTricks = defenderTricks;
    v.seed = 7;
    return v;
}

}  // namespace kestrel::test

#!/usr/bin/env bash
# Self-play speed of the current build against a fixed earlier commit, in one run on the same
# machine: builds the earlier commit's kestrel-cli with the same build type as the current one
# (under build/bench-baseline, so ccache and ninja make later runs cheap), checks that both play
# the same hands identically, then plays the same hands with each in turn, ROUNDS times, and
# prints the median hands per second of each and their ratio.
# Usage: bench/selfplay_speedup.sh [current-kestrel-cli, from the top of the checkout];
# HANDS, ROUNDS and BASELINE override the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."  # paths below are from the top of the checkout

CURRENT=${1:-build/default/kestrel-cli}
BASELINE=${BASELINE:-63a40d4}
HANDS=${HANDS:-3000}
ROUNDS=${ROUNDS:-5}
OUT=build/bench-baseline

unavailable() {
    echo "selfplay_speedup_ratio unavailable: $*"
    exit 0
}

[ -x "$CURRENT" ] || unavailable "no $CURRENT: build the current tree first"
command -v git >/dev/null || unavailable "git is not installed"
git rev-parse --git-dir >/dev/null 2>&1 || unavailable "not a git checkout, so there is no history to build $BASELINE from"
commit=$(git rev-parse --verify --quiet "$BASELINE^{commit}") ||
    unavailable "commit $BASELINE is not in this checkout's history (a shallow clone?)"

# The same build type as the current build, read from its cache.
cache=$(dirname "$CURRENT")/CMakeCache.txt
type=RelWithDebInfo
if [ -f "$cache" ]; then
    type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
fi

# The earlier commit's sources, extracted once per commit.
if [ "$(cat "$OUT/commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$OUT"
    mkdir -p "$OUT/src"
    git archive "$commit" | tar -x -C "$OUT/src"
    echo "$commit" > "$OUT/commit"
fi
if [ ! -f "$OUT/build/build.ninja" ]; then
    cmake -S "$OUT/src" -B "$OUT/build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
        -DKESTREL_GUI=OFF -DKESTREL_TESTS=OFF -DKESTREL_BENCH=OFF >/dev/null ||
        unavailable "the baseline $BASELINE did not configure"
fi
cmake --build "$OUT/build" --target kestrel-cli >/dev/null || unavailable "the baseline $BASELINE did not build"
base="$OUT/build/kestrel-cli"

# Same hands, same play: otherwise the speeds are not comparable.
if [ "$("$base" selfplay --from 1 --count 200 --signature)" = "$("$CURRENT" selfplay --from 1 --count 200 --signature)" ]; then
    echo "selfplay_same_play_as_baseline yes"
else
    echo "selfplay_same_play_as_baseline NO (the ratio below compares different play)"
fi

# Hands per second as the program reports it: "N hands in T s, H hands per second".
rate() { "$1" selfplay --from 1 --count "$HANDS" | awk 'NR == 1 { print $(NF - 3) }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

base_rates=()
cur_rates=()
for ((r = 1; r <= ROUNDS; ++r)); do
    # Alternate which goes first, so a slow spell of the machine falls on both alike.
    if ((r % 2)); then
        base_rates+=("$(rate "$base")")
        cur_rates+=("$(rate "$CURRENT")")
    else
        cur_rates+=("$(rate "$CURRENT")")
        base_rates+=("$(rate "$base")")
    fi
done
b=$(printf '%s\n' "${base_rates[@]}" | median)
c=$(printf '%s\n' "${cur_rates[@]}" | median)
echo "selfplay_build_type $type, $HANDS hands from hand 1, median of $ROUNDS alternated rounds"
echo "selfplay_baseline_hands_per_second $(printf '%.0f' "$b") ($BASELINE)"
echo "selfplay_current_hands_per_second $(printf '%.0f' "$c")"
echo "selfplay_speedup_ratio $(awk -v b="$b" -v c="$c" 'BEGIN { printf "%.2f", c / b }') (goal >= 2.0)"

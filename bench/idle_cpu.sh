#!/usr/bin/env bash
# Start-up time, idle processor use and idle wake-ups of the game window, under a virtual X
# server. Needs the GUI build (build/default/kestrel), xvfb-run and xdotool.
# Prints:
#  - the time from start to the first shown window over 10 starts (each with a settings file
#    of the defaults that does not offer the walk-through), their median and the 10 values;
#  - after a deal (a click on the deck; South deals, so the game waits for the user's call),
#    the voluntary context switches of the game's main thread (and of all its threads) over
#    10 seconds of waiting for the call;
#  - the same while waiting for a card (the user passes with Enter until the play starts;
#    without Show Computer Play, Enter does not play a card, so the hand waits for one), and
#    the processor time the program used over those 10 seconds.
set -euo pipefail

BIN=${1:-build/default/kestrel}
[ -x "$BIN" ] || { echo "no $BIN: build with the GUI first" >&2; exit 1; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
    { echo "needs xvfb-run and xdotool" >&2; exit 1; }

if [ -z "${KESTREL_IDLE_INNER:-}" ]; then
    export KESTREL_IDLE_INNER=1
    # -noreset: the server must not reset between two starts (when its last client has gone),
    # or a start that connects during the reset fails.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

clk=$(getconf CLK_TCK)
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A settings folder with the default settings, the walk-through not offered.
fresh_home() {
    rm -rf "$work/home"
    mkdir -p "$work/home/.config/Kestrel"
    printf '%s\r\n' '"","","",0' '0,0,0,0,""' '2159,-1,-1,-1,-1' '50,150,50,150,16711680' \
        '-1,0,0,0' '0,0' '2,2,2,2' '-1,-1' '0,0,0,0' '0,0,0' '0,0,0,0' '0,0,0' '0,0,7' \
        '57,0,0,1' '0,3000,4500' '0,0,0,0' '0,0,0,0' '0,0,0,0' >"$work/home/.config/Kestrel/kstr.ini"
}
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"

# Start-up: from the start of the process to its main window mapped on the screen, looked for
# every few milliseconds.
times=()
for _ in $(seq 1 10); do
    fresh_home
    start=$(date +%s%N)
    "$BIN" &
    pid=$!
    until xdotool search --onlyvisible --name '^Kestrel$' >/dev/null 2>&1; do
        # A program that ended, or no window after 20 s, ends the measurement instead of waiting
        # for ever.
        if ! kill -0 "$pid" 2>/dev/null || (( $(date +%s%N) - start > 20000000000 )); then
            echo "startup failed: no window from $BIN" >&2
            exit 1
        fi
        sleep 0.002
    done
    shown=$(date +%s%N)
    times+=($(( (shown - start) / 1000000 )))
    kill "$pid"; wait "$pid" 2>/dev/null || true
    pid=
    sleep 0.3
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "startup_ms ${times[*]}"
echo "startup_median_ms $(( (sorted[4] + sorted[5]) / 2 ))"

fresh_home
"$BIN" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name '^Kestrel$' | head -1)

# Voluntary context switches: of the main thread, and summed over the threads.
switches_main() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status"; }
switches_all() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Prints the wake-ups per second of the next 10 seconds under the given name.
wakeups() {
    local m0 a0 m1 a1
    m0=$(switches_main); a0=$(switches_all)
    sleep 10
    m1=$(switches_main); a1=$(switches_all)
    awk -v d=$((m1 - m0)) -v n="$1" 'BEGIN { printf "idle_wakeups_per_second_%s %.1f\n", n, d / 10 }'
    awk -v d=$((a1 - a0)) -v n="$1" 'BEGIN { printf "idle_wakeups_per_second_%s_all_threads %.1f\n", n, d / 10 }'
}

# Deal: the deck lies in the middle of the card table. South deals the first hand and calls
# first.
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2 + 10)) click 1
sleep 3
wakeups call

# The user's calls (Pass has the focus) until the play waits for his card.
for _ in $(seq 1 10); do
    xdotool key --window "$wid" Return || true
    sleep 1.5
done
sleep 3
before=$(cpu)
wakeups card
after=$(cpu)
ticks=$((after - before))
echo "idle_cpu_ms_over_10s $(( ticks * 1000 / clk ))"
echo "idle_cpu_percent $(awk -v t="$ticks" -v c="$clk" 'BEGIN { printf "%.2f", t / c / 10 * 100 }')"
if [ -n "${KESTREL_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
    import -window root "$KESTREL_SCREENSHOT_DIR/idle_wait.png" 2>/dev/null || true
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and idle cost of the desktop program, side by side with a bare Qt
# window of 81 line edits, on a virtual X server without a window manager.
#   bench/startup.sh BIN_DIR [RUNS]
# Prints each program's median and range of the time from start to its
# window being mapped and visible, their ratio, and the CPU time Gridmere uses
# in 2 s of idling after a Load dialog was opened and cancelled.
set -euo pipefail
bin=$1
runs=${2:-10}
if [ -z "${DISPLAY:-}" ] || [ "${STARTUP_BENCH_UNDER_XVFB:-}" != 1 ]; then
  export STARTUP_BENCH_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$0" "$@"
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Milliseconds from the start of the program until a visible window with the
# title appears; polls every few milliseconds.
time_to_window() {
  local title=$1 program=$2 start pid elapsed
  start=$(now_ms)
  "$program" >/dev/null 2>>"${STARTUP_BENCH_LOG:-/dev/null}" &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; echo "$program ended with status $? before its window showed" >&2; exit 1
    fi
    sleep 0.003
  done
  elapsed=$(($(now_ms) - start))
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$elapsed"
}

summary() { sort -n | awk '{a[NR]=$1} END {printf "%d %d %d", a[int((NR+1)/2)], a[1], a[NR]}'; }

bare=() gridmere=()
for _ in $(seq "$runs"); do
  bare+=("$(time_to_window '^Bare Window$' "$bin/bare_window")")
  gridmere+=("$(time_to_window '^Gridmere V' "$bin/gridmere")")
done
read -r bm blo bhi <<<"$(printf '%s\n' "${bare[@]}" | summary)"
read -r gm glo ghi <<<"$(printf '%s\n' "${gridmere[@]}" | summary)"
echo "window visible after (median, range over $runs runs):"
echo "  bare Qt window  $bm ms ($blo-$bhi)"
echo "  gridmere        $gm ms ($glo-$ghi)"
awk -v g="$gm" -v b="$bm" 'BEGIN {printf "  ratio gridmere / bare: %.2f\n", g / b}'

# Idle after a dialog: open Load, cancel it, then count CPU ticks for 2 s.
"$bin/gridmere" >/dev/null 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gridmere V' | head -n 1)
xdotool windowfocus --sync "$win"
xdotool key F2; sleep 1; xdotool key Escape; sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks); sleep 2; after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN {printf "idle after a Load dialog: %.0f ms CPU in 2 s (%.1f%% of a core)\n", 1000 * t / hz, 100 * t / hz / 2}'
kill "$pid"; wait "$pid" 2>/dev/null || true

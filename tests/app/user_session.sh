#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Uses the real program on a virtual X server without a window manager, as a
# new user would, through X key and mouse events:
#  - started with a file-size limit and standard error in a file, it runs;
#  - a digit typed into the first cell after clicking its middle stays there;
#  - F5 pressed right after Load reaches the Run command;
#  - Save Screen writes what the grid shows.
# Usage: user_session.sh BIN_DIR PUZZLE_FILE
set -euo pipefail
puzzle=$2
source "$(dirname "$0")/x11_session.sh"
on_xvfb "$0" "$@"
# The program in a folder of the test's own, where it keeps its templates;
# HOME, where it would keep them in an unwritable folder, is the test's too.
test_folder "$1"

# 1. A toolkit warning at start-up (no XDG_RUNTIME_DIR) written to a file
#    under a file-size limit of 0 must not kill the program.
bash -c 'ulimit -f 0; exec env -u XDG_RUNTIME_DIR "$0" 2>"$1"' "$bin/gridmere" "$work/stderr" &
limited=$!
win=$(first_window '^Gridmere V') || { echo "FAIL: no window under a file-size limit"; exit 1; }
xdotool windowfocus --sync "$win"
xdotool key F4
timeout 10 tail --pid="$limited" -f /dev/null || { echo "FAIL: F4 did not end the program"; exit 1; }
status=0
wait "$limited" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status under a file-size limit"; exit 1; }
echo "ok: starts under a file-size limit"

# 2. The session.
"$bin/gridmere" &
pid=$!
win=$(first_window '^Gridmere V')
xdotool windowfocus --sync "$win"
has_focus "$win" || { echo "FAIL: the window never took the focus"; exit 1; }
# The client area is 304 pixels high below the menu bar; the first cell's
# middle lies 22 pixels across and 50 down in it.
eval "$(xdotool getwindowgeometry --shell "$win")"
menu=$((HEIGHT - 304))
xdotool mousemove --window "$win" 22 $((menu + 50)) click 1
xdotool type --delay 50 5

save_screen() {
  answer_file_dialog F3 '^Save As$' "$1" || exit 1
  timeout 10 bash -c "until [ -s '$1' ]; do sleep 0.1; done" || {
    echo "FAIL: Save Screen wrote no $1"; exit 1; }
}
save_screen "$work/typed.txt"
first=$(head -c 1 "$work/typed.txt")
[ "$first" = 5 ] || { echo "FAIL: the clicked cell shows '$first', not the 5 typed"; exit 1; }
echo "ok: a digit typed into a clicked cell"

answer_file_dialog F2 '^Open$' "$puzzle" || exit 1
has_focus "$win" || { echo "FAIL: the window did not get the focus back after Load"; exit 1; }
xdotool key F5
save_screen "$work/solved.txt"
if grep -q 0 "$work/solved.txt"; then
  echo "FAIL: F5 right after Load did not solve the puzzle:"; cat "$work/solved.txt"; exit 1
fi
echo "ok: F5 right after Load"

xdotool key F4
timeout 10 tail --pid="$pid" -f /dev/null || { echo "FAIL: F4 did not end the program"; exit 1; }
pid=
echo "ok"

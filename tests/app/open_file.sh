#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program with a file on its command line, as the desktop
# does when the user opens a puzzle file, on a virtual X server without a
# window manager:
#  - `gridmere daily.sdk` (a name relative to the working folder) shows the
#    window with the puzzle loaded; Save Screen writes it;
#  - `gridmere missing.txt` shows the window with its error box over it, and
#    once the box is closed the grid is empty.
# Usage: open_file.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/x11_session.sh"
on_xvfb "$0" "$@"
test_folder "$1"

# Saves the grid through Save Screen into $1 and waits for the file.
save_screen() {
  answer_file_dialog F3 '^Save As$' "$1" || exit 1
  timeout 10 bash -c "until [ -s '$1' ]; do sleep 0.1; done" || {
    echo "FAIL: Save Screen wrote no $1"; exit 1; }
}

quit() {
  xdotool key F4
  timeout 10 tail --pid="$pid" -f /dev/null || { echo "FAIL: F4 did not end the program"; exit 1; }
  pid=
}

# The puzzle as an .sdk file and as the program saves it.
puzzle=53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79
{
  printf '#Afrom a newspaper\r\n'
  for row in 0 1 2 3 4 5 6 7 8; do printf '%s\r\n' "${puzzle:$((row * 9)):9}"; done
} >"$work/daily"$'\xe9'.sdk
expected=$(for row in 0 1 2 3 4 5 6 7 8; do
  line=${puzzle:$((row * 9)):9}
  line=${line//./0}
  printf '%s \r\n' "$(sed 's/./& /g; s/ $//' <<<"$line")"
done)

# 1. A puzzle file named on the command line.
# The name is not UTF-8 (Latin-1 "dailyé.sdk"), as names from old archives are.
(cd "$work" && exec "$bin/gridmere" "daily"$'\xe9'.sdk) &
pid=$!
win=$(first_window '^Gridmere V') || { echo "FAIL: no window for gridmere daily.sdk"; exit 1; }
xdotool windowfocus --sync "$win"
has_focus "$win" || { echo "FAIL: the window never took the focus"; exit 1; }
save_screen "$work/loaded.txt"
if [ "$(cat "$work/loaded.txt")" != "$expected" ]; then
  echo "FAIL: gridmere daily.sdk shows another grid:"; cat "$work/loaded.txt"; exit 1
fi
quit
echo "ok: gridmere FILE loads the file"

# 2. A file that cannot be read: the window, its error box over it, an empty grid.
"$bin/gridmere" "$work/missing.txt" &
pid=$!
win=$(first_window '^Gridmere V') || { echo "FAIL: no window for a missing file"; exit 1; }
box=$(first_window '^Error$') || { echo "FAIL: no error box for a missing file"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win" | sed 's/^/WIN_/')"
eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
middle_x=$((BOX_X + BOX_WIDTH / 2))
middle_y=$((BOX_Y + BOX_HEIGHT / 2))
if [ "$middle_x" -lt "$WIN_X" ] || [ "$middle_x" -gt $((WIN_X + WIN_WIDTH)) ] ||
  [ "$middle_y" -lt "$WIN_Y" ] || [ "$middle_y" -gt $((WIN_Y + WIN_HEIGHT)) ]; then
  echo "FAIL: the error box at $BOX_X,$BOX_Y is not over the window at $WIN_X,$WIN_Y"; exit 1
fi
xdotool windowfocus --sync "$box"
xdotool key Return
window_gone '^Error$' || { echo "FAIL: the error box did not close"; exit 1; }
xdotool windowfocus --sync "$win"
has_focus "$win" || { echo "FAIL: the window did not take the focus"; exit 1; }
save_screen "$work/empty.txt"
zeros=$(for row in 1 2 3 4 5 6 7 8 9; do printf '0 0 0 0 0 0 0 0 0 \r\n'; done)
if [ "$(cat "$work/empty.txt")" != "$zeros" ]; then
  echo "FAIL: after a missing file the grid is not empty:"; cat "$work/empty.txt"; exit 1
fi
quit
echo "ok: an unreadable file gives its error box over an empty grid"

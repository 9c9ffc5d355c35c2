#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X server and checks what the desktop
# sees: the main window's own title, the program's name in WM_CLASS, and that
# F4 ends the program with status 0. Both name the program with its version,
# as do the terminal's messages.
# Usage: window_title.sh BIN_DIR CAPTION
set -euo pipefail
caption=$2
source "$(dirname "$0")/x11_session.sh"
on_xvfb "$0" "$@"
test_folder "$1"

"$bin/gridmere" &
pid=$!

# The visible window whose title starts with the program's name.
win=$(first_window '^Gridmere')
name=$(xdotool getwindowname "$win")
class=$(xprop -id "$win" WM_CLASS)
echo "title: $name"
echo "$class"
[ "$name" = "$caption" ] || { echo "FAIL: window title is '$name'"; exit 1; }
[[ "$class" == *"\"$caption\"" ]] || { echo "FAIL: program name is not $caption"; exit 1; }

xdotool windowfocus --sync "$win"
has_focus "$win" || { echo "FAIL: the window never took the focus"; exit 1; }
xdotool key F4
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "FAIL: F4 did not end the program"; exit 1; }
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }

message=$("$bin/gridmere" --no-such-option 2>&1 || true)
echo "$message"
grep -qxF "$caption: Unknown option 'no-such-option'." <<<"$message" ||
    { echo "FAIL: the unknown option's message does not start with $caption"; exit 1; }
echo "ok"

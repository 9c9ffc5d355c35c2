#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual X server with its own session bus and
# accessibility bus, then reads and drives it as a screen reader user would.
# Usage: accessibility.sh BIN_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
if [ -z "${DISPLAY:-}" ] || [ "${A11Y_UNDER_XVFB:-}" != 1 ]; then
  export A11Y_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 800x600x24 -noreset" dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
export HOME=$work
launcher=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
gdbus wait --session --timeout 10 org.a11y.Bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
"$bin/gridmere" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gridmere V' | head -n 1)
xdotool windowfocus --sync "$win"
/usr/bin/python3 "$here/accessibility.py"

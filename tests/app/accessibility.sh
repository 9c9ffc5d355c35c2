#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual X server with its own session bus and
# accessibility bus, then reads and drives it as a screen reader user would.
# Usage: accessibility.sh BIN_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"
on_xvfb dbus-run-session -- "$0" "$@"
work=$(mktemp -d)
export HOME=$work
unset XDG_CONFIG_HOME XDG_DATA_HOME
bin=$work/bin
private_program "$1" "$bin"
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
win=$(first_window '^Gridmere V')
xdotool windowfocus --sync "$win"
/usr/bin/python3 "$here/accessibility.py"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's command line answered on a console without a display:
#  - `gridmere --help` lists --version and exits 0;
#  - `gridmere a b` says the window opens one file and exits 2;
#  - `gridmere` says there is no display and exits 1, at once.
# Usage: command_line.sh BIN_DIR
set -uo pipefail
gridmere="$1/gridmere"
export HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME
export LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=
status=0

# check NAME EXPECTED_STATUS PATTERN ARGS...: the run's exit status and a line
# of its output.
check() {
  local name=$1 expected=$2 pattern=$3
  shift 3
  local output code
  output=$(timeout 20 "$gridmere" "$@" 2>&1)
  code=$?
  if [ "$code" != "$expected" ]; then
    echo "FAIL: $name exited $code, expected $expected"; echo "$output"; status=1
  elif ! grep -q -- "$pattern" <<<"$output"; then
    echo "FAIL: $name printed no '$pattern'"; echo "$output"; status=1
  fi
}

check help 0 '--version' --help
check version 0 '^gridmere [0-9]' --version
check "two files" 2 'opens one file, but 2 were given' a.txt b.txt
check "unknown option" 1 'Unknown option' --frobnicate
check "no display" 1 'no display to show the window on'
# Nothing was kept of a window that never opened.
if [ -e "$HOME/.local/share/gridmere/session" ]; then
  echo "FAIL: a run without a window wrote a session"; status=1
fi
exit "$status"

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the real program on a virtual X server.

# Runs the command (the calling script again, with any wrapper before it) on a
# virtual X server of its own, unless the script already runs on one:
#   on_xvfb "$0" "$@"   or   on_xvfb dbus-run-session -- "$0" "$@"
# The server keeps running when the last client disconnects (-noreset), as the
# tests start and end the program more than once.
on_xvfb() {
  if [ -z "${DISPLAY:-}" ] || [ "${GRIDMERE_ON_XVFB:-}" != 1 ]; then
    export GRIDMERE_ON_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$@"
  fi
}

# The first visible window whose title matches the pattern, waiting up to 20 s;
# fails when none shows. The list is read whole: head would break the pipe
# under pipefail.
first_window() {
  local wins
  wins=$(timeout 20 xdotool search --sync --onlyvisible --name "$1") || return 1
  echo "${wins%%$'\n'*}"
}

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

# Waits up to 10 s until no visible window's title matches the pattern.
window_gone() {
  local deadline=$((SECONDS + 10))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Waits up to 10 s until the window has the keyboard focus: without a window
# manager only the program itself gives it back, after a dialog has closed.
has_focus() {
  local deadline=$((SECONDS + 10))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Answers the file dialog that the key opens (its title matches the pattern)
# with the name, and waits until it has closed.
answer_file_dialog() {
  local key=$1 title=$2 name=$3 dialog
  xdotool key "$key"
  dialog=$(first_window "$title") || { echo "FAIL: $key opened no file dialog"; return 1; }
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 10 "$name"
  xdotool key Return
  window_gone "$title" || { echo "FAIL: the file dialog did not close"; return 1; }
}

# Sets up the test's own folder $work, removed at exit, with HOME in it and
# the program in $bin (private_program); a program started as $pid is ended
# at exit.
test_folder() {
  work=$(mktemp -d)
  pid=
  trap end_test EXIT
  bin=$work/bin
  private_program "$1" "$bin"
  export HOME=$work/home
  unset XDG_CONFIG_HOME XDG_DATA_HOME
  mkdir -p "$HOME"
}

end_test() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}

# Copies the program and its help file into the folder (hard links where the
# file system allows): the mail templates that it creates beside itself then
# land in the test's folder, not in the build tree.
private_program() {
  local bin=$1 folder=$2 file
  mkdir -p "$folder"
  for file in gridmere Gridmere.chm; do
    ln -f "$bin/$file" "$folder/$file" 2>/dev/null || cp "$bin/$file" "$folder/$file"
  done
}

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the keyring tests against a real Secret Service: a private session bus
# with a gnome-keyring-daemon of its own, unlocked with a throw-away password,
# and HOME in a fresh folder. Usage: keyring.sh <test program>
set -eu
binary=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
dbus-run-session -- sh -c '
    echo throw-away | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
    daemon=$!
    trap "kill $daemon 2>/dev/null; wait $daemon 2>/dev/null" EXIT
    gdbus wait --session --timeout 10 org.freedesktop.secrets
    status=0
    "$0" --gtest_filter="RealKeyring.*" || status=$?
    exit $status
' "$binary"

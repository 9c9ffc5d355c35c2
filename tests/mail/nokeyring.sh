#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the keyring tests with no session bus at all, then checks that nothing
# was written under the fresh HOME and no file in the runtime folder (the
# password must not land in a file). Usage: nokeyring.sh <test program>
set -eu
binary=$1
home=$(mktemp -d)
runtime=$(mktemp -d)
trap 'rm -rf "$home" "$runtime"' EXIT
env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$runtime" "$binary" --gtest_filter="NoKeyring.*"
left=$(find "$home" -mindepth 1; find "$runtime" -type f)
if [ -n "$left" ]; then
    echo "Written by the test:" >&2
    echo "$left" >&2
    exit 1
fi

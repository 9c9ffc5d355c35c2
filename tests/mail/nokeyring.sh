#!/bin/sh
# Runs the keyring tests with no session bus at all, then checks that nothing
# was written under the fresh HOME (the password must not land in a file).
# Usage: nokeyring.sh <test program>
set -eu
binary=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -i PATH="$PATH" HOME="$home" "$binary" --gtest_filter="NoKeyring.*"
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
    echo "Written under HOME:" >&2
    echo "$left" >&2
    exit 1
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A puzzle save that hits a file-size limit or a full disk must report the file
# and the system's reason, leave the old file byte for byte and leave no
# temporary file behind. The second argument picks the check: "limit" or
# "full-disk". The full disk needs a small tmpfs; where none can be mounted the
# check exits with 77, which ctest reports as skipped.
set -u
probe=$1
check=$2
work=$(mktemp -d)
mnt=""
cleanup() {
    if [ -n "$mnt" ]; then umount "$mnt"; rmdir "$mnt"; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'old puzzle\r\n' > "$work/old"

# folder, expected reason, expected folder listing
expect_refused() {
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    grep -qxF "Cannot write file $1/puzzle.txt:" "$work/err" || fail "message: $(cat "$work/err")"
    grep -qxF "$2." "$work/err" || fail "reason: $(cat "$work/err")"
    cmp -s "$1/puzzle.txt" "$work/old" || fail "the old file changed"
    [ "$(ls -A "$1" | tr '\n' ' ')" = "$3" ] || fail "files left: $(ls -A "$1")"
}

full_disk() {
    mnt=$(mktemp -d)
    if ! mount -t tmpfs -o size=16k tmpfs "$mnt" 2>/dev/null; then
        rmdir "$mnt"
        mnt=""
        echo "full disk: skipped, tmpfs cannot be mounted here"
        exit 77
    fi
    cp "$work/old" "$mnt/puzzle.txt"
    dd if=/dev/zero of="$mnt/filler" bs=1k count=64 2>/dev/null
    "$probe" "$mnt/puzzle.txt" 2> "$work/err"
    status=$?
    expect_refused "$mnt" "No space left on device" "filler puzzle.txt "
    echo "full disk: ok"
}

file_size_limit() {
    # Without a limit the probe saves, so the failures below are the limit's.
    mkdir "$work/free"
    cp "$work/old" "$work/free/puzzle.txt"
    "$probe" "$work/free/puzzle.txt" || fail "plain save failed"
    [ "$(stat -c %s "$work/free/puzzle.txt")" = 180 ] || fail "plain save is not 180 bytes"

    mkdir "$work/limit"
    cp "$work/old" "$work/limit/puzzle.txt"
    # The message goes through a pipe: a file would meet the limit too.
    message=$( (ulimit -f 0; "$probe" "$work/limit/puzzle.txt") 2>&1 )
    status=$?
    printf '%s\n' "$message" > "$work/err"
    expect_refused "$work/limit" "File too large" "puzzle.txt "
    echo "file-size limit: ok"
}

case $check in
limit) file_size_limit ;;
full-disk) full_disk ;;
*) fail "unknown check $check" ;;
esac

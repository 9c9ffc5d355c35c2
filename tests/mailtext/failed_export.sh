#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An export that hits a file-size limit, or whose templates cannot be read,
# reports it and leaves the chosen file byte for byte, with no temporary file
# left behind.
set -u
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/app" "$work/out"
cp "$probe" "$work/app/gridmere"
app=$work/app
"$app/gridmere" prepare || fail "prepare failed"
printf 'an older message\r\n' > "$work/old"
cp "$work/old" "$work/out/message.txt"

# A text before the grid of 3000 bytes meets a limit of 1024 bytes part-way.
head -c 3000 /dev/zero | tr '\0' 'x' > "$app/s2.sys"
message=$( (ulimit -f 1; "$app/gridmere" export "$work/out/message.txt") 2>&1 )
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$message" = "Cannot write file $work/out/message.txt:
File too large." ] || fail "message: $message"
cmp "$work/out/message.txt" "$work/old" || fail "the old file changed"
[ "$(ls -A "$work/out")" = "message.txt" ] || fail "files left: $(ls -A "$work/out")"

# Without the limit the same export succeeds, so the limit made it fail.
"$app/gridmere" export "$work/out/message.txt" || fail "plain export failed"
[ "$(stat -c %s "$work/out/message.txt")" = $((3000 + 2 + 9 * 20 + 19)) ] || fail "plain export size"

# A missing template: the error names it and the chosen file is untouched.
cp "$work/old" "$work/out/message.txt"
rm "$app/s3.sys"
message=$("$app/gridmere" export "$work/out/message.txt" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "missing template: exit status $status"
[ "$message" = "Cannot open file $app/s3.sys" ] || fail "missing template: $message"
cmp "$work/out/message.txt" "$work/old" || fail "missing template: the chosen file changed"
echo ok

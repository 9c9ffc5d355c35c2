#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program keeps its mail templates beside its executable, whatever the
# working directory: it creates the missing ones with their default contents at
# start-up and leaves present ones byte for byte.
set -u
probe=$1
defaults=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/app" "$work/elsewhere"
cp "$probe" "$work/app/gridmere"
app=$work/app
cd "$work/elsewhere"
printf 'decoy\r\n' > s2.sys

# First start: the three defaults appear beside the program, nothing else.
"$app/gridmere" prepare || fail "first start failed"
for f in s1.sys s2.sys s3.sys; do
    cmp "$app/$f" "$defaults/$f" || fail "$f differs from its default"
done
[ "$(ls "$app" | tr '\n' ' ')" = "gridmere s1.sys s2.sys s3.sys " ] || fail "files beside: $(ls "$app")"
[ "$(ls | tr '\n' ' ')" = "s2.sys " ] || fail "files in the working directory: $(ls)"
cmp -s s2.sys <(printf 'decoy\r\n') || fail "the working directory's s2.sys changed"

# Later starts leave edited templates alone, even odd ones.
printf 'smtp.example.org\r\nme\r\n\r\nyou@example.org\r\nme@example.org\r\nHi' > "$app/s1.sys"
printf 'Hello,\nhere it is:  ' > "$app/s2.sys"
: > "$app/s3.sys"
cp "$app"/s?.sys "$work/"
"$app/gridmere" prepare || fail "second start failed"
for f in s1.sys s2.sys s3.sys; do
    cmp "$app/$f" "$work/$f" || fail "$f changed at a later start"
done

# Only s2.sys deleted: it alone comes back with its default contents.
rm "$app/s2.sys"
"$app/gridmere" prepare || fail "third start failed"
cmp "$app/s2.sys" "$defaults/s2.sys" || fail "s2.sys not recreated"
cmp "$app/s1.sys" "$work/s1.sys" || fail "s1.sys changed"
cmp "$app/s3.sys" "$work/s3.sys" || fail "s3.sys changed"

# The export reads the templates beside the program, not the decoy here.
printf 'Hello,\r\nhere it is:  ' > "$app/s2.sys"
"$app/gridmere" export out.txt || fail "export failed"
expected="Hello,\r\nhere it is:  \r\n7 0 0 0 0 0 0 0 0 \r\n"
for row in 2 3 4 5 6 7 8 9; do expected+="0 0 0 0 0 0 0 0 0 \r\n"; done
cmp out.txt <(printf "$expected") || fail "export: $(od -c out.txt | head)"

# A folder the user cannot write, as in a system-wide install: the templates go
# to the program's data folder in the user's home instead, and the export reads
# them there. As root every folder is writable, so the case runs as nobody.
readonly_app=$work/readonly
mkdir "$readonly_app" "$work/home"
cp "$probe" "$readonly_app/gridmere"
chmod 755 "$work" "$readonly_app" "$work/elsewhere"
chmod 555 "$readonly_app"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$work/home" "$work/elsewhere"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run_readonly() { env HOME="$work/home" XDG_DATA_HOME= "${as_user[@]}" "$readonly_app/gridmere" "$@"; }
run_readonly prepare || fail "start from a read-only folder failed"
data=$work/home/.local/share/gridmere
for f in s1.sys s2.sys s3.sys; do
    cmp "$data/$f" "$defaults/$f" || fail "$f not created in $data"
done
[ "$(ls "$readonly_app" | tr '\n' ' ')" = "gridmere " ] || fail "files beside: $(ls "$readonly_app")"
printf 'Hi,\r\n' > "$data/s2.sys"
rm -f out.txt
run_readonly export out.txt || fail "export from a read-only install failed"
[ "$(head -c 5 out.txt)" = "Hi,$(printf '\r\n')" ] || fail "export did not use $data/s2.sys"
echo ok

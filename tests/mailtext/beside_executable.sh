#!/usr/bin/env bash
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
echo ok

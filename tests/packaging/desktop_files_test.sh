#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop file and the AppStream metainfo, and checks that they
# name each other, the icons and the release being built.
#   desktop_files_test.sh PACKAGING_DIR VERSION
set -euo pipefail
dir=$1
version=$2
id=io.github.gridmere.Gridmere
desktop=$dir/$id.desktop
metainfo=$dir/$id.metainfo.xml
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"

# The desktop file's keys, one "Key=value" per line.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "gridmere %f" ] || fail "Exec is '$(key Exec)', not the gridmere command with a file"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not $id"
[ "$(key Categories)" = "Game;LogicGame;" ] || fail "Categories is '$(key Categories)'"
[ -f "$dir/$(key Icon).svg" ] || fail "no scalable icon $(key Icon).svg"
[ -f "$dir/$(key Icon).png" ] || fail "no 48x48 icon $(key Icon).png"

# The desktop file's type is defined by the shared-mime-info entry, with its
# glob, as update-mime-database compiles it into a scratch database.
mime=$dir/$id.mime.xml
[ "$(key MimeType)" = "application/x-sudoku;" ] || fail "MimeType is '$(key MimeType)'"
mimedb=$(mktemp -d)
mkdir "$mimedb/packages"
cp "$mime" "$mimedb/packages/"
if update-mime-database "$mimedb" >"$mimedb/log" 2>&1; then
  grep -qx '50:application/x-sudoku:\*.sdk' "$mimedb/globs2" ||
    fail "the mime database gives *.sdk no application/x-sudoku: $(cat "$mimedb/globs2")"
else
  cat "$mimedb/log"
  fail "update-mime-database refuses $mime"
fi
rm -rf "$mimedb"

# The metainfo's fields, read with the XML parser the validator trusts.
field() {
  python3 - "$metainfo" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
path, _, attr = sys.argv[2].partition("@")
for e in root.findall(path):
    print(e.get(attr) if attr else (e.text or "").strip())
PY
}
[ "$(field id)" = "$id" ] || fail "component id is '$(field id)'"
[ "$(field metadata_license)" = CC0-1.0 ] || fail "metadata licence is '$(field metadata_license)'"
[ "$(field project_license)" = GPL-3.0-or-later ] || fail "project licence is '$(field project_license)'"
[ "$(field 'launchable')" = "$id.desktop" ] || fail "launchable is '$(field launchable)'"
[ "$(field 'releases/release@version' | head -1)" = "$version" ] ||
  fail "newest release is '$(field 'releases/release@version' | head -1)', the build is $version"
[ "$(field 'releases/release@date' | head -1)" = 2026-12-17 ] || fail "release date is '$(field 'releases/release@date' | head -1)'"
# Read each list whole before searching it: grep -q stops reading at the first
# match, which under pipefail would fail the reader with a broken pipe.
binaries=$(field 'provides/binary')
grep -qx gridmere <<<"$binaries" || fail "metainfo does not provide the gridmere binary"
grep -qx gridmere-solve <<<"$binaries" || fail "metainfo does not provide gridmere-solve"
screenshots=$(field 'screenshots/screenshot/image')
grep -q '^https://.*/docs/main-window\.png$' <<<"$screenshots" ||
  fail "screenshot is '$screenshots'"
[ -n "$(field 'content_rating@type')" ] || fail "no content rating"

# The PNG's header holds its width and height as 32-bit big-endian numbers.
size=$(od -An -tu1 -j16 -N8 "$dir/$id.png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
[ "$size" = 48x48 ] || fail "the PNG icon is $size, not 48x48"

[ "$failures" -eq 0 ] || exit 1
echo "desktop file and metainfo are valid and agree"

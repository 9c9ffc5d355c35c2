#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with cpack, has lintian check it, unpacks it into a
# scratch folder with dpkg-deb -x and checks what a fresh machine would get: the
# control fields, the layout, the Debian documents, hardened binaries, the
# run-time libraries named in Depends, the manual pages, and the programs
# running from the unpacked tree.
#   debian_package_test.sh BUILD_DIR VERSION HAS_DESKTOP_PROGRAM(0|1)
set -euo pipefail
build=$(realpath "$1")
version=$2
has_desktop_program=$3
id=io.github.gridmere.Gridmere

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "== cpack"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
debs=("$work"/out/gridmere_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  cat "$work/cpack.log"
  echo "FAIL: cpack made no single gridmere_*.deb"
  exit 1
fi
deb=${debs[0]}
echo "${deb##*/}"

echo "== control fields"
control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = gridmere ] || fail "Package is '$(control Package)'"
# Not a native package: the project's version and a Debian revision.
[[ "$(control Version)" =~ ^"$version"-[0-9]+$ ]] || fail "Version is '$(control Version)', not $version-<revision>"
[ "$(control Section)" = games ] || fail "Section is '$(control Section)'"
[ "$(control Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(control Architecture)'"
for field in Maintainer Homepage; do
  value=$(control "$field")
  echo "$field: $value"
  [ -n "$value" ] || fail "no $field"
  [[ "$value" != *example.* ]] || fail "$field is a placeholder"
done
depends=$(control Depends)
echo "Depends: $depends"
# The package names in Depends, one a line, without versions or alternatives.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | grep -v '^$' || true)
expected=(libc6 libstdc++6)
if [ "$has_desktop_program" = 1 ]; then
  expected+=(libqt6core6 libqt6widgets6 libqt6network6 libqt6keychain1 libmspack0)
fi
for p in "${expected[@]}"; do
  grep -qx "$p" <<<"$depends_names" || fail "Depends lacks $p"
done

# apt must be able to satisfy Depends by package name; a simulation installs
# nothing on the test machine.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log"
  fail "apt-get cannot install the package"
}

echo "== lintian"
# Errors and warnings fail; info, pedantic, experimental and overridden tags
# are shown. Lintian's own verdict would count the overridden ones as well.
lintian --info --pedantic --display-experimental --show-overrides --fail-on none \
  "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  fail "lintian could not check the package"
}
grep -v '^running with root privileges' "$work/lintian.log" || true
tags=$(grep -E '^[EWIPXO]: ' "$work/lintian.log" || true)
for kind in E W I P X O; do
  echo "lintian $kind: $(grep -c "^$kind: " <<<"$tags" || true)"
done
if grep -qE '^[EW]: ' <<<"$tags"; then
  fail "lintian found errors or warnings"
fi

echo "== layout"
root=$work/root
dpkg-deb -x "$deb" "$root"
# Everything lies under /usr: nothing in /opt that removing would leave behind.
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
games=$root/usr/games
[ -s "$root/usr/share/gridmere/Gridmere.chm" ] || fail "no help file usr/share/gridmere/Gridmere.chm"
[ -f "$root/usr/share/applications/$id.desktop" ] || fail "no desktop file"
[ -f "$root/usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$id.png" ] || fail "no 48x48 icon"
programs=(gridmere-solve)
if [ "$has_desktop_program" = 1 ]; then
  programs+=(gridmere)
fi
for program in "${programs[@]}"; do
  if [ ! -f "$games/$program" ] || [ ! -x "$games/$program" ] || [ -L "$games/$program" ]; then
    fail "no executable usr/games/$program"
  fi
  [ -f "$root/usr/share/man/man6/$program.6.gz" ] || fail "no manual page usr/share/man/man6/$program.6.gz"
done

echo "== Debian documents"
doc=$root/usr/share/doc/gridmere
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file does not name GPL-3+"
zcat "$doc/changelog.Debian.gz" >"$work/changelog" || fail "no changelog.Debian.gz"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>/dev/null || true)
[ "$changelog_version" = "$(control Version)" ] ||
  fail "the changelog's newest entry is '$changelog_version', the package $(control Version)"

echo "== hardening"
for program in "${programs[@]}"; do
  # Read whole before searching: grep -q stops at the first match, which under
  # pipefail would fail the reader with a broken pipe.
  binary=$games/$program
  header=$(readelf -h "$binary")
  segments=$(readelf -lW "$binary")
  dynamic=$(readelf -dW "$binary")
  imports=$(readelf --dyn-syms -W "$binary")
  sections=$(readelf -SW "$binary")
  grep -q 'Type:[[:space:]]*DYN' <<<"$header" || fail "$program is not position-independent"
  grep -q GNU_RELRO <<<"$segments" || fail "$program has no read-only relocations (-z relro)"
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program is not bound at start (-z now)"
  grep -q '__stack_chk_fail' <<<"$imports" || fail "$program has no stack protector"
  grep -qE '__[a-z]+_chk@' <<<"$imports" || fail "$program calls no checked functions (_FORTIFY_SOURCE)"
  if grep -qE '\.comment|\.debug_|\.symtab' <<<"$sections"; then
    fail "$program is not stripped of .comment, debug information and symbols"
  fi
done

# Every library a program links directly must come from a package in Depends.
echo "== run-time libraries"
owner() {
  local path found
  for path in "$1" "$(readlink -f "$1")"; do
    for candidate in "$path" "/usr$path" "${path#/usr}"; do
      if found=$(dpkg -S "$candidate" 2>/dev/null); then
        found=${found%%$'\n'*}
        echo "${found%%:*}"
        return 0
      fi
    done
  done
  return 1
}
for program in "${programs[@]/#/$games/}"; do
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
    if [ -z "$path" ] || [ "$path" = "not" ]; then
      fail "${program##*/}: $lib not found on this machine"
      continue
    fi
    package=$(owner "$path") || {
      fail "${program##*/}: no package owns $path"
      continue
    }
    grep -qx "$package" <<<"$depends_names" ||
      fail "${program##*/} links $lib from $package, which Depends lacks"
  done
done

echo "== manual pages"
# Rendered as man would show them, with groff's warnings on; there must be none.
for program in "${programs[@]}"; do
  page=$root/usr/share/man/man6/$program.6.gz
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/man.log" ||
    fail "man could not render $program.6"
  if [ -s "$work/man.log" ]; then
    cat "$work/man.log"
    fail "man warns about $program.6"
  fi
  grep -q "^NAME" "$work/page.txt" || fail "$program.6 renders without a NAME section"
done
# The page names every option the program's usage names.
zcat "$root/usr/share/man/man6/gridmere-solve.6.gz" | sed 's/\\-/-/g' >"$work/solve.6"
"$games/gridmere-solve" --help >"$work/usage.txt" || fail "gridmere-solve --help failed"
for option in $(grep -oE -- '--[a-z]+' "$work/usage.txt" | sort -u) --help --version; do
  grep -qF -- "$option" "$work/solve.6" || fail "gridmere-solve.6 does not document $option"
done

echo "== gridmere-solve from the unpacked tree"
puzzle=000000010400000000020000000000050407008000300001090000300400200050100000000806000
solution=693784512487512936125963874932651487568247391741398625319475268856129743274836159
answer=$(echo "$puzzle" | "$games/gridmere-solve") || fail "gridmere-solve failed"
[ "$answer" = "$solution solved 0" ] || fail "gridmere-solve answered '$answer'"
answer=$("$games/gridmere-solve" --version) || fail "gridmere-solve --version failed"
[ "$answer" = "gridmere-solve $version" ] || fail "gridmere-solve --version printed '$answer'"

echo "== gridmere from the unpacked tree"
if [ "$has_desktop_program" = 0 ]; then
  echo "SKIPPED: the package holds no gridmere program (it is not part of this build)"
else
  # Without any display: the version needs no window.
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$games/gridmere" --version 2>&1) ||
    fail "gridmere --version failed: $answer"
  [ "$answer" = "gridmere $version" ] || fail "gridmere --version printed '$answer'"

  # The program finds the help file as ../share/gridmere/ from its own folder.
  [ -s "$games/../share/gridmere/Gridmere.chm" ] || fail "no help file in ../share/gridmere/ from usr/games"
  # Started from the unpacked tree, whose usr/games is writable here, the
  # program puts the mail templates beside its executable. It is stopped by its
  # PID once its window shows.
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  # shellcheck disable=SC2016 # the inner shell expands its own variables
  timeout 60 xvfb-run -a sh -c '
    "$0" &
    pid=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name "^Gridmere" >/dev/null; then
      kill "$pid" 2>/dev/null
      echo "gridmere showed no window within 20 seconds"
      exit 1
    fi
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      exit 0
    fi
    wait "$pid"
    echo "gridmere ended before its window showed, exit status $?"
    exit 1
  ' "$games/gridmere" >"$work/run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/run.log"
    fail "gridmere did not keep running under xvfb-run (status $status)"
  else
    echo "gridmere was running with its window shown"
  fi
  for template in s1.sys s2.sys s3.sys; do
    [ -f "$games/$template" ] || fail "no $template beside the unpacked executable"
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "the package is complete"

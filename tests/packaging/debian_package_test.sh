#!/usr/bin/env bash
# Builds the Debian package with cpack, unpacks it into a scratch folder with
# dpkg-deb -x and checks what a fresh machine would get: the layout, the
# control fields, the run-time libraries named in Depends, and the programs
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
[ "$(control Version)" = "$version" ] || fail "Version is '$(control Version)', not $version"
[ "$(control Section)" = games ] || fail "Section is '$(control Section)'"
[ "$(control Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(control Architecture)'"
[ -n "$(control Maintainer)" ] || fail "no Maintainer"
depends=$(control Depends)
echo "Depends: $depends"
# The package names in Depends, one a line, without versions or alternatives.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | grep -v '^$' || true)
expected=(libc6 libstdc++6)
if [ "$has_desktop_program" = 1 ]; then
  expected+=(libqt6core6 libqt6widgets6 libqt6network6 libqt6keychain1 libchm1)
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

echo "== layout"
root=$work/root
dpkg-deb -x "$deb" "$root"
program_dir=$root/opt/gridmere
[ -x "$program_dir/gridmere-solve" ] || fail "no executable opt/gridmere/gridmere-solve"
[ -s "$program_dir/Gridmere.chm" ] || fail "no help file opt/gridmere/Gridmere.chm"
[ -f "$root/usr/share/applications/$id.desktop" ] || fail "no desktop file"
[ -f "$root/usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$id.png" ] || fail "no 48x48 icon"
programs=(gridmere-solve)
if [ "$has_desktop_program" = 1 ]; then
  [ -x "$program_dir/gridmere" ] || fail "no executable opt/gridmere/gridmere"
  programs+=(gridmere)
fi
# The links on the PATH are relative, so they lead into the unpacked tree.
for program in "${programs[@]}"; do
  link=$root/usr/bin/$program
  if [ ! -L "$link" ]; then
    fail "usr/bin/$program is not a link"
  elif [ "$(readlink -f "$link")" != "$(readlink -f "$program_dir/$program")" ]; then
    fail "usr/bin/$program points to '$(readlink "$link")', not to the program in the unpacked tree"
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
for program in "$program_dir"/*; do
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    continue
  fi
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

echo "== gridmere-solve from the unpacked tree"
puzzle=000000010400000000020000000000050407008000300001090000300400200050100000000806000
solution=693784512487512936125963874932651487568247391741398625319475268856129743274836159
answer=$(echo "$puzzle" | "$root/usr/bin/gridmere-solve") || fail "gridmere-solve failed"
[ "$answer" = "$solution solved 0" ] || fail "gridmere-solve answered '$answer'"

echo "== gridmere from the unpacked tree"
if [ ! -e "$program_dir/gridmere" ]; then
  echo "SKIPPED: the package holds no gridmere program (it is not part of this build)"
else
  # Started through the link, the program must find its own folder in the
  # unpacked tree: that folder is writable here, so the mail templates appear
  # beside the executable there. It is stopped by its PID after 2 seconds.
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  # shellcheck disable=SC2016 # the inner shell expands its own variables
  timeout 60 xvfb-run -a sh -c '
    "$0" &
    pid=$!
    sleep 2
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      exit 0
    fi
    wait "$pid"
    echo "gridmere ended within 2 seconds, exit status $?"
    exit 1
  ' "$root/usr/bin/gridmere" >"$work/run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/run.log"
    fail "gridmere did not keep running under xvfb-run (status $status)"
  else
    echo "gridmere was still running after 2 s"
  fi
  for template in s1.sys s2.sys s3.sys; do
    [ -f "$program_dir/$template" ] || fail "no $template beside the unpacked executable"
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "the package is complete"

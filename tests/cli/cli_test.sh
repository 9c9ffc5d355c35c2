#!/usr/bin/env bash
# End-to-end cases of gridmere-solve on small puzzle files.
set -u
solve=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() { # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $(printf '%q' "$2")"; echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

empty=$(printf '%081d' 0)
row="123456780$(printf '%036d' 0)000000009$(printf '%027d' 0)"
dup="5000500$(printf '%074d' 0)"
two="693784512487512936125963874932650480568240390741398625319475268856129743274836159"

# Comments, blank lines, "." cells and CR LF line ends; the search's worked cases.
printf '# a comment\n\n%s\r\n%s\n%s\n%s\n' "$empty" "$two" "${dup//0/.}" "$row" > "$work/puzzles.txt"
out=$("$solve" --messages "$work/puzzles.txt"); status=$?
expected="123456789456789123789123456231674895875912364694538217317265948542897631968341572 solved 47
693784512487512936125963874932651487568247391741398625319475268856129743274836159 solved 1
$dup duplicates 0
! You have duplicates:\\nNumber 5 in row 1;\\nPlease correct before continuing.
123456789$(printf '%072d' 0) zeros 50
! There are zeros in the result. This probably means\\nthat the original puzzle was badly formed."
expect "messages" "$expected" "$out"
expect "messages status" 0 "$status"

# Without --messages only the result lines; standard input and "-" read the same.
out=$(printf '%s\n' "$two" | "$solve")
expect "stdin" "693784512487512936125963874932651487568247391741398625319475268856129743274836159 solved 1" "$out"
out=$(printf '%s\n' "$two" | "$solve" - | cut -d' ' -f2)
expect "dash" "solved" "$out"

# Invalid lines are reported with file and line and skipped; the rest is solved.
printf '%s\n%s\n%s\n%s\n' "${empty:0:80}" "${empty:0:40}x${empty:0:40}" "$two" "${empty}0" > "$work/bad.txt"
out=$("$solve" "$work/bad.txt" 2> "$work/err"); status=$?
expect "bad lines solve the rest" "solved" "$(echo "$out" | cut -d' ' -f2)"
expect "bad lines status" 1 "$status"
expect "bad lines reported" "$work/bad.txt:1: expected 81 cells, found 80
$work/bad.txt:2: cell 41 is 'x', not a digit or '.'
$work/bad.txt:4: expected 81 cells, found 82" "$(cat "$work/err")"

# Only ASCII digits are digits: a full-width digit is refused.
printf '%s\xef\xbc\x91%s\n' "${empty:0:40}" "${empty:0:40}" > "$work/wide.txt"
"$solve" "$work/wide.txt" > /dev/null 2> "$work/err"; status=$?
expect "wide digit status" 1 "$status"
expect "wide digit reason" "$work/wide.txt:1: cell 41 is byte 239, not a digit or '.'" "$(cat "$work/err")"

# A file that cannot be read is named, the others are solved, status 2.
out=$("$solve" "$work/missing.txt" "$work/puzzles.txt" 2> "$work/err"); status=$?
expect "missing status" 2 "$status"
expect "missing named" "gridmere-solve: cannot read $work/missing.txt: No such file or directory" "$(cat "$work/err")"
expect "missing others solved" 4 "$(echo "$out" | wc -l)"
"$solve" "$work" > /dev/null 2>&1; status=$?
expect "directory status" 2 "$status"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"

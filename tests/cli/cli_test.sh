#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end cases of gridmere-solve on small puzzle files.
set -u
solve=$1
SAMPLE=$2 # a file of a few hundred puzzle lines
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
# A 17-clue puzzle, and its solution with eight cells emptied: two solutions.
unique="000000010400000000020000000000050407008000300001090000300400200050100000000806000"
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

# "_" is an empty cell as "." is, as in pasted puzzles.
out=$(printf '%s\n' "${two//0/_}" | "$solve" --complete)
expect "underscores" "$(printf '%s\n' "${two//0/.}" | "$solve" --complete)" "$out"
expect "underscores solved" "multiple" "${out##* }"

# Invalid lines are reported with file and line and skipped; the rest is solved.
printf '%s\n%s\n%s\n%s\n' "${empty:0:80}" "${empty:0:40}x${empty:0:40}" "$two" "${empty}0" > "$work/bad.txt"
out=$("$solve" "$work/bad.txt" 2> "$work/err"); status=$?
expect "bad lines solve the rest" "solved" "$(echo "$out" | cut -d' ' -f2)"
expect "bad lines status" 1 "$status"
expect "bad lines reported" "$work/bad.txt:1: expected 81 cells, found 80
$work/bad.txt:2: cell 41 is 'x', not a digit, '.' or '_'
$work/bad.txt:4: expected 81 cells, found 82" "$(cat "$work/err")"

# Only ASCII digits are digits: a full-width digit is refused.
printf '%s\xef\xbc\x91%s\n' "${empty:0:40}" "${empty:0:40}" > "$work/wide.txt"
"$solve" "$work/wide.txt" > /dev/null 2> "$work/err"; status=$?
expect "wide digit status" 1 "$status"
expect "wide digit reason" "$work/wide.txt:1: cell 41 is byte 239, not a digit, '.' or '_'" "$(cat "$work/err")"

# A file that cannot be read is named, the others are solved, status 2.
out=$("$solve" "$work/missing.txt" "$work/puzzles.txt" 2> "$work/err"); status=$?
expect "missing status" 2 "$status"
expect "missing named" "gridmere-solve: cannot read $work/missing.txt: No such file or directory" "$(cat "$work/err")"
expect "missing others solved" 4 "$(echo "$out" | wc -l)"
"$solve" "$work" > /dev/null 2>&1; status=$?
expect "directory status" 2 "$status"

# With both streams in one file, an invalid line's report stands between the
# results of the lines around it, also on several threads.
printf '%s\nnot a puzzle\n%s\n' "$two" "$unique" > "$work/mixed.txt"
first_fields() { awk '{print $1}'; }
for jobs in 1 2; do
  out=$("$solve" --complete --jobs "$jobs" "$work/mixed.txt" 2>&1 | first_fields)
  expect "errors in order, $jobs thread(s)" "$(echo "$two" | "$solve" --complete | first_fields)
$work/mixed.txt:2:
$(echo "$unique" | "$solve" --complete | first_fields)" "$out"
done

# Several batches of lines: each thread count gives the same lines in the
# same order, with the reports of invalid lines on either side of a batch's
# end, of a line too long, and of a file that cannot be read, in their places.
python3 - "$work/batches.txt" "$unique" "$two" <<'PY'
import sys
path, unique, two = sys.argv[1:]
lines = [unique if i % 3 else two for i in range(10000)]
for i in (0, 4095, 4096, 8191, 8193, 9999):
    lines[i] = "not a puzzle %d" % i
lines[6000] = "0" * 5000
open(path, "w").write("\n".join(lines) + "\n")
PY
batches=$("$solve" --complete "$work/batches.txt" "$work/missing.txt" "$work/mixed.txt" 2>&1)
expect "batches, one thread" "10004 9 3330" \
  "$(echo "$batches" | wc -l) $(echo "$batches" | grep -c "^$work/\|^gridmere-solve:") $(echo "$batches" | grep -c multiple)"
for jobs in 2 3; do
  expect "batches, $jobs threads" "$batches" \
    "$("$solve" --complete --jobs "$jobs" "$work/batches.txt" "$work/missing.txt" "$work/mixed.txt" 2>&1)"
done

# A large file, on several threads, is shared out in stretches of 64 KiB
# that each thread reads for itself: lines that begin right at a stretch's
# start, an invalid line and a line too long across a stretch's end, one
# across several, CR LF, comments and a last line without its line end give
# what one thread gives.
# From standard input, a file read from part-way gives its lines numbered
# from there.
python3 - "$work/stretches.txt" "$unique" "$two" <<'PY'
import sys
path, unique, two = sys.argv[1:]
stretch = 1 << 16
out = bytearray()
def line(text, end=b"\n"):
    out.extend(text.encode() + end)
def fill_to(offset):  # puzzle lines, then a comment of the right length to end right there
    while len(out) + 2 * 82 <= offset:
        line(unique if len(out) % 3 else two)
    line("#" * (offset - len(out) - 1))
fill_to(stretch)
line(two)                      # begins exactly at a stretch's start
fill_to(2 * stretch - 40)
line("not a puzzle" + "x" * 60)  # across the second stretch's end
fill_to(3 * stretch - 2500)
line("0" * 5000)               # too long, across the third's end
fill_to(4 * stretch - 10)
line(unique, b"\r\n")          # CR LF, across the fourth's end
line("")
line("0" * 200000)             # too long, across three stretches
fill_to(13 * stretch + 100)
line("still not a puzzle")
line(two, b"")                 # no line end at the end of the file
open(path, "wb").write(out)
PY
one=$("$solve" --complete "$work/stretches.txt" 2>&1); one_status=$?
expect "stretches, one thread" "1 7888 4" \
  "$one_status $(echo "$one" | wc -l) $(echo "$one" | grep -c "^$work/")"
for jobs in 2 3; do
  out=$("$solve" --complete --jobs "$jobs" "$work/stretches.txt" 2>&1); status=$?
  expect "stretches, $jobs threads" "$one_status $one" "$status $out"
done
# A slow first line: the other threads finish the stretches after it and
# keep them until its turn comes, and all are written in order.
{ echo "$empty"; grep -v "^#" "$work/stretches.txt"; } > "$work/slow-first.txt"
expect "stretches after a slow one" "$("$solve" --count --limit 300000 "$work/slow-first.txt" 2>&1)" \
  "$("$solve" --count --limit 300000 --jobs 2 "$work/slow-first.txt" 2>&1)"
part=$(grep -b -m 1 -n "^#" "$work/stretches.txt" | cut -d: -f1,2)
tail -n +"$((${part%%:*} + 1))" "$work/stretches.txt" > "$work/rest.txt"
expect "stretches from part-way" "$("$solve" --complete "$work/rest.txt" 2>&1 | sed "s|$work/rest.txt|<stdin>|")" \
  "$(python3 -c '
import os, subprocess, sys
with open(sys.argv[2], "rb") as source:
    source.seek(int(sys.argv[3]))
    sys.stdout.write(subprocess.run([sys.argv[1], "--complete", "--jobs", "2"], stdin=source,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode())
' "$solve" "$work/stretches.txt" "$(( ${part#*:} + $(sed -n "${part%%:*}p" "$work/stretches.txt" | wc -c) ))")"

# Blanks before "#" still make a comment.
out=$(printf '  # note\n\t# another\n%s\n' "$two" | "$solve" 2>&1); status=$?
expect "indented comment" "693784512487512936125963874932651487568247391741398625319475268856129743274836159 solved 1" "$out"
expect "indented comment status" 0 "$status"

# A line far longer than a puzzle is refused without being held whole.
{ head -c 200000 /dev/zero | tr '\0' '0'; printf '\n%s\n' "$two"; } > "$work/long.txt"
out=$("$solve" "$work/long.txt" 2> "$work/err"); status=$?
expect "long line status" 1 "$status"
expect "long line reported" "$work/long.txt:1: line longer than 4096 bytes" "$(cat "$work/err")"
expect "long line others solved" "solved" "$(echo "$out" | cut -d' ' -f2)"

# Output that cannot be written, input that cannot be read: status 2 and why.
"$solve" "$work/puzzles.txt" > /dev/full 2> "$work/err"; status=$?
expect "full disk status" 2 "$status"
expect "full disk reason" "gridmere-solve: cannot write output: No space left on device" "$(cat "$work/err")"
"$solve" "$work/puzzles.txt" >&- 2> "$work/err"; status=$?
expect "closed output status" 2 "$status"
expect "closed output reason" "gridmere-solve: cannot write output: Bad file descriptor" "$(cat "$work/err")"
"$solve" <&- > /dev/null 2> "$work/err"; status=$?
expect "closed input status" 2 "$status"
expect "closed input reason" "gridmere-solve: cannot read <stdin>: Bad file descriptor" "$(cat "$work/err")"
"$solve" < "$work" > /dev/null 2> "$work/err"; status=$?
expect "directory input status" 2 "$status"
expect "directory input reason" "gridmere-solve: cannot read <stdin>: Is a directory" "$(cat "$work/err")"

# The complete solver: every outcome, the solution or the givens as read.
printf '%s\n' "$unique" "$empty" "$dup" "12345678.........9$(printf '%063d' 0)" > "$work/complete.txt"
out=$("$solve" --complete "$work/complete.txt"); status=$?
expect "complete status" 0 "$status"
expect "complete unique" "693784512487512936125963874932651487568247391741398625319475268856129743274836159 unique" "$(echo "$out" | sed -n 1p)"
expect "complete two solutions" "multiple" "$(printf '%s\n' "$two" | "$solve" --complete | cut -d' ' -f2)"
expect "complete multiple" "multiple" "$(echo "$out" | sed -n 2p | cut -d' ' -f2)"
multiple=$(echo "$out" | sed -n 2p | cut -d' ' -f1)
expect "complete multiple is a grid" 0 "$(echo "$multiple" | grep -c 0)"
expect "complete duplicates" "$dup duplicates" "$(echo "$out" | sed -n 3p)"
expect "complete none" "123456780000000009$(printf '%063d' 0) none" "$(echo "$out" | sed -n 4p)"

# The first solution alone: each answer is checked here as a solution of its
# puzzle, as the solver itself does not prove it unique.
out=$( (cat "$SAMPLE"; printf '%s\n' "$two" "$empty") | "$solve" --any --jobs 2); status=$?
expect "any status" 0 "$status"
expect "any answers" "ok" "$( (grep -v '^#' "$SAMPLE"; printf '%s\n' "$two" "$empty") | python3 -c '
import sys
puzzles = [line[:81] for line in open(sys.argv[1]) if line.strip()]
answers = sys.argv[2].splitlines()
if len(answers) != len(puzzles):
    sys.exit(print("lines", len(answers), len(puzzles)))
for puzzle, answer in zip(puzzles, answers):
    grid, word = answer.split()
    units = [[9 * r + c for c in range(9)] for r in range(9)] + [[9 * r + c for r in range(9)] for c in range(9)]
    units += [[9 * (3 * (b // 3) + k // 3) + 3 * (b % 3) + k % 3 for k in range(9)] for b in range(9)]
    if word != "found" or any(p not in "0." and p != g for p, g in zip(puzzle, grid)) or \
       any(sorted(grid[i] for i in unit) != list("123456789") for unit in units):
        sys.exit(print("wrong:", puzzle, answer))
print("ok")' /dev/stdin "$out")"
expect "any none and duplicates" "$dup duplicates
123456780000000009$(printf '%063d' 0) none" \
  "$(printf '%s\n' "$dup" "12345678.........9$(printf '%063d' 0)" | "$solve" --any)"

# Counting: the empty grid reaches the limit, a proper puzzle has one.
out=$(printf '%s\n' "$empty" "$two" "$unique" | "$solve" --count --limit 5)
expect "count" "$empty 5+
$two 2
$unique 1" "$out"
"$solve" --count --limit 0 < /dev/null > /dev/null 2>&1; status=$?
expect "count limit 0" 2 "$status"

# Several threads give the same lines in the same order.
expect "jobs" "$("$solve" --complete "$SAMPLE")" "$("$solve" --complete --jobs 3 "$SAMPLE")"
expect "jobs run" "$("$solve" "$SAMPLE")" "$("$solve" --jobs 2 "$SAMPLE")"

# Ctrl+C, or a kill, during a long count: the results done before it are
# written, in order, and the run ends at once with the signal's status. The
# count of the empty grid to a billion runs far longer than the test waits.
printf '%s\n' "$unique" "$two" "$row" "$empty" "$unique" > "$work/slow.txt"
interrupted() { # signal jobs [file]
  python3 - "$1" "$solve" --count --limit 1000000000 --jobs "$2" "${3:-$work/slow.txt}" <<'PY'
import signal, subprocess, sys, time
name, command = sys.argv[1], sys.argv[2:]
# Started with the default action for SIGINT, as a shell's foreground job is.
run = subprocess.Popen(command, stdout=subprocess.PIPE,
                       preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
def held_back(*_):  # the finished results never came
    run.kill()
    print("results held back")
    sys.exit(0)
signal.signal(signal.SIGALRM, held_back)
signal.alarm(20)
lines = [run.stdout.readline() for _ in range(3)]
run.send_signal(getattr(signal, name))
rest = run.stdout.read()
try:
    status = run.wait(timeout=10)
except subprocess.TimeoutExpired:
    run.kill()
    status = "still running"
print(status, len(lines), len(rest), lines[2].split()[-1].decode())
PY
}
expect "interrupt" "130 3 0 0" "$(interrupted SIGINT 1)"
expect "terminate with threads" "143 3 0 0" "$(interrupted SIGTERM 2)"
# The same in a file large enough to be shared out in stretches.
{ cat "$work/slow.txt"; for _ in $(seq 8000); do echo "$unique"; done; } > "$work/slow-large.txt"
expect "interrupt a file in stretches" "130 3 0 0" "$(interrupted SIGINT 2 "$work/slow-large.txt")"

# A slow source of lines, a pipe or a terminal: each result comes while the
# source waits for its next line, on one thread and on several.
answered() { # jobs
  python3 - "$unique" "$solve" --complete --jobs "$1" <<'PY'
import signal, subprocess, sys
puzzle, command = sys.argv[1], sys.argv[2:]
run = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
def held_back(*_):  # the result waited for more input
    run.kill()
    print("results held back")
    sys.exit(0)
signal.signal(signal.SIGALRM, held_back)
signal.alarm(20)
kinds = []
for _ in range(2):
    run.stdin.write((puzzle + "\n").encode())
    run.stdin.flush()
    kinds.append(run.stdout.readline().split()[-1].decode())
run.stdin.close()
print(run.wait(), *kinds, len(run.stdout.read()))
PY
}
expect "slow source" "0 unique unique 0" "$(answered 1)"
expect "slow source with threads" "0 unique unique 0" "$(answered 2)"

# --explain: a line naming the puzzle, its steps, then the usual result.
expect "explain" "puzzle $two
  The rules place no more digits: the search guesses
  guess r4c6 = 1 of {1, 7}
  r4c9 = 7: the only digit left for this cell
  r5c6 = 7: the only digit left for this cell
  r5c9 = 1: the only digit left for this cell
$(echo "$two" | "$solve")" "$(echo "$two" | "$solve" --explain)"
expect "explain sweeps" "  Sweep 1 of the rules
  r7c5 = 7: the only digit left for this cell" \
  "$(echo "$unique" | "$solve" --explain | sed -n 2,3p)"
"$solve" --explain --complete < /dev/null > /dev/null 2>&1; status=$?
expect "explain only Run" 2 "$status"

"$solve" --version > "$work/out"; status=$?
expect "version" "0 gridmere-solve" "$status $(cut -d' ' -f1 "$work/out")"
"$solve" --help > "$work/out"; status=$?
expect "help" "0 usage:" "$status $(head -c 6 "$work/out")"

# The window's grammar: a byte-order mark, leading blanks, "*" and "-" for
# empty cells, a rating after a blank, a tab or "#", rules of dashes skipped.
printf '\xef\xbb\xbf  %s  ER 7.2\n%s\t# from the forum\n%s#1\n%s\n' "${two//0/*}" "${two//0/-}" "$two" "$(printf '%081d' 0 | tr 0 -)" > "$work/forms.txt"
out=$("$solve" --complete "$work/forms.txt" 2> "$work/err"); status=$?
expect "forms" "multiple multiple multiple" "$(echo $out | tr ' ' '\n' | grep -v '^[0-9]*$' | tr '\n' ' ' | sed 's/ $//')"
expect "forms status" "0 " "$status $(cat "$work/err")"

# A good puzzle that Run gives up on is not blamed with --messages.
hard=".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7..."
out=$(printf '%s\n' "$hard" | "$solve" --messages | sed -n 2p)
expect "guess limit message" "! Run stopped at its guess limit, so the zeros are cells it left open.\\nThe puzzle has exactly one solution: Solve Completely (Shift+F5) solves it." "$out"

# Options that would do nothing or contradict each other are refused.
for options in "--limit 5" "--complete --count" "--any --complete" "--any --count" "--messages --any" "--explain --any" "--messages --complete" "--messages --count" "--complete --limit 3"; do
  "$solve" $options < /dev/null > "$work/out" 2> "$work/err"; status=$?
  expect "refused $options" "2 0 usage:" "$status $(wc -c < "$work/out") $(sed -n 2p "$work/err" | cut -c1-6)"
done
"$solve" --count --limit 99999999999999999999 < /dev/null > /dev/null 2> "$work/err"; status=$?
expect "limit beyond range" "2 gridmere-solve: --limit takes at most 18446744073709551615" "$status $(head -1 "$work/err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# gridmere-solve's complete solver side by side with qqwing, per collection,
# as whole processes run in turn (bench/cpu_times.py):
#   bench/solvers.sh BIN_DIR DATA_DIR [RUNS]
# Each collection is repeated to run long enough to time, and its figures come
# from the CPU time of the whole process; qqwing, about a hundred times slower,
# gets fewer lines, so figures compare as puzzles per second. Every figure is
# printed as a ratio to qqwing and to today's build, round by round:
# the binary in $GRIDMERE_BASELINE when set (a gridmere-solve built from the
# commit the figures started from), else the figures recorded for that build
# in bench/baseline.txt. Before any timing, every answer is checked.
# Then the throughput of --jobs 2 against one thread and against two
# one-thread processes side by side, with a note when other programs kept the
# processors busy or the two processes got less than two processors give, and
# the count of the empty grid.
set -euo pipefail
bin=$1
data=$2
runs=${3:-5}
here=$(dirname "$0")
solve=$bin/gridmere-solve
baseline=${GRIDMERE_BASELINE:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name file times-repeated qqwing-lines qqwing-options. Each of our runs takes
# half a second or more: this machine has bursts of a few dozen milliseconds
# in which it runs slower, which moved the ratios of runs of a fifth of a
# second by up to a third from round to round.
collections=(
  "17clue 17clue.txt 6 49158 --solve"
  "top1465 top1465.txt 60 1465 --solve --count-solutions"
  "hardest hardest.txt 6000 220 --solve --count-solutions"
  "top95 top95.txt 300 95 --solve --count-solutions"
)
recorded=$here/baseline.txt
if [ "$runs" = 1 ]; then
  # A smoke run: too short for its figures to compare with the recorded ones.
  collections=("top95 top95.txt 1 95 --solve --count-solutions")
  recorded=/dev/null
fi

# The share of both processors that other programs used over one second.
busy_share() {
  python3 - <<'PY'
import os, time
def sample():
    fields = [int(x) for x in open("/proc/stat").readline().split()[1:]]
    return sum(fields), fields[3] + fields[4]
total0, idle0 = sample(); time.sleep(1); total1, idle1 = sample()
print(f"{1 - (idle1 - idle0) / max(1, total1 - total0):.2f}")
PY
}

# Whether each line of the answers is a full grid that keeps the givens of
# its puzzle and holds every digit once in each row, column and block.
check_solutions() { # puzzles answers
  python3 - "$1" "$2" <<'PY'
import sys
units = [[9 * r + c for c in range(9)] for r in range(9)]
units += [[9 * r + c for r in range(9)] for c in range(9)]
units += [[9 * (3 * (k // 3) + r) + 3 * (k % 3) + c for r in range(3) for c in range(3)]
          for k in range(9)]
digits = set("123456789")
with open(sys.argv[1]) as puzzles, open(sys.argv[2]) as answers:
    for number, (puzzle, answer) in enumerate(zip(puzzles, answers, strict=True), 1):
        grid = answer.split()[0]
        if len(grid) != 81 or any(p in digits and p != g for p, g in zip(puzzle, grid)) or \
                any({grid[i] for i in unit} != digits for unit in units):
            sys.exit(f"line {number}: {grid} does not solve {puzzle[:81]}")
PY
}

report() { # json puzzles-per-command... (name=count)
  python3 - "$recorded" "$@" <<'PY'
import json, statistics, sys
recorded = {}
for line in open(sys.argv[1]):
    if line.strip() and not line.startswith("#"):
        name, mode, rate = line.split()[:3]
        recorded[(name, mode)] = float(rate)
collection = sys.argv[2]
# CPU times of runs taken in turn (bench/cpu_times.py), which other programs
# on the machine disturb far less than the wall time. A rate is the median
# run's; a ratio is the median of the ratios of each round, whose runs came
# moments apart, so that a drift of the machine's speed between rounds
# leaves it alone.
results = json.load(open(sys.argv[3]))
counts = {name: int(count) for name, count in (arg.split("=") for arg in sys.argv[4:])}
rate = {name: counts[name] / seconds for name, seconds in results["median"].items()}
def ratio(a, b):
    return statistics.median((counts[a] / times[a]) / (counts[b] / times[b])
                             for times in results["rounds"])
for name in ("complete", "any", "count2"):
    line = f"{collection:8s} {name:9s} {rate[name]:10.0f} puzzles/s  {ratio(name, 'qqwing'):6.1f}x qqwing"
    if "baseline-" + name in rate:
        line += f"  {ratio(name, 'baseline-' + name):5.2f}x today's build"
    elif (collection, name) in recorded:
        line += f"  {rate[name] / recorded[(collection, name)]:5.2f}x today's build"
    if name == "any":
        line += f"  {ratio('any', 'complete'):5.2f}x --complete"
    print(line)
print(f"{collection:8s} qqwing    {rate['qqwing']:10.0f} puzzles/s")
for name in ("complete", "count2"):
    if "baseline-" + name in rate:
        print(f"{collection:8s} {name:9s} {rate['baseline-' + name]:10.0f} puzzles/s in today's build")
PY
}

for entry in "${collections[@]}"; do
  read -r name file times qlines qoptions <<< "$entry"
  puzzles=$work/$name.txt
  # Without comment and blank lines, so that each answer lines up with its puzzle.
  for _ in $(seq "$times"); do grep -v -e '^#' -e '^$' "$data/$file"; done > "$puzzles"
  head -n "$qlines" "$puzzles" > "$work/$name-qqwing.txt"
  count=$(wc -l < "$puzzles")

  # Every puzzle of these collections has one solution: --complete finds it
  # and calls it unique, --any finds it too, --count counts 1.
  "$solve" --complete "$puzzles" > "$work/complete.out"
  "$solve" --any "$puzzles" > "$work/any.out"
  if [ "$(cut -d' ' -f2 "$work/complete.out" | sort -u)" != unique ] ||
    ! cmp -s <(cut -d' ' -f1 "$work/complete.out") <(cut -d' ' -f1 "$work/any.out") ||
    [ "$("$solve" --count --limit 2 "$puzzles" | cut -d' ' -f2 | sort -u)" != 1 ] ||
    ! check_solutions "$puzzles" "$work/complete.out"; then
    echo "$name: wrong answers" >&2
    exit 1
  fi
  commands=(complete "$solve --complete $puzzles" any "$solve --any $puzzles"
    count2 "$solve --count --limit 2 $puzzles"
    qqwing "qqwing $qoptions --one-line < $work/$name-qqwing.txt")
  counts=(complete="$count" any="$count" count2="$count" qqwing="$qlines")
  if [ -n "$baseline" ]; then
    if ! cmp -s <("$baseline" --complete "$puzzles") "$work/complete.out"; then
      echo "$name: answers differ from today's build" >&2
      exit 1
    fi
    commands+=(baseline-complete "$baseline --complete $puzzles"
      baseline-count2 "$baseline --count --limit 2 $puzzles")
    counts+=(baseline-complete="$count" baseline-count2="$count")
  fi
  echo "== $name: $count puzzles, answers checked; $(busy_share) of the processors busy before"
  python3 "$here/cpu_times.py" "$runs" "${commands[@]}" > "$work/$name.json"
  report "$name" "$work/$name.json" "${counts[@]}"
done

# Threads: the same large input on one and on two, the output identical and
# the peak memory the same on a four times larger input.
large=$work/large.txt
# Four times the 17-clue collection: half a second on one thread, like the
# collections' runs above.
for _ in 1 2 3 4; do grep -v '^#' "$data/17clue.txt"; done > "$large"
[ "$runs" = 1 ] && head -n 2000 "$large" > "$large.part" && mv "$large.part" "$large"
for _ in 1 2 3 4; do cat "$large"; done > "$large.x4"
if ! cmp -s <("$solve" --complete --jobs 2 "$large") <("$solve" --complete "$large"); then
  echo "--jobs 2: output differs from one thread" >&2
  exit 1
fi
# The most two processors give here: two one-thread processes side by side,
# each on half the input. A virtual machine whose processors share a core
# gives well below 2x to any program.
half=$(($(wc -l < "$large") / 2))
head -n "$half" "$large" > "$large.1"
tail -n +"$((half + 1))" "$large" > "$large.2"
busy=$(busy_share)
# Elapsed time, the three in turn: a drift of the machine's speed touches all
# three alike.
python3 "$here/cpu_times.py" --wall "$((runs * 2))" one "$solve --complete $large" \
  two "$solve --complete --jobs 2 $large" \
  apart "sh -c '$solve --complete $large.1 >/dev/null & $solve --complete $large.2 >/dev/null; wait'" \
  > "$work/jobs.json"
after=$(busy_share)
peak() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }
python3 - "$work/jobs.json" "$busy" "$after" "$(peak "$solve" --complete --jobs 2 "$large")" \
  "$(peak "$solve" --complete --jobs 2 "$large.x4")" "$(nproc)" <<'PY'
import json, statistics, sys
rounds = json.load(open(sys.argv[1]))["rounds"]
def ratio(a, b):  # the median of the rounds' ratios
    return statistics.median(times[a] / times[b] for times in rounds)
busy = max(float(sys.argv[2]), float(sys.argv[3]))
print(f"== --jobs 2: {ratio('one', 'two'):.2f}x one thread; "
      f"peak memory {sys.argv[4]} KiB, {sys.argv[5]} KiB on 4x the input; {sys.argv[6]} processors")
print(f"   two one-thread processes side by side, each on half the input: "
      f"{ratio('one', 'apart'):.2f}x one thread, so --jobs 2 gets "
      f"{ratio('apart', 'two'):.0%} of what this machine's processors give")
if busy > 0.1:
    print(f"   note: the machine was busy ({busy:.0%} of the processors used by other programs "
          "before or after), so this ratio is below what an idle machine gives")
elif ratio('one', 'apart') < 1.8:
    # Time this machine's host gives to other guests shows in no counter of
    # ours: only in what two processes that share nothing get done.
    print("   note: the processors were not free: two processes that share nothing got "
          f"{ratio('one', 'apart'):.2f}x one, where two free processors give close to 2x")
PY

echo "== --count --limit 1000000 on the empty grid"
printf '%081d\n' 0 > "$work/empty.txt"
hyperfine -N --style basic --warmup 1 --runs "$runs" \
  "$solve --count --limit 1000000 $work/empty.txt" | grep -E 'Time|Range'

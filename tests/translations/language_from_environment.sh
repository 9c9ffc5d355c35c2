#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program takes its language from the environment: German under
# LANG=de_DE.UTF-8, for its own texts and Qt's, English under C.UTF-8. Its
# --help shows one text of each.
set -euo pipefail
gridmere=$1

help_in() {
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" QT_QPA_PLATFORM=offscreen "$gridmere" --help
}

fail=0
expect() {
    local lang=$1 text=$2 output
    output=$(help_in "$lang")
    if ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: LANG=$lang: --help lacks \"$text\":"
        echo "$output"
        fail=1
    fi
}

expect de_DE.UTF-8 "Löst Sudoku-Rätsel."
expect de_DE.UTF-8 "Zeigt Hilfe zu den Kommandozeilenoptionen an."
expect C.UTF-8 "Solves Sudoku puzzles."
expect C.UTF-8 "Displays help on commandline options."
[ "$fail" -eq 0 ] && echo "German and English chosen from LANG"
exit "$fail"

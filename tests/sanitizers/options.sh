# Sourced by scripts/sanitize and scripts/fuzz: how the sanitizers report, and
# the suppressions of the system libraries' own reports beside this file.
suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=suppressions=$suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1

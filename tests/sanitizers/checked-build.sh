# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/sanitize and scripts/fuzz, which share one build made by
# clang with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets
# in it as libFuzzer programs. Sets $build to its folder, build-asan/ (or
# $GRIDMERE_ASAN_BUILD), configures it the first time, and tells the
# sanitizers how to report.
build=${GRIDMERE_ASAN_BUILD:-build-asan}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRIDMERE_FUZZ=ON
fi
suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

#!/usr/bin/env bash
# Builds the test programs under ThreadSanitizer or AddressSanitizer, each in a folder of its own
# (build-tsan, build-asan), and runs the suites whose reads and work run off the window's thread,
# each suite in a process of its own. Slow (a first build compiles everything again, and the
# tests run several times slower), so not part of ./test.sh.
#
#   scripts/sanitizer_tests.sh tsan|asan [suite regex]
#   scripts/sanitizer_tests.sh tsan '.*'     # every suite of both programs
#
# ORVANTA_JOBS (3 by default) builds and runs that many at once. Each suite's output is kept in
# build-<kind>/sanitizer-logs/<suite>.log; the script ends non-zero when a suite failed or the
# sanitizer reported. Qt, GLib and SQLite are not built with the sanitizer: what ThreadSanitizer
# cannot see inside them is suppressed in tests/support/tsan.supp, never a race in our own code.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-tsan}
jobs=${ORVANTA_JOBS:-3}
default_suites='Dashboard|Briefing|TodayBriefing|Archive|StatsScreen|Stok|Stock|Search|SmartSearch|Risk|BusinessHealth|Kpi|Denetim|AppState|ReaderReads|ServiceReaderReads|DatabaseReader|ServerReadsAside|ReportFrame|DailySummary|Agenda|NakitKriz|ParaNerede|CashViews|Leave|Performance|Equipment|ConsistencyCheck|Suggestion|OfficeArchive|StatePage|ReadsAtTheirMoment'
suites=${2:-$default_suites}

case "$kind" in
  tsan) flag=thread ;;
  asan) flag=address ;;
  *) echo "usage: $0 tsan|asan [suite regex]" >&2; exit 2 ;;
esac
dir="build-$kind"

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=$flag -fno-omit-frame-pointer" \
    "-DCMAKE_C_FLAGS=-fsanitize=$flag -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=$flag" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=$flag"
fi
cmake --build "$dir" --target core_tests ui_tests --parallel "$jobs"

logs="$PWD/$dir/sanitizer-logs"
rm -rf "$logs" && mkdir -p "$logs"
runtime="$PWD/$dir/.runtime"
mkdir -p "$runtime" && chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
# Allocations, copies and locks inside Qt's own libraries are theirs to order: only what our
# code does is judged.
export TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan.supp ignore_noninstrumented_modules=1 die_after_fork=0 second_deadlock_stack=1 history_size=4"
export ASAN_OPTIONS="detect_leaks=0 detect_stack_use_after_return=1"

# "program suite" per line, for the suites the regex names.
list="$logs/suites.txt"
for program in core_tests ui_tests; do
  "$dir/tests/$program" --gtest_list_tests | grep -E '^[^ ]' | sed 's/\.$//' |
    grep -E "^([^/]*/)?($suites)" | sed "s|^|$program |"
done >"$list"
echo "$(wc -l <"$list") suites under $kind"

run_suite() {
  local program=$1 suite=$2
  local log="$logs/${suite//\//_}.log"
  if "$dir/tests/$program" --gtest_filter="$suite.*" >"$log" 2>&1 &&
    ! grep -q "Sanitizer" "$log"; then
    echo "ok      $suite"
  else
    echo "FAILED  $suite ($log)"
  fi
}
export -f run_suite
export dir logs
xargs -P "$jobs" -L 1 bash -c 'run_suite "$0" "$1"' <"$list" | tee "$logs/summary.txt"
! grep -q '^FAILED' "$logs/summary.txt"

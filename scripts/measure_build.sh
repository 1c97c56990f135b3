#!/usr/bin/env bash
# Measures what a build costs, as the README states it: for each number of cores, a cold build
# of a fresh clone (configured as scripts/build.sh configures it, every file compiled), the same
# build again in a new folder with the cache that the first one filled (a clone built after
# another checkout of the same commit), and the whole ./test.sh on that tree. Prints wall time
# and CPU time (user + system of every process) of each, with the commit and the machine.
# Usage: scripts/measure_build.sh [cores ...]   (default: all cores, then 2)
# Builds only what is committed; nothing of this checkout's own build folder is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CORES=("$@")
[ ${#CORES[@]} -gt 0 ] || CORES=("$(nproc)" 2)
command -v ccache >/dev/null || { echo "ccache is missing: run scripts/install-deps.sh"; exit 1; }

WORK="$ROOT/build/measure"
rm -rf "$WORK"
mkdir -p -m 700 "$WORK"
trap 'rm -rf "$WORK"' EXIT
COMMIT=$(git rev-parse --short HEAD)

# Runs "$@" pinned to the first $cores cores and prints what it took under the label $2.
timed() {
  local cores=$1 label=$2; shift 2
  local out="$WORK/time.txt"
  /usr/bin/time -o "$out" -f "%e %U %S" taskset -c "0-$((cores - 1))" "$@" >"$WORK/last.log" 2>&1 \
    || { tail -n 30 "$WORK/last.log"; echo "failed: $*"; exit 1; }
  awk -v c="$cores" -v l="$label" \
    '{ printf "%s cores, %s: %.1f min wall, %.1f CPU-min\n", c, l, $1 / 60, ($2 + $3) / 60 }' "$out"
}

printf 'Commit %s, %s, %s cores, %s GiB; load average at start: %s\n' "$COMMIT" \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)" "$(nproc)" \
  "$(awk '/MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"

for cores in "${CORES[@]}"; do
  clone="$WORK/clone-$cores"
  git clone -q --no-hardlinks "$ROOT" "$clone"
  git -C "$clone" checkout -q "$COMMIT"
  export CCACHE_DIR="$WORK/ccache-$cores"
  mkdir -p -m 700 "$CCACHE_DIR"

  # Cold: every file compiled (the cache is only written, as a build with ccache off would
  # compile everything).
  cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  CCACHE_RECACHE=1 timed "$cores" "cold build" cmake --build "$clone/build" --parallel "$cores"

  # Warm: the same commit in a new folder, with the cache the cold build filled.
  rm -rf "$clone/build"
  cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  timed "$cores" "warm cache" cmake --build "$clone/build" --parallel "$cores"

  # The whole ./test.sh on the built tree (its build step finds nothing to do).
  timed "$cores" "./test.sh" env -C "$clone" ./test.sh
  rm -rf "$clone" "$CCACHE_DIR"
done
printf 'Load average at the end: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# The first start after an upgrade on the big firm: its file as the version before this one
# left it (bench/startup/big_firm_file_main.cpp --older: a layout version back, no secondary
# indexes), so that the start upgrades the layout and makes every index, which takes seconds.
# Times, from the launch, the first frame drawn into the window (target under 1 s) and the
# dashboard complete once the file is ready, each round on a fresh copy of the older file.
# Usage: bench/upgrade_start.sh [rounds]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
ROUNDS="${1:-3}"
for bin in "$BUILD_DIR"/Orvanta "$BUILD_DIR"/bench/orvanta_first_frame_probe; do
  [ -e "$bin" ] || { echo "$bin is missing: run scripts/build.sh"; exit 1; }
done
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh
DB="$HOME_DIR/Documents/mirvel/mirvel.db"
"$BUILD_DIR"/bench/orvanta_big_firm_file --older "$OUT/older.db"
echo "older file: $(du -m "$OUT/older.db" | cut -f1) MB; after its upgrade the file is larger"

fresh_copy() {
  rm -f "$DB" "$DB-wal" "$DB-shm"
  cp "$OUT/older.db" "$DB"
}

: >"$OUT/frame.txt"; : >"$OUT/dashboard.txt"
for round in $(seq 1 "$ROUNDS"); do
  fresh_copy
  HOME="$HOME_DIR" "$BUILD_DIR"/bench/orvanta_first_frame_probe 1280 720 20000 "$BUILD_DIR"/Orvanta \
    >>"$OUT/frame.txt" 2>/dev/null || { echo "FAIL: no frame" >&2; exit 1; }
  fresh_copy
  HOME="$HOME_DIR" ORVANTA_LAUNCH_NS="$(date +%s%N)" "$BUILD_DIR"/bench/orvanta_cold_start \
    >>"$OUT/dashboard.txt" 2>/dev/null || { echo "FAIL: the dashboard did not complete" >&2; exit 1; }
  echo "round $round: first frame $(tail -1 "$OUT/frame.txt") ms, dashboard complete $(tail -1 "$OUT/dashboard.txt") ms"
done
summary() {
  sort -n "$2" | awk -v what="$1" '{a[NR] = $1} END {printf "%s: median %d ms, range %d–%d ms\n", what, a[int((NR + 1) / 2)], a[1], a[NR]}'
}
summary "first frame after an upgrade (target under 1000)" "$OUT/frame.txt"
summary "dashboard complete after an upgrade" "$OUT/dashboard.txt"

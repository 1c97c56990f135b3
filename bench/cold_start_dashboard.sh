#!/usr/bin/env bash
# Cold start to the dashboard drawn on the big firm (5,000 persons, 100,000 cash entries and the
# rest of bench/big_firm.h): the host's start path with the real application library, from the
# process's launch until the dashboard ("Bugün") is complete with its briefing and drawn, on a
# private X server at 1280x720. Target: under 1.2 s.
# Usage: bench/cold_start_dashboard.sh [rounds]   (default 7)
# With PICTURES=<folder> (an absolute path) each start leaves its dashboard there as drawn.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS="${1:-7}"
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh

start() {
  HOME="$HOME_DIR" ORVANTA_LAUNCH_NS="$(date +%s%N)" \
    ORVANTA_COLD_START_PICTURE="${PICTURES:+$PICTURES/dashboard-$1.png}" \
    build/bench/orvanta_cold_start 2>/dev/null || {
    echo "FAIL: the dashboard did not complete" >&2
    exit 1
  }
}

# One warm-up fills the file cache.
start 0 >/dev/null
: >"$OUT/times.txt"
for round in $(seq 1 "$ROUNDS"); do
  start "$round" >>"$OUT/times.txt"
done
sort -n "$OUT/times.txt" | awk -v n="$ROUNDS" '
  {a[NR]=$1}
  END {printf "cold start to the dashboard drawn (%d rounds): median %d ms, range %d–%d ms (target under 1200)\n",
       n, a[int((NR + 1) / 2)], a[1], a[NR]}'

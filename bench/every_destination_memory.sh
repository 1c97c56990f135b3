#!/usr/bin/env bash
# Resident memory after visiting every destination on the big firm (bench/big_firm.h): the
# program starts as in bench/cold_start_dashboard.sh, and once the dashboard is complete the
# sidebar's destinations are clicked one after the other, each page left to finish loading and
# settle; the resident size (VmRSS) is read after the last one. Target: under 150 MB.
# Usage: bench/every_destination_memory.sh [rounds]   (default 3)
# ORVANTA_TOUR_PAGES=1 lists each page with its load time and the resident size after it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS="${1:-3}"
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh

for round in $(seq 1 "$ROUNDS"); do
  # A fresh home each round: the recents of the last round would reorder the sidebar.
  printf '[General]\nonboarding_seen=true\n' >"$HOME_DIR/.config/Orvanta/Orvanta.conf"
  HOME="$HOME_DIR" ORVANTA_COLD_START_TOUR=1 build/bench/orvanta_cold_start \
    >"$OUT/tour.txt" 2>"$OUT/stderr.txt" || true
  [ -z "${ORVANTA_TOUR_PAGES:-}" ] || grep '^page' "$OUT/tour.txt"
  line=$(grep '^every destination' "$OUT/tour.txt" || true)
  grep -E 'did not finish|no sidebar' "$OUT/stderr.txt" >&2 || true
  [ -n "$line" ] || { echo "FAIL: the tour did not end" >&2; exit 1; }
  echo "round $round: $line (target rss under 150)"
done

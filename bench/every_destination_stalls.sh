#!/usr/bin/env bash
# The longest stall of the window's loop on every destination's first and second visit on the big
# firm (bench/big_firm.h), in the real program: it starts as in bench/cold_start_dashboard.sh,
# and once the dashboard is complete the sidebar's destinations are clicked one after the other,
# each left to load and settle, then all of them a second time. Each visit's stall runs from its
# click until the page has settled. Target: at most 50 ms on every visit.
# Usage: bench/every_destination_stalls.sh [rounds]   (default 1; each round a fresh start)
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS="${1:-1}"
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh

for round in $(seq 1 "$ROUNDS"); do
  # A fresh home each round: the recents of the last round would reorder the sidebar.
  printf '[General]\nonboarding_seen=true\n' >"$HOME_DIR/.config/Orvanta/Orvanta.conf"
  HOME="$HOME_DIR" ORVANTA_COLD_START_TOUR=2 build/bench/orvanta_cold_start \
    >"$OUT/tour.txt" 2>"$OUT/stderr.txt" || true
  grep -E 'did not finish|no sidebar' "$OUT/stderr.txt" >&2 || true
  grep -q '^every destination' "$OUT/tour.txt" || { echo "FAIL: the tour did not end" >&2; exit 1; }
  echo "round $round (stall of the first visit, then of the second; target at most 50 ms):"
  awk '
    /^page / {
      id = $2; visit = $4 + 0
      for (i = 1; i <= NF; i++) if ($i == "stall") stall = $(i + 1) + 0
      if (!(id in order)) order[id] = ++n
      name[order[id]] = id
      ms[id, visit] = stall
    }
    END {
      over = 0
      for (k = 1; k <= n; k++) {
        id = name[k]
        mark = (ms[id, 1] > 50 || ms[id, 2] > 50) ? "  over 50" : ""
        over += (ms[id, 1] > 50) + (ms[id, 2] > 50)
        printf "  %-14s %4d ms  %4d ms%s\n", id, ms[id, 1], ms[id, 2], mark
      }
      printf "  visits over 50 ms: %d of %d\n", over, 2 * n
    }' "$OUT/tour.txt"
done

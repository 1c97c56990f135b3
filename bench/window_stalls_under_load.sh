#!/usr/bin/env bash
# The window's longest stall on the big firm, measured from outside the program while the
# machine is busy with other work: the real program starts on the big firm as in
# bench/every_destination_stalls.sh and clicks every sidebar destination twice, while
# orvanta_ping_probe sends its window a _NET_WM_PING every 10 ms and times each answer (the
# event loop answers it, after whatever it paints; the probe is the window manager and gives the
# window the focus), and stress-ng keeps every core but one busy.
# A visit's stall is the longest answer to a ping sent from its click until it has settled; the
# start's is the longest from the window's first showing until the dashboard is complete.
# Target: at most 50 ms for every visit and every start.
# Usage: bench/window_stalls_under_load.sh [rounds]   (default 3; each round a fresh start)
# LOAD=0 measures without the load; LOAD=<n> runs n busy workers instead of one a core but one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
ROUNDS="${1:-3}"
for bin in "$BUILD_DIR"/bench/orvanta_ping_probe; do
  [ -e "$bin" ] || { echo "$bin is missing: run scripts/build.sh"; exit 1; }
done
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh

LOAD="${LOAD:-$(($(nproc) - 1))}"
STRESS=""
if [ "$LOAD" -gt 0 ]; then
  command -v stress-ng >/dev/null || { echo "stress-ng is missing: run scripts/install-deps.sh"; exit 1; }
  stress-ng --cpu "$LOAD" --cpu-method int64 --timeout 3600s --quiet &
  STRESS=$!
  trap 'kill "$STRESS" 2>/dev/null || true; wait "$STRESS" 2>/dev/null || true; rm -rf "$OUT"' EXIT
fi
echo "load beside the program: $LOAD busy workers; load average now $(cut -d' ' -f1-3 /proc/loadavg)"

: >"$OUT/all.txt"
for round in $(seq 1 "$ROUNDS"); do
  printf '[General]\nonboarding_seen=true\n' >"$HOME_DIR/.config/Orvanta/Orvanta.conf"
  # The probe starts the program and is its X server's window manager for the run.
  "$BUILD_DIR"/bench/orvanta_ping_probe "$OUT/pings.txt" 10 \
    env HOME="$HOME_DIR" ORVANTA_COLD_START_TOUR=2 "$BUILD_DIR"/bench/orvanta_cold_start \
    >"$OUT/tour.txt" 2>"$OUT/stderr.txt" || true
  grep -E 'did not finish|no sidebar' "$OUT/stderr.txt" >&2 || true
  grep -q '^every destination' "$OUT/tour.txt" || { echo "FAIL: the tour did not end" >&2; exit 1; }
  # Each span's longest answer: the start's, then each visit's.
  awk -v round="$round" '
    FNR == NR {
      if ($1 == "window") { shown = $2; next }
      sent[++pings] = $1; took[pings] = $2; next
    }
    /^dashboard complete at / { spans[++n] = "start 1"; from[n] = shown; to[n] = $4 }
    /^page / {
      for (i = 1; i <= NF; i++) {
        if ($i == "clicked") clicked = $(i + 2) + 0
        if ($i == "settled") settled = $(i + 2) + 0
      }
      visit = $4; gsub(/[^0-9]/, "", visit)
      spans[++n] = $2 " " visit; from[n] = clicked; to[n] = settled
    }
    END {
      for (k = 1; k <= n; k++) {
        worst = 0
        for (p = 1; p <= pings; p++) if (sent[p] >= from[k] && sent[p] <= to[k] && took[p] > worst) worst = took[p]
        printf "%s %s %.0f\n", round, spans[k], worst
      }
    }' "$OUT/pings.txt" "$OUT/tour.txt" >>"$OUT/all.txt"
  echo "round $round done; load average $(cut -d' ' -f1-3 /proc/loadavg)"
done

echo "longest answer to the window's ping (median and highest of $ROUNDS rounds; target at most 50 ms):"
awk '
  { key = $2 " " $3; if (!(key in seen)) { seen[key] = 1; order[++n] = key } v[key, ++c[key]] = $4 }
  END {
    over = 0; all = 0
    for (k = 1; k <= n; k++) {
      key = order[k]; m = c[key]
      for (i = 1; i <= m; i++) a[i] = v[key, i]
      for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      median = (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
      split(key, part, " ")
      label = part[1] == "start" ? "cold start" : part[1] " (visit " part[2] ")"
      mark = a[m] > 50 ? "  over 50" : ""
      over += a[m] > 50; all++
      printf "  %-24s median %4.0f ms  highest %4.0f ms%s\n", label, median, a[m], mark
    }
    printf "  spans whose highest is over 50 ms: %d of %d\n", over, all
  }' "$OUT/all.txt"

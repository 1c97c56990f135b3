#!/usr/bin/env bash
# Load on loopback: GET /employees with 1,000 persons, 64 connections, against the built-in
# server and, in the same run, a bare Qt HTTP server serving the same bytes.
# Usage: bench/server_load.sh [seconds]   (default 60; LOAD_SECONDS overrides too)
# Fails when a request errs, the server dies, memory grows by more than 20 %, or the built-in
# server reaches less than 0.7 of the bare server's requests per second.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_RUN="${1:-${LOAD_SECONDS:-60}}"
CONNECTIONS=64
THREADS=4
BIN=build/bench/orvanta_server_load
command -v wrk >/dev/null || { echo "wrk is missing: run scripts/install-deps.sh"; exit 1; }
[ -x "$BIN" ] || { echo "$BIN is missing: run scripts/build.sh"; exit 1; }

OUT="$(mktemp -d)"
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$OUT"' EXIT
"$BIN" >"$OUT/server.txt" 2>"$OUT/server.err" &
PID=$!
for _ in $(seq 1 300); do
  grep -q '^ORVO' "$OUT/server.txt" 2>/dev/null && break
  sleep 0.1
done
read -r _ ORVO _ BARE _ TOKEN <"$OUT/server.txt"

rss() { awk '/^VmRSS/ {print $2}' "/proc/$PID/status"; }
run() {  # name port
  wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_RUN}s" --latency \
    -H "Authorization: Bearer $TOKEN" "http://127.0.0.1:$2/employees" >"$OUT/$1.txt"
  cat "$OUT/$1.txt"
}
rps() { awk '/^Requests\/sec/ {print $2}' "$OUT/$1.txt"; }
failures() { awk '/Non-2xx|Socket errors/ {print}' "$OUT/$1.txt"; }

# A short warm-up fills caches and settles the allocator before memory is measured.
wrk -t"$THREADS" -c"$CONNECTIONS" -d2s -H "Authorization: Bearer $TOKEN" "http://127.0.0.1:$ORVO/employees" >/dev/null
RSS_BEFORE=$(rss)
echo "== bare Qt HTTP server (${SECONDS_RUN}s, $CONNECTIONS connections)"; run bare "$BARE"
echo "== built-in server"; run orvo "$ORVO"
kill -0 "$PID" || { echo "FAIL: the server died"; exit 1; }
RSS_AFTER=$(rss)

BARE_RPS=$(rps bare); ORVO_RPS=$(rps orvo)
RATIO=$(awk -v a="$ORVO_RPS" -v b="$BARE_RPS" 'BEGIN {printf "%.2f", a / b}')
echo "requests/s: bare $BARE_RPS, built-in $ORVO_RPS, ratio $RATIO (target >= 0.70)"
echo "memory (kB): before $RSS_BEFORE, after $RSS_AFTER"
status=0
if [ -n "$(failures orvo)$(failures bare)" ]; then echo "FAIL: $(failures orvo) $(failures bare)"; status=1; fi
if awk -v a="$RSS_AFTER" -v b="$RSS_BEFORE" 'BEGIN {exit !(a > b * 1.2)}'; then
  echo "FAIL: memory grew"; status=1
fi
if awk -v r="$RATIO" 'BEGIN {exit !(r < 0.7)}'; then echo "FAIL: ratio below 0.70"; status=1; fi
exit $status

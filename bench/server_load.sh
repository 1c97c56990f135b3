#!/usr/bin/env bash
# Load on loopback against the built-in server and, in the same run and process, a bare Qt
# HTTP server serving the same bytes:
#   1. GET /cash/books (8 books) and GET /employees (1,000 persons), 64 connections each;
#   2. a flood of logins with made-up names (64 connections) while one client keeps asking for
#      GET /cash/books; the longest stall of the shared event loop is read from the bare
#      server's /probe.
# Usage: bench/server_load.sh [seconds]   (default 60 per run; LOAD_SECONDS overrides too)
# Fails when a request errs, the server dies, memory grows by more than 20 %, the built-in
# server reaches less than 0.6 (/cash/books) or 0.7 (/employees) of the bare server's requests
# per second, or the event loop stalls for 20 ms or more during the flood.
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
AUTH="Authorization: Bearer $TOKEN"

rss() { awk '/^VmRSS/ {print $2}' "/proc/$PID/status"; }
run() {  # name port path; leaves the CPU ticks it took in USED
  local before
  before=$(ticks)
  wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_RUN}s" --latency -H "$AUTH" \
    "http://127.0.0.1:$2$3" >"$OUT/$1.txt"
  USED=$(( $(ticks) - before ))
  cat "$OUT/$1.txt"
}
rps() { awk '/^Requests\/sec/ {print $2}' "$OUT/$1.txt"; }
p99() { awk '$1 == "99%" {print $2}' "$OUT/$1.txt"; }
failures() { awk '/Non-2xx|Socket errors/ {print}' "$OUT/$1.txt"; }
# The bare server's longest event-loop stall since it was last asked, in milliseconds.
probe() {
  local line="" last=""
  exec 3<>"/dev/tcp/127.0.0.1/$BARE"
  printf 'GET /probe HTTP/1.1\r\nHost: probe\r\nConnection: close\r\n\r\n' >&3
  # The body ends without a line feed: the last read returns it and fails.
  while IFS= read -r -t 5 line <&3; do last="$line"; done
  exec 3<&-
  echo "${line:-$last}"
}
# CPU time the process has used, in clock ticks; its growth per request is what a request costs
# the server, whatever else the machine runs meanwhile.
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
TICK_US=$(( 1000000 / $(getconf CLK_TCK) ))
cost() {  # name ticks-used -> microseconds of CPU per request
  awk -v t="$2" -v us="$TICK_US" '/requests in/ {printf "%.1f", t * us / $1}' "$OUT/$1.txt"
}
status=0

# A short warm-up fills caches and settles the allocator before memory is measured.
for path in /cash/books /employees; do
  wrk -t"$THREADS" -c"$CONNECTIONS" -d2s -H "$AUTH" "http://127.0.0.1:$ORVO$path" >/dev/null
done
RSS_BEFORE=$(rss)
for entry in cash:/cash/books:0.60 employees:/employees:0.70; do
  IFS=: read -r name path target <<<"$entry"
  echo "== bare Qt HTTP server, GET $path (${SECONDS_RUN}s, $CONNECTIONS connections)"
  run "bare-$name" "$BARE" "$path"; BARE_COST=$(cost "bare-$name" "$USED")
  echo "== built-in server, GET $path"
  run "orvo-$name" "$ORVO" "$path"; ORVO_COST=$(cost "orvo-$name" "$USED")
  kill -0 "$PID" || { echo "FAIL: the server died"; exit 1; }
  BARE_RPS=$(rps "bare-$name"); ORVO_RPS=$(rps "orvo-$name")
  RATIO=$(awk -v a="$ORVO_RPS" -v b="$BARE_RPS" 'BEGIN {printf "%.2f", a / b}')
  echo "GET $path requests/s: bare $BARE_RPS, built-in $ORVO_RPS, ratio $RATIO (target >= $target);" \
       "p99 bare $(p99 "bare-$name"), built-in $(p99 "orvo-$name");" \
       "CPU per request bare ${BARE_COST} us, built-in ${ORVO_COST} us"
  if [ -n "$(failures "orvo-$name")$(failures "bare-$name")" ]; then
    echo "FAIL: $(failures "orvo-$name") $(failures "bare-$name")"; status=1
  fi
  if awk -v r="$RATIO" -v t="$target" 'BEGIN {exit !(r < t)}'; then
    echo "FAIL: ratio below $target"; status=1
  fi
done
RSS_AFTER=$(rss)
echo "memory (kB): before $RSS_BEFORE, after $RSS_AFTER"
if awk -v a="$RSS_AFTER" -v b="$RSS_BEFORE" 'BEGIN {exit !(a > b * 1.2)}'; then
  echo "FAIL: memory grew"; status=1
fi

FLOOD_SECONDS=$(( SECONDS_RUN < 20 ? SECONDS_RUN : 20 ))
echo "== one client on GET /cash/books alone (${FLOOD_SECONDS}s)"
probe >/dev/null
wrk -t1 -c1 -d"${FLOOD_SECONDS}s" --latency -H "$AUTH" "http://127.0.0.1:$ORVO/cash/books" \
  >"$OUT/quiet.txt"
QUIET_GAP=$(probe)
echo "== the same during a flood of logins with made-up names ($CONNECTIONS connections)"
wrk -t"$THREADS" -c"$CONNECTIONS" -d"${FLOOD_SECONDS}s" -s bench/load/login_flood.lua \
  "http://127.0.0.1:$ORVO/login" >"$OUT/flood.txt" &
FLOOD=$!
wrk -t1 -c1 -d"${FLOOD_SECONDS}s" --latency -H "$AUTH" "http://127.0.0.1:$ORVO/cash/books" \
  >"$OUT/flooded.txt"
wait "$FLOOD"
FLOOD_GAP=$(probe)
kill -0 "$PID" || { echo "FAIL: the server died"; exit 1; }
echo "logins answered: $(rps flood)/s"
echo "GET /cash/books alone: p50 $(awk '$1 == "50%" {print $2}' "$OUT/quiet.txt"), p99 $(p99 quiet);" \
     "longest event-loop stall ${QUIET_GAP} ms"
echo "GET /cash/books during the flood: p50 $(awk '$1 == "50%" {print $2}' "$OUT/flooded.txt"), p99 $(p99 flooded);" \
     "longest event-loop stall ${FLOOD_GAP} ms (target < 20)"
if awk -v g="$FLOOD_GAP" 'BEGIN {exit !(g >= 20)}'; then
  echo "FAIL: the event loop stalled during the flood"; status=1
fi
exit $status

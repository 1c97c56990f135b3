#!/usr/bin/env bash
# What the program's window costs while nobody uses it: the real program (build/Orvanta) starts
# on the big firm, whose sticky-note board holds reminders that fell due and pulse; its window is
# given the focus, as the desktop would, and left alone. After 20 s (the dashboard loaded, then
# more than 10 s without input) the process's CPU time is read from /proc over 30 s.
# Target: under 1 % of a core.
# Usage: bench/idle_cpu.sh [rounds]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
ROUNDS="${1:-3}"
command -v xdotool >/dev/null || { echo "xdotool is missing: run scripts/install-deps.sh"; exit 1; }
[ -e "$BUILD_DIR"/Orvanta ] || { echo "build/Orvanta is missing: run scripts/build.sh"; exit 1; }
# shellcheck source=bench/big_firm_home.sh
source bench/big_firm_home.sh

ticks() {
  # utime and stime, fields 14 and 15 of /proc/<pid>/stat, after the name in parentheses.
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

HZ="$(getconf CLK_TCK)"
: >"$OUT/idle.txt"
for round in $(seq 1 "$ROUNDS"); do
  HOME="$HOME_DIR" "$BUILD_DIR"/Orvanta >/dev/null 2>"$OUT/stderr.txt" &
  program=$!
  window="$(xdotool search --sync --onlyvisible --pid "$program" --name Orvanta | head -1)"
  xdotool windowfocus --sync "$window"
  sleep 20
  focused="$(xdotool getwindowfocus)"
  before="$(ticks "$program")"
  sleep 30
  after="$(ticks "$program")"
  kill "$program"
  wait "$program" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v hz="$HZ" -v r="$round" -v f="$([ "$focused" = "$window" ] && echo focused || echo 'NOT focused')" \
    'BEGIN {printf "round %d: %.2f %% of a core over 30 s (window %s)\n", r, (b - a) / hz / 30 * 100, f}' |
    tee -a "$OUT/idle.txt"
done
sort -t: -k2 -n "$OUT/idle.txt" | awk '{v[NR] = $3} END {printf "idle window (%d rounds): median %.2f %%, highest %.2f %% of a core (target under 1)\n", NR, v[int((NR + 1) / 2)], v[NR]}'

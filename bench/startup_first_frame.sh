#!/usr/bin/env bash
# Start-up to the first frame: the built program (host and real application library) on an
# empty database and on the big firm (5,000 persons, 100,000 cash entries and the rest of
# bench/big_firm.h), beside a bare Qt window of the same size, in one run on one private X
# server. A start counts from the process launch until the program has drawn its first frame
# into its 1280x720 window, as the X server reports that drawing (a window that is only
# mapped does not count).
# Usage: bench/startup_first_frame.sh [rounds]   (default 15)
# Fails when the program's median reaches more than 1.5 times the bare window's.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS="${1:-15}"
if [ -z "${ORVANTA_STARTUP_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/install-deps.sh"; exit 1; }
  for bin in build/Orvanta build/data/app.so build/bench/orvanta_bare_window \
    build/bench/orvanta_big_firm_file build/bench/orvanta_first_frame_probe; do
    [ -e "$bin" ] || { echo "$bin is missing: run scripts/build.sh"; exit 1; }
  done
  ORVANTA_STARTUP_INNER=1 exec xvfb-run -a -s "-screen 0 1400x900x24 -nolisten tcp" "$0" "$@"
fi

OUT="$(mktemp -d)"
chmod 700 "$OUT"
trap 'rm -rf "$OUT"' EXIT
mkdir -m 700 "$OUT/run"
export XDG_RUNTIME_DIR="$OUT/run" QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_DATA_HOME

# A home per case; the onboarding is marked as seen so that the home shell is what is drawn.
make_home() {  # name
  local home="$OUT/$1"
  mkdir -p -m 700 "$home/.config/Orvanta" "$home/Documents/mirvel"
  printf '[General]\nonboarding_seen=true\n' >"$home/.config/Orvanta/Orvanta.conf"
  echo "$home"
}
EMPTY_HOME=$(make_home empty)
FIRM_HOME=$(make_home firm)
BARE_HOME=$(make_home bare)
echo "Building the big firm's database…"
build/bench/orvanta_big_firm_file "$FIRM_HOME/Documents/mirvel/mirvel.db"

# Milliseconds from launch to the first drawn frame; the probe ends the program afterwards.
first_frame() {  # home program
  HOME="$1" build/bench/orvanta_first_frame_probe 1280 720 20000 "$2" 2>/dev/null || {
    echo "FAIL: $2 drew no frame" >&2
    exit 1
  }
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$OUT/bare.txt"; : >"$OUT/empty.txt"; : >"$OUT/firm.txt"
# One warm-up of each fills the file cache.
first_frame "$BARE_HOME" build/bench/orvanta_bare_window >/dev/null
first_frame "$EMPTY_HOME" build/Orvanta >/dev/null
first_frame "$FIRM_HOME" build/Orvanta >/dev/null
for _ in $(seq 1 "$ROUNDS"); do
  first_frame "$BARE_HOME" build/bench/orvanta_bare_window >>"$OUT/bare.txt"
  first_frame "$EMPTY_HOME" build/Orvanta >>"$OUT/empty.txt"
  first_frame "$FIRM_HOME" build/Orvanta >>"$OUT/firm.txt"
done

BARE=$(median <"$OUT/bare.txt")
EMPTY=$(median <"$OUT/empty.txt")
FIRM=$(median <"$OUT/firm.txt")
status=0
printf '%-32s %8s %8s\n' "first frame (median of $ROUNDS)" "ms" "× bare"
printf '%-32s %8d %8s\n' "bare Qt window" "$BARE" "1.00"
for case in "empty database:$EMPTY" "big firm:$FIRM"; do
  name=${case%%:*}
  ms=${case##*:}
  ratio=$(awk -v a="$ms" -v b="$BARE" 'BEGIN {printf "%.2f", a / b}')
  printf '%-32s %8d %8s\n' "Orvanta, $name" "$ms" "$ratio"
  if awk -v r="$ratio" 'BEGIN {exit !(r > 1.5)}'; then
    echo "FAIL: Orvanta on the $name starts in more than 1.5 times the bare window's time"
    status=1
  fi
done
exit "$status"

# Sourced by the scripts that start the program on the big firm (bench/cold_start_dashboard.sh,
# bench/every_destination_memory.sh), from the repository's root. Outside an X server of its
# own, starts the calling script again inside one (its arguments kept). Then leaves HOME_DIR, a
# home whose database is the big firm, in a private folder under build/ that goes when the
# script ends, and the program's environment exported. BUILD_DIR names another build folder
# than build/ (a build of an older commit, say) for the scripts that follow it.
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR
if [ -z "${ORVANTA_COLD_START_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/install-deps.sh"; exit 1; }
  for bin in "$BUILD_DIR"/data/app.so "$BUILD_DIR"/bench/orvanta_cold_start "$BUILD_DIR"/bench/orvanta_big_firm_file; do
    [ -e "$bin" ] || { echo "$bin is missing: run scripts/build.sh"; exit 1; }
  done
  ORVANTA_COLD_START_INNER=1 exec xvfb-run -a -s "-screen 0 1400x900x24 -nolisten tcp" "$0" "$@"
fi

OUT="build/bench-scratch/run.$$"
mkdir -p -m 700 build/bench-scratch
rm -rf "$OUT"
mkdir -m 700 "$OUT"
OUT="$(cd "$OUT" && pwd)"
trap 'rm -rf "$OUT"' EXIT
mkdir -m 700 "$OUT/run"
export XDG_RUNTIME_DIR="$OUT/run" QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_DATA_HOME

# The onboarding is marked as seen so that the home shell with the dashboard is what opens.
HOME_DIR="$OUT/firm"
mkdir -p -m 700 "$HOME_DIR/.config/Orvanta" "$HOME_DIR/Documents/mirvel"
printf '[General]\nonboarding_seen=true\n' >"$HOME_DIR/.config/Orvanta/Orvanta.conf"
echo "Building the big firm's database…"
"$BUILD_DIR"/bench/orvanta_big_firm_file "$HOME_DIR/Documents/mirvel/mirvel.db"

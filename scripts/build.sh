#!/usr/bin/env bash
# Configures (once) and builds into ./build with Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Sources are globbed: make Qt's moc step rescan so that a newly added Q_OBJECT header is seen.
find build -path "*_autogen/timestamp" -delete 2>/dev/null || true
cmake --build build --parallel "${ORVANTA_JOBS:-$(nproc)}"

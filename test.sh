#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Each test makes its own temporary HOME; the runtime folder is private to this build.
mkdir -p .runtime && chmod 700 .runtime
export XDG_RUNTIME_DIR="$PWD/.runtime"
jobs=$(nproc)
ctest --output-on-failure --timeout 300 -j "$jobs"

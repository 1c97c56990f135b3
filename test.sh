#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Each test runs with its own temporary HOME; a private runtime folder keeps files off /tmp.
jobs=$(nproc)
ctest --output-on-failure --timeout 300 -j "$jobs"

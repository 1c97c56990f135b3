#!/usr/bin/env bash
# Writes the export list of the application library: its entry point and every symbol that
# one of its parts leaves undefined (the names that no other library defines are ignored by
# the linker). Everything else in the application library stays local to it.
# Usage: scripts/part_exports.sh <list file> <part library>...
set -euo pipefail
out=$1
shift
{
  echo "{"
  echo "  global:"
  echo "    orvantaMain;"
  nm -D --undefined-only "$@" | awk 'NF >= 2 {print $NF}' | sed 's/@.*//' |
    grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' | sort -u | sed 's/^/    /; s/$/;/'
  echo "  local: *;"
  echo "};"
} >"$out.new"
# An unchanged list leaves the file alone, so the library is not linked again for nothing.
if cmp -s "$out.new" "$out"; then
  rm "$out.new"
else
  mv "$out.new" "$out"
fi

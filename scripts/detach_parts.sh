#!/usr/bin/env bash
# Takes the parts out of the application library's list of needed libraries, so that loading
# it does not load them; the program loads them after its first frame. Then checks that the
# library refers to its parts only through calls bound on first use: any other reference to
# their code would be resolved while the library loads, before its parts are there.
# Usage: scripts/detach_parts.sh <application library> <part library>...
set -euo pipefail
app=$1
shift
for part in "$@"; do
  patchelf --remove-needed "$(patchelf --print-soname "$part")" "$app"
done
defined=$(nm -D --defined-only "$@" | awk 'NF >= 3 {print $3}' | sed 's/@.*//' | sort -u)
early=$(readelf -rW "$app" | awk '$3 ~ /^R_X86_64_/ && $3 != "R_X86_64_JUMP_SLOT" && NF >= 5 {print $5}' |
  sed 's/@.*//' | sort -u | comm -12 - <(echo "$defined"))
if [ -n "$early" ]; then
  echo "The application library refers to its parts other than by a call:" >&2
  echo "$early" | c++filt | sed 's/^/  /' >&2
  exit 1
fi

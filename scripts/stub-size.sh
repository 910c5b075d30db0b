#!/usr/bin/env bash
# Where the shipped stub's bytes come from: links build/win32's ZeBo.exe once more with a link map
# (the same command CMake uses, without stripping) and sums the kept sections by library.
#   scripts/stub-size.sh [BUILD_DIR]      (after `make win32`)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/win32}
[ -f "$dir/ZeBo.exe" ] || { echo "stub-size: $dir/ZeBo.exe is missing (make win32)" >&2; exit 1; }
map=$(mktemp --suffix=.map)
out=$(mktemp --suffix=.exe)
trap 'rm -f "$map" "$out"' EXIT
link=$(sed -n '/-o ZeBo.exe/p' "$dir/CMakeFiles/ZeBo.dir/link.txt")
link=${link/ -s / }
link=${link/-o ZeBo.exe/-o $out -Wl,-Map,$map}
(cd "$dir" && eval "$link")
echo "ZeBo.exe: $(stat -c %s "$dir/ZeBo.exe") bytes"
scripts/stub-size.py "$map"

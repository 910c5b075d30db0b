#!/usr/bin/env bash
# Where the shipped stub's bytes come from. The stub is optimised as one whole when linked, which
# joins the layers; so the layers' shares are measured on the same build made without that step
# (in build/win32-layers): it links ZeBo.exe once more with a link map (the same command CMake
# uses, without stripping) and sums the kept sections by library.
#   scripts/stub-size.sh [BUILD_DIR]      (after `make win32`)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/win32}
[ -f "$dir/ZeBo.exe" ] || { echo "stub-size: $dir/ZeBo.exe is missing (make win32)" >&2; exit 1; }
layers=build/win32-layers
cmake -S . -B "$layers" -DCMAKE_BUILD_TYPE=MinSizeRel -DZEBO_LINK_TIME_OPTIMISATION=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$layers" -j "$(nproc)" --target ZeBo >/dev/null
map=$(mktemp --suffix=.map)
out=$(mktemp --suffix=.exe)
trap 'rm -f "$map" "$out"' EXIT
link=$(sed -n '/-o ZeBo.exe/p' "$layers/CMakeFiles/ZeBo.dir/link.txt")
link=${link/ -s / }
link=${link/-o ZeBo.exe/-o $out -Wl,-Map,$map}
(cd "$layers" && eval "$link")
echo "ZeBo.exe: $(stat -c %s "$dir/ZeBo.exe") bytes as shipped;" \
  "$(stat -c %s "$layers/ZeBo.exe") bytes without link-time optimisation, whose shares follow"
scripts/stub-size.py "$map"

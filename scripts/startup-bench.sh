#!/usr/bin/env bash
# Start-up under Wine: from process start to the wizard window shown, for an installer without a
# start sound, against a program that only opens one window, measured alternately in one run.
# The same one-window program with the installer's manifest (Common Controls 6) is measured too:
# the share of the system's controls library.
#   scripts/startup-bench.sh [RUNS]      (after `make win32 wintest`)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
runs=${1:-${STARTUP_RUNS:-11}}
pack=build/native/zebo-pack
for f in "$pack" "$ZEBO_SHIPBUILD/ZeBo.exe" "$ZEBO_WINBUILD/startup_bench.exe" \
         "$ZEBO_WINBUILD/minimal_window.exe" "$ZEBO_WINBUILD/minimal_window_cc6.exe"; do
  [ -e "$f" ] || { echo "startup-bench: $f is missing (make native win32 wintest)" >&2; exit 1; }
done
scripts/jaws-prefix.sh >/dev/null
work=$(mktemp -d "$ZEBO_ROOT/build/startup-XXXXXX")
trap 'rm -rf "$work"; zebo_cleanup' EXIT
# The example without its start sound (the sound's length would be measured, not the program).
sed '/^\[sound\]/,$d' examples/package.ini >"$work/package.ini"
cp -r examples/2019 examples/11.0 "$work/"
"$pack" build "$work/package.ini" -o "$work/Setup.exe" --stub "$ZEBO_SHIPBUILD/ZeBo.exe" >/dev/null
cp "$ZEBO_WINBUILD/minimal_window.exe" "$ZEBO_WINBUILD/minimal_window_cc6.exe" "$work/"
echo "startup-bench: $runs runs each under $ZEBO_WINE ($ZEBO_WINARCH), medians; ratio to the first"
"$ZEBO_WINE" "$ZEBO_WINBUILD/startup_bench.exe" --runs="$runs" "$(winepath -w "$work/minimal_window.exe" 2>/dev/null)" \
  "$(winepath -w "$work/minimal_window_cc6.exe" 2>/dev/null)" \
  "$(winepath -w "$work/Setup.exe" 2>/dev/null)"

#!/usr/bin/env bash
# The Windows tests under Wine: the cross-built test programs, then the scripted ones. Each runs on
# a quiet prefix: whatever the one before left running (after a time-out, say) is ended first.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
fail=0
echo "Wine: $ZEBO_WINE, Windows test build: $ZEBO_WINBUILD, stub: $ZEBO_SHIPBUILD/ZeBo.exe"
scripts/jaws-prefix.sh || fail=1
tests=$(ctest --test-dir "$ZEBO_WINBUILD" -N | sed -n 's/^ *Test *#[0-9]*: *//p')
[ -n "$tests" ] || { echo "no Windows test programs in $ZEBO_WINBUILD"; fail=1; }
for t in $tests; do
  zebo_wine_reset
  ctest --test-dir "$ZEBO_WINBUILD" -R "^$t\$" --output-on-failure --timeout 600 || fail=1
done
for t in tests/e2e/*.sh; do
  [ -f "$t" ] || continue
  zebo_wine_reset
  echo "--- $t"
  bash "$t" || { echo "FAILED: $t"; fail=1; }
done
exit $fail

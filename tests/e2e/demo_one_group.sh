#!/usr/bin/env bash
# The demo walks an author's own manifest too: a package of one group (whose wizard has no group
# page) installs through `ZEBO_DEMO_MANIFEST=... make demo` on the virtual display.
set -euo pipefail
cd "$(dirname "$0")/../.."
pack=build/native/zebo-pack
[ -x "$pack" ] || { echo "skipped: $pack is missing (make native)"; exit 0; }
work=$(mktemp -d "$(pwd)/build/one-group-XXXXXX")
trap '[ -n "${ZEBO_KEEP:-}" ] || rm -rf "$work"' EXIT
cp examples/2019/BlocNotesPlus.jss examples/2019/BlocNotesPlus.jsh "$work/"
cat >"$work/package.ini" <<'INI'
[package]
ApplicationName = Un seul groupe
ScriptName      = UnSeulGroupe

[group]
Name = 2019

[file]
Source       = BlocNotesPlus.jss
Name         = UnSeulGroupe.jss
Group        = 2019
Flags        = Compile

[file]
Source = BlocNotesPlus.jsh
Name   = UnSeulGroupe.jsh
Group  = 2019
INI
# The demo's own display: only where nobody looks is the wizard walked.
output=$(env -u DISPLAY ZEBO_DEMO_MANIFEST="$work/package.ini" ZEBO_DEMO_OUT="$work/demo" \
  scripts/demo.sh 2>&1) || { echo "$output"; echo "the demo failed on a one-group package"; exit 1; }
for expected in "the install succeeded" "UnSeulGroupe.jss" "UnSeulGroupe.jsb"; do
  grep -qF "$expected" <<<"$output" || {
    echo "$output"
    echo "the demo's output lacks: $expected"
    exit 1
  }
done
echo "the demo installed a one-group package"

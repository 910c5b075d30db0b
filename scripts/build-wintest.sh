#!/usr/bin/env bash
# Builds the Windows programs for the architecture that Wine can run on this machine: the shipped
# programs (the win32 thread model, as users get them) and the test build beside them (the posix
# thread model, which GoogleTest needs), whose tests run the shipped ZeBo.exe. Where that
# architecture is not i686, the i686 test build is compiled too, though it cannot run here: an
# i686-only compile fault (a callback's calling convention, a pointer size) shows on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
ZEBO_ARCH_ONLY=1 source scripts/wine-env.sh
jobs=$(nproc)

ship() {  # ship ARCH DIR
  cmake -S . -B "$2" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$1.cmake \
    >/dev/null
  cmake --build "$2" -j "$jobs"
}
tests() {  # tests ARCH DIR STUB
  cmake -S . -B "$2" -DCMAKE_BUILD_TYPE=MinSizeRel -DZEBO_WINDOWS_TESTS=ON \
    -DZEBO_THREAD_MODEL=posix -DZEBO_SHIPPED_STUB="$3" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$1.cmake >/dev/null
  cmake --build "$2" -j "$jobs"
}

ship "$ZEBO_WINARCH" "$ZEBO_SHIPBUILD"
tests "$ZEBO_WINARCH" "$ZEBO_WINBUILD" "$ZEBO_SHIPBUILD/ZeBo.exe"
if [ "$ZEBO_WINARCH" != i686 ]; then
  echo "build-wintest: compiling the i686 test build too (it cannot run on this machine)"
  [ -f build/win32/ZeBo.exe ] || ship i686 build/win32
  tests i686 build/wintest-i686 "$(pwd)/build/win32/ZeBo.exe"
fi

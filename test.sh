#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the Release build with all tests (unit, integration, end-to-end), then
#      the Debian package built and checked (scripts/check-package.sh);
#   2. a soak of random input over the real window (scripts/soak.sh, one
#      minute unless KALMIRA_SOAK_MINUTES says otherwise);
#   3. the unit tests again in an address + undefined-behaviour sanitizer build;
#   4. each fuzz target for a short, bounded time (when clang is there).
# KALMIRA_QUICK=1 runs only the first step. Under CI, warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALMIRA_WERROR=$werror >/dev/null
cmake --build build
(cd build && ctest --output-on-failure --timeout 300 -j "$jobs")
scripts/check-package.sh build  # the Debian package, built and checked

[ "${KALMIRA_QUICK:-}" = "1" ] && exit 0

echo "== Soak: random input over the real window for ${KALMIRA_SOAK_MINUTES:-1} minute(s)"
scripts/soak.sh

echo "== Sanitizer build and unit tests"
# The instrumented build takes the Release build's assets instead of
# generating them again with slow instrumented tools.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALMIRA_SANITIZE=ON -DKALMIRA_BENCH=OFF \
  -DKALMIRA_ASSETS_DIR="$PWD/build/assets" -DKALMIRA_WERROR=$werror >/dev/null
cmake --build build-asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --timeout 600 -j "$jobs" -L unit)

if command -v clang++ >/dev/null 2>&1; then
  echo "== Fuzz targets"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMIRA_FUZZ=ON >/dev/null
  cmake --build build-fuzz
  scripts/run-fuzzers.sh build-fuzz "${KALMIRA_FUZZ_SECONDS:-30}"
fi

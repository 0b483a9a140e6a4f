#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   1. the normal build: unit, window and real-window tests;
#   2. the core and amount-text tests again under AddressSanitizer and
#      UndefinedBehaviorSanitizer;
#   3. the libFuzzer targets, each for a bounded time;
#   4. the Windows program, cross-built with MinGW-w64, and its tests under Wine.
# Fails on the first failing step.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
step() { printf '\n== %s\n' "$*"; }

# A folder of its own: warnings are errors here, not in the build that
# scripts/run.sh and scripts/package.sh share.
step "build and test"
cmake -S . -B build-test -G Ninja -DTALVESK_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

step "sanitizers"
cmake -S . -B build-sanitize -G Ninja -DTALVESK_SANITIZE=ON -DTALVESK_GUI=OFF \
  -DTALVESK_BENCH=OFF -DTALVESK_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

step "fuzzing"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTALVESK_FUZZ=ON \
  -DTALVESK_GUI=OFF -DTALVESK_TESTS=OFF -DTALVESK_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

step "windows"
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DTALVESK_WERROR=ON >/dev/null
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure -j "$jobs"

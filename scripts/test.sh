#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   1. the normal build: unit, window and real-window tests;
#   2. the core and amount-text tests again under AddressSanitizer and
#      UndefinedBehaviorSanitizer;
#   3. the threaded tests (the hand-off, the row relay, the block deflater,
#      workbooks read and written by talvesk-batch) under ThreadSanitizer;
#   4. the libFuzzer targets, each for a bounded time;
#   5. the Windows program, cross-built with MinGW-w64, and its tests under Wine;
#   6. the web page, built with emscripten, and its tests (the core's and the amount
#      texts' under node).
# Fails on the first failing step.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh all

# JOBS parallel builds and tests (default: one a core); fewer on a shared machine.
jobs=${JOBS:-$(nproc)}
step() { printf '\n== %s\n' "$*"; }
# build_and_test PRESET [CMAKE OPTION ...]: configures, builds and tests one tree of
# CMakePresets.json.
build_and_test() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

# Folders of their own, warnings as errors: not the build that scripts/run.sh and
# scripts/package.sh share.
step "build and test"
build_and_test test

step "sanitizers"
build_and_test sanitize

step "threads"
build_and_test tsan

step "fuzzing"
build_and_test fuzz

step "windows"
build_and_test windows

step "web"
build_and_test web

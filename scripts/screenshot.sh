#!/usr/bin/env bash
# Remakes docs/talvesk.png: the real-window test, in its own Xvfb, types wages of
# 5000, presses the best plan's button and saves the window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target Talvesk real_window_test
TALVESK_SCREENSHOT_OUT="$PWD/docs/talvesk.png" ctest --test-dir build -R real_window_test --output-on-failure

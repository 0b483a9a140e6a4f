#!/usr/bin/env bash
# Remakes docs/talvesk.png: the real-window test, in its own Xvfb, types wages of
# 5000, presses the best plan's button and saves the window; then
# docs/talvesk-windows.png, the Windows program after the same plan under Wine, and
# docs/talvesk-web.png, the web page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target Talvesk real_window_test
TALVESK_SCREENSHOT_OUT="$PWD/docs/talvesk.png" ctest --test-dir build -R real_window_test --output-on-failure

# docs/talvesk-windows.png: the Windows program under Wine after the same plan,
# compared control by control with the Linux picture just made.
cmake --preset windows >/dev/null
cmake --build build-windows -j "${JOBS:-$(nproc)}"
TALVESK_WINDOWS_SCREENSHOT_OUT="$PWD/docs/talvesk-windows.png" \
  ctest --test-dir build-windows -R windows_screenshot --output-on-failure

# docs/talvesk-web.png: the web page in headless Chromium after the same plan,
# compared control by control with the Linux picture in the same way.
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target site web_test_cases web_test_modules compare_screenshots_tool
TALVESK_WEB_SCREENSHOT_OUT="$PWD/docs/talvesk-web.png" \
  ctest --test-dir build-web -R web_screenshot --output-on-failure

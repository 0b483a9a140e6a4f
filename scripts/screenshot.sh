#!/usr/bin/env bash
# Remakes docs/talvesk.png: the real-window test, in its own Xvfb, types wages of
# 5000, presses the best plan's button and saves the window; then
# docs/talvesk-windows.png, the Windows program after the same plan under Wine, and
# docs/talvesk-web.png, the web page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh all
jobs=${JOBS:-$(nproc)}
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs" --target Talvesk real_window_test
TALVESK_SCREENSHOT_OUT="$PWD/docs/talvesk.png" ctest --preset test -R real_window_test

# docs/talvesk-windows.png: the Windows program under Wine after the same plan,
# compared control by control with the Linux picture just made.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
TALVESK_WINDOWS_SCREENSHOT_OUT="$PWD/docs/talvesk-windows.png" ctest --preset windows -R windows_screenshot

# docs/talvesk-web.png: the web page in headless Chromium after the same plan,
# compared control by control with the Linux picture in the same way.
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target site web_test_cases web_test_modules compare_screenshots_tool
TALVESK_WEB_SCREENSHOT_OUT="$PWD/docs/talvesk-web.png" ctest --preset web -R web_screenshot

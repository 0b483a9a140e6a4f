#!/usr/bin/env bash
# The Windows program's window as a Windows user sees it, beside the Linux one:
#   screenshot_test.sh PROGRAM PROBE COMPARE LINUX.png PREFIX_SCRIPT WORKDIR
# Runs PROGRAM on Wine's desktop (a prefix made by PREFIX_SCRIPT, with the window's
# Song face, on a private Xvfb), types wages of 5000 into the focused first field,
# clicks the best plan's 计算, grabs the window and has COMPARE check it control by
# control against LINUX.png, the Linux program's screenshot of the same plan.
# The grab is kept as WORKDIR/talvesk-windows.png, and written to
# $TALVESK_WINDOWS_SCREENSHOT_OUT too when that is set. Exit status 1 on a fault.
set -euo pipefail
. "$(dirname "$0")/../../scripts/wine-common.sh"
program=$(realpath "$1") probe=$(realpath "$2") compare=$(realpath "$3")
linux_png=$(realpath "$4") prefix_script=$(realpath "$5") work=$(realpath -m "$6")

rm -rf "$work"
use_private_home "$work/home"
"$prefix_script" "$work/prefix" --desktop
use_wine_prefix "$work/prefix" --no-menu-entries
start_wine_display "$work/xvfb.log"

wine "$program" >/dev/null 2>&1 &
rect=$(timeout 60 wine "$probe" wait Talvesk 30) || { echo "FAULT: no window captioned Talvesk"; exit 1; }
read -r left top width _ <<<"$rect"
desktop=$(xdotool search --name 'Wine desktop' | head -n1)
xdotool windowfocus --sync "$desktop"
xdotool mousemove $((left + width / 2)) $((top + 10)) click 1
timeout 60 wine "$probe" wait Talvesk 45 --active >/dev/null || { echo "FAULT: the window does not become active"; exit 1; }

# The focus is in the wages field when the window opens.
xdotool type --delay 50 5000
client=$(timeout 60 wine "$probe" grab Talvesk "$work/typed.ppm")
read -r client_left client_top _ <<<"$client"
# Button 1012 at (218, 45), 50 x 14 dialog units, 2 pixels a unit: its middle.
xdotool mousemove $((left + client_left + 2 * (218 + 25))) $((top + client_top + 2 * (45 + 7))) click 1

pngtopnm "$linux_png" >"$work/linux.ppm"
# The window repaints after the click in its own time: grab until it matches, for
# at most a minute, and show the last comparison.
status=1
for _ in $(seq 120); do
  client=$(timeout 60 wine "$probe" grab Talvesk "$work/windows.ppm")
  read -r client_left client_top _ <<<"$client"
  if "$compare" "$work/linux.ppm" "$work/windows.ppm" "$client_left" "$client_top" >"$work/comparison.txt"; then
    status=0
    break
  fi
  sleep 0.5
done
cat "$work/comparison.txt"
pnmtopng "$work/windows.ppm" >"$work/talvesk-windows.png" 2>/dev/null
if [ "$status" -eq 0 ] && [ -n "${TALVESK_WINDOWS_SCREENSHOT_OUT:-}" ]; then
  cp "$work/talvesk-windows.png" "$TALVESK_WINDOWS_SCREENSHOT_OUT"
fi
exit "$status"

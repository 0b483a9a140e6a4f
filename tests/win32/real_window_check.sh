#!/usr/bin/env bash
# The Windows program on Wine's own desktop on a private Xvfb, the keyboard from the
# X side as a user's (xdotool), its windows looked at from beside it (window_probe):
#   real_window_check.sh PREFIX Talvesk.exe window_probe.exe
# The window with its real title bar, its Chinese text drawn in real glyphs, the
# system menu from Alt+Space with the About entry at its end (Up from the first entry
# wraps to it; the separator before it is checked in-process), and Esc ending the
# process.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/wine-common.sh"
prefix=$(realpath -m "$1")
program=$(realpath "$2")
probe=$(realpath "$3")

program_pid=
end_more() { [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; }
use_desktop_prefix "$prefix"

fail() { echo "real window check: $*" >&2; exit 1; }
expect_line() {  # expect_line TEXT LINE
  grep -qxF -- "$2" <<<"$1" || fail "expected '$2' in: $1"
}
probe() { wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# The desktop the prefix gives every program, so that the probe sees the same windows.
wine explorer /desktop=Default,1280x1024 "$program" </dev/null >/dev/null 2>&1 &
program_pid=$!

facts=$(probe window Talvesk) || fail "the window did not open"
expect_line "$facts" "caption=Talvesk"
expect_line "$facts" "caption-style=1"
expect_line "$facts" "system-menu=1"
height=$(sed -n 's/^title-bar-height=//p' <<<"$facts")
[ "${height:-0}" -ge 16 ] || fail "no real title bar: $facts"

for label in 税前收入 "新教工补贴<预计发放总月份>" 此方案扣税比最佳方案多; do
  glyphs=$(probe glyphs Talvesk "$label") || fail "no label $label"
  expect_line "$glyphs" "missing-glyphs=0"
  same=$(sed -n 's/^same-pixels=\([0-9]*\) of.*/\1/p' <<<"$glyphs")
  total=$(sed -n 's/^same-pixels=[0-9]* of \([0-9]*\)/\1/p' <<<"$glyphs")
  ink=$(sed -n 's/^ink-pixels=//p' <<<"$glyphs")
  [ "$ink" -gt 50 ] || fail "$label: no ink drawn: $glyphs"
  [ $((same * 100)) -ge $((total * 97)) ] || fail "$label on the screen differs from its glyphs: $glyphs"
done

# A click on the title bar, as a user's first: the desktop's X window takes the
# keyboard, and Wine hands the keys to the active window.
read -r bar_x bar_y < <(sed -n 's/^title-bar-centre=//p' <<<"$facts")
desktop=$(xdotool search --sync --name "Wine desktop" | head -n 1)
xdotool mousemove --window "$desktop" --sync "$bar_x" "$bar_y" click 1
probe wait Talvesk 45 --active >/dev/null || fail "a click on the title bar did not make the window the active one"
xdotool key --delay 100 alt+space
probe menu >/dev/null || fail "Alt+Space opened no system menu"
# Up from the first entry wraps to the last: it must be the About entry.
xdotool key --delay 100 Up Return
about=$(probe window "关于 Talvesk") || fail "the system menu's last entry did not open the About box"
expect_line "$about" "caption=关于 Talvesk"
xdotool key Escape   # closes the About box
probe gone "关于 Talvesk" >/dev/null || fail "Esc did not close the About box"
probe wait Talvesk 45 --active >/dev/null || fail "the window is not the active one again after the About box"
xdotool key Escape   # ends the window, and the program with it
for _ in $(seq 1 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Esc did not end the program"
probe gone Talvesk >/dev/null || fail "the window is still there"
program_pid=
echo "real window check: passed"

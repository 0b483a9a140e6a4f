#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix (CMake's cross-compiling
# emulator for the Windows build):
#   scripts/wine-run.sh [--xvfb] [--dpi=N] PREFIX PROGRAM [ARG ...]
# With --xvfb the program gets an X server of its own (Wine's windows need one), on
# Wine's own desktop (see wine-prefix.sh), and the prefix's Wine processes end with
# it, so such runs take turns on a prefix; such a prefix serves only such runs.
# --dpi=N gives a new prefix a screen of N dots per inch (see wine-prefix.sh).
# Wine makes no desktop menu entries: an installer run here writes nothing into the
# user's home. TALVESK_WINEDEBUG sets Wine's debug channels (none by default). The
# program's exit status is this script's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"
xvfb=0
prefix_options=()
while [ $# -gt 0 ]; do
  case $1 in
    --xvfb) xvfb=1; prefix_options+=(--desktop) ;;
    --dpi=*) prefix_options+=("$1") ;;
    *) break ;;
  esac
  shift
done
prefix=$(realpath -m "$1"); shift

"$here/wine-prefix.sh" "$prefix" "${prefix_options[@]}"
use_wine_prefix "$prefix" --no-menu-entries
export WINEDEBUG=${TALVESK_WINEDEBUG:--all}

if [ "$xvfb" -eq 1 ]; then
  exec 8>"$prefix.display.lock"
  flock 8
  start_wine_display
fi

start_wine_quietly

status=0
wine "$@" || status=$?
exit "$status"

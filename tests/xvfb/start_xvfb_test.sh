#!/usr/bin/env bash
# The private X server of the scripts that run Windows programs under Wine
# (start_xvfb in scripts/wine-common.sh): it names a display that answers, and when
# Xvfb cannot start it fails and says so, instead of setting an empty display.
set -euo pipefail
. "$(dirname "$0")/../../scripts/wine-common.sh"
fail() { echo "start_xvfb test: $*" >&2; exit 1; }

start_xvfb
[[ $DISPLAY =~ ^:[0-9]+$ ]] || fail "display '$DISPLAY' is no display"
xdpyinfo >/dev/null 2>&1 || fail "nothing answers on $DISPLAY"
stop_xvfb

# An Xvfb that cannot start (here one that ends at once, as on a display it cannot take).
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "cannot start" >&2\nexit 1\n' >"$fake/Xvfb"
chmod +x "$fake/Xvfb"
unset DISPLAY
if PATH=$fake:$PATH start_xvfb 2>"$fake/said"; then fail "reported success with DISPLAY='${DISPLAY:-}'"; fi
grep -q "Xvfb did not start" "$fake/said" || fail "said nothing of it: $(cat "$fake/said")"
echo "start_xvfb test: passed"

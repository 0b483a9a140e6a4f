# The shell functions the scripts that run Windows programs under Wine share;
# sourced, never run.

# start_xvfb [LOG]: an X server of its own, on a display Xvfb picks free and names
# (so that parallel runs never meet); its output to LOG, else nowhere. Sets DISPLAY
# and xvfb_pid; the caller ends it (stop_xvfb). Fails, saying so, when Xvfb names no
# display (it could not start, or ended at once).
start_xvfb() {
  local displayfd display=
  displayfd=$(mktemp -u)
  mkfifo "$displayfd"
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$displayfd" >"${1:-/dev/null}" 2>&1 &
  xvfb_pid=$!
  # The read ends at the display's number, or empty when Xvfb ends without one.
  read -r display <"$displayfd" || true
  rm -f "$displayfd"
  if [ -z "$display" ]; then
    wait "$xvfb_pid" 2>/dev/null || true
    echo "start_xvfb: Xvfb did not start${1:+ (see $1)}" >&2
    return 1
  fi
  export DISPLAY=:$display
}

stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# start_wine_display [LOG]: for a script that shows Windows programs in the prefix it
# uses (use_wine_prefix): an X server of its own (start_xvfb LOG) and, when the script
# exits, the prefix's Wine processes ended and the X server with them. A script with
# more to end first (a program it started) defines end_more. Fails as start_xvfb does.
start_wine_display() {
  start_xvfb "${1:-}" || return 1
  trap end_wine_display EXIT
}

end_wine_display() {
  if declare -F end_more >/dev/null; then end_more || true; fi
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
}

# use_desktop_prefix PREFIX: for a script that drives programs on Wine's own desktop
# in PREFIX: the prefix made ready for it (wine-prefix.sh --desktop) and used, taken
# in turn with the other such scripts (file descriptor 8 holds its lock), with an X
# server of its own (start_wine_display) and Wine's background processes started
# quietly.
use_desktop_prefix() {
  "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$1" --desktop
  use_wine_prefix "$1"
  exec 8>"$1.display.lock"
  flock 8
  start_wine_display
  start_wine_quietly
}

# use_private_home DIR: what Wine writes outside the prefix (its menu entries, icons
# and desktop files) kept in DIR instead of the user's home.
use_private_home() {
  mkdir -p "$1"
  export HOME=$1 XDG_DATA_HOME=$1/.local/share XDG_CONFIG_HOME=$1/.config
}

# use_wine_prefix PREFIX [--no-menu-entries]: the settings every Wine run here starts
# from: the private 64-bit prefix, no debug output, and no Mono or Gecko installer
# dialogs (nothing here needs them). --no-menu-entries: nor the desktop menu entries
# Wine makes for what is installed (not for runs through `wine explorer /desktop`,
# which then does not end with its program).
use_wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ "${2:-}" = --no-menu-entries ]; then WINEDLLOVERRIDES+=";winemenubuilder.exe=d"; fi
}

# The Wine server and Wine's own background processes (services, devices, the
# desktop) outlive the program by a few seconds and inherit the output of whoever
# started them: started here without ours, they do not hold a test runner's pipe open.
start_wine_quietly() {
  wineserver -p3 </dev/null >/dev/null 2>&1 || true
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

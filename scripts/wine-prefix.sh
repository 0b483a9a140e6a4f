#!/usr/bin/env bash
# Prepares a private 64-bit Wine prefix for the Windows program's tests:
#   scripts/wine-prefix.sh PREFIX [--desktop] [--dpi=N]
# The prefix lives where it is told (the build folder), never in the user's own
# ~/.wine. The template's Song face ("宋体", "SimSun") is replaced by AR PL UMing CN,
# which gives the same 8 x 16 dialog units at 12 points as on Linux; message boxes
# and menus link to it for their Chinese glyphs. Quick when the prefix is ready;
# safe to call from several tests at once.
#
# --desktop puts every window of the prefix on Wine's own desktop (one X window of
# 1280 x 1024): the windows then have Wine's real title bars and system menus, and
# closing one does not wait for a window manager's answer that never comes.
# --dpi=N sets the screen's dots per inch (96 unless told; 144 is a 150 % display).
set -euo pipefail
prefix=$(realpath -m "$1")
shift
desktop= dpi=
for option in "$@"; do
  case $option in
    --desktop) desktop=--desktop ;;
    --dpi=*) dpi=${option#--dpi=} ;;
    *) echo "wine-prefix.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"
mkdir -p "$(dirname "$prefix")"

exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.talvesk-ready" ] && exit 0

use_wine_prefix "$prefix"
wineboot -i >/dev/null 2>&1 || true
wineserver -w

reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
link='"uming.ttc,AR PL UMing CN"'
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  printf '"SimSun"="AR PL UMing CN"\r\n'
  printf '"宋体"="AR PL UMing CN"\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
    printf '"%s"=hex(7):%s\r\n' "$face" \
      "$(printf '%s\0\0' "${link//\"/}" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')"
  done
  printf '\r\n'
  if [ "$desktop" = --desktop ]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1280x1024"\r\n\r\n'
  fi
  if [ -n "$dpi" ]; then
    printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
  fi
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
wineserver -w
touch "$prefix/.talvesk-ready"

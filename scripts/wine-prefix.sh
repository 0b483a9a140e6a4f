#!/usr/bin/env bash
# Prepares a private 64-bit Wine prefix for the Windows program's tests:
#   scripts/wine-prefix.sh PREFIX [--desktop] [--dpi=N] [--bare]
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
# --bare gives the prefix as wineboot makes it, with none of these settings.
#
# Every prefix is a copy of one base prefix that wineboot made, PREFIX's build
# folder's wine-base (the nearest folder above PREFIX that holds CMakeCache.txt; else
# the folder PREFIX is in). Wine's programs and libraries, two thirds of a gigabyte a
# prefix, are hard links to the base's: Wine only reads them, and a test that puts
# programs into a prefix installs new files. Every other file (the registry, the ini
# files, which Wine rewrites in place) is the prefix's own copy. The base's user
# folders (Desktop, Documents) lead to a home of its own, wine-base.home, never the
# user's.
set -euo pipefail
prefix=$(realpath -m "$1")
shift
desktop= dpi= bare=
for option in "$@"; do
  case $option in
    --desktop) desktop=--desktop ;;
    --dpi=*) dpi=${option#--dpi=} ;;
    --bare) bare=1 ;;
    *) echo "wine-prefix.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"
mkdir -p "$(dirname "$prefix")"

exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.talvesk-ready" ] && exit 0

# The build folder's base prefix, made once (under its own lock).
build=$(dirname "$prefix")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || build=$(dirname "$prefix")
base=$build/wine-base
(
  exec 9>"$base.lock"
  flock 9
  [ -f "$base/.talvesk-base" ] && exit 0
  rm -rf "$base" "$base.home"
  use_private_home "$base.home"
  use_wine_prefix "$base"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  touch "$base/.talvesk-base"
)

# The copy, made beside PREFIX and moved in place whole: a run stopped half-way
# leaves no prefix that looks made.
rm -rf "$prefix" "$prefix.copy"
# A file system without hard links gets a whole copy.
cp -al "$base" "$prefix.copy" 2>/dev/null || { rm -rf "$prefix.copy"; cp -a "$base" "$prefix.copy"; }
rm -f "$prefix.copy/.talvesk-base"
find "$prefix.copy" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
  -o -iname '*.nls' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' -o -iname '*.ax' \) \
  -print0 | while IFS= read -r -d '' file; do cp -p "$file" "$file.own" && mv -f "$file.own" "$file"; done
mv "$prefix.copy" "$prefix"
if [ -n "$bare" ]; then
  touch "$prefix/.talvesk-ready"
  exit 0
fi
use_wine_prefix "$prefix"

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

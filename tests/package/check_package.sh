#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, unpacks it into a scratch
# root and checks what a desktop gets: the program, its desktop entry, its icon,
# the version and the run-time dependencies.
#   check_package.sh BUILD_TREE VERSION   (VERSION: the project's, all four parts)
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
fail() { echo "package: $*"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = talvesk ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-arphic-uming; do
  grep -q "$needed" <<<"$depends" || fail "no dependency on $needed in: $depends"
done

dpkg -x "$deb" "$scratch/root"
root=$scratch/root/usr
[ -x "$root/bin/Talvesk" ] || fail "no usr/bin/Talvesk"
desktop=$root/share/applications/talvesk.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=Talvesk' "$desktop" || fail "desktop entry does not start Talvesk"
grep -qx 'Icon=talvesk' "$desktop" || fail "desktop entry names another icon"
icon=$root/share/icons/hicolor/32x32/apps/talvesk.png
file "$icon" | grep -q 'PNG image data, 32 x 32' || fail "icon: $(file "$icon")"
echo "package: $(basename "$deb") holds $(find "$scratch/root" -type f | wc -l) files; all checks passed"

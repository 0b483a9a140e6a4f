#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, unpacks it into a scratch
# root and checks what a desktop gets: the program, its desktop entry, its icon,
# its documents, the batch planner and its manual page, the version and the
# run-time dependencies; then lets Debian's own
# tools judge it: desktop-file-validate the desktop entry, lintian the package (any
# error fails).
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
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-arphic-uming; do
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
for doc in share/doc/talvesk/copyright share/doc/talvesk/changelog.gz share/man/man1/Talvesk.1.gz \
           share/man/man1/talvesk-batch.1.gz; do
  [ -f "$root/$doc" ] || fail "no usr/$doc"
done
for program in Talvesk talvesk-batch; do
  [ -x "$root/bin/$program" ] || fail "no usr/bin/$program"
  file "$root/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
# The batch planner from the package runs and plans a row.
plans=$(printf 'wages\n5000\n' | "$root/bin/talvesk-batch") || fail "talvesk-batch from the package fails"
grep -q '^5000,60000.00,' <<<"$plans" || fail "talvesk-batch from the package plans: $plans"

# Every font the package accepts must be one that the window's font fallback names
# (compiled into the program), or the dialog units come from a font nobody measured.
# A package not installed here cannot be looked into, and is said so.
fonts=$(tr ',' '\n' <<<"$depends" | grep 'fonts-' | tr '|' '\n' | sed 's/([^)]*)//; s/ //g')
for font in $fonts; do
  if ! dpkg-query -W -f='${Status}' "$font" 2>/dev/null | grep -q 'install ok installed'; then
    echo "package: $font is not installed here; its families are not checked"
    continue
  fi
  families=$(dpkg -L "$font" | grep -E '\.(ttc|ttf|otf)$' | xargs -r fc-scan --format '%{family}\n' | tr ',' '\n' | sort -u)
  named=0
  while IFS= read -r family; do
    [ -n "$family" ] && grep -aqF "$family" "$root/bin/Talvesk" && named=1
  done <<<"$families"
  [ "$named" -eq 1 ] || fail "the window's font fallback names none of $font's families: $(tr '\n' ',' <<<"$families")"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || true
if grep -q '^E: ' "$scratch/lintian.log"; then
  cat "$scratch/lintian.log"
  fail "lintian reports errors"
fi
grep -E '^[WIP]: ' "$scratch/lintian.log" || true  # shown, not fatal
echo "package: $(basename "$deb") holds $(find "$scratch/root" -type f | wc -l) files; all checks passed"

#!/usr/bin/env bash
# Installs, from Debian's packages, what the machine lacks for one need:
#   setup.sh calculator   build and open the calculator on Linux (scripts/run.sh)
#   setup.sh package      make its Debian package (scripts/package.sh)
#   setup.sh page         build and serve the web page (scripts/web.sh)
#   setup.sh windows      cross-build the Windows programs and their packages
#   setup.sh all          everything the test command builds and runs (the default)
# Several needs may be named at once. Quick when everything is already there;
# works as root or via sudo.
set -euo pipefail

# The Linux program: the window on Qt 6 (its Chinese texts and its Song face) and
# the batch planner beside it (workbooks inflated by ISA-L on x86-64, written with
# zlib's deflate). The amount texts read doubles with fast_float (header only).
calculator=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-arphic-uming
  libfast-float-dev zlib1g-dev libisal-dev
)
# The Debian package and the tools that judge it.
package=(dpkg-dev file lintian desktop-file-utils)
# The web page: the compiler to WebAssembly and the font subset (fontTools, WOFF2
# through brotli) from the Song face; python3 serves the site.
page=(cmake ninja-build g++ libfast-float-dev fonts-arphic-uming emscripten fonttools python3-brotli python3)
# The Windows programs, cross-built with MinGW-w64 (zlib linked in), their
# installer, and Wine with its fonts to run them.
windows=(
  cmake ninja-build g++ libfast-float-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev
  wine wine64 fonts-wine nsis fonts-arphic-uming
  # the build's tests, configured with it: GoogleTest compiled from its source,
  # the window tests' keys and X server, the compound files of the batch test
  googletest xdotool xvfb xauth python3 python3-olefile
)
# The tests on top of all of it.
tests=(
  clang libgtest-dev libbenchmark-dev libqt6test6
  # the window on real X servers, with and without a window manager
  xvfb xauth xdotool x11-utils openbox fontconfig valgrind locales
  python3  # the check of the layers (tests/layers)
  # the batch planner's tests: libxlsxwriter writes the reference workbooks, unzip
  # and openpyxl read workbooks back, xlwt writes old binary workbooks (.xls) and
  # olefile reads the compound files the tests write; LibreOffice (without its
  # windows) opens the plans workbook and saves an old binary workbook
  libxlsxwriter-dev unzip python3-openpyxl python3-xlwt python3-olefile libreoffice-calc-nogui
  # the Windows screenshot beside the Linux one: PNG to and from plain pixel maps
  netpbm
  # the page's tests and benchmarks drive Debian's Chromium headless from node
  # (playwright-core and axe-core come from tests/web/package-lock.json, with no
  # browser); poppler reads back the page printed to PDF
  nodejs chromium poppler-utils
  time  # GNU time: the benchmarks' peak memory of the command
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
updated=0

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$updated" -eq 0 ]; then
    "${sudo[@]}" apt-get update -qq
    updated=1
  fi
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

[ $# -gt 0 ] || set -- all
wanted=()
for need in "$@"; do
  case "$need" in
    calculator) wanted+=("${calculator[@]}") ;;
    package) wanted+=("${calculator[@]}" "${package[@]}") ;;
    page) wanted+=("${page[@]}") ;;
    windows) wanted+=("${windows[@]}") ;;
    all) wanted+=("${calculator[@]}" "${package[@]}" "${page[@]}" "${windows[@]}" "${tests[@]}") ;;
    *) echo "setup.sh: unknown need '$need' (calculator, package, page, windows or all)" >&2; exit 2 ;;
  esac
done
install_missing "${wanted[@]}"

case " $* " in
  *" all "*)
    # node and npm may come from elsewhere than Debian (a newer node); Debian's when none is there.
    command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
    # The fuzzers and sanitizers link clang's runtime of the clang that is installed.
    clang_major=$(clang -dumpversion | cut -d. -f1)
    install_missing "libclang-rt-${clang_major}-dev"
    ;;
esac

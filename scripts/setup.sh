#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and the
# machine lacks. Quick when everything is already there; works as root or via sudo.
set -euo pipefail

packages=(
  # the Linux build and its tests
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libqt6test6 qt6-translations-l10n
  xvfb xauth xdotool x11-utils openbox fonts-arphic-uming
  valgrind dpkg-dev file locales lintian desktop-file-utils fontconfig
  python3  # the check of the layers (tests/layers)
  # the amount texts on every target: doubles read exactly (header only)
  libfast-float-dev
  # the batch planner's tests: libxlsxwriter writes the reference workbooks, unzip
  # and openpyxl read workbooks back
  libxlsxwriter-dev unzip python3-openpyxl
  # workbooks inflated by ISA-L on Linux (x86-64) and by zlib in the Windows build
  zlib1g-dev libz-mingw-w64-dev libisal-dev
  # the Windows build, its tests under Wine and its installer
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  googletest wine wine64 fonts-wine nsis
  # the Windows screenshot beside the Linux one: PNG to and from plain pixel maps
  netpbm
  # the web page: the compiler to WebAssembly (with node, its test runner), the
  # font subset (fontTools, WOFF2 through brotli); its tests and benchmarks drive
  # Debian's Chromium headless from node (playwright-core comes from
  # tests/web/package-lock.json, with no browser)
  emscripten nodejs fonttools python3-brotli chromium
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

install_missing "${packages[@]}"
# node and npm may come from elsewhere than Debian (a newer node); Debian's when none is there.
command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm

# The fuzzers and sanitizers link clang's runtime of the clang that is installed.
clang_major=$(clang -dumpversion | cut -d. -f1)
install_missing "libclang-rt-${clang_major}-dev"

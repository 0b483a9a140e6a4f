#!/usr/bin/env bash
# Sets up the machine, builds the program and makes its Debian package in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh package
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-$(nproc)}"
(cd build && cpack -G DEB)
ls -1 build/*.deb

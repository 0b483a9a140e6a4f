#!/usr/bin/env bash
# Sets up the machine, cross-builds the Windows program and makes its two packages
# in build-windows/: the installer talvesk-<version>-win64.exe and the portable
# talvesk-<version>-win64.zip (Talvesk.exe, TalveskBatch.exe and talvesk-batch.exe).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${JOBS:-$(nproc)}" --target Talvesk TalveskBatch talvesk-batch
(cd build-windows && cpack)
ls -1 build-windows/talvesk-*-win64.exe build-windows/talvesk-*-win64.zip

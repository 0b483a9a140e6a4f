#!/usr/bin/env bash
# Sets up the machine, builds the program and opens the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target Talvesk
exec build/app/Talvesk

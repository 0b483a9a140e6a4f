#!/usr/bin/env bash
# Sets up what the calculator needs, builds it and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh calculator
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-$(nproc)}" --target Talvesk
exec build/app/Talvesk

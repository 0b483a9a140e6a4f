#!/usr/bin/env bash
# Sets up what the page needs, builds it and serves it on this machine only:
#   ./scripts/web.sh           serves build-site/site on http://127.0.0.1:$PORT/ (8642)
#   ./scripts/web.sh --build   only sets up and builds the site
# The site is static files: any static host can serve the folder as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh page

cmake --preset site >/dev/null
cmake --build --preset site -j "${JOBS:-$(nproc)}" --target site
[ "${1:-}" = --build ] && exit 0

port=${PORT:-8642}
echo "Talvesk: http://127.0.0.1:$port/"
# Python's server gives .wasm its type (application/wasm), which streaming needs.
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-site/site

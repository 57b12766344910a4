#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
# Usage: scripts/test.sh [preset]   (default: "default"; also "debug", "asan"; "web": the browser
# build in headless Chromium)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
if [ "$preset" = web ]; then
  ./scripts/web.sh --build-only
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  exec node --test tests/web/browser.test.js
fi
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"

#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
# Usage: scripts/test.sh [preset]   (default: "default"; also "debug", "asan")
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"

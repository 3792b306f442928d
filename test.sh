#!/usr/bin/env bash
# Builds everything (incrementally) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
cd build
ctest --output-on-failure --timeout 300 -j "$(nproc)"

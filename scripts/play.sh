#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOXEN_TESTS=OFF -DTARVOXEN_BENCH=OFF
cmake --build build-release --target tarvoxen -j"$(nproc)"
exec build-release/tarvoxen "$@"

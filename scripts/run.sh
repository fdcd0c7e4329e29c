#!/usr/bin/env bash
# Installs what is needed, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target tessaline
exec ./build/tessaline

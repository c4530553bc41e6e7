#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCORVEXA_BUILD_TESTS=OFF -DCORVEXA_BUILD_BENCH=OFF
cmake --build build/release --target corvexa
exec build/release/corvexa "$@"

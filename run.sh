#!/usr/bin/env bash
# Installs what is missing, builds the Release program and runs the game on its assets
# (from the program's folder, where its settings file and asset folder are).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup/install-packages.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
cd build-release/game
exec ./sudsby "$@"

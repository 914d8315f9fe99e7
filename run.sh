#!/usr/bin/env bash
# Installs what is missing, builds the Release program and runs it on the bundled assets.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup/install-packages.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
exec build-release/demo/vgdemo "$@"

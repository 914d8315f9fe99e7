#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh               the normal build (build/)
#   VG_SANITIZE=1 ./test.sh the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
# The layer check and its own test need no build: they run first.
tools/checks/tests/check-layers-test.sh
tools/checks/check-layers.sh
tools/setup/install-packages.sh

jobs="$(nproc)"
cmake_args=(-G Ninja -DVG_WERROR="${VG_WERROR:-OFF}")
build_dir=build
if [ "${VG_SANITIZE:-0}" = "1" ]; then
    build_dir=build-asan
    cmake_args+=(-DVG_SANITIZE=ON -DVG_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 300

#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh               the normal build (build/)
#   VG_SANITIZE=1 ./test.sh the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)
#   VG_TSAN=1 ./test.sh     the ThreadSanitizer build (build-tsan/): only the foundation, graphics,
#                           sound and HTTP test programs, and of them only the tests of the areas
#                           that run threads; any race or lock-order report fails the run
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
# The layer check and its own test need no build: they run first.
tools/checks/tests/check-layers-test.sh
tools/checks/check-layers.sh
tools/setup/install-packages.sh

jobs="$(nproc)"
cmake_args=(-G Ninja -DVG_WERROR="${VG_WERROR:-OFF}")
# A compiler cache, where the machine has one, makes rebuilds in fresh folders quick.
if command -v ccache >/dev/null; then
    cmake_args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
build_dir=build
build_args=()
ctest_args=()
if [ "${VG_SANITIZE:-0}" = "1" ] && [ "${VG_TSAN:-0}" = "1" ]; then
    echo "VG_SANITIZE and VG_TSAN exclude each other: run them one after the other" >&2
    exit 2
fi
if [ "${VG_SANITIZE:-0}" = "1" ]; then
    build_dir=build-asan
    cmake_args+=(-DVG_SANITIZE=ON -DVG_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
if [ "${VG_TSAN:-0}" = "1" ]; then
    build_dir=build-tsan
    cmake_args+=(-DVG_TSAN=ON -DVG_BUILD_BENCH=OFF)
    build_args=(--target vg_foundation_tests vg_graphics_tests vg_sound_tests vg_platform_audio_tests vg_model_tests
        vg_platform_http_tests vg_game_framework_tests)
    # Loader, asset manager, atlas, textures, sprites, log, sound, and the thread primitives
    # (threads, mutexes, semaphores, thread-local slots), model containers loaded on the
    # loader thread, the HTTP client's workers and the usage report that waits on them, the
    # music's completion flag set on the sound thread, plus every test named for threads.
    ctest_args=(-R 'Loader|AssetManager|Atlas|Texture|Sprite|Sound|^LogTest\.|Thread|Mutex|Semaphore|TVgTLS|ContainerFile|SimpleHttp|ExitMetrics')
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs" "${build_args[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 300 "${ctest_args[@]}"

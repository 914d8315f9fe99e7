#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh               the normal build (build/)
#   VG_SANITIZE=1 ./test.sh the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)
#   VG_TSAN=1 ./test.sh     the ThreadSanitizer build (build-tsan/): only the foundation, graphics,
#                           sound, HTTP, platform and OpenGL test programs, and of them only the
#                           tests of the areas that run threads, plus a few seconds of the game
#                           itself; any race or lock-order report fails the run
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# phase <name> <command>...: runs the command and answers its status; with VG_PHASE_LOG set,
# appends "<name><TAB><wall seconds>" to that file (tools/checks/ci-timing.sh reads it).
phase() {
    local name="$1" started_us elapsed_us status=0
    shift
    started_us="${EPOCHREALTIME/./}"
    "$@" || status=$?
    if [ -n "${VG_PHASE_LOG:-}" ]; then
        elapsed_us=$((${EPOCHREALTIME/./} - started_us))
        printf '%s\t%d.%d\n' "$name" $((elapsed_us / 1000000)) $((elapsed_us / 100000 % 10)) >>"$VG_PHASE_LOG"
    fi
    return "$status"
}

# The layer check and its own test need no build: they run first.
check_layers() {
    tools/checks/tests/check-layers-test.sh && tools/checks/check-layers.sh
}
phase checks check_layers
phase packages tools/setup/install-packages.sh

jobs="$(nproc)"
cmake_args=(-G Ninja -DVG_WERROR="${VG_WERROR:-OFF}")
# A compiler cache makes rebuilds in fresh folders and fresh clones quick. Its cache stays in
# the user's cache folder; paths below the clone are hashed relative to it, and the build
# folder's own path is left out, so that a clone elsewhere on the machine hits the entries
# whose code does not name its own source file (the debug information of such an object names
# the other clone's build folder).
if command -v ccache >/dev/null; then
    cmake_args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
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
    # Left out of this debug build, where each takes minutes: the first day played in the
    # game, with or without the host's tour (followed to a passed day, or with its washed pet
    # missed), the first comic played through, a returning player's way through the screens,
    # the visits to the upgrade shop (on a full disk too), the minigame level played three
    # times, the slot machine, whack-a-mouse, the road-laying game, cat counting, the dance
    # floor, hidden cats and kitten memory played to a win and a loss, the days tried again,
    # and the dialogs' buttons looked at over the start menu and the start menu reached with
    # no key pressed (each only after the long load, which LoadsThenOpensStartMenu runs
    # here). The code of the shop, the story, the screens and the minigames runs here in their
    # own tests and scenes, random pointer input over a running shop included, and the dialogs
    # in the name entry of a new player. The career at a person's pace, 48 days in one test,
    # the busy days played to their middle and days 29 and 48 played to their closing (some
    # 400 to 480 s of the game's time each) are left out too: their players, choices and
    # closings run here in the shop's own tests, the shop's drawing in its scenes. The designer's
    # checks of the 48 levels load each level from the program folder; every level's load runs
    # here in the shop's tests (SampleLevels). The game under an address-space limit cannot run
    # here at all: the sanitizer's shadow memory alone is far larger than any such limit.
    # Nor can the game installed set-group-ID: the sanitizers' runtime of a set-ID process
    # cannot read the process's environment, so it runs without the options given to it
    # (detect_leaks=0 for the game) and its leak check fails the run on the memory that the
    # system's libraries keep; the game's code of that test runs in the normal build.
    ctest_args=(-E '^(vg_game_career_tests(\.TourSeed9)?|vg_game_shop_tests\.LevelCheck|sudsby\.(EndsWhenOutOfMemory|GivesUpTheInstalledGroup|PlaysLevelOne|ToursLevelOne|PlaysTheFirstComic|ContinuesThroughProgress|BuysAnUpgrade|ShopsFromTheStartMenu|KeepsPurchasesOnAFullDisk|PlaysAMinigameLevel|PlaysTheSlotMachine|PlaysHungryKittens|PlaysRoadLaying|PlaysFromTheMinigameMenu|PlaysWhackAMouse|PlaysCatCounting|PlaysTheHexBoardGame\.Won|PlaysTheHexBoardGame\.Lost|PlaysDanceFloor|PlaysHiddenCats|PlaysKittenMemory|ShowsBusyDay29|ShowsBusyDay48|FollowsTheTour|MissesTheTourPet|TriesDayOneAgain|TriesDayTwoAgain|TriesDaySixAgain|GrabsAWallPetOnDaySix|GrabsAWallPetOnDayFortyEight|ShowsDialogButtons|ShowsBusyDay6|ShowsBusyDay29Paced|ShowsBusyDay48Paced|OpensStartMenuUntouched|ClosesDayTwentyNine|ClosesDayFortyEight))$')
fi
if [ "${VG_TSAN:-0}" = "1" ]; then
    build_dir=build-tsan
    cmake_args+=(-DVG_TSAN=ON -DVG_BUILD_BENCH=OFF)
    tsan_programs=(vg_foundation_tests vg_graphics_tests vg_sound_tests vg_platform_audio_tests vg_model_tests
        vg_platform_http_tests vg_game_framework_tests vg_platform_tests vg_platform_gl_tests)
    # The game under a virtual display, on two input scripts: its start up to the splash
    # screen with the loader, sound and music threads running and the quit on a close
    # request; and the loading screen, which hands every preload asset to the loader thread,
    # up to the start menu. A report ends the game with the sanitizer's exit code, which
    # fails the test.
    tsan_game_cases=(QuitsOnCloseRequest.QuitScriptMissing LoadsThenOpensStartMenu)
    build_args=(--target "${tsan_programs[@]}" "${tsan_game_cases[@]/#/vg_game_folder_}" vg_capture_check)
    # Loader, asset manager, atlas, textures, sprites, log, sound, and the thread primitives
    # (threads, mutexes, semaphores, thread-local slots), model containers loaded on the
    # loader thread, the HTTP client's workers and the usage report that waits on them, the
    # music's completion flag set on the sound thread, the URL launcher's child-reaper thread,
    # the sprites and textures on the OpenGL device (the sprites' hit-test probe lock against
    # the renderer mutex), plus every test named for threads.
    tsan_game_tests=("${tsan_game_cases[@]//./\\.}")
    ctest_args=(-R "^($(IFS='|'; echo "${tsan_programs[*]}")|sudsby\.($(IFS='|'; echo "${tsan_game_tests[*]}")))\$")
    export GTEST_FILTER="*Loader*:*AssetManager*:*Atlas*:*Texture*:*Sprite*:*Sound*:LogTest.*:*Thread*:*Mutex*"
    GTEST_FILTER+=":*Semaphore*:*TVgTLS*:*ContainerFile*:*SimpleHttp*:*ExitMetrics*:ProcessLauncher.*"
    tsan_suppressions="$PWD/platform/gl/tests/tsan-system.supp"
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$tsan_suppressions}"
fi

phase "configure $build_dir" cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
phase "build $build_dir" cmake --build "$build_dir" -j "$jobs" "${build_args[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# A failing run ends with the head of every sanitizer report, so that a log cut short in the
# middle still shows where the fault was.
report_sanitizer_heads() {
    local log="$build_dir/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    echo "== sanitizer reports (first frames) =="
    awk '/^==[0-9]+==(ERROR|WARNING)|runtime error:|^WARNING: ThreadSanitizer/ { left = 14 }
         left > 0 { print; left-- }' "$log" | head -n 120
}
if ! phase "tests $build_dir" ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 300 "${ctest_args[@]}"; then
    report_sanitizer_heads
    exit 8
fi

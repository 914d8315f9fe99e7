#!/usr/bin/env bash
# The frame budget, run by hand on a quiet machine (never by CTest: a frame's time says how
# busy the machine is as much as how heavy the frame is). A new player's way into her first day
# (input/holds-frame-budget.txt) is played on the build's game under a virtual display with
# every frame recorded (--frame-times); frame-budget-check.sh then holds the newspaper's frames
# and the day's first second to MULTIPLE times the running day's median frame of main-thread
# CPU, measured in the same run, and prints the figures.
#
#   game/tests/frame-budget.sh [<build folder> [<multiple>]]
#
# The build folder defaults to build/. The multiple defaults to 8: the game holds 3 on a quiet
# machine and has taken up to 3.8 with three runs on two cores. That needs the heap the game
# readies (large pages, a touched reserve); where the kernel gives no large pages, or in a
# sanitizer's build, whose allocator keeps the heap, the kernel's page faults put the
# newspaper's large textures and the shop's first draw at 10 to 23 times, and the default is
# then 60. Ends with 0 when every frame keeps to the budget, otherwise as script-test.sh does
# (2 on a wrong command line here).
set -uo pipefail
source_folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-build}"
multiple="${2:-}"
if [ $# -gt 2 ] || [ ! -x "$build/game/sudsby" ]; then
    echo "usage: game/tests/frame-budget.sh [<build folder> [<multiple>]] (a build with game/sudsby)" >&2
    exit 2
fi
build="$(cd "$build" && pwd)"
if [ -z "$multiple" ]; then
    multiple=8
    large_pages="$(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || echo '[never]')"
    if [[ "$large_pages" == *"[never]"* ]] || grep -qE '^VG_(SANITIZE|TSAN):BOOL=ON' "$build/CMakeCache.txt"; then
        multiple=60
    fi
fi

# A game folder of its own: hard links to the build's program and assets, without the quit
# question, so that the script's closing click quits at once.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/game"
cp -al "$build/game/assets" "$scratch/game/assets"
rm -f "$scratch/game/assets/scripts/quitverify.lua"
ln "$build/game/sudsby" "$scratch/game/sudsby"
home="$scratch/home"

export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" "$source_folder/game/tests/script-test.sh" "$scratch/game/sudsby" "$home" \
    "$source_folder/game/tests/input/holds-frame-budget.txt" "timeout:300" "arg:--frame-times=frames.txt" \
    "record:frames.txt:$source_folder/game/tests/frame-budget-check.sh day $multiple news daystart"

#!/usr/bin/env bash
# The layer check on small made-up trees: each case writes one source with one include
# (and, where the include is found beside it, that header) into an empty tree, runs the
# check on it with the repository's table and compares the exit code and the output.
set -euo pipefail

check="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# source | include line | header made beside the source | the check's message ("" when allowed)
cases=(
    'core/graphics/Sprite.cpp|#include "core/foundation/TString.h"||'
    'core/graphics/device/TDevice.cpp|#include "core/model/proto/model.pb.h"||'
    'core/foundation/TString.cpp|#include "core/graphics/TRenderer.h"||core/foundation/TString.cpp:1: core/foundation may not include "core/graphics/TRenderer.h"'
    'core/foundation/TString.cpp|#include <core/graphics/TRenderer.h>||core/foundation/TString.cpp:1: core/foundation may not include "core/graphics/TRenderer.h"'
    'core/foundation/TString.cpp|  #  include "../graphics/TRenderer.h"||core/foundation/TString.cpp:1: core/foundation may not include "core/graphics/TRenderer.h"'
    'core/model/proto/Reader.cpp|#include "core/model/Model.h"||core/model/proto/Reader.cpp:1: core/model/proto may not include "core/model/Model.h"'
    'core/graphics/Mesh.cpp|#include "core/model/Model.h"||core/graphics/Mesh.cpp:1: core/graphics may not include "core/model/Model.h"'
    'core/sound/TMixer.cpp|#include "core/ui/TWidget.h"||'
    'core/ui/TWidget.cpp|#include "core/sound/TMixer.h"||core/ui/TWidget.cpp:1: core/ui may not include "core/sound/TMixer.h"'
    'core/graphics/TTexture.cpp|#include "platform/recording/TRecordingDevice.h"||core/graphics/TTexture.cpp:1: core/graphics may not include "platform/recording/TRecordingDevice.h"'
    'core/graphics/tests/TextureTest.cpp|#include "platform/recording/TRecordingDevice.h"||'
    'core/graphics/tests/TextureTest.cpp|#include "testing/TempFolder.h"||'
    'core/graphics/tests/TextureTest.cpp|#include "TextureHelpers.h"|TextureHelpers.h|'
    'core/graphics/tests/TextureTest.cpp|#include "platform/gl/TGlTexture.h"||core/graphics/tests/TextureTest.cpp:1: core/graphics/tests may not include "platform/gl/TGlTexture.h"'
    'core/foundation/TThread.cpp|#include <unistd.h>||core/foundation/TThread.cpp:1: core/foundation may not include <unistd.h>'
    'core/foundation/files/TFileMap.cpp|#include <sys/mman.h>||core/foundation/files/TFileMap.cpp:1: core/foundation may not include <sys/mman.h>'
    'core/foundation/tests/LogTest.cpp|#include <sys/stat.h>||'
    'core/graphics/TRenderer.cpp|#include <SDL2/SDL.h>||core/graphics/TRenderer.cpp:1: core/graphics may not include <SDL2/SDL.h>'
    'core/graphics/tests/RendererTest.cpp|#include <epoxy/gl.h>||core/graphics/tests/RendererTest.cpp:1: core/graphics/tests may not include <epoxy/gl.h>'
    'core/graphics/TRenderer.cpp|#include <cmath>||'
    'game/shop/TShop.cpp|#include "game/framework/TGame.h"||'
    'game/framework/TGame.cpp|#include "game/shop/TShop.h"||game/framework/TGame.cpp:1: game/framework may not include "game/shop/TShop.h"'
    'game/screens/TTitle.cpp|#include "platform/framework/TAppFramework.h"||game/screens/TTitle.cpp:1: game/screens may not include "platform/framework/TAppFramework.h"'
    'game/screens/TTitle.cpp|#include <windows.h>||game/screens/TTitle.cpp:1: game/screens may not include <windows.h>'
    'demo/main.cpp|#include "platform/main/RunGame.h"||'
    'demo/main.cpp|#include "platform/framework/TAppFramework.h"||demo/main.cpp:1: demo may not include "platform/framework/TAppFramework.h"'
    'demo/main.cpp|#include <SDL2/SDL.h>||demo/main.cpp:1: demo may not include <SDL2/SDL.h>'
    'platform/gl/TGlTexture.cpp|#include <epoxy/gl.h>||'
    'platform/main/RunGame.cpp|#include "platform/framework/TAppFramework.h"||'
    'platform/posix/TFile.cpp|#include "core/foundation/TString.h"||'
    'platform/posix/TFile.cpp|#include "core/graphics/TRenderer.h"||platform/posix/TFile.cpp:1: platform/posix may not include "core/graphics/TRenderer.h"'
    'platform/gl/TGlTexture.cpp|#include "demo/DemoToonSphere.h"||platform/gl/TGlTexture.cpp:1: platform may not include "demo/DemoToonSphere.h"'
    'bench/RendererBench.cpp|#include "testing/TempFolder.h"||'
    'core/audio/TVoice.cpp|#include "core/foundation/TString.h"||core/audio/TVoice.cpp: no line of TABLE covers its folder'
)

table="$(cd "$(dirname "$check")" && pwd)/layers.txt"
failures=0
number=0
for entry in "${cases[@]}"; do
    IFS='|' read -r source include beside expected <<<"$entry"
    number=$((number + 1))
    tree="$work/case$number"
    mkdir -p "$tree/$(dirname "$source")"
    printf '%s\n' "$include" >"$tree/$source"
    if [ -n "$beside" ]; then
        : >"$tree/$(dirname "$source")/$beside"
    fi
    expected="${expected//TABLE/$table}"

    status=0
    output="$("$check" --root "$tree" 2>/dev/null)" || status=$?
    want_status=$([ -n "$expected" ] && echo 1 || echo 0)
    if [ "$status" != "$want_status" ] || [ "$output" != "$expected" ]; then
        echo "FAILED: $source with $include"
        echo "  expected (exit $want_status): ${expected:-nothing}"
        echo "  got      (exit $status): ${output:-nothing}"
        failures=$((failures + 1))
    fi
done

# Report-only prints the same lines and lets the run go on; the summary goes to stderr.
tree="$work/report-only"
mkdir -p "$tree/demo"
printf '#include <SDL2/SDL.h>\n' >"$tree/demo/main.cpp"
status=0
output="$("$check" --root "$tree" --report-only 2>/dev/null)" || status=$?
if [ "$status" != 0 ] || [ "$output" != "demo/main.cpp:1: demo may not include <SDL2/SDL.h>" ]; then
    echo "FAILED: --report-only gave exit $status and: ${output:-nothing}"
    failures=$((failures + 1))
fi

# Every violation of a file is reported, each with its own line number.
tree="$work/several"
mkdir -p "$tree/core/foundation"
printf '#include <cstdio>\n#include <dlfcn.h>\n\n#include "core/graphics/TRenderer.h"\n' >"$tree/core/foundation/TModules.cpp"
status=0
output="$("$check" --root "$tree" 2>/dev/null)" || status=$?
expected='core/foundation/TModules.cpp:2: core/foundation may not include <dlfcn.h>
core/foundation/TModules.cpp:4: core/foundation may not include "core/graphics/TRenderer.h"'
if [ "$status" != 1 ] || [ "$output" != "$expected" ]; then
    echo "FAILED: two violations in one file gave exit $status and: ${output:-nothing}"
    failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
    echo "check-layers-test: $failures of $((number + 2)) cases failed"
    exit 1
fi
echo "check-layers-test: $((number + 2)) cases passed"

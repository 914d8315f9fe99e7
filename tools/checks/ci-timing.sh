#!/usr/bin/env bash
# Runs CI (.ci/run, with CI=true unless CI is set) and prints the wall time of each of its
# phases: the checks, the package install, and the configure, build and tests of each build
# folder, then the whole run.
#
#   tools/checks/ci-timing.sh [--cores LIST] [--clone DIR] [--cache DIR] [--cold]
#
#   --cores LIST  pins the run to those processors (taskset -c LIST), e.g. 0,1 for the
#                 two-core machine CI may get
#   --clone DIR   runs in a fresh clone of this repository's HEAD made in DIR (which must
#                 not exist), so that no build folder is reused
#   --cache DIR   keeps the compiler cache in DIR instead of the user's cache folder
#   --cold        empties the compiler cache first (only together with --cache), so that
#                 nothing compiled earlier on this machine is reused
#
# A cold CI run is "--clone DIR --cache CACHE --cold"; a run after an ordinary change is
# "--clone DIR2 --cache CACHE" on that cache, or the plain form in the working copy that
# built before. The exit status is CI's own.
set -euo pipefail

# The whole script is one function, read before it runs: a run takes many minutes, and bash
# would otherwise read an edited or checked-out file from the middle.
main() {
    repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

    cores=""
    clone=""
    cache=""
    cold=0
    while [ $# -gt 0 ]; do
        case "$1" in
        --cores) cores="$2"; shift 2 ;;
        --clone) clone="$2"; shift 2 ;;
        --cache) cache="$2"; shift 2 ;;
        --cold) cold=1; shift ;;
        *) echo "usage: $0 [--cores LIST] [--clone DIR] [--cache DIR] [--cold]" >&2; exit 2 ;;
        esac
    done
    if [ "$cold" = 1 ] && [ -z "$cache" ]; then
        echo "--cold empties the cache named by --cache, never the user's own" >&2
        exit 2
    fi

    work="$repo"
    if [ -n "$clone" ]; then
        git clone -q "$repo" "$clone"
        work="$(cd "$clone" && pwd)"
    fi
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    export VG_PHASE_LOG="$scratch/phases"
    : >"$VG_PHASE_LOG"
    if [ -n "$cache" ]; then
        if [ "$cold" = 1 ]; then
            rm -rf "$cache"
        fi
        mkdir -p "$cache"
        export CCACHE_DIR="$(cd "$cache" && pwd)"
    fi
    export CI="${CI:-true}"

    pin=()
    if [ -n "$cores" ]; then
        pin=(taskset -c "$cores")
    fi
    started="$SECONDS"
    status=0
    "${pin[@]}" bash "$work/.ci/run" || status=$?
    total=$((SECONDS - started))

    echo
    printf '%-28s %9s %7s\n' "phase" "seconds" "minutes"
    while IFS=$'\t' read -r name seconds; do
        printf '%-28s %9s %7s\n' "$name" "$seconds" "$(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 60 }')"
    done <"$VG_PHASE_LOG"
    printf '%-28s %9s %7s\n' "whole run" "$total" "$(awk -v s="$total" 'BEGIN { printf "%.1f", s / 60 }')"
    [ "$status" = 0 ] || echo "CI failed with status $status" >&2
    exit "$status"
}

main "$@"

#!/usr/bin/env bash
# script-test.sh (the same arguments) for a test whose seed leaves files of the home folder
# read-only and immutable: they are made ordinary files again before the run and after it,
# so that the home folder can be removed and built over.
#   read-only-store-test.sh <program> <home folder> <input script> [check]...
set -uo pipefail
home="$2"

release() {
    if [ -d "$home" ]; then
        chattr -R -i "$home" 2>/dev/null
        chmod -R u+w "$home" 2>/dev/null
    fi
    return 0
}

release
"$(dirname "$0")/script-test.sh" "$@"
status=$?
release
exit "$status"

#!/usr/bin/env bash
# Runs the game with the quit question answered by injected clicks: the first close request
# is answered "no", so the game must go on, and the second "yes", so it must quit. Checks
# the exit code, that both answers were given (the second only exists when "no" kept the
# game running), and the capture of the question taken while it showed.
#   quit-dialog-test.sh <program> <home folder> <capture name> <capture checker>
set -uo pipefail
program="$1"
home="$2"
name="$3"
checker="$4"
rm -rf "$home"
mkdir -p "$home/data"

cd "$(dirname "$program")"
"$program" --answers=ny --capture="$name"
status=$?
log=$(find "$home/data" -name logfile.txt | head -n 1)
if [ "$status" -ne 0 ]; then
    echo "the game ended with exit code $status"
    [ -n "$log" ] && cat "$log"
    exit 1
fi
if [ -z "$log" ]; then
    echo "the game wrote no log under $home/data"
    exit 1
fi
if ! grep -q 'self-test: answered no' "$log" || ! grep -q 'self-test: answered yes' "$log"; then
    echo "the game did not go on after \"no\" to quit after \"yes\":"
    cat "$log"
    exit 1
fi
if grep -q 'did not ask the player' "$log"; then
    echo "the quit question did not run:"
    cat "$log"
    exit 1
fi
capture=$(find "$home/data" -name "$name" | head -n 1)
if [ -z "$capture" ]; then
    echo "the game wrote no capture under $home/data"
    exit 1
fi
if ! (cd "$(dirname "$capture")" && "$checker" "$name"); then
    echo "the capture is not right; the game's log:"
    cat "$log"
    exit 1
fi
echo "the quit question showed, \"no\" kept the game going and \"yes\" quit it"

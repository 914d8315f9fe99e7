#!/usr/bin/env bash
# Runs the game program until the window system closes its window after some frames and
# checks that it quit on that close request: exit code 0 and the log line of the close
# request that quits because the quit question could not ask the player.
#   close-request-test.sh <program> <home folder>
set -uo pipefail
program="$1"
home="$2"
rm -rf "$home"
mkdir -p "$home/data"

cd "$(dirname "$program")"
"$program" --frames=40
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game ended with exit code $status"
    exit 1
fi

log=$(find "$home/data" -name logfile.txt | head -n 1)
if [ -z "$log" ]; then
    echo "the game wrote no log under $home/data"
    exit 1
fi
if ! grep -q 'scripts/quitverify.lua did not ask the player; the game quits' "$log"; then
    echo "the log does not show the close request quitting the game:"
    cat "$log"
    exit 1
fi
echo "the game quit on the close request"

#!/usr/bin/env bash
# Runs the game program with a capture of frame 30 and a close request after frame 60, then
# checks the capture: the splash screen with its title.
#   splash-capture-test.sh <program> <home folder> <capture checker>
set -uo pipefail
program="$1"
home="$2"
checker="$3"
rm -rf "$home"
mkdir -p "$home/data"

cd "$(dirname "$program")"
"$program" --frames=60 --capture=splash.png
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game ended with exit code $status"
    exit 1
fi

capture=$(find "$home/data" -name splash.png | head -n 1)
if [ -z "$capture" ]; then
    echo "the game wrote no capture under $home/data; its log:"
    find "$home/data" -name logfile.txt -exec cat {} \;
    exit 1
fi
if ! (cd "$(dirname "$capture")" && "$checker" splash.png); then
    echo "the capture does not show the splash screen; the game's log:"
    find "$home/data" -name logfile.txt -exec cat {} \;
    exit 1
fi
echo "the splash screen was shown"

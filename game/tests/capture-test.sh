#!/usr/bin/env bash
# Runs a program with a capture (of its capture frame) and a close request after frame 60, then checks
# the capture with a checker program run in the capture's folder.
#   capture-test.sh <program> <home folder> <capture name> <capture checker>
set -uo pipefail
program="$1"
home="$2"
name="$3"
checker="$4"
rm -rf "$home"
mkdir -p "$home/data"

cd "$(dirname "$program")"
"$program" --frames=60 --capture="$name"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the program ended with exit code $status"
    exit 1
fi

capture=$(find "$home/data" -name "$name" | head -n 1)
if [ -z "$capture" ]; then
    echo "the program wrote no capture under $home/data; its log:"
    find "$home/data" -name logfile.txt -exec cat {} \;
    exit 1
fi
if ! (cd "$(dirname "$capture")" && "$checker" "$name"); then
    echo "the capture is not right; the program's log:"
    find "$home/data" -name logfile.txt -exec cat {} \;
    exit 1
fi
echo "the capture is right"

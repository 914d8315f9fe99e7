#!/usr/bin/env bash
# Runs a scene of the scene program with a capture (of its capture frame) and a close request
# after frame 60, then checks the capture with the checker, run in the capture's folder with
# the capture's name after its words.
#   capture-test.sh <scene program> <home folder> <scene> <capture name> "<checker> [<word>...]"
set -uo pipefail
program="$1"
home="$2"
scene="$3"
name="$4"
read -r -a checker <<<"$5"
rm -rf "$home"
mkdir -p "$home/data"

cd "$(dirname "$program")"
"$program" --scene="$scene" --frames=60 --capture="$name"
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
if ! (cd "$(dirname "$capture")" && "${checker[@]}" "$name"); then
    echo "the capture is not right; the program's log:"
    find "$home/data" -name logfile.txt -exec cat {} \;
    exit 1
fi
echo "the capture is right"

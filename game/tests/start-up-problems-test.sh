#!/usr/bin/env bash
# Runs the game once per broken input and checks what the player sees: one line on standard
# error naming the file or folder and what is wrong, and the exit code (1 when the game
# cannot start, 4 when it cannot go on, 0 when it goes on and quits on the close request
# after some frames). A first run with nothing broken must write nothing to standard error.
#   start-up-problems-test.sh <program> <home folder>
set -uo pipefail
program="$1"
home="$2"
source_folder="$(dirname "$program")"
work="$home/cases"
rm -rf "$home"
mkdir -p "$work"

failures=0

# Puts the program with its assets into a case folder of its own, as hard links: a file that a
# case changes is removed before it is written, so that the shared file stays as it is.
make_case() {
    local folder="$work/$1"
    mkdir -p "$folder"
    cp -al "$source_folder/assets" "$folder/assets"
    ln "$program" "$folder/"
    echo "$folder"
}

# run_case <name> <case folder> <expected exit code> <expected line> [<switch> <command>...]:
# the one line expected on standard error, exact, or as a grep -E pattern after "re:"; "" for
# none. The program runs 20 frames, or with the switch given ("" for none); the command,
# when given, starts it (prlimit with its limits, say).
run_case() {
    local name="$1" folder="$2" expected_status="$3" expected_line="$4" switch="${5---frames=20}"
    shift 4
    [ "$#" -eq 0 ] || shift
    (cd "$folder" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
        "$@" ./"$(basename "$program")" ${switch:+"$switch"} >"$folder/stdout.txt" 2>"$folder/stderr.txt")
    local status=$?
    local lines
    lines=$(wc -l <"$folder/stderr.txt")
    local ok=1
    [ "$status" -eq "$expected_status" ] || ok=0
    if [ -z "$expected_line" ]; then
        [ "$lines" -eq 0 ] || ok=0
    else
        if [[ "$expected_line" == re:* ]]; then
            [ "$lines" -eq 1 ] && grep -qE "${expected_line#re:}" "$folder/stderr.txt" || ok=0
        else
            [ "$lines" -eq 1 ] && grep -qxF "$expected_line" "$folder/stderr.txt" || ok=0
        fi
    fi
    if [ "$ok" -eq 1 ]; then
        echo "ok: $name"
    else
        echo "FAILED: $name: exit code $status (expected $expected_status), standard error:"
        cat "$folder/stderr.txt"
        failures=$((failures + 1))
    fi
}

normal=$(make_case normal)
run_case "nothing broken" "$normal" 0 ""
log=$(find "$home/data" -name logfile.txt | head -n 1)
if [ -z "$log" ]; then
    echo "the game wrote no log under $home/data"
    exit 1
fi
# The user folder that the game made below the home folder.
user_folder=$(dirname "$log")

folder=$(make_case no-assets)
rm -rf "$folder/assets"
run_case "no asset folder" "$folder" 1 \
    "ERROR: no asset folder: $folder/assets is not a folder; the game cannot start without its assets"

folder=$(make_case cut-strings)
rm "$folder/assets/strings.xml"
head -c 1000 "$source_folder/assets/strings.xml" >"$folder/assets/strings.xml"
run_case "strings.xml cut short" "$folder" 0 \
    're:^ERROR: string file strings.xml ends before its closing "</Workbook>" \(the file is cut short\); only the [0-9]+ whole rows before the cut are loaded$'

folder=$(make_case settings-folder)
rm "$folder/assets/settings.xml"
mkdir "$folder/assets/settings.xml"
run_case "settings.xml a folder" "$folder" 0 \
    'ERROR: settings file assets/settings.xml is a folder, not a file; no settings are read from it'

# Folders in the place of files of the user folder: the game goes on without them and
# leaves the folders as they were.
rm -f "$user_folder/logfile.txt"
mkdir "$user_folder/logfile.txt"
run_case "logfile.txt a folder" "$normal" 0 \
    "ERROR: cannot write the log file $user_folder/logfile.txt: Is a directory; no log file will be written"
[ -d "$user_folder/logfile.txt" ] || { echo "FAILED: the folder logfile.txt is gone"; failures=$((failures + 1)); }
rmdir "$user_folder/logfile.txt"

mkdir "$user_folder/hiscore.dat"
run_case "hiscore.dat a folder" "$normal" 0 \
    "ERROR: score file $user_folder/hiscore.dat is a folder, not a file; no high scores or medals are loaded, and none can be saved"
[ -d "$user_folder/hiscore.dat" ] || { echo "FAILED: the folder hiscore.dat is gone"; failures=$((failures + 1)); }
rmdir "$user_folder/hiscore.dat"

# Too few file handles to load the game: it says so and ends by itself, while it loads, with
# the fatal problem's code (in time, or timeout's 124). A program built with the undefined-
# behaviour sanitizer cannot run this case: its vptr check reads a class's vtable through a
# pipe that it opens for the purpose, and in a process without a free file handle that pipe
# fails, so the first check of a class not checked before reports an "invalid vptr" on an
# object that is whole. The case runs in the normal build's run of this test.
if grep -qa __ubsan_handle_dynamic_type_cache_miss "$program"; then
    echo "skipped under the undefined-behaviour sanitizer: 16 file handles"
else
    run_case "16 file handles" "$normal" 4 \
        're:^too few file handles: cannot open .*: Too many open files; raise the limit of open files \(ulimit -n\) and start again$' \
        "" prlimit --nofile=16 timeout 60
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every broken input was reported as expected"

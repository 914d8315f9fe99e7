#!/usr/bin/env bash
# Starts the game the ways a player or a packager may and checks that it starts once, under
# its own name, and runs one copy on a player's profiles:
# - a running game is named "sudsby" (/proc/PID/comm) and none of its threads "exe";
# - while it runs, a start from another program folder on the same user folder says that
#   the game is already running and ends with 0, and so does one from another session (with
#   another runtime folder, or none), which has the running copy raise its window; a start of
#   another user runs;
# - started through the dynamic loader, it runs and ends with 0;
# - installed set-group-ID (where this user can make such a program and the file system
#   honours it), it runs and ends with 0 rather than starting itself again for ever.
#   start-once-test.sh <program> <home folder>
set -uo pipefail
program="$1"
home="$2"
source_folder="$(dirname "$program")"
name="$(basename "$program")"
work="$home/cases"
rm -rf "$home"
mkdir -p "$work" "$home/data"
limit=60

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# make_case <name> [copy]: the program with its assets in a case folder of its own, as hard
# links; "copy" copies the program, whose mode the case changes.
make_case() {
    local folder="$work/$1"
    mkdir -p "$folder"
    cp -al "$source_folder/assets" "$folder/assets"
    if [ "${2:-}" = copy ]; then
        cp "$program" "$folder/"
    else
        ln "$program" "$folder/"
    fi
    echo "$folder"
}

# run_to_end <case folder> <data home> <command>...: runs the command in the case folder with
# the data home and answers its exit code (124 when it did not end in time); its standard
# error is in the case folder's stderr.txt.
run_to_end() {
    local folder="$1" data_home="$2"
    shift 2
    (cd "$folder" && XDG_DATA_HOME="$data_home" timeout "$limit" "$@" >"$folder/stdout.txt" 2>"$folder/stderr.txt")
}

first=$(make_case first)
second=$(make_case second)
echo "capture running.png" >"$home/running.txt"

(cd "$first" && exec ./"$name" --script="$home/running.txt" >"$first/stdout.txt" 2>"$first/stderr.txt") &
pid=$!
waited=0
until [ -n "$(find "$home/data" -name running.png 2>/dev/null)" ] || ! kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge $((limit * 10)) ]; then
        break
    fi
    sleep 0.1
    waited=$((waited + 1))
done
if ! kill -0 "$pid" 2>/dev/null; then
    fail "the first copy ended before its capture; standard error:"
    cat "$first/stderr.txt"
    exit 1
fi

comm=$(cat "/proc/$pid/comm")
[ "$comm" = "$name" ] && echo "ok: the running game is named $comm" || fail "the running game is named \"$comm\""
threads=$(cat /proc/"$pid"/task/*/comm | sort | uniq -c | tr -s ' ' | paste -sd, -)
if grep -qx exe /proc/"$pid"/task/*/comm; then
    fail "threads named exe: $threads"
else
    echo "ok: no thread is named exe ($threads)"
fi

run_to_end "$second" "$home/data" ./"$name" --frames=3
status=$?
if [ "$status" -eq 0 ] && [ "$(wc -l <"$second/stderr.txt")" -eq 1 ] \
    && grep -qE "is already running.*this copy ends$" "$second/stderr.txt"; then
    echo "ok: a copy in another program folder on the same profiles ends: $(cat "$second/stderr.txt")"
else
    fail "a copy in another program folder on the same profiles: exit code $status, standard error:"
    cat "$second/stderr.txt"
fi

# The same profiles from another session: a su shell, cron or ssh has another runtime folder,
# or none.
mkdir -p "$home/other-session"
for session in "XDG_RUNTIME_DIR=$home/other-session" "-u XDG_RUNTIME_DIR"; do
    # shellcheck disable=SC2086 # the session's words are env's own arguments
    run_to_end "$second" "$home/data" env $session ./"$name" --frames=3
    status=$?
    if [ "$status" -eq 0 ] && [ "$(wc -l <"$second/stderr.txt")" -eq 1 ] \
        && grep -qE "is already running: the running copy was brought to the front; this copy ends$" "$second/stderr.txt"; then
        echo "ok: a copy started with env $session on the same profiles raises the running one and ends"
    else
        fail "a copy started with env $session on the same profiles: exit code $status, standard error:"
        cat "$second/stderr.txt"
    fi
done

run_to_end "$second" "$home/other-user/data" ./"$name" --frames=3
status=$?
if [ "$status" -eq 0 ] && ! grep -q "already running" "$second/stderr.txt"; then
    echo "ok: another user's copy runs beside it"
else
    fail "another user's copy: exit code $status, standard error:"
    cat "$second/stderr.txt"
fi

kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] && echo "ok: the first copy ends with 0 on SIGTERM" || fail "the first copy ended with $status"

loader=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
if [ -z "$loader" ]; then
    fail "no program interpreter found in $program"
else
    run_to_end "$first" "$home/data" "$loader" ./"$name" --frames=3
    status=$?
    [ "$status" -eq 0 ] && echo "ok: started through $loader, the game ends with 0" \
        || { fail "started through $loader: exit code $status, standard error:"; cat "$first/stderr.txt"; }
fi

# A set-group-ID program of a group other than the user's own: the kernel starts it in
# secure mode, in which the C library drops the large-page tunable.
secure=$(make_case secure copy)
if [ "$(id -u)" -eq 0 ]; then
    group=$(getent group nogroup | cut -d: -f3)
else
    group=$(id -G | tr ' ' '\n' | grep -vx "$(id -g)" | head -n 1)
fi
if [ -z "$group" ] || ! chgrp "$group" "$secure/$name" || ! chmod g+s "$secure/$name"; then
    echo "skipped: this user cannot make a set-group-ID program"
elif findmnt -n -o OPTIONS -T "$secure" | tr ',' '\n' | grep -qx nosuid; then
    echo "skipped: the file system of $secure ignores set-group-ID"
else
    run_to_end "$secure" "$home/data" ./"$name" --frames=3
    status=$?
    [ "$status" -eq 0 ] && echo "ok: installed set-group-ID, the game ends with 0" \
        || { fail "installed set-group-ID: exit code $status, standard error:"; cat "$secure/stderr.txt"; }
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "the game started once, under its name, one copy on the profiles"

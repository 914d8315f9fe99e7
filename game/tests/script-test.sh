#!/usr/bin/env bash
# Runs a program on an input script in a repeatable run (--seed=1) and checks the run: exit
# code 0 (the script ran to its end and the program then ended by itself within 100 s),
# each expected line of the log and each capture, by its checker run in the capture's folder.
# "arg:TEXT" adds TEXT to the program's command line (e.g. "arg:options=cheatmode=1");
# "timeout:S" gives a long script S seconds in place of the 100; "then:SCRIPT" runs the
# program once more on that input script after the first run, on the same home folder (a
# later run of the game sees what the earlier one saved), and is checked like the first run;
# "seed:PROGRAM [ARG]..." runs PROGRAM, which lies beside the program, with the words after
# its name on its command line, on the fresh home folder before the first run (it prepares
# the user's files), and fails the test unless it ends with 0; "seed=N" runs the program with
# --seed=N in place of --seed=1 (another repeatable run); "capture:NAME:CHECKER" runs the
# checker's words (a program and its arguments) with NAME after them in the capture's folder;
# "record:NAME:CHECKER" checks another file that the run wrote under the user folder (a
# frame-time record) the same way;
# "signal:SIGNAL:NAME" sends the first run SIGNAL (a name as kill takes it, e.g. TERM) once its
# script has written the capture NAME (its last command: the script has run to its end), and
# that run must then end by itself with exit code 0 within 30 s; with KILL it must be gone
# within 30 s, killed (a run cut off where it stood: the next runs show what it left).
# "nolog:ERE" fails on any log line that matches the extended regular expression, except the
# lines that match an "allowlog:ERE" (a known fault of another part, named by its own form).
# The log and capture checks look at the home folder after the last run.
#   script-test.sh <program> <home folder> <input script>
#                  [arg:TEXT | timeout:S | then:SCRIPT | seed:PROGRAM [ARG]... | seed=N | log:TEXT
#                   | nolog:ERE | allowlog:ERE | capture:NAME:CHECKER | record:NAME:CHECKER
#                   | signal:SIGNAL:NAME]...
set -uo pipefail
program="$1"
home="$2"
script="$3"
shift 3
rm -rf "$home"
mkdir -p "$home/data"

arguments=()
seconds=100
run_seed=1
scripts=("$script")
seeds=()
signal_name=""
signal_capture=""
allowed=()
for check in "$@"; do
    case "$check" in
    seed:*) seeds+=("${check#seed:}") ;;
    arg:*) arguments+=("${check#arg:}") ;;
    timeout:*) seconds="${check#timeout:}" ;;
    then:*) scripts+=("${check#then:}") ;;
    seed=*) run_seed="${check#seed=}" ;;
    signal:*)
        rest="${check#signal:}"
        signal_name="${rest%%:*}"
        signal_capture="${rest#*:}"
        ;;
    allowlog:*) allowed+=(-e "${check#allowlog:}") ;;
    esac
done

# run_until_signal <seconds> <command>...: runs the command, sends it the signal once the
# capture exists, and answers the command's exit code, or 124 when it did not end in time.
run_until_signal() {
    local limit="$1"
    shift
    "$@" &
    local pid=$!
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ -z "$(find "$home/data" -name "$signal_capture" 2>/dev/null)" ]; do
        if [ "$waited" -ge $((limit * 10)) ]; then
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -s "$signal_name" "$pid" 2>/dev/null
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program did not end within 30 s of SIG$signal_name"
        kill -s KILL "$pid"
        wait "$pid"
        return 124
    fi
    wait "$pid"
    local status=$?
    if [ "$signal_name" = KILL ] && [ "$status" -eq 137 ]; then
        return 0
    fi
    return "$status"
}

cd "$(dirname "$program")"
for seed in ${seeds[@]+"${seeds[@]}"}; do
    read -r -a seed_words <<<"$seed"
    if ! timeout "$seconds" "./${seed_words[0]}" --frames=3 "${seed_words[@]:1}"; then
        echo "the seed program $seed failed"
        exit 1
    fi
done
for run in "${scripts[@]}"; do
    command=("$program" --seed="$run_seed" --script="$run" ${arguments[@]+"${arguments[@]}"})
    if [ -n "$signal_name" ] && [ "$run" = "$script" ]; then
        run_until_signal "$seconds" "${command[@]}"
    else
        timeout "$seconds" "${command[@]}"
    fi
    status=$?
    [ "$status" -eq 0 ] || break
done
log=$(find "$home/data" -name logfile.txt | head -n 1)
show_log() {
    if [ -n "$log" ]; then
        echo "the program's log:"
        cat "$log"
    else
        echo "the program wrote no log under $home/data"
    fi
}
if [ "$status" -eq 124 ]; then
    echo "the program did not end in time on $run"
    show_log
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "the program ended with exit code $status on $run"
    show_log
    exit 1
fi
for check in "$@"; do
    case "$check" in
    log:*)
        text="${check#log:}"
        if ! grep -qF -- "$text" "$log"; then
            echo "the log has no line with \"$text\""
            show_log
            exit 1
        fi
        ;;
    nolog:*)
        pattern="${check#nolog:}"
        unwanted=$(grep -E -- "$pattern" "$log" | { if [ ${#allowed[@]} -gt 0 ]; then grep -v -E "${allowed[@]}"; else cat; fi; })
        if [ -n "$unwanted" ]; then
            echo "the log has lines that match \"$pattern\":"
            echo "$unwanted"
            exit 1
        fi
        ;;
    capture:* | record:*)
        kind="${check%%:*}"
        rest="${check#*:}"
        name="${rest%%:*}"
        read -r -a checker <<<"${rest#*:}"
        capture=$(find "$home/data" -name "$name" | head -n 1)
        if [ -z "$capture" ]; then
            echo "the program wrote no $kind $name under $home/data"
            show_log
            exit 1
        fi
        if ! (cd "$(dirname "$capture")" && "${checker[@]}" "$name"); then
            echo "the $kind $name is not right"
            show_log
            exit 1
        fi
        ;;
    arg:* | timeout:* | then:* | seed:* | seed=* | signal:* | allowlog:*) ;;
    *)
        echo "unknown check \"$check\""
        exit 2
        ;;
    esac
done
echo "the input script ran to its end and the run is right"

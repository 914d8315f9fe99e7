#!/usr/bin/env bash
# Checks that the benchmark program ends on SIGTERM and on Ctrl+C (SIGINT) like any command,
# also while a benchmark that opens an SDL window runs (SDL would turn both into a quit
# event that no benchmark reads). Usage: ends-on-signal.sh <vg_bench>
set -u
# Job control: a background job of a script would otherwise start with SIGINT ignored.
set -m
bench="$1"
deadline_seconds=60
failed=0
for signal in TERM INT; do
    "$bench" --benchmark_filter='BM_TwoThousandBatchedSprites/1/' --benchmark_min_time=3600 >/dev/null 2>&1 &
    pid=$!
    # Once it has worked for a second of processor time it is inside the benchmark, past
    # the window's start.
    limit=$((SECONDS + deadline_seconds))
    while [ "$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)" -lt 100 ]; do
        if [ "$SECONDS" -ge "$limit" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "the benchmark did not start running within ${deadline_seconds} s"
            kill -KILL "$pid" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    kill "-$signal" "$pid"
    limit=$((SECONDS + deadline_seconds))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$limit" ]; do
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "SIG$signal: the benchmark program still runs ${deadline_seconds} s later"
        kill -KILL "$pid"
        failed=1
    fi
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    if [ "$status" -ne "$expected" ]; then
        echo "SIG$signal: ended with status $status, not $expected (ended by the signal)"
        failed=1
    fi
done
exit "$failed"

#!/usr/bin/env bash
# Runs the game under an address-space limit with one allocation of its own made huge (the
# test setting "hugepicture" gives the splash's backdrop a texture of a gigabyte) and checks
# that it ends cleanly: with the fatal problem's exit code (4), not by a signal, "not enough
# memory to" on standard error and in the log, and no picture blamed for it as undecodable.
#   low-memory-test.sh <program> <home folder>
set -uo pipefail
program="$1"
home="$2"
rm -rf "$home"
mkdir -p "$home/data"

# The game reaches its splash in about 0.9 GiB of address space (Mesa's software driver on two
# threads, as on CI; more threads would take more), and holds some 0.8 GiB when it makes the
# backdrop's texture: 1.25 GiB leaves room on both sides.
limit=$((1280 * 1024 * 1024))
LP_NUM_THREADS=2 prlimit --as="$limit" "$program" --seed=1 --frames=250 \
    options=hugepicture=backgrounds/splash.png >"$home/stdout.txt" 2>"$home/stderr.txt"
status=$?
log=$(find "$home/data" -name logfile.txt | head -n 1)

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}
[ "$status" -eq 4 ] || fail "exit code $status (expected 4; above 128 a signal ended the game)"
grep -q "^not enough memory to create a 16384x16384 texture$" "$home/stderr.txt" \
    || fail "standard error does not name the shortage"
if [ -z "$log" ]; then
    fail "the game wrote no log under $home/data"
else
    grep -q ": not enough memory to create a 16384x16384 texture$" "$log" || fail "the log does not name the shortage"
    ! grep -q "cannot be decoded" "$log" || fail "the log blames a picture"
fi
if [ "$failures" -ne 0 ]; then
    echo "standard error:"
    cat "$home/stderr.txt"
    [ -n "$log" ] && { echo "log:"; cat "$log"; }
    exit 1
fi
echo "ok: the game ended with exit code 4 and named the shortage"

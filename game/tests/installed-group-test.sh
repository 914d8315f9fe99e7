#!/usr/bin/env bash
# Installs the game set-group-ID to a group of its own and runs it as a player outside that
# group, with links in the player's user folder to files that only the group may write:
# - "prefsdb.dat" a link to a file of the group: that file stays as it was;
# - "logfile.txt" swapped for a link to another file of the group once the game has begun
#   its log: that file stays as it was too;
# and the game runs to its end all the same (exit code 0).
# The player and the group are made for the run and removed at its end; that needs root.
# Elsewhere, or where the file system ignores set-group-ID, the test says why it is skipped
# and ends with 77 (ctest's SKIP_RETURN_CODE).
#   installed-group-test.sh <program> <home folder>
set -uo pipefail
program="$1"
home="$2"
source_folder="$(dirname "$program")"
name="$(basename "$program")"
limit=60

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "only root can make a player and a group to install the game for"
for tool in useradd userdel groupadd groupdel setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done

rm -rf "$home"
mkdir -p "$home"
# The player must reach the game and its own folders; the build's folders may be closed to it.
work=$(mktemp -d "${TMPDIR:-/tmp}/vg-installed-group.XXXXXX")
group="vg$$games"
player="vg$$player"
cleanup() {
    userdel "$player" 2>/dev/null
    groupdel "$player" 2>/dev/null
    groupdel "$group" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
findmnt -n -o OPTIONS -T "$work" | tr ',' '\n' | grep -qx nosuid && skip "the file system of $work ignores set-group-ID"
groupadd "$group" || skip "cannot make the group $group"
useradd --user-group --no-create-home --home-dir "$work/home" --shell /usr/sbin/nologin "$player" \
    || skip "cannot make the player $player"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The game installed set-group-ID: the group may write only its own folder's files.
mkdir "$work/game"
# Hard links where the build and the temporary folder share a file system, else copies.
cp -al "$source_folder/assets" "$work/game/assets" 2>/dev/null || cp -a "$source_folder/assets" "$work/game/assets"
cp "$program" "$work/game/$name"
chgrp "$group" "$work/game/$name" && chmod 2755 "$work/game/$name"
mkdir "$work/group-files"
touch "$work/group-files/scores" "$work/group-files/records"
chgrp -R "$group" "$work/group-files"
chmod 0770 "$work/group-files"
chmod 0660 "$work/group-files/scores" "$work/group-files/records"

mkdir -p "$work/home/data"
if [ -n "${XAUTHORITY:-}" ]; then
    cp "$XAUTHORITY" "$work/home/.Xauthority"
fi
echo "capture running.png" >"$work/home/running.txt"
chown -R "$player:$player" "$work/home"
chmod 0700 "$work/home"

as_player() {
    setpriv --reuid="$player" --regid="$player" --clear-groups \
        env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
        XAUTHORITY="$work/home/.Xauthority" "$@"
}

# A first run makes the user folder and the player's preferences.
(cd "$work/game" && as_player timeout "$limit" ./"$name" --frames=3 >"$home/first.txt" 2>&1)
status=$?
log=$(find "$work/home/data" -name logfile.txt | head -n 1)
if [ "$status" -ne 0 ] || [ -z "$log" ]; then
    echo "FAILED: the first run as the player: exit code $status, no log: ${log:-none}"
    cat "$home/first.txt"
    exit 1
fi
user_folder=$(dirname "$log")
as_player rm -f "$user_folder/prefsdb.dat" "$user_folder/logfile.txt"
as_player ln -s "$work/group-files/scores" "$user_folder/prefsdb.dat"

# The second run plays on until it is told to end (SIGTERM, after which it still logs), once
# its capture shows that it runs its frames.
(cd "$work/game" && exec setpriv --reuid="$player" --regid="$player" --clear-groups \
    env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
    XAUTHORITY="$work/home/.Xauthority" timeout "$limit" ./"$name" --script="$work/home/running.txt" \
    >"$home/second.txt" 2>&1) &
pid=$!
waited=0
until [ -e "$user_folder/running.png" ] || ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge $((limit * 10)) ]; do
    sleep 0.1
    waited=$((waited + 1))
done
if [ -e "$user_folder/running.png" ] && [ -s "$user_folder/logfile.txt" ] && kill -0 "$pid" 2>/dev/null; then
    as_player rm -f "$user_folder/logfile.txt"
    as_player ln -s "$work/group-files/records" "$user_folder/logfile.txt"
    # The run's own process is timeout's, which hands the signal on to the game.
    kill -TERM "$pid"
else
    fail "the second run did not run its frames with a log"
    kill -TERM "$pid" 2>/dev/null
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] && echo "ok: installed set-group-ID, the game ran as the player and ended with 0" \
    || { fail "the second run: exit code $status, its output:"; cat "$home/second.txt"; }
for file in scores records; do
    size=$(stat -c %s "$work/group-files/$file")
    [ "$size" -eq 0 ] && echo "ok: the group's file $file behind the player's link is untouched" \
        || fail "the group's file $file behind the player's link now holds $size bytes"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "the game gave up its installed group"

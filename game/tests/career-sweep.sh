#!/bin/sh
# The shop days played by both automatic players, as one table a shop day:
#   career-sweep.sh [BUILD_FOLDER] [SEEDS] [JOBS]
# plays SEEDS careers at a person's pace (vg_game_career_tests, one seed each, seeds 1..SEEDS,
# default 10) and the fast player's days (vg_game_shop_tests' AutoPlay cases), JOBS programs at
# a time (default 3), and prints for every shop day its ceiling (the most its customers can
# pay), its pass and expert goals, the paced player's first-try cash over the seeds (min,
# median, max), how many seeds passed, and the fast player's cash and whether it reached expert.
set -eu
build=${1:-build}
seeds=${2:-10}
jobs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

career="$build/game/screens/vg_game_career_tests"
shop="$build/game/shop/vg_game_shop_tests"
for program in "$career" "$shop"; do
    [ -x "$program" ] || { echo "career-sweep: no $program (build it first)" >&2; exit 2; }
done

export work career shop jobs

{
    seq 1 "$seeds" | sed 's/^/career /'
    seq 0 $((jobs - 1)) | sed 's/^/fast /'
} | xargs -P "$jobs" -I{} sh -c '
    kind=${1% *}; number=${1#* }
    mkdir -p "$work/tmp-$kind-$number"
    if [ "$kind" = career ]; then
        VG_TEST_TMP="$work/tmp-$kind-$number" VG_CAREER_SEED=$number "$career" >"$work/career-$number.txt" 2>&1 || true
    else
        VG_TEST_TMP="$work/tmp-$kind-$number" GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$number \
            "$shop" --gtest_filter="*AutoPlay*" >"$work/fast-$number.txt" 2>&1 || true
    fi' _ {}

cat "$work"/career-*.txt | grep '^career seed' >"$work/career.txt" || true
# The fast player's table rows: level goal expert cash ticks clicks seconds.
cat "$work"/fast-*.txt | awk 'NF == 7 && $1 ~ /^[0-9]+$/ && $7 ~ /\./' >"$work/fast.txt" || true

awk -v seeds="$seeds" '
    FILENAME ~ /fast.txt$/ { fast[$1] = $4; fastExpert[$1] = ($4 >= $3) ? "yes" : "no"; next }
    {
        day = $5; ceiling[day] = $7; goal[day] = $9; expert[day] = $11
        n[day]++; cash[day, n[day]] = $13; passes[day] += $15
        days[day] = 1
    }
    END {
        printf "%4s %8s %6s %7s %6s %6s %6s %7s %6s %7s\n", "day", "ceiling", "goal", "expert", "min", "median", "max", "passes", "fast", "expert?"
        for (day = 1; day <= 48; day++) {
            if (!(day in days)) continue
            count = n[day]
            for (i = 1; i <= count; i++) sorted[i] = cash[day, i]
            for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++)
                if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
            median = (count % 2) ? sorted[(count + 1) / 2] : int((sorted[count / 2] + sorted[count / 2 + 1]) / 2)
            printf "%4d %8d %6d %7d %6d %6d %6d %4d/%-2d %6s %7s\n", day, ceiling[day], goal[day], expert[day],
                sorted[1], median, sorted[count], passes[day], count, (day in fast) ? fast[day] : "-",
                (day in fastExpert) ? fastExpert[day] : "-"
        }
    }' "$work/fast.txt" "$work/career.txt"

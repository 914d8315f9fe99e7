#!/usr/bin/env bash
# Holds the frames of a frame-time record (the game's --frame-times switch) to a budget: every
# frame after a "mark LABEL" line of each label given, up to the next mark, may take at most
# MULTIPLE times the median main-thread CPU time of the frames of the base label. Prints the
# figures of each label (frames, median and most CPU ms, the most over the base's median) and
# ends with 0 when every frame keeps to the budget, 1 when one does not or a label has no
# frames, 2 on a wrong command line.
#   frame-budget-check.sh <base label> <multiple> <label>... <record>
set -uo pipefail
if [ $# -lt 4 ]; then
    echo "usage: frame-budget-check.sh <base label> <multiple> <label>... <record>"
    exit 2
fi
base="$1"
multiple="$2"
shift 2
record="${*: -1}"
labels=("${@:1:$#-1}")
if [ ! -r "$record" ]; then
    echo "the frame-time record $record cannot be read"
    exit 2
fi

# The CPU ms of the frames of one label, one a line.
frames_of() {
    awk -v label="$1" '
        /^#/ { next }
        $1 == "mark" { inside = ($2 == label); next }
        inside && NF >= 4 { print $2 }
    ' "$record"
}

median_of() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

base_median=$(frames_of "$base" | median_of) || {
    echo "the record has no frames of \"$base\""
    exit 1
}
echo "$base: $(frames_of "$base" | wc -l) frames, median $base_median ms of main-thread CPU"
status=0
for label in "${labels[@]}"; do
    count=$(frames_of "$label" | wc -l)
    if [ "$count" -eq 0 ]; then
        echo "the record has no frames of \"$label\""
        status=1
        continue
    fi
    median=$(frames_of "$label" | median_of)
    most=$(frames_of "$label" | sort -g | tail -n 1)
    verdict=$(awk -v most="$most" -v base="$base_median" -v multiple="$multiple" \
        'BEGIN { ratio = base > 0 ? most / base : 0; printf "%.1fx", ratio; exit !(ratio <= multiple) }')
    kept=$?
    echo "$label: $count frames, median $median ms, most $most ms = $verdict the median of $base (budget ${multiple}x)"
    if [ "$kept" -ne 0 ]; then
        status=1
    fi
done
exit "$status"

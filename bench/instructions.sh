#!/bin/sh
# Instruction counts of the paired frames (steady on a shared machine, where timings are not):
# the game's frame and the bare SDL loop's, one frame each, under callgrind.
#   bench/instructions.sh [build-release/bench/bench_paired_frames] [BusyRun|Garage]
set -eu
bench=${1:-build-release/bench/bench_paired_frames}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for which in ${2:-BusyRun Garage}; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$which" \
        --toggle-collect='*DrawGameFrame*' --toggle-collect='*DrawBareFrame*' \
        "$bench" --benchmark_filter="$which" --benchmark_min_time=0.001 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$out/$which" 2>/dev/null | awk -v which="$which" '
        /DrawGameFrame/ && !game { gsub(",", "", $1); game = $1 }
        /DrawBareFrame/ && !bare { gsub(",", "", $1); bare = $1 }
        END { printf "%-8s game %6.1f M  bare %6.1f M  game/bare %.2f\n", which, game / 1e6,
              bare / 1e6, bare ? game / bare : 0 }'
done

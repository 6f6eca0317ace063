#!/usr/bin/env bash
# Launch to first drawn frame: the game against the bare SDL2 program that opens the same
# window and presents once, run in turn (game, bare, bare, game, ...) inside one Xvfb, so a
# machine that speeds up or slows down moves both. Each is timed from just before its exec
# to the return of its first SDL_RenderPresent (bench/bare/present_stamp.cpp, preloaded,
# ends the process there). Prints every pair, the medians and their ratio.
#   bench/first_frame.sh [RUNS] [BUILD_DIR]        (make bench builds what it needs)
#   SOFTWARE=1 ...     both with SDL's software renderer
#   XVFB_SCREEN=WxHxD  the virtual screen (default 1920x1080x24, a common desktop)
set -euo pipefail
runs=${1:-15}
build=${2:-build-release}
game=$build/lumenroad
bare=$build/bench/bare_first_present
stamp_lib=$build/bench/libpresent_stamp.so
for f in "$game" "$bare" "$stamp_lib"; do
    [ -e "$f" ] || { echo "first_frame: $f is missing; run make bench" >&2; exit 1; }
done
stamp_lib=$(realpath "$stamp_lib")

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# One X server for every run, started outside the timed spans; it names its display.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "first_frame: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

game_args=(--data-dir "$work/data")
bare_args=()
if [ "${SOFTWARE:-0}" = 1 ]; then
    export SDL_RENDER_DRIVER=software
    bare_args=(--software)
fi

# Milliseconds from exec to the first present of one run.
timed() {
    rm -f "$work/stamp"
    local start=$EPOCHREALTIME
    LUMEN_PRESENT_STAMP="$work/stamp" LD_PRELOAD="$stamp_lib" "$@" >/dev/null 2>&1 || true
    [ -s "$work/stamp" ] || { echo "first_frame: $1 presented nothing" >&2; exit 1; }
    awk -v a="$start" -v b="$(cat "$work/stamp")" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# Warm-up, untimed: a returning player's data folder, the disk cache and GL's shader cache.
for _ in 1 2; do
    timed "$game" "${game_args[@]}" >/dev/null
    timed "$bare" "${bare_args[@]}" >/dev/null
done

: >"$work/pairs"
for i in $(seq "$runs"); do
    if [ $((i % 2)) = 1 ]; then
        g=$(timed "$game" "${game_args[@]}")
        b=$(timed "$bare" "${bare_args[@]}")
    else
        b=$(timed "$bare" "${bare_args[@]}")
        g=$(timed "$game" "${game_args[@]}")
    fi
    echo "$g $b" >>"$work/pairs"
    printf 'run %2d  game %7.1f ms  bare %7.1f ms\n' "$i" "$g" "$b"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game_median=$(cut -d' ' -f1 "$work/pairs" | median)
bare_median=$(cut -d' ' -f2 "$work/pairs" | median)
pair_median=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
printf 'median  game %.1f ms  bare %.1f ms  game/bare %.2f (median of the pairs %.2f)\n' \
    "$game_median" "$bare_median" "$(awk -v g="$game_median" -v b="$bare_median" 'BEGIN { print g / b }')" \
    "$pair_median"

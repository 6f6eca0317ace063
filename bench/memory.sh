#!/bin/sh
# The game's own memory in a window: the release game with the bot playing, and the bare
# program opening the same window with the same renderer (bench/bare/window_loop.cpp), each
# for the same time under one Xvfb. Prints each one's peak RSS (VmHWM) and RSS at the end,
# and the game's share, peak minus peak and end minus end.
#   bench/memory.sh [-s SECONDS] [-B BARE_SECONDS] [-e EVERY] [-r gl|software|both] [-b BUILD_DIR] [-c]
# -c has the bare program only clear its window (the driver then builds none of the drawing
# pipelines, so their memory counts as the game's).
# With -e, RSS is also printed every EVERY seconds ("rss game-gl t=60s 120 MB (anonymous 50,
# files 68)": private memory and pages of mapped files, libraries mostly): the curve of
# a long run (-B keeps the bare program's run short; its memory does not move). Sound goes
# to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so the game holds its decoded
# sounds as it would with a sound card. Needs xvfb-run; `make bench` builds both programs.
set -eu
seconds=90
bare_seconds=
every=0
bare_mode=
renderers=both
build=build-release
while getopts s:B:e:r:b:c flag; do
    case $flag in
        s) seconds=$OPTARG ;;
        B) bare_seconds=$OPTARG ;;
        e) every=$OPTARG ;;
        r) renderers=$OPTARG ;;
        b) build=$OPTARG ;;
        c) bare_mode=--clear-only ;;
        *) exit 2 ;;
    esac
done
[ "$renderers" = both ] && renderers="gl software"
bare_seconds=${bare_seconds:-$seconds}
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
game=$build/lumenroad
bare=$build/bench/bare_window_loop
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "memory: $program is missing (make release bench)" >&2; exit 1; }
done

if [ -z "${MEMORY_IN_XVFB:-}" ]; then
    # One virtual display, tall enough for the window at its full 720 x 1280.
    MEMORY_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi

# Runs "$@", samples its RSS once a second; prints "PEAK_KB END_KB" on the last line.
measure() {
    label=$1
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    peak=0 last=0 t=0
    while kill -0 "$pid" 2>/dev/null; do
        # Both from one read: a process that has just ended shows neither.
        set -- $(awk '/^VmRSS:/ { rss = $2 } /^VmHWM:/ { hwm = $2 } /^RssAnon:/ { anon = $2 }
                      /^RssFile:/ { file = $2 }
                      END { if (rss && hwm) print rss, hwm, anon, file }' "/proc/$pid/status" \
                      2>/dev/null || true)
        if [ $# -eq 4 ]; then
            last=$1
            peak=$2
            if [ "$every" -gt 0 ] && [ $((t % every)) -eq 0 ]; then
                printf 'rss %s t=%ds %d MB (anonymous %d, files %d)\n' "$label" "$t" \
                    $(($1 / 1024)) $(($3 / 1024)) $(($4 / 1024)) >&2
            fi
        fi
        sleep 1
        t=$((t + 1))
    done
    wait "$pid" || echo "memory: $label exited with status $?" >&2
    echo "$peak $last"
}

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for renderer in $renderers; do
    if [ "$renderer" = software ]; then
        export SDL_RENDER_DRIVER=software
    else
        unset SDL_RENDER_DRIVER
    fi
    rm -rf "${data:?}"/*
    set -- $(measure "game-$renderer" "$game" --autoplay --seconds "$seconds" --data-dir "$data" |
                 tail -n 1)
    game_peak=$1 game_end=$2
    set -- $(measure "bare-$renderer" "$bare" "$bare_seconds" $bare_mode | tail -n 1)
    bare_peak=$1 bare_end=$2
    awk -v r="$renderer" -v s="$seconds" -v gp="$game_peak" -v ge="$game_end" \
        -v bp="$bare_peak" -v be="$bare_end" 'BEGIN {
        printf "%-8s %4ds  game peak %6.1f MB end %6.1f MB | bare peak %6.1f MB end %6.1f MB" \
               " | share peak %5.1f MB end %5.1f MB\n", r, s, gp / 1024, ge / 1024, bp / 1024,
               be / 1024, (gp - bp) / 1024, (ge - be) / 1024 }'
done

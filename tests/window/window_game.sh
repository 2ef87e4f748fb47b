#!/bin/sh
# The game itself in a real X window, driven by real key presses.
#
#   window_game.sh GAME DATA_DIR PROBE WORK_DIR
#
# Starts its own X server on a free display and runs the game windowed five
# times, on the stand-in data in DATA_DIR, from run folders under WORK_DIR:
#   play       title menu -> NEW GAME -> EASY -> story (skipped) -> play field,
#              then the window is closed as a window manager would close it;
#   term-logo, term-title, term-story, term-play
#              SIGTERM in that scene.
# Every run must end by itself with status 0 and write its option files.
# The pictures taken are kept in WORK_DIR (as PNG when a check fails).
#
# The game draws with SDL's software renderer here: Mesa's software GL driver
# leaves a few bytes behind when SDL unloads it at exit, and once unloaded it
# cannot be named in a leak suppression, so the sanitizer build's leak check
# would fail on it. Leaks inside D-Bus (reached through SDL's start-up) are
# suppressed (lsan.supp); nothing of the game's own is.
set -u

absolute() { case "$1" in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
game=$(absolute "$1")
data=$(absolute "$2")
probe=$(absolute "$3")
work=$(absolute "$4")
here=$(cd "$(dirname "$0")" && pwd)

TEST_SECONDS=58                # the whole test
WINDOW_SECONDS=20              # start-up until the window shows
SCENE_SECONDS=20               # a scene to show after the input that leads to it
EXIT_SECONDS=15                # the orderly end after a close request or SIGTERM

xvfb_pid=""
game_pid=""
run=""
window=""

ms() { echo $(($(date +%s%N) / 1000000)); }
test_start=$(ms)

note() { echo "[$(($(ms) - test_start)) ms] $*"; }

# True while the process runs: not gone, and not ended waiting to be reaped.
alive() {
    [ -n "$1" ] && [ -r "/proc/$1/stat" ] || return 1
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# stop_pid PID SIGNAL: ends a process this script started: SIGNAL first,
# SIGKILL when it is still there after two seconds.
stop_pid() {
    [ -n "$1" ] || return 0
    if kill -0 "$1" 2>/dev/null; then
        kill "-$2" "$1" 2>/dev/null
        n=0
        while alive "$1" && [ $n -lt 20 ]; do
            sleep 0.1
            n=$((n + 1))
        done
        kill -KILL "$1" 2>/dev/null
        wait "$1" 2>/dev/null
    fi
}

# The X server gets SIGTERM, so that it removes its lock file and socket.
cleanup() {
    stop_pid "$game_pid" KILL
    game_pid=""
    stop_pid "$xvfb_pid" TERM
    xvfb_pid=""
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*"
    if [ -n "$run" ] && [ -f "$run/game.log" ]; then
        echo "--- end of the game's output ($run/game.log):"
        grep -v '^ALSA lib' "$run/game.log" | tail -40
    fi
    exit 1
}

# Seconds left before the whole test's limit, at most $1.
budget() {
    left=$((TEST_SECONDS - ($(ms) - test_start) / 1000))
    [ "$left" -lt "$1" ] && echo "$left" || echo "$1"
}

# ---------------------------------------------------------------- X server

start_display() {
    rm -f "$work/display.txt"
    # -displayfd: the server takes the first free display number and writes
    # it out once it accepts clients.
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        5>"$work/display.txt" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    end=$(($(ms) + 10000))
    while [ "$(ms)" -lt "$end" ]; do
        number=$(head -n 1 "$work/display.txt" 2>/dev/null)
        if [ -n "$number" ]; then
            DISPLAY=":$number"
            export DISPLAY
            note "X server on $DISPLAY"
            return 0
        fi
        alive "$xvfb_pid" || break
        sleep 0.1
    done
    cat "$work/xvfb.log"
    fail "the X server did not start"
}

# ---------------------------------------------------------------- the game

# start_game NAME: a fresh run folder with the stand-in data and
# option/screen.dat = 1 (windowed), the game started in it.
start_game() {
    run="$work/$1"
    mkdir -p "$run/option"
    ln -s "$data" "$run/data"
    printf '1\r\n' >"$run/option/screen.dat"
    (
        cd "$run" || exit 1
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        exec "$game"
    ) >"$run/game.log" 2>&1 &
    game_pid=$!
    note "$1: game started (pid $game_pid)"
    window=""
    end=$(($(ms) + $(budget $WINDOW_SECONDS) * 1000))
    while [ "$(ms)" -lt "$end" ]; do
        alive "$game_pid" || fail "$1: the game ended before its window showed"
        window=$(timeout 5 xdotool search --name '^VEXIL_OMBRANT$' 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            # Without a window manager the keyboard reaches the window only
            # once it is given the focus.
            timeout 5 xdotool windowfocus "$window" || fail "$1: could not focus the window"
            note "$1: window $window"
            return 0
        fi
        sleep 0.2
    done
    fail "$1: no window titled VEXIL_OMBRANT"
}

press() {
    timeout 5 xdotool key "$@" || fail "could not send keys $*"
    note "pressed $*"
}

# capture NAME: the window's picture as NAME.xwd in the run folder.
capture() {
    timeout 10 xwd -id "$window" -silent >"$run/$1.xwd" || fail "could not capture the window"
}

# wait_for CHECK NAME: captures until the probe's CHECK passes.
wait_for() {
    end=$(($(ms) + $(budget $SCENE_SECONDS) * 1000))
    while :; do
        alive "$game_pid" || fail "the game ended while waiting for the $1 picture"
        capture "$2"
        if "$probe" "$1" "$run/$2.xwd" >"$run/$2.txt" 2>&1; then
            note "$1 picture seen ($2)"
            return 0
        fi
        if [ "$(ms)" -ge "$end" ]; then
            cat "$run/$2.txt"
            "$probe" png "$run/$2.xwd" "$run/$2.png" && echo "the last picture: $run/$2.png"
            fail "no $1 picture"
        fi
        sleep 0.25
    done
}

# expect_orderly_end HOW: the game ends by itself with status 0 and has
# written its options.
expect_orderly_end() {
    end=$(($(ms) + $(budget $EXIT_SECONDS) * 1000))
    while alive "$game_pid"; do
        [ "$(ms)" -lt "$end" ] || fail "the game did not end after $1"
        sleep 0.1
    done
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
    [ "$(od -An -c "$run/option/screen.dat" | tr -d ' ')" = '1\r\n' ] ||
        fail "option/screen.dat does not hold 1 after $1"
    [ -f "$run/option/volumemusic.dat" ] || fail "the options were not written after $1"
    note "ended in order with status 0 after $1"
}

terminate() {
    kill -TERM "$game_pid"
    note "sent SIGTERM"
    expect_orderly_end "SIGTERM in the $1"
}

# From the start to the play field of area 1. RETURN skips the logo (the
# title menu ignores input while it slides in, so a late press is harmless),
# picks NEW GAME, then EASY; the right mouse button skips the story (RETURN
# does not).
to_title() {
    wait_for logo logo
    press Return
    wait_for title title
}

to_story() {
    to_title
    press Return
    wait_for difficulty difficulty
    press Return
    wait_for story story
}

to_field() {
    to_story
    timeout 5 xdotool mousemove --window "$window" 320 240 click 3 || fail "could not click"
    note "clicked the right mouse button"
    wait_for field field
}

# ---------------------------------------------------------------- the runs

[ -f "$data/balance.txt" ] || fail "no stand-in data in $data"
rm -rf "$work"
mkdir -p "$work"
start_display

start_game play
to_field
"$probe" close "$window" || fail "could not send the close request"
note "sent WM_DELETE_WINDOW"
expect_orderly_end "the window was closed"

start_game term-logo
wait_for logo logo
terminate logo

start_game term-title
to_title
terminate title

start_game term-story
to_story
terminate story

start_game term-play
to_field
terminate "play field"

note "all runs passed"
exit 0

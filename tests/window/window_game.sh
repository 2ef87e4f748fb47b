#!/bin/sh
# The game itself in a real X window, driven by real key presses.
#
#   window_game.sh GAME DATA_DIR PROBE WORK_DIR
#
# The game runs from run folders under WORK_DIR, on the stand-in data in
# DATA_DIR, in two lanes side by side; each lane has an X server of its own
# on a free display (with no window manager) and runs its games one after
# the other.
#   lane a:
#     play         windowed: title menu -> NEW GAME -> EASY -> story
#                  (skipped) -> play field, then the window is closed as a
#                  window manager would close it;
#     term-logo, hup-logo, int-story
#                  windowed, SIGTERM and SIGHUP (the terminal closed) in
#                  the logo, SIGINT in the story;
#     term-start   windowed, started while the X server is stopped, which
#                  holds the game where it opens its window: SIGTERM as
#                  soon as the game catches it (at the latest after
#                  CATCH_SECONDS), then the server goes on;
#     blocked-start
#                  windowed, started with SIGINT, SIGTERM and SIGHUP blocked
#                  (as a parent that blocked them leaves them) and SIGTERM
#                  already sent (pending): the game must end without ever
#                  opening a window (it never connects to the X server);
#     blocked-logo windowed, started with the three blocked: SIGTERM in the
#                  logo;
#     closed-stderr
#                  windowed, started with stderr closed, no sound device and
#                  a folder in place of an option file (both said on
#                  stderr): the logo must show, and SIGTERM in the logo end
#                  the game.
#   lane b:
#     refused      started without any display, and with a video driver SDL
#                  does not have: the game must end at once with status 1
#                  and say why in one line, not run unseen;
#     first-start  a folder with nothing but the data, so the game asks for
#                  full screen, which nobody grants here: the whole picture
#                  must show in its window; SIGTERM in the title;
#     aim          windowed, a saved game loaded into area 3: relative mouse
#                  moves over several frames move the pointer and the aim's
#                  sight by the same amount, and a move past the play field
#                  stops at its edge; SIGINT in the play field;
#     full-stderr  windowed, started with stderr a full FIFO whose reader
#                  lives but reads nothing, no sound device and a folder in
#                  place of an option file: both messages are dropped, as
#                  they cannot go at once, so the logo shows and SIGTERM
#                  ends the game in order with every other option file
#                  written. The sanitizer's own reports, which it writes
#                  straight to stderr, go to files (any there fails the run).
#     close-load   windowed, on data whose first effects are large (a load
#                  of seconds before the logo): the window is closed during
#                  the load;
#     term-load    windowed, on the same large data: SIGTERM during the load.
#                  In both the game is held (SIGSTOP) once the bytes it has
#                  read (/proc/PID/io) hold a large effect, and the request
#                  is sent only while they are still short of all of them,
#                  so that it provably comes during the load; where those
#                  bytes cannot be read, the two runs are skipped and the
#                  test ends as skipped (status 77), saying why.
# The two runs on the large data wait until lane a is over, since a game
# starting, loading or ending beside them slows them.
# Every run must end by itself with status 0, and the windowed ones must
# have written their option files. A request during the load must end the
# game with less than one more large effect read, saying nothing (a load cut
# short is no failure).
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

TEST_SECONDS=75                # the whole test (CTest stops it at 90)
WINDOW_SECONDS=20              # start-up until the window shows
SCENE_SECONDS=20               # a scene to show after the input that leads to it
EXIT_SECONDS=15                # the orderly end after a close request or SIGTERM
CATCH_SECONDS=5                # start-up until the game catches SIGTERM

xvfb_pid=""
game_pid=""
run=""
windowed=""
window=""
lane=""
lane_pids=""

ms() { echo $(($(date +%s%N) / 1000000)); }
test_start=$(ms)

note() { echo "[$(($(ms) - test_start)) ms]${lane:+ $lane:} $*"; }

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

# The X server gets SIGTERM, so that it removes its lock file and socket;
# a lane gets it so that it ends its own game and server.
cleanup() {
    stop_pid "$game_pid" KILL
    game_pid=""
    stop_pid "$xvfb_pid" TERM
    xvfb_pid=""
    for p in $lane_pids; do stop_pid "$p" TERM; done
    lane_pids=""
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*"
    if [ -n "$run" ] && [ -f "$run/game.log" ]; then
        echo "--- end of the game's output ($run/game.log):"
        grep -v '^ALSA lib' "$run/game.log" | tail -40
    fi
    for report in "$run"/sanitizer.*; do
        [ -e "$report" ] && echo "--- the sanitizer's report ($report):" && cat "$report"
    done
    exit 1
}

# Seconds left before the whole test's limit, at most $1.
budget() {
    left=$((TEST_SECONDS - ($(ms) - test_start) / 1000))
    [ "$left" -lt "$1" ] && echo "$left" || echo "$1"
}

# ---------------------------------------------------------------- X server

start_display() {
    rm -f "$work/display-$lane.txt"
    # -displayfd: the server takes the first free display number and writes
    # it out once it accepts clients.
    # -audit 2: each client's connection is logged with its process id.
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset -audit 2 \
        5>"$work/display-$lane.txt" >"$work/xvfb-$lane.log" 2>&1 &
    xvfb_pid=$!
    end=$(($(ms) + 10000))
    while [ "$(ms)" -lt "$end" ]; do
        number=$(head -n 1 "$work/display-$lane.txt" 2>/dev/null)
        if [ -n "$number" ]; then
            DISPLAY=":$number"
            export DISPLAY
            note "X server on $DISPLAY"
            return 0
        fi
        alive "$xvfb_pid" || break
        sleep 0.1
    done
    cat "$work/xvfb-$lane.log"
    fail "the X server did not start"
}

# ---------------------------------------------------------------- the game

# new_run NAME [first|large]: a fresh run folder holding the stand-in data,
# with option/screen.dat = 1 (windowed); with "first" nothing but the data,
# as on the first start; with "large" the data of large_data.
new_run() {
    run="$work/$1"
    mkdir -p "$run"
    if [ "${2:-}" = large ]; then ln -s "$work/large-data" "$run/data"
    else ln -s "$data" "$run/data"; fi
    windowed=""
    [ "${2:-}" = first ] && return 0
    windowed=1
    mkdir -p "$run/option"
    printf '1\r\n' >"$run/option/screen.dat"
}

# large_data: WORK_DIR/large-data, the stand-in data (linked) with every
# common effect (those of se/, se/menu and se/jiki, which the start-up loads
# first) made one WAV of silence at the mixer's rate, a file of 16 MB, the
# largest the game takes (sparse, hard-linked): the loads before the logo
# then take seconds.
large_data() {
    large="$work/large-data"
    large_count=0
    cp -rs "$data" "$large" || fail "could not link the stand-in data"
    wav="$large/large.wav"
    # RIFF of 2^24 - 8 bytes, data of 2^24 - 44: PCM, 2 channels, 44100 Hz,
    # 176400 bytes/s, 4, 16 bits
    printf 'RIFF\370\377\377\000WAVEfmt \020\000\000\000\001\000\002\000' >"$wav"
    printf '\104\254\000\000\020\261\002\000\004\000\020\000data\324\377\377\000' >>"$wav"
    truncate -s 16777216 "$wav" || fail "could not write $wav"
    for f in "$large"/se/*.wav "$large"/se/menu/*.wav "$large"/se/jiki/*.wav; do
        ln -f "$wav" "$f" || fail "could not link $f"
        large_count=$((large_count + 1))
    done
}
large_bytes=16777216

# read_bytes PID: the bytes the process has read so far (empty when that
# cannot be told here).
read_bytes() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null; }

# hold_during_load: waits until the game has read as many bytes as a large
# effect holds and holds it there (SIGSTOP); fails when by then it had read
# as many as all the large effects hold. A request sent while the game is
# held comes during its load; go_on then lets it go on.
hold_during_load() {
    end=$(($(ms) + $(budget $WINDOW_SECONDS) * 1000))
    until [ "$(read_bytes "$game_pid")" -ge "$large_bytes" ] 2>/dev/null; do
        alive "$game_pid" || fail "$name: the game ended during its load"
        [ "$(ms)" -lt "$end" ] || fail "$name: the game never read a large effect"
        sleep 0.01
    done
    kill -STOP "$game_pid"
    end=$(($(ms) + $(budget 5) * 1000))
    until [ "$(sed 's/.*) //' "/proc/$game_pid/stat" 2>/dev/null | cut -c1)" = T ]; do
        alive "$game_pid" || fail "$name: the game ended during its load"
        [ "$(ms)" -lt "$end" ] || fail "$name: the game was not stopped by SIGSTOP"
        sleep 0.01
    done
    bytes=$(read_bytes "$game_pid")
    if [ "$bytes" -ge $((large_count * large_bytes)) ]; then
        kill -CONT "$game_pid"
        fail "$name: the game had read all its large effects ($bytes bytes) before the request"
    fi
    note "$name: held during the load, after $bytes bytes read"
}

go_on() { kill -CONT "$game_pid"; }

# run_game ARGS...: becomes the game, run in the run folder with the test's
# settings (ARGS go before it: a command such as env); so call it in a
# subshell, which then has the game's process id.
run_game() {
    cd "$run" || exit 1
    SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    exec "$@" "$game"
}

# launch_game [COMMAND...]: the game started in the run folder (through
# COMMAND when given, such as env with options); SIGHUP is as a terminal
# leaves it, also when this test runs under nohup.
launch_game() {
    name=$(basename "$run")
    run_game env --default-signal=HUP SDL_VIDEODRIVER=x11 "$@" >"$run/game.log" 2>&1 &
    game_pid=$!
    note "$name: game started (pid $game_pid)"
}

# start_game [COMMAND...]: launch_game, then waits for the window.
start_game() {
    launch_game "$@"
    window=""
    end=$(($(ms) + $(budget $WINDOW_SECONDS) * 1000))
    while [ "$(ms)" -lt "$end" ]; do
        alive "$game_pid" || fail "$name: the game ended before its window showed"
        window=$(timeout 5 xdotool search --name '^VEXIL_OMBRANT$' 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            # Without a window manager the keyboard reaches the window only
            # once it is given the focus.
            timeout 5 xdotool windowfocus "$window" || fail "$name: could not focus the window"
            note "$name: window $window"
            return 0
        fi
        sleep 0.2
    done
    fail "$name: no window titled VEXIL_OMBRANT"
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

# expect_orderly_end HOW [BYTES]: the game ends by itself with status 0 and
# has written its options. With BYTES, the game held during its load with
# $bytes read must read fewer than BYTES more before it ends: a count, not a
# time, so a loaded machine cannot fail it (it is sampled while the game
# lives, so reads in its last moment may go unseen, never the rest of a load).
expect_orderly_end() {
    asked=$(ms)
    end=$((asked + $(budget $EXIT_SECONDS) * 1000))
    last_read=${bytes:-0}
    while alive "$game_pid"; do
        [ "$(ms)" -lt "$end" ] || fail "the game did not end after $1"
        now_read=$(read_bytes "$game_pid")
        [ -z "$now_read" ] || last_read=$now_read
        sleep 0.005
    done
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
    if [ -n "${2:-}" ]; then
        more=$((last_read - bytes))
        [ "$more" -lt "$2" ] || fail "the game read $more bytes after $1: its load went on"
        note "read $more bytes after $1"
    fi
    if [ -z "$windowed" ]; then
        note "ended in order with status 0 after $1"
        return 0
    fi
    [ "$(od -An -c "$run/option/screen.dat" | tr -d ' ')" = '1\r\n' ] ||
        fail "option/screen.dat does not hold 1 after $1"
    [ -f "$run/option/volumemusic.dat" ] || fail "the options were not written after $1"
    note "ended in order with status 0 after $1"
}

# send_signal SIGNAL SCENE [MS]: the game was started in the background of
# this script, so it inherited SIGINT ignored; SIGINT, SIGTERM and SIGHUP
# must each end it in order (within MS milliseconds when given).
send_signal() {
    kill "-$1" "$game_pid"
    note "sent SIG$1"
    expect_orderly_end "SIG$1 in the $2" "${3:-}"
}

# catches PID SIGNAL: true once the process has a handler of its own for
# SIGNAL (INT, TERM or HUP).
catches() {
    case $2 in INT) bit=2 ;; TERM) bit=15 ;; HUP) bit=1 ;; esac
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] || return 1
    low=$(echo "$mask" | cut -c9-16)   # signals 1 to 32
    [ $(((0x$low >> (bit - 1)) & 1)) -eq 1 ]
}

# signal_while_opening SIGNAL: the X server is stopped while the game
# starts, which holds it where it opens its window (no answer comes); SIGNAL
# is sent once the game catches it, or after CATCH_SECONDS when it never
# does, and then the server goes on. The game must end in order.
signal_while_opening() {
    kill -STOP "$xvfb_pid"
    launch_game
    end=$(($(ms) + CATCH_SECONDS * 1000))
    until catches "$game_pid" "$1" || [ "$(ms)" -ge "$end" ]; do sleep 0.02; done
    kill "-$1" "$game_pid"
    note "sent SIG$1"
    kill -CONT "$xvfb_pid"
    expect_orderly_end "SIG$1 at the start, while the window opened"
}

# expect_no_window PID FROM WHY: the game never connected to the X server
# (the server's log from line FROM on, written since the game started, names
# no client of its process id).
expect_no_window() {
    ! tail -n "+$2" "$work/xvfb-$lane.log" | grep -q "pid=$1 )" ||
        fail "the game connected to the X server to open a window, after $3"
    note "no window was opened"
}

# expect_silence: the game said nothing of its own (no failure reported).
expect_silence() {
    said=$(grep '^vexil_ombrant:' "$run/game.log")
    [ -z "$said" ] || fail "the game said: $said"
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

# From the title's LOAD to the play field of the slot planted in the run
# folder (slot 0, the list's first line). The load screen takes input from
# its third frame: RETURN is pressed again until the field shows.
to_loaded_field() {
    to_title
    press Down
    press Return
    tries=0
    while :; do
        sleep 0.5
        press Return
        tries=$((tries + 1))
        capture loaded
        "$probe" field "$run/loaded.xwd" >/dev/null 2>&1 && break
        [ $tries -lt 3 ] || break
    done
    wait_for field field
}

# pointer: sets px, py to where the pointer is in the window.
pointer() {
    at=$(timeout 5 xdotool getmouselocation --shell) || fail "could not read the pointer"
    place=$(timeout 5 xdotool getwindowgeometry --shell "$window") ||
        fail "could not read the window's place"
    eval "$at"
    eval "$(echo "$place" | sed 's/^/W_/')"
    px=$((X - W_X))
    py=$((Y - W_Y))
}

# sight NAME: sets sx, sy to where the aim's sight is drawn in a new picture.
sight() {
    capture "$1"
    at=$("$probe" sight "$run/$1.xwd") || fail "no sight in $run/$1.xwd"
    set -- $at
    sx=$1
    sy=$2
}

# moves N DX DY: N relative pointer moves, 50 ms apart (several frames).
moves() {
    steps=""
    i=0
    while [ $i -lt "$1" ]; do
        steps="$steps mousemove_relative -- $2 $3 sleep 0.05"
        i=$((i + 1))
    done
    timeout 10 xdotool $steps || fail "could not move the pointer"
    sleep 0.3
}

# near A B: true when A and B differ by at most 3 (the sight sits a few
# pixels off the pointer, by an amount that turns with the aim).
near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }

# The pointer and the sight follow the hand one to one inside the play
# field (640 x 400 less 4 px, in a 640 x 480 window) and stop at its edge.
aim_follows_the_hand() {
    end=$(($(ms) + $(budget $SCENE_SECONDS) * 1000))
    until capture aim && "$probe" sight "$run/aim.xwd" >/dev/null 2>&1; do
        [ "$(ms)" -lt "$end" ] || fail "the sight never showed"
        sleep 0.2
    done
    timeout 5 xdotool mousemove --window "$window" 300 300 || fail "could not move the pointer"
    sleep 0.3
    pointer
    px0=$px py0=$py
    sight aim0
    sx0=$sx sy0=$sy
    moves 20 4 -5
    pointer
    px1=$px py1=$py
    sight aim1
    sx1=$sx sy1=$sy
    note "20 moves of (4, -5): pointer ($px0, $py0) -> ($px1, $py1), sight ($sx0, $sy0) -> ($sx1, $sy1)"
    [ $((px1 - px0)) -eq 80 ] && [ $((py1 - py0)) -eq -100 ] ||
        fail "the pointer moved by ($((px1 - px0)), $((py1 - py0))), not (80, -100)"
    near $((sx1 - sx0)) 80 && near $((sy1 - sy0)) -100 ||
        fail "the sight moved by ($((sx1 - sx0)), $((sy1 - sy0))), not (80, -100)"
    moves 10 0 40
    pointer
    px2=$px py2=$py
    sight aim2
    sx2=$sx sy2=$sy
    note "10 moves of (0, 40): pointer ($px2, $py2), sight ($sx2, $sy2)"
    [ "$px2" -eq "$px1" ] && [ "$py2" -eq 396 ] ||
        fail "the pointer went to ($px2, $py2), not ($px1, 396) at the field's bottom edge"
    near $((sy2 - sy1)) $((396 - py1)) && near "$sx2" "$sx1" ||
        fail "the sight went to ($sx2, $sy2), not with the pointer to the edge"
}

# The game started with no display, or with a video driver SDL lacks, ends
# at once with status 1 and one line saying why.
expect_refused_start() {
    what=$1
    shift
    (run_game env "$@" timeout 20) >"$run/$what.log" 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1 (124: it ran unseen)"
    said=$(grep '^vexil_ombrant:' "$run/$what.log")
    [ "$(echo "$said" | wc -l)" -eq 1 ] && echo "$said" | grep -q "^vexil_ombrant: cannot start: " ||
        fail "$what: not one line saying why: $(cat "$run/$what.log")"
    note "$what: $said"
}

# ---------------------------------------------------------------- the runs

lane_a() {
    start_display

    new_run play
    start_game
    to_field
    "$probe" close "$window" || fail "could not send the close request"
    note "sent WM_DELETE_WINDOW"
    expect_orderly_end "the window was closed"

    new_run term-logo
    start_game
    wait_for logo logo
    send_signal TERM logo

    new_run hup-logo
    start_game
    wait_for logo logo
    send_signal HUP logo

    new_run int-story
    start_game
    to_story
    send_signal INT story

    new_run term-start
    signal_while_opening TERM
    expect_silence

    new_run blocked-start
    from=$(($(wc -l <"$work/xvfb-$lane.log") + 1))
    launch_game env --block-signal=INT,TERM,HUP sh -c 'kill -TERM $$ && exec "$0"'
    pid=$game_pid
    expect_orderly_end "SIGTERM held blocked from before the start"
    expect_no_window $pid $from "SIGTERM held blocked from before the start"
    expect_silence

    new_run blocked-logo
    start_game env --block-signal=INT,TERM,HUP
    wait_for logo logo
    send_signal TERM "logo, started with SIGINT, SIGTERM and SIGHUP blocked"

    new_run closed-stderr
    mkdir "$run/option/volumese.dat"
    start_game SDL_AUDIODRIVER=nosuch sh -c 'exec "$0" 2>&-'
    wait_for logo logo
    send_signal TERM "logo, started with stderr closed and no sound device"
}

lane_b() {
    new_run refused
    expect_refused_start no-display -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
    expect_refused_start unknown-driver SDL_VIDEODRIVER=no_such_driver
    grep -q no_such_driver "$run/unknown-driver.log" || fail "SDL's reason was not given"

    start_display

    new_run first-start first
    start_game
    to_title
    send_signal TERM title

    new_run aim
    mkdir -p "$run/option/sav"
    # Area 3 on EASY with full hit points and the HANDGUN, as the game writes it.
    echo "2024 1 1 12 0 0 3 0 0 200 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 0 0" \
         "200 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 0 0" >"$run/option/sav/save00.dat"
    start_game
    to_loaded_field
    aim_follows_the_hand
    send_signal INT "play field"

    new_run full-stderr
    mkdir "$run/option/volumese.dat"
    fifo="$run/stderr.fifo"
    mkfifo "$fifo" || fail "could not make $fifo"
    exec 7<>"$fifo"  # the reader: this shell holds the FIFO open and never reads it
    # Filled without waiting: first by pages, then byte by byte to the brim.
    dd if=/dev/zero of="$fifo" bs=4096 count=1024 oflag=nonblock conv=notrunc 2>/dev/null
    dd if=/dev/zero of="$fifo" bs=1 count=4096 oflag=nonblock conv=notrunc 2>/dev/null
    ! dd if=/dev/zero of="$fifo" bs=1 count=1 oflag=nonblock conv=notrunc 2>/dev/null ||
        fail "could not fill $fifo"
    reports="log_path=$run/sanitizer"
    lsan="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}:print_suppressions=0"
    start_game SDL_AUDIODRIVER=nosuch STDERR_FIFO="$fifo" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$reports" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$reports" LSAN_OPTIONS="$lsan:$reports" \
        sh -c 'exec "$0" 2>"$STDERR_FIFO" 7>&-'
    wait_for logo logo
    send_signal TERM "logo, started with stderr a full FIFO and no sound device"
    exec 7>&-
    for report in "$run"/sanitizer.*; do
        [ -e "$report" ] && fail "the sanitizer reported (in $report)"
    done
    missing=""
    for f in screen volumemusic mouse savess confKey0 confKey1 confKey2 confKey3 confKey4 \
             confKey5 confKey6 confKey7 confKey8 confKey9 confKey10 confKey11 confKey12 \
             confKey13 confKey14 confKey15 confKey16 confKey17 confPad0 confPad1 confPad2 \
             confPad3 confPad4 confPad5 confPad6 confPad7 confPad8; do
        [ -f "$run/option/$f.dat" ] || missing="$missing $f.dat"
    done
    [ -z "$missing" ] || fail "option files not written:$missing"
    note "the 31 other option files were written"

    wait_for_lane a

    if [ -z "$(read_bytes $$)" ]; then
        echo "close-load and term-load: the bytes a process read cannot be told here" \
            >"$work/skipped.txt"
        note "close-load and term-load skipped: the bytes a process read cannot be told here"
        return 0
    fi

    new_run close-load large
    start_game
    hold_during_load
    "$probe" close "$window" || fail "could not send the close request"
    note "sent WM_DELETE_WINDOW"
    go_on
    expect_orderly_end "the window was closed during the load" $large_bytes
    expect_silence

    new_run term-load large
    start_game
    hold_during_load
    kill -TERM "$game_pid"
    note "sent SIGTERM"
    go_on
    expect_orderly_end "SIGTERM in the load" $large_bytes
    expect_silence
}

# wait_for_lane NAME: until the lane is over (passed or failed), its game
# and X server ended.
wait_for_lane() {
    note "waiting for lane $1"
    until [ -f "$work/lane-$1.over" ]; do
        [ "$(budget 1)" -gt 0 ] || fail "lane $1 was not over in time"
        sleep 0.1
    done
}

# start_lane NAME: the lane in a subshell of its own (with its own traps),
# its notes in WORK_DIR/lane-NAME.log; WORK_DIR/lane-NAME.over once it is
# over.
start_lane() {
    (
        lane=$1
        lane_pids=""
        trap 'cleanup; : >"$work/lane-$lane.over"' EXIT
        trap 'exit 1' INT TERM HUP
        "lane_$1"
    ) >"$work/lane-$1.log" 2>&1 &
    lane_pids="$lane_pids $!"
}

[ -f "$data/balance.txt" ] || fail "no stand-in data in $data"
rm -rf "$work"
mkdir -p "$work"
large_data
start_lane a
start_lane b
failed=""
for p in $lane_pids; do wait "$p" || failed=1; done
lane_pids=""
cat "$work/lane-a.log" "$work/lane-b.log"
[ -z "$failed" ] || fail "a lane failed (above)"
if [ -f "$work/skipped.txt" ]; then
    echo "SKIPPED: $(cat "$work/skipped.txt")"
    exit 77
fi
note "all runs passed"
exit 0

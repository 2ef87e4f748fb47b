#!/bin/sh
# `make play` starts the game from inside RUNDIR: whatever RUNDIR is (the
# default, a nested relative folder or an absolute one), the program it
# names must be the release build of this source tree. Usage: SOURCE_DIR.
set -e
src=$(cd "$1" && pwd)
want="$src/build/release/vexil_ombrant"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for rundir in run some/nested/run "$scratch/abs"; do
  line=$(make -s -n -C "$src" play RUNDIR="$rundir" | grep '^cd ' | tail -n 1)
  prog=${line##*&& }
  case "$rundir" in /*) dir=$rundir ;; *) dir=$src/$rundir ;; esac
  case "$prog" in /*) got=$prog ;; *) got=$(realpath -m "$dir/$prog") ;; esac
  if [ "$got" != "$want" ]; then
    echo "make play RUNDIR='$rundir' starts '$prog' ($got), not $want"
    status=1
  fi
done
exit $status

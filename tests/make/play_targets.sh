#!/bin/sh
# `make play` builds the game and the stand-in data generator it plays on, and
# nothing else: every build it runs names its targets (a build without one
# makes the whole tree, the benchmarks with it), and no target is a benchmark,
# a test program or the scripted player. Usage: SOURCE_DIR.
set -e
src=$(cd "$1" && pwd)
builds=$(make -s -n -C "$src" play JOBS=1 | grep '^cmake --build ' || true)
if [ -z "$builds" ]; then
  echo "make play runs no 'cmake --build': cannot tell what it builds"
  exit 1
fi
status=0
targets=
while read -r line; do
  case "$line" in
    *" --target "*) targets="$targets ${line#* --target }" ;;
    *) echo "make play builds every target: '$line'"; status=1 ;;
  esac
done <<EOF
$builds
EOF
for t in $targets; do
  case "$t" in
    *bench* | test_* | play_bot | window_probe | fuzz_* | all)
      echo "make play builds '$t', which the game does not need"; status=1 ;;
  esac
done
for want in vexil_ombrant make_standin_data; do
  case " $targets " in
    *" $want "*) ;;
    *) echo "make play does not build $want"; status=1 ;;
  esac
done
exit $status

#!/bin/sh
# A scripted run with --seed draws the same pieces every time: two runs of the same swap,
# refills included, end on the same picture.
binary="$1" map="$2"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
here=$(dirname "$0")
for run in 1 2; do
    mkdir -p "$home/$run/berrytrek"
    XDG_DATA_HOME="$home/$run" "$here/../gl/with-xvfb.sh" "$binary" --seed 5 --map "$map" \
        --swap 5,4,4,4@0.5 --size 270x480 --screenshot "$home/$run.png" --after 3 >"$home/$run.log" 2>&1 ||
        { echo "FAIL: run $run"; cat "$home/$run.log"; exit 1; }
done
cmp -s "$home/1.png" "$home/2.png" || { echo "FAIL: two runs with the same seed drew different boards"; exit 1; }
echo "ok"

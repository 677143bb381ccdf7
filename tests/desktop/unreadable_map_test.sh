#!/bin/sh
# A --map that cannot be read (a bad CSV layer, a missing tileset, no such file) plays
# nothing: the game exits with status 2 and a line that names the map.
binary="$1" maps="$2"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
here=$(dirname "$0")
for map in "$maps/unreadable_csv.tmx" "$maps/unreadable_tileset.tmx" "$maps/no_such_map.tmx"; do
    XDG_DATA_HOME="$home" "$here/../gl/with-xvfb.sh" "$binary" --map "$map" --size 270x480 \
        --screenshot "$home/shot.png" --after 1 >"$home/out.log" 2>"$home/err.log"
    code=$?
    [ $code -eq 2 ] || { echo "FAIL: --map $map exited $code, not 2"; cat "$home/err.log"; exit 1; }
    grep -q "^berrytrek: the map \"$map\" cannot be read" "$home/err.log" ||
        { echo "FAIL: --map $map: no line naming the map"; cat "$home/err.log"; exit 1; }
done
echo "ok"

#!/bin/sh
# Runs a command on its own virtual X server (Mesa's software GL). Starting the
# search for a free display at a number taken from the process id keeps test
# runs that start at the same moment (ctest -j, other builds) from racing for one.
# The command's own status is passed on: under load xvfb-run may report instead
# that it could not remove its temporary folder (status 5) after the command ended.
status=$(mktemp)
trap 'rm -f "$status"' EXIT
xvfb-run -a -n $(( $$ % 900 + 100 )) -s "-screen 0 1024x768x24" \
    sh -c '"$@"; echo $? >"$0"' "$status" "$@"
code=$?
[ -s "$status" ] && exit "$(cat "$status")"
exit $code

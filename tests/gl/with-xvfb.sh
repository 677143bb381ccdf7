#!/bin/sh
# Runs a command on its own virtual X server (Mesa's software GL). Starting the
# search for a free display at a number taken from the process id keeps test
# runs that start at the same moment (ctest -j, other builds) from racing for one.
exec xvfb-run -a -n $(( $$ % 900 + 100 )) -s "-screen 0 1024x768x24" "$@"

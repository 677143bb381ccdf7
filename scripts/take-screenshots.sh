#!/usr/bin/env bash
# Takes the real screens from the running game under Xvfb into docs/screenshots/
# (or OUT): each shot at 450 x 800 as NAME.png and at each other size of SIZES (default
# 640 x 1136 and the 390 x 844 of today's phones) as NAME_WxH.png. On a screen taller than
# 9:16 the design area is taller too: taps name the part of the screen their target keeps
# to (top, centre; bottom by default), and the script moves them as the layouts move it.
# Every shot runs on a fresh profile of its own, so a player's own is never touched, and on
# the same seed, so a shot shows the same pieces each time it is taken.
#   scripts/take-screenshots.sh [BUILD_DIR] [OUT]        (or: make screenshots)
# ONLY="shop wheel_prize" takes only the shots named.
# XVFB_SERVER=N starts the search for a free X display at :N (xvfb-run's own default is :99),
# so runs beside other users of a display keep apart.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build}/game/berrytrek"
out="${2:-$root/docs/screenshots}"
fixtures="$root/tests/fixtures/maps"
if [ ! -x "$game" ]; then
  echo "take-screenshots: no game at $game (build first)" >&2
  exit 1
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SIZES=${SIZES:-640x1136 390x844}

# Design points (640 x 1136, origin bottom left) the taps aim at, with the part of a tall
# screen each keeps to.
CLEAR=320,240              # grass under the board: closes a tutorial
PAUSE=598,1096:top         # the pause button
PAUSE_MAP=452,678:centre   # "Map" in the pause dialog
LOSS_NO=557,978:centre     # closes the extra-moves offer
GIFT_NO=570,961:centre     # closes the new-player offer that follows the first loss
LEVEL_45=213,588:centre    # the stop of level 45 on the world map of a player at level 45
MAP_SHOP=70,92             # "Shop" in the world map's menu bar
MAP_WHEEL=570,92           # "Spin" in the world map's menu bar
WHEEL_SPIN=320,346:centre  # the wheel's spin button
MAP_ROLE=62,902:top        # the role button
MAP_SET=596,1090:top       # the settings button
MAP_TASKS=320,92           # "Tasks" in the world map's menu bar

# The design height of a WxH window (the game's phone policy: 640 wide, 9:16 to 9:22).
design_height() {
  awk -v s="$1" 'BEGIN { split(s, d, "x"); h = int(640 * d[2] / d[1] + 0.5); t = int(640 * 22 / 9 + 0.5)
    if (h > t) h = t; if (h < 1136) h = 1136; print h }'
}
# The game options of a shot with each --tap X,Y[:dock]@S moved for the window size.
placed() {
  local size=$1 extra arg
  extra=$(($(design_height "$size") - 1136))
  shift
  for arg in "$@"; do
    if [[ $arg =~ ^([0-9.]+),([0-9.]+):(top|centre)@(.*)$ ]]; then
      local y=${BASH_REMATCH[2]} up=$extra
      [ "${BASH_REMATCH[3]}" = centre ] && up=$((extra / 2))
      arg="${BASH_REMATCH[1]},$(awk -v y="$y" -v u="$up" 'BEGIN { print y + u }')@${BASH_REMATCH[4]}"
    fi
    printf '%s\n' "$arg"
  done
}

# Today as the sign-in counts days (0 = 1 January).
TODAY=$((10#$(date +%j) - 1))
# A profile that has cleared LEVEL - 1 levels with three stars each and, unless SIGNED=0,
# has signed in today (so the world map does not open the sign-in by itself).
profile_at() {
  local level=$1 file=$2 k
  {
    printf '{"firstSaveData":true,"cur_max_level":%d' $((level - 1))
    for ((k = 1; k < level; ++k)); do printf ',"star_%d":3' "$k"; done
    [ "${SIGNED:-1}" = 0 ] || printf ',"lastday":%d' "$TODAY"
    [ -z "${GOLD:-}" ] || printf ',"item_100":%d' "$GOLD"
    printf '}'
  } >"$file"
}

# shot NAME PROFILE_LEVEL AFTER [game options...]; PROFILE_LEVEL 0 = a first run.
shot() {
  local name=$1 level=$2 after=$3 size file
  shift 3
  [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $name "* ]] || return 0
  for size in 450x800 $SIZES; do
    file="$out/$name.png"
    [ "$size" = 450x800 ] || file="$out/${name}_$size.png"
    local home="$work/$name-$size"
    mkdir -p "$home/berrytrek"
    [ "$level" -eq 0 ] || profile_at "$level" "$home/berrytrek/berrytrek.profile"
    XDG_DATA_HOME="$home" xvfb-run -a ${XVFB_SERVER:+-n "$XVFB_SERVER"} -s "-screen 0 1280x1280x24" \
      "$game" --seed 1 $(placed "$size" "$@") --size "$size" --screenshot "$file" --after "$after" \
      >"$work/$name-$size.log" 2>&1 ||
      { echo "take-screenshots: $name at $size failed:" >&2; tail -5 "$work/$name-$size.log" >&2; exit 1; }
    echo "$file"
  done
}

# Boards at rest and during the idle hint (darkest a second after the 3 s delay).
shot tutorial_level_1 0 1.5 --level 1
shot level_1 0 2.5 --level 1 --tap "$CLEAR@1"
shot level_1_hint 0 5 --level 1 --tap "$CLEAR@1"
for level in 25 60; do
  shot "level_$level" 0 2 --level "$level"
  shot "level_${level}_hint" 0 4 --level "$level"
done
# A cascade on level 2: each wave's points float where its pieces went, the score counts up.
shot cascade 0 2.6 --level 2 --tap "$CLEAR@1" --swap 3,2,3,3@2
# Dialogs over a level.
shot pause 0 2.5 --level 25 --tap "$PAUSE@1.5"
shot win 0 19 --map "$fixtures/result_win.tmx" --swap 5,4,4,4@1.5
# Level 15 ends with the lucky wheel, once the stars have landed; the win dialog hides beneath it.
shot wheel_after_win 0 16.5 --level 15 --map "$fixtures/result_win.tmx" --swap 5,4,4,4@1.5
# The same win with a touch during the bonus at 4.5 s: its rest ran fast, the dialog is open at 8 s.
shot win_hurried 0 8 --map "$fixtures/result_win.tmx" --swap 5,4,4,4@1.5 --tap "$CLEAR@4.5"
shot extra_moves 0 7 --map "$fixtures/result_loss.tmx" --swap 5,4,4,4@1.5
shot new_player_offer 0 11 --map "$fixtures/result_loss.tmx" --swap 5,4,4,4@1.5 --tap "$LOSS_NO@7.5"
shot loss 0 14 --map "$fixtures/result_loss.tmx" --swap 5,4,4,4@1.5 --tap "$LOSS_NO@7.5" --tap "$GIFT_NO@11.5"
# The start of the game and the world map: at level 1 left from a level, at 45 on a returning player's start.
shot splash 0 1
shot title 0 4
shot worldmap_level_1 1 5 --level 1 --tap "$CLEAR@1" --tap "$PAUSE@2" --tap "$PAUSE_MAP@3"
shot worldmap_level_45 45 8
# Dialogs over the world map at level 45.
shot level_start_45 45 3.5 --world-map 45 --tap "$LEVEL_45@2"
GOLD=1250 shot shop 45 3.5 --world-map 45 --tap "$MAP_SHOP@2"
# The wheel a moment after it stopped, naming its prize; the role panel and the settings open.
GOLD=1250 shot wheel_prize 45 7 --world-map 45 --tap "$MAP_WHEEL@2" --tap "$WHEEL_SPIN@3.5"
shot role_panel 45 3.5 --world-map 45 --tap "$MAP_ROLE@2"
shot settings 45 3 --world-map 45 --tap "$MAP_SET@2"
shot tasks 45 3.5 --world-map 45 --tap "$MAP_TASKS@2"
# A returning player who has not signed in today: the sign-in opens by itself.
SIGNED=0 shot daily_signin 45 8

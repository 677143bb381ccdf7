#!/usr/bin/env python3
"""Checks berrytrek-sim end to end: a scripted move on the feature fixture, a move driven through a pipe
one dump at a time, paths from the current directory (a relative profile folder too), every asset a level asks for, play with the scene walk
off, many plays in one process, frame statistics, and script errors."""
import json
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time

sim, fixture, packed = sys.argv[1], sys.argv[2], sys.argv[3]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Longest wait for one answer; a simulator that holds its output back until the end fails here.
ANSWER_TIMEOUT = 60


def run(script, cwd=None, args=()):
    return subprocess.run([sim, *args, "-"], input=script, capture_output=True, text=True, timeout=120, cwd=cwd)


def cell(dump, row, col):
    return dump["board"][row * 11 + col]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


result = run(f"seed 7\nmap {fixture}\ndump\nswap 5 4 4 4\nsettle\nwait 1\ndump\n")
if result.returncode != 0:
    fail(f"exit {result.returncode}: {result.stderr}")
before, after = (json.loads(line) for line in result.stdout.splitlines())

if before["scene"] != "GameScene" or before["movesTotal"] != 25:
    fail(f"level not started: {before['scene']} {before['movesTotal']}")
# Obstacle stacks as authored: a creator above every column, the collector, fences, gates, jam, rock.
for col in range(1, 10):
    if cell(before, 10, col) is not None:
        fail("creator cells hold no piece")
stacks = {(r, c): [o["id"] for o in cell(before, r, c)["obs"]] for r in range(11) for c in range(11)
          if cell(before, r, c) is not None}
for (r, c), ids in {(5, 2): [9], (6, 7): [13], (7, 1): [14], (3, 9): [15], (2, 3): [2], (5, 5): [3]}.items():
    if stacks.get((r, c)) != ids:
        fail(f"stack at ({r},{c}) is {stacks.get((r, c))}, expected {ids}")
if [o["specialType"] for o in cell(before, 5, 2)["obs"]] != [4]:
    fail("the top fence reads as specialType 4")

# The swap lined up three 7s on row 4: one move, targets counted, board refilled from the creators.
if after["movesUsed"] != 1 or after["collected"]["e7"] < 3 or after["score"] < 300:
    fail(f"after the move: moves {after['movesUsed']} collected {after['collected']} score {after['score']}")
if any(cell(after, 4, c)["id"] == 0 for c in (2, 3, 4)):
    fail("the cleared cells were refilled")
if not after["sounds"]:
    fail("the move played sounds")
# The honey jar above the collector was taken at the first turn hook (it finishes after the settle).
if cell(after, 1, 5)["collectable"] and after["collected"]["e50"] == 0:
    fail("the collectable above the collector was not taken")

# The stacks after the move: fences, gates and the rock stay; the jam under row 2 was not touched.
after_stacks = {(r, c): [o["id"] for o in cell(after, r, c)["obs"]] for r in range(11) for c in range(11)
                if cell(after, r, c) is not None}
for (r, c), ids in {(5, 2): [9], (6, 7): [13], (7, 1): [14], (3, 9): [15], (2, 3): [2], (5, 5): [3]}.items():
    if after_stacks.get((r, c)) != ids:
        fail(f"after the move the stack at ({r},{c}) is {after_stacks.get((r, c))}, expected {ids}")

# Replays are exact.
again = run(f"seed 7\nmap {fixture}\ndump\nswap 5 4 4 4\nsettle\nwait 1\ndump\n")
if again.stdout.splitlines()[1] != result.stdout.splitlines()[1]:
    fail("the same script and seed gave another board")

# The real level 1 opens on its tutorial; a touch closes it, then its tutorial swap
# lines up three and the board refills.
level1 = run("seed 3\nlevel 1\ndump\ntouch 320 100\nwait 0.5\nswap 9 3 8 3\nsettle\nwait 1\ndump\n")
if level1.returncode != 0:
    fail(f"level 1: exit {level1.returncode}: {level1.stderr}")
first, second = (json.loads(line) for line in level1.stdout.splitlines())
if first["level"] != 1 or first["movesTotal"] <= 0 or not first["targets"]:
    fail(f"level 1 did not load: {first['level']} {first['movesTotal']} {first['targets']}")
if "GuideLayer" not in first["dialogs"] or "GuideLayer" in second["dialogs"]:
    fail(f"level 1's tutorial: open {first['dialogs']}, after a touch {second['dialogs']}")
if second["movesUsed"] != 1 or second["score"] < 300 or second["board"] == first["board"]:
    fail(f"level 1 after the tutorial swap: moves {second['movesUsed']} score {second['score']}")
if any(c is not None and c["id"] == 0 for c in second["board"]):
    fail("level 1 left holes after the move")
# The simulator sets its files up as the game does: every picture the level asks for is found.
if "cannot open asset" in level1.stderr:
    fail(f"level 1 misses assets the game finds: {level1.stderr}")


class Player:
    """The simulator on a pipe, asked one command at a time as a player would."""

    def __init__(self):
        # The log goes to a file: an unread pipe could fill up and stall the simulator.
        self.log = tempfile.TemporaryFile("w+")
        self.proc = subprocess.Popen([sim, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def stderr(self):
        self.log.seek(0)
        return self.log.read()

    def send(self, *commands):
        self.proc.stdin.write("".join(c + "\n" for c in commands))
        self.proc.stdin.flush()

    def dump(self, *commands):
        self.send(*commands, "dump")
        try:
            line = self.lines.get(timeout=ANSWER_TIMEOUT)
        except queue.Empty:
            self.proc.kill()
            fail(f"no dump within {ANSWER_TIMEOUT} s of {commands}: the answer was held back")
        if line is None:
            fail(f"the simulator ended instead of answering {commands}: {self.stderr()}")
        return json.loads(line)


# Driven move by move with standard input still open: each dump comes before the next command is written.
player = Player()
start = player.dump("seed 7", f"map {fixture}")
if start != before:
    fail("the first dump through the pipe differs from the scripted one")
# Decide from what the dump shows: the swap lines up the two 7s left of (4, 4) with the 7 above it.
if not cell(start, 5, 4)["id"] == cell(start, 4, 2)["id"] == cell(start, 4, 3)["id"]:
    fail("the fixture no longer offers the swap 5 4 4 4")
moved = player.dump("swap 5 4 4 4", "settle", "wait 1")
if moved != after:
    fail(f"the move through the pipe gave another game: moves {moved['movesUsed']} score {moved['score']}")
# A bad command ends the run at once, without waiting for the end of the input.
player.send("frobnicate")
try:
    status = player.proc.wait(timeout=ANSWER_TIMEOUT)
except subprocess.TimeoutExpired:
    player.proc.kill()
    fail("a bad command on an open pipe did not end the run")
if status != 2 or "line 8" not in player.stderr():
    fail(f"a bad command on the pipe: exit {status}")

# Paths are taken from the current directory first, then from the assets; neither is a clear error.
relative = os.path.relpath(fixture, root)
from_root = run(f"seed 7\nmap {relative}\ndump\n", cwd=root)
if from_root.returncode != 0 or json.loads(from_root.stdout) != before:
    fail(f"map {relative} from {root}: exit {from_root.returncode}: {from_root.stderr}")
from_assets = run("map map/map_3.tmx 3\ndump\n", cwd=root)
if from_assets.returncode != 0 or json.loads(from_assets.stdout)["level"] != 3:
    fail(f"map map/map_3.tmx from the assets: exit {from_assets.returncode}: {from_assets.stderr}")
missing = run("map no/such/map.tmx\n", cwd=root)
if missing.returncode != 2 or "line 1" not in missing.stderr or "no/such/map.tmx" not in missing.stderr:
    fail(f"a missing map: exit {missing.returncode}, stderr {missing.stderr!r}")
assets_here = run("level 1\ndump\n", cwd=os.path.dirname(packed), args=("--assets", os.path.basename(packed)))
if assets_here.returncode != 0 or json.loads(assets_here.stdout)["level"] != 1:
    fail(f"--assets from the current directory: exit {assets_here.returncode}: {assets_here.stderr}")
for now in ("not a date", "2024-13-45 99:99:99", "2023-02-29 10:00:00"):
    bad_now = run("level 1\n", args=("--now", now))
    if bad_now.returncode != 2 or now not in bad_now.stderr:
        fail(f"--now {now!r}: exit {bad_now.returncode}, stderr {bad_now.stderr!r}")
leap_day = run("level 1\ndump\n", args=("--now", "2024-02-29 10:00:00"))
if leap_day.returncode != 0:
    fail(f"--now on a leap day: exit {leap_day.returncode}: {leap_day.stderr}")
no_assets = run("level 1\n", args=("--assets", "no/such/dir"))
if no_assets.returncode != 2 or "no/such/dir" not in no_assets.stderr:
    fail(f"a missing --assets directory: exit {no_assets.returncode}, stderr {no_assets.stderr!r}")

# The same board cut short: won with moves to spare, and lost after declining the extra moves.
maps = os.path.dirname(fixture)
won = run(f"seed 7\nmap {maps}/result_win.tmx\nswap 5 4 4 4\nsettle\nwait 3\ndump\n")
result = json.loads(won.stdout.splitlines()[-1])["result"]
if not result or result["dialog"] != "GameWinLayer" or not result["exitsUsable"] or result["awards"].get("100", 0) < 2:
    fail(f"the win dialog: {result}")
lost = run(f"seed 7\nmap {maps}/result_loss.tmx\nswap 5 4 4 4\nsettle\nwait 1.2\ndump\n"
           "press GiftLayer/bt_close\nwait 1.5\ndump\n")
offered, declined = (json.loads(line) for line in lost.stdout.splitlines())
if offered["offers"] != [1] or offered["levelState"] != 2 or offered["result"] is not None:
    fail(f"out of moves: offers {offered['offers']} state {offered['levelState']}")
if declined["result"]["dialog"] != "GameLossLayer" or declined["offers"] != [9]:
    fail(f"declined: {declined['result']} offers {declined['offers']}")
if ["das_call", 0, 7, "fail"] not in declined["events"]:
    fail(f"the loss was not reported: {declined['events']}")

# "start" begins where a player begins: splash, title, then level 1 on a first run ...
with tempfile.TemporaryDirectory() as profile_dir:
    first_run = run("start\ndump\n", args=("--profile-dir", profile_dir))
    if first_run.returncode != 0 or json.loads(first_run.stdout)["scene"] != "GameScene":
        fail(f"start on a first run: exit {first_run.returncode}: {first_run.stdout[:200]} {first_run.stderr}")
    if json.loads(first_run.stdout)["events"][0] != ["showAdSplash"]:
        fail("start launches as the desktop does, with the launch advertisement")
# ... and the world map later, whose marker opens the start dialog that starts the level for 5 energy.
with tempfile.TemporaryDirectory() as profile_dir:
    with open(os.path.join(profile_dir, "berrytrek.profile"), "w") as fh:
        fh.write('{"firstSaveData":1,"cur_max_level":4,"lastday":4}')
    later = run("start\ndump\nwait 2\npress head_tip\nwait 1.1\ndump\npress start\nwait 2\ndump\n",
                args=("--profile-dir", profile_dir))
    if later.returncode != 0:
        fail(f"start on a later run: exit {later.returncode}: {later.stderr}")
    on_map, dialog, playing = (json.loads(line) for line in later.stdout.splitlines())
    if on_map["scene"] != "LevelSelectScene" or dialog["dialogs"] != ["LevelStartLayer"]:
        fail(f"the world map and its start dialog: {on_map['scene']} {dialog['dialogs']}")
    if playing["scene"] != "GameScene" or playing["level"] != 5 or playing["items"]["8"] != 25:
        fail(f"the start button: {playing['scene']} level {playing['level']} energy {playing['items']['8']}")
    # The end of the input closes the game as the desktop's window does, which saves the player data.
    with open(os.path.join(profile_dir, "berrytrek.profile")) as fh:
        saved = json.load(fh)
    if saved.get("item_8") != 25:
        fail(f"the energy spent is not in the profile after the run: {saved.get('item_8')}")
# Seconds past 2038-01-19 03:14:07 UTC (the end of a 32-bit count) from --now: energy still comes back,
# and its start time is saved whole.
with tempfile.TemporaryDirectory() as profile_dir:
    now_2040 = int(time.mktime(time.strptime("2040-01-01 10:00:00", "%Y-%m-%d %H:%M:%S")))
    with open(os.path.join(profile_dir, "berrytrek.profile"), "w") as fh:
        fh.write(f'{{"firstSaveData":1,"cur_max_level":4,"lastday":0,"item_8":10,'
                 f'"energy_time_start":{now_2040 - 650}}}')
    late = run("start\ndump\nclock +300\nwait 0.1\ndump\n",
               args=("--profile-dir", profile_dir, "--now", "2040-01-01 10:00:00"))
    if late.returncode != 0:
        fail(f"start in 2040: exit {late.returncode}: {late.stderr}")
    entered, later_on = (json.loads(line) for line in late.stdout.splitlines())
    if entered["items"]["8"] != 12 or later_on["items"]["8"] != 13:
        fail(f"energy in 2040: {entered['items']['8']} on entry, {later_on['items']['8']} five minutes on")
    with open(os.path.join(profile_dir, "berrytrek.profile")) as fh:
        saved = json.load(fh)
    if saved.get("energy_time_start") != now_2040 + 250:
        fail(f"the energy start time saved in 2040: {saved.get('energy_time_start')}, not {now_2040 + 250}")
# A booster bought in the start dialog is paid at once but held in memory: the game ending with
# the dialog open gives its gold back, and the profile keeps it.
with tempfile.TemporaryDirectory() as profile_dir:
    with open(os.path.join(profile_dir, "berrytrek.profile"), "w") as fh:
        fh.write('{"firstSaveData":1,"cur_max_level":4,"lastday":4,"guideBuyBomb":1,"item_100":300}')
    bought = run("start\nwait 2\npress head_tip\nwait 1.1\npress item_2/bubble\npress item_3/bubble\ndump\n",
                 args=("--profile-dir", profile_dir))
    if bought.returncode != 0 or json.loads(bought.stdout)["items"]["100"] != 200:
        fail(f"two boosters bought: exit {bought.returncode}: {bought.stdout[-300:]} {bought.stderr[-300:]}")
    with open(os.path.join(profile_dir, "berrytrek.profile")) as fh:
        saved = json.load(fh)
    if saved.get("item_100") != 300 or saved.get("item_2", 0) or saved.get("item_3", 0):
        fail(f"the boosters' gold after the run: {saved.get('item_100')}, items {saved.get('item_2')} {saved.get('item_3')}")
# A relative profile folder is a folder under the current directory (it was looked up among the assets, so
# a player at level 35 with 5 000 gold started as a new one and was saved over).
for folder in ("p", "./q/"):
    with tempfile.TemporaryDirectory() as here:
        profile = os.path.join(here, folder, "berrytrek.profile")
        os.makedirs(os.path.dirname(profile))
        with open(profile, "w") as fh:
            fh.write('{"firstSaveData":1,"cur_max_level":35,"item_100":5000}')
        relative = run("start\ndump\n", cwd=here, args=("--profile-dir", folder))
        if relative.returncode != 0 or "asset" in relative.stderr:
            fail(f"--profile-dir {folder}: exit {relative.returncode}: {relative.stderr[-300:]}")
        shown = json.loads(relative.stdout)
        if shown["scene"] != "LevelSelectScene" or shown["items"]["100"] != 5000:
            fail(f"--profile-dir {folder}: the player's profile was not read: {shown['scene']} {shown['items']}")
        with open(profile) as fh:
            saved = json.load(fh)
        if saved.get("cur_max_level") != 35 or saved.get("item_100") != 5000:
            fail(f"--profile-dir {folder}: the profile was saved over: {saved}")
if run("level 1\nstart\n").returncode != 2:
    fail("start after a level is a script error")

# Recorded games (bench/plays) replay to the same dumps with the scene walk off, from the start or switched
# off half way, and level after level in one process as in a fresh process each.
plays = {n: open(os.path.join(root, "bench", "plays", f"level_{n}_seed_1.sim")).read() for n in (1, 30)}
fresh = {n: run(plays[n]) for n in plays}
for n, game in fresh.items():
    if game.returncode != 0 or json.loads(game.stdout.splitlines()[-1])["levelState"] != 1:
        fail(f"the recorded game of level {n} no longer wins: exit {game.returncode}: {game.stderr[-300:]}")
    if run(plays[n], args=("--no-render",)).stdout != game.stdout:
        fail(f"level {n} played another game with the scene walk off")
half = plays[30].splitlines()
switched = run("\n".join(half[:len(half) // 2] + ["render off"] + half[len(half) // 2:]) + "\n")
if switched.stdout != fresh[30].stdout:
    fail("switching the scene walk off half way through level 30 changed the game")
several = run(plays[1] + plays[30] + plays[1], args=("--no-render",))


def games(stdout):
    """The dumps without the result dialog: its rewards follow the profile, which carries from play to play."""
    return [{k: v for k, v in json.loads(line).items() if k != "result"} for line in stdout.splitlines()]


if several.returncode != 0 or games(several.stdout) != games(fresh[1].stdout + fresh[30].stdout + fresh[1].stdout):
    fail(f"three plays in one process differ from fresh processes: exit {several.returncode}")
replayed = json.loads(several.stdout.splitlines()[-1])["result"]
if replayed["dialog"] != "GameWinLayer" or replayed["reachedNewLevel"]:
    fail(f"level 1 won again in the same process is a replay: {replayed}")

# Frame statistics: one JSON line over the frames since the last stats.
STATS_KEYS = ["frames", "drawCallsMax", "drawCallsMean", "cpuMsP50", "cpuMsP99", "cpuMsMax"]
measured = run("level 1\nwait 1\nstats\nwait 0.5\nstats\nstats\nrender off\nwait 0.5\nstats\n")
if measured.returncode != 0:
    fail(f"stats: exit {measured.returncode}: {measured.stderr}")
spans = [json.loads(line) for line in measured.stdout.splitlines()]
if [list(s) for s in spans] != [STATS_KEYS] * 4:
    fail(f"stats lines carry {[list(s) for s in spans]}")
loaded, rest, empty, blind = spans
if rest["frames"] != 30 or not 0 < rest["drawCallsMax"] <= 40 or not 0 < rest["drawCallsMean"] <= rest["drawCallsMax"]:
    fail(f"half a second of level 1: {rest}")
if not 0 < rest["cpuMsP50"] <= rest["cpuMsP99"] <= rest["cpuMsMax"] or loaded["frames"] <= 60:
    fail(f"frame times out of order or the level's frames not counted: {loaded} {rest}")
if empty != {k: 0 for k in STATS_KEYS}:
    fail(f"stats right after stats: {empty}")
if blind["frames"] != 30 or blind["drawCallsMax"] != 0:
    fail(f"frames with the scene walk off: {blind}")

for script, line in (("seed 7\nfrobnicate\n", 2), ("swap 1 2 3\n", 1), ("# note\n\nwait x\n", 3),
                     ("stats now\n", 1), ("render maybe\n", 1)):
    bad = run(script)
    if bad.returncode != 2 or f"line {line}" not in bad.stderr:
        fail(f"bad script {script!r}: exit {bad.returncode}, stderr {bad.stderr!r}")
print("simulator checks passed")

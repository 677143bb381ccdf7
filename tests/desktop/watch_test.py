"""berrytrek --map COPY.tmx --watch in a real window under Xvfb: a cell of the copy rewritten
while the game runs shows in the next screenshot; a broken save after it shows the loader's
error and keeps the last good board.

usage: watch_test.py BERRYTREK WITH_XVFB MAP_FIXTURE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

GAME, WITH_XVFB, FIXTURE = sys.argv[1:4]
SIZE = "270x480"
# The piece rewritten: object 1 stands on cell (3, 3), the board's bottom-left corner, and its
# new kind makes no line and takes no move away.
CELL_OBJECT = re.compile(r'(<object id="1" [^>]*>\s*<properties>\s*<property name="id" type="int" value=")2("/>\s*'
                         r'<property name="e_type" type="int" value=")2(")')


def fail(message, log=None):
    print("FAIL:", message)
    if log:
        print("--- game log\n" + open(log).read()[-4000:])
    sys.exit(1)


def rewritten(text):
    new, n = CELL_OBJECT.subn(r"\g<1>6\g<2>6\g<3>", text)
    if n != 1:
        fail("the fixture has no piece object 1 of kind 2 to rewrite")
    return new


def game(tmp, name, map_path, after, *extra):
    shot = os.path.join(tmp, name + ".png")
    log = os.path.join(tmp, name + ".log")
    home = os.path.join(tmp, "home_" + name)
    os.makedirs(os.path.join(home, "berrytrek"))
    env = dict(os.environ, XDG_DATA_HOME=home, ASAN_OPTIONS="detect_leaks=0")
    out = open(log, "w")
    process = subprocess.Popen([WITH_XVFB, GAME, "--seed", "5", "--map", map_path, "--size", SIZE, "--screenshot",
                                shot, "--after", str(after), *extra], stdout=out, stderr=subprocess.STDOUT, env=env)
    return process, shot, log


def finished(process, shot, log):
    if process.wait(timeout=120) != 0 or not os.path.exists(shot):
        fail("the game did not end with its screenshot", log)
    return Image.open(shot).convert("RGB")


def wait_for(log, text, process, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        if text in open(log).read():
            return
        if process.poll() is not None:
            break
        time.sleep(0.05)
    fail("the game never logged %r" % text, log)


def save(path, text):
    with open(path, "w") as out:
        out.write(text)


def region_of_change(a, b):
    box = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 40 else 0).getbbox()
    if not box:
        fail("rewriting the cell changes nothing on the board")
    return box


def same(a, b, box):
    return ImageChops.difference(a.crop(box), b.crop(box)).convert("L").point(
        lambda v: 255 if v > 40 else 0).getbbox() is None


def share(image, xs, ys, colour):
    """The share of the pixels (x, y) over xs and ys whose colour passes."""
    strip = [image.getpixel((x, y)) for x in xs for y in ys]
    return sum(1 for p in strip if colour(*p)) / len(strip)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        original = open(FIXTURE).read()
        shutil.copy(os.path.join(os.path.dirname(FIXTURE), "board_tiles.png"), tmp)
        before_map, after_map, copy = (os.path.join(tmp, n) for n in ("before.tmx", "after.tmx", "COPY.tmx"))
        save(before_map, original)
        save(after_map, rewritten(original))

        # The two boards as the game draws them from the start, and where they differ.
        before = finished(*game(tmp, "before", before_map, 2))
        after = finished(*game(tmp, "after", after_map, 2))
        cell = region_of_change(before, after)

        # A save while the game runs: the next screenshot shows the new board.
        save(copy, original)
        process, shot, log = game(tmp, "reload", copy, 8, "--watch", "--watch-plays", "20")
        wait_for(log, '"start"', process)
        save(copy, rewritten(original))
        wait_for(log, "watch: map reloaded", process)
        # The bot's verdict on the new board, in the bottom corner.
        wait_for(log, "watch: bot: ", process)
        reloaded = finished(process, shot, log)
        if not same(reloaded, after, cell) or same(reloaded, before, cell):
            fail("the screenshot after the save does not show the rewritten cell", log)
        if not re.search(r"watch: bot: \d+ % wins, [\d.]+ moves left \(20 plays\)", open(log).read()):
            fail("the bot's verdict is not a summary", log)
        if share(reloaded, range(4, 260, 4), range(466, 476, 2), lambda r, g, b: b > 50 and r < 60) < 0.5:
            fail("no verdict note at the bottom of the window", log)

        # A broken save after it: the error shows at the top and the last good board stays.
        save(copy, original)
        process, shot, log = game(tmp, "broken", copy, 5, "--watch")
        wait_for(log, '"start"', process)
        save(copy, rewritten(original))
        wait_for(log, "watch: map reloaded", process)
        save(copy, rewritten(original).replace("</objectgroup>", "", 1))
        wait_for(log, "the last good board stays", process)
        broken = finished(process, shot, log)
        if "Line number=" not in open(log).read():
            fail("the loader's error does not name the line", log)
        if not same(broken, after, cell):
            fail("after the broken save the board is not the last good one", log)
        if share(broken, range(4, 260, 4), range(4, 30, 2), lambda r, g, b: r > 100 and g < 60 and b < 60) < 0.5:
            fail("no error note at the top of the window", log)
    print("ok")


main()

#!/usr/bin/env python3
"""Steps a second of the real game, screen by screen, in a real window.

Starts the built game under a private Xvfb display on two pinned cores with
Mesa's software rasterizer on two threads (LP_NUM_THREADS=2), drives it with
key presses through the X server (xdotool) from the language choice through
the intro, the title, the main and play menus, character selection and the
camp into level 1, its pause and journal, and a bomb of its own into the game
over, and reads the step counts the game prints with TARVOXEN_TRACE_STATES=1
("steps N" every 5 steps): a screen's rate is the steps it played over the
wall time it stood, from a few seconds after it was reached. The room between
levels needs a level's exit, which keys sent blind cannot find: it is
reported as not reached.

Every run plays a copy of the install (the executable and its Data folder,
without Data/config.txt) and a save folder of its own, both in
/tmp/tarvoxen-window-rates-<pid>/, removed afterwards: a player's
configuration and save are never read or written. The save is a fresh
installation's, written by a build's `tarvtool save --default`, with the
camp's main door opened (the field at byte 536 of the block, as
game/SaveData.h asserts).

Needs Xvfb, xdotool and taskset (scripts/deps.sh installs the first two).

  scripts/window-rates.py [--cores 2,3] [--seconds 8] [--rounds 1] [LABEL=]BUILD ...

Each BUILD is a folder holding tarvoxen and Data/ (a build tree; one of them
must hold tarvtool). With two or more they are played in turn, round after
round, so that a busy machine weighs on each alike, and the table has a
column of each: the median of the rounds and, with more than one, their
range.
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import time

CAMP_PROGRESS_OFFSET = 536  # offsetof(SaveData, campProgress)
SAVE_BLOCK_BYTES = 3224
SILENCE_SECONDS = 300  # a game that prints nothing this long has hung

SCREENS = [
    "language choice",
    "intro",
    "title",
    "main menu",
    "play menu",
    "character selection",
    "camp",
    "level 1",
    "pause",
    "journal",
    "game over",
    "room between levels",
]


class Stop(Exception):
    pass


def need(program):
    if shutil.which(program) is None:
        sys.exit(f"window-rates: {program} is missing (scripts/deps.sh installs Xvfb and xdotool)")


class XServer:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while select.select([read_end], [], [], 60)[0]:
            c = os.read(read_end, 1)
            if not c or c == b"\n":
                break
            number += c
        os.close(read_end)
        if not number:
            self.close()
            sys.exit("window-rates: Xvfb did not start")
        self.display = ":" + number.decode()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


class Game:
    """One run of the game: its printed states and step counts as they come."""

    def __init__(self, folder, env, cores):
        self.env = env
        self.process = subprocess.Popen(
            ["taskset", "-c", cores, os.path.join(folder, "tarvoxen")], env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.buffer = b""
        self.states = []
        self.seen = 0  # states before this one have been waited past
        self.steps = 0
        self.steps_at = time.monotonic()
        self.last_output = time.monotonic()

    def read(self, timeout):
        if not select.select([self.process.stdout], [], [], timeout)[0]:
            if time.monotonic() - self.last_output > SILENCE_SECONDS:
                raise Stop("the game printed nothing for %d s" % SILENCE_SECONDS)
            return
        chunk = os.read(self.process.stdout.fileno(), 65536)
        if not chunk:
            raise Stop("the game closed")
        now = time.monotonic()
        self.last_output = now
        self.buffer += chunk
        *lines, self.buffer = self.buffer.split(b"\n")
        for line in lines:
            text = line.decode(errors="replace")
            if text.startswith("state "):
                self.states.append(text[6:])
            elif text.startswith("steps "):
                self.steps = int(text[6:])
                self.steps_at = now

    def until(self, done, steps, between=None):
        limit = self.steps + steps
        while not done():
            if self.steps > limit:
                raise Stop("waited %d steps in %s" % (steps, self.state()))
            if between:
                between()
            self.read(0.05)

    def state(self):
        return self.states[-1] if self.states else "(none)"

    def new_state(self):
        return len(self.states) > self.seen

    def wait_for(self, state, steps):
        def found():
            return state in self.states[self.seen:]
        self.until(found, steps)
        self.seen = self.states.index(state, self.seen) + 1

    def play(self, count):
        target = self.steps + count
        self.until(lambda: self.steps >= target, count + 10)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)

    def key(self, key, down):
        self.xdotool("keydown" if down else "keyup", key)

    def press(self, key):
        # Held and let go for a few steps each, so the game reads both edges
        # however long its frames take.
        self.key(key, True)
        self.play(5)
        self.key(key, False)
        self.play(5)

    def press_until_new_state(self, key, steps, period):
        due = [self.steps]

        def between():
            if self.steps >= due[0]:
                due[0] = self.steps + period
                self.press(key)
        self.until(self.new_state, steps, between)

    def rate(self, seconds):
        """Steps a second over `seconds` of wall time in the state it is in."""
        state = self.state()
        self.play(5)
        first_steps, first_at = self.steps, self.steps_at
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.state() == state:
            self.read(0.05)
        if self.steps_at <= first_at:
            return None
        return (self.steps - first_steps) / (self.steps_at - first_at)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def copy_install(build, folder):
    os.makedirs(folder)
    shutil.copy2(os.path.join(build, "tarvoxen"), os.path.join(folder, "tarvoxen"))
    shutil.copytree(os.path.join(build, "Data"), os.path.join(folder, "Data"),
                    ignore=lambda directory, names: ["config.txt"] if "config.txt" in names else [])


def bomb_at_feet(game, way):
    game.key(way, True)
    game.play(3)
    game.key(way, False)
    game.key("Down", True)
    game.play(5)
    game.press("s")
    game.key("Down", False)
    game.key(way, True)
    game.play(8)
    game.key(way, False)
    target = game.steps + 240
    game.until(lambda: game.new_state() or game.steps >= target, 250)


def first_save(tarvtool, save_folder):
    """A fresh installation's save, as the game writes it, with the camp's
    main door open."""
    folder = os.path.join(save_folder, "tarvoxen")
    os.makedirs(folder)
    subprocess.run([tarvtool, "save", "--default", folder], stdout=subprocess.DEVNULL, check=True)
    path = os.path.join(folder, "tarvoxen_save.sav")
    with open(path, "r+b") as f:
        block = bytearray(f.read())
        if len(block) != SAVE_BLOCK_BYTES:
            raise Stop("the fresh save is %d bytes, not %d" % (len(block), SAVE_BLOCK_BYTES))
        struct.pack_into("<i", block, CAMP_PROGRESS_OFFSET, 2)
        f.seek(0)
        f.write(block)


def play_screens(build, tarvtool, args, display, rates):
    folder = "/tmp/tarvoxen-window-rates-%d" % os.getpid()
    shutil.rmtree(folder, ignore_errors=True)
    copy_install(build, folder)
    save = os.path.join(folder, "save")
    os.makedirs(save)
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE")}
    env.update(DISPLAY=display, XDG_DATA_HOME=save, LP_NUM_THREADS="2", TARVOXEN_TRACE_STATES="1",
               SDL_AUDIODRIVER="dummy")
    game = None
    seconds = args.seconds

    def measure(screen):
        rates.setdefault(screen, []).append(game.rate(seconds))

    def focus():
        # There is no window manager to give the window the keyboard.
        game.xdotool("search", "--sync", "--name", "Tarvoxen", "windowfocus", "--sync")

    try:
        first_save(tarvtool, save)
        game = Game(folder, env, args.cores)
        try:
            game.wait_for("LANGUAGE_SELECT", 3600)
            focus()
            game.play(60)
            measure("language choice")
            game.press_until_new_state("Return", 3600, 40)
            game.wait_for("INTRO", 3600)
            game.play(60)
            measure("intro")
            game.press_until_new_state("Return", 7200, 40)
            game.wait_for("TITLE", 1200)
            game.play(120)
            measure("title")
            game.press_until_new_state("Escape", 7200, 60)
            game.wait_for("MAINMENU", 2400)
            game.play(240)  # the door opens and the menu fades in
            measure("main menu")
            game.press("Return")
            game.play(120)
            measure("play menu")
            game.press_until_new_state("Return", 10800, 90)
            game.wait_for("CHARSELECT", 2400)
            game.play(120)
            measure("character selection")
            game.press_until_new_state("z", 7200, 90)
            game.wait_for("LOBBY", 7200)
            game.wait_for("LEVEL_FADE_IN", 7200)
            game.wait_for("LOBBY", 7200)
            game.play(480)  # the arrival
            measure("camp")
            game.key("Left", True)
            try:
                game.press_until_new_state("space", 10800, 0)
            finally:
                game.key("Left", False)
            game.wait_for("LEVEL_FADE_IN", 7200)
            game.wait_for("PLAYING", 7200)
            game.play(180)
            measure("level 1")
            game.press_until_new_state("Escape", 1200, 60)
            game.wait_for("PAUSED", 600)
            game.play(60)
            measure("pause")
            game.press_until_new_state("Escape", 1200, 60)
            game.wait_for("PLAYING", 600)
            game.press_until_new_state("Tab", 1200, 60)
            game.wait_for("JOURNAL", 600)
            game.play(90)
            measure("journal")
            game.press_until_new_state("Tab", 1200, 60)
            game.wait_for("PLAYING", 600)
            # A bomb laid ahead of the player as he crouches, and the player
            # after it, until one takes his life.
            for attempt in range(8):
                if game.new_state():
                    break
                bomb_at_feet(game, "Right" if attempt % 2 == 0 else "Left")
            game.wait_for("GAMEOVER", 3600)
            game.play(240)  # the book opens
            measure("game over")
        finally:
            game.close()
    except (Stop, subprocess.CalledProcessError) as e:
        where = game.state() if game else "(not started)"
        passed = " ".join(game.states[-8:]) if game else ""
        print("window-rates: %s: stopped in %s: %s (last states: %s)" % (build, where, e, passed),
              file=sys.stderr)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def cell(values):
    values = [v for v in values if v is not None]
    if not values:
        return "not reached"
    median = statistics.median(values)
    if len(values) == 1:
        return "%.1f" % median
    return "%.1f (%.1f-%.1f)" % (median, min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", metavar="[LABEL=]BUILD")
    parser.add_argument("--cores", default="2,3", help="the two cores the game is pinned to")
    parser.add_argument("--seconds", type=float, default=8.0, help="wall seconds measured a screen")
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()
    for program in ("Xvfb", "xdotool", "taskset"):
        need(program)
    builds = []
    for entry in args.builds:
        label, _, path = entry.rpartition("=")
        path = os.path.abspath(path)
        if not os.path.isfile(os.path.join(path, "tarvoxen")) or not os.path.isdir(os.path.join(path, "Data")):
            sys.exit("window-rates: %s holds no tarvoxen and Data/" % path)
        builds.append((label or os.path.basename(path), path))

    # The fresh save is written by the developer tool of a build tree.
    tools = [os.path.join(path, "tarvtool") for _, path in builds if os.path.isfile(os.path.join(path, "tarvtool"))]
    if not tools:
        sys.exit("window-rates: none of the builds holds tarvtool, which writes the fresh save")
    tarvtool = tools[0]

    server = XServer()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    rates = {label: {} for label, _ in builds}
    try:
        for round_number in range(args.rounds):
            for label, path in builds:
                print("window-rates: round %d, %s" % (round_number + 1, label), file=sys.stderr)
                play_screens(path, tarvtool, args, server.display, rates[label])
    finally:
        server.close()

    print("Steps a second in a real window (Xvfb, LP_NUM_THREADS=2, taskset -c %s, %d round(s) of %g s):"
          % (args.cores, args.rounds, args.seconds))
    print()
    print("| screen | " + " | ".join(label for label, _ in builds) + " |")
    print("|---|" + "---|" * len(builds))
    for screen in SCREENS:
        print("| %s | " % screen + " | ".join(cell(rates[label].get(screen, [])) for label, _ in builds) + " |")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""End-to-end test of a person playing: the real client clicked and keyed with X input.

The table server (bots thinking briefly, a long turn countdown so that the
client's automatic play never acts first), the lobby stand-in and the real
client run on a private X server. The test plays like a person, with synthetic
X events (xdotool, through the XTest extension): it discards by clicking the
drawn tile, answers a peng offer with the peng button and other offers with a
right click on the table, clicks the start button after the first hand, then
in the second hand types a chat line after a click on the table (its first key
moves the focus to the chat box and is typed there) and sends it with Enter,
opens the exit window with Esc and leaves with its OK.
Every frame the client sent is checked against what the server sent before it.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)
from tableserver_test import (  # noqa: E402
    AT_BODY, AT_ID, AT_SEAT, AT_TILE, ID_CHAT, ID_CONTINUE, ID_DISCARD, ID_DRAW, ID_OFFER, ID_OPERATE,
    LOBBY, OP, USER, Traced, check_client_frames, command_line, own_seat, word)

SEED = 18
TURN_S = 25        # long: every answer must come from a click
HAND_TIMEOUT_S = 240

# Where the controls stand on a 1280 x 1024 screen: the window at the top
# left corner (15600 x 11940 twips), the table picture at (8, 20), its
# controls at their design places (scale 1).
TABLE = (8, 20)
# The drawn tile stands half a tile right of the last slot; this point lies on
# both, so it hits the tile to play after a draw and after a peng alike.
DRAWN_TILE = (24 + 18 * 48 + 12, 564 + 39)
PENG_BUTTON = (358 + 50 + 25, 461 + 35)         # Operation(1)
START_BUTTON = (648 + 70 + 30, 699 + 15)        # AnNiu(2)
BARE_TABLE = (520, 520)                          # between the discards and the hand
EXIT_OK = (360 + 48 + 32, 308 + 112 + 15)       # the exit window centred over the window
CHAT_LINE = "hello all"


def at(p):
    return int(TABLE[0] + p[0]), int(TABLE[1] + p[1])


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def click(p, button=1):
    x, y = at(p)
    xdotool("mousemove", x, y)
    time.sleep(0.1)  # the client sees the pointer arrive before the button
    xdotool("click", button)


def screen_click(x, y):
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", 1)


class Table:
    """The frames the server traced so far, read as the game goes."""

    def __init__(self, server):
        self.server = server
        self.seen = 0

    def frames(self):
        return Traced(self.server).frames()

    def new(self):
        f = self.frames()
        fresh = f[self.seen:]
        self.seen = len(f)
        return fresh


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    if not shutil.which("xdotool"):
        raise Failure("xdotool is missing (scripts/setup.sh test installs it)")
    scratch = scratch_dir("qorvane-e2e-input-", started)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", "3", "--think-ms", "120", "--turn-seconds", str(TURN_S),
                                "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    env = client_env(scratch)
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")
    server.wait_for(r"table: login %s" % USER, what="the login")
    table = Table(server)

    def check_alive(when):
        m = lobby.find(r"client-exit (-?\d+)")
        if m:
            raise Failure("the client ended %s: %s" % (when, m.group(0)))

    def client_sent(fid, since, timeout=10.0, test=lambda f: True, shoot=True):
        """Waits for a frame the client sent after frame index since."""
        deadline = Deadline(timeout)
        while not deadline.passed():
            for d, f in table.frames()[since:]:
                if d == "in" and f[AT_ID] == fid and test(f):
                    return f
            check_alive("while waiting for a frame %d" % fid)
            time.sleep(0.1)
        shots = os.environ.get("QORVANE_E2E_SHOTS")
        if shots and shoot:  # what the screen showed, for whoever looks into the failure
            subprocess.run(["import", "-window", "root", os.path.join(shots, "input-failure.png")],
                           timeout=20)
        raise Failure("the client sent no frame %d within %.0f s" % (fid, timeout))

    def answer(act, fid, since, test=lambda f: True):
        """Acts as a person would until the client answers: the client may
        still be laying out what came before the offer, as a person may click
        before the table has settled."""
        for _ in range(10):
            act()
            try:
                return client_sent(fid, since, timeout=1.5, test=test, shoot=False)
            except Failure:
                pass
        return client_sent(fid, since, timeout=1, test=test)

    seat = None
    pengs = discards = passes = 0
    hand = 1
    deadline = Deadline(HAND_TIMEOUT_S)
    discard_due = False
    while not server.find(r"table: settled hand 1: .*"):
        if deadline.passed():
            raise Failure("the first hand did not end: %d discards, %d pengs, %d passes by click"
                          % (discards, pengs, passes))
        check_alive("during the first hand")
        fresh = table.new()
        if seat is None:
            try:
                seat = own_seat([f for d, f in table.frames() if d == "out"])
            except Failure:
                time.sleep(0.1)
                continue
        offer = None
        for d, f in fresh:
            if d != "out":
                continue
            if f[AT_ID] == ID_DRAW and f[AT_SEAT] == seat:
                discard_due = True
            if f[AT_ID] == ID_OPERATE and (f[AT_SEAT] & 0x0F) == seat and word(f, 0) == OP["PENG"]:
                discard_due = True
            if f[AT_ID] == ID_OFFER and f[AT_SEAT] == seat:
                offer = f
        if offer is None:
            time.sleep(0.1)
            continue
        mark = len(table.frames())
        flags = word(offer, 0)
        if discard_due:
            f = answer(lambda: click(DRAWN_TILE), ID_DISCARD, mark)
            discards += 1
            discard_due = False
            log("discarded %#x by a click" % (word(f, 3) & 0xFF))
        elif flags & OP["PENG"] and pengs == 0:
            answer(lambda: click(PENG_BUTTON), ID_OPERATE, mark, lambda f: word(f, 0) == OP["PENG"])
            pengs += 1
            log("pengs by a click on the peng button")
        else:
            answer(lambda: click(BARE_TABLE, button=3), ID_OPERATE, mark,
                   lambda f: word(f, 0) == OP["GUO"])
            passes += 1
    if discards == 0:
        raise Failure("the first hand ended with no discard by click")
    if pengs == 0:
        raise Failure("no peng offer came to the player in the first hand: the seed no longer gives one")

    # The settlement frees the start button; the ready message follows the
    # click after the end-of-hand show's 2 seconds.
    # The button is free once the client has shown the settlement: a click
    # before that does nothing, so the player clicks again. The ready frame
    # leaves 2 s after the click that counted, before the next one.
    mark = len(table.frames())
    ready = None
    for _ in range(5):
        clicked = time.monotonic()
        click(START_BUTTON)
        try:
            ready = client_sent(ID_CONTINUE, mark, timeout=3, shoot=False)
            break
        except Failure:
            pass
    if ready is None:
        raise Failure("the start button sent no ready message")
    waited = time.monotonic() - clicked
    if waited < 1.9:
        raise Failure("the ready message left %.2f s after the start click, not after 2 s" % waited)
    log("ready %.1f s after the start click" % waited)

    # Second hand: a line typed after a click on the table goes out whole.
    hand = 2
    server.wait_for(r"out .*", since=server.mark(), what="the second hand")
    time.sleep(2)
    mark = len(table.frames())
    click(BARE_TABLE)
    xdotool("type", "--delay", "40", CHAT_LINE)
    xdotool("key", "Return")
    said = client_sent(ID_CHAT, mark)
    text = bytes(said[AT_BODY:AT_BODY + 100]).split(b"\0")[0]
    if text != (USER + "说道: " + CHAT_LINE).encode("gbk"):
        raise Failure("typed after a click on the table, the line went out as %r" % text.decode("gbk"))
    log("the line typed after a click on the table went out whole")

    # Esc on the table opens the exit window, its OK leaves.
    click(BARE_TABLE)
    xdotool("key", "Escape")
    time.sleep(1)
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^退出$"],
                           capture_output=True, text=True, timeout=10)
    if not shown.stdout.strip():
        raise Failure("Esc opened no exit window")
    screen_click(*EXIT_OK)
    server.wait_for(r"table: (the player left the table|connection lost)", what="the player leaving",
                    timeout=20)
    check_alive("after leaving the table")

    frames = table.frames()
    check_client_frames(frames, seat)
    if server.find(r"table: the player's time is up.*"):
        raise Failure("the server had to play for the player")
    log("PASS: %d discards, %d peng and %d passes by click, the start button, a chat line typed after a"
        " click on the table, Esc and the exit window's OK" % (discards, pengs, passes))
    return hand == 2


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

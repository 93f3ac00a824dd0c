#!/usr/bin/env python3
"""End-to-end test of chat at the table: a typed line goes out and comes back, a bot's phrase is heard and seen.

The table server (every frame traced, a bot chatting every few discards), the
lobby stand-in and the real client run on a private X server; the client's
sound goes to SDL's disk driver. Once the hand is dealt the test clicks into
the chat box, types a line with xdotool and presses Enter. It checks:

1. the client sends message 19 with kind 0 and, from byte 16, the GBK bytes
   of its nickname, "说道: " and the typed line, zeros after them;
2. the server sends that line back to the player;
3. after that, when a bot says a phrase of the first list (kind 1, number n),
   the client opens that phrase's voice file (qavn/v<voice>0010<n>.wav,
   watched with inotify) and shows a speech bubble: a visible window named
   "speakbox" whose pixels are not all one colour (a screenshot is kept);
4. the bubble stays readable for at least two seconds: on the screen, mostly
   opaque (its _NET_WM_WINDOW_OPACITY) and drawn, at every look in between.

Every check runs even when one before it failed; the failure names them all.
Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)
from tableserver_test import (  # noqa: E402
    AT_BODY, AT_ID, AT_SEAT, ID_CHAT, ID_DEAL, LOBBY, USER, Traced, command_line, own_seat,
    word)

SEED = 7
BOT_CHAT_EVERY = 3
TYPED = "hello table 42"
SAID = "说道: "
TEXT_BYTES = 200
# The chat box on a 1280 x 1024 screen: the window at the top left corner, the
# table picture at (8, 20), the box where the table lays it out (312, 732), 250 x 33.
TABLE = (8, 20)
CHAT_BOX = (312 + 100, 732 + 16)
WAIT_LINE_S = 20
WAIT_PHRASE_S = 120   # bots speak every few discards; a few turns go by first
WAIT_REACTION_S = 10  # from the phrase's frame to its voice and bubble
BUBBLE_HOLD_S = 2.0   # a bubble stays readable at least this long
MIN_OPACITY = 0.5     # below this a fading bubble no longer counts as readable
SCREEN = (1280, 1024)

IN_OPEN = 0x20
IN_NONBLOCK = 0o4000


class OpenedFiles:
    """The names of files opened in one folder, with the time of each open."""

    def __init__(self, folder):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = libc.inotify_init1(IN_NONBLOCK)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(), IN_OPEN) < 0:
            raise Failure("cannot watch %s with inotify (errno %d)" % (folder, ctypes.get_errno()))
        self.opened = []
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        while not self._stop:
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if not ready:
                continue
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                continue
            at = 0
            while at + 16 <= len(data):
                _, mask, _, n = struct.unpack_from("iIII", data, at)
                name = data[at + 16:at + 16 + n].split(b"\0")[0].decode("utf-8", "replace")
                at += 16 + n
                if mask & IN_OPEN and name:
                    with self._lock:
                        self.opened.append((time.monotonic(), name))

    def since(self, t):
        with self._lock:
            return [name for when, name in self.opened if when >= t]

    def kill(self):
        self._stop = True
        self._thread.join(2)
        os.close(self.fd)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def visible_windows(name):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                       capture_output=True, text=True, timeout=10)
    return r.stdout.split()


def window_spread(window, path):
    """Saves the window's picture and returns the spread of its pixels (0 = one colour)."""
    subprocess.run(["import", "-window", window, path], check=True, timeout=20)
    r = subprocess.run(["convert", path, "-colorspace", "gray", "-format", "%[fx:standard_deviation]",
                        "info:"], capture_output=True, text=True, timeout=20)
    try:
        return float(r.stdout.strip())
    except ValueError:
        return 0.0


def window_place(window):
    """(x, y, width, height) of the window on the screen, or None."""
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                       capture_output=True, text=True, timeout=10)
    v = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    try:
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])
    except (KeyError, ValueError):
        return None


def on_screen(place):
    x, y, w, h = place
    return x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]


def window_opacity(window):
    """The window's opacity 0..1 as it asks the window system for it; 1 when it asks nothing."""
    r = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_OPACITY"],
                       capture_output=True, text=True, timeout=10)
    m = re.search(r"=\s*(\d+)", r.stdout)
    return int(m.group(1)) / 0xFFFFFFFF if m else 1.0


def readable_bubbles(shot):
    """The speech bubbles a person can read now: on the screen, mostly opaque and
    drawn; with the largest pixel spread seen among them."""
    readable, spread = set(), 0.0
    for w in visible_windows("^speakbox$"):
        place = window_place(w)
        if place is None or not on_screen(place) or window_opacity(w) < MIN_OPACITY:
            continue
        s = window_spread(w, shot)
        spread = max(spread, s)
        if s > 0.02:
            readable.add(w)
    return readable, spread


def wait_frame(table, direction, since, test, timeout):
    deadline = Deadline(timeout)
    while not deadline.passed():
        for k, (d, f) in enumerate(table.frames()[since:], since):
            if d == direction and test(f):
                return k, f
        time.sleep(0.1)
    return None, None


def expected_text():
    text = (USER + SAID + TYPED).encode("gbk")
    return text + bytes(TEXT_BYTES - len(text))


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    if not shutil.which("xdotool"):
        raise Failure("xdotool is missing (scripts/setup.sh test installs it)")
    voices = os.path.normpath(os.path.join(opts.bin_dir, "..", "common", "qavn"))
    if not os.path.isdir(voices):
        raise Failure("no voice folder %s (build the qorvane_sounds target)" % voices)
    scratch = scratch_dir("qorvane-e2e-chat-", started)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch
    opened = OpenedFiles(voices)
    started.append(opened)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", "3", "--think-ms", "300", "--turn-seconds", "3",
                                "--start-delay-ms", "500", "--next-hand-delay-ms", "0",
                                "--bot-chat-every", str(BOT_CHAT_EVERY)])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    env = client_env(scratch, SDL_AUDIODRIVER="disk",
                     SDL_DISKAUDIOFILE=os.path.join(scratch, "audio.raw"), SDL_DISKAUDIODELAY="1")
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")
    server.wait_for(r"table: login %s" % USER, what="the login")
    table = Traced(server)
    k, _ = wait_frame(table, "out", 0, lambda f: f[AT_ID] == ID_DEAL, WAIT_LINE_S)
    if k is None:
        raise Failure("the hand was not dealt")
    seat = own_seat([f for d, f in table.frames() if d == "out"])
    time.sleep(2)  # the client lays out the deal before the table takes keys

    missing = []
    # 1. The typed line.
    mark = len(table.frames())
    xdotool("mousemove", TABLE[0] + CHAT_BOX[0], TABLE[1] + CHAT_BOX[1])
    time.sleep(0.1)
    xdotool("click", 1)
    time.sleep(0.3)
    xdotool("type", "--delay", "40", TYPED)
    xdotool("key", "Return")
    k, sent = wait_frame(table, "in", mark, lambda f: f[AT_ID] == ID_CHAT, WAIT_LINE_S)
    if sent is None:
        missing.append("Enter in the chat box sent no message 19")
    else:
        body = bytes(sent[AT_BODY:AT_BODY + TEXT_BYTES])
        if word(sent, 0) != 0 or word(sent, 1) != 0 or body != expected_text():
            missing.append("the typed message 19 was kind %d to %d with text %r, expected kind 0 to 0 "
                           "with %r" % (word(sent, 0), word(sent, 1), body.rstrip(b"\0"),
                                        expected_text().rstrip(b"\0")))
        k, back = wait_frame(table, "out", k, lambda f: f[AT_ID] == ID_CHAT and f[AT_SEAT] == seat,
                             WAIT_LINE_S)
        if back is None or bytes(back[AT_BODY:AT_BODY + TEXT_BYTES]) != body:
            missing.append("the server did not send the typed line back")
        else:
            log("the typed line went out and came back")

    # 2. A bot's phrase: its voice and its bubble.
    mark = len(table.frames())
    k, phrase = wait_frame(table, "out", mark,
                           lambda f: f[AT_ID] == ID_CHAT and f[AT_SEAT] != seat and word(f, 0) == 1,
                           WAIT_PHRASE_S)
    if phrase is None:
        raise Failure("no bot said a phrase (the server's bot chat); also: %s" % (missing or "nothing"))
    heard_at = time.monotonic()
    number = word(phrase, 3)
    voice = re.compile(r"v\d{6}0010%d\.wav" % number)
    log("bot at seat bit %d says phrase %d" % (phrase[AT_SEAT], number))
    played = bubble = held = False
    spread = 0.0
    longest = 0.0   # the longest a bubble stayed readable, look after look
    since = {}      # bubble window -> when it was first readable in the current run of looks
    deadline = Deadline(WAIT_REACTION_S, start=heard_at)
    shot = os.path.join(shots, "chat-bubble.png")
    while not deadline.passed() and not (played and held):
        played = played or any(voice.fullmatch(n) for n in opened.since(heard_at - 1))
        readable, s = readable_bubbles(shot)
        now = time.monotonic()
        spread = max(spread, s)
        bubble = bubble or bool(readable)
        for w in list(since):
            if w not in readable:
                del since[w]
        for w in readable:
            since.setdefault(w, now)
            longest = max(longest, now - since[w])
        held = longest >= BUBBLE_HOLD_S
        time.sleep(0.1)
    subprocess.run(["import", "-window", "root", os.path.join(shots, "chat-table.png")], timeout=20)
    if not played:
        missing.append("the client did not open the voice file of phrase %d (%s); it opened %s"
                       % (number, voice.pattern, opened.since(heard_at - 1) or "none"))
    if not bubble:
        missing.append("no speech bubble: no visible window \"speakbox\" with a picture (spread %.3f)"
                       % spread)
    elif not held:
        missing.append("the speech bubble stayed readable for %.2f s, expected at least %.1f s"
                       % (longest, BUBBLE_HOLD_S))
    if missing:
        raise Failure("; ".join(missing))
    log("PASS: the typed line went out and came back; phrase %d was heard and shown in a bubble, "
        "readable for %.1f s or more" % (number, longest))
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

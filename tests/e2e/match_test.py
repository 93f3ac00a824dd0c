#!/usr/bin/env python3
"""End-to-end test of the match configuration download from the table server.

The table server announces a match configuration (message 80) served by its
own small HTTP server, which logs every request as "http: GET /<path> ->
<status>". The client starts from a private copy of the program folder, which
persists across the sessions below:
  new      a new digest: exactly one GET, the file lands beside the client with
           the announced MD5, and the match button (the red list strip) shows;
  same     restarted with the same digest: no GET, the button shows;
  wrong    a wrong digest: one GET, the folder unchanged, no button;
  unsafe   names chat.ini, qorvane and ..%2F..%2Fx.xml, and a file address:
           no GET, the folder unchanged, no button;
  status   the file answered with 500: one GET, the folder unchanged, no button;
  signup   the match button opens the panel at (202, 184), a row and the
           sign-up button send message 72; the server logs the sign-up.
--cases picks some of them (default: all, in this order).

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    ClientWatch, Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs,
    scratch_dir)
from props_test import private_program_folder  # noqa: E402
from tableserver_test import AT_ID, LOBBY, USER, CRED, Traced  # noqa: E402

CASES = ("new", "same", "wrong", "unsafe", "status", "signup")
NAME = "match_demo.xml"
ID_SIGNUP, ID_CONFIG = 72, 80
SIGNUP_ID = 101           # the sample's first match
SETTLE_S = 8              # how long a session may take to fetch after message 80
BUTTON_S = 10
# On a 1280 x 1024 screen the window sits at the top left corner and the table
# picture at (8, 20); everything below is in the table picture's pixels.
TABLE = (8, 20)
MATCH_BUTTON = (3, 230, 94, 36)        # the match list strip (pictures 510/511)
PANEL = (202, 184, 620, 400)           # the match panel, opened
ROW0 = (15, 55, 324, 52)               # the first list row, in the panel
SIGN = (496, 360, 84, 34)              # the sign-up button, in the panel


def in_panel(box):
    """The centre of a box of the panel, in the table picture's pixels."""
    return (PANEL[0] + box[0] + box[2] // 2, PANEL[1] + box[1] + box[3] // 2)


def command_line(port):
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$0$0$" % (USER, CRED, port, LOBBY)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def click(p):
    xdotool("mousemove", TABLE[0] + p[0], TABLE[1] + p[1])
    time.sleep(0.1)  # the client sees the pointer arrive before the button
    xdotool("click", 1)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
    return path


def count_pixels(shot, box, test):
    x, y, w, h = box
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, TABLE[0] + x, TABLE[1] + y),
                        "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=20)
    data = r.stdout
    return sum(1 for i in range(0, len(data) - 2, 3) if test(data[i], data[i + 1], data[i + 2]))


def strip_red(r, g, b):
    return r > 130 and g < 90 and b < 90


def panel_brown(r, g, b):
    return 0x20 <= r <= 0x70 and g < 0x40 and b < 0x28 and r > g > b


def md5_of(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest()


def written(path):
    """What a write to the file changes: its inode, size and modification time."""
    st = os.stat(path)
    return (st.st_ino, st.st_size, st.st_mtime_ns)


def snapshot(folder):
    """Every entry of the program folder: name, kind and digest; a link's
    target and what a write through it would change (the targets are the
    build's programs, gigabytes to digest)."""
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            out[name] = ("link", os.readlink(path), written(path) if os.path.isfile(path) else None)
        elif os.path.isfile(path):
            out[name] = ("file", md5_of(path))
        else:
            out[name] = ("dir",)
    return out


def changed(before, after):
    # The client's own record and settings files may come and go.
    ignore = {"info.qv", "userinfo.ini"}
    names = (set(before) | set(after)) - ignore
    return sorted(n for n in names if before.get(n) != after.get(n))


class Session:
    """One table server with its match options and one client logged in to it."""

    def __init__(self, opts, started, scratch, folder, server_args):
        self.bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane-lobby", "qorvane-tableserver")}
        self.started = started
        self.server = Process("server", [self.bins["qorvane-tableserver"], "--port", "0", "--seed", "7",
                                         "--trace", "--think-ms", "300", "--turn-seconds", "3",
                                         "--grace-seconds", "90", "--start-delay-ms", "1500",
                                         *server_args])
        started.append(self.server)
        port = int(self.server.wait_for(r"listening (\d+)", what="the table server").group(1))
        self.lobby = Process("lobby", [self.bins["qorvane-lobby"], "--caption", LOBBY,
                                       "--client", os.path.join(folder, "qorvane"),
                                       "--args", command_line(port)],
                             stdin=True, env=client_env(scratch))
        started.append(self.lobby)
        self.lobby.wait_for(r"client-started (\d+)", what="the client")
        self.server.wait_for(r"table: login %s" % USER, what="the login")
        self.traced = Traced(self.server)
        self.watch = ClientWatch(self.lobby, self.traced)
        self.watch.wait_until(lambda: [f for d, f in self.traced.frames()
                                       if d == "out" and f[AT_ID] == ID_CONFIG], 10, "message 80")

    def gets(self):
        return [line for line in self.server.lines if line.startswith("http: GET ")]

    def button_shown(self, shot):
        return count_pixels(screenshot(shot), MATCH_BUTTON, strip_red) >= 600

    def end(self):
        for p in (self.lobby, self.server):
            p.kill()
            self.started.remove(p)


def run(opts, started):
    need_programs(*(os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")))
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise Failure("%s is missing (scripts/setup.sh test installs it)" % tool)
    served = os.path.join(opts.bin_dir, "served", NAME)
    if not os.path.isfile(served):
        raise Failure("%s is missing (the qorvane_match_config target writes it)" % served)
    served_md5 = md5_of(served)
    scratch = scratch_dir("qorvane-e2e-match-", started)
    folder = private_program_folder(opts.bin_dir, scratch)
    if os.path.lexists(os.path.join(folder, NAME)):
        raise Failure("the program folder already holds %s" % NAME)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch
    cases = opts.cases.split(",") if opts.cases else list(CASES)
    for c in cases:
        if c not in CASES:
            raise Failure("unknown case %s (cases: %s)" % (c, ",".join(CASES)))

    def session(*server_args):
        return Session(opts, started, scratch, folder, ["--match-config", served, *server_args])

    def settle(s):
        # Whatever the client fetches, it fetches in these seconds after message 80.
        deadline = Deadline(SETTLE_S)
        while not deadline.passed():
            s.watch.check_alive("after message 80")
            time.sleep(0.2)

    def refused(s, why):
        before = snapshot(folder)
        settle(s)
        if s.gets():
            raise Failure("%s: the client fetched %s" % (why, s.gets()))
        diff = changed(before, snapshot(folder))
        if diff:
            raise Failure("%s: the program folder changed: %s" % (why, diff))
        shot = os.path.join(shots, "match-refused.png")
        if s.button_shown(shot):
            raise Failure("%s: the match button shows (see %s)" % (why, shot))

    def failed_fetch(s, why, status):
        before = snapshot(folder)
        s.watch.wait_until(lambda: s.gets(), SETTLE_S, "the GET (%s)" % why)
        settle(s)
        if len(s.gets()) != 1 or not s.gets()[0].endswith("-> %d" % status):
            raise Failure("%s: expected one GET answered %d, got %s" % (why, status, s.gets()))
        diff = changed(before, snapshot(folder))
        if diff:
            raise Failure("%s: the program folder changed: %s" % (why, diff))
        shot = os.path.join(shots, "match-failed.png")
        if s.button_shown(shot):
            raise Failure("%s: the match button shows (see %s)" % (why, shot))

    for case in cases:
        log("case %s" % case)
        if case == "new":
            s = session()
            s.watch.wait_until(lambda: s.gets(), SETTLE_S, "the GET of the configuration")
            kept = os.path.join(folder, NAME)
            s.watch.wait_until(lambda: os.path.isfile(kept) and not os.path.islink(kept), 10,
                               "%s beside the client" % NAME)
            if md5_of(kept) != served_md5:
                raise Failure("the kept copy's MD5 is not the announced one")
            shot = os.path.join(shots, "match-button.png")
            s.watch.wait_until(lambda: s.button_shown(shot), BUTTON_S, "match button (see %s)" % shot)
            settle(s)
            if s.gets() != ["http: GET /%s -> 200" % NAME]:
                raise Failure("expected exactly one GET, got %s" % s.gets())
        elif case == "same":
            if not os.path.isfile(os.path.join(folder, NAME)):
                raise Failure("the case 'same' needs 'new' before it")
            s = session()
            shot = os.path.join(shots, "match-button-kept.png")
            s.watch.wait_until(lambda: s.button_shown(shot), BUTTON_S, "match button (see %s)" % shot)
            settle(s)
            if s.gets():
                raise Failure("the kept copy was fetched again: %s" % s.gets())
        elif case == "wrong":
            s = session("--match-md5", "0" * 32)
            failed_fetch(s, "wrong digest", 200)
        elif case == "unsafe":
            for args in (["--match-name", "chat.ini"], ["--match-name", "qorvane"],
                         ["--match-name", "..%2F..%2Fx.xml"], ["--match-url", "file://" + served]):
                s = session(*args)
                refused(s, " ".join(args))
                s.end()
            continue
        elif case == "status":
            s = session("--match-status", "500", "--match-name", "status500.xml")
            failed_fetch(s, "status 500", 500)
        elif case == "signup":
            s = session()
            shot = os.path.join(shots, "match-button-signup.png")
            s.watch.wait_until(lambda: s.button_shown(shot), BUTTON_S, "match button (see %s)" % shot)
            click((MATCH_BUTTON[0] + 16, MATCH_BUTTON[1] + 20))  # the 33 × 41 button
            shot = os.path.join(shots, "match-panel.png")
            s.watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, panel_brown) >= 20000, 10,
                               "the match panel (see %s)" % shot)
            time.sleep(0.5)  # the panel's slide ends
            click(in_panel(ROW0))
            time.sleep(0.5)
            screenshot(os.path.join(shots, "match-detail.png"))
            click(in_panel(SIGN))
            s.server.wait_for(r"table: match: sign-up id=%d" % SIGNUP_ID, what="the sign-up", timeout=10)
            time.sleep(0.5)
            screenshot(os.path.join(shots, "match-signed-up.png"))
            sent = s.watch.client_sent(ID_SIGNUP, AT_ID)
            if len(sent) != 1:
                raise Failure("expected one sign-up frame, the client sent %d" % len(sent))
        s.end()
        log("case %s: passed" % case)
    log("PASS: %s" % ", ".join(cases))
    return True


def main():
    return main_on_private_display(
        __doc__.splitlines()[0], run,
        lambda ap: ap.add_argument("--cases", help="comma-separated cases (default: all)"))


if __name__ == "__main__":
    sys.exit(main())

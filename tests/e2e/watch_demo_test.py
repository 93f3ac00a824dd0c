#!/usr/bin/env python3
"""End-to-end test of the README's watch demo: `bash scripts/demo.sh --watch` shows a spectator beside the player.

The script runs as the README gives it, on the programs of --bin-dir (copied
to a program folder of the test's own, so that the player's record lands
there; QORVANE_DEMO_BIN), on any free port (QORVANE_DEMO_PORT=0), with quicker
turns (QORVANE_DEMO_SERVER_ARGS), its temporary folder inside the test's
(TMPDIR), on the test's X display. Twice: with a runtime folder of the test's
own and without any (the single-copy lock then lives beside each program).

Each time: the spectator's client logs in, is never told the game already
runs, shows its table window and follows the watched table through the first
hand's settlement; the player's record (info.qv beside the player's program)
then holds that hand with its four names, and no section the spectator wrote,
while the spectator keeps its own record in its own program folder. A SIGTERM
to the script then ends everything it started, and removes its temporary
folder.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import glob
import os
import re
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, log, main_on_private_display, need_programs, scratch_dir)
from props_test import private_program_folder  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO = os.path.join(ROOT, "scripts", "demo.sh")
PLAYER, WATCHER = "demo", "watcher"
# The bots and the player's countdown as the other table tests have them.
QUICK = "--think-ms 300 --turn-seconds 3 --grace-seconds 90"
HAND_TIMEOUT_S = 300
CASES = ("runtime-folder", "no-runtime-folder")


class Log:
    """A file that grows, read line by line (the demo's server log)."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except OSError:
            return []

    def wait_for(self, pattern, what, timeout, alive):
        rx = re.compile(pattern)
        deadline = Deadline(timeout)
        while not deadline.passed():
            for line in self.lines():
                m = rx.fullmatch(line)
                if m:
                    return m
            alive("while waiting for %s" % what)
            time.sleep(0.2)
        raise Failure("no line matching %r in the server log within %.0f s for %s"
                      % (pattern, deadline.budget(), what))


def sections(path):
    """{section: {key: value}} of an ini file (GBK or UTF-8 text)."""
    out, current = {}, None
    with open(path, "rb") as f:
        text = f.read().decode("gbk", "replace")
    for line in text.splitlines():
        line = line.strip()
        m = re.fullmatch(r"\[(.*)\]", line)
        if m:
            current = out.setdefault(m.group(1), {})
        elif current is not None and "=" in line:
            k, v = line.split("=", 1)
            current[k.strip()] = v.strip()
    return out


def names(section):
    return [section.get("name( %d )" % i, "") for i in range(4)]


def processes_under(*folders):
    """(pid, command line) of the running processes whose command line names a folder."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                cmd = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
            with open("/proc/%s/stat" % entry) as f:
                if f.read().rsplit(") ", 1)[1].startswith("Z"):
                    continue
        except (OSError, IndexError):
            continue
        if any(folder in cmd for folder in folders):
            found.append((int(entry), cmd.strip()))
    return found


class Leftovers:
    """Kills, on the way out, whatever still runs from the test's folder:
    the script's children live in sessions of their own."""

    def __init__(self, folder):
        self.folder = folder

    def kill(self):
        for pid, _ in processes_under(self.folder):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def shot(name, pid):
    """The whole screen with the client pid's windows raised, kept in
    $QORVANE_E2E_SHOTS or else watch-demo-shots/ in the working folder."""
    for window, _, _ in visible_windows(pid):
        subprocess.run(["xdotool", "windowraise", str(window)], timeout=10)
    time.sleep(0.5)
    folder = os.environ.get("QORVANE_E2E_SHOTS") or os.path.abspath("watch-demo-shots")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "watch-demo-%s.png" % name)
    subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
    log("screenshot %s" % path)


def visible_windows(pid):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                       capture_output=True, text=True, timeout=10)
    out = []
    for w in r.stdout.split():
        g = subprocess.run(["xdotool", "getwindowgeometry", w], capture_output=True, text=True,
                           timeout=10).stdout
        m = re.search(r"Geometry: (\d+)x(\d+)", g)
        if m:
            out.append((int(w), int(m.group(1)), int(m.group(2))))
    return out


def watch_demo(opts, started, case):
    bins = [os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")]
    need_programs(*bins)
    scratch = scratch_dir("qorvane-e2e-watch-demo-", started)
    started.append(Leftovers(scratch))
    folder = private_program_folder(opts.bin_dir, scratch)
    # The sound folders beside the program's folder, as the build has them.
    common = os.path.join(os.path.dirname(opts.bin_dir), "common")
    if os.path.isdir(common):
        os.symlink(common, os.path.join(scratch, "common"))
    tmp = os.path.join(scratch, "tmp")
    os.mkdir(tmp)
    env = {
        "QORVANE_DEMO_BIN": folder,
        "QORVANE_DEMO_PORT": "0",
        "QORVANE_DEMO_SERVER_ARGS": QUICK,
        "TMPDIR": tmp,
        "QORVANE_DIALOGS": "print",
        "QORVANE_TRACE_END": "1",
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])),
    }
    saved = os.environ.pop("XDG_RUNTIME_DIR", None)
    if case == "runtime-folder":
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime
    try:
        script = Process("demo", ["bash", DEMO, "--watch"], env=env)
    finally:
        if saved is not None:
            os.environ["XDG_RUNTIME_DIR"] = saved
    started.append(script)

    def alive(when):
        if script.proc.poll() is not None:
            raise Failure("the demo script ended %s (exit code %s)" % (when, script.proc.poll()))
        ended = script.find(r"client-exit .*")
        if ended:
            raise Failure("a client ended %s: %s" % (when, ended.group(0)))

    def wait_said(pattern, what, since=0, timeout=60):
        deadline = Deadline(timeout)
        while not deadline.passed():
            m = script.find(pattern, since)
            if m:
                return m
            alive("while waiting for %s" % what)
            time.sleep(0.2)
        raise Failure("the script said nothing matching %r within %.0f s for %s"
                      % (pattern, deadline.budget(), what))

    # The spectator is the second client the script's lobbies start; its program stands in
    # the spectator's folder under the script's temporary folder.
    first = wait_said(r"client-started (\d+)", "the player's client")
    works = glob.glob(os.path.join(tmp, "tmp.*"))
    if len(works) != 1:
        raise Failure("the script's temporary folder: %s" % works)
    work = works[0]
    server = Log(os.path.join(work, "server.log"))
    server.wait_for(r"table: login %s" % PLAYER, "the player's login", 60, alive)
    second = wait_said(r"client-started (\d+)", "the spectator's client",
                       since=script.lines.index(first.group(0)) + 1)
    watching = int(second.group(1))
    exe = os.readlink("/proc/%d/exe" % watching)
    spectator_folder = os.path.dirname(exe)
    if os.path.dirname(spectator_folder) != os.path.join(work, "watch"):
        raise Failure("the spectator runs %s, not from a program folder of its own" % exe)
    server.wait_for(r"spectator %s watches %s" % (WATCHER, PLAYER), "the spectator's login", 60, alive)

    # Its table window: the table's size (the design's 1024 x 768 and the window's frame).
    deadline = Deadline(30)
    while not [w for w in visible_windows(watching) if w[1] >= 1024 and w[2] >= 768]:
        alive("before its table showed")
        if deadline.passed():
            raise Failure("the spectator's client shows no table window: %s" % visible_windows(watching))
        time.sleep(0.5)
    server.wait_for(r"table: settled hand 1: .*", "the first hand's settlement", HAND_TIMEOUT_S, alive)

    # Both clients record the hand as their settlement window shows it; the spectator is some
    # holds behind the table.
    player_record = os.path.join(folder, "info.qv")
    spectator_record = os.path.join(spectator_folder, "info.qv")
    deadline = Deadline(60)
    while not (os.path.isfile(player_record) and os.path.isfile(spectator_record)
               and "juNum:1" in sections(spectator_record)):
        alive("before both recorded the hand")
        if deadline.passed():
            raise Failure("the hand is not in both records: player %s, spectator %s"
                          % (os.path.isfile(player_record), os.path.isfile(spectator_record)))
        time.sleep(0.5)
    time.sleep(2)  # a save that raced the look is over
    shot(case, watching)
    alive("after the hand")
    kept = sections(player_record)
    hands = sorted(kept)
    if "juNum:1" not in kept:
        raise Failure("the player's record lacks the first hand: %s" % hands)
    for name, section in kept.items():
        if not all(names(section)):
            raise Failure("the player's record has section [%s] with names %s: written by the spectator"
                          % (name, names(section)))
    log("the player's record holds %s, names %s; the spectator's its own %s"
        % (hands, names(kept["juNum:1"]), sorted(sections(spectator_record))))
    told = script.find(r".*已经运行.*")
    if told:
        raise Failure("a client was told: %s" % told.group(0))

    # The script's end ends everything it started, before the script is gone (a client whose
    # lobby and server have gone would end by itself a little later).
    script.proc.send_signal(signal.SIGTERM)
    rc = script.wait_exit(30)
    left = processes_under(scratch)
    if left:
        raise Failure("still running after the script ended: %s" % left)
    if os.path.exists(work):
        raise Failure("the script left its temporary folder %s" % work)
    log("the script ended (exit code %d) and everything it started with it" % rc)


def run(opts, started):
    cases = opts.cases.split(",") if opts.cases else list(CASES)
    for c in cases:
        if c not in CASES:
            raise Failure("unknown case %s (cases: %s)" % (c, ",".join(CASES)))
    for case in cases:
        log("case %s" % case)
        watch_demo(opts, started, case)
        log("case %s: passed" % case)
    log("PASS: %s" % ", ".join(cases))
    return True


def main():
    def cases(ap):
        ap.add_argument("--cases", help="comma-separated cases to run (default all): %s" % ",".join(CASES))
    return main_on_private_display(__doc__.splitlines()[0], run, cases)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end test of the demo script and the signals that end it: SIGTERM, SIGINT and SIGHUP.

`bash scripts/demo.sh`, with and without --watch, runs on the programs of
--bin-dir (copied to a program folder of the test's own; QORVANE_DEMO_BIN),
on any free port, its temporary folder inside the test's, on the test's X
display. Once every lobby window it opens is on screen and each has started
its client, the script gets one signal; it must end within the limit, and with
it every program it started, its temporary folder removed. With --watch the
two lobby windows must not cover each other.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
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
from watch_demo_test import DEMO, QUICK, Leftovers, processes_under  # noqa: E402

END_LIMIT_S = 10  # the script and what it started must be gone well before this
CASES = [(form, name) for form in ("plain", "watch") for name in ("SIGTERM", "SIGINT", "SIGHUP")]


def geometry(window):
    """(x, y, width, height) of a window on the screen."""
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                       capture_output=True, text=True, timeout=10)
    g = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def run_case(opts, started, folder, form, name):
    scratch = scratch_dir("qorvane-e2e-demo-signals-", started)
    started.append(Leftovers(scratch))
    started.append(Leftovers(folder))
    tmp = os.path.join(scratch, "tmp")
    os.mkdir(tmp)
    env = {
        "QORVANE_DEMO_BIN": folder,
        "QORVANE_DEMO_PORT": "0",
        "QORVANE_DEMO_SERVER_ARGS": QUICK,
        "TMPDIR": tmp,
        "XDG_RUNTIME_DIR": tmp,
        "QORVANE_DIALOGS": "print",
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])),
    }
    argv = ["bash", DEMO] + (["--watch"] if form == "watch" else [])
    script = Process("demo", argv, env=env)
    started.append(script)
    lobbies = 2 if form == "watch" else 1

    def said(pattern):
        return [re.fullmatch(pattern, line) for line in list(script.lines)
                if re.fullmatch(pattern, line)]

    deadline = Deadline(120)
    while len(said(r"ready (\d+)")) < lobbies or len(said(r"client-started (\d+)")) < lobbies:
        if script.proc.poll() is not None:
            raise Failure("the demo script ended by itself (exit code %s)" % script.proc.poll())
        if deadline.passed():
            raise Failure("the script's %d lobby windows and clients did not start" % lobbies)
        time.sleep(0.2)
    time.sleep(2)  # the lobbies in their places, the clients' windows up
    windows = [int(m.group(1)) for m in said(r"ready (\d+)")]
    if form == "watch":
        places = [geometry(w) for w in windows]
        log("the lobby windows stand at %s" % places)
        if overlap(*places):
            raise Failure("the two lobby windows cover each other: %s" % places)
    work = [os.path.join(tmp, n) for n in os.listdir(tmp) if n.startswith("tmp.")]
    if not processes_under(folder):
        raise Failure("nothing of the demo runs")

    sent = time.monotonic()
    script.proc.send_signal(getattr(signal, name))
    try:
        rc = script.proc.wait(timeout=END_LIMIT_S)
    except subprocess.TimeoutExpired:
        raise Failure("%s: the script still runs %d s after the signal" % (name, END_LIMIT_S))
    took = time.monotonic() - sent
    left = processes_under(folder, scratch)
    log("%s %s: the script ended %.2f s after the signal (exit code %d)" % (form, name, took, rc))
    if left:
        raise Failure("still running after the script ended: %s" % left)
    if [w for w in work if os.path.exists(w)]:
        raise Failure("the script left its temporary folder %s" % work)
    script.kill()


def run(opts, started):
    need_programs(*[os.path.join(opts.bin_dir, p)
                    for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")])
    if not subprocess.run(["which", "xdotool"], capture_output=True).stdout:
        raise Failure("xdotool is missing (scripts/setup.sh test installs it)")
    cases = CASES
    if opts.cases:
        cases = [tuple(c.split(":")) for c in opts.cases.split(",")]
        for c in cases:
            if c not in CASES:
                raise Failure("unknown case %s (cases: %s)"
                              % (":".join(c), ",".join(":".join(k) for k in CASES)))
    folder = private_program_folder(opts.bin_dir,
                                    scratch_dir("qorvane-e2e-demo-signals-bin-", started))
    for form, name in cases:
        log("case %s %s" % (form, name))
        run_case(opts, started, folder, form, name)
    log("PASS: %s" % ", ".join("%s %s" % c for c in cases))
    return True


def main():
    def cases(ap):
        ap.add_argument("--cases", help="comma-separated form:SIGNAL cases (default all)")
    return main_on_private_display(__doc__.splitlines()[0], run, cases)


if __name__ == "__main__":
    sys.exit(main())

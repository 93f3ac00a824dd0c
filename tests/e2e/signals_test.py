#!/usr/bin/env python3
"""End-to-end test of the signals that ask the client to end: SIGTERM, SIGINT and SIGHUP.

The table server (a long turn countdown, so that nothing plays for the
player; at the table an advertisement page, so that the page program runs), the lobby
stand-in and, started by it, the real client with its sound open
(SDL_AUDIODRIVER=dummy) run on a private X server; a root watcher stands in
for a window manager and shows the client's window requests. Each case sends
one signal to the client, at the table once a hand is dealt or in the lobby
after the player left the table by the exit window (the client minimised).
The client must end within the limit, as its window's closing ends it (exit
status 0), having restored the lobby window itself; nothing it started (the
page program and the engine's processes) may outlive it, and no file in its
program folder may be left half written.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import signal
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, expect_line, log, main_on_private_display,
    need_programs, probe, scratch_dir)
from input_test import BARE_TABLE, EXIT_OK, Table, click, screen_click, xdotool  # noqa: E402
from newcomer_test import visible_windows  # noqa: E402
from props_test import private_program_folder  # noqa: E402
from tableserver_test import AT_ID, ID_DRAW, LOBBY, USER, command_line  # noqa: E402

SEED = 18
END_LIMIT_S = 10   # a signalled client must be gone well before this
WAIT_S = 60        # generous: only ends a hung run on a loaded machine
# At the table the login reply names a page, so that the page program runs (nothing
# serves it: the program starts all the same); in the lobby there is none, since
# the pane would take the click that leaves the table.
AD_URL = "http://127.0.0.1:9/ad"
CASES = [(where, name) for where in ("table", "lobby") for name in ("SIGTERM", "SIGINT", "SIGHUP")]


def wait_until(test, what, alive, timeout=WAIT_S):
    deadline = Deadline(timeout)
    while not deadline.passed():
        value = test()
        if value:
            return value
        alive("while waiting for %s" % what)
        time.sleep(0.1)
    raise Failure("no %s within %.0f s" % (what, deadline.budget()))


def descendants(pid):
    """{pid: name} of the running processes below pid."""
    parent, name = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        head, rest = stat.rsplit(") ", 1)
        fields = rest.split()
        if fields[0] != "Z":
            parent[int(entry)] = int(fields[1])
            name[int(entry)] = head.split(" (", 1)[1]
    found, todo = {}, [pid]
    while todo:
        p = todo.pop()
        for child, ppid in parent.items():
            if ppid == p and child not in found:
                found[child] = name[child]
                todo.append(child)
    return found


def alive_of(pids):
    out = []
    for p in pids:
        try:
            with open("/proc/%d/stat" % p) as f:
                if not f.read().rsplit(") ", 1)[1].startswith("Z"):
                    out.append(p)
        except (OSError, IndexError):
            pass
    return out


def sound_open(pid):
    """The sound device's mixing thread runs in the client."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return False
    for t in tasks:
        try:
            with open("/proc/%d/task/%s/comm" % (pid, t)) as f:
                if f.read().startswith("SDLAudio"):
                    return True
        except OSError:
            pass
    return False


def leave_the_table(lobby, pid, alive):
    """Esc on the table, then the exit window's 确定: the client minimises
    itself and the lobby comes forward. The click and the key again while
    the table is still laying out the deal and no exit window shows."""
    mark = lobby.mark()
    before = visible_windows(pid)
    for _ in range(10):
        click(BARE_TABLE)
        xdotool("key", "Escape")
        deadline = Deadline(3)
        while not (visible_windows(pid) - before) and not deadline.passed():
            time.sleep(0.1)
        if visible_windows(pid) - before:
            break
        alive("while opening the exit window")
    else:
        raise Failure("Esc on the table opens no exit window")
    time.sleep(0.5)  # drawn
    screen_click(*EXIT_OK)
    lobby.wait_for(r"lobby away", since=mark, what="the lobby coming forward", timeout=WAIT_S)
    time.sleep(1)
    alive("after leaving the table")


def run_case(opts, started, folder, where, name):
    signum = getattr(signal, name)
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane-lobby", "qorvane-tableserver")}
    scratch = scratch_dir("qorvane-e2e-signals-", started)
    wm = Process("watchroot", [os.path.join(opts.bin_dir, "x11probe"), "watchroot"])
    started.append(wm)
    wm.wait_for(r"ready", what="the root watcher")
    server = Process("server", [
        bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
        "--hands", "0", "--think-ms", "120", "--turn-seconds", "120", "--grace-seconds", "300",
        "--start-delay-ms", "500", "--next-hand-delay-ms", "0", "--ready-wait-seconds", "600",
        "--bot-chat-every", "0"] + (["--ad-url", AD_URL] if where == "table" else []))
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client",
                              os.path.join(folder, "qorvane"), "--args", command_line(port)],
                    stdin=True,
                    env=client_env(scratch, asan="detect_leaks=0:new_delete_type_mismatch=0",
                                   SDL_AUDIODRIVER="dummy", QTWEBENGINE_DISABLE_SANDBOX="1"))
    started.append(lobby)
    lobby_id = int(lobby.wait_for(r"ready (\d+)", what="the lobby window").group(1))
    pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))

    def alive(when):
        m = lobby.find(r"client-exit (-?\d+)")
        if m:
            raise Failure("the client ended %s: %s" % (when, m.group(0)))

    server.wait_for(r"table: login %s" % USER, what="the login", timeout=WAIT_S)
    lobby.wait_for(r"lobby seated", what="the lobby seeing the table", timeout=WAIT_S)
    table = Table(server)
    wait_until(lambda: any(d == "out" and f[AT_ID] == ID_DRAW for d, f in table.frames()),
               "hand dealt", alive)
    wait_until(lambda: sound_open(pid), "sound device open in the client", alive)
    if where == "table":
        wait_until(lambda: "qorvane-web" in descendants(pid).values(), "the page program", alive)
    time.sleep(1)  # the deal laid out
    if where == "lobby":
        leave_the_table(lobby, pid, alive)
    if not sound_open(pid):
        raise Failure("the sound is no longer open")

    children = descendants(pid)
    log("client %d runs %s" % (pid, sorted(set(children.values()))))
    mark, wm_mark = lobby.mark(), wm.mark()
    sent = time.monotonic()
    os.kill(pid, signum)
    m = lobby.wait_for(r"client-exit (-?\d+)", since=mark, what="the client's end after %s" % name,
                       timeout=END_LIMIT_S)
    took = time.monotonic() - sent
    log("%s %s: the client ended %.2f s after the signal (%s)" % (where, name, took, m.group(0)))
    if m.group(1) != "0":
        raise Failure("%s did not end the client in order: %s" % (name, m.group(0)))
    if not wm.find(r"root _NET_ACTIVE_WINDOW %d 2" % lobby_id, since=wm_mark):
        raise Failure("the client did not restore the lobby window on %s" % name)
    expect_line(probe(opts.bin_dir, "state", LOBBY), r"state viewable .*",
                "the lobby window on screen after the client's end")
    deadline = Deadline(END_LIMIT_S)
    while alive_of(children) and not deadline.passed():
        time.sleep(0.1)
    left = {p: children[p] for p in alive_of(children)}
    if left:
        raise Failure("still running after the client's end: %s" % left)
    # A file is saved under a hidden name beside it, then renamed over it.
    half = [n for n in os.listdir(folder) if n.startswith(".")]
    if half:
        raise Failure("left half written in the program folder: %s" % half)
    for p in (lobby, server, wm):
        p.kill()


def run(opts, started):
    need_programs(*[os.path.join(opts.bin_dir, p)
                    for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver", "x11probe",
                              "qorvane-web")])
    cases = CASES
    if opts.cases:
        cases = [tuple(c.split(":")) for c in opts.cases.split(",")]
        for c in cases:
            if c not in CASES:
                raise Failure("unknown case %s (cases: %s)" % (":".join(c),
                                                               ",".join(":".join(k) for k in CASES)))
    folder = private_program_folder(opts.bin_dir, scratch_dir("qorvane-e2e-signals-bin-", started))
    for where, name in cases:
        log("case %s %s" % (where, name))
        run_case(opts, started, folder, where, name)
    log("PASS: %s" % ", ".join("%s %s" % c for c in cases))
    return True


def main():
    def cases(ap):
        ap.add_argument("--cases", help="comma-separated where:SIGNAL cases (default all)")
    return main_on_private_display(__doc__.splitlines()[0], run, cases)


if __name__ == "__main__":
    sys.exit(main())

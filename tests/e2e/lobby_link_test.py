#!/usr/bin/env python3
"""End-to-end test of the X11 lobby link, both ways.

The lobby stand-in (qorvane-lobby) starts x11probe as its client; the test then
posts window messages in both directions, restores and minimises the lobby's
window, and checks what arrived. A second x11probe watches the root window the
way a window manager would, so that the restore and minimise requests can be
seen even though no window manager runs.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

CAPTION = "测试大厅"
WAIT_S = 10.0
INSIDE_XVFB = "QORVANE_E2E_INSIDE_XVFB"


class Failure(Exception):
    pass


def child_env():
    env = dict(os.environ)
    # Leak checking stays on for our code; what D-Bus and fontconfig keep
    # until exit inside Qt is suppressed.
    supp = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lsan.supp")
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + supp]))
    env.pop("QT_QPA_PLATFORM", None)  # must be xcb, whatever the caller set
    return env


class Process:
    """A long-running program whose stdout lines are collected as they come."""

    def __init__(self, name, argv, stdin=False):
        self.name = name
        self.lines = []
        self._cond = threading.Condition()
        self.proc = subprocess.Popen(
            argv,
            stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            env=child_env(),
            # Own process group: killing it also takes any client it started.
            start_new_session=True,
        )
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            print("[%s] %s" % (self.name, line), flush=True)
            with self._cond:
                self.lines.append(line)
                self._cond.notify_all()
        with self._cond:
            self._cond.notify_all()

    def mark(self):
        with self._cond:
            return len(self.lines)

    def wait_for(self, pattern, since=0, what=None):
        """Waits for a line (from index since on) fully matching the regex."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + WAIT_S
        with self._cond:
            while True:
                for line in self.lines[since:]:
                    m = rx.fullmatch(line)
                    if m:
                        return m
                left = deadline - time.monotonic()
                if left <= 0 or (self.proc.poll() is not None and not self._reader.is_alive()):
                    raise Failure("%s: no line matching %r within %.0f s%s (exit code %s)"
                                  % (self.name, pattern, WAIT_S,
                                     " for " + what if what else "", self.proc.poll()))
                self._cond.wait(min(left, 0.2))

    def send(self, line):
        self.proc.stdin.write((line + "\n").encode("utf-8"))
        self.proc.stdin.flush()

    def wait_exit(self):
        try:
            return self.proc.wait(timeout=WAIT_S)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not exit within %.0f s" % (self.name, WAIT_S))

    def kill(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait(timeout=WAIT_S)
        else:
            # The leader is gone; stragglers in its group go as well.
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass


def probe(bin_dir, *args, expect_rc=0):
    """Runs a one-shot x11probe command and returns its stdout lines."""
    argv = [os.path.join(bin_dir, "x11probe"), *args]
    try:
        r = subprocess.run(argv, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                           env=child_env(), timeout=WAIT_S)
    except subprocess.TimeoutExpired:
        raise Failure("x11probe %s did not finish within %.0f s" % (" ".join(args), WAIT_S))
    out = r.stdout.decode("utf-8", "replace").splitlines()
    print("[x11probe %s] rc=%d %s" % (" ".join(args), r.returncode, " | ".join(out)), flush=True)
    if r.returncode != expect_rc:
        raise Failure("x11probe %s exited with %d, expected %d; output: %s"
                      % (" ".join(args), r.returncode, expect_rc, out))
    return out


def expect_line(lines, pattern, what):
    for line in lines:
        m = re.fullmatch(pattern, line)
        if m:
            return m
    raise Failure("%s: expected a line matching %r, got %s" % (what, pattern, lines))


def process_gone(pid):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        try:
            with open("/proc/%d/stat" % pid) as f:
                if f.read().split(") ")[-1].startswith("Z"):
                    return True
        except FileNotFoundError:
            return True
        time.sleep(0.05)
    return False


def run(bin_dir, started):
    lobby_bin = os.path.join(bin_dir, "qorvane-lobby")
    probe_bin = os.path.join(bin_dir, "x11probe")
    for b in (lobby_bin, probe_bin):
        if not os.access(b, os.X_OK):
            raise Failure("missing program %s (build the targets first)" % b)

    wm = Process("watchroot", [probe_bin, "watchroot"])
    started.append(wm)
    wm.wait_for(r"ready", what="the root watcher")

    lobby = Process("lobby", [lobby_bin, "--caption", CAPTION, "--client", probe_bin,
                              "--args", "listen"], stdin=True)
    started.append(lobby)
    lobby_id = int(lobby.wait_for(r"ready (\d+)", what="the lobby window").group(1))
    client_pid = int(lobby.wait_for(r"client-started (\d+)").group(1))
    lobby.wait_for(r"client: ready", what="the probe client's window")

    print("== (a) client -> lobby", flush=True)
    mark = lobby.mark()
    out = probe(bin_dir, "post", CAPTION, "0x467")
    expect_line(out, r"found %d" % lobby_id, "find the lobby by caption")
    lobby.wait_for(r"recv 0x467 0 0", since=mark)
    mark = lobby.mark()
    probe(bin_dir, "post", CAPTION, "0x400", "7", "4294967295")
    lobby.wait_for(r"recv 0x400 7 4294967295", since=mark, what="wParam/lParam intact")

    print("== (b) unknown captions", flush=True)
    for caption in ("没有这个大厅", CAPTION[:2], CAPTION + " ", ""):
        out = probe(bin_dir, "post", caption, "0x467", expect_rc=1)
        expect_line(out, r"notfound", "caption %r" % caption)
    out = probe(bin_dir, "gone")
    expect_line(out, r"gone post=false restore=false minimize=false", "a destroyed window")

    print("== (c) lobby -> client", flush=True)
    mark = lobby.mark()
    lobby.send("post 0x303")
    lobby.wait_for(r"sent 0x303", since=mark)
    lobby.wait_for(r"client: got 0x303 0 0", since=mark)
    mark = lobby.mark()
    lobby.send("post 22")
    lobby.wait_for(r"client: got 0x16 0 0", since=mark, what="a decimal message number")
    lobby.send("bogus")
    lobby.wait_for(r"error unknown command: bogus", since=mark)

    print("== (d) restore and minimise", flush=True)
    # The probe's window came later, so it is above the lobby's.
    out = probe(bin_dir, "state", CAPTION)
    expect_line(out, r"state viewable below", "lobby window before restore")
    probe(bin_dir, "unmap", CAPTION)
    out = probe(bin_dir, "state", CAPTION)
    expect_line(out, r"state unmapped \w+", "lobby window after unmap")
    mark = wm.mark()
    out = probe(bin_dir, "restore", CAPTION)
    expect_line(out, r"done", "restore")
    wm.wait_for(r"root _NET_ACTIVE_WINDOW %d 2" % lobby_id, since=mark)
    out = probe(bin_dir, "state", CAPTION)
    expect_line(out, r"state viewable topmost", "lobby window after restore (mapped and raised)")
    mark = wm.mark()
    out = probe(bin_dir, "minimize", CAPTION)
    expect_line(out, r"done", "minimise")
    wm.wait_for(r"root WM_CHANGE_STATE %d 3" % lobby_id, since=mark)
    # Unmapping and mapping again must not cost the lobby its messages.
    mark = lobby.mark()
    probe(bin_dir, "post", CAPTION, "0x465")
    lobby.wait_for(r"recv 0x465 0 0", since=mark)

    print("== (e) client ends and starts again", flush=True)
    mark = lobby.mark()
    os.kill(client_pid, signal.SIGKILL)
    lobby.wait_for(r"client-exit -1", since=mark)
    mark = lobby.mark()
    lobby.send("post 0x16")
    lobby.wait_for(r"nowindow 0x16", since=mark)
    mark = lobby.mark()
    lobby.send("start")
    client_pid = int(lobby.wait_for(r"client-started (\d+)", since=mark).group(1))
    lobby.wait_for(r"client: ready", since=mark)
    lobby.send("post 0x400")
    lobby.wait_for(r"client: got 0x400 0 0", since=mark)

    print("== (f) quit", flush=True)
    lobby.send("quit")
    rc = lobby.wait_exit()
    if rc != 0:
        raise Failure("the lobby exited with %d" % rc)
    if not process_gone(client_pid):
        raise Failure("the client (pid %d) outlived the lobby" % client_pid)
    out = probe(bin_dir, "post", CAPTION, "0x467", expect_rc=1)
    expect_line(out, r"notfound", "the lobby's window after it quit")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin-dir", required=True, help="directory with qorvane-lobby and x11probe")
    ap.add_argument("--use-display", action="store_true",
                    help="use the current DISPLAY instead of a private Xvfb")
    opts = ap.parse_args()

    if not opts.use_display and not os.environ.get(INSIDE_XVFB):
        xvfb_run = shutil.which("xvfb-run")
        if not xvfb_run:
            print("FAIL: xvfb-run not found (package xvfb)", file=sys.stderr)
            return 1
        env = dict(os.environ, **{INSIDE_XVFB: "1"})
        argv = [xvfb_run, "-a", "-s", "-screen 0 1280x1024x24",
                sys.executable, os.path.abspath(__file__), *sys.argv[1:]]
        os.execve(xvfb_run, argv, env)
    if not os.environ.get("DISPLAY"):
        print("FAIL: no DISPLAY", file=sys.stderr)
        return 1

    # ctest and Ctrl-C end us with a signal; the finally below must still run.
    def stop(signum, frame):
        raise SystemExit(128 + signum)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGHUP, stop)

    started = []
    try:
        run(os.path.abspath(opts.bin_dir), started)
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr, flush=True)
        return 1
    finally:
        for p in reversed(started):
            p.kill()
    print("PASS: lobby link works both ways", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

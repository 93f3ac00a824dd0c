"""Helpers shared by the end-to-end tests: programs whose output is watched
line by line, one-shot x11probe commands, and running a test on a private X
server with everything it started killed on the way out."""
import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

WAIT_S = 10.0  # a wait's budget on a quiet machine; Deadline stretches it under load
INSIDE_XVFB = "QORVANE_E2E_INSIDE_XVFB"


class Failure(Exception):
    pass


class Protocol:
    """The frame's constants as the client's protocol table states them, read
    from protocol.json that qorvane-protocol-dump writes beside the programs:
    FRAME, the message ids as ID[name], the operation codes as OP[name], the
    tile flags as FLAG[name], the shared offsets as AT[name] and the lobby
    window's message numbers as LOBBY[name] (name without "kLobby")."""

    def __init__(self, data):
        self.FRAME = data["frame_size"]
        self.ID = {k[len("CMD_"):]: v for k, v in data["ids"].items()}
        self.OP = {k[len("OP_"):]: v for k, v in data["ops"].items()}
        self.FLAG = data["flags"]
        self.AT = data["offsets"]
        self.LOBBY = {k[len("kLobby"):]: v for k, v in data["LOBBY"].items()}

    def lobby_hex(self, name):
        """A lobby message number as the lobby stand-in and x11probe write it."""
        return "0x%x" % self.LOBBY[name]


def _bin_dir_from_argv():
    args = sys.argv[1:]
    for i, a in enumerate(args):
        if a == "--bin-dir" and i + 1 < len(args):
            return args[i + 1]
        if a.startswith("--bin-dir="):
            return a.split("=", 1)[1]
    return None


def load_protocol():
    """The protocol constants of the programs in --bin-dir."""
    bin_dir = _bin_dir_from_argv()
    if bin_dir is None:
        raise SystemExit("--bin-dir is needed to find protocol.json")
    path = os.path.join(os.path.abspath(bin_dir), "protocol.json")
    try:
        with open(path, encoding="utf-8") as f:
            return Protocol(json.load(f))
    except OSError as e:
        raise SystemExit("cannot read %s (build qorvane-protocol-dump): %s" % (path, e))


_slow_lock = threading.Lock()
_slow = {"at": -1e9, "factor": 1.0}


def slowness():
    """How many times slower than a quiet machine this one runs now, at least 1:
    the larger of the load per core and how little of a core a short busy loop
    gets. Read at most every two seconds."""
    with _slow_lock:
        now = time.monotonic()
        if now - _slow["at"] >= 2.0:
            load = os.getloadavg()[0] / (os.cpu_count() or 1)
            w0, c0 = time.perf_counter(), time.thread_time()
            while time.perf_counter() - w0 < 0.02:
                pass
            share = (time.thread_time() - c0) / max(time.perf_counter() - w0, 1e-6)
            _slow["factor"] = min(10.0, max(1.0, load, 1.0 / max(share, 0.1)))
            _slow["at"] = now
        return _slow["factor"]


class Deadline:
    """A budget of seconds as they pass on a quiet machine: on a loaded one it
    stretches by the most slowness seen since it began, so a wait ends a hung
    run without failing a slow one."""

    def __init__(self, seconds, start=None):
        self.seconds = seconds
        self.start = time.monotonic() if start is None else start
        self.factor = slowness()
        self.end = None  # a hard end set by cap()

    def budget(self):
        self.factor = max(self.factor, slowness())
        return self.seconds * self.factor

    def cap(self, seconds):
        """Ends the budget at the latest seconds from now, whatever the load."""
        end = time.monotonic() + seconds
        self.end = end if self.end is None else min(self.end, end)

    def left(self):
        left = self.budget() - (time.monotonic() - self.start)
        return left if self.end is None else min(left, self.end - time.monotonic())

    def passed(self):
        return self.left() <= 0


def stretched(seconds):
    """An upper bound of seconds on a quiet machine, as it stands now."""
    return seconds * slowness()


_log_lock = threading.Lock()


def log(line):
    """One whole line on stdout; reader threads print side by side."""
    with _log_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def child_env(extra=None):
    env = dict(os.environ)
    # Leak checking stays on for our code; what D-Bus and fontconfig keep
    # until exit inside Qt is suppressed.
    supp = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lsan.supp")
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + supp]))
    env.pop("QT_QPA_PLATFORM", None)  # must be xcb, whatever the caller set
    env.update(extra or {})
    return env


class Process:
    """A long-running program whose stdout lines are collected as they come."""

    def __init__(self, name, argv, stdin=False, env=None):
        self.name = name
        self.lines = []
        self._cond = threading.Condition()
        self.proc = subprocess.Popen(
            argv,
            stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            env=child_env(env),
            # Own process group: killing it also takes any client it started.
            start_new_session=True,
        )
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            log("[%s] %s" % (self.name, line))
            with self._cond:
                self.lines.append(line)
                self._cond.notify_all()
        with self._cond:
            self._cond.notify_all()

    def mark(self):
        with self._cond:
            return len(self.lines)

    def find(self, pattern, since=0, until=None):
        """The first line already seen (in since..until) fully matching the regex."""
        rx = re.compile(pattern)
        with self._cond:
            for line in self.lines[since:until]:
                m = rx.fullmatch(line)
                if m:
                    return m
        return None

    def wait_for(self, pattern, since=0, what=None, timeout=WAIT_S):
        """Waits for a line (from index since on) fully matching the regex."""
        rx = re.compile(pattern)
        deadline = Deadline(timeout)
        with self._cond:
            while True:
                for line in self.lines[since:]:
                    m = rx.fullmatch(line)
                    if m:
                        return m
                left = deadline.left()
                if left <= 0 or (self.proc.poll() is not None and not self._reader.is_alive()):
                    raise Failure("%s: no line matching %r within %.1f s%s (exit code %s)"
                                  % (self.name, pattern, deadline.budget(),
                                     " for " + what if what else "", self.proc.poll()))
                self._cond.wait(min(left, 0.2))

    def send(self, line):
        self.proc.stdin.write((line + "\n").encode("utf-8"))
        self.proc.stdin.flush()

    def wait_exit(self, timeout=WAIT_S):
        """The exit code, once the program and its output have ended."""
        timeout = stretched(timeout)
        try:
            rc = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not exit within %.0f s" % (self.name, timeout))
        # Its last lines may still be on the way through the reader.
        self._reader.join(timeout)
        return rc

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
        self._reader.join(WAIT_S)


def probe(bin_dir, *args, expect_rc=0):
    """Runs a one-shot x11probe command and returns its stdout lines."""
    argv = [os.path.join(bin_dir, "x11probe"), *args]
    timeout = stretched(WAIT_S)
    try:
        r = subprocess.run(argv, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                           env=child_env(), timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure("x11probe %s did not finish within %.0f s" % (" ".join(args), timeout))
    out = r.stdout.decode("utf-8", "replace").splitlines()
    log("[x11probe %s] rc=%d %s" % (" ".join(args), r.returncode, " | ".join(out)))
    if expect_rc is not None and r.returncode != expect_rc:
        raise Failure("x11probe %s exited with %d, expected %d; output: %s"
                      % (" ".join(args), r.returncode, expect_rc, out))
    return out


def expect_line(lines, pattern, what):
    for line in lines:
        m = re.fullmatch(pattern, line)
        if m:
            return m
    raise Failure("%s: expected a line matching %r, got %s" % (what, pattern, lines))


def maps_file(pid, path):
    """Whether the process pid has the file at path mapped (a library it loaded)."""
    try:
        with open("/proc/%d/maps" % pid) as f:
            return path in f.read()
    except OSError:
        return False


def process_gone(pid):
    deadline = Deadline(WAIT_S)
    while not deadline.passed():
        try:
            with open("/proc/%d/stat" % pid) as f:
                if f.read().split(") ")[-1].startswith("Z"):
                    return True
        except FileNotFoundError:
            return True
        time.sleep(0.05)
    return False


def scratch_dir(prefix, started):
    """A temporary folder, removed with everything else the test started."""
    path = tempfile.mkdtemp(prefix=prefix)

    class Scratch:
        def kill(self):
            shutil.rmtree(path, ignore_errors=True)
    started.append(Scratch())
    return path


def client_env(scratch, asan="detect_leaks=0", **extra):
    """The client's environment: dialogs printed, no leak report from a
    client killed at the end, its temporary files inside scratch, and the
    reason it ends printed."""
    own_tmp = tempfile.mkdtemp(prefix="tmp-", dir=scratch)
    env = {
        "QORVANE_DIALOGS": "print",
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), asan])),
        "TMPDIR": own_tmp,
        # The single-copy lock's folder: each client its own.
        "XDG_RUNTIME_DIR": own_tmp,
        "QORVANE_TRACE_END": "1",
    }
    env.update(extra)
    return env


def need_programs(*paths):
    for b in paths:
        if not os.access(b, os.X_OK):
            raise Failure("missing program %s (build the targets first)" % b)


def _group_members(pgid):
    """(pid, parent pid) of the group's running processes, zombies aside."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(") ", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[2]) == pgid and fields[0] != "Z":
            members.append((int(entry), int(fields[1])))
    return members


def _wait_group_gone(proc, timeout):
    deadline = Deadline(timeout)
    while True:
        proc.poll()  # reaps the leader, which would otherwise stay a member
        if not _group_members(proc.pid):
            return True
        if deadline.passed():
            return False
        time.sleep(0.05)  # the other members are not our children: nothing to wait() on


def _end_group(proc):
    """Ends what is left of xvfb-run's process group. The test inside goes
    first, so that it ends what it started and xvfb-run then stops its X
    server and removes its files as usual; only then does the rest get
    signals, and at last SIGKILL."""
    pgid = proc.pid
    proc.poll()
    script = os.path.abspath(sys.argv[0]).encode()
    for pid, ppid in _group_members(pgid):
        if ppid != pgid:
            continue
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if script not in f.read().split(b"\0"):
                    continue  # the X server
        except OSError:
            continue
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    if _wait_group_gone(proc, WAIT_S):
        return
    for signum in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(pgid, signum)
        except ProcessLookupError:
            return
        if _wait_group_gone(proc, WAIT_S):
            return


def _rerun_under_xvfb():
    """Runs this script again under xvfb-run and waits for it. The copy and
    the X server form their own process group, which goes with us however
    we end: xvfb-run alone would leave its X server behind when killed."""
    xvfb_run = shutil.which("xvfb-run")
    if not xvfb_run:
        print("FAIL: xvfb-run not found (package xvfb)", file=sys.stderr)
        return 1
    env = dict(os.environ, **{INSIDE_XVFB: "1"})
    argv = [xvfb_run, "-a", "-s", "-screen 0 1280x1024x24",
            sys.executable, os.path.abspath(sys.argv[0]), *sys.argv[1:]]

    def stop(signum, frame):
        raise SystemExit(128 + signum)
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, stop)
    proc = subprocess.Popen(argv, env=env, start_new_session=True)
    try:
        return proc.wait()
    finally:
        _end_group(proc)


def main_on_private_display(description, run, add_arguments=None):
    """Parses --bin-dir and --use-display, re-executes under xvfb-run unless
    told to use the current display, and calls run(opts, started); whatever
    run appended to started is killed afterwards, however run ends. run
    returns true for a pass or raises Failure."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--bin-dir", required=True, help="directory with the built programs")
    ap.add_argument("--use-display", action="store_true",
                    help="use the current DISPLAY instead of a private Xvfb")
    if add_arguments:
        add_arguments(ap)
    opts = ap.parse_args()
    opts.bin_dir = os.path.abspath(opts.bin_dir)
    # Every program the test starts draws without GL, the page program's
    # engine through Qt Quick's software renderer: whether the machine's GL
    # driver loads, and what it leaves at exit, must not decide the test.
    os.environ["QT_XCB_GL_INTEGRATION"] = "none"
    os.environ["QT_QUICK_BACKEND"] = "software"

    if not opts.use_display and not os.environ.get(INSIDE_XVFB):
        return _rerun_under_xvfb()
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
        ok = run(opts, started)
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr, flush=True)
        return 1
    finally:
        for p in reversed(started):
            p.kill()
    return 0 if ok else 1


class ClientWatch:
    """Bounded waits that fail at once when the client under the lobby ends."""

    def __init__(self, lobby, traced=None):
        self.lobby = lobby
        self.traced = traced

    def check_alive(self, when):
        m = self.lobby.find(r"client-exit (-?\d+)")
        if m:
            raise Failure("the client ended %s: %s" % (when, m.group(0)))

    def wait_until(self, test, timeout, what):
        deadline = Deadline(timeout)
        while not deadline.passed():
            r = test()
            if r:
                return r
            self.check_alive("while waiting for %s" % what)
            time.sleep(0.1)
        raise Failure("no %s within %.0f s" % (what, deadline.budget()))

    def client_sent(self, fid, at_id, test=lambda f: True):
        """The frames of id fid the client sent, as the server's trace shows them."""
        return [f for d, f in self.traced.frames() if d == "in" and f[at_id] == fid and test(f)]

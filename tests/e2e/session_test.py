#!/usr/bin/env python3
"""End-to-end test of the client's session with a game server and the lobby.

The real client (qorvane) runs on a private X server, mostly started by the
lobby stand-in (qorvane-lobby) with a lobby-style command line; a fake game
server in this script records the 272-byte frames the client sends and answers
with its own. Each case starts its own server, stand-in and client and kills
them when it ends, pass or fail; the cases are independent of each other.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    WAIT_S, Deadline, Failure, Process, load_protocol, log, main_on_private_display, need_programs,
    stretched)

PROTOCOL = load_protocol()
FRAME = PROTOCOL.FRAME
AT_ID, AT_SEAT, AT_TOKEN, AT_VALUES, AT_BODY, AT_SEQ, AT_RECON_ID = (
    PROTOCOL.AT[k] for k in ("id", "seat", "token", "values", "body", "seq", "recon_id"))
AT_LOGIN_FLAG, AT_LOGIN_NAME, AT_LOGIN_CRED = (
    PROTOCOL.AT[k] for k in ("login_flag", "login_name", "login_cred"))
LOBBY = "Vundo山庄"
USER = "user"
CRED = "cred"

ID_CONTINUE = PROTOCOL.ID["CONTINUE"]  # also what leaving the table sends
ID_LOGIN = PROTOCOL.ID["LOGIN"]
ID_OTHER_EXIT = PROTOCOL.ID["OTHER_EXIT"]
ID_KEEPALIVE = PROTOCOL.ID["KEEPALIVE"]

# The lobby window's messages as the lobby stand-in writes them.
MSG_LOGIN_PENDING, MSG_CONNECTED, MSG_LEAVE = (
    PROTOCOL.lobby_hex(k) for k in ("LoginPending", "Connected", "Leave"))

# The reply's sequence echo; the client must send it back with what follows.
SEQ = (0x12, 0x34)


# ---------------------------------------------------------------- frames

def make_frame(msg_id, seat=0, values=(0, 0, 0, 0), seq=(0, 0), text16=b""):
    f = bytearray(FRAME)
    f[AT_ID] = msg_id
    f[AT_SEAT] = seat
    for i, v in enumerate(values):
        f[AT_VALUES + 2 * i] = (v >> 8) & 0xFF
        f[AT_VALUES + 1 + 2 * i] = v & 0xFF
    f[AT_BODY:AT_BODY + len(text16)] = text16
    f[AT_SEQ], f[AT_SEQ + 1] = seq
    return bytes(f)


def login_reply(result):
    # Result in the low byte of the fourth value (byte 15), the turn
    # countdown in the low byte of the second (byte 11).
    return make_frame(ID_LOGIN, values=(0, 0x0A, 0, result), seq=SEQ)


def expected_login_frame():
    f = bytearray(FRAME)
    f[AT_ID] = ID_LOGIN
    f[AT_LOGIN_FLAG] = 1
    f[AT_LOGIN_NAME:AT_LOGIN_NAME + len(USER)] = USER.encode("ascii")
    f[AT_LOGIN_CRED:AT_LOGIN_CRED + len(CRED)] = CRED.encode("ascii")
    return bytes(f)


def describe(f):
    values = [f[AT_VALUES + 2 * i] << 8 | f[AT_VALUES + 1 + 2 * i] for i in range(4)]
    others = {k: f[k] for k in range(FRAME)
              if f[k] and k not in (AT_ID, AT_SEAT, AT_SEQ, AT_SEQ + 1)
              and not AT_VALUES <= k < AT_VALUES + 8}
    return "id=%d seat=%d values=%s seq=%02x %02x other non-zero bytes=%s" % (
        f[AT_ID], f[AT_SEAT], values, f[AT_SEQ], f[AT_SEQ + 1], others)


def expect_frame(actual, expected, what):
    if actual != expected:
        diff = ["byte %d: got %d, expected %d" % (k, actual[k], expected[k])
                for k in range(FRAME) if actual[k] != expected[k]]
        raise Failure("%s differs: %s (frame: %s)" % (what, "; ".join(diff), describe(actual)))


# ---------------------------------------------------------------- fake server

class Connection:
    """One accepted connection; a thread cuts what arrives into frames."""

    def __init__(self, server, sock, number):
        self.server = server
        self.sock = sock
        self.number = number
        self.frames = []
        self.pending = bytearray()  # the start of a frame not yet complete
        self.closed = None  # "eof" or how the connection broke
        self.closed_at = None
        # Short timeouts let the reader see a stop request.
        sock.settimeout(0.2)
        self._stop = False
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        cond = self.server.cond
        while not self._stop:
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                continue
            except OSError as e:
                with cond:
                    self.closed = "broken (%s)" % e
                    self.closed_at = time.monotonic()
                    cond.notify_all()
                log("[server#%d] connection broken: %s" % (self.number, e))
                return
            with cond:
                if not data:
                    self.closed = "eof"
                    self.closed_at = time.monotonic()
                    cond.notify_all()
                    log("[server#%d] end of stream (%d bytes of a frame left over)"
                        % (self.number, len(self.pending)))
                    return
                self.pending += data
                while len(self.pending) >= FRAME:
                    f = bytes(self.pending[:FRAME])
                    del self.pending[:FRAME]
                    self.frames.append(f)
                    log("[server#%d] frame %d: %s" % (self.number, len(self.frames), describe(f)))
                cond.notify_all()

    def send(self, frame):
        log("[server#%d] sending %s" % (self.number, describe(frame)))
        try:
            self.sock.sendall(frame)
        except OSError as e:
            raise Failure("server#%d: sending failed: %s" % (self.number, e))

    def wait_frames(self, n, what, timeout=WAIT_S, gone=None):
        """The first n frames, once that many have arrived."""
        return self.server.wait(lambda: self.frames[:n] if len(self.frames) >= n else None,
                                what, timeout, gone)

    def wait_closed(self, what, timeout=WAIT_S):
        return self.server.wait(lambda: self.closed, what, timeout)

    def stop(self):
        self._stop = True
        self._thread.join(WAIT_S)
        self.sock.close()


class FakeServer:
    def __init__(self, port=0):
        self.cond = threading.Condition()
        self.conns = []
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            self.listener.bind(("127.0.0.1", port))
            self.listener.listen(8)
        except OSError:
            self.listener.close()
            raise
        self.port = self.listener.getsockname()[1]
        self.listener.settimeout(0.2)
        self._stop = False
        self._thread = threading.Thread(target=self._accept, daemon=True)
        self._thread.start()
        log("[server] listening on 127.0.0.1:%d" % self.port)

    def _accept(self):
        while not self._stop:
            try:
                sock, peer = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            with self.cond:
                if self._stop:
                    sock.close()
                    return
                number = len(self.conns) + 1
                log("[server#%d] accepted from %s:%d" % (number, *peer))
                self.conns.append(Connection(self, sock, number))
                self.cond.notify_all()

    def wait(self, predicate, what, timeout=WAIT_S, gone=None):
        """Waits for predicate() to be true and returns it. gone() names why
        waiting is pointless (the client has ended); a little grace is left
        for what was already on its way."""
        deadline = Deadline(timeout)
        reason = None
        with self.cond:
            while True:
                r = predicate()
                if r:
                    return r
                if gone and reason is None:
                    reason = gone()
                    if reason:
                        deadline.cap(1.0)
                left = deadline.left()
                if left <= 0:
                    if reason:
                        raise Failure("server: no %s: %s" % (what, reason))
                    raise Failure("server: no %s within %.1f s" % (what, timeout))
                self.cond.wait(min(left, 0.2))

    def wait_conn(self, n, what, timeout=WAIT_S, gone=None):
        """The n-th accepted connection (1 = the first)."""
        return self.wait(lambda: self.conns[n - 1] if len(self.conns) >= n else None,
                         what, timeout, gone)

    def count(self):
        with self.cond:
            return len(self.conns)

    def kill(self):
        self._stop = True
        self._thread.join(WAIT_S)
        self.listener.close()
        with self.cond:
            conns = list(self.conns)
        for c in conns:
            c.stop()


def high_port_server():
    """A server on a port that does not fit a signed 16-bit number."""
    ports = list(range(40000, 60001))
    start = random.randrange(len(ports))
    for port in ports[start:] + ports[:start]:
        try:
            return FakeServer(port)
        except OSError:
            continue
    raise Failure("no free port in 40000..60000")


# ---------------------------------------------------------------- a case's programs

def command_line(port, caption_mode=0, lobby_caption=LOBBY, own_caption=""):
    return "%s$%s$127.0.0.1$%d$Room$0$$0$$$%d$%s$%s$0$0$" % (
        USER, CRED, port, caption_mode, lobby_caption, own_caption)


class Case:
    """What one case starts; kill() ends all of it."""

    def __init__(self, bin_dir, scratch):
        self.bin_dir = bin_dir
        self.scratch = scratch
        self.items = []
        self.client_bin = os.path.join(bin_dir, "qorvane")
        self.lobby_bin = os.path.join(bin_dir, "qorvane-lobby")
        self.probe_bin = os.path.join(bin_dir, "x11probe")

    def _keep(self, item):
        self.items.append(item)
        return item

    def tmpdir(self):
        # The client keeps its single-instance lock in its runtime folder.
        return tempfile.mkdtemp(prefix="tmp-", dir=self.scratch)

    def client_env(self, tmpdir):
        return {
            "QORVANE_DIALOGS": "print",
            "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])),
            "TMPDIR": tmpdir,
            # The single-copy lock's folder (mkdtemp makes it the user's own).
            "XDG_RUNTIME_DIR": tmpdir,
            # Says on stderr why the client ended, for the log of a failure.
            "QORVANE_TRACE_END": "1",
        }

    def server(self, port=0):
        return self._keep(FakeServer(port))

    def high_port_server(self):
        return self._keep(high_port_server())

    def watchroot(self):
        wm = self._keep(Process("watchroot", [self.probe_bin, "watchroot"]))
        wm.wait_for(r"ready", what="the root watcher")
        return wm

    def lobby(self, caption, line, tmpdir):
        """The stand-in, once it has started the client: (process, window id, client pid)."""
        # --debug: the cases post lobby messages of their own choosing.
        lobby = self._keep(Process("lobby", [self.lobby_bin, "--debug", "--caption", caption,
                                             "--client", self.client_bin, "--args", line],
                                   stdin=True, env=self.client_env(tmpdir)))
        lobby_id = int(lobby.wait_for(r"ready (\d+)", what="the lobby window").group(1))
        pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
        return lobby, lobby_id, pid

    def client(self, args, tmpdir, name="client"):
        """The client run on its own, without a lobby."""
        return self._keep(Process(name, [self.client_bin, *args], env=self.client_env(tmpdir)))

    def kill(self):
        for item in reversed(self.items):
            try:
                item.kill()
            except Exception as e:  # the rest must still go
                log("cleanup: %s" % e)


def client_gone_under(lobby, since=0):
    def gone():
        m = lobby.find(r"client-exit (-?\d+)", since)
        return "the client ended: %s" % m.group(0) if m else None
    return gone


def client_gone(proc):
    def gone():
        rc = proc.proc.poll()
        return "the client ended with code %d" % rc if rc is not None else None
    return gone


def logged_in(case):
    """Stand-in, client and server up to an accepted login: (server, conn, lobby, pid)."""
    server = case.server()
    lobby, _, pid = case.lobby(LOBBY, command_line(server.port), case.tmpdir())
    gone = client_gone_under(lobby)
    conn = server.wait_conn(1, "connection from the client", gone=gone)
    first = conn.wait_frames(1, "login frame", gone=gone)[0]
    if first[AT_ID] != ID_LOGIN:
        raise Failure("the first frame is not a login: %s" % describe(first))
    mark = lobby.mark()
    conn.send(login_reply(1))
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice after the login reply")
    return server, conn, lobby, pid


def run_tool(argv):
    """A one-shot X tool's output, read as UTF-8."""
    try:
        r = subprocess.run(argv, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=WAIT_S,
                           env=dict(os.environ, LC_ALL="C.UTF-8"))
    except subprocess.TimeoutExpired:
        raise Failure("%s did not finish within %.0f s" % (argv[0], WAIT_S))
    if r.returncode != 0:
        raise Failure("%s exited with %d" % (" ".join(argv), r.returncode))
    return r.stdout.decode("utf-8", "replace")


def next_frame_not_keepalive(conn, after, what, gone=None):
    """The first frame past index after that is not a keep-alive (which may
    come at any time once logged in)."""
    def pick():
        for f in conn.frames[after:]:
            if f[AT_ID] != ID_KEEPALIVE:
                return f
        return None
    return conn.server.wait(pick, what, gone=gone)


# ---------------------------------------------------------------- the cases

def test_empty_command_line(case):
    client = case.client([], case.tmpdir())
    rc = client.wait_exit()
    if not client.find("dialog\t警告\t本游戏需从游戏大厅中启动！"):
        raise Failure("no start-from-the-lobby warning; output: %s" % client.lines)
    if rc != 0:
        raise Failure("exit code %d, expected 0" % rc)


def test_login(case):
    server = case.server()
    lobby, _, _ = case.lobby(LOBBY, command_line(server.port), case.tmpdir())
    gone = client_gone_under(lobby)
    conn = server.wait_conn(1, "connection from the client", gone=gone)
    first = conn.wait_frames(1, "login frame", gone=gone)[0]
    expect_frame(first, expected_login_frame(), "the login frame")
    lobby.wait_for(r"recv %s 0 0" % MSG_LOGIN_PENDING, what="the login-pending notice")
    with server.cond:
        extra = (len(conn.frames) - 1, len(conn.pending))
    if extra != (0, 0):
        raise Failure("before the reply the client sent %d more frame(s) and %d more byte(s)"
                      " after the login frame" % extra)

    mark = lobby.mark()
    sent_at = time.monotonic()
    conn.send(login_reply(1))
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice")
    # The keep-alive timer runs at 5 s.
    second = conn.wait_frames(2, "keep-alive", timeout=7.0 - (time.monotonic() - sent_at),
                              gone=gone)[1]
    if second[AT_ID] != ID_KEEPALIVE:
        raise Failure("the frame after the login is not a keep-alive: %s" % describe(second))
    if any(second[AT_VALUES:AT_VALUES + 8]):
        raise Failure("keep-alive values not 0: %s" % describe(second))
    if (second[AT_SEQ], second[AT_SEQ + 1]) != SEQ:
        raise Failure("keep-alive does not echo the sequence %02x %02x: %s" % (*SEQ, describe(second)))


def test_refused_login(case):
    wm = case.watchroot()
    server = case.server()
    lobby, lobby_id, _ = case.lobby(LOBBY, command_line(server.port), case.tmpdir())
    gone = client_gone_under(lobby)
    conn = server.wait_conn(1, "connection from the client", gone=gone)
    conn.wait_frames(1, "login frame", gone=gone)
    mark, wm_mark = lobby.mark(), wm.mark()
    conn.send(login_reply(3))
    lobby.wait_for(r"recv %s 0 0" % MSG_LOGIN_PENDING, since=mark, what="the notice after the refusal")
    wm.wait_for(r"root _NET_ACTIVE_WINDOW %d 2" % lobby_id, since=wm_mark,
                what="the lobby window restored after the refusal")
    code = lobby.wait_for(r"client-exit (-?\d+)", since=mark, what="the client's end").group(1)
    if code != "0":
        raise Failure("the client exited with %s, expected 0" % code)


def test_lobby_leave_and_reconnect(case):
    server, conn, lobby, _ = logged_in(case)
    gone = client_gone_under(lobby)
    after = len(conn.frames)
    mark = lobby.mark()
    lobby.send("post %s" % MSG_LEAVE)
    lobby.wait_for(r"sent %s" % MSG_LEAVE, since=mark, what="posting the leave message to the client")
    leave = next_frame_not_keepalive(conn, after, "leave frame", gone=gone)
    expect_frame(leave, make_frame(ID_CONTINUE, seat=0), "the leave frame")
    how = conn.wait_closed("close of the connection after leaving")
    if how != "eof":
        raise Failure("the connection was not closed cleanly: %s" % how)

    mark = lobby.mark()
    lobby.send("post %s" % MSG_LOGIN_PENDING)
    lobby.wait_for(r"sent %s" % MSG_LOGIN_PENDING, since=mark, what="posting the connect message to the client")
    conn2 = server.wait_conn(2, "second connection after %s" % MSG_LOGIN_PENDING, gone=gone)
    first = conn2.wait_frames(1, "login frame on the second connection", gone=gone)[0]
    if first[AT_ID] != ID_LOGIN:
        raise Failure("the first frame of the second connection is not a login: %s" % describe(first))


def test_session_end(case):
    server, conn, lobby, pid = logged_in(case)
    mark = lobby.mark()
    sent_at = time.monotonic()
    conn.send(make_frame(ID_OTHER_EXIT, text16="服务器关闭".encode("gbk")))
    how = conn.wait_closed("close of the connection after the session end")
    took = conn.closed_at - sent_at
    log("closed %.2f s after the session end" % took)
    if how != "eof":
        raise Failure("the connection was not closed cleanly: %s" % how)
    if not 1.9 <= took <= stretched(5.0):
        raise Failure("the connection closed %.2f s after the session end, expected about 2 s" % took)
    # The client stays; nothing it prints should be its end.
    try:
        m = lobby.wait_for(r"client-exit (-?\d+)", since=mark, timeout=1.0)
    except Failure:
        m = None
    if m or not os.path.exists("/proc/%d" % pid):
        raise Failure("the client ended after the session end (%s)" % (m.group(0) if m else "gone"))


def test_error_end_exits_non_zero(case):
    """A frame that takes the dispatcher's trap ends the client with a
    non-zero status, so the lobby can tell it from a normal end."""
    server, conn, lobby, pid = logged_in(case)
    mark = lobby.mark()
    # Stood tiles for a seat that holds no tiles.
    bad = bytearray(make_frame(PROTOCOL.ID["TESK_CARD"], seat=2))
    bad[16] = 5
    conn.send(bytes(bad))
    code = lobby.wait_for(r"client-exit (-?\d+)", since=mark, what="the client's end").group(1)
    if code == "0":
        raise Failure("the client ended on an error with status 0")


def test_second_instance(case):
    server = case.server()
    line = command_line(server.port)
    tmpdir = case.tmpdir()
    lobby, _, _ = case.lobby(LOBBY, line, tmpdir)
    gone = client_gone_under(lobby)
    conn = server.wait_conn(1, "connection from the first client", gone=gone)
    conn.wait_frames(1, "login frame of the first client", gone=gone)

    second = case.client([line], tmpdir, name="second")
    rc = second.wait_exit()
    if not second.find("dialog\t警告\tQorvane游戏已经运行！"):
        raise Failure("no already-running warning; output: %s" % second.lines)
    if rc != 0:
        raise Failure("the second instance exited with %d, expected 0" % rc)
    if server.count() != 1:
        raise Failure("the second instance connected to the server")


def test_caption_mode(case):
    lobby_caption, own = "大厅甲", "我的桌子"
    server = case.server()
    line = command_line(server.port, caption_mode=1, lobby_caption=lobby_caption, own_caption=own)
    lobby, _, pid = case.lobby(lobby_caption, line, case.tmpdir())
    gone = client_gone_under(lobby)

    conn = server.wait_conn(1, "connection from the client", gone=gone)
    first = conn.wait_frames(1, "login frame", gone=gone)[0]
    if first[AT_ID] != ID_LOGIN:
        raise Failure("the first frame is not a login: %s" % describe(first))

    # The caption is set during start-up, well before the login goes out, so
    # one look suffices. No window manager: the client's window is a child of
    # the root.
    rx = re.compile(r'\s*(0x[0-9a-f]+) "%s":' % re.escape(own))
    out = run_tool(["xwininfo", "-root", "-tree"]).splitlines()
    found = [int(m.group(1), 16) for m in map(rx.match, out) if m]
    if not found:
        raise Failure("no window has the caption %r" % own)
    owners = [run_tool(["xprop", "-id", str(w), "_NET_WM_PID"]).strip() for w in found]
    log("captioned %r: %s" % (own, ", ".join("0x%x (%s)" % wo for wo in zip(found, owners))))
    if not any(o.endswith("= %d" % pid) for o in owners):
        raise Failure("windows captioned %r belong to %s, not the client (pid %d)" % (own, owners, pid))

    mark = lobby.mark()
    conn.send(login_reply(1))
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark,
                   what="the connected notice to the lobby %r" % lobby_caption)


def test_high_port(case):
    server = case.high_port_server()
    lobby, _, _ = case.lobby(LOBBY, command_line(server.port), case.tmpdir())
    gone = client_gone_under(lobby)
    conn = server.wait_conn(1, "connection to port %d" % server.port, gone=gone)
    first = conn.wait_frames(1, "login frame", gone=gone)[0]
    expect_frame(first, expected_login_frame(), "the login frame")


def test_spectator_line(case):
    server = case.server()
    line = "%s$%s$127.0.0.1$%d$Room$12345" % (USER, CRED, server.port)
    client = case.client([line], case.tmpdir())
    gone = client_gone(client)
    conn = server.wait_conn(1, "connection from the client", gone=gone)
    first = conn.wait_frames(1, "login frame", gone=gone)[0]
    expect_frame(first, expected_login_frame(), "the login frame")


CASES = [
    test_empty_command_line,
    test_login,
    test_refused_login,
    test_lobby_leave_and_reconnect,
    test_session_end,
    test_error_end_exits_non_zero,
    test_second_instance,
    test_caption_mode,
    test_high_port,
    test_spectator_line,
]


class Scratch:
    """The temp folders of all cases; removed once everything has ended."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="qorvane-e2e-")

    def kill(self):
        shutil.rmtree(self.path, ignore_errors=True)


def run_cases(opts, started, cases, make_case, title):
    """Runs the chosen cases, each with its own programs, and reports them."""
    bin_dir = opts.bin_dir
    need_programs(*(os.path.join(bin_dir, p) for p in ("qorvane", "qorvane-lobby", "x11probe")))
    scratch = Scratch()
    started.append(scratch)
    chosen = [c for c in cases if not opts.case or any(k in c.__name__ for k in opts.case)]
    if not chosen:
        raise Failure("no case matches %s" % opts.case)

    failed = []
    for fn in chosen:
        log("== %s" % fn.__name__)
        case = make_case(bin_dir, scratch.path)
        started.append(case)
        try:
            fn(case)
            log("-- PASS %s" % fn.__name__)
        except Failure as e:
            failed.append(fn.__name__)
            log("-- FAIL %s: %s" % (fn.__name__, e))
        except Exception:
            failed.append(fn.__name__)
            log("-- FAIL %s: unexpected error\n%s" % (fn.__name__, traceback.format_exc()))
        finally:
            case.kill()
            started.remove(case)

    log("%d of %d cases passed" % (len(chosen) - len(failed), len(chosen)))
    if failed:
        print("FAIL: %s" % ", ".join(failed), file=sys.stderr, flush=True)
        return False
    log("PASS: %s" % title)
    return True


def run(opts, started):
    return run_cases(opts, started, CASES, Case, "session cases")


def main():
    def add(ap):
        ap.add_argument("--case", action="append",
                        help="run only the cases whose name contains this (repeatable)")
    return main_on_private_display(__doc__.splitlines()[0], run, add)


if __name__ == "__main__":
    sys.exit(main())

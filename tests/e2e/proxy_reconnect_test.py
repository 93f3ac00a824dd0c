#!/usr/bin/env python3
"""End-to-end test of the client's SOCKS5 connection and of its reconnecting.

The real client (qorvane) runs on a private X server, started by the lobby
stand-in (qorvane-lobby). A fake SOCKS5 proxy in this script records every
byte the client sends, answers the negotiation and then plays the game server
itself; for reconnecting, a fake game server drops the client and waits for it
to come back. Each case starts its own servers, stand-in and client and kills
them when it ends, pass or fail; the cases are independent of each other.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    WAIT_S, Deadline, Failure, log, main_on_private_display, stretched)
# The frame layout, the case's programs and the checks on frames are the
# session test's; only the byte-level peers below are new.
from session_test import (  # noqa: E402
    AT_ID, AT_RECON_ID, AT_SEQ, CRED, FRAME, ID_CONTINUE, ID_KEEPALIVE, ID_LOGIN, LOBBY, MSG_CONNECTED, PROTOCOL,
    USER, Case,
    client_gone_under, describe, expect_frame, expected_login_frame, login_reply,
    make_frame, run_cases)

ID_RECONNECT = PROTOCOL.ID["RECONNECT"]
ID_RECONNECT_REPLY = PROTOCOL.ID["RECONNECT_REPLY"]

PROXY_USER = "pu"
PROXY_PASS = "secret"

HAND_START_SEQ = (0x33, 0x44)
RECON_ID = bytes((0x78, 0x56, 0x34, 0x12))  # 0x12345678, little-endian

KEEPALIVE_S = 5.0
FIRST_RETRY_S = 4.0  # one 1 s tick, then the 3 s retry timer
RETRY_S = 3.0


def hexs(data):
    return " ".join("%02x" % b for b in data)


# ---------------------------------------------------------------- byte-level peers

class RawConnection:
    """One accepted connection; everything that arrives is kept as it came,
    so that a negotiation can be checked byte for byte before the frames."""

    def __init__(self, server, sock, number, name):
        self.server = server
        self.sock = sock
        self.number = number
        self.name = "%s#%d" % (name, number)
        self.data = bytearray()
        self.pos = 0  # how far the checks have consumed data
        self.closed = None  # "eof" or how the connection broke
        self.closed_at = None
        self.dropped_at = None  # when we closed it ourselves
        self.accepted_at = time.monotonic()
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
                    if self.closed is None:
                        self.closed = "broken (%s)" % e
                        self.closed_at = time.monotonic()
                    cond.notify_all()
                if self.dropped_at is None:
                    log("[%s] connection broken: %s" % (self.name, e))
                return
            with cond:
                if not data:
                    self.closed = "eof"
                    self.closed_at = time.monotonic()
                    cond.notify_all()
                    log("[%s] end of stream" % self.name)
                    return
                start = len(self.data)
                self.data += data
                cond.notify_all()
            if len(data) < 64:
                log("[%s] received %s" % (self.name, hexs(data)))
            else:
                log("[%s] received %d bytes (offset %d)" % (self.name, len(data), start))

    def send(self, data, what):
        log("[%s] sending %s: %s" % (self.name, what,
                                     describe(data) if len(data) == FRAME else hexs(data)))
        try:
            self.sock.sendall(data)
        except OSError as e:
            raise Failure("%s: sending %s failed: %s" % (self.name, what, e))

    def expect(self, expected, what, timeout=WAIT_S, gone=None):
        """The next len(expected) bytes must be these, with nothing after them
        yet: the client has to wait for an answer before it goes on."""
        end = self.pos + len(expected)
        got = self.server.wait(lambda: bytes(self.data[self.pos:end]) if len(self.data) >= end else None,
                               "%s from the client" % what, timeout, gone)
        if len(expected) == FRAME:
            expect_frame(got, expected, what)
        elif got != expected:
            raise Failure("%s: got %s, expected %s" % (what, hexs(got), hexs(expected)))
        self.pos = end
        self.expect_quiet(0, "before the answer to the %s" % what)
        return got

    def expect_quiet(self, seconds, when):
        """Fails if bytes past what was checked arrive within seconds."""
        try:
            extra = self.server.wait(lambda: bytes(self.data[self.pos:]) if len(self.data) > self.pos else None,
                                     "bytes", seconds)
        except Failure:
            return
        raise Failure("%s: unexpected bytes from the client %s: %s"
                      % (self.name, when, hexs(extra[:32]) + (" ..." if len(extra) > 32 else "")))

    def frames(self, start):
        """The whole frames after the byte offset start."""
        with self.server.cond:
            tail = bytes(self.data[start:])
        return [tail[k:k + FRAME] for k in range(0, len(tail) - FRAME + 1, FRAME)]

    def wait_frame(self, start, index, what, timeout=WAIT_S, gone=None):
        """The index-th frame (0 = the first) after the byte offset start."""
        end = start + (index + 1) * FRAME
        return self.server.wait(lambda: bytes(self.data[end - FRAME:end]) if len(self.data) >= end else None,
                                what, timeout, gone)

    def wait_frame_where(self, start, test, what, timeout=WAIT_S, gone=None):
        """The first frame after the byte offset start for which test is true."""
        def pick():
            for f in self.frames(start):
                if test(f):
                    return f
            return None
        return self.server.wait(pick, what, timeout, gone)

    def wait_closed(self, what, timeout=WAIT_S):
        return self.server.wait(lambda: self.closed, what, timeout)

    def drop(self):
        """Closes the connection from our side, the way a server going away does."""
        log("[%s] closing the connection" % self.name)
        with self.server.cond:
            self.dropped_at = time.monotonic()
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.stop()
        return self.dropped_at

    def stop(self):
        self._stop = True
        self._thread.join(WAIT_S)
        self.sock.close()


class RawServer:
    """A listener on 127.0.0.1 whose connections are RawConnections. Its
    port may be listened on again right after it closes, though connections
    it dropped linger on it."""

    def __init__(self, name, port=0):
        self.name = name
        self.cond = threading.Condition()
        self.conns = []
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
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
        log("[%s] listening on 127.0.0.1:%d" % (name, self.port))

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
                log("[%s#%d] accepted from %s:%d" % (self.name, number, *peer))
                self.conns.append(RawConnection(self, sock, number, self.name))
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
                        raise Failure("%s: no %s: %s" % (self.name, what, reason))
                    raise Failure("%s: no %s within %.1f s" % (self.name, what, timeout))
                self.cond.wait(min(left, 0.2))

    def wait_conn(self, n, what, timeout=WAIT_S, gone=None):
        """The n-th accepted connection (1 = the first)."""
        return self.wait(lambda: self.conns[n - 1] if len(self.conns) >= n else None,
                         what, timeout, gone)

    def count(self):
        with self.cond:
            return len(self.conns)

    def close_listener(self):
        """Stops listening; the connections stay as they are."""
        if self._stop:
            return
        self._stop = True
        self._thread.join(WAIT_S)
        self.listener.close()
        log("[%s] no longer listening on port %d" % (self.name, self.port))

    def kill(self):
        self.close_listener()
        with self.cond:
            conns = list(self.conns)
        for c in conns:
            c.stop()


class DeadPort:
    """A port bound but not listened on: connecting is refused, and nobody
    else can take the port while the case runs."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.port = self.sock.getsockname()[1]

    def kill(self):
        self.sock.close()


# ---------------------------------------------------------------- a case's programs

def command_line(host, port, proxy_kind=0, proxy_host="", proxy_port=0, proxy_user="", proxy_pass=""):
    fields = [USER, CRED, host, str(port), "Room", str(proxy_kind), proxy_host, str(proxy_port),
              proxy_user, proxy_pass, "0", LOBBY, "", "0", "0"]
    return "$".join(fields) + "$"


def proxy_line(proxy_port, host="10.1.2.3", port=8000, user=PROXY_USER, password=PROXY_PASS):
    return command_line(host, port, 5, "127.0.0.1", proxy_port, user, password)


class PeerCase(Case):
    def raw_server(self, name, port=0):
        return self._keep(RawServer(name, port))

    def dead_port(self):
        return self._keep(DeadPort())

    def start(self, line):
        """The stand-in, once it has started the client: (stand-in, gone, client pid)."""
        lobby, _, pid = self.lobby(LOBBY, line, self.tmpdir())
        return lobby, client_gone_under(lobby), pid


def expect_still_running(lobby, since, what, pid=None, watch_s=0.0):
    """No end of the client since the mark, watching watch_s more for a late one."""
    try:
        m = lobby.wait_for(r"client-exit (-?\d+)", since=since, timeout=watch_s)
    except Failure:
        m = None
    if m or (pid and not os.path.exists("/proc/%d" % pid)):
        raise Failure("the client ended %s (%s)" % (what, m.group(0) if m else "gone"))


def expect_dialog(lobby, text, since, what, timeout=WAIT_S):
    return lobby.wait_for(r"client: dialog\t[^\t]*\t%s" % text, since=since, what=what, timeout=timeout)


def socks_connect_reply_in_two_pieces(conn, gone):
    """Sends a bound address reply split after its third byte; the client
    must not take the first piece for the whole reply."""
    reply = bytes.fromhex("05000001" "00000000" "0000")
    conn.send(reply[:3], "the first 3 bytes of the connect reply")
    conn.expect_quiet(0.5, "after only 3 bytes of the connect reply")
    if gone():
        raise Failure(gone())
    conn.send(reply[3:], "the other 7 bytes of the connect reply")


def keepalive_after(conn, start, what, timeout, gone):
    return conn.wait_frame_where(start, lambda f: f[AT_ID] == ID_KEEPALIVE, what, timeout, gone)


# ---------------------------------------------------------------- the cases

def test_socks5_user_password(case):
    proxy = case.raw_server("proxy")
    lobby, gone, _ = case.start(proxy_line(proxy.port))
    conn = proxy.wait_conn(1, "connection from the client", gone=gone)

    conn.expect(bytes.fromhex("05020002"), "greeting", gone=gone)
    conn.send(bytes.fromhex("0502"), "the choice of user and password")
    auth = (b"\x01" + bytes((len(PROXY_USER),)) + PROXY_USER.encode()
            + bytes((len(PROXY_PASS),)) + PROXY_PASS.encode())
    conn.expect(auth, "user and password request", gone=gone)
    conn.send(bytes.fromhex("0100"), "the accepted user and password")
    conn.expect(bytes.fromhex("050100010a0102031f40"), "connect request to 10.1.2.3:8000", gone=gone)

    mark = lobby.mark()
    socks_connect_reply_in_two_pieces(conn, gone)
    login_at = conn.pos
    conn.expect(expected_login_frame(), "login frame after the connect reply", gone=gone)
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice after the connect reply")

    # Now the proxy is the game server.
    mark = lobby.mark()
    sent_at = time.monotonic()
    conn.send(login_reply(1), "the login reply")
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice after the login reply")
    ka = keepalive_after(conn, login_at + FRAME, "keep-alive through the proxy",
                         KEEPALIVE_S + 2.0 - (time.monotonic() - sent_at), gone)
    log("keep-alive through the proxy: %s" % describe(ka))
    expect_still_running(lobby, mark, "after the login reply through the proxy")


def test_socks5_host_name(case):
    proxy = case.raw_server("proxy")
    lobby, gone, _ = case.start(proxy_line(proxy.port, host="game.example", port=50000))
    conn = proxy.wait_conn(1, "connection from the client", gone=gone)

    conn.expect(bytes.fromhex("05020002"), "greeting", gone=gone)
    conn.send(bytes.fromhex("0500"), "the choice of no authentication")
    name = b"game.example"
    conn.expect(bytes.fromhex("05010003") + bytes((len(name),)) + name + bytes.fromhex("c350"),
                "connect request to game.example:50000", gone=gone)
    mark = lobby.mark()
    conn.send(bytes.fromhex("05000001000000000000"), "the connect reply")
    conn.expect(expected_login_frame(), "login frame after the connect reply", gone=gone)
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice after the connect reply")


def test_socks5_refused(case):
    proxy = case.raw_server("proxy")
    lobby, gone, pid = case.start(proxy_line(proxy.port))
    conn = proxy.wait_conn(1, "connection from the client", gone=gone)

    conn.expect(bytes.fromhex("05020002"), "greeting", gone=gone)
    mark = lobby.mark()
    conn.send(bytes.fromhex("05ff"), "no acceptable method")
    expect_dialog(lobby, "请求代理失败！", mark, "the proxy-refused dialog")
    how = conn.wait_closed("close of the connection to the proxy after the refusal")
    if how != "eof":
        raise Failure("the connection to the proxy was not closed cleanly: %s" % how)
    if len(conn.data) != conn.pos:
        raise Failure("after the refusal the client sent %s" % hexs(conn.data[conn.pos:]))
    expect_still_running(lobby, mark, "after the proxy's refusal", pid, watch_s=1.0)


def test_socks5_proxy_down(case):
    dead = case.dead_port()
    lobby, _, pid = case.lobby(LOBBY, proxy_line(dead.port), case.tmpdir())
    started = time.monotonic()
    # A refused connection is known at once; the client's own give-up time
    # for a silent proxy is longer than this.
    expect_dialog(lobby, "连接代理服务器失败！", 0, "the proxy-unreachable dialog", timeout=6.0)
    log("proxy-unreachable dialog %.2f s after the client started" % (time.monotonic() - started))
    expect_still_running(lobby, 0, "after the proxy was unreachable", pid, watch_s=1.0)


def reconnect_frame():
    f = bytearray(expected_login_frame())
    f[AT_ID] = ID_RECONNECT
    f[AT_SEQ], f[AT_SEQ + 1] = HAND_START_SEQ
    f[AT_RECON_ID:AT_RECON_ID + 4] = RECON_ID
    return bytes(f)


def hand_start():
    f = bytearray(make_frame(ID_CONTINUE, seat=1, values=(0, 0, 0, 2), seq=HAND_START_SEQ))
    f[AT_RECON_ID:AT_RECON_ID + 4] = RECON_ID
    return bytes(f)


def in_a_hand(case):
    """Server, stand-in and client up to a dispatched hand start:
    (server, connection, stand-in, gone)."""
    server = case.raw_server("server")
    lobby, gone, _ = case.start(command_line("127.0.0.1", server.port))
    conn = server.wait_conn(1, "connection from the client", gone=gone)
    conn.expect(expected_login_frame(), "login frame", gone=gone)

    mark = lobby.mark()
    sent_at = time.monotonic()
    conn.send(make_frame(ID_LOGIN, values=(0, 0x0A, 0, 1), seq=(0x11, 0x22)), "the login reply")
    conn.send(hand_start(), "the hand start")
    lobby.wait_for(r"recv %s 0 0" % MSG_CONNECTED, since=mark, what="the connected notice after the login reply")
    # The keep-alive after the hand start tells it has been dispatched: it
    # echoes the hand start's sequence.
    ka = keepalive_after(conn, conn.pos, "keep-alive after the hand start",
                         KEEPALIVE_S + 2.0 - (time.monotonic() - sent_at), gone)
    if (ka[AT_SEQ], ka[AT_SEQ + 1]) != HAND_START_SEQ:
        raise Failure("the keep-alive after the hand start does not echo %02x %02x: %s"
                      % (*HAND_START_SEQ, describe(ka)))
    return server, conn, lobby, gone


def expect_reconnect(conn2, gone):
    first = conn2.wait_frame(0, 0, "first frame of the new connection", gone=gone)
    expect_frame(first, reconnect_frame(), "the reconnect frame")
    return first


def test_reconnect(case):
    server, conn, lobby, gone = in_a_hand(case)
    dropped_at = conn.drop()
    mark = lobby.mark()

    conn2 = server.wait_conn(2, "new connection after the drop", timeout=8.0, gone=gone)
    took = conn2.accepted_at - dropped_at
    log("new connection %.2f s after the drop" % took)
    if not 3.0 <= took <= stretched(8.0):
        raise Failure("the new connection came %.2f s after the drop, expected about %.0f s"
                      % (took, FIRST_RETRY_S))
    expect_reconnect(conn2, gone)

    sent_at = time.monotonic()
    conn2.send(make_frame(ID_RECONNECT_REPLY, values=(0, 0, 0, 1)), "the reconnect reply")
    ka = keepalive_after(conn2, FRAME, "keep-alive after the reconnect reply",
                         KEEPALIVE_S + 1.5 - (time.monotonic() - sent_at), gone)
    log("keep-alive after reconnecting: %s" % describe(ka))
    if server.count() != 2:
        raise Failure("the client opened %d connections, expected 2" % server.count())
    expect_still_running(lobby, mark, "after reconnecting")


def test_reconnect_after_a_drop_mid_frame(case):
    """The server goes away after the first part of a frame: the part must not
    keep the client from sending its reconnect frame on the new connection."""
    server, conn, lobby, gone = in_a_hand(case)
    conn.send(make_frame(ID_KEEPALIVE)[:100], "the first 100 bytes of a frame")
    time.sleep(0.3)  # let the part arrive before the connection goes
    conn.drop()
    conn2 = server.wait_conn(2, "new connection after the drop", timeout=8.0, gone=gone)
    expect_reconnect(conn2, gone)
    sent_at = time.monotonic()
    conn2.send(make_frame(ID_RECONNECT_REPLY, values=(0, 0, 0, 1)), "the reconnect reply")
    keepalive_after(conn2, FRAME, "keep-alive after the reconnect reply",
                    KEEPALIVE_S + 1.5 - (time.monotonic() - sent_at), gone)


def test_reconnect_server_down(case):
    server, conn, lobby, gone = in_a_hand(case)
    port = server.port
    dropped_at = conn.drop()
    server.close_listener()
    # The outage itself: the first try (about 4 s after the drop) must find
    # nothing listening. Nothing can be observed while the port is closed.
    time.sleep(max(0.0, dropped_at + 5.0 - time.monotonic()))
    if gone():
        raise Failure(gone())

    server2 = case.raw_server("server2", port)
    reopened_at = time.monotonic()
    conn2 = server2.wait_conn(1, "new connection after the server came back",
                              timeout=RETRY_S + 5.0, gone=gone)
    log("new connection %.2f s after the drop, %.2f s after listening again"
        % (conn2.accepted_at - dropped_at, conn2.accepted_at - reopened_at))
    expect_reconnect(conn2, gone)


CASES = [
    test_socks5_user_password,
    test_socks5_host_name,
    test_socks5_refused,
    test_socks5_proxy_down,
    test_reconnect,
    test_reconnect_after_a_drop_mid_frame,
    test_reconnect_server_down,
]


def run(opts, started):
    return run_cases(opts, started, CASES, PeerCase, "proxy and reconnect cases")


def main():
    def add(ap):
        ap.add_argument("--case", action="append",
                        help="run only the cases whose name contains this (repeatable)")
    return main_on_private_display(__doc__.splitlines()[0], run, add)


if __name__ == "__main__":
    sys.exit(main())

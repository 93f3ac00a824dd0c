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
import os
import signal
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Failure, Process, expect_line, load_protocol, main_on_private_display, need_programs, probe, process_gone)

CAPTION = "测试大厅"
PROTOCOL = load_protocol()
# The lobby window's messages as the lobby stand-in and x11probe write them.
NEW_HAND, LEAVE, CONNECTED, LOGIN_PENDING, IN_GAME = (
    PROTOCOL.lobby_hex(k) for k in ("NewHand", "Leave", "Connected", "LoginPending", "InGame"))


def run(bin_dir, started):
    lobby_bin = os.path.join(bin_dir, "qorvane-lobby")
    probe_bin = os.path.join(bin_dir, "x11probe")
    need_programs(lobby_bin, probe_bin)

    wm = Process("watchroot", [probe_bin, "watchroot"])
    started.append(wm)
    wm.wait_for(r"ready", what="the root watcher")

    # --debug: the test posts messages of its own choosing through the stand-in.
    lobby = Process("lobby", [lobby_bin, "--debug", "--caption", CAPTION, "--client", probe_bin,
                              "--args", "listen"], stdin=True)
    started.append(lobby)
    lobby_id = int(lobby.wait_for(r"ready (\d+)", what="the lobby window").group(1))
    client_pid = int(lobby.wait_for(r"client-started (\d+)").group(1))
    lobby.wait_for(r"client: ready", what="the probe client's window")

    print("== (a) client -> lobby", flush=True)
    mark = lobby.mark()
    out = probe(bin_dir, "post", CAPTION, NEW_HAND)
    expect_line(out, r"found %d" % lobby_id, "find the lobby by caption")
    lobby.wait_for(r"recv %s 0 0" % NEW_HAND, since=mark)
    mark = lobby.mark()
    probe(bin_dir, "post", CAPTION, LEAVE, "7", "4294967295")
    lobby.wait_for(r"recv %s 7 4294967295" % LEAVE, since=mark, what="wParam/lParam intact")

    print("== (b) unknown captions", flush=True)
    for caption in ("没有这个大厅", CAPTION[:2], CAPTION + " ", ""):
        out = probe(bin_dir, "post", caption, NEW_HAND, expect_rc=1)
        expect_line(out, r"notfound", "caption %r" % caption)
    out = probe(bin_dir, "gone")
    expect_line(out, r"gone post=false restore=false minimize=false", "a destroyed window")

    print("== (c) lobby -> client", flush=True)
    mark = lobby.mark()
    lobby.send("post " + CONNECTED)
    lobby.wait_for(r"sent " + CONNECTED, since=mark)
    lobby.wait_for(r"client: got %s 0 0" % CONNECTED, since=mark)
    mark = lobby.mark()
    lobby.send("post %d" % PROTOCOL.LOBBY["LoginPending"])
    lobby.wait_for(r"client: got %s 0 0" % LOGIN_PENDING, since=mark, what="a decimal message number")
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
    probe(bin_dir, "post", CAPTION, IN_GAME)
    lobby.wait_for(r"recv %s 0 0" % IN_GAME, since=mark)

    print("== (e) client ends and starts again", flush=True)
    mark = lobby.mark()
    os.kill(client_pid, signal.SIGKILL)
    lobby.wait_for(r"client-exit -1", since=mark)
    mark = lobby.mark()
    lobby.send("post " + LOGIN_PENDING)
    lobby.wait_for(r"nowindow " + LOGIN_PENDING, since=mark)
    mark = lobby.mark()
    lobby.send("start")
    client_pid = int(lobby.wait_for(r"client-started (\d+)", since=mark).group(1))
    lobby.wait_for(r"client: ready", since=mark)
    lobby.send("post " + LEAVE)
    lobby.wait_for(r"client: got %s 0 0" % LEAVE, since=mark)

    print("== (f) quit", flush=True)
    lobby.send("quit")
    rc = lobby.wait_exit()
    if rc != 0:
        raise Failure("the lobby exited with %d" % rc)
    if not process_gone(client_pid):
        raise Failure("the client (pid %d) outlived the lobby" % client_pid)
    out = probe(bin_dir, "post", CAPTION, NEW_HAND, expect_rc=1)
    expect_line(out, r"notfound", "the lobby's window after it quit")


def main():
    def run_all(opts, started):
        run(opts.bin_dir, started)
        print("PASS: lobby link works both ways", flush=True)
        return True
    return main_on_private_display(__doc__.splitlines()[0], run_all)


if __name__ == "__main__":
    sys.exit(main())

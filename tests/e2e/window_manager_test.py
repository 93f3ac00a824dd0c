#!/usr/bin/env python3
"""End-to-end test of the bar's small windows under a window manager.

The table server, the lobby stand-in and, started by it, the real client run on
a private X server with a window manager (openbox) that raises a window on a
click. Once a hand runs, each window the bar toggles (设置, 规则, 战绩, 记录,
聊天) is opened; a click into the chat box raises the table, and the window stays above it
(the window manager's stacking list, _NET_CLIENT_LIST_STACKING), so that the
next click on its button closes a window the player sees and the one after
opens it again.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs,
    scratch_dir)
from input_test import Table, click  # noqa: E402
from newcomer_test import BAR, CHAT_BOX, visible_windows  # noqa: E402
from tableserver_test import AT_ID, ID_DRAW, LOBBY, USER, command_line  # noqa: E402

SEED = 18
TURN_S = 120       # nothing plays for the player while the test looks
# Generous bounds: they only end a hung run on a loaded machine.
WAIT_S = 60


def wait_until(test, what, timeout=WAIT_S):
    deadline = Deadline(timeout)
    while True:
        value = test()
        if value:
            return value
        if deadline.passed():
            raise Failure("no %s within %.0f s" % (what, deadline.seconds))
        time.sleep(0.1)


def stacking():
    """The managed windows, bottom first."""
    r = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"],
                       capture_output=True, text=True, timeout=10)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", r.stdout)]


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p)
            for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    for tool in ("xdotool", "openbox", "xprop"):
        if not shutil.which(tool):
            raise Failure("%s is missing (scripts/setup.sh test installs it)" % tool)
    scratch = scratch_dir("qorvane-e2e-wm-", started)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or os.path.abspath("window-manager-shots")
    os.makedirs(shots, exist_ok=True)

    def shot(name):
        path = os.path.join(shots, "window-manager-%s.png" % name)
        subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
        log("screenshot %s" % path)

    wm = Process("wm", ["openbox", "--sm-disable"], env={"HOME": scratch})
    started.append(wm)
    wait_until(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                      capture_output=True, text=True).stdout.count("0x"),
               "window manager")

    server = Process("server", [
        bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
        "--hands", "0", "--think-ms", "120", "--turn-seconds", str(TURN_S),
        "--grace-seconds", "300", "--start-delay-ms", "500", "--next-hand-delay-ms", "0",
        "--ready-wait-seconds", "600", "--bot-chat-every", "0"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY,
                              "--client", bins["qorvane"], "--args", command_line(port)],
                    stdin=True, env=client_env(scratch))
    started.append(lobby)
    pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
    server.wait_for(r"table: login %s" % USER, what="the login", timeout=WAIT_S)
    lobby.wait_for(r"lobby seated", what="the lobby seeing the table", timeout=WAIT_S)
    table = Table(server)
    wait_until(lambda: any(d == "out" and f[AT_ID] == ID_DRAW for d, f in table.frames()),
               "hand dealt")
    time.sleep(2)  # the deal laid out

    def client_windows():
        if lobby.find(r"client-exit (-?\d+)"):
            raise Failure("the client ended: %s" % lobby.find(r"client-exit (-?\d+)").group(0))
        return visible_windows(pid)

    main = wait_until(client_windows, "client window on screen")
    for name in ("设置", "规则", "战绩", "记录", "聊天"):
        before = client_windows()
        click(BAR[name])
        opened = wait_until(lambda: client_windows() - before, "window opened by %s" % name)
        small = next(iter(opened))
        # The chat box is the table's: a click there raises the table.
        click((CHAT_BOX[0] + 100, CHAT_BOX[1] + 16))
        time.sleep(1)  # the window manager restacks
        order = stacking()
        tops = [w for w in order if w in main]
        if small not in order or not tops:
            raise Failure("the window manager does not list the windows: %s" % order)
        if order.index(small) < order.index(tops[-1]):
            shot("%s-buried" % name)
            raise Failure("the %s window went under the table after a click on it" % name)
        shot("%s-above" % name)
        click(BAR[name])
        wait_until(lambda: small not in client_windows(), "%s window closing" % name)
        click(BAR[name])
        wait_until(lambda: small in client_windows(), "%s window opening again" % name)
        click(BAR[name])
        wait_until(lambda: small not in client_windows(), "%s window closing again" % name)
    log("PASS: the bar's windows stay above the table a click raised")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end test of the hide-all key on a display without a window manager.

The table server (a long turn countdown, so that nothing plays for the player),
the lobby stand-in and, started by it, the real client run on a private X
server with no window manager. Once a hand runs, a click on the table and F1
hide the table: nothing iconifies it there, and nothing but the lobby brings it
back. The lobby stand-in offers 显示牌桌 while the hidden table is in a hand;
a click on it (synthetic X input, xdotool) puts the table back on screen, and
the table takes clicks again: 聊天 opens the chat history.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)
from input_test import BARE_TABLE, Table, click, screen_click, xdotool  # noqa: E402
from newcomer_test import BAR, visible_windows  # noqa: E402
from tableserver_test import AT_ID, ID_DRAW, LOBBY, USER, command_line  # noqa: E402

SEED = 18
TURN_S = 120       # nothing plays for the player while the test looks
# Generous bounds: they only end a hung run on a loaded machine.
WAIT_S = 60


def wait_until(test, what, timeout=WAIT_S):
    deadline = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("no %s within %d s" % (what, timeout))
        time.sleep(0.1)


def dealt_table(bins, scratch, started):
    """Starts the table server (a long turn countdown, no bot chat) and the
    lobby stand-in with the client, and waits until a hand is dealt. Gives the
    lobby and a function that lists the client's windows on screen (failing
    once the client has ended)."""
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

    return lobby, client_windows


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p)
            for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    if not shutil.which("xdotool"):
        raise Failure("xdotool is missing (scripts/setup.sh test installs it)")
    scratch = scratch_dir("qorvane-e2e-hide-all-", started)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or os.path.abspath("hide-all-shots")
    os.makedirs(shots, exist_ok=True)

    def shot(name):
        path = os.path.join(shots, "hide-all-%s.png" % name)
        subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
        log("screenshot %s" % path)

    lobby, client_windows = dealt_table(bins, scratch, started)

    on_screen = wait_until(client_windows, "client window on screen")
    mark = lobby.mark()
    click(BARE_TABLE)
    xdotool("key", "F1")
    wait_until(lambda: not client_windows(), "table leaving the screen after F1")
    lobby.wait_for(r"table hidden", since=mark, what="the lobby's offer to show the table",
                   timeout=WAIT_S)
    shot("hidden")
    if lobby.find(r"lobby away", since=mark):
        raise Failure("the lobby took the hidden table for a left one")
    button = None
    for line in lobby.lines[mark:]:
        parts = line.split()
        if len(parts) == 4 and parts[0] == "button" and parts[1] == "显示牌桌":
            button = (int(parts[2]), int(parts[3]))
    if button is None:
        raise Failure("the lobby offers no 显示牌桌 button")

    shown = lobby.mark()
    screen_click(*button)
    lobby.wait_for(r"table shown", since=shown, what="the table back on screen", timeout=WAIT_S)
    back = wait_until(client_windows, "client window back on screen")
    if not (back & on_screen):
        raise Failure("another window came back: %s, before %s" % (back, on_screen))
    time.sleep(1)  # drawn
    shot("shown")

    # The table takes input again: 聊天 opens the chat history.
    before = client_windows()
    click(BAR["聊天"])
    wait_until(lambda: client_windows() - before, "window opened by 聊天 after the table came back")
    shot("chat-after")
    click(BAR["聊天"])
    log("PASS: F1 hid the table, the lobby's 显示牌桌 brought it back and it takes clicks")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

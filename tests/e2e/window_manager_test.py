#!/usr/bin/env python3
"""End-to-end test of the bar's small windows under a window manager.

The table server, the lobby stand-in and, started by it, the real client run on
a private X server with a window manager (openbox) that raises a window on a
click. Once a hand runs, each window the bar toggles (设置, 规则, 战绩, 记录,
聊天) is opened; a click into the chat box raises the table, and the window stays above it
(the window manager's stacking list, _NET_CLIENT_LIST_STACKING), so that the
next click on its button closes a window the player sees and the one after
opens it again. Then Esc on the table opens the exit window (退出); a click on
the bottom panel raises the table, and the exit window stays above it too.
Last, the title bar: fast clicks on its drag bar (the button down and up with
no delay between) leave the window where it stands while the pointer moves on,
and a drag moves the window with the pointer until the button comes up.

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
    Failure, Process, log, main_on_private_display, need_programs, scratch_dir)
from hide_all_test import dealt_table, wait_until  # noqa: E402
from input_test import BARE_TABLE, click, xdotool  # noqa: E402
from newcomer_test import BAR, CHAT_BOX  # noqa: E402


def stacking():
    """The managed windows, bottom first."""
    r = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"],
                       capture_output=True, text=True, timeout=10)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", r.stdout)]


def window_place(window):
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                       capture_output=True, text=True, timeout=10)
    geo = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    return int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]) * int(geo["HEIGHT"])


def check_title_bar(main, shot):
    """Fast clicks on the drag bar leave the window be; a drag moves it."""
    table = max(main, key=lambda w: window_place(w)[2])

    def place():
        return window_place(table)[:2]

    def settled():  # the window manager has carried out the last move
        last = place()
        for _ in range(20):
            time.sleep(0.2)
            now = place()
            if now == last:
                return now
            last = now
        return last

    origin = settled()
    bar = (origin[0] + 400, origin[1] + 8)
    for n in range(20):
        xdotool("mousemove", *bar)
        time.sleep(0.1)
        xdotool("mousedown", 1, "mouseup", 1)
        time.sleep(0.2)
        xdotool("mousemove", bar[0] + 150, bar[1] + 120)
        if settled() != origin:
            shot("title-bar-click-%d" % n)
            raise Failure("after fast click %d on the title bar the window followed the pointer to %s"
                          % (n + 1, place()))
    xdotool("mousemove", *bar)
    time.sleep(0.1)
    xdotool("mousedown", 1)
    for step in range(1, 6):
        xdotool("mousemove", bar[0] + 20 * step, bar[1] + 12 * step)
        time.sleep(0.05)
    xdotool("mouseup", 1)
    moved = (origin[0] + 100, origin[1] + 60)
    if settled() != moved:
        raise Failure("a drag of (100, 60) on the title bar moved the window from %s to %s"
                      % (origin, place()))
    xdotool("mousemove", bar[0] + 300, bar[1] + 200)
    if settled() != moved:
        raise Failure("the window followed the pointer after the drag's button came up")
    log("fast clicks on the title bar leave the window; a drag moves it until the button is up")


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

    _, client_windows = dealt_table(bins, scratch, started)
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

    # Esc's exit window: the table clicked first (it takes the key), then the
    # bottom panel, which raises the table.
    before = client_windows()
    click(BARE_TABLE)
    xdotool("key", "Escape")
    opened = wait_until(lambda: client_windows() - before, "exit window opened by Esc")
    exit_window = next(iter(opened))
    click((CHAT_BOX[0] + 100, CHAT_BOX[1] + 16))
    time.sleep(1)  # the window manager restacks
    order = stacking()
    tops = [w for w in order if w in main]
    if exit_window not in order or not tops:
        raise Failure("the window manager does not list the windows: %s" % order)
    if order.index(exit_window) < order.index(tops[-1]):
        shot("exit-buried")
        raise Failure("the exit window went under the table after a click on the bottom panel")
    if exit_window not in client_windows():
        raise Failure("the exit window closed on a click on the bottom panel")
    shot("exit-above")
    check_title_bar(main, shot)
    log("PASS: the bar's windows and the exit window stay above the table a click raised;"
        " the title bar moves the window only while its button is held")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

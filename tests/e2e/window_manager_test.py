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
    log("PASS: the bar's windows and the exit window stay above the table a click raised")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end test of players leaving the table, against the local table server.

Two cases, each with its own table server (qorvane-tableserver --depart),
lobby stand-in and real client (qorvane) on a private X server:

- bot-leaves: after the first hand a bot leaves (message 21). The client must
  stay alive, switch its keep-alive on (it sends none between the seating and
  the leave), get ready, take in the newcomer the server seats at its ready and
  play the second hand to its settlement.
- player-short: after the first hand the player is short of gold (message 16,
  gold shortage). The client must show the session-end window, hang up itself
  without a leave frame, not reconnect, and keep running.
- bot-short: after the first hand a bot is short of gold (message 16, gold
  shortage) and leaves at once (message 21). The leave takes the status
  line; the shortage stays readable in the chat history (聊天, read back with
  the history's own Ctrl+C copy).
- player-short-props and bot-quits, with the props plug-in: the game ends
  right after hand 1, while its settlement still waits for the plug-in's chest
  round. The hand is still settled: the settlement window opens with its lines
  (screenshot departures-player-short.png) and, after bot-quits, the record
  file holds the hand with the totals the server settled, the player's gold
  under the table changed from what it was before the hand, and the session
  record shows hand 1 once the settlement window is closed by its close sign
  (departures-bot-quits.png); the window that says why the game is over stays
  on top of both.
- bot-quits-ok: as bot-quits, and while the chest round's pick still runs
  under the window that says the game is over, a click (XTest) at the
  window's 确定, where the row of chests lies, reaches the 确定: the window
  goes and the table with it (back to the lobby).

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Failure, Process, client_env, expect_line, log, main_on_private_display, need_programs, probe, scratch_dir)
from props_test import command_line as props_command_line, private_program_folder  # noqa: E402
from tableserver_test import (  # noqa: E402
    AT_ID, AT_SEAT, AT_VALUES, ID_CONTINUE, ID_DISCARD, ID_KEEPALIVE, ID_NAME, ID_USER_INFO, PROTOCOL, Traced,
    command_line, own_seat)

ID_USER_LEAVE = PROTOCOL.ID["USER_LEAVE"]
SEED = 7
HAND_TIMEOUT_S = 300
EXIT_WINDOW_CAPTION = "退出"
RECORD_WINDOW_CAPTION = "英雄榜"
MAIN_WINDOW_CAPTION = "^Qorvane$"
# The settlement window's size, its own seat's score lines and its close sign;
# the record window's hand numbers (window pixels).
SCORE_SIZE = (636, 451)
SCORE_LINES = (6, 74, 148, 243)
SCORE_CLOSE = (608 + 11, 8 + 10)
RECORD_NUMBERS = (6, 76, 123, 310)
# The player's gold under the table (window pixels) and the chat history's list
# in its window; the 聊天 button on the table.
OWN_GOLD = (186, 744, 74, 20)
HISTORY_LIST = (8, 16)
CHAT_BUTTON = (648 + 30, 699 + 15)
TABLE_ORIGIN = (8, 20)  # the table picture in the main window
SHORTAGE_LINE = "玩家%s金币不够，退出游戏！"
SETTLE_TIMEOUT_S = 90  # the chest round's pick, its show, and the settlement two seconds later


class Table:
    def __init__(self, server, lobby, pid, folder, shots):
        self.server, self.lobby, self.pid, self.folder, self.shots = server, lobby, pid, folder, shots


def start(opts, started, depart, hands, props=False):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values(), os.path.join(opts.bin_dir, "x11probe"))
    scratch = scratch_dir("qorvane-e2e-depart-", started)
    # The props client runs from a copy of the program folder: its record file is its own.
    folder = private_program_folder(opts.bin_dir, scratch) if props else opts.bin_dir
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", str(hands), "--depart", depart, "--think-ms", "150",
                                "--turn-seconds", "3", "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"]
                     + (["--props"] if props else []))
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    env = client_env(scratch)
    args = props_command_line(port) if props else command_line(port)
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", "Vundo山庄",
                              "--client", os.path.join(folder, "qorvane"), "--args", args], stdin=True, env=env)
    started.append(lobby)
    pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
    server.wait_for(r"table: login .*", what="the login")
    return Table(server, lobby, pid, folder, shots)


def client_alive(lobby):
    m = lobby.find(r"client-exit (-?\d+)")
    if m:
        raise Failure("the client ended: %s" % m.group(0))


def bot_leaves(opts, started):
    t = start(opts, started, "1:bot-leaves", hands=2)
    server, lobby = t.server, t.lobby
    server.wait_for(r"table: robot\d left the table", what="the bot leaving", timeout=HAND_TIMEOUT_S)
    client_alive(lobby)
    server.wait_for(r"table: seated guest1 at seat \d", what="the player's ready and the newcomer", timeout=60)
    server.wait_for(r"table: settled hand 2: .*", what="the second hand", timeout=HAND_TIMEOUT_S)
    client_alive(lobby)
    server.wait_for(r"table: session end", what="the ready after the second hand", timeout=60)

    frames = Traced(server).frames()
    out = [f for d, f in frames if d == "out"]
    seat_bit = own_seat(out)
    at_leave = next(i for i, (d, f) in enumerate(frames) if d == "out" and f[AT_ID] == ID_USER_LEAVE)
    last_seating = max(i for i, (d, f) in enumerate(frames[:at_leave]) if d == "out" and f[AT_ID] == ID_NAME)
    reseat = next(i for i, (d, f) in enumerate(frames) if i > at_leave and d == "out" and f[AT_ID] == ID_NAME)

    def sent(first, last, fid):
        return [f for d, f in frames[first:last] if d == "in" and f[AT_ID] == fid]
    if sent(last_seating, at_leave, ID_KEEPALIVE):
        raise Failure("keep-alives before the leave: the seating should have switched them off")
    if not sent(at_leave, reseat, ID_KEEPALIVE):
        raise Failure("no keep-alive between the leave and the newcomer's seating")
    readies = [f for f in sent(at_leave, len(frames), ID_CONTINUE) if f[AT_VALUES + 7] == 1]
    if len(readies) != 2:
        raise Failure("%d ready frames after the leave, expected 2" % len(readies))
    if not [f for f in sent(reseat, len(frames), ID_DISCARD) if f[AT_SEAT] == seat_bit]:
        raise Failure("the client did not play the second hand")
    if server.find(r"table: refused .*"):
        raise Failure("the server refused a frame: %s" % server.find(r"table: refused .*").group(0))
    log("PASS: a bot left, the client kept alive, took in the newcomer and played on")


def player_short(opts, started):
    t = start(opts, started, "1:player-short", hands=0)
    server, lobby = t.server, t.lobby
    at = server.mark()
    server.wait_for(r"table: the player is short of gold: the game is over", what="the gold shortage",
                    timeout=HAND_TIMEOUT_S)
    # The client hangs up itself, well before the server's 10-second backstop.
    server.wait_for(r"disconnected", since=at, what="the client hanging up", timeout=5)
    expect_line(probe(opts.bin_dir, "state", EXIT_WINDOW_CAPTION), r"state viewable topmost",
                "the session-end window on top")
    settle = time.monotonic() + 4
    while time.monotonic() < settle:
        client_alive(lobby)
        time.sleep(0.2)
    if server.find(r"connection", since=at):
        raise Failure("the client connected again after its gold shortage")
    frames = Traced(server).frames()
    notice = max(i for i, (d, f) in enumerate(frames) if d == "out" and f[AT_ID] == ID_CONTINUE)
    late = [f for d, f in frames[notice:] if d == "in"]
    if late:
        raise Failure("the client sent ids %s after the notice (no leave frame once it hung up)"
                      % [f[AT_ID] for f in late])
    if lobby.find(r"dialog\t.*"):
        raise Failure("a player got a message box: %s" % lobby.find(r"dialog\t.*").group(0))
    log("PASS: short of gold, the client showed the window, hung up and stayed")


def wait_until(lobby, test, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        r = test()
        if r:
            return r
        client_alive(lobby)
        time.sleep(0.2)
    raise Failure("no %s within %.0f s" % (what, timeout))


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=10).stdout


def window_place(window):
    """(x, y, width, height) of a window on the screen, or None."""
    v = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split() if "=" in line)
    try:
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])
    except (KeyError, ValueError):
        return None


def client_window(pid, size=None, name=None):
    """The place of the client's visible window of that size or caption, or None."""
    found = xdotool("search", "--onlyvisible", "--name", name) if name else \
        xdotool("search", "--onlyvisible", "--pid", pid)
    for w in found.split():
        place = window_place(w)
        if place and (size is None or place[2:] == size):
            return place
    return None


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    log("screenshot %s" % path)
    return path


def pixels(shot, origin, box, test):
    """How many pixels of the box (relative to origin) pass the test."""
    x, y, w, h = box
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, origin[0] + x, origin[1] + y),
                        "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=30)
    data = r.stdout
    return sum(1 for i in range(0, len(data) - 2, 3) if test(data[i], data[i + 1], data[i + 2]))


def dark(r, g, b):
    return max(r, g, b) < 90


def hand_recorded(t):
    """The record file holds hand 1: the client has settled it."""
    path = os.path.join(t.folder, "info.qv")
    return os.path.exists(path) and b"[juNum:1]" in open(path, "rb").read()


def notice_on_top(opts):
    return any(l.startswith("state viewable topmost") for l in probe(opts.bin_dir, "state", EXIT_WINDOW_CAPTION))


def settlement_shown(opts, t, name):
    """Waits for the settled hand's window over the table, with the notice above it;
    returns the screenshot and the settlement window's place."""
    wait_until(t.lobby, lambda: hand_recorded(t), SETTLE_TIMEOUT_S, "settlement of hand 1 after the game's end")
    score = wait_until(t.lobby, lambda: client_window(t.pid, size=SCORE_SIZE), 20, "settlement window")
    wait_until(t.lobby, lambda: notice_on_top(opts), 10, "session-end window above the settlement window")
    shot = screenshot(os.path.join(t.shots, "departures-%s.png" % name))
    if pixels(shot, score, SCORE_LINES, dark) < 100:
        raise Failure("the settlement window shows no lines (see %s)" % shot)
    return shot, score


def gold_crop(shot, window):
    x, y, w, h = OWN_GOLD
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, window[0] + x, window[1] + y),
                       "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=30)
    return r.stdout


def clipboard(opts):
    out = probe(opts.bin_dir, "clipboard")
    if not out or not out[0].startswith("clipboard "):
        raise Failure("x11probe read no clipboard: %s" % out)
    return out[0][len("clipboard "):]


def history_lines(opts, t, count):
    """The chat history's last lines, newest first, as the list's own copy
    (Ctrl+C on a line) hands them to the clipboard."""
    table = client_window(t.pid, name=MAIN_WINDOW_CAPTION)
    if table is None:
        raise Failure("the table is not on screen")
    xdotool("mousemove", table[0] + TABLE_ORIGIN[0] + CHAT_BUTTON[0],
            table[1] + TABLE_ORIGIN[1] + CHAT_BUTTON[1])
    time.sleep(0.3)
    xdotool("click", "1")
    talk = wait_until(t.lobby, lambda: client_window(t.pid, name="^聊天$"), 10, "chat history window")
    time.sleep(0.5)
    xdotool("mousemove", talk[0] + HISTORY_LIST[0] + 100, talk[1] + HISTORY_LIST[1] + 8)
    time.sleep(0.3)
    xdotool("click", "1")
    xdotool("key", "End")
    last = clipboard(opts)
    lines = []
    for k in range(count):
        if k:
            xdotool("key", "Up")
        xdotool("key", "ctrl+c")
        # The copy lands when the client gets to the keys; a line like the
        # one before leaves the clipboard as it was.
        deadline = time.monotonic() + 3
        line = clipboard(opts)
        while line == last and time.monotonic() < deadline:
            time.sleep(0.2)
            line = clipboard(opts)
        last = line
        lines.append(line.strip())
    return lines


def bot_short(opts, started):
    t = start(opts, started, "1:bot-short", hands=2)
    m = t.server.wait_for(r"table: (robot\d) is short of gold", what="the gold shortage", timeout=HAND_TIMEOUT_S)
    t.server.wait_for(r"table: %s left the table" % m.group(1), what="the bot leaving", timeout=10)
    client_alive(t.lobby)
    # The nickname the server gave that bot, from its record (message 20).
    frames = Traced(t.server).frames()
    bot = int(m.group(1)[len("robot"):])
    records = [f for d, f in frames if d == "out" and f[AT_ID] == ID_USER_INFO and f[AT_SEAT] == 1 << bot]
    if not records:
        raise Failure("no record of %s in the trace" % m.group(1))
    nick = bytes(records[0][16:48]).split(b"\0")[0].decode("gbk")
    time.sleep(2)  # the held leave goes once the settlement is shown
    lines = history_lines(opts, t, 8)
    screenshot(os.path.join(t.shots, "departures-bot-short.png"))
    if SHORTAGE_LINE % nick not in lines:
        raise Failure("the chat history does not say %s is short of gold: %s" % (nick, lines))
    log("PASS: a bot short of gold left; the history keeps the shortage line")


def player_short_props(opts, started):
    t = start(opts, started, "1:player-short", hands=0, props=True)
    t.server.wait_for(r"table: the player is short of gold: the game is over", what="the gold shortage",
                      timeout=HAND_TIMEOUT_S)
    settlement_shown(opts, t, "player-short")
    if not notice_on_top(opts):
        raise Failure("the session-end window went under another window")
    if t.lobby.find(r"dialog\t.*"):
        raise Failure("a player got a message box: %s" % t.lobby.find(r"dialog\t.*").group(0))
    log("PASS: short of gold during the chest round, the settlement came with its lines under the notice")


def recorded_totals(t):
    """The hand 1 totals (总分) the client wrote into its record file."""
    text = open(os.path.join(t.folder, "info.qv"), "rb").read().decode("gbk", "replace")
    section = text.split("[juNum:1]", 1)[1].split("[juNum:", 1)[0]
    return sorted(int(v) for v in re.findall(r"总分：(-?\d+)金币", section))


def bot_quits(opts, started):
    t = start(opts, started, "1:bot-quits", hands=0, props=True)
    t.server.wait_for(r"table: hand 1 .*", what="the first hand", timeout=60)
    table = wait_until(t.lobby, lambda: client_window(t.pid, name=MAIN_WINDOW_CAPTION), 20, "the table")
    time.sleep(1)  # the seats' labels are drawn
    gold_before = gold_crop(screenshot(os.path.join(t.shots, "departures-bot-quits-start.png")), table)
    m = t.server.wait_for(r"table: settled hand 1: .* totals (-?\d+) (-?\d+) (-?\d+) (-?\d+)",
                          what="the settlement of hand 1", timeout=HAND_TIMEOUT_S)
    totals = sorted(int(v) for v in m.groups())
    t.server.wait_for(r"table: robot\d quit: the game is over", what="the bot quitting", timeout=10)
    wait_until(t.lobby, lambda: client_window(t.pid, name=RECORD_WINDOW_CAPTION), 20, "session record window")
    shot, score = settlement_shown(opts, t, "bot-quits-settlement")
    if recorded_totals(t) != totals:
        raise Failure("the settled hand's totals are %s, the client recorded %s" % (totals, recorded_totals(t)))
    if gold_crop(shot, table) == gold_before:
        raise Failure("the player's gold under the table did not change with the settlement (see %s)" % shot)
    # The player closes the settlement window by its close sign and reads the record.
    xdotool("mousemove", score[0] + SCORE_CLOSE[0], score[1] + SCORE_CLOSE[1])
    time.sleep(0.3)  # the client sees the pointer arrive before the button
    xdotool("click", "1")
    wait_until(t.lobby, lambda: client_window(t.pid, size=SCORE_SIZE) is None, 10, "settlement window closing")
    record = client_window(t.pid, name=RECORD_WINDOW_CAPTION)
    if record is None:
        raise Failure("the session record window went away with the settlement window")
    shot = screenshot(os.path.join(t.shots, "departures-bot-quits.png"))
    if pixels(shot, record, RECORD_NUMBERS, dark) < 20:
        raise Failure("the session record shows no hand (see %s)" % shot)
    if not notice_on_top(opts):
        raise Failure("the session-end window went under another window")
    log("PASS: a bot quit during the chest round; the hand was settled and the record shows it")


NOTICE_SIZE = (319, 180)
NOTICE_OK = (48 + 35, 112 + 26)  # low on its 确定, where the chests lie over it
LIFTED_CAPTION = "lifted"  # the window the chest round's chests are lifted into


def state(opts, caption):
    """x11probe's state line of the window of that caption, or ''."""
    return next((l for l in probe(opts.bin_dir, "state", caption, expect_rc=None) if l.startswith("state")), "")


def bot_quits_ok(opts, started):
    t = start(opts, started, "1:bot-quits", hands=0, props=True)
    t.server.wait_for(r"table: robot\d quit: the game is over", what="the bot quitting", timeout=HAND_TIMEOUT_S)
    notice = wait_until(t.lobby, lambda: client_window(t.pid, size=NOTICE_SIZE, name="^%s$" % EXIT_WINDOW_CAPTION),
                        20, "the window that says the game is over")
    wait_until(t.lobby, lambda: state(opts, LIFTED_CAPTION).startswith("state viewable"), 10,
               "the chest round's pick under the notice")
    shot = screenshot(os.path.join(t.shots, "departures-bot-quits-pick.png"))
    xdotool("mousemove", notice[0] + NOTICE_OK[0], notice[1] + NOTICE_OK[1])
    time.sleep(0.3)  # the client sees the pointer arrive before the button
    if not state(opts, LIFTED_CAPTION).startswith("state viewable"):
        raise Failure("the pick was over before the click (see %s)" % shot)
    xdotool("click", "1")
    wait_until(t.lobby, lambda: client_window(t.pid, size=NOTICE_SIZE, name="^%s$" % EXIT_WINDOW_CAPTION) is None,
               10, "the notice answering its 确定 (see %s)" % shot)
    wait_until(t.lobby, lambda: client_window(t.pid, name=MAIN_WINDOW_CAPTION) is None, 10,
               "the table going back to the lobby")
    log("PASS: a click at the notice's 确定 during the chest round reached the 确定")


CASES = {"bot-leaves": bot_leaves, "bot-short": bot_short, "player-short": player_short,
         "player-short-props": player_short_props, "bot-quits": bot_quits,
         "bot-quits-ok": bot_quits_ok}


def run(opts, started):
    for name in opts.case or CASES:
        log("case %s" % name)
        mine = []
        try:
            CASES[name](opts, mine)
        finally:
            for p in reversed(mine):
                p.kill()
    return True


def main():
    return main_on_private_display(
        __doc__.splitlines()[0], run,
        lambda ap: ap.add_argument("--case", action="append", choices=sorted(CASES),
                                   help="run only this case (repeatable)"))


if __name__ == "__main__":
    sys.exit(main())

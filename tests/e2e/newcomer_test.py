#!/usr/bin/env python3
"""End-to-end test of a newcomer's first game, played with the mouse and keys.

The table server (bots thinking briefly, a long turn countdown so that every
answer comes from a click), the lobby stand-in and, started by it, the real
client run on a private X server without a window manager. With synthetic X
input (xdotool, through the XTest extension) the test plays three hands by
clicks: it discards by clicking the drawn tile, pengs with the peng button
when offered and passes other offers with the pass button, and presses the
start button (继续) between hands. It checks that the lobby stand-in keeps out
of the table's way, opens and closes every window of the button bar (聊天,
设置, 战绩, 记录, 规则, 退出; 隐藏 only hides the table), leaves the table
with Esc and the exit window's 确定, sees the lobby come forward, sits again
with its 进入游戏 button, leaves once more and closes the client (关闭游戏)
and the lobby (退出大厅), both ending cleanly.

Then a short second session with props on (its own table server with goods,
the lobby's props switch, the client from a private copy of the program
folder and nothing on its PATH that opens web pages): a click on the left
seat's picture, which the props plug-in draws in place of the avatar, and a
typed line with Enter whisper to that bot; the VIP panel's member link
(开通会员) cannot open and the chat history says so and names the address,
its credential left out (read back with the history's own Ctrl+C copy).

Screenshots of the table, each window and the lobby are kept in
$QORVANE_E2E_SHOTS, or else in newcomer-shots/ in the working folder.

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
    Deadline, Failure, Process, client_env, log, main_on_private_display, maps_file, need_programs, probe,
    scratch_dir)
from input_test import (  # noqa: E402
    BARE_TABLE, DRAWN_TILE, EXIT_OK, PENG_BUTTON, START_BUTTON, Table, at, click, screen_click,
    xdotool)
from props_test import command_line as props_command_line, private_program_folder  # noqa: E402
from shop_test import MEMBER_BUTTON, VIP_BADGE, button_red, count_pixels  # noqa: E402
from tableserver_test import (  # noqa: E402
    AT_BODY, AT_ID, AT_SEAT, CRED, ID, ID_CHAT, ID_CONTINUE, ID_DISCARD, ID_DRAW, ID_OFFER, ID_OPERATE,
    ID_USER_INFO, LOBBY, OP, USER, check_client_frames, command_line, own_seat, word)

SEED = 18          # the first hand offers the player a peng
TURN_S = 25        # long: every answer must come from a click
HANDS = 3
HAND_TIMEOUT_S = 240

PASS_BUTTON = (358 + 4 * 50 + 25, 461 + 35)     # Operation(4), 过
# The button bar on the table: row of 聊天 开始 设置 隐藏 over 战绩 记录 规则 退出.
BAR = {name: (648 + 70 * (k % 4) + 30, 699 + 32 * (k // 4) + 15)
       for k, name in enumerate(("聊天", "开始", "设置", "隐藏", "战绩", "记录", "规则", "退出"))}
EXIT_CANCEL = (EXIT_OK[0] + 130, EXIT_OK[1])     # the exit window's 取消 beside its 确定 (screen)
# The windows the bar opens; 隐藏 is left out: it hides the table, no window.
BAR_WINDOWS = ("聊天", "设置", "战绩", "记录", "规则", "退出")

# With props on.
GOODS = 10
ID_CHIP = ID["CHIP"]
NICKNAME_BYTES = 32         # a seat's record: the nickname first, GBK
CHAT_TEXT_BYTES = 200       # a chat message's text
WHISPERED = "hello left"
VIP = 3                     # the player's member level: the badge opens the VIP panel
# In the table picture: the left seat's picture, drawn by the props plug-in
# where the hidden avatar was (70 x 62 at (7, 15)).
LEFT_SEAT_PICTURE = (7 + 35, 15 + 31)
MEMBER_PAGE = "/chongzhi/member.php"
CHAT_BOX = (312, 732, 250, 33)  # its text is drawn in light cyan on black
CARD_SIZE = (220, 330)      # the player card a seat's picture shows under the pointer
# The chat history window's list, inside the window.
HISTORY_LIST = (8, 16)
CANNOT_OPEN = "无法打开网页，请在浏览器中打开："


def chat_text(r, g, b):
    return r < 200 and g > 200 and b > 200 and g - r > 60


def visible_windows(pid):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                       capture_output=True, text=True, timeout=10)
    return set(int(w) for w in r.stdout.split())


def geometry(window):
    r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                       capture_output=True, text=True, timeout=10)
    g = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Newcomer:
    def __init__(self, opts, started):
        self.bins_dir = opts.bin_dir
        self.bins = {p: os.path.join(opts.bin_dir, p)
                     for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
        need_programs(*self.bins.values(), os.path.join(opts.bin_dir, "x11probe"))
        if not os.path.isfile(os.path.join(opts.bin_dir, "plugin", "tools", "Sarnet.so")):
            raise Failure("the props plug-in is missing (build the target sarnet)")
        if not shutil.which("xdotool"):
            raise Failure("xdotool is missing (scripts/setup.sh test installs it)")
        self.started = started
        self.scratch = scratch_dir("qorvane-e2e-newcomer-", started)
        self.shots = os.environ.get("QORVANE_E2E_SHOTS") or os.path.abspath("newcomer-shots")
        os.makedirs(self.shots, exist_ok=True)
        self.seat = None

    # ------------------------------------------------------------ helpers

    def shot(self, name):
        path = os.path.join(self.shots, "newcomer-%s.png" % name)
        subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
        log("screenshot %s" % path)
        return path

    def last_client_pid(self):
        pids = [int(m) for m in re.findall(r"client-started (\d+)", "\n".join(self.lobby.lines))]
        return pids[-1]

    def check_alive(self, when):
        m = self.lobby.find(r"client-exit (-?\d+)")
        if m:
            raise Failure("the client ended %s: %s" % (when, m.group(0)))

    def client_sent(self, fid, since, timeout=10.0, test=lambda f: True):
        deadline = Deadline(timeout)
        while not deadline.passed():
            for d, f in self.table.frames()[since:]:
                if d == "in" and f[AT_ID] == fid and test(f):
                    return f
            self.check_alive("while waiting for a frame %d" % fid)
            time.sleep(0.1)
        raise Failure("the client sent no frame %d within %.0f s" % (fid, timeout))

    def answer(self, act, fid, since, test=lambda f: True):
        """Clicks again as a person would until the client answers: it may
        still be laying out what came before the offer."""
        for _ in range(10):
            act()
            try:
                return self.client_sent(fid, since, timeout=1.5, test=test)
            except Failure:
                pass
        return self.client_sent(fid, since, timeout=1, test=test)

    def lobby_button(self, text, since):
        """Where the stand-in last said its button stands."""
        found = None
        for line in self.lobby.lines[since:]:
            m = re.fullmatch(r"button %s (-?\d+) (-?\d+)" % re.escape(text), line)
            if m:
                found = (int(m.group(1)), int(m.group(2)))
        if not found:
            raise Failure("the lobby offers no %s button" % text)
        return found

    def main_window(self, pid):
        """The client's largest visible window: the table."""
        windows = visible_windows(pid)
        if not windows:
            return None
        return max(windows, key=lambda w: geometry(w)[2] * geometry(w)[3])

    # ------------------------------------------------------------ steps

    def start(self):
        self.server = Process("server", [
            self.bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
            "--hands", "0", "--think-ms", "120", "--turn-seconds", str(TURN_S),
            "--grace-seconds", "90", "--start-delay-ms", "500", "--next-hand-delay-ms", "0",
            "--ready-wait-seconds", "600", "--bot-chat-every", "0"])
        self.started.append(self.server)
        port = int(self.server.wait_for(r"listening (\d+)", what="the table server").group(1))
        self.lobby = Process("lobby", [self.bins["qorvane-lobby"], "--caption", LOBBY,
                                       "--client", self.bins["qorvane"], "--args", command_line(port)],
                             stdin=True, env=client_env(self.scratch))
        self.started.append(self.lobby)
        self.lobby.wait_for(r"client-started (\d+)", what="the client")
        self.server.wait_for(r"table: login %s" % USER, what="the login", timeout=20)
        self.lobby.wait_for(r"lobby seated", what="the lobby seeing the table", timeout=20)
        self.table = Table(self.server)

    def play_hand(self, hand):
        """One hand by clicks, to its settlement; returns (discards, pengs, passes)."""
        pengs = discards = passes = 0
        deadline = Deadline(HAND_TIMEOUT_S)
        discard_due = False
        settled = r"table: settled hand %d: .*" % hand
        while not self.server.find(settled):
            if deadline.passed():
                self.shot("hand-%d-stalled" % hand)
                raise Failure("hand %d did not end: %d discards, %d pengs, %d passes by click"
                              % (hand, discards, pengs, passes))
            self.check_alive("during hand %d" % hand)
            fresh = self.table.new()
            if self.seat is None:
                try:
                    self.seat = own_seat([f for d, f in self.table.frames() if d == "out"])
                except Failure:
                    time.sleep(0.1)
                    continue
            offer = None
            for d, f in fresh:
                if d != "out":
                    continue
                if f[AT_ID] == ID_DRAW and f[AT_SEAT] == self.seat:
                    discard_due = True
                if f[AT_ID] == ID_OPERATE and (f[AT_SEAT] & 0x0F) == self.seat \
                        and word(f, 0) == OP["PENG"]:
                    discard_due = True
                if f[AT_ID] == ID_OFFER and f[AT_SEAT] == self.seat:
                    offer = f
            if offer is None:
                time.sleep(0.1)
                continue
            mark = len(self.table.frames())
            flags = word(offer, 0)
            if discard_due:
                f = self.answer(lambda: click(DRAWN_TILE), ID_DISCARD, mark)
                discards += 1
                discard_due = False
                log("hand %d: discarded %#x by a click" % (hand, word(f, 3) & 0xFF))
            elif flags & OP["PENG"] and self.pengs_total == 0:
                self.shot("claim-offered")
                self.answer(lambda: click(PENG_BUTTON), ID_OPERATE, mark,
                            lambda f: word(f, 0) == OP["PENG"])
                pengs += 1
                self.pengs_total += 1
                log("hand %d: pengs by a click on 碰" % hand)
            else:
                self.answer(lambda: click(PASS_BUTTON), ID_OPERATE, mark,
                            lambda f: word(f, 0) == OP["GUO"])
                passes += 1
                log("hand %d: passes by a click on 过" % hand)
        if discards == 0:
            raise Failure("hand %d ended with no discard by click" % hand)
        return discards, pengs, passes

    def press_continue(self):
        """继续: the start button after a settlement sends the ready message."""
        mark = len(self.table.frames())
        for _ in range(5):
            click(START_BUTTON)
            try:
                return self.client_sent(ID_CONTINUE, mark, timeout=3)
            except Failure:
                pass
        raise Failure("继续 sent no ready message")

    def lobby_keeps_beside(self):
        """The stand-in covers no part of the table."""
        pid = self.last_client_pid()
        table = self.main_window(pid)
        if table is None:
            raise Failure("the table is not on screen")
        lobby = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % LOBBY],
                               capture_output=True, text=True, timeout=10).stdout.split()
        if not lobby:
            raise Failure("the lobby window is not on screen")
        t, lb = geometry(table), geometry(int(lobby[0]))
        if overlap(t, lb):
            raise Failure("the lobby %s covers the table %s" % (lb, t))
        log("the lobby %s stands beside the table %s" % (lb, t))

    def windows_settle(self, pid, still_s=3.0, timeout=20.0):
        """Waits until the client's windows stop coming and going (the
        settlement's windows follow the end of a hand after a while)."""
        deadline = Deadline(timeout)
        seen, since = visible_windows(pid), time.monotonic()
        while time.monotonic() - since < still_s:
            if deadline.passed():
                raise Failure("the client's windows keep changing")
            time.sleep(0.2)
            now = visible_windows(pid)
            if now != seen:
                seen, since = now, time.monotonic()
        return seen

    def open_and_close_the_bar_windows(self):
        pid = self.last_client_pid()
        self.windows_settle(pid)
        for name in BAR_WINDOWS:
            before = visible_windows(pid)
            click(BAR[name])
            opened = set()
            for _ in range(100):
                opened = visible_windows(pid) - before
                if opened:
                    break
                time.sleep(0.1)
            if not opened:
                # A window already open (the settlement's 战绩) closes first.
                gone = before - visible_windows(pid)
                if not gone:
                    raise Failure("%s opened no window" % name)
                click(BAR[name])
                time.sleep(0.5)
                opened = visible_windows(pid) - (before - gone)
                if not opened:
                    raise Failure("%s opened no window the second time" % name)
            time.sleep(0.5)  # drawn
            self.shot("window-%s" % name)
            if name == "退出":
                screen_click(*EXIT_CANCEL)
            else:
                click(BAR[name])
            for _ in range(100):
                if not (visible_windows(pid) & opened):
                    break
                time.sleep(0.1)
            else:
                raise Failure("%s: its window did not close" % name)
            log("%s opened and closed a window" % name)

    def start_with_props(self):
        """A second, short session with props on: its own table server with
        goods, the lobby with the props switch and the client from a private
        copy of the program folder (the plug-in beside it), with no program
        on its PATH that could open a web page."""
        scratch = scratch_dir("qorvane-e2e-newcomer-props-", self.started)
        folder = private_program_folder(self.bins_dir, scratch)
        self.server = Process("props-server", [
            self.bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
            "--hands", "0", "--think-ms", "120", "--turn-seconds", str(TURN_S),
            "--grace-seconds", "90", "--start-delay-ms", "500", "--next-hand-delay-ms", "0",
            "--ready-wait-seconds", "600", "--bot-chat-every", "0", "--props", "--goods", str(GOODS),
            "--vip", str(VIP)])
        self.started.append(self.server)
        port = int(self.server.wait_for(r"listening (\d+)", what="the props table server").group(1))
        nowhere = os.path.join(scratch, "no-browser")
        os.mkdir(nowhere)
        env = client_env(scratch, PATH=nowhere, BROWSER="", DEFAULT_BROWSER="")
        self.lobby = Process("props-lobby", [
            self.bins["qorvane-lobby"], "--caption", LOBBY, "--client", os.path.join(folder, "qorvane"),
            "--args", props_command_line(port)], stdin=True, env=env)
        self.started.append(self.lobby)
        pid = int(self.lobby.wait_for(r"client-started (\d+)", what="the client with props").group(1))
        self.server.wait_for(r"table: login %s" % USER, what="the login with props", timeout=20)
        self.table = Table(self.server)
        plugin = os.path.join(folder, "plugin", "tools", "Sarnet.so")
        deadline = Deadline(30)
        while not maps_file(pid, plugin):
            if deadline.passed():
                raise Failure("the client did not load the props plug-in")
            self.check_alive("while loading the props plug-in")
            time.sleep(0.2)
        # The default bet follows the goods list: the plug-in has the table.
        self.client_sent(ID_CHIP, 0, timeout=30)
        self.seat = own_seat([f for d, f in self.table.frames() if d == "out"])
        log("props on: the plug-in is loaded and the first bet went out")

    def nicknames(self):
        """The seats' nicknames (seat bit -> text) from the records the server sent."""
        names = {}
        for d, f in self.table.frames():
            if d == "out" and f[AT_ID] == ID_USER_INFO:
                raw = bytes(f[AT_BODY:AT_BODY + NICKNAME_BYTES]).split(b"\0")[0]
                names[f[AT_SEAT]] = raw.decode("gbk", "replace")
        return names

    def whisper_to_a_bot_with_props(self):
        """The plug-in draws the seats' pictures where the hidden avatars
        were; a click on the left seat's picture starts a whisper to its
        player, the typed line and Enter send it to that seat only."""
        pid = self.last_client_pid()
        # The pointer over the picture shows the player's card: the picture
        # stands and hands the pointer back to the client.
        before = visible_windows(pid)
        deadline = Deadline(10)
        card = set()
        while not card:
            if deadline.passed():
                self.shot("props-no-card")
                raise Failure("no player card over the left seat's picture")
            x, y = at(LEFT_SEAT_PICTURE)
            xdotool("mousemove", x, y + 3)
            time.sleep(0.1)
            xdotool("mousemove", x, y)
            time.sleep(0.4)
            card = {w for w in visible_windows(pid) - before if geometry(w)[2:] == CARD_SIZE}
        self.shot("props-seat-card")
        mark = len(self.table.frames())
        click(LEFT_SEAT_PICTURE)
        # The client takes the plug-in's click on its next tick and writes
        # the whisper's opening into the chat box.
        deadline = Deadline(10)
        while count_pixels(self.shot("props-whisper-opened"), CHAT_BOX, chat_text) < 100:
            if deadline.passed():
                raise Failure("a click on the left seat's picture wrote nothing into the chat box")
            time.sleep(0.2)
        xdotool("type", "--delay", "40", WHISPERED)
        time.sleep(0.3)
        self.shot("props-whisper-typed")
        xdotool("key", "Return")
        sent = self.client_sent(ID_CHAT, mark)
        to = word(sent, 1)
        names = self.nicknames()
        if to == 0 or to == self.seat or to not in names:
            raise Failure("the whisper went to seat bit %d; the player sits at %d, the seats are %s"
                          % (to, self.seat, sorted(names)))
        text = (USER + "对" + names[to] + "说: " + WHISPERED).encode("gbk")
        body = bytes(sent[AT_BODY:AT_BODY + CHAT_TEXT_BYTES])
        if body != text + bytes(CHAT_TEXT_BYTES - len(text)):
            raise Failure("the whisper's text was %r, expected %r"
                          % (body.rstrip(b"\0").decode("gbk", "replace"), text.decode("gbk")))
        self.server.wait_for(r"table: chat from %s kind 0 number 0" % USER, what="the whisper")
        time.sleep(0.5)
        self.shot("props-whisper-sent")
        log("a click on the left seat's picture whispered to %s (seat bit %d)" % (names[to], to))

    def clipboard(self):
        out = probe(self.bins_dir, "clipboard")
        if not out or not out[0].startswith("clipboard "):
            raise Failure("x11probe read no clipboard: %s" % out)
        return out[0][len("clipboard "):]

    def history_lines(self, pid, count):
        """The chat history's last lines, newest first, up to the sentence of
        a page that cannot open, as the list's own copy (Ctrl+C on a line)
        hands them to the clipboard."""
        talk = visible_windows(pid)
        click(BAR["聊天"])
        deadline = Deadline(10)
        while True:
            opened = [w for w in visible_windows(pid) - talk
                      if subprocess.run(["xdotool", "getwindowname", str(w)], capture_output=True,
                                        text=True, timeout=10).stdout.strip() == "聊天"]
            if opened:
                break
            if deadline.passed():
                raise Failure("聊天 opened no chat history")
            time.sleep(0.1)
        time.sleep(0.5)
        self.shot("props-chat-history")
        x, y, w, h = geometry(opened[0])
        screen_click(x + HISTORY_LIST[0] + 100, y + HISTORY_LIST[1] + 8)
        xdotool("key", "End")
        last = self.clipboard()
        lines = []
        for k in range(count):
            if k:
                xdotool("key", "Up")
            xdotool("key", "ctrl+c")
            # The copy lands when the client gets to the keys; a line like
            # the one before leaves the clipboard as it was.
            deadline = Deadline(3)
            line = self.clipboard()
            while line == last and not deadline.passed():
                time.sleep(0.2)
                line = self.clipboard()
            last = line
            lines.append(line.strip())
            if lines[-1] == CANNOT_OPEN:
                break
        click(BAR["聊天"])  # closes it again
        return lines

    def link_that_cannot_open(self):
        """The VIP panel's member link (开通会员) with no browser at hand:
        the client says it cannot open the page and names the address
        without its credential, so the player can open it elsewhere."""
        pid = self.last_client_pid()
        click(VIP_BADGE)
        member_box = (MEMBER_BUTTON[0] - 100, MEMBER_BUTTON[1] - 12, 200, 24)
        deadline = Deadline(10)
        while count_pixels(self.shot("props-vip-panel"), member_box, button_red) < 1000:
            if deadline.passed():
                raise Failure("the VIP badge opened no panel with a member button")
            time.sleep(0.3)
        click(MEMBER_BUTTON)
        time.sleep(1)
        self.shot("props-link-cannot-open")
        lines = self.history_lines(pid, 6)
        log("the chat history ends with %s" % lines)
        if CANNOT_OPEN not in lines:
            raise Failure("the chat history does not say %s: %s" % (CANNOT_OPEN, lines))
        # Newest first: what follows the sentence is the address.
        address = "".join(reversed(lines[:lines.index(CANNOT_OPEN)]))
        if not address.endswith(MEMBER_PAGE) or "://" in address:
            raise Failure("the address after %s was %r, expected the host and %s"
                          % (CANNOT_OPEN, address, MEMBER_PAGE))
        if CRED in "".join(lines):
            raise Failure("the chat history shows the credential: %s" % lines)
        self.check_alive("after the link")
        log("the member link that cannot open said so and named %s" % address)

    def leave_the_table(self):
        """Esc, then the exit window's 确定: the table leaves the screen and
        the lobby comes forward to sit again or close the client."""
        mark = self.lobby.mark()
        click(BARE_TABLE)
        xdotool("key", "Escape")
        time.sleep(1)
        self.shot("exit-window")
        screen_click(*EXIT_OK)
        self.lobby.wait_for(r"lobby away", since=mark, what="the lobby coming forward", timeout=15)
        self.check_alive("after leaving the table")
        time.sleep(0.5)
        self.shot("lobby-after-leaving")
        if self.main_window(self.last_client_pid()) is not None:
            raise Failure("the table stays on screen after leaving")
        return mark

    def sit_again(self, mark):
        enter = self.lobby_button("进入游戏", mark)
        logins = len(re.findall(r"table: login %s" % USER, "\n".join(self.server.lines)))
        seated = self.lobby.mark()
        screen_click(*enter)
        self.lobby.wait_for(r"sent 0x16", since=seated, what="the lobby's connect message")

        def logged_in_again():
            return len(re.findall(r"table: login %s" % USER, "\n".join(self.server.lines))) > logins
        deadline = Deadline(20)
        while not logged_in_again():
            if deadline.passed():
                raise Failure("进入游戏 brought no new login")
            self.check_alive("while sitting again")
            time.sleep(0.1)
        self.lobby.wait_for(r"lobby seated", since=seated, what="the table back on screen", timeout=30)
        time.sleep(3)
        self.shot("table-again")
        self.lobby_keeps_beside()

    def close_both(self, mark):
        close = self.lobby_button("关闭游戏", mark)
        ended = self.lobby.mark()
        screen_click(*close)
        code = int(self.lobby.wait_for(r"client-exit (-?\d+)", since=ended,
                                       what="the client closing", timeout=15).group(1))
        if code != 0:
            raise Failure("the client ended with %d when closed from the lobby" % code)
        self.lobby.wait_for(r"lobby no-client", since=ended)
        self.shot("lobby-client-closed")
        leave = self.lobby_button("退出大厅", ended)
        screen_click(*leave)
        rc = self.lobby.wait_exit(timeout=10)
        if rc != 0:
            raise Failure("the lobby ended with %d" % rc)
        log("the client and the lobby closed cleanly")

    def run(self):
        self.start()
        self.pengs_total = 0
        totals = [0, 0, 0]
        for hand in range(1, HANDS + 1):
            counts = self.play_hand(hand)
            totals = [a + b for a, b in zip(totals, counts)]
            time.sleep(2.5)  # the end-of-hand show, then the settlement window
            self.shot("settlement-%d" % hand)
            if hand == 1:
                self.lobby_keeps_beside()
            if hand < HANDS:
                self.press_continue()
        if self.pengs_total == 0:
            raise Failure("no claim was offered to the player: the seed no longer gives one")
        self.shot("table")
        self.open_and_close_the_bar_windows()
        check_client_frames(self.table.frames(), self.seat)
        if self.server.find(r"table: the player's time is up.*"):
            raise Failure("the server had to play for the player")

        mark = self.leave_the_table()
        self.sit_again(mark)
        mark = self.leave_the_table()
        self.close_both(mark)

        self.start_with_props()
        self.whisper_to_a_bot_with_props()
        self.link_that_cannot_open()
        log("PASS: %d discards, %d peng and %d passes by click in %d hands, the bar's windows, "
            "leaving, sitting again and closing; with props a whisper by a seat's picture and "
            "a link that cannot open" % (totals[0], totals[1], totals[2], HANDS))
        return True


def run(opts, started):
    return Newcomer(opts, started).run()


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

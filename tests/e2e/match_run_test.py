#!/usr/bin/env python3
"""End-to-end test of a whole short match: the real client against the table server's match run.

The table server runs the sample's first match once (--match-run): it
announces the run to start after a sign-up window and deals no hand before
it. The test signs up by clicks (match button, first row, sign-up button:
one message 72 on the wire), waits for the start (message 75 kind 1), which
brings the ranking button; clicking it sends message 79 for the match and
opens the ranking panel, drawn with the leader in RGB(255, 229, 0)
(screenshot match-run-ranking.png). The run lasts one hand; its end (78, 75
kind 2, 83, 89 and, for a place with a prize, 86, 91 and 95 kind 7) is
shown in the system messages and the banner (screenshot match-run-end.png).
Every match frame of the server's trace is then checked: the start named by
message 82 is the one of the sign-up reply, the start and the end; one place
(77) per hand; the final place (78) is the one the server logged.
After the end the ranking panel shows the final ranking with the own
standing (screenshot match-run-end.png); the ranking button closes it and the
match button opens the list (screenshot match-run-end-list.png): the run's
next start in the first row, the other match, which keeps starting on the
server's clock, in the second, and the card of the finished run laid over the
third row, below both (no card over either match's row), with its state line
(已结束) and its place line, which differs from its prize line (a run the
player did not play reads 未参赛 on both). The ranking button then opens the
final ranking again (screenshot match-run-end-ranking.png).
The case "room" runs the same match as a match room: a copy of the sample
whose first match has match type 2, the match id in the command line's field
16 and the server's --match-room (message 47 and the seats again before each
hand). The table shows the match strip (screenshot match-run-room.png) and the
client sends no keep-alive from a message 47 to the hand's settlement.
The case "late" lets the first start pass without a sign-up: the server puts
the run off (message 83 with the new start) and deals nothing; the first row
of the list is still the run's match, so the same clicks sign up for it (the
reply names the new start) and the run then starts.
The case "reenter" leaves the table before the run (Esc, then the exit
window's 确定) and presses the lobby stand-in's 进入游戏: the server answers the
new login at once and deals, so the table is back on screen within seconds
(the stand-in says it is seated) instead of waiting for a run of its own.
--cases picks some of them (default: run,room,late,reenter).

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    ClientWatch, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)
from match_test import (  # noqa: E402
    MATCH_BUTTON, NAME, PANEL, ROW0, SIGN, TABLE, click, in_panel, command_line, count_pixels,
    panel_brown, screenshot, strip_red)
from props_test import private_program_folder  # noqa: E402
from tableserver_test import AT_ID, ID_KEEPALIVE, ID_SETTLE, LOBBY, USER, Traced  # noqa: E402
from input_test import BARE_TABLE, EXIT_OK, click as table_click, screen_click, xdotool  # noqa: E402
from newcomer_test import BAR  # noqa: E402

RUN_ID = 101               # the sample's first match
SIGNUP_S = 40              # the sign-up window: the configuration, the list and three clicks fit
HAND_S = 300               # one hand with the client's automatic play and countdowns
RANK_BUTTON = (3, 276, 25, 33)  # below the match button (picture 512, 25 × 33)
RANK_BUTTON_AT = (3, 276)  # the button itself
STRIP = (105, 654, 814, 28)     # the match room's strip, never scaled
CASES = ("run", "room", "late", "reenter")
REENTER_S = 20             # from 进入游戏 to the table back on screen
LATE_SIGNUP_S = 15         # the window the late case lets pass before it signs up
ID_SIGNUP, ID_STATE, ID_PLACE, ID_FINAL, ID_SORT = 72, 75, 77, 78, 79
ID_LIST, ID_NEXT, ID_GOODS, ID_CHAMPION, ID_COINS, ID_PRIZE = 82, 83, 86, 89, 91, 95
ID_TABLE = 47
# The end screens, in the panel's pixels: the card lies over the third row,
# below the two matches' rows.
ROW_NAMES = ((25, 60, 175, 25), (25, 125, 175, 25))  # the first two rows' names
CARD_BAND = (31, 199, 292, 34)     # the card's red title band
CARD_STATE = (25, 213, 175, 18)    # the card's state line (已结束), white
CARD_PLACE = (111, 245, 100, 22)   # the card's place line
CARD_PRIZE = (111, 272, 100, 22)   # the card's prize line, 27 pixels below
OWN_STANDING = (486, 78, 110, 26)  # the ranking panel's own place, red


def long_at(f, at):
    return struct.unpack_from("<i", f, at)[0]


def leader_gold(r, g, b):
    return r >= 235 and 205 <= g <= 245 and b <= 60


def check_trace(frames, place):
    """The match frames both ways, in the order of the run."""
    out = [f for d, f in frames if d == "out"]
    ins = [f for d, f in frames if d == "in"]
    lists = [f for f in out if f[AT_ID] == ID_LIST]
    if not lists:
        raise Failure("no message 82")
    start = long_at(lists[0], 21)
    if long_at(lists[0], 17) != RUN_ID:
        raise Failure("message 82 lists %d first, not the run" % long_at(lists[0], 17))
    signups = [f for f in ins if f[AT_ID] == ID_SIGNUP]
    if len(signups) != 1 or long_at(signups[0], 16) != RUN_ID:
        raise Failure("expected one sign-up for %d, the client sent %s"
                      % (RUN_ID, [long_at(f, 16) for f in signups]))
    replies = [f for f in out if f[AT_ID] == ID_SIGNUP]
    if not replies or replies[0][24] != 1 or long_at(replies[0], 20) != start:
        raise Failure("the sign-up was not accepted for the listed start")
    # The other matches keep starting on the server's clock beside the run.
    states = [(f[24], long_at(f, 16), long_at(f, 20)) for f in out
              if f[AT_ID] == ID_STATE and long_at(f, 16) == RUN_ID]
    if states != [(1, RUN_ID, start), (2, RUN_ID, start)]:
        raise Failure("messages 75 (kind, id, start): %s, start %d" % (states, start))
    sorts = [f for f in ins if f[AT_ID] == ID_SORT]
    if not sorts or any(long_at(f, 16) != RUN_ID for f in sorts):
        raise Failure("the ranking button sent no message 79 for the run: %s"
                      % [long_at(f, 16) for f in sorts])
    ids = [f[AT_ID] for f in out]
    if ids.count(ID_PLACE) != 1:
        raise Failure("expected one place (77) for one hand, got %d" % ids.count(ID_PLACE))
    finals = [f for f in out if f[AT_ID] == ID_FINAL]
    if len(finals) != 1 or long_at(finals[0], 24) != place or long_at(finals[0], 20) != start:
        raise Failure("message 78 does not carry place %d of the start" % place)
    at = ids.index(ID_FINAL)
    tail = ids[at:at + 4]
    if tail != [ID_FINAL, ID_STATE, ID_NEXT, ID_CHAMPION]:
        raise Failure("the end came as %s" % tail)
    return ids[at + 4:at + 8]


def card_band(r, g, b):
    return 0xA8 <= r <= 0xD8 and 0x18 <= g <= 0x48 and 0x14 <= b <= 0x44


def name_yellow(r, g, b):
    return r >= 200 and g >= 200 and b <= 80


def white(r, g, b):
    return r >= 200 and g >= 200 and b >= 200


def card_ink(r, g, b):
    return 180 <= r <= 250 and 110 <= g <= 175 and 40 <= b <= 115


def settlement_peach(r, g, b):
    return r >= 245 and 180 <= g <= 205 and 115 <= b <= 140


def own_red(r, g, b):
    return r >= 180 and g <= 70 and b <= 70


def panel_box(box):
    return (PANEL[0] + box[0], PANEL[1] + box[1], box[2], box[3])


def ink_mask(shot, box, test):
    """The pixels of a box that pass the test, as a tuple of booleans."""
    x, y, w, h = panel_box(box)
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, TABLE[0] + x, TABLE[1] + y),
                        "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=20)
    data = r.stdout
    return tuple(test(data[i], data[i + 1], data[i + 2]) for i in range(0, len(data) - 2, 3))


def check_end_list(shot):
    """The list after the run: both matches, then the card below them."""
    for row, box in enumerate(ROW_NAMES):
        if count_pixels(shot, panel_box(box), name_yellow) < 30:
            raise Failure("no match name in row %d: the other match is missing or under the card "
                          "(see %s)" % (row + 1, shot))
    if count_pixels(shot, panel_box(CARD_BAND), card_band) < 3000:
        raise Failure("no match card over the third row (see %s)" % shot)
    if count_pixels(shot, panel_box(CARD_STATE), white) < 20:
        raise Failure("the card's state line (已结束) is empty (see %s)" % shot)
    place = ink_mask(shot, CARD_PLACE, card_ink)
    prize = ink_mask(shot, CARD_PRIZE, card_ink)
    if sum(place) < 30:
        raise Failure("the card shows no place (see %s)" % shot)
    if place == prize:
        raise Failure("the card's place and prize lines read alike: the run reads as not "
                      "played (see %s)" % shot)


def room_config(served, scratch):
    """The sample with its first match in a match room (match type 2)."""
    with open(served, "rb") as f:
        data = f.read()
    at = data.index(b'<m1 ')
    end = data.index(b'/>', at)
    tag = data[at:end]
    if tag.count(b'mtype="1"') != 1:
        raise Failure("the sample's first match has no mtype=\"1\"")
    path = os.path.join(scratch, "room", NAME)
    os.makedirs(os.path.dirname(path))
    with open(path, "wb") as f:
        f.write(data[:at] + tag.replace(b'mtype="1"', b'mtype="2"') + data[end:])
    return path


def check_room(frames):
    """No keep-alive from a message 47 until the rows that settle its hand."""
    seen = 0
    quiet = False
    for d, f in frames:
        if d == "out" and f[AT_ID] == ID_TABLE:
            quiet = True
            seen += 1
        elif d == "out" and f[AT_ID] == ID_SETTLE:
            quiet = False
        elif d == "in" and f[AT_ID] == ID_KEEPALIVE and quiet:
            raise Failure("a keep-alive after message 47 number %d" % seen)
    if seen != 1:
        raise Failure("expected one message 47 for the run's hand, got %d" % seen)


def run(opts, started):
    cases = opts.cases.split(",") if opts.cases else list(CASES)
    for c in cases:
        if c not in CASES:
            raise Failure("unknown case %s (cases: %s)" % (c, ",".join(CASES)))
    for case in cases:
        log("case %s" % case)
        one_match(opts, started, case)
        log("case %s: passed" % case)
    log("PASS: %s" % ", ".join(cases))
    return True


def sign_up_by_clicks(watch, shots, name):
    shot = os.path.join(shots, "%s-button.png" % name)
    watch.wait_until(lambda: count_pixels(screenshot(shot), MATCH_BUTTON, strip_red) >= 600, 15,
                     "the match button (see %s)" % shot)
    # The button is 33 × 41; its picture runs on to the right of it.
    click((MATCH_BUTTON[0] + 16, MATCH_BUTTON[1] + 20))
    shot = os.path.join(shots, "%s-panel.png" % name)
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, panel_brown) >= 20000, 10,
                     "the match panel (see %s)" % shot)
    click(in_panel(ROW0))
    time.sleep(0.5)
    click(in_panel(SIGN))


def one_match(opts, started, case):
    room = case == "room"
    late = case == "late"
    reenter = case == "reenter"
    need_programs(*(os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")))
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise Failure("%s is missing (scripts/setup.sh test installs it)" % tool)
    served = os.path.join(opts.bin_dir, "served", NAME)
    if not os.path.isfile(served):
        raise Failure("%s is missing (the qorvane_match_config target writes it)" % served)
    scratch = scratch_dir("qorvane-e2e-match-run-", started)
    folder = private_program_folder(opts.bin_dir, scratch)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch
    config = room_config(served, scratch) if room else served

    server = Process("server", [os.path.join(opts.bin_dir, "qorvane-tableserver"), "--port", "0",
                                "--seed", "7", "--trace", "--think-ms", "300", "--turn-seconds", "3",
                                "--grace-seconds", "90", "--start-delay-ms", "1500",
                                "--match-config", config, "--match-run",
                                "--match-signup-seconds",
                                str(LATE_SIGNUP_S if late else 600 if reenter else SIGNUP_S),
                                "--match-hands", "1",
                                *(["--match-room"] if room else [])])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    args = command_line(port)
    if room:  # field 16: the room's match
        args += "%d$" % RUN_ID
    lobby = Process("lobby", [os.path.join(opts.bin_dir, "qorvane-lobby"), "--caption", LOBBY,
                              "--client", os.path.join(folder, "qorvane"), "--args", args],
                    stdin=True, env=client_env(scratch))
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")
    server.wait_for(r"table: login %s" % USER, what="the login")
    traced = Traced(server)
    watch = ClientWatch(lobby, traced)

    if reenter:
        leave_and_enter_again(server, lobby, watch, shots)
        for p in (lobby, server):
            p.kill()
            started.remove(p)
        return
    if late:
        late_sign_up(server, watch, traced, shots)
        for p in (lobby, server):
            p.kill()
            started.remove(p)
        return
    log("sign up by clicks")
    sign_up_by_clicks(watch, shots, "match-run")
    server.wait_for(r"table: match: sign-up id=%d" % RUN_ID, what="the sign-up", timeout=10)
    if server.find(r"table: hand 1 "):
        raise Failure("a hand was dealt before the run started")

    log("the start brings the ranking button")
    server.wait_for(r"table: match: start id=%d signed up" % RUN_ID, what="the start", timeout=SIGNUP_S + 10)
    shot = os.path.join(shots, "match-run-rank-button.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), RANK_BUTTON, strip_red) >= 150, 10,
                     "the ranking button (see %s)" % shot)
    # The match panel may still be open over the table; the ranking button stands beside it.
    click((RANK_BUTTON_AT[0] + 12, RANK_BUTTON_AT[1] + 16))  # the 25 × 33 button
    watch.wait_until(lambda: watch.client_sent(ID_SORT, AT_ID), 10, "message 79")
    shot = os.path.join(shots, "match-run-ranking.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, leader_gold) >= 30, 10,
                     "the ranking with its leader's colour (see %s)" % shot)

    log("the run's hand and its end")
    m = server.wait_for(r"table: match: end id=%d place (\d+) score (-?\d+)" % RUN_ID,
                        what="the end of the run", timeout=HAND_S)
    place = int(m.group(1))

    def awarded():
        """The end's frames and the award as the prize says, once the trace holds them all."""
        prized = bool(server.find(r"table: match: prize for place %d" % place))
        award = check_trace(traced.frames(), place)
        # Every prize of the sample holds goods (jade is goods 1); coins come with the news of kind 7.
        if prized:
            if award[:1] != [ID_GOODS] or (ID_COINS in award) != (ID_PRIZE in award):
                raise Failure("place %d has a prize, but the award came as %s" % (place, award))
        elif any(i in award for i in (ID_GOODS, ID_COINS, ID_PRIZE)):
            raise Failure("place %d has no prize, but the award came as %s" % (place, award))
        return prized

    def settled():
        try:
            awarded()
            return True
        except Failure:
            return False
    watch.wait_until(settled, 20, "the end of the run in the server's trace")
    prized = awarded()
    # The client readies for the next hand after the run's settlement, whose
    # window stands over the panels until the player closes it (战绩 toggles
    # it); the end's frames came before it.
    server.wait_for(r"table: hand 2 .*", what="the hand after the run", timeout=HAND_S)
    shot = os.path.join(shots, "match-run-settlement.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, settlement_peach) >= 500, 60,
                     "the run's settlement still open as the next hand begins (see %s)" % shot)
    table_click(BAR["战绩"])
    # The ranking panel opened at the start stays open with the final ranking.
    shot = os.path.join(shots, "match-run-end.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, settlement_peach) < 500 and
                     count_pixels(shot, PANEL, leader_gold) >= 30 and
                     count_pixels(shot, panel_box(OWN_STANDING), own_red) >= 10, 60,
                     "the final ranking with the own standing (see %s)" % shot)
    end_screens(watch, shots)
    if room:
        check_room(traced.frames())
        shot = os.path.join(shots, "match-run-room.png")
        if count_pixels(screenshot(shot), STRIP, panel_brown) < 5000:
            raise Failure("no match strip on the match room's table (see %s)" % shot)
    watch.check_alive("after the run")
    log("signed up, ranked, place %d%s" % (place, " with a prize" if prized else ""))
    for p in (lobby, server):
        p.kill()
        started.remove(p)


def end_screens(watch, shots):
    """The list with the finished run's card, then the final ranking again."""
    log("the end screens")
    click((RANK_BUTTON_AT[0] + 12, RANK_BUTTON_AT[1] + 16))  # closes the ranking
    shot = os.path.join(shots, "match-run-end-closed.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, leader_gold) < 30, 10,
                     "the ranking panel closed (see %s)" % shot)
    click((MATCH_BUTTON[0] + 16, MATCH_BUTTON[1] + 20))
    shot = os.path.join(shots, "match-run-end-list.png")

    def end_list_drawn():
        # The panel grows open from its button: the card stands in place once it is whole.
        try:
            check_end_list(screenshot(shot))
            return True
        except Failure:
            return False
    try:
        watch.wait_until(end_list_drawn, 10, "the match list with the card of the run (see %s)" % shot)
    except Failure:
        check_end_list(shot)  # says what is missing
        raise
    click((RANK_BUTTON_AT[0] + 12, RANK_BUTTON_AT[1] + 16))
    shot = os.path.join(shots, "match-run-end-ranking.png")
    watch.wait_until(lambda: count_pixels(screenshot(shot), PANEL, leader_gold) >= 30 and
                     count_pixels(shot, panel_box(OWN_STANDING), own_red) >= 10, 10,
                     "the final ranking with the own standing again (see %s)" % shot)


def lobby_button(lobby, text, since):
    """Where the stand-in last said its button stands, from line since on."""
    found = None
    for line in lobby.lines[since:]:
        m = re.fullmatch(r"button %s (-?\d+) (-?\d+)" % re.escape(text), line)
        if m:
            found = (int(m.group(1)), int(m.group(2)))
    if not found:
        raise Failure("the lobby offers no %s button" % text)
    return found


def leave_and_enter_again(server, lobby, watch, shots):
    """Leaves the table before the run and sits again with 进入游戏."""
    lobby.wait_for(r"lobby seated", what="the table on screen", timeout=30)
    if server.find(r"table: hand 1 .*"):
        raise Failure("a hand was dealt before the run started")
    log("leave the table before the run")
    away = lobby.mark()
    table_click(BARE_TABLE)
    xdotool("key", "Escape")
    time.sleep(1)
    screen_click(*EXIT_OK)
    lobby.wait_for(r"lobby away", since=away, what="the lobby coming forward", timeout=15)
    time.sleep(0.5)
    enter = lobby_button(lobby, "进入游戏", away)
    logins = len(server.lines)
    seated = lobby.mark()
    log("进入游戏")
    screen_click(*enter)
    server.wait_for(r"table: login %s" % USER, since=logins, what="the new login", timeout=15)
    lobby.wait_for(r"lobby seated", since=seated, timeout=REENTER_S,
                   what="the table back on screen within %d s of 进入游戏" % REENTER_S)
    screenshot(os.path.join(shots, "match-run-reenter.png"))
    watch.check_alive("after entering again")


def late_sign_up(server, watch, traced, shots):
    """The first start passes unsigned: the run is put off and the list keeps its rows."""
    m = server.wait_for(r"table: match: put off id=%d to (\d+)" % RUN_ID, what="the run put off",
                        timeout=LATE_SIGNUP_S + 60)
    new_start = int(m.group(1))
    if server.find(r"table: hand 1 .*") or server.find(r"table: match: start id=%d.*" % RUN_ID):
        raise Failure("the run began or a hand was dealt without the player")
    log("sign up after the first start")
    sign_up_by_clicks(watch, shots, "match-run-late")
    m = server.wait_for(r"table: match: sign-up id=(\d+)", what="the sign-up", timeout=10)
    if int(m.group(1)) != RUN_ID:
        raise Failure("the click signed up for match %s, not the run's" % m.group(1))
    server.wait_for(r"table: match: start id=%d signed up" % RUN_ID, what="the start",
                    timeout=LATE_SIGNUP_S * 3 + 30)

    def starts():
        return [long_at(f, 20) for d, f in traced.frames()
                if d == "out" and f[AT_ID] == ID_STATE and long_at(f, 16) == RUN_ID]
    watch.wait_until(lambda: starts(), 10, "message 75 of the start in the trace")
    replies = [f for d, f in traced.frames() if d == "out" and f[AT_ID] == ID_SIGNUP]
    if not replies or replies[-1][24] != 1:
        raise Failure("the late sign-up was not accepted")
    if long_at(replies[-1], 20) < new_start or starts() != [long_at(replies[-1], 20)]:
        raise Failure("the sign-up (start %d) and the start %s do not name the start put off "
                      "to (%d)" % (long_at(replies[-1], 20), starts(), new_start))
    watch.check_alive("after the late sign-up")


def main():
    return main_on_private_display(
        __doc__.splitlines()[0], run,
        lambda ap: ap.add_argument("--cases", help="comma-separated cases (default: all)"))


if __name__ == "__main__":
    sys.exit(main())

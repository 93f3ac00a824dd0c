#!/usr/bin/env python3
"""End-to-end test of a spectator: a second client in the watch form joins a hand in progress, and one beside the player from the start watches three hands.

Case "mid-hand": the table server (fixed seed, one hand, spectators on, every
frame traced), a player's client started by one lobby stand-in and, once the
hand is under way, a spectator's client started by a second lobby stand-in with
the watch form of the command line, all on a private X server. The test checks
the wire: the spectator gets the seating, the dealer frame, the four players'
records and one restore frame per seat that agrees with the hand so far, then
the player's traffic without the offers, byte for byte; and it sends nothing
but keep-alives until the hand is settled, while staying alive through the
hand's play.

Case "mid-hand-kong": as "mid-hand", on a seed whose bots kong in the hand: the
spectator joins after a kong's replacement draw from the wall's tail and the
discard after it, so its restore frames count tail draws, and it follows the
rest of the hand (the restored wall leaves every tile a seat holds alone).

Case "three-hands": the server as the demo's watch form runs it (its seed, bot
chat, props, prizes and matches), the spectator started right after the
player's login. The spectator lives through every frame of three hands, the
other seats' face-down stood-tile discards among them, and dispatches the third
hand's settlement.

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
    Failure, Process, client_env, load_protocol, log, main_on_private_display, need_programs, scratch_dir)
from props_test import private_program_folder  # noqa: E402

PROTOCOL = load_protocol()
FRAME = PROTOCOL.FRAME
AT_ID, AT_SEAT, AT_TOKEN, AT_VALUES, AT_SEQ = (
    PROTOCOL.AT[k] for k in ("id", "seat", "token", "values", "seq"))
AT_ENTRIES = PROTOCOL.AT["restore_entries"]
AT_OP = AT_VALUES + 1    # the low byte of Value(0): the operation
AT_HEAD = AT_VALUES + 3  # the low byte of Value(1): tiles taken from the wall's head
AT_TAIL = AT_VALUES + 7  # the low byte of Value(3): tiles taken from its tail
LOBBY = "Vundo山庄"
WATCH_LOBBY = "Vundo观战"
USER = "demo"
WATCHER = "watcher"
CRED = "secret"
SEED = 7
# A seed whose bots kong early in the first hand (tests/tableserver/watch_kong_seed_test.cpp).
KONG_SEED = 18
# The table server numbers its seats' users from 1000; the player sits at seat 0.
PLAYER_NUMBER = 1000
DISCARDS_BEFORE_JOIN = 6
HAND_TIMEOUT_S = 300

ID = PROTOCOL.ID
ID_LOGIN, ID_NAME, ID_DEALER, ID_USER_INFO, ID_WALL = (
    ID["LOGIN"], ID["USER_NAME"], ID["DEALER"], ID["USER_INFO"], ID["WALL"])
ID_DEAL, ID_DISCARD, ID_OFFER, ID_OPERATE, ID_KEEPALIVE, ID_SETTLE, ID_RESULT = (
    ID["DEAL"], ID["DISCARD"], ID["OFFER"], ID["OPERATE"], ID["KEEPALIVE"], ID["SETTLE"], ID["RESULT"])
ID_SESSION_END = ID["OTHER_EXIT"]
OP = PROTOCOL.OP
CLAIMS = (OP["PENG"], OP["GANG"])  # melds that take a discard out of its row
KONGS = (OP["GANG"], OP["ANGANG"], OP["BUGANG"])  # each followed by a draw from the tail
ID_DRAW = ID["DRAW"]


def player_line(port):
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$0$0$" % (USER, CRED, port, LOBBY)


def watch_line(port):
    # No "$" at the end: the watch form, naming the watched player by number.
    return "%s$%s$127.0.0.1$%d$Demo room$%d" % (WATCHER, CRED, port, PLAYER_NUMBER)


def traced(server, until=None):
    """(direction, frame bytes, line index) of every traced frame."""
    out = []
    for i, line in enumerate(list(server.lines)[:until]):
        m = re.fullmatch(r"(out|in|watch-out|watch-in) .* ([0-9a-f]{%d})" % (2 * FRAME), line)
        if m:
            out.append((m.group(1), bytes.fromhex(m.group(2)), i))
    return out


def entries(f, kind):
    return [f[AT_ENTRIES + 2 * i + 1] for i in range(24) if f[AT_ENTRIES + 2 * i] & 0xF0 == kind]


def check_restore(frames, kong=False):
    """The spectator's opening and its four restore frames, against the hand so far."""
    watch = [(f, i) for d, f, i in frames if d == "watch-out"]
    ids = [f[AT_ID] for f, _ in watch]
    opening = [ID_LOGIN] + [ID_NAME] * 4 + [ID_DEALER] + [ID_USER_INFO] * 4 + [ID_WALL] * 4
    if ids[:len(opening)] != opening:
        raise Failure("the spectator's opening was %s, expected %s" % (ids[:len(opening)], opening))
    joined = watch[0][1]
    before = [f for d, f, i in frames if d == "out" and i < joined]
    discards = sum(1 for f in before if f[AT_ID] == ID_DISCARD)
    claimed = sum(1 for f in before if f[AT_ID] == ID_OPERATE and f[AT_OP] in CLAIMS)
    restores = [f for f, _ in watch[10:14]]
    seats = [f[AT_SEAT] & 0x0F for f in restores]
    if sorted(seats) != [1, 2, 4, 8] or seats[0] != 1:
        raise Failure("the restores describe seats %s; the player's (1) first, each once" % seats)
    lying = sum(f[AT_TOKEN] for f in restores)
    if lying != discards - claimed:
        raise Failure("the restores count %d discards lying; %d were made and %d claimed"
                      % (lying, discards, claimed))
    heads = {f[AT_HEAD] for f in restores}
    if len(heads) != 1 or heads.pop() < 53 + discards - claimed - 1:
        raise Failure("head counts %s after %d discards" % ([f[AT_HEAD] for f in restores], discards))
    # Each kong's replacement comes from the wall's tail: the first draw after it.
    replaced, pending = 0, False
    for f in before:
        if f[AT_ID] == ID_OPERATE and f[AT_OP] in KONGS:
            pending = True
        elif f[AT_ID] == ID_DRAW and pending:
            replaced, pending = replaced + 1, False
    tails = {f[AT_TAIL] for f in restores}
    if tails != {replaced}:
        raise Failure("tail counts %s after %d replacement draws" % ([f[AT_TAIL] for f in restores], replaced))
    if kong and not replaced:
        raise Failure("the spectator joined before any replacement draw")
    for f in restores:
        concealed, exposed = entries(f, 0x10), entries(f, 0x20)
        kongs = sum(1 for t in set(exposed) if exposed.count(t) == 4)
        held = len(concealed) + len(exposed) - kongs
        if held not in (13, 14):
            raise Failure("seat %d holds %d tiles (%d concealed, exposed %s)"
                          % (f[AT_SEAT], held, len(concealed), exposed))
    return len(opening), joined, discards


def check_follow(frames, opening, joined, left_at):
    """After the restore the spectator gets the player's frames, less the offers, byte for byte."""
    watch = [f for d, f, i in frames if d == "watch-out"][opening:]
    player = [f for d, f, i in frames
              if d == "out" and joined <= i <= left_at and f[AT_ID] != ID_OFFER]
    if watch != player:
        raise Failure("the spectator got %d frames after its restore, the player %d without offers%s"
                      % (len(watch), len(player), "" if len(watch) != len(player) else ", not the same"))
    ids = [f[AT_ID] for f in watch]
    if ids.count(ID_SETTLE) != 4 or ids.count(ID_RESULT) != 4:
        raise Failure("the spectator did not follow the hand to its settlement: %s" % ids)
    return len(watch)


def check_kept_alive(frames, restored_seq, settled_at):
    """The spectator sends its login, then keep-alives only; one of them echoes a frame sent after
    the restores, so the client dispatched them and went on."""
    sent = [f for d, f, i in frames if d == "watch-in" and i < settled_at]
    if not sent or sent[0][AT_ID] != ID_LOGIN or any(f[AT_ID] != ID_KEEPALIVE for f in sent[1:]):
        raise Failure("the spectator sent ids %s before the settlement; only its login and keep-alives"
                      " were expected" % [f[AT_ID] for f in sent])
    echoes = [f[AT_SEQ] << 8 | f[AT_SEQ + 1] for f in sent[1:]]
    if not any(e > restored_seq for e in echoes):
        raise Failure("no keep-alive echoes a frame after the restores (seq %#x): %s"
                      % (restored_seq, [hex(e) for e in echoes]))
    return len(echoes)


def shot(name, pid):
    """The whole screen with the client pid's table raised, kept in
    $QORVANE_E2E_SHOTS or else watch-shots/ in the working folder."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=10).stdout.split()
    for window in found:
        subprocess.run(["xdotool", "windowraise", window], timeout=10)
    time.sleep(0.5)
    folder = os.environ.get("QORVANE_E2E_SHOTS") or os.path.abspath("watch-shots")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "watch-%s.png" % name)
    subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
    log("screenshot %s" % path)


def start_spectator(bins, port, scratch, server, started):
    """The spectator's lobby stand-in and client, logged in to watch the player:
    the lobby and the client's pid."""
    watcher = Process("watch-lobby", [bins["qorvane-lobby"], "--caption", WATCH_LOBBY, "--client",
                                      bins["qorvane"], "--args", watch_line(port)],
                      stdin=True, env=client_env(scratch))
    started.append(watcher)
    watching = int(watcher.wait_for(r"client-started (\d+)", what="the spectator's client").group(1))
    server.wait_for(r"spectator %s watches %s" % (WATCHER, USER), what="the spectator's login")
    return watcher, watching


CASES = ("mid-hand", "mid-hand-kong", "three-hands")


def run(opts, started):
    cases = opts.cases.split(",") if opts.cases else list(CASES)
    for c in cases:
        if c not in CASES:
            raise Failure("unknown case %s (cases: %s)" % (c, ",".join(CASES)))
    for case in cases:
        log("case %s" % case)
        {"mid-hand": joins_mid_hand, "mid-hand-kong": joins_after_a_kong,
         "three-hands": watches_three_hands}[case](opts, started)
        log("case %s: passed" % case)
    log("PASS: %s" % ", ".join(cases))
    return True


def joins_after_a_kong(opts, started):
    joins_mid_hand(opts, started, seed=KONG_SEED, after_kong=True)


def wait_for_a_kong(server):
    """Until a kong, the replacement draw after it and the next discard have gone to the player."""
    since = 0
    for pattern, what in ((r"out id=%d seat=\d+ token=\d+ v=(%s),.*" % (ID_OPERATE, "|".join(map(str, KONGS))),
                           "a kong"),
                          (r"out id=%d .*" % ID_DRAW, "the replacement draw"),
                          (r"out id=%d .*" % ID_DISCARD, "a discard after the kong")):
        line = server.wait_for(pattern, since=since, what=what, timeout=HAND_TIMEOUT_S).group(0)
        since = list(server.lines).index(line, since) + 1


def joins_mid_hand(opts, started, seed=SEED, after_kong=False):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    scratch = scratch_dir("qorvane-e2e-watch-", started)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(seed), "--trace",
                                "--spectators", "--hands", "1", "--think-ms", "300", "--turn-seconds", "3",
                                "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))

    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", player_line(port)], stdin=True, env=client_env(scratch))
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the player's client")
    server.wait_for(r"table: login %s" % USER, what="the player's login")
    if after_kong:
        wait_for_a_kong(server)
    else:
        for _ in range(DISCARDS_BEFORE_JOIN):
            server.wait_for(r"out id=%d .*" % ID_DISCARD, since=server.mark(), what="a discard",
                            timeout=HAND_TIMEOUT_S)

    # Its own temporary folder: the client runs once per folder.
    watcher, watching = start_spectator(bins, port, scratch, server, started)
    time.sleep(3)  # the restored table drawn
    shot("spectator-joined", watching)
    settled = server.wait_for(r"table: settled hand 1: .*", what="the hand's settlement",
                              timeout=HAND_TIMEOUT_S)
    # Each discard stands a second at the table's centre on the spectator's table, so with
    # bots this quick it is still some discards behind the hand.
    shot("spectator-following", watching)
    ended = server.wait_for(r"table: session end", what="the session's end", timeout=60)
    # The session's end goes to the player, then to the spectator: the trace is whole once the
    # spectator's copy is out (or it has gone).
    server.wait_for(r"(watch-out id=%d .*|table: spectator \d+ leaves)" % ID_SESSION_END,
                    what="the spectator's copy of the session's end", timeout=30)
    lines = list(server.lines)
    settled_at = lines.index(settled.group(0))
    # The spectator follows the hand through its settlement to the session's end; only then
    # does its client hang up.
    left = [i for i, line in enumerate(lines) if re.fullmatch(r"table: spectator \d+ leaves", line)]
    left_at = left[0] if left else len(lines)
    if left_at < lines.index(ended.group(0)):
        raise Failure("the spectator's client ended before the session did: %s"
                      % watcher.find(r"client-exit .*"))

    frames = traced(server)
    opening, joined, discards = check_restore(frames, after_kong)
    followed = check_follow(frames, opening, joined, left_at)
    restored = [f for d, f, i in frames if d == "watch-out"][opening - 1]
    keepalives = check_kept_alive(frames, restored[AT_SEQ] << 8 | restored[AT_SEQ + 1], settled_at)
    said = server.find(r"table: spectator sent id \d+", until=settled_at)
    if said:
        raise Failure("the server logged %r before the settlement" % said.group(0))
    log("the spectator joined after %d discards, followed %d frames and sent %d keep-alives"
        % (discards, followed, keepalives))
    log("a spectator joined a hand in progress")


DEMO_SEED = 1
HANDS = 3


def watches_three_hands(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    served = os.path.join(opts.bin_dir, "served", "match_demo.xml")
    if not os.path.isfile(served):
        raise Failure("%s is missing (the qorvane_match_config target writes it)" % served)
    scratch = scratch_dir("qorvane-e2e-watch-demo-", started)
    folder = private_program_folder(opts.bin_dir, scratch)  # the player's props plug-in beside it

    # The demo's watch form (scripts/demo.sh --watch), with quicker turns.
    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(DEMO_SEED),
                                "--trace", "--bot-chat-every", "6", "--props", "--jade", "1234",
                                "--prize", "5000", "--pool", "88888888", "--vip", "3", "--spectators",
                                "--match-config", served, "--think-ms", "300",
                                "--turn-seconds", "3", "--grace-seconds", "90"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    props_line = player_line(port)[:-4] + "1$0$"  # field 14: the props switch
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY,
                              "--client", os.path.join(folder, "qorvane"), "--args", props_line],
                    stdin=True, env=client_env(scratch))
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the player's client")
    server.wait_for(r"table: login %s" % USER, what="the player's login")
    watcher, watching = start_spectator(bins, port, scratch, server, started)

    def alive(when):
        ended = watcher.find(r"client-exit .*")
        if ended:
            raise Failure("the spectator's client ended %s: %s" % (when, ended.group(0)))

    for hand in range(1, HANDS + 1):
        since = server.mark()
        if hand == HANDS:
            for _ in range(DISCARDS_BEFORE_JOIN):
                server.wait_for(r"out id=%d .*" % ID_DISCARD, since=server.mark(), what="a discard",
                                timeout=HAND_TIMEOUT_S)
            alive("in hand %d" % hand)
            shot("hand-%d" % hand, watching)
        settled = server.wait_for(r"table: settled hand %d: .*" % hand, since=since,
                                  what="hand %d's settlement" % hand, timeout=HAND_TIMEOUT_S)
        alive("before hand %d was settled" % hand)
        if hand == 1:
            # The spectator is a few holds behind the table: its settlement window comes a little later.
            time.sleep(4)
            shot("settled-%d" % hand, watching)
    lines = list(server.lines)
    settled_at = lines.index(settled.group(0))
    frames = traced(server)

    # The last hand's settlement as the spectator got it; its keep-alives echo the sequence
    # number of the last frame it dispatched.
    results = [f for d, f, i in frames if d == "watch-out" and f[AT_ID] == ID_RESULT and i < settled_at]
    if len(results) < 4 * HANDS:
        raise Failure("the spectator got %d settlement rows in %d hands" % (len(results), HANDS))
    last_seq = results[-1][AT_SEQ] << 8 | results[-1][AT_SEQ + 1]

    def echoed():
        for d, f, i in traced(server):
            if d == "watch-in" and f[AT_ID] == ID_KEEPALIVE and (f[AT_SEQ] << 8 | f[AT_SEQ + 1]) >= last_seq:
                return True
        return False
    deadline = time.monotonic() + 120
    while not echoed():
        alive("before it dispatched hand %d's settlement" % HANDS)
        if time.monotonic() > deadline:
            raise Failure("no keep-alive of the spectator echoes the last settlement row (seq %#x)" % last_seq)
        time.sleep(0.5)
    time.sleep(6)  # a keep-alive period more: the dispatch of what it read has run
    alive("after hand %d's settlement" % HANDS)

    # What the hand-2 ending came from: another seat's face-down stood tile leaving its row.
    stood = [f for d, f, i in frames if d == "watch-out" and f[AT_ID] == ID_DISCARD
             and f[16] == 1 and f[17] == 1 and f[AT_SEAT] & 0x0F != 1]
    if not stood:
        raise Failure("no other seat played a face-down stood tile in %d hands" % HANDS)
    log("the spectator lived through %d hands and %d of the other seats' stood-tile discards"
        % (HANDS, len(stood)))


def main():
    def cases(ap):
        ap.add_argument("--cases", help="comma-separated cases to run (default all): %s" % ",".join(CASES))
    return main_on_private_display(__doc__.splitlines()[0], run, cases)


if __name__ == "__main__":
    sys.exit(main())

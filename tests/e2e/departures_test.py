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

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Failure, Process, client_env, expect_line, log, main_on_private_display, need_programs, probe, scratch_dir)
from tableserver_test import (  # noqa: E402
    AT_ID, AT_SEAT, AT_VALUES, ID_CONTINUE, ID_DISCARD, ID_KEEPALIVE, ID_NAME, PROTOCOL, Traced, command_line,
    own_seat)

ID_USER_LEAVE = PROTOCOL.ID["USER_LEAVE"]
SEED = 7
HAND_TIMEOUT_S = 300
EXIT_WINDOW_CAPTION = "退出"


def start(opts, started, depart, hands):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values(), os.path.join(opts.bin_dir, "x11probe"))
    scratch = scratch_dir("qorvane-e2e-depart-", started)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", str(hands), "--depart", depart, "--think-ms", "150",
                                "--turn-seconds", "3", "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    env = client_env(scratch)
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", "Vundo山庄", "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")
    server.wait_for(r"table: login .*", what="the login")
    return server, lobby


def client_alive(lobby):
    m = lobby.find(r"client-exit (-?\d+)")
    if m:
        raise Failure("the client ended: %s" % m.group(0))


def bot_leaves(opts, started):
    server, lobby = start(opts, started, "1:bot-leaves", hands=2)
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
    server, lobby = start(opts, started, "1:player-short", hands=0)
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


CASES = {"bot-leaves": bot_leaves, "player-short": player_short}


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

#!/usr/bin/env python3
"""End-to-end test of a session with melds: the real client through three hands against the table server.

The table server (qorvane-tableserver, a seed on which the bots peng and make
every kind of kong, among them a concealed kong, three hands, every frame
traced), the lobby stand-in (qorvane-lobby) and, started by it, the real client
(qorvane) run on a private X server. Nobody touches the client: its automatic
play carries it through every hand. The client must follow every seat's melds,
the replacement draws after the kongs and the opened hands at each hand's end,
and stay alive to the session's end; every frame it answered with is checked.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)
from tableserver_test import (  # noqa: E402
    AT_ID, AT_OP, AT_SEAT, ID_OPEN, ID_OPERATE, ID_SETTLE, LOBBY, OP, USER, Traced, check_client_frames,
    command_line, own_seat)

# tests/tableserver/melds_seed_test.cpp checks what this seed plays.
SEED = 18
HANDS = 3
TURN_S = 3
HAND_TIMEOUT_S = 300  # one hand, the client's pauses and countdowns included


def bot_operations(out, seat_bit):
    ops = {}
    for f in out:
        if f[AT_ID] == ID_OPERATE and f[AT_SEAT] & 0x0F != seat_bit:
            ops[f[AT_OP]] = ops.get(f[AT_OP], 0) + 1
    return ops


def check_hands_opened(out):
    """Every hand's settlement follows its opened hands."""
    ids = [f[AT_ID] for f in out]
    starts = [i for i, x in enumerate(ids) if x == ID_SETTLE and (i == 0 or ids[i - 1] != ID_SETTLE)]
    if len(starts) != HANDS:
        raise Failure("%d settlements, expected %d" % (len(starts), HANDS))
    for at in starts:
        if ids[at - 1] != ID_OPEN:
            raise Failure("a settlement at frame %d without the hands laid open before it" % at)


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    scratch = scratch_dir("qorvane-e2e-melds-", started)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", str(HANDS), "--think-ms", "150", "--turn-seconds", str(TURN_S),
                                "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))

    env = client_env(scratch)
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")

    def check_alive(when):
        m = lobby.find(r"client-exit (-?\d+)")
        if m:
            raise Failure("the client ended %s: %s" % (when, m.group(0)))

    def wait_while_alive(pattern, what, timeout):
        # Fails as soon as the client ends, not only when the wait runs out.
        deadline = Deadline(timeout)
        while True:
            check_alive("while waiting for " + what)
            try:
                return server.wait_for(pattern, what=what, timeout=min(5.0, deadline.left()))
            except Failure:
                if deadline.passed():
                    raise

    server.wait_for(r"table: login %s" % USER, what="the login")
    for n in range(1, HANDS + 1):
        wait_while_alive(r"table: settled hand %d: .*" % n, "hand %d's settlement" % n, HAND_TIMEOUT_S)
    server.wait_for(r"table: session end", what="the player's last ready and the session's end", timeout=90)
    server.wait_for(r"disconnected", what="the client hanging up after the session end", timeout=15)
    check_alive("before the session's end")

    frames = Traced(server).frames()
    out = [f for d, f in frames if d == "out"]
    seat_bit = own_seat(out)
    ops = bot_operations(out, seat_bit)
    for name in ("PENG", "ANGANG"):
        if not ops.get(OP[name]):
            raise Failure("no bot %s in the session (bot operations %s): the seed no longer plays it"
                          % (name, ops))
    check_hands_opened(out)
    discards, answers, readies = check_client_frames(frames, seat_bit)
    if server.find(r"table: refused .*"):
        raise Failure("the server refused a frame: %s" % server.find(r"table: refused .*").group(0))
    if server.find(r"table: the player's time is up.*"):
        raise Failure("the server had to play for the client: its automatic play did not answer")
    if readies != HANDS:
        raise Failure("the client sent %d ready frames, expected %d" % (readies, HANDS))
    log("session played: bot operations %s; the client discarded %d times and answered %d times"
        % (ops, discards, answers))
    log("PASS: three hands with melds against the table server")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

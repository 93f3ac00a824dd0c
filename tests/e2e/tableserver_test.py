#!/usr/bin/env python3
"""End-to-end test of a whole hand: the real client against the local table server.

The table server (qorvane-tableserver, fixed seed, one hand, every frame
traced), the lobby stand-in (qorvane-lobby) and, started by it, the real client
(qorvane) run on a private X server. Nobody touches the client: its automatic
play (win when offered, else pass; discard when it holds 3n + 2 tiles; ready at
the end of the next-hand countdown) must carry it through the hand to its
settlement. The test then checks the frames both ways: what the server sent
and every frame the client answered with.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Failure, Process, client_env, load_protocol, log, main_on_private_display, need_programs, scratch_dir)

PROTOCOL = load_protocol()
FRAME = PROTOCOL.FRAME
AT_ID, AT_SEAT, AT_TOKEN, AT_VALUES, AT_BODY, AT_SEQ = (
    PROTOCOL.AT[k] for k in ("id", "seat", "token", "values", "body", "seq"))
AT_LOGIN_FLAG, AT_LOGIN_NAME, AT_LOGIN_CRED = (
    PROTOCOL.AT[k] for k in ("login_flag", "login_name", "login_cred"))
AT_TILE = AT_VALUES + 7  # the low byte of Value(3): the tile of a draw, discard or operation
AT_OP = AT_VALUES + 1    # the low byte of Value(0): the operation
LOBBY = "Vundo山庄"
USER = "demo"
CRED = "secret"
SEED = 7
TURN_S = 3
HAND_TIMEOUT_S = 300  # a whole hand, the client's pauses and countdowns included

ID = PROTOCOL.ID
ID_DEAL, ID_DISCARD, ID_NAME, ID_NEW_HAND, ID_DRAW, ID_OFFER, ID_OPERATE = (
    ID["DEAL"], ID["DISCARD"], ID["USER_NAME"], ID["NEW_HAND"], ID["DRAW"], ID["OFFER"], ID["OPERATE"])
ID_SETTLE, ID_ANIMATION, ID_SORT, ID_OPEN, ID_CONTINUE, ID_RESULT = (
    ID["SETTLE"], ID["ANIMATION"], ID["SORT_HAND"], ID["TESK_CARD"], ID["CONTINUE"], ID["RESULT"])
ID_LOGIN, ID_CHAT, ID_USER_INFO, ID_END, ID_READY, ID_KEEPALIVE, ID_DEALER = (
    ID["LOGIN"], ID["CHAT"], ID["USER_INFO"], ID["OTHER_EXIT"], ID["READY"], ID["KEEPALIVE"], ID["DEALER"])
OP = PROTOCOL.OP
OP_GUO, OP_HU = OP["GUO"], OP["HU"]
# Tiles each meld takes from the hand.
MELD_TILES = {OP["PENG"]: 2, OP["GANG"]: 3, OP["ANGANG"]: 4, OP["BUGANG"]: 1}
TILE_DISCARD_FLAG = PROTOCOL.FLAG["TILE_DISCARD_FLAG"]


def command_line(port):
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$0$0$" % (USER, CRED, port, LOBBY)


def word(f, i):
    return f[AT_VALUES + 2 * i] << 8 | f[AT_VALUES + 1 + 2 * i]


class Traced:
    """The frames the server printed: ("out" | "in", bytes), in order."""

    def __init__(self, server):
        self.server = server

    def frames(self):
        out = []
        for line in list(self.server.lines):
            m = re.fullmatch(r"(out|in) .* ([0-9a-f]{%d})" % (2 * FRAME), line)
            if m:
                out.append((m.group(1), bytes.fromhex(m.group(2))))
        return out


def check_opening(out):
    ids = [f[AT_ID] for f in out]
    opening = [ID_LOGIN, ID_NAME, ID_NAME, ID_NAME, ID_NAME, ID_USER_INFO, ID_USER_INFO, ID_USER_INFO,
               ID_USER_INFO, ID_ANIMATION, ID_CONTINUE, ID_DEALER, ID_NEW_HAND, ID_DEAL,
               ID_DRAW, ID_DRAW, ID_DRAW, ID_DRAW, ID_DRAW, ID_SORT, ID_OFFER]
    if ids[:len(opening)] != opening:
        raise Failure("the server's opening was %s, expected %s" % (ids[:len(opening)], opening))
    if out[0][AT_TILE] != 1:  # the login reply's result, the low byte of Value(3)
        raise Failure("the login was not accepted")


def own_seat(out):
    names = {}
    for f in out:
        if f[AT_ID] == ID_NAME:
            names[f[AT_SEAT] & 0x0F] = bytes(f[AT_BODY:AT_BODY + 16]).split(b"\0")[0].decode("ascii")
    bits = [b for b, n in names.items() if n == USER]
    if len(bits) != 1:
        raise Failure("the player's name stands at %s" % names)
    return bits[0]


def check_client_frames(frames, seat_bit):
    """Every frame the client sent, against what the server had sent before it."""
    ins = [f for d, f in frames if d == "in"]
    login = ins[0]
    if login[AT_ID] != ID_LOGIN or bytes(login[AT_LOGIN_NAME:AT_LOGIN_NAME + len(USER)]) != USER.encode() \
            or bytes(login[AT_LOGIN_CRED:AT_LOGIN_CRED + len(CRED)]) != CRED.encode() \
            or login[AT_LOGIN_FLAG] != 1:
        raise Failure("the first frame is no proper login")
    sent_seqs = set()
    last_echo = (0, 0)
    offer = None  # the last offer to the player
    held = None   # tiles the player holds, as the server dealt them
    discards = answers = readies = 0
    pending_discard = None
    for d, f in frames:
        if d == "out":
            sent_seqs.add((f[AT_SEQ], f[AT_SEQ + 1]))
            if f[AT_ID] == ID_OFFER and f[AT_SEAT] == seat_bit:
                offer = f
            if f[AT_ID] == ID_DEAL:
                held = [f[AT_BODY + 1 + 2 * i] * 16 + f[AT_BODY + 2 * i] for i in range(word(f, 1))]
            if f[AT_ID] == ID_DRAW and f[AT_SEAT] == seat_bit:
                held.append(f[AT_TILE])
            if f[AT_ID] == ID_DISCARD and f[AT_SEAT] == seat_bit:
                if pending_discard is not None and f[AT_TILE] != pending_discard:
                    raise Failure("the server announced %#x for the player's discard of %#x"
                                  % (f[AT_TILE], pending_discard))
                pending_discard = None
                held.remove(f[AT_TILE])
            if f[AT_ID] == ID_OPERATE and f[AT_SEAT] == seat_bit and f[AT_OP] in MELD_TILES:
                for _ in range(MELD_TILES[f[AT_OP]]):
                    held.remove(f[AT_TILE])
            continue
        fid = f[AT_ID]
        if fid not in (ID_LOGIN, ID_KEEPALIVE, ID_OPERATE, ID_DISCARD, ID_CONTINUE, ID_CHAT):
            raise Failure("the client sent id %d" % fid)
        if fid == ID_LOGIN:
            continue
        if fid == ID_CONTINUE and word(f, 3) == 0:
            continue  # leaving the table: a bare frame sent at once, with no sequence echo
        # The client echoes the sequence bytes of the last frame it dispatched,
        # which may lag behind the last one sent, but never goes back.
        echo = (f[AT_SEQ], f[AT_SEQ + 1])
        if echo not in sent_seqs or echo < last_echo:
            raise Failure("id %d echoes the sequence %02x %02x, which the server did not send or which is"
                          " older than %02x %02x" % (fid, echo[0], echo[1], last_echo[0], last_echo[1]))
        last_echo = echo
        if fid in (ID_OPERATE, ID_DISCARD):
            if f[AT_SEAT] != seat_bit:
                raise Failure("a frame with seat byte %d, the player sits at %d" % (f[AT_SEAT], seat_bit))
            if offer is None or f[AT_TOKEN] != offer[AT_TOKEN]:
                raise Failure("id %d with token %d; the last offer's token was %s"
                              % (fid, f[AT_TOKEN], offer[AT_TOKEN] if offer else None))
        if fid == ID_OPERATE:
            answers += 1
            op = word(f, 0)
            if op == OP_HU and not (word(offer, 0) & OP_HU):
                raise Failure("a win claim on an offer without a win")
            if op not in (OP_GUO, OP_HU, OP["TESK"], *MELD_TILES):
                raise Failure("operation %#x" % op)
        if fid == ID_DISCARD:
            discards += 1
            w = word(f, 3)
            if not w & TILE_DISCARD_FLAG:
                raise Failure("a discard without the discard flag: %#x" % w)
            if (w & 0xFF) not in held:
                raise Failure("the client discarded %#x, which it does not hold (%s)"
                              % (w & 0xFF, [hex(t) for t in held]))
            if len(held) % 3 != 2:
                raise Failure("a discard while holding %d tiles" % len(held))
            pending_discard = w & 0xFF
        if fid == ID_CONTINUE:
            if word(f, 3) != 1:
                raise Failure("a continue frame with Value(3) = %d" % word(f, 3))
            readies += 1
    return discards, answers, readies


def check_settlement(out):
    ids = [f[AT_ID] for f in out]
    if ID_SETTLE not in ids:
        raise Failure("no settlement")
    at = ids.index(ID_SETTLE)
    tail = ids[at:at + 9]
    if tail != [ID_SETTLE] * 4 + [ID_RESULT] * 4 + [ID_CONTINUE]:
        raise Failure("the settlement ran %s" % tail)
    totals = [int.from_bytes(bytes(f[AT_BODY:AT_BODY + 8]), "little", signed=True) for f in out[at:at + 4]]
    if sum(totals) != 0:
        raise Failure("the totals %s do not add up to 0" % totals)
    if ids[at - 1] != ID_OPEN:
        raise Failure("the hands were not laid open before the settlement")
    return totals


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    scratch = scratch_dir("qorvane-e2e-table-", started)

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", "1", "--think-ms", "150", "--turn-seconds", str(TURN_S),
                                "--grace-seconds", "90", "--start-delay-ms", "500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))

    env = client_env(scratch)
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    lobby.wait_for(r"client-started (\d+)", what="the client")

    def gone():
        m = lobby.find(r"client-exit (-?\d+)")
        return "the client ended: %s" % m.group(0) if m else None

    server.wait_for(r"table: login %s" % USER, what="the login")
    server.wait_for(r"table: settled hand 1: .*", what="the hand's settlement", timeout=HAND_TIMEOUT_S)
    if gone():
        raise Failure(gone())
    server.wait_for(r"table: session end", what="the player's ready and the session's end", timeout=60)
    server.wait_for(r"disconnected", what="the client hanging up after the session end", timeout=15)

    frames = Traced(server).frames()
    out = [f for d, f in frames if d == "out"]
    check_opening(out)
    seat_bit = own_seat(out)
    discards, answers, readies = check_client_frames(frames, seat_bit)
    totals = check_settlement(out)
    if server.find(r"table: refused .*"):
        raise Failure("the server refused a frame: %s" % server.find(r"table: refused .*").group(0))
    if server.find(r"table: the player's time is up.*"):
        raise Failure("the server had to play for the client: its automatic play did not answer")
    if discards == 0 or answers == 0:
        raise Failure("the client discarded %d and answered %d times" % (discards, answers))
    if readies != 1:
        raise Failure("the client sent %d ready frames, expected 1" % readies)
    log("hand played: %d discards and %d answers by the client, totals %s" % (discards, answers, totals))
    log("PASS: a whole hand against the table server")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

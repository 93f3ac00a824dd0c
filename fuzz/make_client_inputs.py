#!/usr/bin/env python3
"""Writes a file of a reused client's inputs (the layout of fuzz/client_inputs.h) for
the dispatcher target to replay: a client started with a hand dealt (the wall head at
23) takes four bare table restores that move the head 117 on, to 4, and the tail five
tiles on; a seat's name then counts as the next restore's first seat, so the next three
restores count on from the last one's tail, and the last seat's discard would be laid
from image -1.
    make_client_inputs.py FILE"""
import sys

FRAME = 272
HAND_DEALT = 2


def frame(msg_id, seat=0, token=0, values=(0, 0, 0, 0)):
    body = bytearray(FRAME)
    body[3] = msg_id
    body[6] = seat
    body[7] = token
    for i, v in enumerate(values):
        body[9 + 2 * i] = v
    return bytes(body)


def restore(seat, discards=0):
    """40: token = the seat's discards, Value(1) the head count, Value(3) the tail count."""
    return frame(40, seat, discards, (0, 117, 0, 5))


def name(seat, account):
    """3: the account name from byte 16."""
    body = bytearray(frame(3, seat))
    body[16:16 + len(account)] = account
    return bytes(body)


def inputs_file(start, inputs):
    out = bytearray(b"QVINPUTS") + bytes([start, 0, 0, 0]) + len(inputs).to_bytes(4, "little")
    for data in inputs:
        out += len(data).to_bytes(2, "little") + data + bytes(FRAME - len(data))
    return bytes(out)


def main():
    bits = (4, 2, 1, 8)  # own, left, top, right
    frames = [restore(b) for b in bits]
    frames.append(name(4, b"alice"))
    frames += [restore(b) for b in bits[1:3]] + [restore(bits[3], discards=1)]
    with open(sys.argv[1], "wb") as f:
        f.write(inputs_file(HAND_DEALT, frames))


if __name__ == "__main__":
    main()

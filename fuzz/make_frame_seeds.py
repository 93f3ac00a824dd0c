#!/usr/bin/env python3
"""Writes one frame per message id (byte 3) into a folder as the dispatcher fuzzer's
first corpus, so that it reaches every handler from the start: a zero body, and one
of 0xFF bytes, where every count, seat and length is at its largest."""
import os
import sys


def frame(msg_id, fill):
    body = bytearray([fill]) * 272
    body[0:4] = bytes([0, 0, 0, msg_id])
    return bytes(body)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for msg_id in range(256):
        for fill, name in ((0x00, "zero"), (0xFF, "ff")):
            with open(os.path.join(folder, f"id{msg_id:03d}-{name}"), "wb") as f:
                f.write(frame(msg_id, fill))


if __name__ == "__main__":
    main(sys.argv[1])

#!/usr/bin/env python3
"""Writes one frame per message id (byte 3) into a folder as the dispatcher fuzzer's
first corpus, so that it reaches every handler from the start: a zero body, and one
of 0xFF bytes, where every count, seat and length is at its largest; and the
prize frames (94, 95) as prize-*, good ones beside broken ones."""
import os
import sys


def frame(msg_id, fill):
    body = bytearray([fill]) * 272
    body[0:4] = bytes([0, 0, 0, msg_id])
    return bytes(body)


def le(value, n):
    return value.to_bytes(n, "little")


def prize_news(kind, text, at=None):
    """95: kind at 16..17, text from 18 (19 for kinds 7 and 8)."""
    body = bytearray(frame(95, 0))
    body[16:18] = le(kind, 2)
    start = at if at is not None else (19 if kind in (7, 8) else 18)
    text = text[:272 - start]
    body[start:start + len(text)] = text
    return bytes(body)


def prize_record(rec_id, goods, nick=b"bob", kind=1):
    """One 94 record: 56 bytes and 6 a goods entry."""
    rec = bytearray(56 + 6 * len(goods))
    rec[0:4] = le(rec_id, 4)
    rec[4:8] = "一等".encode("gbk")
    rec[20:24] = le(86400, 4)
    rec[24:24 + len(nick)] = nick
    rec[48:50] = le(65535, 2)
    rec[50:54] = le(0xFFFFFFFF, 4)
    rec[54] = len(goods)
    for k, (gid, amount) in enumerate(goods):
        rec[55 + 6 * k:57 + 6 * k] = le(gid, 2)
        rec[57 + 6 * k:61 + 6 * k] = le(amount, 4)
    rec[55 + 6 * len(goods)] = kind
    return bytes(rec)


def prize_records(count, records, flag=255, subtype=4):
    """94: subtype (4 the ranking), flag, count, records from 19 (cut at the frame's end)."""
    body = bytearray(frame(94, 0))
    body[16:19] = bytes([subtype, flag, count])
    data = b"".join(records)[:272 - 19]
    body[19:19 + len(data)] = data
    return bytes(body)


def prize_seeds():
    """The prize frames a faulty server could send, beside good ones."""
    big = bytearray(56)
    big[54] = 255  # a goods count that runs far past the frame
    return {
        "pool": prize_news(1, b"123456789"),
        "pool-changed": prize_news(1, b"123456999"),
        "pool-not-a-number": prize_news(1, b"abc"),
        "pool-overlong": prize_news(1, b"9" * 254),
        "pool-gbk": prize_news(1, "１２３".encode("gbk")),
        "pool-kind-top-bit": prize_news(0x8001, b"1"),
        "award": prize_news(7, b"0;5000;0;12"),
        "award-short": prize_news(7, b"5"),
        "award-negative-jade": prize_news(7, b"0;0;0;-12345"),
        "award-huge": prize_news(7, b"0;4294967296;0;" + b"8" * 200),
        "award-from-byte-18": prize_news(7, b"x0;1000;0;3", at=18),
        "records": prize_records(2, [prize_record(5, [(3, 200)]), prize_record(0xFFFFFFFF, [])]),
        "records-count-too-large": prize_records(5, [prize_record(i + 1, []) for i in range(5)]),
        "records-past-the-frame": prize_records(1, [prize_record(1, [(3, 1)] * 33)]),
        "records-goods-255": prize_records(255, [bytes(big)]),
        "records-long-nick": prize_records(1, [prize_record(1, [], nick=b"n" * 24)]),
        "records-other-subtype": prize_records(1, [prize_record(1, [])], flag=0, subtype=3),
    }


def match_frame(msg_id, fields):
    """A match frame: fields are (offset, bytes) pairs over a zero body."""
    body = bytearray(frame(msg_id, 0))
    for at, data in fields:
        body[at:at + len(data)] = data[:272 - at]
    return bytes(body)


def match_seeds():
    """The match frames a faulty server could send, beside good ones."""
    entry82 = le(7, 4) + le(29000, 4) + le(600, 4) + le(1, 2)
    entry74 = le(7, 4) + le(29000, 4) + bytes([2])
    row79 = "玩家".encode("gbk").ljust(32, b"\0") + le(1500, 4)
    return {
        "list": match_frame(82, [(16, bytes([2])), (17, entry82 * 2)]),
        "list-count-255": match_frame(82, [(16, bytes([255])), (17, entry82 * 18)]),
        "list-no-start": match_frame(82, [(16, bytes([1])), (17, le(7, 4) + b"\xff" * 4 + le(60, 4))]),
        "mine": match_frame(74, [(16, bytes([1])), (17, entry74)]),
        "mine-count-255": match_frame(74, [(16, bytes([255])), (17, entry74 * 28)]),
        "signup-count-ffff": match_frame(72, [(16, le(7, 4)), (24, bytes([1])), (25, b"\xff\xff"), (31, b"ok")]),
        "sort": match_frame(79, [(24, le(1, 2)), (26, le(2, 2)), (28, row79 * 2)]),
        "sort-rows-ffff": match_frame(79, [(24, b"\xff\xff"), (26, b"\xff\xff"), (28, row79 * 6)]),
        "place-negative": match_frame(77, [(24, b"\xff" * 4)]),
        "config": match_frame(80, [(16, b"0" * 32), (48, b"http://h/m.xml\0\x01\x00\x00\xc8")]),
        "config-no-nul": match_frame(80, [(16, b"\x81" * 32), (48, b"\x81" * 224)]),
        "time-top-bit": match_frame(81, [(16, b"\xff\xff\xff\xff")]),
        "table-count-negative": match_frame(47, [(24, b"\xff" * 4)]),
        "coins-huge": match_frame(91, [(17, b"\xff" * 8), (25, b"x" * 231)]),
    }


def record_seeds():
    """Message 20 with every count, amount and multiple at its end, and the
    settlement frames (9 totals, 17 rows) that end a hand on them: fed one
    after another to a client, the counts must stop at their bound."""
    seeds = {}
    for name, count, amount in (("max", 0x7FFFFFFF, 0xFFFFFFFFFFFFFFFF),
                                ("min", 0x80000000, 0x8000000000000000),
                                ("ones", 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF)):
        for seat in (1, 2, 8, 15):
            body = bytearray(frame(20, 0))
            body[6] = seat
            nick = b"x%d" % seat
            account = b"ac%d" % seat
            body[16:16 + len(nick)] = nick
            body[168:168 + len(account)] = account
            for at in (80, 88, 96, 144, 226):
                body[at:at + 8] = le(amount, 8)
            for at in (152, 156, 160, 164, 234):
                body[at:at + 4] = le(count, 4)
            seeds[f"{name}-{seat}"] = bytes(body)
    for seat in (1, 2, 4, 8):
        total = bytearray(frame(9, 0))
        total[6] = seat
        total[11] = 1
        total[16:24] = le(0x7FFFFFFF, 8)
        seeds[f"settle-{seat}"] = bytes(total)
        row = bytearray(frame(17, 0))
        row[6] = seat
        row[9], row[11] = 0x7F, 0xFF
        row[15] = 1
        row[17] = 1 if seat == 4 else 0
        row[18:28] = b"\xff" * 10
        row[33:41] = le(0x7FFFFFFFFFFFFFFF, 8)
        row[57:65] = le(0xFFFFFFFFFFFFFFFF, 8)
        seeds[f"row-{seat}"] = bytes(row)
    return seeds


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for msg_id in range(256):
        for fill, name in ((0x00, "zero"), (0xFF, "ff")):
            with open(os.path.join(folder, f"id{msg_id:03d}-{name}"), "wb") as f:
                f.write(frame(msg_id, fill))
    for name, body in prize_seeds().items():
        assert len(body) == 272, name
        with open(os.path.join(folder, f"prize-{name}"), "wb") as f:
            f.write(body)
    for name, body in record_seeds().items():
        assert len(body) == 272, name
        with open(os.path.join(folder, f"records-{name}"), "wb") as f:
            f.write(body)
    for name, body in match_seeds().items():
        assert len(body) == 272, name
        with open(os.path.join(folder, f"match-{name}"), "wb") as f:
            f.write(body)


if __name__ == "__main__":
    main(sys.argv[1])

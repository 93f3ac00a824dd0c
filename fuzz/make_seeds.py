#!/usr/bin/env python3
"""Writes a few small GIFs into a folder as the fuzzer's first corpus."""
import os
import struct
import sys


def literal_codes(pixels, min_code):
    """LZW data of literal codes only, with a clear code before the table could grow."""
    clear, size = 1 << min_code, min_code + 1
    acc = bits = run = 0
    out = bytearray()

    def put(code):
        nonlocal acc, bits
        acc |= code << bits
        bits += size
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    for p in pixels:
        if run == 0:
            put(clear)
        put(p)
        run = (run + 1) % (clear - 2)
    put(clear + 1)
    if bits:
        out.append(acc & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return blocks + b"\x00"


def gif(w, h, frames, loops=None, table_bits=2):
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80 | (table_bits - 1), 0, 0))
    out += bytes((i * 40) % 256 for i in range(3 << table_bits))
    if loops is not None:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", loops) + b"\x00"
    for f in frames:
        x, y, fw, fh, px = f["rect"] + (f["pixels"],)
        if "delay" in f:
            packed = (f.get("disposal", 0) << 2) | (1 if "trans" in f else 0)
            out += b"\x21\xF9\x04" + struct.pack("<BHB", packed, f["delay"], f.get("trans", 0)) + b"\x00"
        flags = 0x40 if f.get("interlaced") else 0
        local = f.get("local")
        if local:
            flags |= 0x80 | (local - 1)
        out += b"\x2C" + struct.pack("<HHHHB", x, y, fw, fh, flags)
        if local:
            out += bytes((i * 90) % 256 for i in range(3 << local))
        out += bytes([max(2, table_bits)]) + literal_codes(px, max(2, table_bits))
    return bytes(out + b"\x3B")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    seeds = {
        "static.gif": gif(4, 3, [{"rect": (0, 0, 4, 3), "pixels": [i % 4 for i in range(12)]}]),
        "animated.gif": gif(8, 8, [
            {"rect": (0, 0, 8, 8), "pixels": [1] * 64, "delay": 5, "disposal": 1},
            {"rect": (2, 2, 4, 4), "pixels": [2, 0] * 8, "delay": 5, "disposal": 2, "trans": 0},
            {"rect": (1, 1, 3, 3), "pixels": [3] * 9, "delay": 0, "disposal": 3, "local": 3},
        ], loops=2),
        "interlaced.gif": gif(3, 9, [{"rect": (0, 0, 3, 9), "pixels": [y % 4 for y in range(9) for _ in range(3)],
                                      "interlaced": True}]),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])

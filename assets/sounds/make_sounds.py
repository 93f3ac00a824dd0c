#!/usr/bin/env python3
"""Builds the client's music, effect and voice files and its quick-phrase file.

Writes, below the build folder (the client runs from <build>/bin and looks for
its sounds in <program folder>/../common):
  common/music/   majiang.wav (looping music) and the five effects
  common/qavn/    the dialect voices (espeak-ng Cantonese stands in for it)
  common/mj/      the Mandarin voices
  common/voices.txt  every voice file name; both voice folders hold all of them
  bin/chat.ini    the quick phrases, GBK with CRLF lines

Every WAV file is mono 16-bit PCM at 22050 Hz: the client's main sound buffer
asks for 3D control, which refuses stereo data.

Needs only the Python standard library and the espeak-ng and sox commands.
"""

import argparse
import array
import concurrent.futures
import configparser
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
from xml.sax.saxutils import escape as xml_escape

RATE = 22050

# Voice folders and the espeak-ng voice speaking each. Cantonese stands in for
# the local dialect. For Mandarin, the plain "cmn" voice turns many characters
# into pinyin with tone digits and then reads those as English ("san one");
# its pinyin variant reads them as Mandarin, so every tile name comes out right.
FOLDERS = {"qavn": "yue", "mj": "cmn-latn-pinyin"}

# The speaker a file name selects: sex byte 0 a woman, 1 a man; voice2 one of
# the three voices the seat draw hands out. (espeak variant, pitch, words/min)
SPEAKERS = {
    (0, "10"): ("f1", 72, 165),
    (0, "20"): ("f2", 82, 175),
    (0, "30"): ("f4", 64, 160),
    (1, "10"): ("m1", 42, 165),
    (1, "20"): ("m3", 52, 170),
    (1, "30"): ("m7", 34, 158),
}

# voice1: "27" after every seat draw and in the dialect setting, "00" in the
# Mandarin setting; the seat draw can run while either folder is in use, so
# both folders get both.
VOICE1 = ["27", "00"]
VOICE2 = ["10", "20", "30"]
# voiceSex is 2 for a woman and 3 otherwise once a seat draw has run; it is
# still 0 for a record that has never been through one (a spectator's table,
# a table restored after reconnecting).
SEX_VOICESEX = [(0, 2), (1, 3), (0, 0), (1, 0)]

NUMERALS = "一二三四五六七八九"
HONOURS = ["东风", "南风", "西风", "北风", "红中", "发财", "白板"]
# Voice suit digit (tile suit with characters and dots swapped) and tile word.
SUITS = [(2, "条"), (8, "万"), (4, "筒")]

# Claim words. No display asks for 07 or 08, but the claim endings run from
# 02 to 09, so the set fills them with 皮子杠 (a claim word without an
# ending) and 开杠 (which otherwise plays 03).
OPERATIONS = {
    "02": "碰",
    "03": "杠",
    "04": "红中杠",
    "05": "赖子杠",
    "06": "暗杠",
    "07": "皮子杠",
    "08": "开杠",
    "09": "胡了",
}

# The face-down discard names no tile, so it gets a sound, not a word: the
# same soft flip for every speaker in both folders.
FACE_DOWN = "01"

MUSIC_FILES = ["majiang.wav", "dapai.wav", "qupai.wav", "xipai.wav", "zhise.wav", "tishi.wav"]


def read_phrases(path):
    ini = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",), delimiters=("=",))
    ini.optionxform = str
    with open(path, encoding="utf-8") as f:
        ini.read_file(f)
    lists = {}
    for section in ("Phrase1", "Phrase2"):
        n = int(ini.get(section, "num", fallback="0"))
        lists[section] = [ini.get(section, str(i), fallback="") for i in range(1, n + 1)]
    return lists


def write_chat_ini(path, lists):
    lines = []
    for section, phrases in lists.items():
        lines.append(f"[{section}]")
        lines.append(f"num={len(phrases)}")
        lines.extend(f"{i}={p}" for i, p in enumerate(phrases, 1))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


def voice_texts(lists):
    """Maps every voice code to the text spoken for it."""
    codes = {}
    for rank, name in enumerate(HONOURS, 1):
        codes[f"1{rank}"] = name
    for digit, word in SUITS:
        for rank in range(1, 10):
            codes[f"{digit}{rank}"] = NUMERALS[rank - 1] + word
    codes.update(OPERATIONS)
    # Received phrases: "0010" & n for the first list, "0020" & n for the
    # second, n without leading zeros.
    for n, text in enumerate(lists["Phrase1"], 1):
        codes[f"0010{n}"] = text
    for n, text in enumerate(lists["Phrase2"], 1):
        codes[f"0020{n}"] = text
    # The sender of a first-list phrase plays "002" & n in two digits. Below
    # 10 that is the same name as the received second-list phrase n; the
    # sender's own phrase wins, as the second list is meant to be silent text.
    for n, text in enumerate(lists["Phrase1"], 1):
        codes[f"002{n:02d}"] = text
    return {c: t for c, t in codes.items() if t.strip()}


def prefixes():
    return [f"{v1}{v2}{sex}{vs}" for v1 in VOICE1 for v2 in VOICE2 for sex, vs in SEX_VOICESEX]


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed ({r.returncode}): {' '.join(cmd)}\n{r.stderr}")


def render_voice(espeak, sox, voice, variant, pitch, speed, text, out, tmpdir):
    raw = out + ".raw.wav"
    run([espeak, "-v", f"{voice}+{variant}", "-p", str(pitch), "-s", str(speed), "-w", raw, text])
    # Leading and trailing silence cut so that a voice follows its effect at
    # once; normalised so that all speakers sound equally loud.
    run([sox, "-V1", raw, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", out,
         "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
         "norm", "-1"])
    os.remove(raw)


def render_batch(espeak, sox, voice, variant, pitch, speed, texts, outs, tmpdir):
    """Speaks all texts of one speaker in one go and cuts them apart.

    Starting espeak-ng and sox once per file costs far more than the speech
    itself, so the texts are read as one SSML document with long breaks and
    sox splits it at those breaks. If the pieces do not come out one per
    text (a pause inside a phrase as long as a break), each text is spoken
    on its own instead.
    """
    base = os.path.join(tmpdir, f"batch-{voice}-{variant}-{pitch}")
    os.makedirs(base)
    # A break after the last text too, so that its trailing silence is cut as well.
    ssml = "<speak>" + "".join(xml_escape(t) + '<break time="1200ms"/>' for t in texts) + "</speak>"
    joined, levelled = os.path.join(base, "all.wav"), os.path.join(base, "norm.wav")
    run([espeak, "-m", "-v", f"{voice}+{variant}", "-p", str(pitch), "-s", str(speed), "-w", joined, ssml])
    run([sox, "-V1", joined, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", levelled,
         "norm", "-1"])
    run([sox, "-V1", levelled, os.path.join(base, "p.wav"),
         "silence", "1", "0.02", "0.1%", "1", "0.6", "0.1%", ":", "newfile", ":", "restart"])
    pieces = sorted(f for f in os.listdir(base) if f.startswith("p") and f.endswith(".wav"))
    pieces = [os.path.join(base, f) for f in pieces]
    while pieces and wav_seconds(pieces[-1]) < 0.05:  # a stray tail after the last break
        pieces.pop()
    if len(pieces) == len(texts) and all(wav_seconds(p) >= 0.1 for p in pieces):
        for piece, out in zip(pieces, outs):
            os.replace(piece, out)
    else:
        print(f"make_sounds: {voice}+{variant}: {len(pieces)} pieces for {len(texts)} texts, "
              "speaking them one by one", file=sys.stderr)
        for text, out in zip(texts, outs):
            render_voice(espeak, sox, voice, variant, pitch, speed, text, out, tmpdir)
    shutil.rmtree(base, ignore_errors=True)


def wav_seconds(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate()


def link_or_copy(src, dst):
    try:
        os.link(src, dst)
    except OSError:
        shutil.copyfile(src, dst)


# ---- music and effects ---------------------------------------------------

def write_wav(path, samples, peak=0.89):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak * 32767 / top
    data = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def add_knock(buf, at, freqs, decay, noise, rng, amp=1.0):
    """Adds a struck-tile knock: a few damped partials and a noise tick."""
    start = int(at * RATE)
    length = int(decay * 7 * RATE)
    for i in range(length):
        j = start + i
        if j >= len(buf):
            break
        t = i / RATE
        env = math.exp(-t / decay)
        s = sum(a * math.sin(2 * math.pi * f * t) for f, a in freqs)
        s += noise * rng.uniform(-1, 1) * math.exp(-t / (decay * 0.25))
        buf[j] += amp * env * s


def effect_dapai(rng):
    buf = [0.0] * int(0.16 * RATE)
    add_knock(buf, 0.0, [(1250, 0.6), (2650, 0.3), (4100, 0.15)], 0.014, 0.5, rng)
    return buf


def effect_qupai(rng):
    buf = [0.0] * int(0.22 * RATE)
    add_knock(buf, 0.0, [(900, 0.5), (1900, 0.25)], 0.010, 0.35, rng, 0.8)
    add_knock(buf, 0.075, [(950, 0.5), (2000, 0.25)], 0.012, 0.35, rng)
    return buf


def effect_xipai(rng):
    dur = 1.6
    buf = [0.0] * int(dur * RATE)
    for _ in range(110):
        at = rng.uniform(0, dur - 0.08)
        swell = math.sin(math.pi * at / dur) ** 0.6  # rattle builds up and dies away
        f = rng.uniform(900, 3200)
        add_knock(buf, at, [(f, 0.5), (f * 2.1, 0.2)], rng.uniform(0.004, 0.009), 0.6, rng,
                  swell * rng.uniform(0.3, 1.0))
    return buf


def effect_zhise(rng):
    buf = [0.0] * int(1.1 * RATE)
    for die in range(2):
        at, gap = 0.02 * die, 0.16
        while at < 0.95:
            f = rng.uniform(1600, 2600)
            add_knock(buf, at, [(f, 0.5), (f * 1.6, 0.25)], 0.007, 0.5, rng, max(0.25, 1.0 - at))
            at += gap * rng.uniform(0.8, 1.2)
            gap *= 0.8  # the dice bounce faster and faster until they settle
            if gap < 0.03:
                break
    return buf


def effect_tishi(rng):
    n = int(0.16 * RATE)
    fade = int(0.006 * RATE)
    out = []
    for i in range(n):
        env = min(1.0, i / fade, (n - 1 - i) / fade)
        t = i / RATE
        out.append(env * (math.sin(2 * math.pi * 1046.5 * t) + 0.25 * math.sin(2 * math.pi * 2093 * t)))
    return out


def effect_face_down(sox, out):
    """A muffled flip of a tile laid face down: band-limited noise, quick decay."""
    run([sox, "-V1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", out,
         "synth", "0.22", "pinknoise", "band", "-n", "900", "500",
         "fade", "q", "0.004", "0.22", "0.2", "norm", "-4"])


def music_majiang(sox, out, tmpdir):
    """A gentle pentatonic tune of 7.2 s that loops without a seam."""
    beat = 0.3
    # Semitones from A4: C pentatonic (C D E G A).
    c4, d4, e4, g4, a4 = -9, -7, -5, -2, 0
    c5, d5, e5, g5, a5 = 3, 5, 7, 10, 12
    melody = [e5, g5, a5, g5, e5, d5, c5, d5,
              e5, g5, a5, c5 + 12, a5, g5, e5, None,
              d5, e5, g5, e5, d5, c5, a4, c5,
              d5, e5, d5, c5, a4, g4, c5, None]
    bass = [c4 - 12, a4 - 24, g4 - 12, c4 - 12, c4 - 12, a4 - 24, g4 - 12, c4 - 12]

    def note_cmds(notes, length, gain):
        cmds = []
        for n in notes:
            if n is None:
                cmds.append(f"|sox -n -r {RATE} -c 1 -p trim 0 {length}")
            else:
                cmds.append(f"|sox -n -r {RATE} -c 1 -p synth {length} pluck %{n} "
                            f"fade 0 {length} {length * 0.3:.3f} gain {gain}")
        return cmds

    mel = os.path.join(tmpdir, "melody.wav")
    low = os.path.join(tmpdir, "bass.wav")
    run([sox, "-V1", *note_cmds(melody, beat, -3), mel])
    run([sox, "-V1", *note_cmds(bass, beat * 4, -8), low])
    run([sox, "-V1", "-m", mel, low, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
         out, "norm", "-3"])


# ---- the whole set -------------------------------------------------------

def build(args):
    build_dir = os.path.abspath(args.build_dir)
    common = os.path.join(build_dir, "common")
    lists = read_phrases(args.phrases)
    codes = voice_texts(lists)
    names_prefixes = prefixes()

    os.makedirs(common, exist_ok=True)
    # Start from empty voice folders so that no name of an older set survives.
    for folder in FOLDERS:
        shutil.rmtree(os.path.join(common, folder), ignore_errors=True)
        os.makedirs(os.path.join(common, folder))
    music = os.path.join(common, "music")
    os.makedirs(music, exist_ok=True)

    tmpdir = tempfile.mkdtemp(prefix=".sounds-", dir=common)
    try:
        # One rendering per folder, speaker and text; every other name with the
        # same content is a link to it.
        texts = sorted(set(codes.values()))
        batches = []  # (folder, sex, voice2, rendered path of each text)
        for folder in FOLDERS:
            for (sex, v2) in SPEAKERS:
                paths = [os.path.join(tmpdir, f"{folder}-{sex}-{v2}-{k}.wav") for k in range(len(texts))]
                batches.append((folder, sex, v2, paths))

        rng = random.Random(20240611)  # fixed, so every build makes the same effects
        effects = {
            "dapai.wav": effect_dapai(rng),
            "qupai.wav": effect_qupai(rng),
            "xipai.wav": effect_xipai(rng),
            "zhise.wav": effect_zhise(rng),
            "tishi.wav": effect_tishi(rng),
        }

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            face_down = os.path.join(tmpdir, "face-down.wav")
            futures = [pool.submit(music_majiang, args.sox, os.path.join(music, "majiang.wav"), tmpdir),
                       pool.submit(effect_face_down, args.sox, face_down)]
            for folder, sex, v2, paths in batches:
                variant, pitch, speed = SPEAKERS[(sex, v2)]
                futures.append(pool.submit(render_batch, args.espeak, args.sox, FOLDERS[folder],
                                           variant, pitch, speed, texts, paths, tmpdir))
            for name, samples in effects.items():
                write_wav(os.path.join(music, name), samples)
            for f in futures:
                f.result()

        rendered = {(folder, sex, v2, text): path
                    for folder, sex, v2, paths in batches for text, path in zip(texts, paths)}
        names = []
        for prefix in names_prefixes:
            v2, sex = prefix[2:4], int(prefix[4])
            for code, text in sorted(codes.items()):
                name = f"v{prefix}{code}.wav"
                names.append(name)
                for folder in FOLDERS:
                    link_or_copy(rendered[(folder, sex, v2, text)], os.path.join(common, folder, name))
            name = f"v{prefix}{FACE_DOWN}.wav"
            names.append(name)
            for folder in FOLDERS:
                link_or_copy(face_down, os.path.join(common, folder, name))
    finally:
        shutil.rmtree(tmpdir, ignore_errors=True)

    with open(os.path.join(common, "voices.txt"), "w", encoding="ascii", newline="\n") as f:
        f.writelines(n + "\n" for n in sorted(names))
    write_chat_ini(os.path.join(build_dir, "bin", "chat.ini"), lists)

    if args.stamp:
        with open(args.stamp, "w", encoding="ascii") as f:
            f.write(f"{len(names)} voice names in {len(FOLDERS)} folders, {len(MUSIC_FILES)} music files\n")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build-dir", required=True, help="the build folder (holds bin/ and common/)")
    p.add_argument("--phrases", required=True, help="the quick phrases, UTF-8 ini")
    p.add_argument("--stamp", help="file written last, when everything is in place")
    p.add_argument("--espeak", default="espeak-ng")
    p.add_argument("--sox", default="sox")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    build(p.parse_args())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""End-to-end test of props: the real client with its props plug-in against the table server.

The table server runs with props (goods, a chest for the player every hand),
the lobby stand-in starts the real client with the props switch on (command
line field 14 = 1) from a private copy of the program folder, so that its
record file and its saved bets are its own. The test checks, in order:
  1. the server seats everyone with records that let the plug-in in and then
     sends the goods list (85);
  2. the client loads the plug-in from its program folder (the library is
     mapped into the client's process);
  3. after the goods list the client bets 1 cigarette (93 kind 3, no seat
     byte); the plus and confirm buttons then bet 2, saved in userinfo.ini;
  4. at the hand's settlement closed chests stand where the plug-in placed
     them (screenshot pixels);
  5. nobody clicks: within the 5 s countdown and a second more the client
     opens a chest (45 chest-open reaches the server);
  6. the record file's section of hand 1 holds the props result;
  7. the ready message (16) follows and the session ends.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    ClientWatch, Deadline, Failure, Process, client_env, log, main_on_private_display, maps_file,
    need_programs, scratch_dir)
from tableserver_test import (  # noqa: E402
    AT_ID, AT_SEAT, AT_VALUES, ID, LOBBY, USER, CRED, Traced)

SEED = 7
GOODS = 10
TURN_S = 3
HAND_TIMEOUT_S = 300
ID_USER_INFO, ID_CHIP, ID_PROP = ID["USER_INFO"], ID["CHIP"], ID["PROP"]
ID_GOODS_LIST = 85
PROP_CHEST_OPEN = 0x0010
# On a 1280 x 1024 screen the window sits at the top left corner and the table
# picture at (8, 20); everything below is in the table picture's pixels.
TABLE = (8, 20)
BET_STRIP = (105, 654)
PLUS = (BET_STRIP[0] + 288 + 9, BET_STRIP[1] + 8 + 9)       # 19 x 19 at twips (4320, 120)
CONFIRM = (BET_STRIP[0] + 312 + 23, BET_STRIP[1] + 3 + 12)  # 47 x 25 at twips (4680, 50)
# The plug-in's own chests: 48 x 40 at (392 + 60 i, 420), drawn in wood brown.
CHESTS = [(392 + 60 * i, 420) for i in range(5)]
CHEST_SIZE = (48, 40)
WOOD = (0x8B, 0x4A, 0x1C)
PROPS_RESULT = "道具收益"


def command_line(port):
    """The lobby's command line with the props switch (field 14) on."""
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$1$0$" % (USER, CRED, port, LOBBY)


def private_program_folder(bin_dir, scratch):
    """A copy of the program folder: the client, the libraries beside it and
    the plug-in are copied (the client loads only what stands beside its own
    file), the shared data is linked. The client's record file and saved
    bets then land in this copy, not in the build's folder that other tests
    share."""
    folder = os.path.join(scratch, "program")
    os.mkdir(folder)
    for name in os.listdir(bin_dir):
        src = os.path.join(bin_dir, name)
        dst = os.path.join(folder, name)
        if name in ("info.qv", "userinfo.ini"):
            continue
        if name == "qorvane" or name.endswith(".so"):
            shutil.copy2(src, dst)
        elif name == "plugin":
            shutil.copytree(src, dst, symlinks=False)
        else:
            os.symlink(src, dst)
    return folder


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def click(p):
    xdotool("mousemove", TABLE[0] + p[0], TABLE[1] + p[1])
    time.sleep(0.1)  # the client sees the pointer arrive before the button
    xdotool("click", 1)


def word(f, i):
    return f[AT_VALUES + 2 * i] << 8 | f[AT_VALUES + 1 + 2 * i]


def chip(f):
    """(kind, goods, amount) of a message 93."""
    return (f[16], int.from_bytes(bytes(f[17:21]), "little", signed=True),
            int.from_bytes(bytes(f[21:25]), "little", signed=True))


def wood_pixels(shot, box):
    """How many pixels of the box in the screenshot are chest wood."""
    x, y, w, h = box
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "txt:-"],
                       capture_output=True, text=True, timeout=20)
    n = 0
    for line in r.stdout.splitlines():
        m = re.search(r"\((\d+),(\d+),(\d+)", line)
        if m and all(abs(int(c) - w0) <= 24 for c, w0 in zip(m.groups(), WOOD)):
            n += 1
    return n


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    plugin = os.path.join(opts.bin_dir, "plugin", "tools", "Sarnet.so")
    need_programs(*bins.values())
    if not os.path.isfile(plugin):
        raise Failure("missing %s (build the target sarnet)" % plugin)
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise Failure("%s is missing (scripts/setup.sh test installs it)" % tool)
    scratch = scratch_dir("qorvane-e2e-props-", started)
    folder = private_program_folder(opts.bin_dir, scratch)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", "1", "--think-ms", "300", "--turn-seconds", str(TURN_S),
                                "--grace-seconds", "90", "--start-delay-ms", "1500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60",
                                "--props", "--goods", str(GOODS)])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY,
                              "--client", os.path.join(folder, "qorvane"),
                              "--args", command_line(port)], stdin=True, env=client_env(scratch))
    started.append(lobby)
    pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
    server.wait_for(r"table: login %s" % USER, what="the login")
    traced = Traced(server)

    watch = ClientWatch(lobby, traced)
    check_alive, wait_until = watch.check_alive, watch.wait_until

    def client_sent(fid, test=lambda f: True):
        return watch.client_sent(fid, AT_ID, test)

    # 1. Seating lets the plug-in in, then the goods list.
    def seated():
        out = [f for d, f in traced.frames() if d == "out"]
        ids = [f[AT_ID] for f in out]
        return out if ID_GOODS_LIST in ids else None
    out = wait_until(seated, 30, "goods list (85)")
    ids = [f[AT_ID] for f in out]
    infos = [f for f in out[:ids.index(ID_GOODS_LIST)] if f[AT_ID] == ID_USER_INFO]
    if len(infos) != 4 or any(f[255] != 0 for f in infos):
        raise Failure("the goods list did not follow four records with byte 255 = 0")
    log("step 1: four records let the plug-in in, then the goods list")

    # 2. The client loads the plug-in from its own folder.
    mine = os.path.join(folder, "plugin", "tools", "Sarnet.so")

    wait_until(lambda: maps_file(pid, mine), 30, "props plug-in mapped into the client")
    log("step 2: the client loaded %s" % mine)

    # 3. The default bet after the goods list, then plus and confirm.
    bets = wait_until(lambda: client_sent(ID_CHIP, lambda f: chip(f)[0] == 3), 20,
                      "bet (93 kind 3) after the goods list")
    if chip(bets[0]) != (3, 3, 1) or bets[0][AT_SEAT] != 0:
        raise Failure("the first bet was %s with seat byte %d, expected (3, 3, 1) and 0"
                      % (chip(bets[0]), bets[0][AT_SEAT]))
    server.wait_for(r"table: bet 1 from %s" % USER, what="the server taking the bet of 1")
    # One plus; the confirm is clicked again until the client takes it (it
    # may still be laying out the table), never the plus, or the bet would grow.
    bet_line = r"table: bet (\d+) from %s" % USER

    def new_bet():
        return [int(m) for m in re.findall(bet_line, "\n".join(list(server.lines))) if m != "1"]
    click(PLUS)
    time.sleep(0.3)
    deadline = Deadline(30)
    while not new_bet():
        if deadline.passed():
            raise Failure("plus and confirm sent no new bet")
        check_alive("while betting")
        click(CONFIRM)
        time.sleep(1.0)
    if new_bet()[0] != 2:
        raise Failure("plus and confirm bet %d, expected 2" % new_bet()[0])
    ini = os.path.join(folder, "userinfo.ini")
    text = open(ini, "rb").read().decode("gbk", "replace") if os.path.exists(ini) else ""
    if not re.search(r"(?m)^chip1=2\s*$", text):
        raise Failure("userinfo.ini does not hold chip1=2: %r" % text)
    log("step 3: bet 1 after the goods list, then 2 by plus and confirm, saved")

    # 4. Chests at the settlement.
    settled_at = server.mark()
    server.wait_for(r"table: settled hand 1: .*", what="the hand's settlement", timeout=HAND_TIMEOUT_S)
    shot = os.path.join(shots, "props-chests.png")
    boxes = [(TABLE[0] + x, TABLE[1] + y, CHEST_SIZE[0], CHEST_SIZE[1]) for x, y in CHESTS]
    deadline = Deadline(8)
    found = False
    while not deadline.passed() and not found:
        subprocess.run(["import", "-window", "root", shot], check=True, timeout=20)
        found = any(wood_pixels(shot, b) >= 200 for b in boxes)
    if not found:
        raise Failure("no chest on the screen after the settlement (see %s)" % shot)
    log("step 4: chests on the table after the settlement")

    # 5. Nobody clicks: the countdown opens a chest.
    server.wait_for(r"table: chest opened by %s" % USER, since=settled_at,
                    what="the chest opened when the countdown ran out", timeout=8)
    opens = client_sent(ID_PROP, lambda f: word(f, 0) == PROP_CHEST_OPEN)
    if len(opens) != 1:
        raise Failure("%d chest-open frames, expected 1" % len(opens))
    log("step 5: the countdown opened a chest")

    # 7 (waited for first): the ready message and the session's end.
    server.wait_for(r"table: session end", what="the player's ready and the session's end", timeout=60)
    readies = client_sent(ID["CONTINUE"], lambda f: word(f, 3) == 1)
    if len(readies) != 1:
        raise Failure("the client sent %d ready frames, expected 1" % len(readies))

    # 6. The record file.
    record = os.path.join(folder, "info.qv")
    data = open(record, "rb").read() if os.path.exists(record) else b""
    if PROPS_RESULT.encode("gbk") not in data and PROPS_RESULT.encode("utf-8") not in data:
        raise Failure("the record file %s does not hold %s" % (record, PROPS_RESULT))
    log("step 6: the record file holds the props result")
    log("step 7: the ready message followed")
    if server.find(r"table: refused .*"):
        raise Failure("the server refused a frame: %s" % server.find(r"table: refused .*").group(0))
    log("PASS: props from the goods list to the chest and the next ready")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end test of the shop side: prize pool, jade and prize shows, member page.

The table server runs with props, a prize pool, a jade and prize award after
every hand and member level 3 for the player. The client starts from a private
copy of the program folder with its own web.ini (member key TestKey9); a fake
xdg-open first on PATH records the addresses the client opens. In order:
  1. after the goods list (85) the client asks for the pool (95) and the pool
     digits appear in the bet strip's left box;
  2. hand 1, nobody clicks: the jade award shows in the first seconds,
     then the prize banner between 5 and 13 s with no settlement window yet,
     then the settlement window; the ready (16) follows;
  3. hand 2: the start button clicked as soon as the settlement is in (the
     show still running) sends the ready (16, Value(3) = 1) 4-8 s later;
  4. the VIP badge opens its panel and the member button opens
     https://<host>/chongzhi/member.php?l=USER&z=CRED&m=<md5(USER+CRED+key)>,
     percent-encoded; the client's stderr never holds the address.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import hashlib
import os
import re
import shutil
import stat
import subprocess
import sys
import time
import urllib.parse

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    ClientWatch, Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir,
    stretched)
from props_test import private_program_folder  # noqa: E402
from tableserver_test import AT_ID, AT_VALUES, ID, LOBBY, USER, CRED, Traced  # noqa: E402

SEED = 7
JADE, PRIZE, POOL, VIP = 1234, 5000, 88888888, 3
MEMBER_KEY = "TestKey9"
TURN_S = 3
HAND_TIMEOUT_S = 300
ID_POOL = 95
ID_GOODS_LIST = 85
# On a 1280 x 1024 screen the window sits at the top left corner and the table
# picture at (8, 20); everything below is in the table picture's pixels.
TABLE = (8, 20)
POOL_BOX = (105 + 23, 654 + 4, 130, 25)       # the bet strip's pool digits
JADE_BOX = (340, 171, 350, 350)               # the jade award animation
BANNER_BOX = (200, 280, 603, 115)             # the prize banner
START_BUTTON = (648 + 70 + 30, 699 + 15)
VIP_BADGE = (68 + 10, 730 + 10)               # the player's own badge
MEMBER_BUTTON = (400 + 111, 390 + 16)         # the VIP panel's member button
SCORE_SIZE = "636x451"
SCORE_CLOSE = (636 - 18, 17)                  # its close button


def command_line(port):
    """The lobby's command line with the props switch (field 14) on."""
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$1$0$" % (USER, CRED, port, LOBBY)


def xdotool(*args, check=True):
    return subprocess.run(["xdotool", *map(str, args)], check=check, timeout=10,
                          capture_output=True, text=True)


def click(p):
    xdotool("mousemove", TABLE[0] + p[0], TABLE[1] + p[1])
    time.sleep(0.1)  # the client sees the pointer arrive before the button
    xdotool("click", 1)


def word(f, i):
    return f[AT_VALUES + 2 * i] << 8 | f[AT_VALUES + 1 + 2 * i]


def count_pixels(shot, box, test):
    x, y, w, h = box
    # Raw RGB bytes: parsing a text dump of every pixel is too slow under load.
    r = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, TABLE[0] + x, TABLE[1] + y),
                        "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=20)
    data = r.stdout
    return sum(1 for i in range(0, len(data) - 2, 3) if test(data[i], data[i + 1], data[i + 2]))


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
    return path


# The colours each picture is drawn in: green pool digits, the jade award's
# light blue jade, the banner's red ribbon, the member button.
def pool_digit(r, g, b):
    return g > 150 and r < 140 and b < 160


def jade_colour(r, g, b):
    # The jade's light blue: the table and the tile backs share the green rays.
    return b > 200 and g > 150 and r < 170 and b - r > 60


def banner_red(r, g, b):
    return r > 130 and g < 70 and b < 60


def button_red(r, g, b):
    return r > 150 and g < 110 and b < 110 and r - g > 80


def score_window(pid):
    """The settlement window's top left corner on screen, or None when hidden."""
    r = xdotool("search", "--onlyvisible", "--pid", pid, check=False)
    for wid in r.stdout.split():
        geo = xdotool("getwindowgeometry", wid, check=False).stdout
        if "Geometry: %s" % SCORE_SIZE in geo:
            m = re.search(r"Position: (-?\d+),(-?\d+)", geo)
            return (int(m.group(1)), int(m.group(2))) if m else None
    return None


def score_window_visible(pid):
    return score_window(pid) is not None


def write_web_ini(folder, bin_dir):
    """The program folder's web.ini with the member key added to [web]."""
    path = os.path.join(folder, "web.ini")
    text = ""
    src = os.path.join(bin_dir, "web.ini")
    if os.path.exists(src):
        text = open(src, "rb").read().decode("latin-1")
    if os.path.lexists(path):
        os.remove(path)
    if "[web]" not in text:
        text += "\n[web]\n"
    text = text.replace("[web]", "[web]\nmemberkey=%s" % MEMBER_KEY, 1)
    open(path, "wb").write(text.encode("latin-1"))


def fake_browser(scratch):
    """A directory with an xdg-open that appends its argument to a file."""
    bindir = os.path.join(scratch, "fakebin")
    os.mkdir(bindir)
    opened = os.path.join(scratch, "opened.txt")
    script = os.path.join(bindir, "xdg-open")
    with open(script, "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % opened)
    os.chmod(script, stat.S_IRWXU)
    return bindir, opened


def check_member_address(url):
    m = re.fullmatch(r"https://[^/]+/chongzhi/member\.php\?l=([^&]+)&z=([^&]+)&m=([0-9a-f]{32})", url)
    if not m:
        raise Failure("the member address has the wrong form: %d characters" % len(url))
    name = urllib.parse.unquote_to_bytes(m.group(1)).decode("gbk")
    cred = urllib.parse.unquote_to_bytes(m.group(2)).decode("gbk")
    if (name, cred) != (USER, CRED):
        raise Failure("the member address names the wrong account or credential")
    want = hashlib.md5((USER + CRED + MEMBER_KEY).encode("gbk")).hexdigest()
    if m.group(3) != want:
        raise Failure("the member address's signature is not md5(name + credential + key)")


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    for tool in ("xdotool", "import", "convert"):
        if not shutil.which(tool):
            raise Failure("%s is missing (scripts/setup.sh test installs it)" % tool)
    scratch = scratch_dir("qorvane-e2e-shop-", started)
    folder = private_program_folder(opts.bin_dir, scratch)
    write_web_ini(folder, opts.bin_dir)
    fakebin, opened = fake_browser(scratch)
    shots = os.environ.get("QORVANE_E2E_SHOTS") or scratch
    client_err = os.path.join(scratch, "client.stderr")

    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", str(SEED), "--trace",
                                "--hands", "3", "--think-ms", "300", "--turn-seconds", str(TURN_S),
                                "--grace-seconds", "90", "--start-delay-ms", "1500",
                                "--next-hand-delay-ms", "0", "--ready-wait-seconds", "60",
                                "--props", "--jade", str(JADE), "--prize", str(PRIZE),
                                "--pool", str(POOL), "--vip", str(VIP)])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))
    env = client_env(scratch, PATH=fakebin + os.pathsep + os.environ.get("PATH", ""))
    lobby = Process("lobby", ["sh", "-c", 'exec "$@" 2>"%s"' % client_err, "sh",
                              bins["qorvane-lobby"], "--caption", LOBBY,
                              "--client", os.path.join(folder, "qorvane"),
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
    server.wait_for(r"table: login %s" % USER, what="the login")
    traced = Traced(server)

    watch = ClientWatch(lobby, traced)
    check_alive, wait_until = watch.check_alive, watch.wait_until

    def client_sent(fid, test=lambda f: True):
        return watch.client_sent(fid, AT_ID, test)

    def readies():
        return client_sent(ID["CONTINUE"], lambda f: word(f, 3) == 1)

    # 1. The pool after the goods list.
    wait_until(lambda: client_sent(ID_POOL), 30, "pool request (95) after the goods list")
    pool_shot = os.path.join(shots, "shop-pool.png")
    wait_until(lambda: count_pixels(screenshot(pool_shot), POOL_BOX, pool_digit) >= 60, 10,
               "pool digits in the bet strip (see %s)" % pool_shot)
    log("step 1: the client asked for the pool and shows its digits")

    # 2. Hand 1 without a click: jade, then banner, then the settlement window.
    server.wait_for(r"table: jade %d prize %d to %s" % (JADE, PRIZE, USER), what="hand 1's award",
                    timeout=HAND_TIMEOUT_S)
    hand2 = server.mark()
    t0 = time.monotonic()
    seen = {"jade": None, "banner": None, "score": None}
    shot = os.path.join(shots, "shop-show.png")
    shows = Deadline(16)
    while not shows.passed() and seen["score"] is None:
        check_alive("during the shows")
        now = time.monotonic() - t0
        screenshot(shot)
        if seen["jade"] is None and count_pixels(shot, JADE_BOX, jade_colour) >= 800:
            seen["jade"] = now
            shutil.copy(shot, os.path.join(shots, "shop-jade.png"))
        if seen["banner"] is None and count_pixels(shot, BANNER_BOX, banner_red) >= 2000:
            seen["banner"] = now
            shutil.copy(shot, os.path.join(shots, "shop-banner.png"))
        if score_window_visible(pid):
            seen["score"] = now
            shutil.copy(shot, os.path.join(shots, "shop-score.png"))
    log("step 2 timings: %s" % seen)
    # The award stays 5 s from its message; under load screenshots come seconds
    # apart, so the order proves it rather than the time of the first sight.
    if seen["jade"] is None or (seen["banner"] is not None and seen["jade"] >= seen["banner"]):
        raise Failure("no jade award before the banner (see %s)" % shots)
    latest = 13 * shows.factor
    if seen["banner"] is None or not 5 <= seen["banner"] <= latest:
        raise Failure("no prize banner between 5 and %.0f s (see %s)" % (latest, shots))
    if seen["score"] is None or seen["score"] < seen["banner"]:
        raise Failure("the settlement window did not follow the banner")
    wait_until(lambda: len(readies()) >= 1, 30, "ready (16) after hand 1")
    log("step 2: jade, banner, settlement window in order; the ready followed")

    # 3. Hand 2: a click while the show still runs sends the ready 4-8 s later.
    record = os.path.join(folder, "info.qv")
    record_size = lambda: os.path.getsize(record) if os.path.exists(record) else 0  # noqa: E731
    saved = record_size()
    server.wait_for(r"table: jade %d prize %d to %s" % (JADE, PRIZE, USER), since=hand2,
                    what="hand 2's award", timeout=HAND_TIMEOUT_S)
    # The start button takes clicks once the settlement is in, which is when
    # the hand goes into the record file (after the chests with props on).
    wait_until(lambda: record_size() != saved, 30, "hand 2 in the record file")
    time.sleep(0.3)
    before = len(readies())
    click(START_BUTTON)
    clicked = time.monotonic()
    wait_until(lambda: len(readies()) > before, 10, "ready (16) after the click")
    after = time.monotonic() - clicked
    if not 4 <= after <= stretched(8.5):
        raise Failure("the clicked show's ready came %.1f s after the click, expected 4-8" % after)
    log("step 3: the clicked show sent the ready %.1f s after the click" % after)

    # 4. The member page from the VIP panel.
    # The settlement window stands above the table: the player closes it first.
    corner = score_window(pid)
    if corner:
        xdotool("mousemove", corner[0] + SCORE_CLOSE[0], corner[1] + SCORE_CLOSE[1])
        time.sleep(0.1)
        xdotool("click", 1)
        wait_until(lambda: not score_window_visible(pid), 5, "the settlement window closed")
    click(VIP_BADGE)
    vip_shot = os.path.join(shots, "shop-vip.png")
    member_box = (MEMBER_BUTTON[0] - 100, MEMBER_BUTTON[1] - 12, 200, 24)
    wait_until(lambda: count_pixels(screenshot(vip_shot), member_box, button_red) >= 1000, 10,
               "the VIP panel's member button (see %s)" % vip_shot)
    click(MEMBER_BUTTON)
    screenshot(os.path.join(shots, "shop-member.png"))
    url = wait_until(lambda: os.path.exists(opened) and open(opened).read().split(), 10,
                     "member address opened")[0]
    check_member_address(url)
    log("step 4: the member button opened a signed, percent-encoded address")
    err = open(client_err, "rb").read().decode("utf-8", "replace") if os.path.exists(client_err) else ""
    if "z=" in err or "member.php" in err:
        raise Failure("the client's stderr holds the member address")
    if server.find(r"table: refused .*"):
        raise Failure("the server refused a frame: %s" % server.find(r"table: refused .*").group(0))
    log("PASS: pool, jade and prize shows in order, the clicked ready, the member page")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

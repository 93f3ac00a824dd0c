#!/usr/bin/env python3
"""End-to-end test of the advertisement page: the real client shows the page the login reply names.

A small web server in this script serves a page of one strong colour; the
local table server (qorvane-tableserver) names it in its login reply; the lobby
stand-in (qorvane-lobby) starts the real client (qorvane). Once the page was
fetched, the test takes screenshots of the X display until a block of the
page's colour, as large as the pane over the brand picture, is on screen. The
page is shown by the page program (qorvane-web): the client itself never maps
the browser engine nor a GL driver.

Runs on a private X server (re-executes itself under xvfb-run) unless
--use-display is given. Every wait is bounded; everything started is killed on
the way out.
"""
import http.server
import os
import shutil
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from e2e_support import (  # noqa: E402
    Deadline, Failure, Process, client_env, log, main_on_private_display, need_programs, scratch_dir)

LOBBY = "Vundo山庄"
USER = "demo"
CRED = "secret"
COLOUR = (0x00, 0xC0, 0x00)
PAGE = b"<html><body style='margin:0;background:#00c000'></body></html>"
# The pane is 82 x 80 pixels of the table picture, scaled; on the smallest
# scale a screen gives the client it still holds this square.
MIN_BLOCK = 40
SHOW_TIMEOUT_S = 90


def command_line(port):
    return "%s$%s$127.0.0.1$%d$Demo room$0$$0$$$0$%s$$0$0$" % (USER, CRED, port, LOBBY)


class PageServer:
    """Serves the page at /ad on a free loopback port; counts its fetches."""

    def __init__(self):
        owner = self
        self.fetches = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.fetches.append(self.path)
                if self.path == "/ad":
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html")
                    self.send_header("Content-Length", str(len(PAGE)))
                    self.end_headers()
                    self.wfile.write(PAGE)
                else:
                    self.send_error(404)

            def log_message(self, fmt, *args):
                log("[web] " + fmt % args)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def kill(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def screenshot(path):
    """The whole X display as (width, height, rgb bytes), read from a binary PPM."""
    subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:" + path],
                   check=True, timeout=30, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, maximum; comments are not written
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("unexpected screenshot format %s" % fields)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + 3 * width * height]


def colour_block(shot):
    """The bounding box (left, top, width, height) of the page's colour, when
    it fills a solid square of at least MIN_BLOCK pixels; else None."""
    width, height, rgb = shot
    want = bytes(COLOUR)
    rows = []
    for y in range(height):
        line = rgb[3 * width * y:3 * width * (y + 1)]
        first = -1
        x = line.find(want)
        while x != -1 and x % 3:
            x = line.find(want, x + 1)
        if x != -1:
            first = x // 3
        if first >= 0:
            run = 0
            while first + run < width and line[3 * (first + run):3 * (first + run + 1)] == want:
                run += 1
            rows.append((y, first, run))
    solid = [r for r in rows if r[2] >= MIN_BLOCK]
    if len(solid) < MIN_BLOCK:
        return None
    top, bottom = solid[0][0], solid[-1][0]
    left = min(r[1] for r in solid)
    right = max(r[1] + r[2] for r in solid)
    return left, top, right - left, bottom - top + 1


def run(opts, started):
    bins = {p: os.path.join(opts.bin_dir, p) for p in ("qorvane", "qorvane-lobby", "qorvane-tableserver")}
    need_programs(*bins.values())
    if not shutil.which("import"):
        raise Failure("import not found (package imagemagick)")
    scratch = scratch_dir("qorvane-e2e-web-", started)

    web = PageServer()
    started.append(web)
    ad = "http://127.0.0.1:%d/ad" % web.port

    # Slow bots: the table stays as it is while the test looks at it.
    server = Process("server", [bins["qorvane-tableserver"], "--port", "0", "--seed", "7",
                                "--ad-url", ad, "--think-ms", "60000", "--start-delay-ms", "60000"])
    started.append(server)
    port = int(server.wait_for(r"listening (\d+)", what="the table server").group(1))

    # The engine's own library trips the sized-delete check; its leaks are not
    # ours either. The tests may run as root, where the engine's sandbox
    # refuses to start.
    env = client_env(scratch, asan="detect_leaks=0:new_delete_type_mismatch=0",
                     QTWEBENGINE_DISABLE_SANDBOX="1")
    lobby = Process("lobby", [bins["qorvane-lobby"], "--caption", LOBBY, "--client", bins["qorvane"],
                              "--args", command_line(port)], stdin=True, env=env)
    started.append(lobby)
    client_pid = int(lobby.wait_for(r"client-started (\d+)", what="the client").group(1))
    server.wait_for(r"table: login %s" % USER, what="the login")

    deadline = Deadline(SHOW_TIMEOUT_S)
    shot_path = os.path.join(scratch, "screen.ppm")
    block = None
    while block is None:
        if lobby.find(r"client-exit (-?\d+)"):
            raise Failure("the client ended: %s" % lobby.find(r"client-exit (-?\d+)").group(0))
        if deadline.passed():
            raise Failure("no block of the page's colour on screen within %d s (page fetches: %s)"
                          % (SHOW_TIMEOUT_S, web.fetches))
        if "/ad" in web.fetches:
            block = colour_block(screenshot(shot_path))
        if block is None:
            time.sleep(1)  # the engine paints in its own time; there is no clock to drive it
    if web.fetches.count("/ad") < 1:
        raise Failure("the page was never fetched")
    left, top, width, height = block
    log("page on screen at %d,%d, %d x %d" % block)
    if width > 4 * MIN_BLOCK or height > 4 * MIN_BLOCK:
        raise Failure("the page's colour covers %d x %d pixels: more than the pane" % (width, height))
    with open("/proc/%d/maps" % client_pid) as f:
        maps = f.read()
    for lib in ("libQt6WebEngineCore", "_dri.so", "libLLVM", "libgallium"):
        if lib in maps:
            raise Failure("the client itself mapped %s" % lib)
    log("the client maps neither the engine nor a GL driver")
    # The page sits inside the client's pane, not in a window of its own.
    tops = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                          timeout=30).stdout
    if '("qorvane-web" "qorvane-web")' in tops:
        raise Failure("the page program's view is a window of its own:\n" + tops)
    log("PASS: the advertisement page the login reply names is on screen")
    return True


def main():
    return main_on_private_display(__doc__.splitlines()[0], run)


if __name__ == "__main__":
    sys.exit(main())

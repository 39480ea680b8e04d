#!/usr/bin/env python3
"""End-to-end checks of the built vendrik in a real X server.

Each run starts its own Xvfb on a free display, starts vendrik on it, drives it
with xdotool, looks at it through screenshots taken with ImageMagick's import
and always stops everything it started.

usage: vendrik_e2e.py CHECK --vendrik PATH [--wmclose PATH] [--out PNG]

CHECK is one of startup, step, hold, grid, quit, close; "screenshot" writes the
window with its start picture to --out: `cmake --build BUILD --target screenshot`
renews docs/screenshot.png that way.
"""

import argparse
import ctypes
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
CLIENT_W, CLIENT_H = 395, 291

# Client-area positions of the controls the checks look at or click.
PLOT1 = (8, 16)
PLOT2 = (8, 168)
PLOT_W, PLOT_H, MID_Y = 256, 100, 50
BAR_X, BAR_W = 264, 10
RUN_BACKWARD = (288 + 11, 16 + 12)     # "<<"
STEP_FORWARD = (332 + 11, 16 + 12)     # ">"
RUN_FORWARD = (354 + 11, 16 + 12)      # ">>"
AWAY = (150, 230)                      # over the lower plot, far from the buttons
GITTER_BOX = (312 + 8, 160 + 8)        # the check box's indicator
BEENDEN = (296 + 37, 216 + 12)
LABEL_ROW = 270
FIXED_LABELS_X = (74, 138, 202)        # 3λ/2, λ, λ/2
OPEN_LABELS_X = (42, 106, 170, 234)    # 7λ/4, 5λ/4, 3λ/4, λ/4
FIXED_NODE_LINES = (64, 128, 192)

RED = (255, 0, 0)
BLUE = (0, 0, 255)
GREEN = (0, 128, 0)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)

WAIT = 10.0  # seconds; generous, since the suite may run in parallel


class Failure(Exception):
    pass


class TimedOut(Failure):
    pass


# ---------------------------------------------------------------- the model

def wave_table(mid=MID_Y):
    """Rows of the sampled wave: two wavelengths over 256 samples."""
    amplitude = mid * 0.023 * 255 * 0.25 / math.pi
    # round() is round-half-to-even, as the program's table is built.
    return [mid - round(amplitude * math.sin(i * 4 * math.pi / 255)) for i in range(256)]


TABLE = wave_table()
# Guard the test's own arithmetic with the values a reader can check by hand.
assert TABLE[:9] == [50, 49, 48, 47, 45, 44, 43, 42, 41]
assert min(TABLE) == 27 and max(TABLE) == 73 and TABLE[255] == 50


def wave_rows(phase):
    """Row of each column: columns 0 and 1 share the first sample."""
    return [TABLE[phase]] + [TABLE[(phase + x - 1) % 256] for x in range(1, PLOT_W)]


def phases_after(steps):
    """Phases after a net number of forward steps from the start (0, 0); a
    backward step undoes a forward one, and 86 steps make a full cycle."""
    phase1 = phase2 = 0
    for _ in range(steps % 86):
        phase1 = 255 if phase1 - 3 < 0 else phase1 - 3
        phase2 = 0 if phase2 + 3 > 255 else phase2 + 3
    return phase1, phase2


def sum_rows(phase1, phase2):
    red, blue = wave_rows(phase1), wave_rows(phase2)
    return [r + b - MID_Y for r, b in zip(red, blue)]


# ---------------------------------------------------------------- screenshots

class Shot:
    """A screenshot of the whole screen as RGB triples."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if header is None:
            raise Failure("the screenshot is not an 8-bit PPM")
        self.raw = ppm
        self.width, self.height = int(header[1]), int(header[2])
        self.data = ppm[header.end():]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])


def band(rows, x):
    """Rows a polyline through rows[] may paint in column x: a segment never
    leaves the box of its two end points, whatever the line algorithm."""
    near = rows[max(0, x - 1):min(PLOT_W - 1, x + 1) + 1]
    return min(near), max(near)


def check_plot(shot, origin, curves, node_lines, face):
    """Faults of one plot against frame, zero line, node lines and curves.

    curves are (rows, colour) in drawing order. Every pixel must be the colour
    of what was drawn last over it; where a line segment may or may not have
    painted (between two samples), any colour drawn there is accepted, but
    every sample point must show its curve unless a later curve may cover it.
    """
    ox, oy = origin
    faults = []
    for y in range(PLOT_H):
        for x in range(PLOT_W):
            structural = x in (0, PLOT_W - 1) or y in (0, PLOT_H - 1) or y == MID_Y or x in node_lines
            allowed = {BLACK if structural else face}
            for rows, colour in curves:
                low, high = band(rows, x)
                if low <= y <= high:
                    if x < PLOT_W - 1 and rows[x] == y:
                        allowed = {colour}
                    else:
                        allowed.add(colour)
            got = shot.pixel(ox + x, oy + y)
            if got not in allowed:
                faults.append(f"plot pixel ({x},{y}) is {got}, expected one of {sorted(allowed)}")
    # A line leaves out its end point, so the last sample stays off the frame.
    for rows, colour in curves:
        if shot.pixel(ox + PLOT_W - 1, oy + rows[PLOT_W - 1]) == colour:
            faults.append(f"curve {colour} paints its end point")
    for x in range(PLOT_W):
        below = shot.pixel(ox + x, oy + PLOT_H)
        if below != face:
            faults.append(f"pixel under the plot at column {x} is {below}, not the face colour")
            break
    return faults


def check_bar(shot, origin, face):
    ox, oy = origin
    for y in range(PLOT_H):
        for x in range(BAR_W):
            if shot.pixel(ox + x, oy + y) != GREY:
                return [f"end bar pixel ({x},{y}) is {shot.pixel(ox + x, oy + y)}, not grey"]
    if shot.pixel(ox, oy + PLOT_H) == GREY:
        return ["end bar is taller than its plot"]
    return []


def check_picture(shot, win, phase1, phase2, node_lines=()):
    """Faults of the whole picture for the given phases; empty when it is right."""
    wx, wy = win
    face = shot.pixel(wx + 2, wy + 2)  # the window's own background
    plot1 = (wx + PLOT1[0], wy + PLOT1[1])
    plot2 = (wx + PLOT2[0], wy + PLOT2[1])
    faults = check_plot(shot, plot1, [(wave_rows(phase1), RED), (wave_rows(phase2), BLUE)], (), face)
    faults += check_plot(shot, plot2, [(sum_rows(phase1, phase2), GREEN)], node_lines, face)
    faults += check_bar(shot, (wx + BAR_X, plot1[1]), face)
    faults += check_bar(shot, (wx + BAR_X, plot2[1]), face)
    if phase1 == phase2:
        # Same phases: the blue wave covers the red one everywhere.
        red = [(x, y) for y in range(PLOT_H) for x in range(PLOT_W)
               if shot.pixel(plot1[0] + x, plot1[1] + y) == RED]
        if red:
            faults.append(f"{len(red)} red pixels visible, the first at {red[0]}")
    return faults


def steps_shown(shot, win):
    """The net step count whose blue wave is on screen, or None. Blue is drawn
    last, so every one of its sample points shows, and each of the 86 states
    has its own blue phase."""
    ox, oy = win[0] + PLOT1[0], win[1] + PLOT1[1]
    for steps in range(86):
        rows = wave_rows(phases_after(steps)[1])
        if all(shot.pixel(ox + x, oy + rows[x]) == BLUE for x in range(PLOT_W - 1)):
            return steps
    return None


def labels_shown(shot, win, xs):
    """For each node label position: does any dark text pixel show there?"""
    wx, wy = win
    shown = []
    for lx in xs:
        dark = any(sum(shot.pixel(wx + lx + dx, wy + LABEL_ROW + dy)) < 300
                   for dx in range(16) for dy in range(14))
        shown.append(dark)
    return shown


# ---------------------------------------------------------------- the session

def die_with_parent():
    # Should this driver be killed (a CTest timeout), its children go too.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def settings_folder(env):
    """Where a program started with env keeps its settings, as Qt finds it."""
    folder = env.get("XDG_CONFIG_HOME", "")
    if not os.path.isabs(folder):
        folder = os.path.join(env.get("HOME", os.path.expanduser("~")), ".config")
    return os.path.realpath(folder)


class Session:
    """Xvfb plus vendrik, both stopped on exit whatever happened."""

    def __init__(self, args, window_manager=False, screen=(SCREEN_W, SCREEN_H)):
        self.vendrik = args.vendrik
        self.check = args.check
        self.window_manager = window_manager
        self.screen = screen
        self.xvfb = None
        self.wm = None
        self.app = None
        self.tmp = None

    def __enter__(self):
        for tool in ("Xvfb", "xdotool", "import"):
            if shutil.which(tool) is None:
                raise Failure(f"{tool} is not installed (scripts/deps test)")
        if self.window_manager and shutil.which("openbox") is None:
            raise Failure("openbox is not installed (scripts/deps test)")
        try:
            self.start_server()
            if self.window_manager:
                self.start_window_manager()
        except BaseException:
            self.__exit__()
            raise
        return self

    def start_server(self):
        self.tmp = tempfile.mkdtemp(prefix="vendrik-e2e-")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not report a display")
        # Settings of this run's own, as the user's would be, so that nothing
        # the user or an earlier run chose shows.
        self.env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.tmp, XDG_CONFIG_HOME=os.path.join(self.tmp, "settings"))
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            self.env.pop(name, None)

    def start_window_manager(self):
        """Starts openbox with its defaults and waits until it manages the screen:
        without a window manager no key reaches a window and nobody frames,
        minimises or makes it full screen."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)

        def managing():
            if self.wm.poll() is not None:
                raise Failure(f"openbox ended early with exit code {self.wm.returncode}")
            root = self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            return "window id" in root

        poll(managing, "openbox to manage the screen")

    def start(self, extra_env=None):
        self.started = time.monotonic()
        env = dict(self.env, **(extra_env or {}))
        settings = settings_folder(env)
        if os.path.commonpath([settings, os.path.realpath(self.tmp)]) != os.path.realpath(self.tmp):
            raise Failure(f"vendrik would start with the settings in {settings}, not in a folder of this run's own")
        self.app = subprocess.Popen([self.vendrik], env=env, preexec_fn=die_with_parent)
        self.window = poll(self.find_window, "the window \"Vendrik\" to appear")
        self.shown_after = time.monotonic() - self.started
        return self.window

    def x(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              check=check, timeout=WAIT).stdout

    def find_window(self):
        if self.app.poll() is not None:
            raise Failure(f"vendrik ended early with exit code {self.app.returncode}")
        ids = self.x("xdotool", "search", "--onlyvisible", "--name", "^Vendrik$", check=False).split()
        return ids[0] if ids else None

    def find_window_any(self):
        return self.x("xdotool", "search", "--name", "^Vendrik$", check=False).split()

    def geometry(self):
        """Client area on the screen. xwininfo, because under a window manager
        xdotool adds the frame's offset twice."""
        info = self.x("xwininfo", "-id", self.window)
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(-?\d+)\s*$", info, re.M))
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def shot(self):
        return Shot(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                   capture_output=True, check=True, timeout=WAIT).stdout)

    def move(self, client_point, *then):
        """Moves the pointer to a point of the client area, then does what
        follows (an xdotool command such as click 1)."""
        wx, wy, _, _ = self.geometry()
        self.x("xdotool", "mousemove", str(wx + client_point[0]), str(wy + client_point[1]), *then)

    def click(self, client_point):
        self.move(client_point, "click", "1")

    def press(self, client_point):
        self.move(client_point, "mousedown", "1")

    def wait_exit(self):
        try:
            return self.app.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("vendrik is still running") from None

    def __exit__(self, *exc):
        for process in (self.app, self.wm, self.xvfb):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        if self.tmp is not None:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False


def poll(probe, what):
    """Calls probe until it returns something truthy; raises after WAIT."""
    deadline = time.monotonic() + WAIT
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimedOut(f"timed out waiting for {what}")
        time.sleep(0.05)


def wait_stands(session, what):
    """Waits until the waves stand: one state on screen for five timer
    intervals. Returns its net step count. However late a loaded machine
    handles the release, the waves come to stand; a run that goes on never
    does, and fails here after WAIT."""
    deadline = time.monotonic() + WAIT
    seen, since, fault = None, None, ""
    while True:
        shot = session.shot()
        now = time.monotonic()
        win = session.geometry()[:2]
        steps = steps_shown(shot, win)
        if steps is None:
            seen, fault = None, "the picture shows no state of the waves"
        elif steps != seen:
            if seen is not None:
                fault = f"they ran on from {seen} to {steps} steps"
            seen, since = steps, now
        elif now - since >= 0.5:
            faults = check_picture(shot, win, *phases_after(steps))
            if faults:
                raise Failure(f"{what}: the standing picture is wrong ({faults[0]})")
            return steps
        if now > deadline:
            raise Failure(f"{what}: the waves did not come to stand ({fault})")
        time.sleep(0.05)


def wait_picture(session, phase1, phase2, node_lines=(), name="picture"):
    """Waits until the screen shows the picture of these phases."""
    last = {}

    def probe():
        shot = session.shot()
        wx, wy, _, _ = session.geometry()
        last["shot"], last["faults"] = shot, check_picture(shot, (wx, wy), phase1, phase2, node_lines)
        return shot if not last["faults"] else None

    try:
        return poll(probe, f"the {name} (phases {phase1}/{phase2})")
    except TimedOut:
        kept = os.path.abspath(f"e2e-{session.check}-{name.replace(' ', '-')}.ppm")
        with open(kept, "wb") as out:
            out.write(last["shot"].raw)
        faults = last["faults"]
        raise Failure(f"the {name} is wrong ({len(faults)} faults, screen kept in {kept}):\n  "
                      + "\n  ".join(faults[:12])) from None


# ---------------------------------------------------------------- the checks

def check_startup(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        print(f"window shown {session.shown_after:.2f} s after start, "
              f"start picture on screen after {time.monotonic() - session.started:.2f} s")
        title = session.x("xdotool", "getwindowname", session.window).strip()
        if title != "Vendrik":
            raise Failure(f"caption is {title!r}")
        x, y, w, h = session.geometry()
        if (w, h) != (CLIENT_W, CLIENT_H):
            raise Failure(f"client area is {w}x{h}, not {CLIENT_W}x{CLIENT_H}")
        if abs(2 * x + w - SCREEN_W) > 4 or abs(2 * y + h - SCREEN_H) > 4:
            raise Failure(f"window at {x},{y} is not centred on a {SCREEN_W}x{SCREEN_H} screen")

        shot = session.shot()
        if any(labels_shown(shot, (x, y), FIXED_LABELS_X + OPEN_LABELS_X)):
            raise Failure("a node label shows although the grid is off")

        pid = session.app.pid
        children = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split()
        session.app.send_signal(signal.SIGTERM)
        code = session.wait_exit()
        if code not in (0, -signal.SIGTERM):
            raise Failure(f"vendrik ended with {code} on SIGTERM")
        left = [p for p in [str(pid)] + children if os.path.exists(f"/proc/{p}")]
        if left:
            raise Failure(f"still running after SIGTERM: {left}")
        if session.find_window_any():
            raise Failure("the window is still there after the process ended")


def check_step(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        session.click(STEP_FORWARD)
        # One step forward: red goes back to 255 by the wrap, blue up by 3.
        wait_picture(session, 255, 3, name="picture after one step")


def hold_and_release(session, button, moving_to, direction, start):
    """Holds a run button while the pointer moves to each of moving_to in turn,
    until the waves have run at least three steps; releases it where the
    pointer is then. Returns the net step count the run stopped at."""
    session.press(button)
    where = iter(moving_to * 100)

    def ran_three():
        session.move(next(where))
        shown = steps_shown(session.shot(), session.geometry()[:2])
        return shown is not None and 3 <= (direction * (shown - start)) % 86 < 43

    try:
        poll(ran_three, "the held button to run three steps")
    finally:
        session.x("xdotool", "mouseup", "1")
    return wait_stands(session, "after the release")


def check_hold(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        # ">>" dragged off while held runs on, and stops at a release away from it.
        stopped = hold_and_release(session, RUN_FORWARD, [AWAY], +1, 0)
        # "<<" keeps running while the holding hand moves over it.
        wiggle = [(RUN_BACKWARD[0] + 3, RUN_BACKWARD[1] + 2), RUN_BACKWARD]
        back = hold_and_release(session, RUN_BACKWARD, wiggle, -1, stopped)
        print(f"\">>\" stopped after {stopped} steps, \"<<\" after {(stopped - back) % 86} steps back")


def check_grid(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        session.click(GITTER_BOX)
        shot = wait_picture(session, 0, 0, FIXED_NODE_LINES, name="picture with the grid")
        x, y, _, _ = session.geometry()
        if not all(labels_shown(shot, (x, y), FIXED_LABELS_X)):
            raise Failure("the fixed-end node labels do not all show with the grid on")
        if any(labels_shown(shot, (x, y), OPEN_LABELS_X)):
            raise Failure("an open-end node label shows for the fixed end")


def check_quit(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        session.click(BEENDEN)
        code = session.wait_exit()
        if code != 0:
            raise Failure(f"\"Beenden\" ended vendrik with exit code {code}")


def check_close(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        # What a window manager sends when the user closes the window.
        session.x(args.wmclose, session.window)
        code = session.wait_exit()
        if code != 0:
            raise Failure(f"WM_DELETE_WINDOW ended vendrik with exit code {code}")


def make_screenshot(args):
    with Session(args) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        # Without a window manager the window is its client area: no frame to crop.
        # -strip leaves out the time stamps, so an unchanged picture gives the same file.
        session.x("import", "-window", session.window, "-strip", args.out)
        print(f"wrote {args.out}")


CHECKS = {"startup": check_startup, "step": check_step, "hold": check_hold, "grid": check_grid,
          "quit": check_quit, "close": check_close, "screenshot": make_screenshot}


def check_parser(doc, checks):
    """The command line every check script takes: CHECK --vendrik PATH."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("check", choices=checks)
    parser.add_argument("--vendrik", required=True)
    return parser


def run_check(checks, args):
    """Runs one check; PASS or FAIL with the reason, and the exit code."""
    # Stopped from outside: still clean up through the finally blocks.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    started = time.monotonic()
    try:
        checks[args.check](args)
    except (Failure, subprocess.SubprocessError) as failure:
        print(f"FAIL {args.check}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.check} in {time.monotonic() - started:.2f} s")
    return 0


def main():
    parser = check_parser(__doc__, CHECKS)
    parser.add_argument("--wmclose")
    parser.add_argument("--out", default="screenshot.png")
    return run_check(CHECKS, parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end checks of the window at other sizes, in a real X server.

usage: scaling_e2e.py CHECK --vendrik PATH

CHECK is one of:
  resized     the window resized with xdotool to a size where the plots take
              whole blocks of two, and upright: the plots are found on screen by
              their end bars, the picture is the design's, each picture pixel a
              block, upright the plots span the width, and "." steps once;
  fullscreen  under openbox, F11 makes the window fill the screen with the
              picture scaled, and Escape brings back the designed size;
  maximised   under openbox, a window maximised from its title bar is maximised
              again after F11 and F11, or F11 and Escape; Escape alone leaves it.
"""

import sys

from vendrik_e2e import (BAR_W, BAR_X, BLACK, CLIENT_H, CLIENT_W, GREY, PLOT1, PLOT2, PLOT_H, PLOT_W, SCREEN_H,
                         SCREEN_W, Failure, Session, TimedOut, check_parser, check_picture, poll, run_check)


def end_bars(shot, client):
    """The end bars in the client area, top down: (left, top, right, bottom),
    each a solid grey rectangle, right and bottom exclusive."""
    x0, y0, w, h = client
    grey = bytes(GREY) * 3
    rows = []
    for y in range(max(y0, 0), min(y0 + h, shot.height)):
        start = 3 * (y * shot.width + max(x0, 0))
        line = shot.data[start:start + 3 * min(w, shot.width - max(x0, 0))]
        at = line.find(grey)
        while at >= 0 and at % 3:
            at = line.find(grey, at + 1)
        if at < 0:
            continue
        left = at // 3
        right = left
        while 3 * right + 3 <= len(line) and line[3 * right:3 * right + 3] == bytes(GREY):
            right += 1
        rows.append((y, max(x0, 0) + left, max(x0, 0) + right))
    bars = []
    for y, left, right in rows:
        if bars and bars[-1][3] == y and bars[-1][0] == left:
            bars[-1][3] = y + 1
        else:
            bars.append([left, y, right, y + 1])
    return [tuple(b) for b in bars if b[3] - b[1] > 1]


class LocatedShot:
    """A screenshot read in design pixels of the plots wherever the layout put
    them: each plot found left of its end bar, from the frame's black top row,
    each design pixel looked up at the centre of its block."""

    def __init__(self, shot, client):
        self.shot = shot
        self.client = client
        bars = end_bars(shot, client)
        if len(bars) < 2:
            raise Failure(f"{len(bars)} end bars on screen, not two")
        self.plots = []
        for left, top, right, bottom in bars[:2]:
            x = left - 1
            while x > client[0] and shot.pixel(x - 1, top) == BLACK:
                x -= 1
            self.plots.append(((x, top, left - x, bottom - top), (left, right)))

    def plot_rect(self, index):
        return self.plots[index][0]

    def pixel(self, x, y):
        if y < PLOT1[1]:
            return self.shot.pixel(self.client[0] + x, self.client[1] + y)
        (px, py, pw, ph), (bar_left, bar_right) = self.plots[0 if y < PLOT2[1] else 1]
        dy = y - (PLOT1[1] if y < PLOT2[1] else PLOT2[1])
        sy = py + int((dy + 0.5) * ph / PLOT_H)
        if x >= BAR_X:
            return self.shot.pixel(bar_left + int((x - BAR_X + 0.5) * (bar_right - bar_left) / BAR_W), sy)
        return self.shot.pixel(px + int((x - PLOT1[0] + 0.5) * pw / PLOT_W), sy)

    def blocks_uniform(self, index):
        """Where the plot shows whole blocks, every picture pixel is one
        uniform block; returns the first that is not."""
        px, py, pw, ph = self.plot_rect(index)
        if pw % PLOT_W or ph % PLOT_H or pw // PLOT_W != ph // PLOT_H:
            return f"plot {index + 1} is {pw}x{ph}, not whole blocks"
        s = pw // PLOT_W
        for y in range(PLOT_H):
            for x in range(PLOT_W):
                colours = {self.shot.pixel(px + x * s + dx, py + y * s + dy) for dx in range(s) for dy in range(s)}
                if len(colours) != 1:
                    return f"picture pixel ({x},{y}) of plot {index + 1} shows {sorted(colours)}"
        return None


def wait_scaled_picture(session, phase1, phase2, name, least_width=0):
    """Waits until the screen shows the picture of these phases at the plots'
    places, the plots at least this wide; returns the located shot."""
    last = {"faults": ["no screenshot yet"]}

    def probe():
        try:
            located = LocatedShot(session.shot(), session.geometry())
        except Failure as failure:
            last["faults"] = [str(failure)]
            return None
        last["plots"] = located.plots
        width = located.plot_rect(0)[2]
        last["faults"] = check_picture(located, (0, 0), phase1, phase2) or (
            [f"the plots are {width} px wide, not {least_width:.0f}"] if width < least_width else [])
        return located if not last["faults"] else None

    try:
        return poll(probe, f"the {name}")
    except TimedOut:
        faults = last["faults"]
        raise Failure(f"the {name} is wrong ({len(faults)} faults, plots {last.get('plots')}):\n  "
                      + "\n  ".join(faults[:12])) from None


def resize(session, width, height):
    session.x("xdotool", "windowsize", session.window, str(width), str(height))
    poll(lambda: session.geometry()[2:] == (width, height), f"the window to become {width}x{height}")


def step_forward(session):
    session.x("xdotool", "key", "--window", session.window, "period")


def check_resized(args):
    with Session(args, window_manager=True) as session:
        session.start()
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "the window at its designed size")
        session.x("xdotool", "windowactivate", "--sync", session.window)
        session.x("xdotool", "windowmove", session.window, "0", "0")

        # Here whole blocks of two still give the plots their room.
        resize(session, 672, 495)
        located = wait_scaled_picture(session, 0, 0, "start picture in a larger window", 2 * PLOT_W)
        for index in (0, 1):
            fault = located.blocks_uniform(index)
            if fault:
                raise Failure(f"at 672x495 {fault}")
        step_forward(session)
        wait_scaled_picture(session, 255, 3, "picture after one step in a larger window")

        # Upright, the plots go across the top.
        resize(session, 390, 700)
        located = wait_scaled_picture(session, 255, 3, "picture in an upright window", 0.85 * 390)
        if located.plot_rect(1)[2] != located.plot_rect(0)[2]:
            raise Failure(f"upright, the plots are {located.plots}")
        step_forward(session)
        wait_scaled_picture(session, 252, 6, "picture after a second step in an upright window")
        print(f"upright 390x700: plots {located.plots}")


def check_fullscreen(args):
    with Session(args, window_manager=True) as session:
        session.start()
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "the window at its designed size")
        session.x("xdotool", "windowactivate", "--sync", session.window)

        session.x("xdotool", "key", "--window", session.window, "F11")
        poll(lambda: session.geometry() == (0, 0, SCREEN_W, SCREEN_H), "F11 to make the window full screen")
        located = wait_scaled_picture(session, 0, 0, "start picture at full screen", 0.6 * SCREEN_W)
        print(f"full screen {SCREEN_W}x{SCREEN_H}: plots {located.plots}")
        step_forward(session)
        wait_scaled_picture(session, 255, 3, "picture after one step at full screen")

        session.x("xdotool", "key", "--window", session.window, "Escape")
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "Escape to bring back the designed size")
        wait_scaled_picture(session, 255, 3, "picture back at the designed size")


def check_maximised(args):
    with Session(args, window_manager=True) as session:
        session.start()
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "the window at its designed size")
        session.x("xdotool", "windowactivate", "--sync", session.window)
        # openbox maximises a window on a double click on its title bar, just above the client area.
        x, y, _, _ = session.geometry()
        session.x("xdotool", "mousemove", str(x + CLIENT_W // 2), str(y - 8), "click", "--repeat", "2", "--delay", "100", "1")
        maximised = poll(lambda: (g := session.geometry())[2] > CLIENT_W and g[3] > CLIENT_H and g,
                         "a double click on the title bar to maximise the window")
        session.x("xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1))

        # Escape first: had it left the maximised state, F11 twice would not come back to it.
        for keys in (("Escape",), ("F11", "F11"), ("F11", "Escape")):
            for number, key in enumerate(keys):
                session.x("xdotool", "key", "--window", session.window, key)
                if number == 0 and key == "F11":
                    poll(lambda: session.geometry() == (0, 0, SCREEN_W, SCREEN_H), "F11 to make the window full screen")
            poll(lambda: session.geometry() == maximised, f"{' and '.join(keys)} to leave the window maximised")
        wait_scaled_picture(session, 0, 0, "start picture in the maximised window")


CHECKS = {"resized": check_resized, "fullscreen": check_fullscreen, "maximised": check_maximised}


def main():
    return run_check(CHECKS, check_parser(__doc__, CHECKS).parse_args())


if __name__ == "__main__":
    sys.exit(main())

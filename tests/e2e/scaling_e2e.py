#!/usr/bin/env python3
"""End-to-end checks of the window made larger, in a real X server.

usage: scaling_e2e.py CHECK --vendrik PATH

CHECK is one of:
  resized     the window resized with xdotool to twice its size and to the whole
              screen: the picture is the design's, each picture pixel a block at
              its scaled place, and a click on the scaled ">" steps once;
  fullscreen  under openbox, F11 makes the window fill the screen with the
              picture scaled, and Escape brings back the designed size;
  maximised   under openbox, a window maximised from its title bar is maximised
              again after F11 and F11, or F11 and Escape; Escape alone leaves it.
"""

import math
import sys

from vendrik_e2e import (CLIENT_H, CLIENT_W, PLOT1, PLOT2, PLOT_H, PLOT_W, SCREEN_H, SCREEN_W, STEP_FORWARD,
                         Failure, Session, TimedOut, check_parser, check_picture, poll, run_check)


def form_placement(width, height):
    """Scale and offset of the form in a client area of this size: the largest
    factor at which the design fits, centred."""
    scale = max(1.0, min(width / CLIENT_W, height / CLIENT_H))
    offset = ((width - math.floor(CLIENT_W * scale + 0.5)) // 2,
              (height - math.floor(CLIENT_H * scale + 0.5)) // 2)
    return scale, offset


class ScaledShot:
    """A screenshot read in design pixels: each design pixel is looked up at the
    centre of the block it became on screen."""

    def __init__(self, shot, client, scale, offset):
        self.shot = shot
        self.origin = (client[0] + offset[0], client[1] + offset[1])
        self.scale = scale

    def pixel(self, x, y):
        return self.shot.pixel(self.origin[0] + int((x + 0.5) * self.scale),
                               self.origin[1] + int((y + 0.5) * self.scale))

    def blocks_uniform(self, design_origin, size):
        """At a whole-number scale every design pixel of this area must be a
        uniform scale x scale block; returns the first that is not."""
        s = int(self.scale)
        for y in range(size[1]):
            for x in range(size[0]):
                left = self.origin[0] + (design_origin[0] + x) * s
                top = self.origin[1] + (design_origin[1] + y) * s
                colours = {self.shot.pixel(left + dx, top + dy) for dx in range(s) for dy in range(s)}
                if len(colours) != 1:
                    return f"design pixel ({x},{y}) of the plot at {design_origin} shows {sorted(colours)}"
        return None


def wait_scaled_picture(session, phase1, phase2, name):
    """Waits until the screen shows the scaled picture of these phases;
    returns the last scaled shot."""
    last = {}

    def probe():
        x, y, w, h = session.geometry()
        scale, offset = form_placement(w, h)
        scaled = ScaledShot(session.shot(), (x, y), scale, offset)
        last["faults"] = check_picture(scaled, (0, 0), phase1, phase2)
        last["scale"] = scale
        return scaled if not last["faults"] else None

    try:
        return poll(probe, f"the {name}")
    except TimedOut:
        faults = last["faults"]
        raise Failure(f"the {name} at scale {last['scale']:.3f} is wrong ({len(faults)} faults):\n  "
                      + "\n  ".join(faults[:12])) from None


def resize(session, width, height):
    session.x("xdotool", "windowsize", session.window, str(width), str(height))
    poll(lambda: session.geometry()[2:] == (width, height), f"the window to become {width}x{height}")


def click_scaled(session, design_point):
    _, _, w, h = session.geometry()
    scale, offset = form_placement(w, h)
    session.click((offset[0] + int((design_point[0] + 0.5) * scale),
                   offset[1] + int((design_point[1] + 0.5) * scale)))


def check_resized(args):
    with Session(args) as session:
        session.start()
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "the window at its designed size")
        # Without a window manager nothing keeps the window on the screen, and
        # a screenshot sees only what is on it.
        session.x("xdotool", "windowmove", session.window, "0", "0")

        resize(session, 2 * CLIENT_W, 2 * CLIENT_H)
        scaled = wait_scaled_picture(session, 0, 0, "start picture at twice the size")
        for plot in (PLOT1, PLOT2):
            fault = scaled.blocks_uniform(plot, (PLOT_W, PLOT_H))
            if fault:
                raise Failure(f"at twice the size {fault}")
        click_scaled(session, STEP_FORWARD)
        wait_scaled_picture(session, 255, 3, "picture after one step at twice the size")

        resize(session, SCREEN_W, SCREEN_H)
        wait_scaled_picture(session, 255, 3, "picture on the whole screen")
        click_scaled(session, STEP_FORWARD)
        wait_scaled_picture(session, 252, 6, "picture after a second step on the whole screen")
        print(f"whole screen: scale {form_placement(SCREEN_W, SCREEN_H)[0]:.3f}")


def check_fullscreen(args):
    with Session(args, window_manager=True) as session:
        session.start()
        poll(lambda: session.geometry()[2:] == (CLIENT_W, CLIENT_H), "the window at its designed size")
        session.x("xdotool", "windowactivate", "--sync", session.window)

        session.x("xdotool", "key", "--window", session.window, "F11")
        poll(lambda: session.geometry() == (0, 0, SCREEN_W, SCREEN_H), "F11 to make the window full screen")
        wait_scaled_picture(session, 0, 0, "start picture at full screen")
        click_scaled(session, STEP_FORWARD)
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

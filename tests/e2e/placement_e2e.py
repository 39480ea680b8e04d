#!/usr/bin/env python3
"""End-to-end check of where the window stands, under a real window manager.

usage: placement_e2e.py CHECK --vendrik PATH

CHECK is one of:
  usermoved  under openbox: the window is centred once at its first show; after
             the user has moved and resized it, nothing the program does moves
             or resizes it (steps, the grid, the end type, the picture copied,
             another size, full screen and back by F11 or Escape, maximised and
             back, minimised and back): it stands where the user left it.
"""

import sys
import time

from vendrik_e2e import CLIENT_H, CLIENT_W, SCREEN_H, SCREEN_W, Failure, Session, check_parser, poll, run_check

SETTLE = 0.6  # seconds a geometry must hold to count as where the window stands


def settled(session):
    """The client area's geometry once it has held still for SETTLE seconds."""
    last = {"geometry": None, "since": 0.0}

    def still():
        now = time.monotonic()
        geometry = session.geometry()
        if geometry != last["geometry"]:
            last["geometry"], last["since"] = geometry, now
            return None
        return geometry if now - last["since"] >= SETTLE else None

    return poll(still, "the window to stand still")


def key(session, *keys):
    session.x("xdotool", "windowactivate", "--sync", session.window)
    session.x("xdotool", "key", "--window", session.window, *keys)


def stays(session, where, what):
    """The window must stand exactly where the user left it."""
    now = settled(session)
    if now != where:
        raise Failure(f"after {what} the window is at {now}, the user left it at {where}")


def user_places(session, x, y, width, height):
    """Moves and resizes the window as a user does, through the window manager."""
    session.x("xdotool", "windowsize", session.window, str(width), str(height))
    poll(lambda: session.geometry()[2:] == (width, height), f"the window to become {width}x{height}")
    session.x("xdotool", "windowmove", session.window, str(x), str(y))
    where = settled(session)
    # The frame's corner goes there; the client area is inside the frame.
    if not (0 <= where[0] - x <= 20 and 0 <= where[1] - y <= 40) or where[2:] != (width, height):
        raise Failure(f"moved to {x},{y} and resized to {width}x{height}, the window is at {where}")
    return where


def check_usermoved(args):
    with Session(args, window_manager=True) as session:
        session.start()
        first = settled(session)
        if first[2:] != (CLIENT_W, CLIENT_H):
            raise Failure(f"the window starts at {first[2:]}, not at its designed size")
        if abs(2 * first[0] + first[2] - SCREEN_W) > 40 or abs(2 * first[1] + first[3] - SCREEN_H) > 60:
            raise Failure(f"the window starts at {first[:2]}, not centred")

        # Moved toward a corner and made larger, at a size whose proportions
        # leave a margin beside the form.
        where = user_places(session, 40, 50, 610, 430)
        stays(session, where, "the user's move")

        for keys, what in ((("period",), "a step"), (("comma", "comma"), "two steps back"),
                           (("ctrl+g",), "the grid switched on"), (("ctrl+e",), "the end type switched"),
                           (("ctrl+c",), "the picture copied"), (("ctrl+g", "ctrl+e"), "grid and end type back")):
            key(session, *keys)
            stays(session, where, what)

        # Another size: the form is laid out again at another factor.
        where = user_places(session, 120, 30, 800, 560)
        stays(session, where, "a second move and resize")
        key(session, "period")
        stays(session, where, "a step at the new size")

        for keys in (("F11", "F11"), ("F11", "Escape")):
            key(session, keys[0])
            poll(lambda: session.geometry() == (0, 0, SCREEN_W, SCREEN_H), "F11 to make the window full screen")
            key(session, keys[1])
            stays(session, where, f"full screen and back by {keys[1]}")

        def double_click_title():
            # openbox maximises and restores a window on a double click on its title bar.
            session.x("xdotool", "windowactivate", "--sync", session.window)
            x, y, w, _ = session.geometry()
            session.x("xdotool", "mousemove", str(x + w // 2), str(y - 8), "click", "--repeat", "2", "--delay",
                      "100", "1")

        double_click_title()
        poll(lambda: session.geometry()[2] > where[2], "a double click on the title bar to maximise the window")
        settled(session)
        double_click_title()
        session.x("xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1))
        stays(session, where, "maximised and back")

        session.x("xdotool", "windowminimize", "--sync", session.window)
        session.x("xdotool", "windowactivate", "--sync", session.window)
        stays(session, where, "minimised and back")
        print(f"first at {first}, left by the user at {where}")


CHECKS = {"usermoved": check_usermoved}


def main():
    return run_check(CHECKS, check_parser(__doc__, CHECKS).parse_args())


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""End-to-end checks of the window's language and of copying the picture.

usage: language_e2e.py CHECK --vendrik PATH

CHECK is one of:
  english  with LANGUAGE=en the quit button says "Quit", not "Beenden"
  copy     Ctrl+C puts a PNG on the X clipboard (read with xclip) that is the
           screen's plots, end bars and node labels, each pixel as 4 x 4
"""

import shutil
import subprocess
import sys

from vendrik_e2e import (FIXED_NODE_LINES, GITTER_BOX, STEP_FORWARD, WAIT, Failure, Session, Shot, check_parser,
                         poll, run_check, wait_picture)

QUIT_BUTTON = (296, 216, 75, 25)      # x, y, width, height in the client area
PICTURE = (8, 16, 266, 267)           # plots, end bars and the node-label row
SCALE = 4


def ink_columns(shot, client, box):
    """Columns of the box that hold dark text pixels."""
    wx, wy = client
    x0, y0, w, h = box
    # Leave out the button's frame.
    return [x for x in range(x0 + 3, x0 + w - 3)
            if any(sum(shot.pixel(wx + x, wy + y)) < 240 for y in range(y0 + 3, y0 + h - 3))]


def quit_caption_width(args, language):
    with Session(args) as session:
        session.start(extra_env={"LANGUAGE": language, "LC_ALL": "", "LANG": "C.UTF-8"})
        wait_picture(session, 0, 0, name="start picture")
        x, y, _, _ = session.geometry()
        columns = ink_columns(session.shot(), (x, y), QUIT_BUTTON)
        if not columns:
            raise Failure(f"the quit button shows no caption with LANGUAGE={language}")
        return max(columns) - min(columns) + 1


def check_english(args):
    # The caption's width tells the word: "Quit" takes under half of what
    # "Beenden" takes in the same font. Both runs share the fonts and the
    # screen, so nothing else differs.
    german = quit_caption_width(args, "de")
    english = quit_caption_width(args, "en")
    print(f"quit caption {german} px wide in German, {english} px in English")
    if not 0.35 * german <= english <= 0.6 * german:
        raise Failure(f"with LANGUAGE=en the quit caption is {english} px wide, "
                      f"not that of \"Quit\" (German \"Beenden\": {german} px)")


def read_clipboard_png(session):
    """The clipboard's image/png as a Shot, once the program offers one."""
    def probe():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=session.env, capture_output=True, timeout=WAIT)
        return result.stdout if result.returncode == 0 and result.stdout.startswith(b"\x89PNG") else None

    png = poll(probe, "a PNG on the clipboard")
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                         check=True, timeout=WAIT).stdout
    return Shot(ppm)


def check_copy(args):
    if shutil.which("xclip") is None:
        raise Failure("xclip is not installed (scripts/deps test)")
    with Session(args, window_manager=True) as session:
        session.start(extra_env={"LANGUAGE": "en"})
        wait_picture(session, 0, 0, name="start picture")
        # A picture with everything in it: moved waves, node lines and labels.
        session.click(STEP_FORWARD)
        wait_picture(session, 255, 3, name="picture after one step")
        session.click(GITTER_BOX)
        shot = wait_picture(session, 255, 3, FIXED_NODE_LINES, name="picture with the grid")
        session.x("xdotool", "windowactivate", "--sync", session.window)
        session.x("xdotool", "key", "--clearmodifiers", "ctrl+c")
        copied = read_clipboard_png(session)

        px, py, pw, ph = PICTURE
        if (copied.width, copied.height) != (pw * SCALE, ph * SCALE):
            raise Failure(f"the clipboard image is {copied.width}x{copied.height}, "
                          f"not {pw * SCALE}x{ph * SCALE}")
        wx, wy, _, _ = session.geometry()
        wrong = []
        for y in range(copied.height):
            for x in range(copied.width):
                expected = shot.pixel(wx + px + x // SCALE, wy + py + y // SCALE)
                if copied.pixel(x, y) != expected:
                    wrong.append((x, y, copied.pixel(x, y), expected))
                    if len(wrong) > 10:
                        break
            if len(wrong) > 10:
                break
        if wrong:
            raise Failure("the clipboard image differs from the screen at 4x: "
                          + ", ".join(f"({x},{y}) is {got}, screen {want}" for x, y, got, want in wrong[:5]))
        print(f"clipboard image {copied.width}x{copied.height} equals the screen's picture at 4x")


CHECKS = {"english": check_english, "copy": check_copy}


def main():
    return run_check(CHECKS, check_parser(__doc__, CHECKS).parse_args())


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""End-to-end checks of keyboard use, the accessibility tree, centring and
runs that lose their release, with the built vendrik in its own Xvfb.

usage: access_e2e.py CHECK --vendrik PATH

CHECK is one of:
  tree      the accessibility tree over a private D-Bus session and
            accessibility bus: names, roles, hidden node labels, and the plot
            description changing after a step
  probe     the same bus, the lesson strip shown: "Messpunkt" switched on
            through its action, the time diagram's description, and the
            marker moved with the slider's value to a node
  keyboard  under openbox: Tab to ">>", hold Space, let go; "." steps;
            Ctrl+, runs backward while held
  centre    under openbox: the framed window is centred on the screen
  minimise  under openbox: hold ">>", minimise, release, restore: the waves stand
  minimise_late  the same with vendrik stopped from before the minimise until
            after the restore, so that it handles the two together
  wmclose   under openbox: Alt+F4 ends vendrik with exit code 0

Runs with Debian's /usr/bin/python3, which has pyatspi.
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vendrik_e2e import (  # noqa: E402
    CLIENT_H, CLIENT_W, RUN_FORWARD, Failure, Session, check_parser, die_with_parent, phases_after, poll, run_check,
    steps_shown, wait_picture, wait_stands)

PRIVATE_BUS = "VENDRIK_E2E_PRIVATE_BUS"

BUTTON_NAMES = {
    "Programm beenden",
    "Rückwärts laufen lassen, solange gedrückt",
    "Einen Schritt rückwärts",
    "Einen Schritt vorwärts",
    "Vorwärts laufen lassen, solange gedrückt",
}
PLOT_NAMES = ("Hinlaufende und reflektierte Welle", "Summe: stehende Welle")
ARROW_NAMES = {
    "Vorwärts läuft die rote Welle nach rechts",
    "Vorwärts läuft die blaue Welle nach links",
    "Rückwärts läuft die rote Welle nach links",
    "Rückwärts läuft die blaue Welle nach rechts",
}


def current_steps(session):
    return steps_shown(session.shot(), session.geometry()[:2])


def wait_steps(session, wanted, what):
    """Waits until the waves have run to a state wanted(steps) accepts."""
    return poll(lambda: (lambda s: s if s is not None and wanted(s) else None)(current_steps(session)), what)


# ---------------------------------------------------------------- accessibility tree

class AccessibilityBus:
    """at-spi2-core's accessibility bus on the private session bus; it and
    what it starts (its own bus daemon, the registry) go at exit."""

    def __init__(self, env):
        self.env = env
        self.launcher = None

    def __enter__(self):
        self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                         env=self.env, start_new_session=True, preexec_fn=die_with_parent,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def ready():
            out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
            return out.returncode == 0 and "unix:" in out.stdout

        poll(ready, "the accessibility bus")
        return self

    def __exit__(self, *exc):
        if self.launcher is not None:
            try:
                os.killpg(self.launcher.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.launcher.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.launcher.pid, signal.SIGKILL)
                self.launcher.wait()
        return False


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def check_tree(args):
    if os.environ.get(PRIVATE_BUS) != "1":
        raise Failure("run through dbus-run-session (main() does this)")
    with Session(args) as session, AccessibilityBus(session.env):
        session.start(extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        wait_picture(session, 0, 0, name="start picture")
        import pyatspi
        from gi.repository import GLib

        app = poll(lambda: find_app(pyatspi, session.app.pid), "vendrik in the accessibility tree")
        nodes = list(walk(app))
        by_role = {}
        for node in nodes:
            by_role.setdefault(node.getRoleName(), []).append(node)

        buttons = {n.name for n in by_role.get("push button", [])}
        if buttons != BUTTON_NAMES:
            raise Failure(f"push buttons are named {sorted(buttons)}")
        radios = sorted(n.name for n in by_role.get("radio button", []))
        if radios != ["fest", "offen"]:
            raise Failure(f"radio buttons are {radios}")
        boxes = [n.name for n in by_role.get("check box", [])]
        if boxes != ["Gitter"]:
            raise Failure(f"check boxes are {boxes}")
        if not any(n.name == "Refl.-Ende:" for n in nodes):
            raise Failure("no object is named after the group's caption \"Refl.-Ende:\"")
        images = {n.name: n for n in by_role.get("image", [])}
        if sorted(images) != sorted(PLOT_NAMES):
            raise Failure(f"pictures are {sorted(images)}, expected the two plots")

        labels = by_role.get("label", [])
        shown = {n.name for n in labels if n.getState().contains(pyatspi.STATE_SHOWING)}
        if not ARROW_NAMES <= shown:
            raise Failure(f"arrow labels missing or not shown: {sorted(ARROW_NAMES - shown)}")
        nodes_shown = [n.name for n in labels if n.name.startswith("Knotenlinie")
                       and n.getState().contains(pyatspi.STATE_SHOWING)]
        if nodes_shown:
            raise Failure(f"hidden node labels are exposed as showing: {nodes_shown}")

        upper = images[PLOT_NAMES[0]]
        before = upper.description
        if "0 Schritte" not in before:
            raise Failure(f"the upper plot's description at the start is {before!r}")

        # A screen reader hears of a change through this event.
        heard = []
        listener = lambda event: heard.append(event)  # noqa: E731
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
        step = next(n for n in by_role["push button"] if n.name == "Einen Schritt vorwärts")
        step.queryAction().doAction(0)
        wait_picture(session, 255, 3, name="picture after one step")

        def described():
            GLib.MainContext.default().iteration(False)
            upper.clearCache()
            return upper.description if "1 Schritt " in upper.description and heard else None

        after = poll(described, "the new plot description and its change event")
        pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")
        print(f"{len(nodes)} accessible objects; upper plot after one step: {after!r}; "
              f"{len(heard)} description events")


def check_probe(args):
    if os.environ.get(PRIVATE_BUS) != "1":
        raise Failure("run through dbus-run-session (main() does this)")
    with Session(args) as session, AccessibilityBus(session.env):
        # Settings of this run's own, with the lesson strip shown.
        config = os.path.join(session.tmp, "config")
        os.makedirs(os.path.join(config, "Vendrik"))
        with open(os.path.join(config, "Vendrik", "Vendrik.conf"), "w") as conf:
            conf.write("[lesson]\nshown=true\nversion=1\n")
        session.start(extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "XDG_CONFIG_HOME": config})
        import pyatspi
        from gi.repository import GLib

        app = poll(lambda: find_app(pyatspi, session.app.pid), "vendrik in the accessibility tree")

        def node(role, name):
            return next((n for n in walk(app) if n.getRoleName() == role and n.name == name), None)

        box = poll(lambda: node("check box", "Messpunkt"), "the check box \"Messpunkt\"")
        box.queryAction().doAction(0)
        time_plot = poll(lambda: node("image", "Zeitverlauf am Messpunkt"), "the time diagram")
        antinode = "Messpunkt 3λ/4 vom Ende: der Punkt schwingt mit doppelter Amplitude (Bauch)."
        if time_plot.description != antinode:
            raise Failure(f"the time diagram says {time_plot.description!r}")

        heard = []
        listener = lambda event: heard.append(event)  # noqa: E731
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
        slider = poll(lambda: node("slider", "Messpunkt verschieben"), "the slider \"Messpunkt verschieben\"")
        slider.queryValue().currentValue = 128
        node_text = "Messpunkt λ vom Ende: der Punkt bleibt in Ruhe (Knoten)."

        def described():
            GLib.MainContext.default().iteration(False)
            time_plot.clearCache()
            return time_plot.description if time_plot.description == node_text and heard else None

        after = poll(described, "the time diagram's new description and its change event")
        pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")
        print(f"time diagram after the slider moved: {after!r}; {len(heard)} description events")


# ---------------------------------------------------------------- window manager checks

def activate(session):
    session.x("xdotool", "windowactivate", "--sync", session.window)


def check_keyboard(args):
    with Session(args, window_manager=True) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        activate(session)
        # "Beenden" has the focus at the start; ">>" is four tab stops on.
        session.x("xdotool", "key", "--delay", "50", "Tab", "Tab", "Tab", "Tab")
        session.x("xdotool", "keydown", "space")
        try:
            wait_steps(session, lambda s: 3 <= s < 43, "Space held on \">>\" to run three steps")
        finally:
            session.x("xdotool", "keyup", "space")
        ran = wait_stands(session, "after Space was let go")

        session.x("xdotool", "key", "period")
        wait_picture(session, *phases_after(ran + 1), name="picture after the \".\" shortcut")

        session.x("xdotool", "keydown", "ctrl+comma")
        try:
            wait_steps(session, lambda s: 3 <= (ran + 1 - s) % 86 < 43, "Ctrl+, held to run three steps back")
        finally:
            session.x("xdotool", "keyup", "ctrl+comma")
        back = wait_stands(session, "after Ctrl+, was let go")
        print(f"Space on \">>\" ran {ran} steps, \".\" one more, Ctrl+, {(ran + 1 - back) % 86} back")


def frame(session):
    """The framed window on the screen, from the client area and the extents
    the window manager reports."""
    x, y, w, h = session.geometry()
    extents = session.x("xprop", "-id", session.window, "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        raise Failure(f"the window manager reports no frame: {extents.strip()!r}")
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return x - left, y - top, w + left + right, h + top + bottom


def check_centre(args):
    screen = (1024, 768)
    with Session(args, window_manager=True, screen=screen) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")

        def centred():
            fx, fy, fw, fh = frame(session)
            return (fx, fy, fw, fh) if abs(2 * fx + fw - screen[0]) <= 4 and abs(2 * fy + fh - screen[1]) <= 4 else None

        try:
            fx, fy, fw, fh = poll(centred, "the framed window to be centred")
        except Failure:
            raise Failure(f"the framed window {frame(session)} is not centred on {screen}") from None
        _, _, w, h = session.geometry()
        if (w, h) != (CLIENT_W, CLIENT_H):
            raise Failure(f"client area is {w}x{h}")
        print(f"frame {fw}x{fh} at {fx},{fy}: off centre by {(2 * fx + fw - screen[0]) / 2:+.1f}, "
              f"{(2 * fy + fh - screen[1]) / 2:+.1f} px")


def minimise_while_held(args, late):
    """Holds ">>", minimises the window, releases, restores it. With late,
    vendrik is stopped meanwhile, as a busy machine may hold it back: it
    meets the minimise only when the window is already back."""
    with Session(args, window_manager=True) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        activate(session)
        session.press(RUN_FORWARD)
        try:
            wait_steps(session, lambda s: 3 <= s < 43, "\">>\" held to run three steps")
            if late:
                session.app.send_signal(signal.SIGSTOP)
            session.x("xdotool", "windowminimize", "--sync", session.window)
        finally:
            session.x("xdotool", "mouseup", "1")
        activate(session)
        if late:
            session.app.send_signal(signal.SIGCONT)
        stopped = wait_stands(session, "after minimise, release and restore")
        print(f"the run stood at {stopped} steps after the window came back")


def check_minimise(args):
    minimise_while_held(args, late=False)


def check_minimise_late(args):
    minimise_while_held(args, late=True)


def check_wmclose(args):
    with Session(args, window_manager=True) as session:
        session.start()
        wait_picture(session, 0, 0, name="start picture")
        activate(session)
        # openbox closes the active window on Alt+F4 by asking it politely.
        session.x("xdotool", "key", "alt+F4")
        code = session.wait_exit()
        if code != 0:
            raise Failure(f"closing through the window manager ended vendrik with exit code {code}")


CHECKS = {"tree": check_tree, "probe": check_probe, "keyboard": check_keyboard, "centre": check_centre, "minimise": check_minimise,
          "minimise_late": check_minimise_late, "wmclose": check_wmclose}


def main():
    args = check_parser(__doc__, CHECKS).parse_args()
    if args.check in ("tree", "probe") and os.environ.get(PRIVATE_BUS) != "1":
        # A session bus of our own, gone with this run: the tree never meets
        # the desktop's bus or another test's.
        env = dict(os.environ, **{PRIVATE_BUS: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode
    return run_check(CHECKS, args)


if __name__ == "__main__":
    sys.exit(main())

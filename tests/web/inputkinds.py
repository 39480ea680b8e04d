#!/usr/bin/python3
"""Every control does with a finger, a pen and the keyboard what it does
with the mouse: a table of controls x input kinds, driven through one helper.

    inputkinds.py PAGE UI_FILE [DESKTOP_TOOL]

For each pair: the button looks pressed while held and not after; the
action comes once, on the release; a run goes while held and stops on the
release and on every way the release can be lost (the window losing the
focus, the page hidden, a cancelled touch, the focus moved off a held key).
What happened is read from the page as a user sees it: the lower plot's
description (steps, end type, nodes), the plots' pixels, the controls' state.
The plots' menu opens by each pointer, and by a finger's long press only
while the finger stays within a few pixels, in every direction. The page
lays itself out for a finger wherever any pointer present is one, also
beside a mouse that stays the primary pointer; a mouse, touchpad or pen
alone keeps the mouse's layout.
"""

import json
import math
import time

import cdp
import pagecheck
from rulecheck import HELPERS, URL, Failure, expect, open_page, run

KINDS = ["mouse", "finger", "pen", "keyboard"]

# What a press and release of each control does, and which way a step or
# run goes.
STEP, RUN, TOGGLE, OPEN, FIXED, QUIT = "step", "run", "toggle", "open", "fixed", "quit"
CONTROLS = [("Button3", STEP, +1), ("Button2", STEP, -1), ("Button4", RUN, +1), ("Button1", RUN, -1),
            ("Gitter", TOGGLE, 0), ("RadioGroup1", OPEN, 0), ("RadioGroup0", FIXED, 0), ("Ende", QUIT, 0)]
RUN_BUTTONS = ["Button4", "Button1"]

# Ways a held release gets lost, per input kind; each must stop a run.
LOSSES = {
    "mouse": ["window_blur", "page_hidden"],
    "pen": ["window_blur", "page_hidden"],
    "finger": ["window_blur", "page_hidden", "touch_cancel"],
    "keyboard": ["window_blur", "page_hidden", "focus_moved"],
}

PROBE = """
window.inputs = {
    signature() {
        let h = 0;
        for (const id of ['PaintBox1', 'PaintBox2']) {
            const c = document.getElementById(id);
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + 7 * d[i + 1] + 13 * d[i + 2]) | 0;
        }
        return h;
    },
    state() {
        const lower = document.getElementById('PaintBox2').getAttribute('aria-label') || '';
        const steps = lower.match(/(\\d+) Schritt/);
        return {lower, steps: steps ? Number(steps[1]) : null, signature: inputs.signature(),
                grid: document.querySelector('#Gitter input').checked,
                open: document.querySelector('#RadioGroup input[value="1"]').checked,
                note: !document.getElementById('closeNote').hidden};
    },
    look(id) { return getComputedStyle(document.getElementById(id)).backgroundColor; },
};
true
"""


def centre(page, id):
    return page.eval(f"probe.centre('{id}')")


def focus_target(control):
    # The keyboard reaches a radio item through its input, the box through its own.
    if control.startswith("RadioGroup") or control == "Gitter":
        return f"document.querySelector('#{control} input')"
    return f"document.getElementById('{control}')"


def press(page, kind, control):
    x, y = centre(page, control)
    if kind == "mouse" or kind == "pen":
        page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "pointerType": kind})
        page.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left", "buttons": 1,
                                               "clickCount": 1, "pointerType": kind})
    elif kind == "finger":
        page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    else:
        page.eval(f"{focus_target(control)}.focus(), true")
        page.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": " ", "code": "Space", "windowsVirtualKeyCode": 32,
                                             "nativeVirtualKeyCode": 32, "text": " "})


def release(page, kind, control):
    x, y = centre(page, control)
    if kind == "mouse" or kind == "pen":
        page.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left", "buttons": 0,
                                               "clickCount": 1, "pointerType": kind})
    elif kind == "finger":
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": " ", "code": "Space", "windowsVirtualKeyCode": 32,
                                             "nativeVirtualKeyCode": 32})


def lose(page, way):
    if way == "window_blur":
        page.eval("dispatchEvent(new Event('blur')), true")
    elif way == "page_hidden":
        page.eval("Object.defineProperty(document, 'hidden', {value: true, configurable: true}),"
                  " document.dispatchEvent(new Event('visibilitychange')), delete document.hidden, true")
    elif way == "touch_cancel":
        page.send("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})
    elif way == "focus_moved":
        page.eval("document.getElementById('Ende').focus(), true")


def clean_up(page, kind):
    """Whatever a lost release left pressed, let go of away from the controls."""
    if kind in ("mouse", "pen"):
        page.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": 1, "y": 1, "button": "left", "buttons": 0,
                                               "clickCount": 1, "pointerType": kind})
    elif kind == "finger":
        try:
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        except cdp.Error:
            pass  # the touch was cancelled already
    else:
        page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": " ", "code": "Space", "windowsVirtualKeyCode": 32,
                                             "nativeVirtualKeyCode": 32})
    page.eval("document.activeElement && document.activeElement.blur(), true")


def still(page, settle=0.35):
    """True when the plots stand still for the length of a few steps."""
    first = page.eval("inputs.signature()")
    time.sleep(settle)
    return page.eval("inputs.signature()") == first


def wait_running(page, before, where):
    end = time.monotonic() + 5
    while page.eval("inputs.signature()") == before:
        expect(time.monotonic() < end, f"{where}: no run while held")
        time.sleep(0.02)


def steps_of(page):
    return page.eval("inputs.state()")["steps"]


def one(page, kind, control, action, direction):
    where = f"{control} by {kind}"
    before = page.eval("inputs.state()")
    is_button = page.eval(f"document.getElementById('{control}').localName") == "button"
    rest = page.eval(f"inputs.look('{control}')") if is_button else None
    press(page, kind, control)
    if is_button:
        # A finger's press shows once the browser knows it is no scroll: within a moment.
        try:
            page.wait_for(f"inputs.look('{control}') !== {rest!r}", 0.3)
        except cdp.Error:
            raise Failure(f"{where}: no pressed look while held ({rest})")
    if action == RUN:
        wait_running(page, before["signature"], where)
        time.sleep(0.25)
    else:
        # Nothing happens before the release.
        time.sleep(0.05)
        now = page.eval("inputs.state()")
        expect(now["signature"] == before["signature"] and now["grid"] == before["grid"]
               and now["open"] == before["open"] and not now["note"],
               f"{where}: acted before the release")
    release(page, kind, control)
    expect(still(page), f"{where}: still running after the release")
    after = page.eval("inputs.state()")
    if is_button:
        expect(page.eval(f"inputs.look('{control}')") == rest, f"{where}: still looks pressed after the release")
    if action == STEP:
        expect(after["steps"] is not None and before["steps"] is not None, f"{where}: no step count in {after['lower']!r}")
        moved = after["steps"] - before["steps"]
        expect(moved == direction or (direction < 0 and before["steps"] == 0 and after["steps"] > 0),
               f"{where}: {before['steps']} -> {after['steps']} steps")
    elif action == RUN:
        moved = after["steps"] - before["steps"]
        expect(moved * direction >= 2 or (direction < 0 and after["steps"] != before["steps"]),
               f"{where}: a held run took {before['steps']} -> {after['steps']} steps")
    elif action == TOGGLE:
        expect(after["grid"] != before["grid"] and after["signature"] != before["signature"],
               f"{where}: grid {before['grid']} -> {after['grid']}")
        expect(("Knoten bei" in after["lower"]) == after["grid"], f"{where}: description {after['lower']!r}")
    elif action in (OPEN, FIXED):
        expect(after["open"] == (action == OPEN), f"{where}: end type not {action}")
        expect(("Offenes Ende" if action == OPEN else "Festes Ende") in after["lower"], f"{where}: {after['lower']!r}")
    elif action == QUIT:
        expect(after["note"], f"{where}: no note how to close the tab")
        page.eval("document.getElementById('closeNote').hidden = true, true")
    page.eval("document.activeElement && document.activeElement.blur(), true")


def every_control_every_kind(browser):
    page = open_page(browser)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    page.eval(PROBE)
    # Fixed end first, so the radio items each change something.
    failures = []
    for kind in KINDS:
        for control, action, direction in CONTROLS:
            try:
                one(page, kind, control, action, direction)
            except Exception as error:  # noqa: BLE001 - collect the table's failures
                failures.append(str(error))
                clean_up(page, kind)
    expect(failures == [], "; ".join(failures))
    page.close()


def every_lost_release(browser):
    page = open_page(browser)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    page.eval(PROBE)
    failures = []
    for kind, ways in LOSSES.items():
        for control in RUN_BUTTONS:
            for way in ways:
                where = f"{control} by {kind}, release lost by {way}"
                try:
                    before = page.eval("inputs.signature()")
                    press(page, kind, control)
                    # Pointer capture takes hold at the next pointer event.
                    if kind in ("mouse", "pen"):
                        x, y = centre(page, control)
                        page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y, "buttons": 1,
                                                               "pointerType": kind})
                    elif kind == "finger":
                        x, y = centre(page, control)
                        page.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
                    wait_running(page, before, where)
                    lose(page, way)
                    expect(still(page), f"{where}: still running")
                    expect(page.eval(f"inputs.look('{control}')") == page.eval("inputs.look('Button3')"),
                           f"{where}: still looks pressed")
                except Exception as error:  # noqa: BLE001
                    failures.append(f"{where}: {error}")
                clean_up(page, kind)
                # A fresh press after a lost release works again.
    expect(failures == [], "; ".join(failures))
    page.close()


def key(page, name, code, key_code):
    page.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": name, "code": code, "windowsVirtualKeyCode": key_code,
                                         "nativeVirtualKeyCode": key_code})
    page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": name, "code": code, "windowsVirtualKeyCode": key_code,
                                         "nativeVirtualKeyCode": key_code})


def open_menu(page, kind, x, y, hold=0.65):
    """The plots' menu as each pointer opens it: the mouse's right button, a
    long press of a finger or a pen. Returns whether it opened."""
    if kind == "mouse":
        page.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "right", "buttons": 2,
                                               "clickCount": 1})
        page.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "right", "buttons": 0,
                                               "clickCount": 1})
    elif kind == "finger":
        page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(hold)
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        page.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left", "buttons": 1,
                                               "clickCount": 1, "pointerType": "pen"})
        time.sleep(hold)
        page.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left", "buttons": 0,
                                               "clickCount": 1, "pointerType": "pen"})
    time.sleep(0.05)
    return not page.eval("document.getElementById('menu').hidden")


def picture_menu(browser):
    """Each pointer opens the plots' menu on either plot, anywhere on it, and
    it stays inside the form; a short tap opens nothing; the arrow keys walk
    its items round, Escape and Tab close it, and keys meant for the form do
    nothing while it is open."""
    page = open_page(browser)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    page.eval(PROBE)
    items = ["copyItem", "pngItem", "svgItem", "linkItem", "sheetItem", "stripItem"]
    # Down past the last item to the first, then up past it to the last.
    downs, ups = len(items), 2
    expected_walk = ([items[(i + 1) % len(items)] for i in range(downs)]
                     + [items[(downs - 1 - i) % len(items)] for i in range(ups)])
    focused = "document.activeElement && document.activeElement.id"
    failures = []
    for kind in ("mouse", "finger", "pen"):
        for plot in ("PaintBox1", "PaintBox2"):
            x0, y0, w, h = page.eval(f"probe.rect('{plot}')")
            for fx, fy in ((0.05, 0.05), (0.5, 0.5), (0.97, 0.95)):
                where = f"menu by {kind} on {plot} at {fx:.2f}, {fy:.2f}"
                try:
                    expect(open_menu(page, kind, x0 + fx * w, y0 + fy * h), f"{where}: no menu")
                    menu = page.eval("probe.rect('menu')")
                    form = page.eval("probe.rect('form')")
                    # Within a pixel: the page places the menu by its whole-pixel size.
                    expect(menu[0] >= form[0] and menu[1] >= form[1] and menu[0] + menu[2] <= form[0] + form[2] + 1
                           and menu[1] + menu[3] <= form[1] + form[3] + 1, f"{where}: menu {menu} outside the form {form}")
                    expect(page.eval(focused) == items[0], f"{where}: focus on {page.eval(focused)}")
                    walk = []
                    for name, code, key_code in [("ArrowDown", "ArrowDown", 40)] * downs + [("ArrowUp", "ArrowUp", 38)] * ups:
                        key(page, name, code, key_code)
                        walk.append(page.eval(focused))
                    expect(walk == expected_walk, f"{where}: arrows walk {walk}")
                    before = page.eval("inputs.state()")
                    page.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": ".", "code": "Period",
                                                         "windowsVirtualKeyCode": 190, "text": "."})
                    page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": ".", "code": "Period",
                                                         "windowsVirtualKeyCode": 190})
                    expect(page.eval("inputs.state()")["signature"] == before["signature"], f"{where}: '.' stepped under the menu")
                    close = ("Escape", "Escape", 27) if fx < 0.5 else ("Tab", "Tab", 9)
                    key(page, *close)
                    expect(page.eval("document.getElementById('menu').hidden"), f"{where}: {close[0]} left the menu open")
                    expect(page.eval(focused) not in items, f"{where}: focus left on {page.eval(focused)}")
                except Exception as error:  # noqa: BLE001
                    failures.append(str(error))
                    key(page, "Escape", "Escape", 27)
        if kind != "mouse":
            x, y = page.eval("probe.centre('PaintBox1')")
            if open_menu(page, kind, x, y, hold=0.1):
                failures.append(f"a short {kind} tap opened the menu")
                key(page, "Escape", "Escape", 27)
    expect(failures == [], "; ".join(failures))
    page.close()


# How far a finger may wander during a long press and still be holding, in
# CSS px. Under the limit counts its two axes added up, over it the straight
# line: either way of measuring passes, an axis measured wrongly does not.
MOVE_LIMIT = 10
DIRECTIONS = 8


def menu_after_touch(page, x, y, moves):
    """Puts a finger down at x, y, moves it through moves (offsets from
    there) and holds it; returns whether the plots' menu opened."""
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    for dx, dy in moves:
        page.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x + dx, "y": y + dy}]})
    # A timer set now with at least the long press's time fires after the
    # press's own, however late a busy machine runs both.
    page.eval("new Promise((resolve) => setTimeout(() => resolve(true), 600))")
    opened = not page.eval("document.getElementById('menu').hidden")
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    if opened:
        key(page, "Escape", "Escape", 27)
        expect(page.eval("document.getElementById('menu').hidden"), "Escape left the menu open")
    return opened


def finger_move_limit(browser):
    """A finger that wanders farther than the limit before the long press's
    time is up opens no menu, in every direction, even if it comes back; one
    that trembles less than the limit opens it. Pressed where the page's x and
    y differ much and where they nearly agree, so that an axis measured with
    the other's coordinate shows either way."""
    page = open_page(browser)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    page.eval(PROBE)
    x1, y1, w1, h1 = page.eval("probe.rect('PaintBox1')")
    x2, y2, w2, h2 = page.eval("probe.rect('PaintBox2')")
    # On the lower plot, 6 px right of the line where x and y are equal.
    near = min(max(y2 + h2 / 2 + 6, x2 + 20), x2 + w2 - 20)
    middle = (x1 + w1 / 2, y1 + h1 / 2)
    expect(abs(middle[0] - middle[1]) > 3 * MOVE_LIMIT, f"the upper plot's middle {middle} lies near x = y")
    starts = {"upper plot's middle": middle, "lower plot by x = y": (near, near - 6)}
    expect(y2 + 20 < near - 6 < y2 + h2 - 20, f"no point by x = y well inside the lower plot {x2, y2, w2, h2}")
    failures = []
    for name, (x, y) in starts.items():
        for i in range(DIRECTIONS):
            angle = 2 * math.pi * i / DIRECTIONS
            c, s = math.cos(angle), math.sin(angle)
            under = (MOVE_LIMIT - 1) / (abs(c) + abs(s))
            over = MOVE_LIMIT + 1.5
            where = f"finger at the {name} ({x:.0f}, {y:.0f}), moved towards {360 * i / DIRECTIONS:.1f}°"
            # Trembling: out by 1 px, out to just under the limit, back a little.
            if not menu_after_touch(page, x, y, [(c, s), (under * c, under * s), (under * c / 2, under * s / 2)]):
                failures.append(f"{where} by {under:.1f} px: no menu")
            # Dragging, then back to where it went down.
            if menu_after_touch(page, x, y, [(over * c, over * s), (0, 0)]):
                failures.append(f"{where} by {over:.1f} px: a menu")
    expect(failures == [], "; ".join(failures))
    page.close()


# The pointers a device has, the primary first, as the media features see
# them: how precisely each points and whether it can hover.
MOUSE = ("fine", True)
FINGER_ON_SCREEN = ("coarse", False)
PEN = ("fine", True)
TOUCHPAD = ("fine", True)
# Each combination a school has: its pointers, the touch points the browser
# counts, and whether the controls must fit a finger.
POINTER_CASES = [
    ("mouse only", [MOUSE], 0, False),
    ("touch screen only", [FINGER_ON_SCREEN], 10, True),
    ("mouse primary, touch screen beside", [MOUSE, FINGER_ON_SCREEN], 10, True),
    ("touch screen primary, mouse beside", [FINGER_ON_SCREEN, MOUSE], 10, True),
    ("touchpad primary, touch screen beside", [TOUCHPAD, FINGER_ON_SCREEN], 10, True),
    ("pen only", [PEN], 0, False),
    ("mouse primary, pen beside", [MOUSE, PEN], 0, False),
    ("pen primary, touch screen beside", [PEN, FINGER_ON_SCREEN], 10, True),
]
# A laptop and a whiteboard's screen, where the two layouts differ.
POINTER_SCREENS = [(1366, 768), (1920, 1080)]

# Before the page's scripts: the pointer features answered for the device
# in the case, since the browser emulates only a screen of fingers; each
# answer is put to the real query as a feature whose truth is known (a
# colour screen), so "not", "and" and "," keep their meaning.
POINTERS_SCRIPT = """(() => {
    const device = %s;
    const primary = device.pointers[0];
    const values = {
        'pointer': [primary ? primary[0] : 'none'],
        'any-pointer': device.pointers.length ? device.pointers.map((p) => p[0]) : ['none'],
        'hover': [primary && primary[1] ? 'hover' : 'none'],
        'any-hover': [device.pointers.some((p) => p[1]) ? 'hover' : 'none'],
    };
    const holds = (feature, value) => value ? values[feature].includes(value) : values[feature][0] !== 'none';
    const real = window.matchMedia.bind(window);
    window.matchMedia = (query) => real(String(query).replace(
        /\(\s*(any-pointer|pointer|any-hover|hover)\s*(?::\s*([a-z]+)\s*)?\)/gi,
        (_, feature, value) => holds(feature.toLowerCase(), value && value.toLowerCase()) ? '(color)' : '(monochrome)'));
    Object.defineProperty(Navigator.prototype, 'maxTouchPoints', {get: () => device.touchPoints, configurable: true});
})();"""

BOXES = "Object.fromEntries(%s.map((id) => [id, probe.rect(id)]))" % json.dumps(pagecheck.CONTROLS + ["PaintBox1", "PaintBox2"])


def started(browser, size, pointers=None, touch_points=0, emulated_touch=False):
    """The page at the size, with the pointers given (or the browser's own)
    before it starts."""
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False})
    if emulated_touch:
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    if pointers is not None:
        device = json.dumps({"pointers": pointers, "touchPoints": touch_points})
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": POINTERS_SCRIPT % device})
    page.send("Page.navigate", {"url": URL})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    return page


def boxes_for(browser, size, pointers=None, touch_points=0, emulated_touch=False):
    """The controls' and plots' boxes as the page lays them out, and what it
    sees of the pointers."""
    page = started(browser, size, pointers, touch_points, emulated_touch)
    seen = {"primary coarse": page.eval("matchMedia('(pointer: coarse)').matches"),
            "any coarse": page.eval("matchMedia('(any-pointer: coarse)').matches"),
            "any fine": page.eval("matchMedia('(any-pointer: fine)').matches"),
            "touch points": page.eval("navigator.maxTouchPoints")}
    boxes = page.eval(BOXES)
    page.close()
    return boxes, seen


def layout_for_the_pointers_present(browser):
    """On a laptop's and a whiteboard's screen, each combination of pointers
    gets the layout the browser's own screen of fingers gets where any
    pointer is a finger, in which every control is at least a finger's size,
    and the mouse's layout otherwise."""
    failures = []
    for size in POINTER_SCREENS:
        touch_layout, _ = boxes_for(browser, size, emulated_touch=True)
        mouse_layout, _ = boxes_for(browser, size)
        expect(touch_layout != mouse_layout, f"{size}: the touch and mouse layouts are the same")
        small = [id for id in pagecheck.CONTROLS if min(touch_layout[id][2:]) < pagecheck.FINGER]
        expect(small == [], f"{size}: with fingers, {small} smaller than {pagecheck.FINGER} px")
        for name, pointers, touch_points, touch in POINTER_CASES:
            where = f"{name} at {size[0]} x {size[1]}"
            boxes, seen = boxes_for(browser, size, pointers, touch_points)
            # The page is asked what the device has, not what the browser runs on.
            wanted = {"primary coarse": pointers[0][0] == "coarse",
                      "any coarse": any(p[0] == "coarse" for p in pointers),
                      "any fine": any(p[0] == "fine" for p in pointers), "touch points": touch_points}
            expect(seen == wanted, f"{where}: the page sees {seen}, not {wanted}")
            expected = touch_layout if touch else mouse_layout
            differ = [id for id in boxes if boxes[id] != expected[id]]
            if differ:
                failures.append(f"{where}: not the {'touch' if touch else 'mouse'} layout ({differ[0]} at {boxes[differ[0]]})")
    expect(failures == [], "; ".join(failures))


if __name__ == "__main__":
    run([every_control_every_kind, every_lost_release, picture_menu, finger_move_limit,
         layout_for_the_pointers_present])

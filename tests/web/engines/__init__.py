"""One interface over three browser engines, all from Debian's packages.

    engine = engines.start("chromium" | "firefox" | "webkit", languages=("de-DE", "de"), pixel_ratio=1, touch=False)
    engine.open(url, width, height, pixel_ratio=1, touch=False)  # a fresh page, viewport in CSS pixels; waits for "load"
    engine.evaluate(js)                 # an expression's value as JSON data; a promise is awaited
    engine.frame_evaluate(js)           # the same in the page's first frame (Chromium, Firefox)
    engine.screenshot()                 # the viewport as PNG bytes, in device pixels
    engine.pointer(kind, x, y, device)  # kind "down" | "move" | "up" | "tap"; device "mouse" | "touch"
    engine.key(kind, key, ctrl, shift)  # kind "down" | "up"; key a key value: ".", "s", "Enter", " "
    engine.expect_download()            # before an action that saves a file
    engine.download()                   # (file name, bytes) of the file saved since
    engine.requests()                   # URLs the page and its frames asked for since open(), file: ones left out
    engine.errors()                     # script errors and console errors since open(), its frames' too
    engine.close()                      # stops what start() started and removes its folders

The languages are the browser's, fixed at start. So is the pixel ratio where
Engine.RATIO_AT_START says so: WebKitGTK takes the languages from the locale
and the ratio from GDK_SCALE; open() with another ratio is an error there.
A touch screen (a coarse pointer and touch events) is the page's in Chromium,
the browser's from its start in Firefox (Engine.TOUCH_AT_START), and none in
WebKitGTK (Engine.CAN_TOUCH), whose Xvfb has no touch device: the page sees a mouse's screen
whatever is asked (the page's own touchScreen() tells). Every engine
picks free ports at run time and keeps its files in its own temporary folder.
"""

import importlib
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time

# The tests' PNG reader, shared with the install test.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent))
from pngfile import read_png  # noqa: E402,F401

NAMES = ("chromium", "firefox", "webkit")
TIMEOUT = 60  # seconds; generous, since CI machines may be busy


class Error(Exception):
    pass


def engine_class(name):
    return importlib.import_module(f"engines.{name}").Engine


def start(name, languages=("de-DE", "de"), pixel_ratio=1, touch=False):
    return engine_class(name)(list(languages), pixel_ratio, touch)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, what, timeout=TIMEOUT, process=None):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if (process and process.poll() is not None) or time.monotonic() > deadline:
            raise Error(f"{what} did not happen")
        time.sleep(0.05)


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Xvfb:
    """An X server of its own on a free display number."""

    def __init__(self):
        self.process = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + self.process.stdout.readline().decode().strip()
        if self.display == ":":
            stop(self.process)
            raise Error("Xvfb did not start")

    def close(self):
        stop(self.process)


class Folder:
    def __init__(self, prefix):
        self.path = tempfile.mkdtemp(prefix=prefix)

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


# WebDriver's code points for the keys that are not characters.
WEBDRIVER_KEYS = {"Enter": "\ue007", "Tab": "\ue004", "ArrowDown": "\ue015", "ArrowUp": "\ue013"}


def webdriver_keys(kind, key, ctrl=False, shift=False):
    """A W3C key input source: the key down after its modifiers, or up before them."""
    value = WEBDRIVER_KEYS.get(key, key)
    modifiers = [m for m, on in (("\ue009", ctrl), ("\ue008", shift)) if on]
    if kind == "down":
        actions = [{"type": "keyDown", "value": m} for m in modifiers] + [{"type": "keyDown", "value": value}]
    else:
        actions = [{"type": "keyUp", "value": value}] + [{"type": "keyUp", "value": m} for m in modifiers]
    return {"type": "key", "id": "keyboard", "actions": actions}


def webdriver_pointer(kind, x, y, device):
    """A W3C pointer input source: to the point, then down, up or both there.
    A tap goes as one sequence: sent as two, a busy machine may keep the
    finger down long enough for a long press, which Firefox answers with no click."""
    actions = [{"type": "pointerMove", "x": round(x), "y": round(y), "duration": 0}]
    if kind in ("down", "tap"):
        actions.append({"type": "pointerDown", "button": 0})
    if kind in ("up", "tap"):
        actions.append({"type": "pointerUp", "button": 0})
    return {"type": "pointer", "id": device, "parameters": {"pointerType": device}, "actions": actions}


# For engines without a download to watch: the Blob the page hands to an
# <a download>, kept from the browser, which would save it in the user's folder.
HOOK_DOWNLOADS = """(() => {
    window.__saved = [];
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
        const url = create.call(URL, blob);
        const entry = { url, name: null, bytes: null };
        window.__saved.push(entry);
        blob.arrayBuffer().then((buffer) => {
            let text = '';
            for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
            entry.bytes = btoa(text);
        });
        return url;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        const entry = window.__saved.find((e) => e.url === this.href);
        if (!entry)
            return click.call(this);
        entry.name = this.download;
    };
    return true;
})()"""

# For engines that report no script error themselves.
HOOK_ERRORS = """(() => {
    window.__errors = [];
    addEventListener('error', (event) => __errors.push(String(event.message)));
    addEventListener('unhandledrejection', (event) => __errors.push('unhandled rejection: ' + event.reason));
    document.addEventListener('securitypolicyviolation', (event) => __errors.push('CSP: ' + event.violatedDirective));
    const error = console.error;
    console.error = (...args) => { __errors.push(args.join(' ')); error.apply(console, args); };
    return true;
})()"""

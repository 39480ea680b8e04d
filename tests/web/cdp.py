"""Debian's Chromium, headless, driven over the DevTools protocol.

A small client on python3-websocket: one connection to the browser, one page
attached to it as a flat session. Events are kept until a test waits for them.
"""

import base64
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

# The tests' PNG reader, shared with the install test.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pngfile import read_png  # noqa: E402,F401
from pagecheck import waiting  # noqa: E402

CHROMIUM = os.environ.get("VENDRIK_CHROMIUM", "/usr/bin/chromium")
TIMEOUT = 60  # seconds; generous, since CI machines may be busy


class Error(Exception):
    pass


class Browser:
    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="vendrik-web-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-extensions", "--hide-scrollbars", "--mute-audio",
             f"--user-data-dir={self.profile}", "--remote-debugging-port=0", *extra_flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = pathlib.Path(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + TIMEOUT
        # The browser writes its port once it listens; nothing else tells.
        while not (port_file.exists() and len(port_file.read_text().splitlines()) >= 2):
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise Error("chromium did not start")
            time.sleep(0.05)
        port, path = port_file.read_text().splitlines()[:2]
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=TIMEOUT,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            if getattr(self, "socket", None):
                self.socket.close()
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _receive(self):
        message = json.loads(self.socket.recv())
        if "id" not in message:
            self.events.append(message)
        return message

    def send(self, method, params=None, session=None):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        self.socket.send(json.dumps(request))
        while True:
            message = self._receive()
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Error(f"{method}: {message['error']}")
                return message.get("result", {})

    def wait_event(self, method, predicate=lambda params: True, session=None, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events:
                if event["method"] == method and (session is None or event.get("sessionId") == session) \
                        and predicate(event.get("params", {})):
                    self.events.remove(event)
                    return event["params"]
            if time.monotonic() > deadline:
                raise Error(f"no {method} within {timeout} s")
            self.socket.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                self._receive()
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.socket.settimeout(TIMEOUT)

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session)


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def send(self, method, params=None):
        return self.browser.send(method, params, self.session)

    def wait_event(self, method, predicate=lambda params: True, timeout=TIMEOUT):
        return self.browser.wait_event(method, predicate, self.session, timeout)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def eval(self, expression, user_gesture=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True, "userGesture": user_gesture})
        if "exceptionDetails" in result:
            raise Error(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, condition, timeout=TIMEOUT):
        """Waits in the page until the JavaScript condition holds."""
        ok = self.eval(waiting(condition, timeout))
        if not ok:
            raise Error(f"never true: {condition}")

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return read_png(base64.b64decode(self.send("Page.captureScreenshot", params)["data"]))

    # Input, as a user gives it.
    def mouse(self, kind, x, y, button="left", buttons=1, modifiers=0):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button,
                                               "buttons": buttons, "clickCount": 1, "modifiers": modifiers})

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y, "none", 0)
        self.mouse("mousePressed", x, y, button)
        self.mouse("mouseReleased", x, y, button, 0)

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def key(self, kind, key, code, key_code, modifiers=0, repeat=False, text=None):
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                  "nativeVirtualKeyCode": key_code, "modifiers": modifiers, "autoRepeat": repeat}
        if text is not None and kind == "keyDown" and not modifiers & 2:
            params["text"] = text
        self.send("Input.dispatchKeyEvent", params)


KEYS = {".": ("Period", 190), ",": ("Comma", 188), " ": ("Space", 32), "Enter": ("Enter", 13),
        "Tab": ("Tab", 9), "ArrowDown": ("ArrowDown", 40), "ArrowUp": ("ArrowUp", 38),
        "e": ("KeyE", 69), "g": ("KeyG", 71), "s": ("KeyS", 83), "S": ("KeyS", 83), "b": ("KeyB", 66)}
CTRL = 2
SHIFT = 8


def press(page, key, modifiers=0):
    code, key_code = KEYS[key]
    text = key if len(key) == 1 else ("\r" if key == "Enter" else None)
    page.key("keyDown", key, code, key_code, modifiers, text=text)
    page.key("keyUp", key, code, key_code, modifiers)

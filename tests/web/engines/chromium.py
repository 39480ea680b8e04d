"""Debian's Chromium, headless, over the DevTools protocol (tests/web/cdp.py)."""

import base64
import json
import pathlib

import cdp
from engines import Error, Folder, TIMEOUT

# Key values to DOM codes and Windows key codes, which Chromium needs beside them.
KEYS = {".": ("Period", 190), ",": ("Comma", 188), " ": ("Space", 32), "Enter": ("Enter", 13),
        "Tab": ("Tab", 9), "ArrowDown": ("ArrowDown", 40), "ArrowUp": ("ArrowUp", 38)}
CTRL, SHIFT = 2, 8


class Engine:
    name = "chromium"
    RATIO_AT_START = False
    TOUCH_AT_START = False
    CAN_TOUCH = True

    def __init__(self, languages, pixel_ratio, touch=False):
        self.browser = cdp.Browser([f"--lang={languages[0]}", "--accept-lang=" + ",".join(languages)])
        self.downloads = Folder("vendrik-download-")
        self.page = None
        self.held = set()

    def close(self):
        try:
            self.browser.close()
        finally:
            self.downloads.close()

    def open(self, url, width, height, pixel_ratio=1, touch=False):
        if self.page:
            self.page.close()
        self.browser.events.clear()
        self.page = self.browser.new_page()
        for domain in ("Network", "Page", "Runtime", "Log"):
            self.page.send(f"{domain}.enable")
        # A finger's screen is a phone's: touch events, a coarse pointer, scroll bars over the page.
        if touch:
            self.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": touch})
        self.page.send("Page.navigate", {"url": url})
        self.page.wait_event("Page.loadEventFired")

    def evaluate(self, expression):
        try:
            return self.page.eval(expression)
        except cdp.Error as error:
            raise Error(str(error)) from error

    def frame_evaluate(self, expression):
        """As evaluate(), in the page's first frame, in the frame's own scope."""
        frame = self.page.send("Page.getFrameTree")["frameTree"]["childFrames"][0]["frame"]["id"]
        gone = {e["params"]["executionContextId"] for e in self.browser.events
                if e["method"] == "Runtime.executionContextDestroyed" and e.get("sessionId") == self.page.session}
        contexts = [e["params"]["context"]["id"] for e in self.browser.events
                    if e["method"] == "Runtime.executionContextCreated" and e.get("sessionId") == self.page.session
                    and e["params"]["context"]["auxData"].get("frameId") == frame
                    and e["params"]["context"]["auxData"].get("isDefault") and e["params"]["context"]["id"] not in gone]
        if not contexts:
            raise Error("the frame has no script context")
        result = self.page.send("Runtime.evaluate", {"expression": expression, "contextId": contexts[-1],
                                                     "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise Error(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screenshot(self):
        return base64.b64decode(self.page.send("Page.captureScreenshot", {"format": "png"})["data"])

    def pointer(self, kind, x, y, device="mouse"):
        if kind == "tap":
            self.pointer("down", x, y, device)
            self.pointer("up", x, y, device)
            return
        if device == "touch":
            types = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
            self.page.send("Input.dispatchTouchEvent",
                           {"type": types[kind], "touchPoints": [] if kind == "up" else [{"x": x, "y": y}]})
            return
        if kind == "down":
            self.held.add("mouse")
        elif kind == "up":
            self.held.discard("mouse")
        types = {"down": "mousePressed", "move": "mouseMoved", "up": "mouseReleased"}
        held = "mouse" in self.held
        # A move names the button held, as a real drag does: a move with no
        # button tells the page the mouse was let go outside and takes away
        # the button's pointer capture.
        self.page.send("Input.dispatchMouseEvent",
                       {"type": types[kind], "x": x, "y": y, "button": "left" if kind != "move" or held else "none",
                        "buttons": 1 if held else 0, "clickCount": 1})

    def key(self, kind, key, ctrl=False, shift=False):
        modifiers = (CTRL if ctrl else 0) | (SHIFT if shift else 0)
        code, key_code = KEYS[key] if key in KEYS else (f"Key{key.upper()}", ord(key.upper()))
        params = {"type": "keyDown" if kind == "down" else "keyUp", "key": key, "code": code,
                  "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if kind == "down" and not ctrl and (len(key) == 1 or key == "Enter"):
            params["text"] = "\r" if key == "Enter" else key
        self.page.send("Input.dispatchKeyEvent", params)

    def expect_download(self):
        self.browser.events[:] = [e for e in self.browser.events if not e["method"].startswith("Browser.download")]
        self.browser.send("Browser.setDownloadBehavior",
                          {"behavior": "allowAndName", "downloadPath": self.downloads.path, "eventsEnabled": True})

    def download(self):
        done = self.browser.wait_event("Browser.downloadProgress", lambda p: p["state"] == "completed", timeout=TIMEOUT)
        begun = self.browser.wait_event("Browser.downloadWillBegin", lambda p: p["guid"] == done["guid"], timeout=1)
        return begun["suggestedFilename"], pathlib.Path(self.downloads.path, done["guid"]).read_bytes()

    def _drain(self):
        # Events that came while no command waited are still on the socket.
        try:
            self.page.wait_event("Vendrik.none", timeout=0.2)
        except cdp.Error:
            pass

    def requests(self):
        self._drain()
        return [e["params"]["request"]["url"] for e in self.browser.events
                if e["method"] == "Network.requestWillBeSent" and e.get("sessionId") == self.page.session
                and not e["params"]["request"]["url"].startswith("file:")]

    def errors(self):
        self._drain()
        found = []
        for e in self.browser.events:
            if e.get("sessionId") != self.page.session:
                continue
            if e["method"] == "Runtime.exceptionThrown":
                details = e["params"]["exceptionDetails"]
                found.append(details.get("exception", {}).get("description") or details.get("text"))
            elif e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "assert"):
                found.append(json.dumps([a.get("value") for a in e["params"]["args"]]))
            elif e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error":
                found.append(e["params"]["entry"]["text"])
        return found

"""Debian's Firefox ESR, headless, over the WebDriver BiDi it serves itself
(no geckodriver): one WebSocket to ws://127.0.0.1:PORT/session."""

import base64
import json
import pathlib
import subprocess
import time

import websocket

from engines import TIMEOUT, Error, Folder, free_port, stop, wait_until, webdriver_keys, webdriver_pointer


def value_of(remote):
    """Plain data from a BiDi remote value."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("array", "set"):
        return [value_of(v) for v in value]
    if kind == "object":
        return {(k if isinstance(k, str) else value_of(k)): value_of(v) for k, v in value}
    if kind in ("undefined", "null"):
        return None
    if kind == "number" and isinstance(value, str):
        return {"NaN": float("nan"), "Infinity": float("inf"), "-Infinity": float("-inf"), "-0": 0}[value]
    return value


class Engine:
    name = "firefox"
    RATIO_AT_START = False
    TOUCH_AT_START = True
    CAN_TOUCH = True

    def __init__(self, languages, pixel_ratio, touch=False):
        self.touch = touch
        self.profile = Folder("vendrik-firefox-")
        self.downloads = Folder("vendrik-download-")
        prefs = {"intl.accept_languages": ",".join(languages),
                 # Saved files land in our folder without a question.
                 "browser.download.dir": self.downloads.path, "browser.download.folderList": 2,
                 "browser.download.useDownloadDir": True, "browser.download.always_ask_before_handling_new_types": False,
                 "browser.download.start_downloads_in_tmp_dir": False,
                 # A finger down longer than this is no tap and clicks nothing; a
                 # busy machine may stretch a tap past the default 300 ms.
                 "apz.max_tap_time": TIMEOUT * 1000,
                 # Nothing of the browser's own goes out while the page is watched.
                 "browser.shell.checkDefaultBrowser": False, "app.update.disabledForTesting": True,
                 "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False}
        if touch:
            # BiDi has no touch emulation: a finger's screen as the prefs tell
            # the style's media queries (coarse: 1) and the page's touch events.
            prefs.update({"ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1,
                          "dom.w3c_touch_events.enabled": 1, "dom.maxtouchpoints.testing.value": 1})
        pathlib.Path(self.profile.path, "user.js").write_text(
            "".join(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items()))
        port = free_port()
        self.process = subprocess.Popen(["firefox-esr", "--headless", "--no-remote", "--profile", self.profile.path,
                                         f"--remote-debugging-port={port}"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = None
        try:
            self.socket = wait_until(lambda: self._connect(port), "Firefox's BiDi socket", process=self.process)
            self.next_id = 0
            self.events = []
            self.send("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}})
            self.send("session.subscribe", {"events": ["network.beforeRequestSent", "log.entryAdded",
                                                       "browsingContext.load", "browsingContext.downloadEnd"]})
            self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
        except Exception:
            self.close()
            raise

    @staticmethod
    def _connect(port):
        try:
            return websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=TIMEOUT, suppress_origin=True)
        except (ConnectionError, OSError, websocket.WebSocketException):
            return None

    def close(self):
        try:
            if self.socket:
                try:
                    self.send("browser.close", {})
                except Exception:
                    pass
                self.socket.close()
        finally:
            stop(self.process)
            self.profile.close()
            self.downloads.close()

    def _receive(self):
        message = json.loads(self.socket.recv())
        if message.get("type") == "event":
            self.events.append(message)
        return message

    def send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = self._receive()
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise Error(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})

    def wait_event(self, method, predicate=lambda params: True, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events:
                if event["method"] == method and predicate(event["params"]):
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

    def open(self, url, width, height, pixel_ratio=1, touch=False):
        if touch != self.touch:
            raise Error(f"started {'with' if self.touch else 'without'} touch")
        self.send("input.releaseActions", {"context": self.context})
        self.send("browsingContext.navigate", {"context": self.context, "url": "about:blank", "wait": "complete"})
        self.send("browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": pixel_ratio})
        self.events.clear()
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def evaluate(self, expression):
        result = self.send("script.evaluate", {"expression": expression, "target": {"context": self.context},
                                               "awaitPromise": True, "userActivation": True})
        if result["type"] == "exception":
            raise Error(f"{expression}: {result['exceptionDetails'].get('text')}")
        return value_of(result["result"])

    def _frames(self):
        """The page's own context and those of the frames in it."""
        found, open_ = [], self.send("browsingContext.getTree", {"root": self.context})["contexts"]
        while open_:
            context = open_.pop(0)
            found.append(context["context"])
            open_ += context.get("children") or []
        return found

    def frame_evaluate(self, expression):
        """As evaluate(), in the page's first frame, in the frame's own scope."""
        frames = self._frames()
        if len(frames) < 2:
            raise Error("the page has no frame")
        result = self.send("script.evaluate", {"expression": expression, "target": {"context": frames[1]},
                                               "awaitPromise": True, "userActivation": True})
        if result["type"] == "exception":
            raise Error(f"{expression}: {result['exceptionDetails'].get('text')}")
        return value_of(result["result"])

    def screenshot(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot", {"context": self.context})["data"])

    def _perform(self, source):
        self.send("input.performActions", {"context": self.context, "actions": [source]})

    def pointer(self, kind, x, y, device="mouse"):
        # Each device keeps its state between calls, as a user's hand does.
        self._perform(webdriver_pointer(kind, x, y, device))

    def key(self, kind, key, ctrl=False, shift=False):
        self._perform(webdriver_keys(kind, key, ctrl, shift))

    def expect_download(self):
        self.events[:] = [e for e in self.events if e["method"] != "browsingContext.downloadEnd"]

    def download(self):
        done = self.wait_event("browsingContext.downloadEnd")
        if done.get("status") != "complete":
            raise Error(f"download {done}")
        path = pathlib.Path(done["filepath"])
        return path.name, path.read_bytes()

    def _drain(self):
        try:
            self.wait_event("vendrik.none", timeout=0.2)
        except Error:
            pass

    def requests(self):
        self._drain()
        frames = self._frames()
        return [e["params"]["request"]["url"] for e in self.events if e["method"] == "network.beforeRequestSent"
                and e["params"]["context"] in frames and not e["params"]["request"]["url"].startswith("file:")]

    def errors(self):
        self._drain()
        return [e["params"].get("text") for e in self.events
                if e["method"] == "log.entryAdded" and e["params"].get("level") == "error"
                and e["params"].get("source", {}).get("context") in (None, *self._frames())]

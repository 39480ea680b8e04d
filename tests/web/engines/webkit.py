"""WebKitGTK (Safari's engine): Debian's WebKitWebDriver and MiniBrowser in an
Xvfb of their own, driven with python3-selenium.

The languages come from the locale (de_DE.UTF-8 and en_US.UTF-8 must be
generated), the pixel ratio from GDK_SCALE. The driver reports neither
requests nor console messages nor downloads, so: a proxy of our own that
notes every request the browser sends out; the page's errors gathered by a
listener put in right after it loads (an error before that leaves the page
not ready, which the tests see); a saved file taken from the Blob the page
hands to its download link.
"""

import base64
import os
import pathlib
import signal
import socket
import subprocess
import threading
import time

from selenium import webdriver
from selenium.webdriver.remote.command import Command

from engines import (HOOK_DOWNLOADS, HOOK_ERRORS, TIMEOUT, Error, Folder, Xvfb, free_port, stop, wait_until,
                     webdriver_keys, webdriver_pointer)

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
LOCALES = {"de": "de_DE.UTF-8", "en": "en_US.UTF-8"}


def group_runs(group):
    """Whether a process of the group still runs; a zombie no longer does."""
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            state, _, pgrp = stat.read_text().rsplit(")", 1)[1].split()[:3]
        except (OSError, IndexError):
            continue  # ended meanwhile
        if state != "Z" and int(pgrp) == group:
            return True
    return False


def group_ends(group, within):
    deadline = time.monotonic() + within
    while group_runs(group):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


class Proxy:
    """Takes every request the browser sends out, notes its first line and answers none."""

    def __init__(self):
        self.seen = []
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(16)
        self.port = self.socket.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                client, _ = self.socket.accept()
            except OSError:
                return
            # Each on its own: a connection opened ahead and silent holds up no other.
            threading.Thread(target=self._note, args=(client,), daemon=True).start()

    def _note(self, client):
        with client:
            client.settimeout(TIMEOUT)
            try:
                line = client.recv(4096).split(b"\r\n")[0].decode(errors="replace")
            except OSError:
                return
            self.seen.append(line)

    def close(self):
        self.socket.close()


class Engine:
    name = "webkit"
    RATIO_AT_START = True
    TOUCH_AT_START = False
    CAN_TOUCH = False

    def __init__(self, languages, pixel_ratio, touch=False):
        locale = LOCALES.get(languages[0].split("-")[0].lower())
        if not locale:
            raise Error(f"no locale for {languages}")
        # Without the generated locale the page would see "C" or "en-US".
        generated = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        if locale.replace("UTF-8", "utf8") not in generated:
            raise Error(f"locale {locale} not generated (scripts/deps test does it)")
        self.pixel_ratio = pixel_ratio
        self.xvfb = Xvfb()
        # The browser's toolbar would keep the window wider than a phone; this
        # style lets it shrink to nothing.
        self.home = Folder("vendrik-webkit-")
        style = pathlib.Path(self.home.path, "config", "gtk-3.0", "gtk.css")
        style.parent.mkdir(parents=True)
        style.write_text("* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n")
        self.proxy = Proxy()
        self.driver_process = None
        self.driver = None
        try:
            port = free_port()
            env = dict(os.environ, DISPLAY=self.xvfb.display, LANG=locale, LC_ALL=locale,
                       LANGUAGE=":".join(tag.replace("-", "_") for tag in languages), GDK_SCALE=str(pixel_ratio),
                       XDG_CONFIG_HOME=f"{self.home.path}/config",
                       XDG_DATA_HOME=f"{self.home.path}/data", XDG_CACHE_HOME=f"{self.home.path}/cache")
            # A group of its own: the browser's processes outlive the driver a while.
            self.driver_process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                                   start_new_session=True)
            options = webdriver.WebKitGTKOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            options.add_argument(f"--proxy=http://127.0.0.1:{self.proxy.port}")
            options.add_argument("--ignore-host=")
            self.driver = wait_until(lambda: self._connect(port, options), "WebKitWebDriver's session",
                                     process=self.driver_process)
            self.driver.set_script_timeout(TIMEOUT)
        except Exception:
            self.close()
            raise

    @staticmethod
    def _connect(port, options):
        try:
            return webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
        except Exception:  # refused until the driver listens; urllib3's errors are no OSError
            return None

    def close(self):
        try:
            if self.driver:
                try:
                    self.driver.quit()
                except Exception:  # urllib3's and selenium's errors alike
                    # A driver that has already ended cannot be asked to quit.
                    if self.driver_process.poll() is None:
                        raise
        finally:
            stop(self.driver_process)
            if self.driver_process:
                self._end_group(self.driver_process.pid)
            self.proxy.close()
            self.xvfb.close()
            self.home.close()

    @staticmethod
    def _end_group(group):
        """Waits for the browser's processes, which still write to its folders:
        a while on their own, then told to stop, then killed. The group may
        end at any moment, also between a look and a signal."""
        for sig, grace in ((None, 1), (signal.SIGTERM, 10), (signal.SIGKILL, 10)):
            if sig:
                try:
                    os.killpg(group, sig)
                except ProcessLookupError:
                    return
            if group_ends(group, grace):
                return

    def open(self, url, width, height, pixel_ratio=1, touch=False):
        # No touch device in the Xvfb: the page sees a mouse's screen either way.
        if pixel_ratio != self.pixel_ratio:
            raise Error(f"started at pixel ratio {self.pixel_ratio}, not {pixel_ratio}")
        self.driver.execute(Command.W3C_CLEAR_ACTIONS)
        self.driver.get("about:blank")
        self._fit_window(width, height)
        self.proxy.seen.clear()
        self.driver.get(url)
        self.evaluate(HOOK_ERRORS)

    def _fit_window(self, width, height):
        """Sizes the window so that the page's viewport is width x height. The
        window's frame takes a share that only the page can tell. Both sizes
        are taken only once the window holds the page's viewport and the page
        has taken the last size set: a viewport read too early may be wider
        than the window, and the frame's share would come out negative."""
        def settled(before):
            size = self.driver.get_window_size()
            inner = self.driver.execute_script("return [innerWidth, innerHeight]")
            fits = 0 < inner[0] <= size["width"] and 0 < inner[1] <= size["height"]
            return (size, inner) if fits and inner != before else None

        inner = None
        for _ in range(5):
            size, inner = wait_until(lambda: settled(inner), "the page taking the window's size")
            if inner == [width, height]:
                return
            self.driver.set_window_size(size["width"] + width - inner[0], size["height"] + height - inner[1])
        raise Error(f"window gives {inner}, not {width}x{height}")

    def evaluate(self, expression):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve().then(() => ({expression}))"
            ".then((value) => done({value: value === undefined ? null : value}), (error) => done({error: String(error)}));")
        if "error" in result:
            raise Error(f"{expression}: {result['error']}")
        return result["value"]

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def _perform(self, source):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": [source]})

    def pointer(self, kind, x, y, device="mouse"):
        # Each device keeps its state between calls, as a user's hand does.
        self._perform(webdriver_pointer(kind, x, y, device))

    def key(self, kind, key, ctrl=False, shift=False):
        self._perform(webdriver_keys(kind, key, ctrl, shift))

    def expect_download(self):
        self.evaluate(HOOK_DOWNLOADS)

    def download(self):
        entry = wait_until(lambda: self.evaluate("window.__saved.find((e) => e.name && e.bytes)"),
                           "a saved file")
        self.evaluate("(window.__saved = [], true)")
        return entry["name"], base64.b64decode(entry["bytes"])

    def requests(self):
        return list(self.proxy.seen)

    def errors(self):
        return self.evaluate("window.__errors || ['the error listener is gone']")

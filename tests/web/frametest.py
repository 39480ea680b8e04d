#!/usr/bin/python3
"""vendrik.html inside a learning platform's frame, in Debian's Chromium: a
host page served over http frames the page, from the same origin or from
another one, with the frame's attributes as platforms write them. In each
frame the first picture is drawn, a click steps, keys run once the frame has
the focus, F2 shows the strip, the view's link is the page's own address and
opens the same view in a tab of its own, the picture is saved, and copied or
refused with a note; full screen comes on and off where the frame allows it,
and elsewhere a note offers the page in a tab of its own with the view.

    frametest.py PAGE UI_FILE [CASE ...]
"""

import functools
import http.server
import pathlib
import shutil
import sys
import tempfile
import threading
import time

import cdp
from cdp import CTRL
from lessontest import KEYS, LESSON_HELPERS
from pagecheck import HELPERS, expect, run_cases

PAGE_FILE = pathlib.Path(sys.argv[1]).resolve()
FRAME = (395, 291)
HOST_SIZE = (640, 420)
# The frame stands off the host's corner, as a platform's does.
FRAME_AT = (37, 61)

# Frames as platforms write them: where the page comes from, the frame's
# attributes, whether full screen works in it, and whether the page may
# write a picture to the clipboard there. A sandbox without
# "allow-same-origin" gives the page an origin of its own. Last, a frame
# whose browser says full screen is allowed and then refuses the request.
REFUSING = "Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refused')), true"
FRAMES = [
    ("same_origin", "same", "", True, True, None),
    ("same_origin_allowfullscreen", "same", "allowfullscreen", True, True, None),
    ("other_origin", "other", "", False, False, None),
    ("other_origin_allowed", "other", 'allow="fullscreen; clipboard-write"', True, True, None),
    ("sandboxed", "same", 'sandbox="allow-scripts allow-same-origin allow-popups allow-downloads"', True, True, None),
    ("sandboxed_opaque", "same", 'sandbox="allow-scripts allow-popups allow-downloads"', False, False, None),
    ("request_refused", "same", "allowfullscreen", False, True, REFUSING),
]

REFUSED_FULL_SCREEN = "Vollbild ist in diesem Rahmen nicht erlaubt."
REFUSED_COPY = "Zwischenablage"

# What a user sees of the view, to hold a page opened from a link against.
VIEW = """[t.steps(), endType, gridOn, t.shown(), t.state(), t.same()]"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The host pages and the page, over http on a free port; the host name
    "localhost" makes another origin than "127.0.0.1"."""

    def __init__(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vendrik-frames-"))
        shutil.copy(PAGE_FILE, self.folder / "vendrik.html")
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Quiet, directory=str(self.folder)))
        self.server.daemon_threads = True
        port = self.server.server_address[1]
        self.origins = {"same": f"http://127.0.0.1:{port}/", "other": f"http://localhost:{port}/"}
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def host(self, name, origin, attributes):
        """The host page's address, framing the page from the origin."""
        source = self.origins[origin] + "vendrik.html"
        (self.folder / f"{name}.html").write_text(
            f'<!DOCTYPE html><meta charset="utf-8"><title>Kurs</title>'
            f'<body style="margin:0"><div style="height:{FRAME_AT[1]}px">Kurs</div>'
            f'<iframe src="{source}" width="{FRAME[0]}" height="{FRAME[1]}" '
            f'style="margin-left:{FRAME_AT[0]}px;border:0;display:block" {attributes}></iframe>', encoding="utf-8")
        return self.origins["same"] + f"{name}.html"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Frame(cdp.Page):
    """The framed page's script: in the host's session and the frame's own
    context where the frame shares the host's process, in a session of its
    own where it runs in another. Input goes to the host, as a user's does."""

    def __init__(self, host, session, context):
        super().__init__(host.browser, host.target, session)
        self.host = host
        self.context = context

    def send(self, method, params=None):
        if method == "Runtime.evaluate" and self.context is not None:
            params = {**params, "contextId": self.context}
        return self.browser.send(method, params, self.session)

    def at(self, id):
        """The centre of an element of the page, on the host's screen."""
        x, y = self.eval(f"t.centre('{id}')")
        return x + FRAME_AT[0], y + FRAME_AT[1]


def open_host(browser, address, downloads):
    """The host page at address with its frame's page ready, and the frame;
    in a browser context of its own, as on a first visit."""
    context = browser.send("Target.createBrowserContext")["browserContextId"]
    browser.send("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                                              "browserContextId": context})
    browser.send("Browser.setDownloadBehavior", {"behavior": "allowAndName", "downloadPath": downloads,
                                                 "eventsEnabled": True, "browserContextId": context})
    target = browser.send("Target.createTarget", {"url": "about:blank", "browserContextId": context})["targetId"]
    host = cdp.Page(browser, target, browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"])
    host.context = context
    for domain in ("Page", "Runtime"):
        host.send(f"{domain}.enable")
    host.send("Emulation.setDeviceMetricsOverride",
              {"width": HOST_SIZE[0], "height": HOST_SIZE[1], "deviceScaleFactor": 1, "mobile": False})
    # A headless page has no focus of its own, and an unfocused page may not use the clipboard.
    host.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
    host.send("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": False, "flatten": True})
    host.send("Page.navigate", {"url": address})
    # The host's load waits for its frame's.
    host.wait_for("document.readyState === 'complete'")
    children = host.send("Page.getFrameTree")["frameTree"].get("childFrames", [])
    if children:
        frame_id = children[0]["frame"]["id"]
        contexts = [e["params"]["context"]["id"] for e in browser.events
                    if e["method"] == "Runtime.executionContextCreated" and e.get("sessionId") == host.session
                    and e["params"]["context"]["auxData"].get("frameId") == frame_id
                    and e["params"]["context"]["auxData"].get("isDefault")]
        frame = Frame(host, host.session, contexts[-1])
    else:
        attached = browser.wait_event("Target.attachedToTarget", lambda p: p["targetInfo"]["type"] == "iframe",
                                      session=host.session)
        frame = Frame(host, attached["sessionId"], None)
    frame.wait_for("document.body && document.body.dataset.ready === '1'")
    frame.eval(HELPERS)
    frame.eval(LESSON_HELPERS)
    # Clicks reach a frame in another process once the host's screen shows it.
    for page in (frame, host):
        page.eval("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))")
    return host, frame


def press(host, key, modifiers=0, down=True, up=True):
    code, key_code = KEYS[key] if key in KEYS else (f"Key{key.upper()}", ord(key.upper()))
    text = key if len(key) == 1 else None
    if down:
        host.key("keyDown", key, code, key_code, modifiers, text=text)
    if up:
        host.key("keyUp", key, code, key_code, modifiers)


def clipboard(host, text=None):
    """Writes text to the clipboard, or reads what it holds: the text, or
    "image/png" for a picture, "" for nothing yet."""
    if text is not None:
        return host.eval(f"navigator.clipboard.writeText({text!r}).then(() => true)", user_gesture=True)
    return host.eval("""navigator.clipboard.read().then(async (items) => {
        if (!items.length) return '';
        if (items[0].types.includes('image/png')) return 'image/png';
        return items[0].types.includes('text/plain') ? (await items[0].getType('text/plain')).text() : '';
    }).catch(() => '')""", user_gesture=True)


def wait_clipboard(host, frame, predicate, what):
    """What the clipboard holds once the predicate takes it."""
    deadline = time.monotonic() + cdp.TIMEOUT
    while time.monotonic() < deadline:
        held = clipboard(host)
        if predicate(held):
            return held
        # A frame of the framed page between reads: the write is under way.
        frame.eval("new Promise((resolve) => requestAnimationFrame(() => resolve(true)))")
    raise cdp.Error(f"the clipboard never held {what}")


def opened_tab(browser, action):
    """The page the action opens in a tab of its own, once ready."""
    browser.events[:] = [e for e in browser.events if e["method"] != "Target.targetCreated"]
    action()
    created = browser.wait_event("Target.targetCreated", lambda p: p["targetInfo"]["type"] == "page")
    target = created["targetInfo"]["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    tab = cdp.Page(browser, target, session)
    tab.wait_for("document.body && document.body.dataset.ready === '1'")
    tab.eval(HELPERS)
    tab.eval(LESSON_HELPERS)
    return tab


def in_frame(browser, server, downloads, name, origin, attributes, full_screen, copies, refusing):
    host, frame = open_host(browser, server.host(name, origin, attributes), downloads)
    page = server.origins[origin] + "vendrik.html"
    try:
        if refusing:
            frame.eval(refusing)
        expect(frame.eval("location.href") == page and frame.eval("framed()"), f"{name}: framed {frame.eval('location.href')}")
        expect(frame.eval("t.same()"), f"{name}: the first picture is not the core's")
        # Laid out for the frame, whenever the frame got its size.
        frame.wait_for(f"t.rect('form').join() === '0,0,{FRAME[0]},{FRAME[1]}'"
                       f" && t.rect('PaintBox2')[2] > {FRAME[0] // 2}", 10)

        # A click steps and gives the frame the focus; then the keys are the page's.
        host.click(*frame.at("Button3"))
        frame.wait_for("t.steps() === 1")
        expect(frame.eval("document.hasFocus()"), f"{name}: the click left the frame without the focus")
        press(host, ".", CTRL, up=False)
        frame.wait_for("t.steps() >= 4")
        press(host, ".", CTRL, down=False)
        frame.wait_for("timer === 0")
        press(host, "e", CTRL)
        frame.wait_for("endType === 1")
        press(host, "F2")
        frame.wait_for("t.shown()")
        for steps in (1, 2):
            press(host, ".")
            frame.wait_for(f"t.steps() === {steps}")

        # The link is the page's own address with the view, and opens it in a new tab.
        shown = frame.eval(VIEW)
        clipboard(host, "-")
        host.click(*frame.at("PaintBox1"), button="right")
        frame.wait_for("!document.getElementById('menu').hidden")
        host.click(*frame.at("linkItem"))
        frame.wait_for("linkDialog.open || document.getElementById('menu').hidden")
        if copies:
            link = wait_clipboard(host, frame, lambda held: held.startswith("http"), "the link")
        else:
            frame.wait_for("linkDialog.open")
            link = frame.eval("linkField.value")
            press(host, "Escape")
            frame.wait_for("!linkDialog.open")
        expect(link.startswith(page + "#") and link == frame.eval("viewLink()"), f"{name}: the link is {link}")
        tab = browser.new_page()
        tab.send("Emulation.setDeviceMetricsOverride",
                 {"width": FRAME[0], "height": FRAME[1], "deviceScaleFactor": 1, "mobile": False})
        tab.send("Page.navigate", {"url": link})
        tab.wait_for("document.body && document.body.dataset.ready === '1'")
        tab.eval(HELPERS)
        tab.eval(LESSON_HELPERS)
        expect(tab.eval(VIEW) == shown, f"{name}: the link opens {tab.eval(VIEW)}, not {shown}")
        tab.close()

        # The picture saved, and copied where the frame lets the page write
        # to the clipboard; where not, a note says so.
        # A click on the form, off the controls, keeps the focus in the frame.
        host.click(*frame.at("Label1"))
        press(host, "s", CTRL)
        begun = browser.wait_event("Browser.downloadWillBegin")
        expect(begun["suggestedFilename"] == "vendrik-offen-schritt-%d.png" % shown[0], f"{name}: saved {begun}")
        clipboard(host, "-")
        press(host, "c", CTRL)
        if copies:
            wait_clipboard(host, frame, lambda held: held == "image/png", "the picture")
            expect(not frame.eval("refusalDialog.open"), f"{name}: a note though the picture was copied")
        else:
            frame.wait_for("refusalDialog.open", 10)
            expect(REFUSED_COPY in frame.eval("refusalText.textContent"), f"{name}: {frame.eval('refusalText.textContent')}")
            expect(clipboard(host) == "-", f"{name}: the clipboard changed though the note came")
            press(host, "Escape")
            frame.wait_for("!refusalDialog.open")

        # Full screen with F, or the note and the page in a tab of its own.
        press(host, "f")
        if full_screen:
            # The form fills the screen as the rule lays it out there.
            frame.wait_for(f"document.fullscreenElement === document.documentElement && innerWidth > {FRAME[0]}"
                           " && t.rect('form')[2] === innerWidth")
            expect(not frame.eval("refusalDialog.open"), f"{name}: a note though full screen came")
            press(host, "f")
            frame.wait_for("document.fullscreenElement === null")
        else:
            frame.wait_for("refusalDialog.open")
            note = frame.eval("[refusalText.textContent, refusalOpen.hidden, refusalOpen.href, refusalOpen.target,"
                              " document.activeElement.id, document.fullscreenElement === null]")
            expect(note == [REFUSED_FULL_SCREEN, False, frame.eval("viewLink()"), "_blank", "refusalOpen", True],
                   f"{name}: the note {note}")
            # Keys typed in the note are not the page's.
            press(host, ".")
            expect(frame.eval("t.steps()") == shown[0], f"{name}: '.' stepped under the note")
            tab = opened_tab(browser, lambda: host.click(*frame.at("refusalOpen")))
            expect(tab.eval("location.href") == note[2], f"{name}: the tab opened {tab.eval('location.href')}")
            expect(tab.eval(VIEW) == shown, f"{name}: the tab opens {tab.eval(VIEW)}, not {shown}")
            tab.close()
            frame.wait_for("!refusalDialog.open")
            press(host, "f")
            frame.wait_for("refusalDialog.open")
            press(host, "Escape")
            frame.wait_for("!refusalDialog.open")
        press(host, ".")
        frame.wait_for(f"t.steps() === {shown[0] + 1}")
    finally:
        host.close()
        browser.send("Target.disposeBrowserContext", {"browserContextId": host.context})


def main():
    browser = cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"])
    browser.send("Target.setDiscoverTargets", {"discover": True})
    downloads = tempfile.mkdtemp(prefix="vendrik-frames-saved-")
    server = Server()
    cases = {name: functools.partial(in_frame, server=server, downloads=downloads, name=name, origin=origin,
                                     attributes=attributes, full_screen=full_screen, copies=copies, refusing=refusing)
             for name, origin, attributes, full_screen, copies, refusing in FRAMES}
    try:
        run_cases(cases, sys.argv[3:], browser, (cdp.Error,))
    finally:
        server.stop()
        shutil.rmtree(downloads, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The page as it is published and opened, in Debian's Chromium: the
installable folder served over http (installable, offline after the first
visit, replaced whole by a new version, kept when an update fails, working
in a frame), the single file from file:// with no worker and no request,
opened in a background tab, and a browser too old for the core saying so.

    apptest.py PAGE APP_FOLDER MAKEAPP_ARGUMENTS... [-- CASE ...]

MAKEAPP_ARGUMENTS build the folder as the build does (makeapp.py and its
options, without --out); the update cases build new versions with them.
"""

import functools
import http.server
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import cdp
from pagecheck import Failure, expect, run_cases

PAGE_FILE = pathlib.Path(sys.argv[1]).resolve()
APP = pathlib.Path(sys.argv[2]).resolve()
arguments = sys.argv[3:]
MAKEAPP = arguments[:arguments.index("--")] if "--" in arguments else arguments
CHOSEN = arguments[arguments.index("--") + 1:] if "--" in arguments else []
BUTTONS = ["Button1", "Button2", "Button3", "Button4", "Ende"]




class Files(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Quiet(http.server.ThreadingHTTPServer):
    daemon_threads = True

    # A browser that drops a download half way, as a failing install does, is no fault here.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """A static web server on a free port, in a thread, over a folder."""

    def __init__(self, folder):
        self.server = Quiet(("127.0.0.1", 0), functools.partial(Files, directory=str(folder)))
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def published(root, version=None):
    """The folder published under root/app/: as built, or built again from
    the page with a mark of its version."""
    target = root / "app"
    if version is None:
        shutil.copytree(APP, target, dirs_exist_ok=True)
        return target
    page = root / f"page{version}.html"
    page.write_text(PAGE_FILE.read_text(encoding="utf-8")
                    .replace("<head>", f'<head>\n<meta name="version" content="{version}">', 1), encoding="utf-8")
    command = list(MAKEAPP)
    command[command.index("--page") + 1] = str(page)
    subprocess.run([sys.executable, *command, "--out", str(target)], check=True)
    return target


def cache_name(folder):
    return re.search(r'"@([0-9a-f]+)"', (folder / "sw.js").read_text()).group(1)


def open_url(browser, url):
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Network.enable")
    page.send("Emulation.setDeviceMetricsOverride", {"width": 395, "height": 291, "deviceScaleFactor": 1, "mobile": False})
    visit(page, url)
    return page


def visit(page, url):
    page.send("Page.navigate", {"url": url})
    page.wait_for("document.readyState === 'complete' && document.body.dataset.ready === '1'")


def poll(page, promise, what, timeout=30):
    """Asks the page until the promise it makes gives true."""
    deadline = time.monotonic() + timeout
    while not page.eval(promise):
        if time.monotonic() > deadline:
            raise Failure(f"never true: {what}")
        time.sleep(0.1)


def version(page):
    return page.eval("(document.querySelector('meta[name=version]') || {content: '1'}).content")


def caches(page):
    return page.eval("caches.keys()")


def works(page, what):
    steps = page.eval("facts().steps")
    page.eval("document.getElementById('Button3').click(), true")
    expect(page.eval("facts().steps") == steps + 1, f"{what}: a step did nothing")


# --- cases -----------------------------------------------------------------

def served(browser):
    root = pathlib.Path(tempfile.mkdtemp(prefix="vendrik-served-"))
    folder = published(root)
    server = Server(root)
    try:
        page = open_url(browser, server.url + "app/")
        page.wait_for("navigator.serviceWorker.controller !== null")
        errors = None
        for _ in range(50):
            errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
            if not errors:
                break
            time.sleep(0.2)
        expect(errors == [], f"not installable: {errors}")
        manifest = page.send("Page.getAppManifest")
        expect(not manifest.get("errors") and manifest.get("url", "").endswith("manifest.webmanifest"),
               f"manifest: {manifest.get('errors')}")
        expect(caches(page) == [f"vendrik@{server.url}app/@{cache_name(folder)}"], f"caches {caches(page)}")
        works(page, "served")
        # A platform that wraps the page in a frame of its own.
        (root / "frame.html").write_text('<!DOCTYPE html><iframe src="app/" width="395" height="291"></iframe>')
        visit_frame = browser.new_page()
        visit_frame.send("Page.navigate", {"url": server.url + "frame.html"})
        visit_frame.wait_for("frames[0] && frames[0].document.body && frames[0].document.body.dataset.ready === '1'")
        visit_frame.eval("frames[0].document.getElementById('Button3').click(), true")
        expect(visit_frame.eval("frames[0].facts().steps") == 1, "the framed page did not step")
        visit_frame.close()
    finally:
        server.stop()
    # Offline: the server is gone, the page still opens and works.
    visit(page, server.url + "app/")
    works(page, "offline")
    page.close()
    shutil.rmtree(root, ignore_errors=True)


def update(browser):
    root = pathlib.Path(tempfile.mkdtemp(prefix="vendrik-update-"))
    folder = published(root)
    server = Server(root)
    url = server.url + "app/"
    try:
        page = open_url(browser, url)
        page.wait_for("navigator.serviceWorker.controller !== null")
        old = cache_name(folder)
        published(root, 2)
        new = cache_name(folder)
        expect(new != old, "a changed page kept its cache's name")
        # The visit after publishing finds the new version; the one after shows it.
        visit(page, url)
        poll(page, f"caches.keys().then((k) => k.length === 1 && k[0].endsWith('@{new}'))",
             f"only the new cache {new}, have {caches(page)}")
        visit(page, url)
        expect(version(page) == "2", f"version {version(page)} after the update")
        works(page, "updated")
        # An update that cannot be had whole leaves the working version alone:
        # a file missing, or a new version half copied over the old one.
        good = {name: (folder / name).read_bytes() for name in ("icon-512.png", "index.html")}
        for spoil, what in (("icon-512.png", "a file missing"), ("index.html", "the old page with the new worker")):
            published(root, 3)
            if spoil == "icon-512.png":
                (folder / spoil).unlink()
            else:
                (folder / spoil).write_bytes(good[spoil])
            visit(page, url)
            poll(page, "navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => r, () => r))"
                       ".then((r) => new Promise((done) => setTimeout(() => done(!r.installing && !r.waiting), 200)))",
                 f"the failed update to settle, {what}")
            visit(page, url)
            expect(version(page) == "2", f"version {version(page)} after a failed update, {what}")
            expect(caches(page) == [f"vendrik@{url}@{new}"], f"caches after a failed update, {what}: {caches(page)}")
    finally:
        server.stop()
    visit(page, url)
    expect(version(page) == "2", "offline after a failed update")
    works(page, "offline after a failed update")
    page.close()
    shutil.rmtree(root, ignore_errors=True)


def single_file(browser):
    text = PAGE_FILE.read_text(encoding="utf-8")
    expect("serviceWorker" not in text and "manifest" not in text, "the single file carries the installer")
    page = open_url(browser, PAGE_FILE.as_uri())
    registrations = page.eval("navigator.serviceWorker ? navigator.serviceWorker.getRegistrations()"
                              ".then((r) => r.length, () => 0) : 0")
    expect(registrations == 0, f"{registrations} workers from file://")
    works(page, "file://")
    requests = [event["params"]["request"]["url"] for event in browser.events
                if event["method"] == "Network.requestWillBeSent" and event.get("sessionId") == page.session]
    others = [u for u in requests if u != PAGE_FILE.as_uri() and not (u.startswith("data:") and u in text)]
    expect(others == [], f"the single file asked for {others}")
    page.close()


def background_tab(browser):
    """Opened in a tab behind another, with no frames painted, the page still
    starts, and works once the tab comes to the front."""
    # The tab in front; with no other tab the browser would show the new one.
    front = browser.new_page()
    target = browser.send("Target.createTarget", {"url": "about:blank", "background": True})["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    page = cdp.Page(browser, target, session)
    page.send("Page.enable")
    expect(page.eval("document.hidden"), "the background tab is in sight")
    visit(page, PAGE_FILE.as_uri())
    expect(page.eval("document.hidden"), "the tab came to the front by itself")
    browser.send("Target.activateTarget", {"targetId": target})
    page.wait_for("!document.hidden")
    works(page, "brought to the front")
    page.close()
    front.close()


# What an old browser lacks, withheld before the page's script runs.
WITHHELD = {
    "no DecompressionStream": "delete window.DecompressionStream",
    "no WebAssembly": "delete window.WebAssembly",
    "no 'wasm-unsafe-eval'": "WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError("
                             "'Refused to compile: the page\\'s policy lacks wasm-unsafe-eval'))",
}
NOTES = {"de": "zu alt für Vendrik", "en": "too old for Vendrik"}


def too_old(browser):
    english = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        for lack, script in WITHHELD.items():
            for language, where in (("de", browser), ("en", english)):
                page = where.new_page()
                page.send("Page.enable")
                page.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                page.send("Page.navigate", {"url": PAGE_FILE.as_uri()})
                page.wait_for("document.getElementById('oldNote') !== null")
                note = page.eval("document.getElementById('oldNote').textContent")
                expect(NOTES[language] in note and "Safari 16.4" in note, f"{lack}, {language}: note {note!r}")
                box = page.eval("(() => { const r = document.getElementById('oldNote').getBoundingClientRect();"
                                " return [r.x, r.y, r.width, r.height]; })()")
                expect(box[2] > 100 and box[3] > 20 and box[0] >= 0 and box[1] >= 0,
                       f"{lack}: note not in sight at {box}")
                enabled = page.eval("[...document.querySelectorAll('#form button, #form input')]"
                                    ".filter((c) => !c.disabled).map((c) => c.id || c.name)")
                expect(enabled == [], f"{lack}: controls look alive: {enabled}")
                expect(page.eval("document.body.dataset.ready") is None, f"{lack}: the page says it is ready")
                page.close()
    finally:
        english.close()


CASES = {f.__name__: f for f in (served, update, single_file, background_tab, too_old)}


def main():
    run_cases(CASES, CHOSEN, cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]),
              (cdp.Error, subprocess.CalledProcessError))


if __name__ == "__main__":
    main()

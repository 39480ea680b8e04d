#!/usr/bin/python3
"""The page for learning platforms: the SCORM 1.2 package read as a platform
reads it, the page's learning-resource metadata read as a portal reads it,
and the package hosted as a platform hosts it, in a browser engine.

    platformtest.py --page vendrik.html --app APP_FOLDER --zip vendrik-scorm.zip --license LICENSE
                    [--makescorm MAKESCORM] [--engine chromium|firefox --runtime NODE_MODULES] CASE ...

The hosted case serves a course page that offers a SCORM 1.2 runtime's
window.API and frames the package's index.html from a revision's path of
its own, as the platform's player does.
"""

import argparse
import base64
import functools
import hashlib
import html.parser
import http.server
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

from pagecheck import HELPERS, Failure, expect, waiting

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
LOM = "{http://www.imsglobal.org/xsd/imsmd_rootv1p2p1}"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
TITLE = "Vendrik – stehende Wellen"

parser = argparse.ArgumentParser()
for option in ("page", "app", "zip", "license"):
    parser.add_argument("--" + option, required=True, type=pathlib.Path)
parser.add_argument("--makescorm", type=pathlib.Path)
parser.add_argument("--engine")
parser.add_argument("--runtime", type=pathlib.Path)
parser.add_argument("cases", nargs="*")
ARGS = parser.parse_args()


def app_manifest():
    return json.loads((ARGS.app / "manifest.webmanifest").read_text(encoding="utf-8"))


# --- the package -----------------------------------------------------------

def package(_engine):
    """At the zip's root a manifest for SCORM 1.2 and the page as index.html;
    one organisation with one item, whose resource is an asset that lists
    every file of the package; titled as the installable folder is."""
    with zipfile.ZipFile(ARGS.zip) as zipped:
        names = zipped.namelist()
        text = zipped.read("imsmanifest.xml").decode("utf-8")
        page = zipped.read("index.html")
        stamps = {info.date_time for info in zipped.infolist()}
    expect(sorted(names) == ["imsmanifest.xml", "index.html"], f"the package holds {names}")
    expect(page == ARGS.page.read_bytes(), "index.html is not vendrik.html")
    expect(len(stamps) == 1, f"the files carry different times: {stamps}")
    # The platform reads the attribute by its prefix, not by its namespace.
    expect('adlcp:scormtype="asset"' in text and 'xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"' in text,
           "no adlcp:scormtype under that prefix")
    root = ET.fromstring(text)
    expect(root.tag == CP + "manifest", f"the root is {root.tag}")
    expect([root.findtext(f"{CP}metadata/{CP}schema"), root.findtext(f"{CP}metadata/{CP}schemaversion")]
           == ["ADL SCORM", "1.2"], "not a SCORM 1.2 manifest")
    organizations = root.find(CP + "organizations")
    chosen = [o for o in organizations.findall(CP + "organization")
              if o.get("identifier") == organizations.get("default")]
    expect(len(organizations) == 1 and len(chosen) == 1, "not one organisation, the default")
    items = chosen[0].findall(CP + "item")
    expect(len(items) == 1 and not items[0].findall(CP + "item"), "not one item")
    resources = [r for r in root.iter(CP + "resource") if r.get("identifier") == items[0].get("identifierref")]
    expect(len(resources) == 1, f"the item's resource {items[0].get('identifierref')} is not there once")
    resource = resources[0]
    expect([resource.get("type"), resource.get(ADLCP + "scormtype"), resource.get("href")]
           == ["webcontent", "asset", "index.html"], f"the resource is {resource.attrib}")
    listed = [f.get("href") for f in resource.findall(CP + "file")]
    expect(sorted(listed) == sorted(n for n in names if n != "imsmanifest.xml"),
           f"the resource lists {listed}, the package has {names}")
    # One name and description, wherever the page is described.
    manifest = app_manifest()
    expect(chosen[0].findtext(CP + "title") == items[0].findtext(CP + "title") == manifest["name"] == TITLE,
           f"titles {chosen[0].findtext(CP + 'title')!r}, {items[0].findtext(CP + 'title')!r}, {manifest['name']!r}")
    general = root.find(f"{CP}metadata/{LOM}lom/{LOM}general")
    texts = {field: {s.get(XML_LANG): s.text for s in general.find(LOM + field).findall(LOM + "langstring")}
             for field in ("title", "description")}
    expect(texts == {"title": {"de": manifest["name"], "en": manifest["translations"]["en"]["name"]},
                     "description": {"de": manifest["description"],
                                     "en": manifest["translations"]["en"]["description"]}},
           f"the package's title and description {texts}, the folder's manifest {manifest}")
    # The same page gives the same package, byte for byte.
    if ARGS.makescorm:
        with tempfile.TemporaryDirectory() as folder:
            again = pathlib.Path(folder, "again.zip")
            subprocess.run([sys.executable, str(ARGS.makescorm), "--page", str(ARGS.page), "--out", str(again)],
                           check=True)
            expect(again.read_bytes() == ARGS.zip.read_bytes(), "the package came out different a second time")
    print(f"vendrik-scorm.zip: {ARGS.zip.stat().st_size} bytes; vendrik.html: {ARGS.page.stat().st_size} bytes")


# --- the metadata ----------------------------------------------------------

class Scripts(html.parser.HTMLParser):
    """Each <script> of a page: where it stands, its type and its text."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.where, self.current = [], "before", None

    def handle_starttag(self, tag, attrs):
        if tag in ("head", "body"):
            self.where = tag
        if tag == "script":
            self.current = {"in": self.where, "type": dict(attrs).get("type"), "text": ""}

    def handle_data(self, data):
        if self.current is not None:
            self.current["text"] += data

    def handle_endtag(self, tag):
        if tag == "script" and self.current is not None:
            self.scripts.append(self.current)
            self.current = None


def scripts_of(path):
    reader = Scripts()
    reader.feed(path.read_text(encoding="utf-8"))
    return reader.scripts


# Each field a portal reads, and what its value must be.
FIELDS = {
    "@context": lambda v: isinstance(v, list) and v[0] == "https://w3id.org/kim/amb/context.jsonld"
                          and {"@language": "de"} in v[1:],
    "id": lambda v: isinstance(v, str) and urllib.parse.urljoin("https://schule.example/k/index.html", v)
                    == "https://schule.example/k/index.html",
    "type": lambda v: v == ["LearningResource"],
    "name": lambda v: v == app_manifest()["name"],
    "description": lambda v: v == app_manifest()["description"],
    "inLanguage": lambda v: sorted(v) == ["de", "en"],
    "license": lambda v: isinstance(v, dict) and list(v) == ["id"] and v["id"].startswith("https://www.gnu.org/licenses/")
                         and "gpl-3.0" in v["id"],
    "learningResourceType": lambda v: v == [{"id": "https://w3id.org/kim/hcrt/simulation"}],
    # Physics in the school subjects; lower and upper secondary, ISCED 2 and 3.
    "about": lambda v: v == [{"id": "http://w3id.org/kim/schulfaecher/s1022"}],
    "educationalLevel": lambda v: v == [{"id": "https://w3id.org/kim/educationalLevel/level_2"},
                                        {"id": "https://w3id.org/kim/educationalLevel/level_3"}],
    "keywords": lambda v: v == ["stehende Welle", "Reflexion", "Knoten", "Bauch", "Eigenschwingung"],
    "isAccessibleForFree": lambda v: v is True,
}


def metadata(_engine):
    """The page and the folder's page each carry one block of learning-resource
    metadata in the head, with every field a portal reads, the vocabularies'
    concepts by their addresses, the licence the project's own; and the block
    is data, which the page's policy needs no hash for."""
    licence = ARGS.license.read_text(encoding="utf-8").split()
    expect(licence[:5] == ["GNU", "GENERAL", "PUBLIC", "LICENSE", "Version"] and licence[5] == "3,",
           f"the project's licence starts {licence[:6]}")
    for path in (ARGS.page, ARGS.app / "index.html"):
        scripts = scripts_of(path)
        blocks = [s for s in scripts if s["type"] == "application/ld+json"]
        expect(len(blocks) == 1 and blocks[0]["in"] == "head", f"{path.name}: {len(blocks)} blocks, not one in the head")
        data = json.loads(blocks[0]["text"])
        wrong = {field: data.get(field) for field, right in FIELDS.items() if field not in data or not right(data[field])}
        expect(not wrong, f"{path.name}: {wrong}")
        expect(set(data) == set(FIELDS), f"{path.name}: fields {sorted(set(data) - set(FIELDS))} unchecked")
        # Every script the browser runs is in the policy; the data needs no place there.
        policy = path.read_text(encoding="utf-8").split('Content-Security-Policy" content="', 1)[1].split('"', 1)[0]
        for script in scripts:
            digest = base64.b64encode(hashlib.sha256(script["text"].encode("utf-8")).digest()).decode("ascii")
            expect((f"'sha256-{digest}'" in policy) == (script["type"] is None),
                   f"{path.name}: a {script['type'] or 'script'} block and the policy disagree")


# --- hosted by a platform --------------------------------------------------

# The course page: a SCORM 1.2 runtime as window.API, every call to it
# written down, and the package framed as the player frames it.
COURSE = """<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Kurs</title>
<style>body { margin: 0 } iframe { border: 0; display: block; margin: 20px 0 0 30px }</style>
<script src="scorm12.min.js"></script>
<script>
window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
window.calls = [];
for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit"]) {
    const call = API[name].bind(API);
    API[name] = (...args) => (calls.push(name), call(...args));
}
</script></head>
<body><iframe id="scorm_object" name="scorm_object" src="content/7/index.html" width="395" height="291"
allowfullscreen></iframe></body></html>
"""


# Headless Firefox answers every request for full screen, a top page's too, with a refusal.
REFUSE_FULL_SCREEN = {"firefox"}


class Files(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A static web server on a free port, in a thread, over a folder."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Files, directory=str(folder)))
        self.server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def in_frame(engine, condition, timeout=30):
    """Waits in the framed page until the JavaScript condition holds."""
    ok = engine.frame_evaluate(waiting(condition, timeout))
    if not ok:
        raise Failure(f"never true in the frame: {condition}")


def point(engine, id):
    """A control's centre in the course page's coordinates."""
    fx, fy = engine.evaluate("(() => { const r = document.getElementById('scorm_object').getBoundingClientRect();"
                             " return [r.x, r.y]; })()")
    x, y = engine.frame_evaluate(f"t.centre('{id}')")
    return fx + x, fy + y


def click(engine, id):
    x, y = point(engine, id)
    engine.pointer("move", x, y)
    engine.pointer("down", x, y)
    engine.pointer("up", x, y)


def hosted(engine):
    """The package unpacked where a platform serves a revision of it, framed by
    a course page with a SCORM 1.2 runtime: the first picture, a step, a held
    run, full screen and the view link work in the frame; the page makes no
    call to the runtime, registers no worker, asks for nothing and logs no error."""
    root = pathlib.Path(tempfile.mkdtemp(prefix="vendrik-platform-"))
    server = None
    try:
        content = root / "mod" / "content" / "7"
        content.mkdir(parents=True)
        with zipfile.ZipFile(ARGS.zip) as zipped:
            zipped.extractall(content)
        shutil.copy(ARGS.runtime / "scorm-again" / "dist" / "scorm12.min.js", root / "mod")
        (root / "mod" / "player.html").write_text(COURSE, encoding="utf-8")
        (root / "favicon.ico").write_bytes(b"")
        server = Server(root)
        engine.open(server.url + "mod/player.html", 800, 600)
        expect(engine.evaluate("typeof API.LMSInitialize === 'function' && API.LMSGetValue('cmi.core.lesson_status')"
                               " !== undefined && (calls.length = 0, true)"), "the course page offers no runtime")
        in_frame(engine, "document.body && document.body.dataset.ready === '1'")
        engine.frame_evaluate(HELPERS)
        # The first picture: the core's, the form as designed in the frame's 395 x 291.
        expect(engine.frame_evaluate("t.same() && t.steps() === 0 && innerWidth === 395 && innerHeight === 291"),
               "the first picture is not the core's at the designed size")
        # A step, by a click in the frame.
        click(engine, "Button3")
        in_frame(engine, "t.steps() === 1 && t.same()")
        # A held run: ">>" held down runs the waves, let go stops them.
        x, y = point(engine, "Button4")
        engine.pointer("move", x, y)
        engine.pointer("down", x, y)
        in_frame(engine, "t.steps() > 2 && timer !== 0")
        engine.pointer("up", x, y)
        in_frame(engine, "timer === 0 && t.same()")
        held = engine.frame_evaluate("t.steps()")
        # Full screen from the frame, which the player allows, and back.
        if engine.name in REFUSE_FULL_SCREEN:
            print(f"{engine.name}: full screen left out, the headless browser refuses it to any page")
        else:
            engine.key("down", "f")
            engine.key("up", "f")
            in_frame(engine, "document.fullscreenElement === document.documentElement")
            expect(engine.evaluate("document.fullscreenElement && document.fullscreenElement.id") == "scorm_object",
                   "the course page did not give the frame the screen")
            engine.key("down", "f")
            engine.key("up", "f")
            in_frame(engine, "document.fullscreenElement === null")
            expect(engine.frame_evaluate("t.steps()") == held, "full screen moved the waves")
        # The view link points at the page where the platform serves it.
        link = engine.frame_evaluate("viewLink()")
        here = server.url + "mod/content/7/index.html"
        expect(link.startswith(here + "#schritt="), f"the view link {link!r}")
        picture = engine.frame_evaluate("t.coreBase64(0) + t.coreBase64(1)")
        expect(engine.evaluate("calls") == [], f"the page called the runtime: {engine.evaluate('calls')}")
        expect(engine.frame_evaluate("navigator.serviceWorker.getRegistrations().then((r) => r.length)") == 0,
               "the package registered a worker")
        page_text = (content / "index.html").read_text(encoding="utf-8")
        # The course page's own, and the browser's icon for its tab.
        course = {server.url + "mod/player.html", server.url + "mod/scorm12.min.js", server.url + "favicon.ico", here}
        others = [u for u in engine.requests() if u not in course and not (u.startswith("data:") and u in page_text)]
        expect(others == [], f"asked for {others}")
        expect(here in engine.requests(), "the frame's page was never asked for")
        expect(engine.errors() == [], f"errors: {engine.errors()}")
        # The link opens the same view.
        engine.open(link, 395, 291)
        engine.evaluate("new Promise((done) => { const f = () => document.body.dataset.ready === '1' ? done(true)"
                        " : setTimeout(f, 5); f(); })")
        engine.evaluate(HELPERS)
        expect(engine.evaluate("t.coreBase64(0) + t.coreBase64(1)") == picture, "the view link opened another picture")
    finally:
        if server:
            server.stop()
        shutil.rmtree(root, ignore_errors=True)


CASES = {f.__name__: f for f in (package, metadata, hosted)}


def main():
    engine, errors = None, (Failure,)
    if ARGS.engine:
        import engines
        engine = engines.start(ARGS.engine)
        errors = (Failure, engines.Error)
    failed = []
    try:
        for name in ARGS.cases or [n for n in CASES if ARGS.engine or n != "hosted"]:
            try:
                CASES[name](engine)
                print(f"PASS {name}", flush=True)
            except errors as error:
                failed.append(name)
                print(f"FAIL {name}: {error}", flush=True)
    finally:
        if engine:
            engine.close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

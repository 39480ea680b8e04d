"""What the page's rule tests share: the page opened in one browser, the
desktop's form as JSON, the .ui's rectangles, and a runner for the checks.

The checks look at the page as a user's browser shows it (DOM ids from the
.ui's widget names, geometry, pixels, files, the accessibility tree), never
at the script's own names.
"""

import json
import os
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

import cdp
from pagecheck import Failure, expect, run_cases  # noqa: F401  (the rule tests take them from here)

PAGE_FILE = pathlib.Path(sys.argv[1]).resolve()
UI_FILE = pathlib.Path(sys.argv[2])
DESKTOP_TOOL = sys.argv[3] if len(sys.argv) > 3 else None
URL = PAGE_FILE.as_uri()
WIDTH, HEIGHT = 395, 291
NODE_LABELS = ["Label1", "Label2", "Label3", "Label8", "Label9", "Label10", "Label11"]

# In the page: rectangles and the canvases' own pixels, both read from the DOM.
HELPERS = """
window.probe = {
    rect(id) { const r = document.getElementById(id).getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; },
    centre(id) { const [x, y, w, h] = probe.rect(id); return [x + w / 2, y + h / 2]; },
    pixels(id) {
        const c = document.getElementById(id);
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    },
    description(id) { return document.getElementById(id).getAttribute('aria-label'); },
};
true
"""



def ui_form():
    """The .ui's form: its point size and each widget's rectangle."""
    form = ET.parse(UI_FILE).getroot().find("widget")
    point_size = int(form.find("property[@name='font']/font/pointsize").text)
    rects = {}
    for widget in form.findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        rects[widget.get("name")] = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    return point_size, rects


def desktop(language="de", language_lists=()):
    """The desktop's form as its own program lays it out, offscreen."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([DESKTOP_TOOL, language, *language_lists], capture_output=True, check=True,
                         env=environment, timeout=60).stdout
    return json.loads(out)


def open_page(browser, width=WIDTH, height=HEIGHT):
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    page.send("Page.navigate", {"url": URL})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    return page


def resize(page, width, height):
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    page.wait_for(f"innerWidth === {width} && innerHeight === {height}")
    # The page fits itself on the resize event; wait for the frame after it.
    page.eval("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")


def run(cases, flags=("--lang=de-DE", "--accept-lang=de-DE,de")):
    """Runs each case with one browser for the file; fails if any failed."""
    browser = cdp.Browser(list(flags))
    browser.send("Target.setDiscoverTargets", {"discover": True})
    run_cases({case.__name__: case for case in cases}, [], browser, (cdp.Error,))

#!/usr/bin/env python3
"""Writes the page as a folder for a web server or a learning platform:
the page with what installing it needs, a web app manifest, icons drawn from
the project's icon, and a service worker that keeps it for offline use.

    makeapp.py --page vendrik.html --install install.js --worker sw.js
               --xpm vendrik.xpm --desktop org.vendrik.Vendrik.desktop
               [--minifier esbuild] --out DIR

The single file stays as it is: it registers no worker and asks for nothing.
"""

import argparse
import configparser
import hashlib
import json
import pathlib
import re
import runpy
import types

from learningresource import DESCRIPTION, NAME
from makepage import FACE, fail, minify, sha256, strip_script

HERE = pathlib.Path(__file__).resolve().parent
# (file, size, how much of it the drawing takes): the padded ones keep the
# drawing inside a maskable icon's safe circle and off a home screen's corners.
ICONS = [("icon-192.png", 192, 192), ("icon-512.png", 512, 512), ("icon-maskable.png", 512, 288),
         ("apple-touch-icon.png", 180, 160)]


def make_icons():
    """The installed icons' own tool: its XPM reader and PNG writer."""
    return types.SimpleNamespace(**runpy.run_path(str(HERE.parent / "resources" / "make-icons.py")))


def icon(tool, design, size, drawn):
    """The design enlarged by whole pixels, centred on its corner's colour."""
    side = len(design)
    if drawn % side:
        fail(f"{drawn} is no whole enlargement of the {side}-pixel icon")
    pad = (size - drawn) // 2
    rows = [[design[(y - pad) * side // drawn][(x - pad) * side // drawn]
             if pad <= x < pad + drawn and pad <= y < pad + drawn else design[0][0] for x in range(size)]
            for y in range(size)]
    return tool.png_bytes(rows)


def manifest(desktop):
    entry = desktop["Desktop Entry"]
    face = "#%06x" % FACE
    return {
        "name": NAME["de"],
        "short_name": entry["Name"],
        "description": DESCRIPTION["de"],
        "lang": "de",
        # Browsers that read a manifest's translations take the English ones.
        "translations": {"en": {"name": NAME["en"], "short_name": entry["Name"], "description": DESCRIPTION["en"]}},
        "id": "./",
        "start_url": "./",
        "scope": "./",
        # Full screen where the system allows, else a window of its own; the
        # page lays itself out for either way of holding the device.
        "display": "standalone",
        "display_override": ["fullscreen", "standalone"],
        "background_color": face,
        "theme_color": face,
        "categories": ["education"],
        "icons": [{"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
                  {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
                  {"src": "icon-maskable.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
    }


def installable_page(page, install_script):
    """The single file with the manifest, the home screen's tags and the
    worker's registration; its policy lets exactly these in."""
    script = install_script.replace("</script", "<\\/script")
    match = re.search(r'content="(default-src [^"]*)"', page)
    if not match:
        fail("no Content-Security-Policy in the page")
    csp = (match.group(1).replace("script-src ", f"script-src 'sha256-{sha256(script)}' ", 1)
           .replace("img-src data:", "img-src data: 'self'", 1)
           + "; worker-src 'self'; manifest-src 'self'")
    head = ('<link rel="manifest" href="manifest.webmanifest">\n'
            '<link rel="apple-touch-icon" href="apple-touch-icon.png">\n'
            '<meta name="apple-mobile-web-app-capable" content="yes">\n'
            '<meta name="mobile-web-app-capable" content="yes">\n'
            '<meta name="apple-mobile-web-app-title" content="Vendrik">\n'
            '<meta name="apple-mobile-web-app-status-bar-style" content="default">\n'
            f'<meta name="theme-color" content="#{FACE:06x}">\n')
    out = page.replace(match.group(0), f'content="{csp}"', 1).replace("</head>", head + "</head>", 1)
    return out.replace("</body>", f"<script>{script}</script>\n</body>", 1)


def main():
    parser = argparse.ArgumentParser()
    for option in ("page", "install", "worker", "xpm", "desktop", "out"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--minifier")
    args = parser.parse_args()

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    desktop.read(args.desktop, encoding="utf-8")
    install = minify(strip_script(open(args.install, encoding="utf-8").read()), args.minifier).strip()
    files = {"index.html": installable_page(open(args.page, encoding="utf-8").read(), install).encode("utf-8"),
             "manifest.webmanifest": json.dumps(manifest(desktop), ensure_ascii=False, indent=1).encode("utf-8")}
    tool = make_icons()
    design = tool.read_xpm(pathlib.Path(args.xpm))
    for name, size, drawn in ICONS:
        files[name] = icon(tool, design, size, drawn)
    # The cache's name changes with any byte of any file, so a new version
    # never shares a cache with an old one.
    template = open(args.worker, encoding="utf-8").read()
    digest = hashlib.sha256(template.encode("utf-8"))
    for name in sorted(files):
        digest.update(name.encode("utf-8") + b"\0" + files[name] + b"\0")
    worker = (template.replace("@HASH@", digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps({name: hashlib.sha256(files[name]).hexdigest() for name in sorted(files)},
                                             indent=1)))
    files["sw.js"] = worker.encode("utf-8")
    for name, data in files.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()

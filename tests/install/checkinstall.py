#!/usr/bin/env python3
"""Checks Vendrik as a user gets it: installed into a prefix, or as a package.

    checkinstall.py desktop   CMAKE SOURCE_DIR BUILD_DIR
    checkinstall.py hardening CMAKE BUILD_DIR
    checkinstall.py package   CPACK BUILD_DIR

Each check works in its own temporary folder, so they can run in parallel.
"""

import configparser
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

# The tests' PNG reader, shared with the page's tests.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from pngfile import read_png  # noqa: E402

APP_ID = "org.vendrik.Vendrik"
ICON_SIZES = (32, 48, 64, 128)
SVG_NS = "{http://www.w3.org/2000/svg}"

# Every file a user needs, relative to the prefix.
INSTALLED_FILES = (
    ["bin/vendrik",
     f"share/applications/{APP_ID}.desktop",
     f"share/metainfo/{APP_ID}.metainfo.xml",
     f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
    + [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES])

# Qt's print support in a module of its own, which the program loads only
# to print, so that a start does not load the print system (where the build
# has print support).
PRINT_MODULE = os.environ.get("VENDRIK_PRINT_MODULE")
PRINT_FILES = [PRINT_MODULE] if PRINT_MODULE else []
# Qt SVG, which renders the worksheet's pages for the PDF and the printer, in
# a module of its own too, so that a start does not load it.
PAGES_MODULE = os.environ.get("VENDRIK_PAGES_MODULE")
if PAGES_MODULE:
    PRINT_FILES.append(PAGES_MODULE)
# PulseAudio's simple API in a module of its own too, loaded at the first
# tone, so that a start maps no audio library.
TONE_MODULE = os.environ.get("VENDRIK_TONE_MODULE")
TONE_FILES = [TONE_MODULE] if TONE_MODULE else []

failures = []


# The page's installable folder, for a web server.
APP_FILES = ("index.html", "manifest.webmanifest", "sw.js", "icon-192.png", "icon-512.png", "icon-maskable.png",
             "apple-touch-icon.png")


def web_files(build_dir):
    """The browser page, its folder and its package for learning platforms,
    when this build made them (they need the WebAssembly toolchain)."""
    if not (pathlib.Path(build_dir) / "web" / "vendrik.html").is_file():
        return []
    return (["share/vendrik/vendrik.html", "share/vendrik/vendrik-scorm.zip"]
            + [f"share/vendrik/app/{name}" for name in APP_FILES])


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(*command):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True)


def needed_libraries(path):
    result = run("readelf", "-d", path)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", result.stdout)


def install(cmake, build_dir, prefix):
    result = run(cmake, "--install", build_dir, "--prefix", prefix)
    if result.returncode != 0:
        sys.exit(f"cmake --install failed:\n{result.stdout}{result.stderr}")


# --- the icon design -------------------------------------------------------

def read_xpm(path):
    """The picture as rows of (r, g, b)."""
    strings = [line.split('"')[1] for line in path.read_text().splitlines()
               if line.count('"') >= 2]
    width, height, ncolors, cpp = (int(v) for v in strings[0].split()[:4])
    colors = {}
    for entry in strings[1:1 + ncolors]:
        words = entry[cpp:].split()
        colors[entry[:cpp]] = parse_color(words[words.index("c") + 1])
    return [[colors[row[x * cpp:(x + 1) * cpp]] for x in range(width)]
            for row in strings[1 + ncolors:1 + ncolors + height]]


def parse_color(text):
    if not (text.startswith("#") and len(text) == 7):
        raise ValueError(f"unsupported colour {text!r}")
    return tuple(bytes.fromhex(text[1:]))


def rasterize_svg(path):
    """The SVG as rows of (r, g, b), if it is drawn from whole-pixel rectangles only."""
    root = ET.parse(path).getroot()
    x0, y0, width, height = (int(v) for v in root.get("viewBox").split())
    if (x0, y0) != (0, 0):
        raise ValueError("viewBox must start at 0 0")
    grid = [[None] * width for _ in range(height)]
    for element in root.iter():
        if element is root:
            continue
        if element.tag != SVG_NS + "rect" or "transform" in element.attrib:
            raise ValueError(f"cannot check {element.tag} {element.attrib}")
        x, y, w, h = (int(element.get(k)) for k in ("x", "y", "width", "height"))
        color = parse_color(element.get("fill"))
        for row in grid[y:y + h]:
            row[x:x + w] = [color] * w
    return grid


def check_icons(share, source_dir, icon):
    design = read_xpm(source_dir / "resources" / "vendrik.xpm")
    side = len(design)
    for size in ICON_SIZES:
        path = share / f"icons/hicolor/{size}x{size}/apps/{icon}.png"
        if not check(path.is_file(), f"icon {icon} missing at {size}x{size}"):
            continue
        _, _, pixels = read_png(path.read_bytes())
        if not check((len(pixels), len(pixels[0])) == (size, size),
                     f"{path.name} at {size}x{size} is {len(pixels[0])}x{len(pixels)}"):
            continue
        # Each size is the design enlarged by nearest neighbour, so the
        # drawing is the same pixels at every size.
        wrong = [(x, y) for y in range(size) for x in range(size)
                 if pixels[y][x] != design[y * side // size][x * side // size] + (255,)]
        check(not wrong, f"{size}x{size} icon differs from vendrik.xpm at {wrong[:5]}")
    path = share / f"icons/hicolor/scalable/apps/{icon}.svg"
    if check(path.is_file(), f"scalable icon {icon}.svg missing"):
        check(rasterize_svg(path) == design, "scalable icon differs from vendrik.xpm")


def check_app(folder, source_dir):
    """The installed folder is whole: the worker keeps every file beside it,
    the manifest's icons are there at their sizes, drawn from the one design."""
    if not (folder / "sw.js").is_file():
        return
    kept = json.loads(re.search(r"const FILES = (\{.*?\});", (folder / "sw.js").read_text(), re.S).group(1))
    present = sorted(p.name for p in folder.iterdir())
    check(sorted([*kept, "sw.js"]) == present, f"the worker keeps {sorted(kept)}, the folder has {present}")
    for name, digest in kept.items():
        check(hashlib.sha256((folder / name).read_bytes()).hexdigest() == digest, f"{name} installed changed")
    manifest = json.loads((folder / "manifest.webmanifest").read_text(encoding="utf-8"))
    check(manifest.get("display") in ("fullscreen", "standalone") and manifest.get("start_url"),
          f"manifest display {manifest.get('display')}, start {manifest.get('start_url')}")
    design = read_xpm(source_dir / "resources" / "vendrik.xpm")
    for entry in manifest["icons"]:
        width, height, pixels = read_png((folder / entry["src"]).read_bytes())
        check(f"{width}x{height}" == entry["sizes"], f"{entry['src']} is {width}x{height}, not {entry['sizes']}")
        if entry.get("purpose") == "any":
            check(all(pixels[y][x][:3] == design[y * len(design) // height][x * len(design) // width]
                      for y in range(height) for x in range(width)),
                  f"{entry['src']} is not vendrik.xpm enlarged")
    check({"any", "maskable"} <= {e.get("purpose") for e in manifest["icons"]}, "no maskable icon")
    sizes = {p.name: p.stat().st_size for p in folder.iterdir()}
    print(f"app folder: {sum(sizes.values())} bytes: {sizes}")


def check_package_for_platforms(folder):
    """The installed package for learning platforms carries the installed page."""
    if not (folder / "vendrik-scorm.zip").is_file():
        return
    with zipfile.ZipFile(folder / "vendrik-scorm.zip") as package:
        check(package.read("index.html") == (folder / "vendrik.html").read_bytes(),
              "the package's index.html is not the installed vendrik.html")


# --- the checks ------------------------------------------------------------

def check_desktop(cmake, source_dir, build_dir):
    with tempfile.TemporaryDirectory() as tmp:
        prefix = pathlib.Path(tmp)
        install(cmake, build_dir, prefix)
        for name in INSTALLED_FILES + PRINT_FILES + TONE_FILES + web_files(build_dir):
            check((prefix / name).is_file(), f"{name} not installed")
        if PRINT_MODULE and (prefix / PRINT_MODULE).is_file():
            program = needed_libraries(prefix / "bin" / "vendrik")
            check(not [n for n in program if "PrintSupport" in n or "cups" in n],
                  f"the program itself needs the print system: {program}")
            check("libQt6PrintSupport.so.6" in needed_libraries(prefix / PRINT_MODULE),
                  f"{PRINT_MODULE} does not link Qt's print support")
        if PAGES_MODULE and (prefix / PAGES_MODULE).is_file():
            program = needed_libraries(prefix / "bin" / "vendrik")
            check(not [n for n in program if "Svg" in n],
                  f"the program itself needs Qt SVG: {program}")
            check("libQt6Svg.so.6" in needed_libraries(prefix / PAGES_MODULE),
                  f"{PAGES_MODULE} does not link Qt SVG")
        if TONE_MODULE and (prefix / TONE_MODULE).is_file():
            program = needed_libraries(prefix / "bin" / "vendrik")
            check(not [n for n in program if "pulse" in n or "asound" in n],
                  f"the program itself needs an audio library: {program}")
            check("libpulse-simple.so.0" in needed_libraries(prefix / TONE_MODULE),
                  f"{TONE_MODULE} does not link PulseAudio's simple API")
        share = prefix / "share"
        entry_path = share / "applications" / f"{APP_ID}.desktop"
        metainfo_path = share / "metainfo" / f"{APP_ID}.metainfo.xml"

        result = run("desktop-file-validate", entry_path)
        check(result.returncode == 0 and "error:" not in result.stdout,
              f"desktop-file-validate:\n{result.stdout}{result.stderr}")
        result = run("appstreamcli", "validate", "--no-net", metainfo_path)
        check(result.returncode == 0, f"appstreamcli validate:\n{result.stdout}{result.stderr}")

        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entry_path, encoding="utf-8")
        entry = parser["Desktop Entry"]
        check((prefix / "bin" / entry["Exec"].split()[0]).is_file(),
              f"Exec={entry['Exec']} is not an installed program")
        for key, value in (("Name", "Vendrik"), ("Categories", "Education;Science;Physics;"),
                           ("Terminal", "false"), ("Type", "Application")):
            check(entry.get(key) == value, f"{key}={entry.get(key)}, expected {value}")
        check(entry.get("Comment") and entry.get("Comment[de]"),
              "the entry needs an English and a German comment")

        # The menu, the software centre and the running window find each
        # other by this one id.
        component = ET.parse(metainfo_path).getroot()
        check(component.findtext("id") == APP_ID, f"metainfo id is {component.findtext('id')}")
        check(component.findtext("launchable") == entry_path.name,
              f"metainfo launches {component.findtext('launchable')}")
        xml_lang = "{http://www.w3.org/XML/1998/namespace}lang"
        check({s.get(xml_lang) for s in component.findall("summary")} == {None, "de"},
              "metainfo needs an English and a German summary")

        check_icons(share, source_dir, entry["Icon"])
        check_app(share / "vendrik" / "app", source_dir)
        check_package_for_platforms(share / "vendrik")


def check_hardening(cmake, build_dir):
    with tempfile.TemporaryDirectory() as tmp:
        prefix = pathlib.Path(tmp)
        install(cmake, build_dir, prefix)
        # Debian 12's C start files carry no control-flow-protection marking,
        # so no program linked there gets one; the other protections must hold.
        result = run("hardening-check", "--nocfprotection", prefix / "bin" / "vendrik")
        print(result.stdout, end="")
        check(result.returncode == 0, f"hardening-check exited {result.returncode}")
        for protection in ("Position Independent Executable", "Stack protected",
                           "Fortify Source functions", "Read-only relocations",
                           "Immediate binding"):
            lines = [l for l in result.stdout.splitlines() if l.strip().startswith(protection + ":")]
            check(len(lines) == 1 and lines[0].split(":", 1)[1].strip().startswith("yes"),
                  f"{protection}: {lines}")


def check_package(cpack, build_dir):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        result = run(cpack, "--config", build_dir / "CPackConfig.cmake", "-G", "DEB", "-B", out)
        if not check(result.returncode == 0, f"cpack failed:\n{result.stdout}{result.stderr}"):
            return
        debs = list(out.glob("*.deb"))
        if not check(len(debs) == 1, f"expected one package, found {debs}"):
            return
        deb = debs[0]
        print(f"{deb.name}: {deb.stat().st_size} bytes")
        fields = {name: run("dpkg-deb", "-f", deb, name).stdout.strip()
                  for name in ("Package", "Section", "Depends", "Recommends", "Maintainer")}
        print(fields)
        check(fields["Package"] == "vendrik", f"Package: {fields['Package']}")
        check(fields["Section"] == "education", f"Section: {fields['Section']}")
        depends = {d.split()[0] for d in fields["Depends"].replace("|", ",").split(",") if d.strip()}
        for needed in (("libqt6widgets6", "qt6-qpa-plugins") + (("libqt6printsupport6",) if PRINT_MODULE else ())
                       + (("libqt6svg6",) if PAGES_MODULE else ()) + (("libpulse0",) if TONE_MODULE else ())):
            check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
        check("qt6-translations-l10n" in fields["Recommends"],
              f"Recommends lacks qt6-translations-l10n: {fields['Recommends']}")
        listing = run("dpkg-deb", "-c", deb).stdout.splitlines()
        paths = {line.split()[-1].removeprefix("./") for line in listing}
        for name in INSTALLED_FILES + PRINT_FILES + TONE_FILES + web_files(build_dir):
            check("usr/" + name in paths, f"package lacks /usr/{name}")


def main():
    what, tool, *dirs = sys.argv[1:]
    dirs = [pathlib.Path(d) for d in dirs]
    {"desktop": check_desktop, "hardening": check_hardening,
     "package": check_package}[what](tool, *dirs)
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

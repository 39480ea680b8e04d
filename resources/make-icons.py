#!/usr/bin/env python3
"""Redraws the installed icons from vendrik.xpm, the one icon design.

Run it after changing vendrik.xpm and commit what it writes. The PNGs are
nearest-neighbour enlargements, so every size shows the same pixels; the SVG
draws each pixel run as a rectangle, so it scales without blurring.
"""

import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ICON_NAME = "org.vendrik.Vendrik"
SIZES = (32, 48, 64, 128)


def read_xpm(path):
    """Returns the picture as rows of '#rrggbb' strings."""
    strings = [line.split('"')[1] for line in path.read_text().splitlines()
               if line.count('"') >= 2]
    width, height, ncolors, cpp = (int(v) for v in strings[0].split()[:4])
    colors = {}
    for line in strings[1:1 + ncolors]:
        key, rest = line[:cpp], line[cpp:].split()
        colors[key] = rest[rest.index("c") + 1].lower()
    rows = strings[1 + ncolors:1 + ncolors + height]
    return [[colors[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def png_bytes(pixels):
    """An 8-bit RGB PNG of the given rows of '#rrggbb' strings."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes.fromhex(c[1:]) for c in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def enlarged(pixels, size):
    h, w = len(pixels), len(pixels[0])
    return [[pixels[y * h // size][x * w // size] for x in range(size)] for y in range(size)]


def svg_text(pixels):
    """The picture as rectangles over a background of its commonest colour.

    Equal runs in consecutive rows merge into one rectangle, which keeps the
    file small and readable."""
    h, w = len(pixels), len(pixels[0])
    counts = {}
    for row in pixels:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    background = max(counts, key=counts.get)

    rects = []  # [x, y, width, height, colour]
    open_runs = {}  # (x, width, colour) -> rect still growing downwards
    for y, row in enumerate(pixels):
        runs = {}
        x = 0
        while x < w:
            end = x
            while end < w and row[end] == row[x]:
                end += 1
            if row[x] != background:
                key = (x, end - x, row[x])
                rect = open_runs.get(key)
                if rect is not None and rect[1] + rect[3] == y:
                    rect[3] += 1
                else:
                    rect = [x, y, end - x, 1, row[x]]
                    rects.append(rect)
                runs[key] = rect
            x = end
        open_runs = runs

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
             f'viewBox="0 0 {w} {h}" stroke="none" shape-rendering="crispEdges">',
             f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{background}"/>']
    lines += [f'  <rect x="{x}" y="{y}" width="{rw}" height="{rh}" fill="{c}"/>'
              for x, y, rw, rh, c in rects]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    pixels = read_xpm(HERE / "vendrik.xpm")
    hicolor = HERE / "icons" / "hicolor"
    for size in SIZES:
        target = hicolor / f"{size}x{size}" / "apps" / f"{ICON_NAME}.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png_bytes(enlarged(pixels, size)))
    target = hicolor / "scalable" / "apps" / f"{ICON_NAME}.svg"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(svg_text(pixels))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fails when a translation is not finished for the sources as they are.

    checktranslations.py LUPDATE --ts TS_FILE... --sources SOURCE...

SOURCES are the files lupdate reads. Each .ts file is
copied and brought up to date by lupdate, so that a text added to the code
without a translation shows up as unfinished, and a translation whose text
left the code shows up as obsolete. The .ts files themselves are not touched.
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems(ts_path):
    found = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "obsolete", "vanished", "missing"):
                found.append(f"{name}: {source!r} is {kind}")
            elif not (translation.text or "").strip():
                found.append(f"{name}: {source!r} has an empty translation")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lupdate")
    parser.add_argument("--ts", nargs="+", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    args = parser.parse_args()
    lupdate, sources, ts_files = args.lupdate, args.sources, args.ts
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for ts in map(pathlib.Path, ts_files):
            copy = pathlib.Path(tmp) / ts.name
            shutil.copyfile(ts, copy)
            result = subprocess.run([lupdate, "-silent", "-locations", "none", *sources, "-ts", str(copy)],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                print(f"lupdate failed on {ts.name}:\n{result.stdout}{result.stderr}")
                failed = True
                continue
            for problem in problems(copy):
                print(f"{ts.name}: {problem}")
                failed = True
    if failed:
        print("Bring the translations up to date: cmake --build BUILD --target update_translations, "
              "translate the unfinished texts in Qt Linguist, and commit the .ts files.")
        return 1
    print(f"{len(ts_files)} translation(s) complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())

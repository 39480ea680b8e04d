#!/usr/bin/python3
"""Installs the test page's SCORM 1.2 runtime from npm, as the lock file pins it.

    install.py SOURCE_FOLDER TARGET_FOLDER NPM

Where the target already holds what the lock asks for, nothing is fetched,
so the tests run without a network once it has been installed.
"""

import json
import pathlib
import shutil
import subprocess
import sys

source, target, npm = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]


def installed(folder):
    """The packages npm recorded as installed there, or None."""
    try:
        return json.loads((folder / "node_modules" / ".package-lock.json").read_text())["packages"]
    except (OSError, ValueError, KeyError):
        return None


def main():
    target.mkdir(parents=True, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(source / name, target / name)
    wanted = {name: entry for name, entry in json.loads((source / "package-lock.json").read_text())["packages"].items()
              if name}
    if installed(target) == wanted:
        print("the runtime is installed as the lock file pins it")
        return
    result = subprocess.run([npm, "ci", "--ignore-scripts", "--no-audit", "--no-fund"], cwd=target)
    if result.returncode != 0 or installed(target) != wanted:
        sys.exit(f"npm ci failed ({result.returncode}) or installed other packages than the lock file pins")


if __name__ == "__main__":
    main()

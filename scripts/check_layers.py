#!/usr/bin/env python3
"""Checks that the source folders depend on each other one way only, and that pure code stays
free of Qt.

  check_layers.py direction ROOT   every #include "folder/..." in src/ follows ALLOWED below
  check_layers.py purity ROOT      no file of a pure target (one built with AUTOMOC OFF) reaches
                                   a Qt header, directly or through the project's own headers

Exits 1 and lists every offending line when a rule is broken.
"""
import os
import re
import sys

# Which folders each folder of src/ may include from. The app folder composes everything; the
# subsystems reach it only through its one interface header (APP_INTERFACE).
ALLOWED = {
    "core": set(),
    "link": {"core"},
    "console": {"core", "link"},
    "ui": {"core"},
    "pages": {"core", "link", "console", "ui"},
    "tables": {"core", "link", "console", "ui", "pages"},
    "logging": {"core", "link", "console", "ui"},
    "live": {"core", "link", "console", "ui", "logging"},
    "maps": {"core", "link", "console", "ui", "pages", "tables", "logging"},
    "analysis": {"core", "link", "console", "ui", "pages", "tables", "logging", "maps"},
    "app": {"core", "link", "console", "ui", "pages", "tables", "logging", "live", "maps",
            "analysis"},
}
APP_INTERFACE = "app/main_window_access.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(folder):
    for directory, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(directory, name)


def includes(path):
    with open(path, encoding="latin-1") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def check_direction(root):
    src = os.path.join(root, "src")
    faults = []
    for path in source_files(src):
        folder = os.path.relpath(path, src).split(os.sep)[0]
        for number, kind, name in includes(path):
            if kind != '"' or "/" not in name:
                continue
            target = name.split("/")[0]
            if target == folder or target not in ALLOWED:
                continue
            if target == "app" and name == APP_INTERFACE:
                continue
            if target not in ALLOWED.get(folder, set()):
                faults.append(f"{os.path.relpath(path, root)}:{number}: {folder}/ includes {name}")
    return faults


TARGET = re.compile(r"add_library\((\w+)\s+STATIC\s+([^)]*)\)", re.S)
AUTOMOC_OFF = re.compile(r"set_target_properties\((\w+)\s+PROPERTIES\s+AUTOMOC\s+OFF\)")


def pure_sources(root):
    """(target, source path) of every library built with AUTOMOC OFF."""
    for directory, _, names in os.walk(os.path.join(root, "src")):
        if "CMakeLists.txt" not in names:
            continue
        with open(os.path.join(directory, "CMakeLists.txt")) as text:
            cmake = text.read()
        pure = set(AUTOMOC_OFF.findall(cmake))
        for target, sources in TARGET.findall(cmake):
            if target in pure:
                for source in sources.split():
                    if source.endswith((".cpp", ".h")):
                        yield target, os.path.join(directory, source)


def check_purity(root):
    src = os.path.join(root, "src")
    faults = []
    for target, source in pure_sources(root):
        seen = set()
        pending = [source]
        while pending:
            path = pending.pop()
            if path in seen or not os.path.exists(path):
                continue
            seen.add(path)
            companion = path[:-4] + ".h" if path.endswith(".cpp") else None
            if companion:
                pending.append(companion)
            for number, kind, name in includes(path):
                if kind == "<" and re.match(r"Q[A-Za-z]*(/|$)", name):
                    faults.append(f"{os.path.relpath(path, root)}:{number}: {name} "
                                  f"reached from the pure target {target}")
                elif kind == '"':
                    pending.append(os.path.join(src, name))
    return faults


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("direction", "purity"):
        print(__doc__)
        return 2
    root = sys.argv[2]
    faults = check_direction(root) if sys.argv[1] == "direction" else check_purity(root)
    for fault in faults:
        print(fault)
    print(f"{sys.argv[1]}: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

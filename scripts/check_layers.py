#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the source folders depend on each other one way only, and that pure code stays
free of Qt.

  check_layers.py direction ROOT   every #include "folder/..." in src/ follows ALLOWED below, no
                                   folder includes app/ but app/ itself, and the folders'
                                   includes form no cycle
  check_layers.py purity ROOT      no file of a pure target (one built with AUTOMOC OFF) reaches
                                   a Qt header, directly or through the project's own headers

Exits 1 and lists every offending line when a rule is broken.
"""
import os
import re
import sys

# Which folders each folder of src/ may include from. The app folder composes everything and
# nothing includes it; the features reach the main window through the shell below them.
BELOW_FEATURES = {"core", "link", "formats", "console", "ui", "shell"}
ALLOWED = {
    "core": set(),
    "link": {"core"},
    "formats": {"core", "link"},
    "console": {"core", "link"},
    "ui": {"core"},
    "shell": {"core", "link", "console", "ui"},
    "pages": BELOW_FEATURES,
    "tables": BELOW_FEATURES | {"pages"},
    "logging": BELOW_FEATURES,
    "live": BELOW_FEATURES | {"logging"},
    "maps": BELOW_FEATURES | {"pages", "tables", "logging"},
    "analysis": BELOW_FEATURES | {"pages", "tables", "logging", "maps"},
    "compare": BELOW_FEATURES | {"pages", "tables", "maps"},
    "drives": BELOW_FEATURES | {"logging", "analysis"},
    "explorer": BELOW_FEATURES | {"pages", "tables", "logging", "maps", "analysis", "drives"},
    "app": BELOW_FEATURES
    | {"pages", "tables", "logging", "live", "maps", "analysis", "drives", "explorer", "compare"},
}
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


def folder_includes(root):
    """(path, line number, including folder, included folder, include) of every include of
    another folder of src/."""
    src = os.path.join(root, "src")
    for path in source_files(src):
        folder = os.path.relpath(path, src).split(os.sep)[0]
        for number, kind, name in includes(path):
            if kind != '"' or "/" not in name:
                continue
            target = name.split("/")[0]
            if target != folder and os.path.isdir(os.path.join(src, target)):
                yield path, number, folder, target, name


def find_cycle(graph):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, trail + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def check_direction(root):
    faults = []
    graph = {}
    for path, number, folder, target, name in folder_includes(root):
        graph.setdefault(folder, set()).add(target)
        where = f"{os.path.relpath(path, root)}:{number}"
        if target == "app":
            faults.append(f"{where}: {folder}/ includes {name}: nothing outside app/ includes it")
        elif folder in ALLOWED and target not in ALLOWED[folder]:
            faults.append(f"{where}: {folder}/ includes {name}")
    cycle = find_cycle(graph)
    if cycle:
        faults.append("src/: the folders include each other in a cycle: " + " -> ".join(cycle))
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

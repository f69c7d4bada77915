#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of the project names its licence in its first lines:

    // SPDX-License-Identifier: GPL-3.0-or-later     (C++)
    # SPDX-License-Identifier: GPL-3.0-or-later      (CMake, Python, shell)

  spdx_headers.py --check [ROOT]   lists every source file without the line; exit 1 if any
  spdx_headers.py --fix [ROOT]     adds the line as the first line (after a "#!" line)

Source files: the C++, CMake, Python and shell files under src/ sim/ tests/ bench/ fuzz/
scripts/ cmake/ packaging/, and the top CMakeLists.txt. A file without a suffix is a shell
or Python script when its first line says so ("#!...sh", "#!...python").
"""

import argparse
import os
import sys

LICENSE = "GPL-3.0-or-later"
TAG = "SPDX-License-Identifier: " + LICENSE
FOLDERS = ["src", "sim", "tests", "bench", "fuzz", "scripts", "cmake", "packaging"]
TOP_FILES = ["CMakeLists.txt"]
# How far down the line may stand and still count as "at the top" (a "#!" line, an encoding
# line or a short title comment may come first).
HEAD_LINES = 5

CPP_SUFFIXES = {".cpp", ".cc", ".cxx", ".c", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp"}
HASH_SUFFIXES = {".cmake", ".py", ".sh", ".bash"}


def comment_style(path):
    """'//' or '#' for a source file, None for any other file."""
    name = os.path.basename(path)
    suffix = os.path.splitext(name)[1].lower()
    if suffix in CPP_SUFFIXES:
        return "//"
    if name == "CMakeLists.txt" or suffix in HASH_SUFFIXES:
        return "#"
    if suffix == "":
        try:
            with open(path, "rb") as f:
                first = f.readline(200)
        except OSError:
            return None
        if first.startswith(b"#!") and (b"sh" in first or b"python" in first):
            return "#"
    return None


def source_files(root):
    for top in TOP_FILES:
        path = os.path.join(root, top)
        if os.path.isfile(path):
            yield path
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for name in sorted(filenames):
                path = os.path.join(dirpath, name)
                if os.path.isfile(path) and not os.path.islink(path) and comment_style(path):
                    yield path


def has_tag(path):
    with open(path, "rb") as f:
        for _ in range(HEAD_LINES):
            line = f.readline()
            if not line:
                break
            if TAG.encode() in line:
                return True
    return False


def add_tag(path, style):
    with open(path, "rb") as f:
        data = f.read()
    newline = b"\r\n" if b"\r\n" in data.split(b"\n", 1)[0] + b"\n" else b"\n"
    line = (style + " " + TAG).encode() + newline
    if data.startswith(b"#!"):
        end = data.find(b"\n")
        head, rest = (data, b"") if end < 0 else (data[: end + 1], data[end + 1 :])
        if end < 0:
            head += newline
        data = head + line + rest
    else:
        data = line + data
    mode = os.stat(path).st_mode
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--check", action="store_true", help="list the files without the line")
    action.add_argument("--fix", action="store_true", help="add the line where it is missing")
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.normpath(args.root)

    missing = [p for p in source_files(root) if not has_tag(p)]
    if args.fix:
        for path in missing:
            add_tag(path, comment_style(path))
        print(f"spdx_headers: added the licence line to {len(missing)} file(s)")
        return 0
    if missing:
        print(f"spdx_headers: {len(missing)} source file(s) lack \"{TAG}\" in their first "
              f"{HEAD_LINES} lines (scripts/spdx_headers.py --fix adds it):", file=sys.stderr)
        for path in missing:
            print("  " + os.path.relpath(path, root), file=sys.stderr)
        return 1
    print("spdx_headers: every source file carries " + TAG)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints each top-level folder's share of the program's code lines, and fails
when one holds more than a quarter of them.

    folder_shares.py SOURCE_ROOT

A code line is a line of C++, JavaScript, Python or shell that is not blank; a
folder counts with everything beneath it. tests/ is left out: the rule is about
how the program itself is divided. A folder past a quarter is one that does
several rooms' jobs (as batch/ once did spreadsheet files, the planner and the
command at 38 %): split it into rooms of its own (tests/layers/layers.py).
"""

import os
import sys
from pathlib import Path

CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".js", ".mjs", ".py", ".sh",
                 ".h.in", ".cpp.in", ".js.in")
LEFT_OUT = {"tests", "node_modules"}
MOST = 1 / 4


def code_lines(folder):
    count = 0
    for parent, subfolders, files in os.walk(folder):
        subfolders[:] = [name for name in subfolders if name not in LEFT_OUT and not name.startswith(".")]
        for name in files:
            if name.endswith(CODE_SUFFIXES):
                text = (Path(parent) / name).read_text(encoding="utf-8", errors="replace")
                count += sum(1 for line in text.splitlines() if line.strip())
    return count


def shares(root):
    """Each top folder's code lines, build trees and the repository's own left out."""
    folders = sorted(entry.name for entry in os.scandir(root)
                     if entry.is_dir() and entry.name not in LEFT_OUT
                     and not entry.name.startswith((".", "build")))
    return {name: code_lines(Path(root) / name) for name in folders}


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    lines = shares(sys.argv[1])
    total = sum(lines.values())
    for name, count in sorted(lines.items(), key=lambda item: (-item[1], item[0])):
        print(f"{name + '/':16}{count:8,}{count / total:8.1%}")
    print(f"{'':16}{total:8,}")
    faults = [f"{name}/ holds {count:,} of the {total:,} code lines ({count / total:.0%}), more than a "
              "quarter: a room of its own for each of its jobs"
              for name, count in lines.items() if count > total * MOST]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

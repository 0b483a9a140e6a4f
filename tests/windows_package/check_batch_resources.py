#!/usr/bin/env python3
"""TalveskBatch.exe's resources as Explorer's Properties and the shell read them,
decompiled from the built file by the cross tools' resource compiler:

    check_batch_resources.py WINDRES TalveskBatch.exe VERSION

Its version block names the windowed batch planner (its description, internal and
original file names) with the project's VERSION (1.0.0.1), in the Chinese (PRC)
Unicode table; it carries the program's icon (group 128) and the manifest, and
none of the calculator's dialogs. Prints each fault; exit status 1 when there is one.
"""

import re
import subprocess
import sys


def decoded(wide, text):
    """A string of the decompiled script: L"..." strings hold \\xNNNN escapes."""
    if wide:
        text = re.sub(r"\\x([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return text.replace('\\"', '"').replace("\\\\", "\\")


def main():
    if len(sys.argv) != 4:
        print("usage: check_batch_resources.py WINDRES TalveskBatch.exe VERSION", file=sys.stderr)
        return 2
    windres, program, version = sys.argv[1:]
    script = subprocess.run([windres, "-i", program, "-O", "rc"], capture_output=True, text=True, check=True).stdout
    values = {m.group(1): decoded(m.group(2) == "L", m.group(3))
              for m in re.finditer(r'VALUE "(\w+)", (L?)"((?:[^"\\]|\\.)*)"', script)}
    commas = ", ".join(version.split("."))
    expected = {
        "FileDescription": "Talvesk 批量计算",
        "FileVersion": commas,
        "InternalName": "TalveskBatch",
        "OriginalFilename": "TalveskBatch.exe",
        "ProductName": "Talvesk",
        "ProductVersion": commas,
    }
    faults = [f"{name} is {values.get(name)!r}, not {want!r}" for name, want in expected.items()
              if values.get(name) != want]
    if not re.search(r'BLOCK "080404b0"', script):
        faults.append("no string table 080404b0 (Chinese (PRC), Unicode)")
    if not re.search(r"^128 14 /\* RT_GROUP_ICON \*/", script, re.M):
        faults.append("no icon group 128")
    if not re.search(r"^1 24 /\* RT_MANIFEST \*/", script, re.M):
        faults.append("no manifest")
    if "DIALOG" in script:
        faults.append("it carries dialog templates")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

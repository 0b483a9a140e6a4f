#!/usr/bin/env python3
"""The batch planners' resources as Explorer's Properties, the shell and the loader
read them, decompiled from the built file by the cross tools' resource compiler:

    check_batch_resources.py WINDRES PROGRAM VERSION

PROGRAM is TalveskBatch.exe (the windowed planner) or talvesk-batch.exe (the
command), known by its file name. Its version block names that program (its
description, internal and original file names) with the project's VERSION
(1.0.0.1), in the Chinese (PRC) Unicode table; the windowed planner carries the
program's icon (group 128), the command none; neither carries a dialog. Both
carry the programs' manifest, well-formed, which declares them long-path aware
and never asks for elevation. Prints each fault; exit status 1 when there is one.
"""

import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# What each program's version block says, and whether it has an icon.
PROGRAMS = {
    "TalveskBatch.exe": {"FileDescription": "Talvesk 批量计算", "InternalName": "TalveskBatch", "icon": True},
    "talvesk-batch.exe": {"FileDescription": "Talvesk 批量计算命令", "InternalName": "talvesk-batch", "icon": False},
}

ASSEMBLY_V3 = "{urn:schemas-microsoft-com:asm.v3}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def decoded(wide, text):
    """A VALUE string of the decompiled script: L"..." strings hold \\xNNNN escapes."""
    if wide:
        text = re.sub(r"\\x([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return text.replace('\\"', '"').replace("\\\\", "\\")


def raw_text(line):
    """One quoted line of a decompiled raw resource: "" is a quote, \\n a line break."""
    body = line.strip()[1:-1]
    return re.sub(r'""|\\(.)', lambda m: '"' if m.group(0) == '""' else {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                  body)


def manifest_faults(script):
    block = re.search(r"^1 24 /\* RT_MANIFEST \*/\nBEGIN\n(.*?)^END$", script, re.M | re.S)
    if not block:
        return ["no manifest"]
    text = "".join(raw_text(line) for line in block.group(1).splitlines() if line.strip())
    try:
        assembly = ElementTree.fromstring(text.encode("utf-8"))
    except ElementTree.ParseError as error:
        return [f"the manifest is not well-formed XML: {error}"]
    faults = []
    aware = assembly.findall(f"{ASSEMBLY_V3}application/{ASSEMBLY_V3}windowsSettings/{SETTINGS_2016}longPathAware")
    if [element.text for element in aware] != ["true"]:
        faults.append("the manifest does not declare the program long-path aware (windowsSettings: longPathAware true)")
    if 'requestedExecutionLevel level="asInvoker" uiAccess="false"' not in text:
        faults.append("the manifest does not keep the program from asking for elevation")
    return faults


def main():
    if len(sys.argv) != 4 or os.path.basename(sys.argv[2]) not in PROGRAMS:
        print("usage: check_batch_resources.py WINDRES TalveskBatch.exe|talvesk-batch.exe VERSION", file=sys.stderr)
        return 2
    windres, program, version = sys.argv[1:]
    name = os.path.basename(program)
    own = PROGRAMS[name]
    decompiled = subprocess.run([windres, "-i", program, "-O", "rc"], capture_output=True, text=True)
    if decompiled.returncode != 0:
        print("FAULT: no resources to decompile:", decompiled.stderr.strip())
        return 1
    script = decompiled.stdout
    values = {m.group(1): decoded(m.group(2) == "L", m.group(3))
              for m in re.finditer(r'VALUE "(\w+)", (L?)"((?:[^"\\]|\\.)*)"', script)}
    commas = ", ".join(version.split("."))
    expected = {
        "FileDescription": own["FileDescription"],
        "FileVersion": commas,
        "InternalName": own["InternalName"],
        "OriginalFilename": name,
        "ProductName": "Talvesk",
        "ProductVersion": commas,
    }
    faults = [f"{key} is {values.get(key)!r}, not {want!r}" for key, want in expected.items()
              if values.get(key) != want]
    if not re.search(r'BLOCK "080404b0"', script):
        faults.append("no string table 080404b0 (Chinese (PRC), Unicode)")
    has_icon = bool(re.search(r"^128 14 /\* RT_GROUP_ICON \*/", script, re.M))
    if has_icon != own["icon"]:
        faults.append("no icon group 128" if own["icon"] else "it carries an icon")
    faults += manifest_faults(script)
    if "DIALOG" in script:
        faults.append("it carries dialog templates")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

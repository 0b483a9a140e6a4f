#!/usr/bin/env python3
"""Fails when an #include runs against the layers of the program.

    check_layers.py SOURCE_ROOT [--drawing]

With --drawing it also prints the house as it stands: each folder (a backend
counted as its own) with the folders it includes and how many include lines do.

Every library sees the whole source root as its include path, so the compiler
accepts any "folder/file.h"; this check is what holds the layers. It reads every
C++ file's #include lines (nothing is compiled) and reports, one per line, with
the file and line:
  - a quoted include of a layer that the including layer does not build on;
  - an include of a platform backend's folder (platform/qt/, ...) from outside it;
  - a toolkit header (Qt, <windows.h> and the Win32 API, emscripten) outside the
    backend that owns it;
  - a circle of files: a.cpp includes b.h while b.cpp includes a.h (in any length).
Tests, benchmarks and fuzz targets may include anything.
"""

import os
import re
import sys
from pathlib import Path

# What each layer builds on, directly; a layer may include what these build on too.
# The bottom layers use the standard library only.
LAYERS = {
    "core": [],
    "amount_text": [],
    "texts": ["core"],  # a pay item's label is joined to its item by the core's PayItems member
    # The system calls of the batch side, each with its POSIX and its Windows form.
    "system": [],
    "platform": ["system"],
    "resources": ["platform", "texts", "core"],
    "ui": ["resources", "core", "amount_text", "texts"],
    "app": ["ui"],
    # ZIP archives and their compression.
    "zip": ["system"],
    # The spreadsheet files: CSV, text encodings, XML, workbooks; nothing of tax.
    "spreadsheet": ["zip", "system", "amount_text"],
    # The batch planner, on the spreadsheet files.
    "batch": ["spreadsheet", "core", "amount_text", "texts"],
    # talvesk-batch: its options, its view of a run and main.
    "batch_command": ["batch"],
    # The batch planner as a window program: the planner run on a list, told of
    # in the framework's message box; its resources share the calculator's icon.
    "batch_window": ["batch_command", "batch", "platform", "texts", "resources"],
    # The web page's extras beside the program: the picture of the year, the link of
    # the pay items (which names the window's entry fields by their controls), and the
    # batch planner's front in the page (its worker).
    "web": ["batch", "core", "amount_text", "texts", "resources"],
    # The build machine's tools read the resources as the program does.
    "tools": ["resources"],
}
# Folders that may include anything (and are included by nothing above).
ANYTHING = {"tests", "bench", "fuzz"}

# The backends under platform/, each with the toolkit headers only it may include.
BACKENDS = {
    "qt": re.compile(r"^Q[A-Za-z]*$|^Qt[A-Za-z]*/"),
    "win32": re.compile(
        r"^(windows|windowsx|commctrl|shellapi|shlobj|shlwapi|winuser|wingdi|winbase|commdlg|uxtheme|dwmapi|objbase)\.h$",
        re.IGNORECASE),
    "web": re.compile(r"^emscripten(\.h$|/)"),
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".in"}
SKIPPED_FOLDERS = {".git", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative_folder = Path(folder).relative_to(root)
        # Build trees, the repository's own files and installed npm packages are no sources.
        subfolders[:] = sorted(name for name in subfolders
                               if name not in SKIPPED_FOLDERS
                               and not (relative_folder == Path(".") and name.startswith("build")))
        for name in sorted(files):
            path = relative_folder / name
            if path.suffix in SOURCE_SUFFIXES and (path.suffix != ".in" or name.endswith((".h.in", ".cpp.in"))):
                yield path


def reachable(layer):
    """The layer itself and every layer it builds on, directly or not."""
    seen, todo = set(), [layer]
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(LAYERS.get(name, []))
    return seen


def backend_of(relative):
    parts = relative.parts
    if len(parts) > 2 and parts[0] == "platform" and parts[1] in BACKENDS:
        return parts[1]
    return None


def toolkit_of(relative):
    """The backend whose toolkit headers the file may include, or None: the system
    layer's Windows forms (system/X_windows.cpp) take the Win32 headers too."""
    if relative.parts[0] == "system" and relative.name.endswith("_windows.cpp"):
        return "win32"
    return backend_of(relative)


def module_of(relative):
    """A file's module: its path without the suffix, so that x.h and x.cpp are one."""
    name = relative.as_posix()
    for suffix in (".h.in", ".cpp.in", ".hpp", ".h", ".cpp", ".cc"):
        if name.endswith(suffix):
            return name[: -len(suffix)]
    return name


def resolve(root, including, name):
    """The included file relative to the root: beside the includer first, as the
    compiler looks, else from the root (a generated header counts as its folder's)."""
    beside = (root / including.parent / name)
    if beside.is_file():
        return beside.resolve().relative_to(root.resolve())
    return Path(name)


def find_circle(edges):
    """One circle of modules as a list, or None."""
    state = {}

    def visit(module, path):
        state[module] = "open"
        path.append(module)
        for target in sorted(edges.get(module, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path)
                if found:
                    return found
        path.pop()
        state[module] = "done"
        return None

    for module in sorted(edges):
        if module not in state:
            found = visit(module, [])
            if found:
                return found
    return None


def folder_of(relative):
    backend = backend_of(relative)
    return f"platform/{backend}" if backend else relative.parts[0]


def check(root, drawing=None):
    faults = []
    edges = {}
    for relative in sources(root):
        layer = relative.parts[0] if len(relative.parts) > 1 else None
        if layer is None:
            continue
        if layer not in LAYERS and layer not in ANYTHING:
            faults.append(f"{relative}: the folder {layer}/ is no layer this check knows: "
                          f"add it to LAYERS in {Path(__file__).name} with what it builds on")
            continue
        own_backend = backend_of(relative)
        own_toolkit = toolkit_of(relative)
        allowed = reachable(layer)
        text = (root / relative).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{relative}:{number}"
            if kind == "<":
                for backend, headers in BACKENDS.items():
                    if headers.match(name) and layer not in ANYTHING and backend != own_toolkit:
                        faults.append(f"{where}: <{name}> belongs to platform/{backend}/ only")
                continue
            target = resolve(root, relative, name)
            if len(target.parts) < 2:
                continue  # a header of the same folder's own, or none of ours
            target_layer = target.parts[0]
            if module_of(target) != module_of(relative):
                edges.setdefault(module_of(relative), set()).add(module_of(target))
            if drawing is not None and folder_of(relative) != folder_of(target):
                arrow = (folder_of(relative), folder_of(target))
                drawing[arrow] = drawing.get(arrow, 0) + 1
            if layer in ANYTHING:
                continue
            if target_layer not in allowed:
                faults.append(f'{where}: {layer}/ does not build on {target_layer}/ ("{name}")')
            target_backend = backend_of(target)
            if target_backend and target_backend != own_backend:
                faults.append(f'{where}: "{name}" is internal to platform/{target_backend}/')
    circle = find_circle(edges)
    if circle:
        faults.append("a circle of includes: " + " -> ".join(circle))
    return faults


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--drawing"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    drawing = {} if len(sys.argv) == 3 else None
    faults = check(Path(sys.argv[1]), drawing)
    for (source, target), count in sorted((drawing or {}).items()):
        if source not in ANYTHING:
            print(f"{source} -> {target} ({count})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

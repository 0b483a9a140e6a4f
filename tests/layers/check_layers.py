#!/usr/bin/env python3
"""Fails when an #include runs against the rooms of the program (layers.py).

    check_layers.py SOURCE_ROOT            the check
    check_layers.py SOURCE_ROOT --drawing  the table of rooms and the includes as they stand
    check_layers.py SOURCE_ROOT --readme   README.md's table of rooms, drawn from the table

Every library sees the whole source root as its include path, so the compiler
accepts any "folder/file.h"; this check is what holds the rooms. It reads every
C++ file's #include lines (nothing is compiled) and reports each fault on a line
of its own, naming the file and line:
  - a quoted include of a room that the including room never includes;
  - a quoted include of a room that it does not build on (a backend of platform/
    is built on by nobody: nothing above the framework knows which one it runs on);
  - a toolkit's header (Qt, <windows.h> and the Win32 API with the Windows C
    runtime's own such as <io.h>, emscripten), in angle brackets or in quotes,
    outside the files that may include it;
  - a circle of files: a.cpp includes b.h while b.cpp includes a.h (in any length);
  - README.md's table of rooms other than the one the table gives;
  - a fault of the table itself (a room that builds on one it never includes, a
    circle of rooms, a room without its folder) or a folder of sources in no room.
Tests, benchmarks and fuzz targets may include anything.
"""

import fnmatch
import os
import re
import sys
import textwrap
from pathlib import Path

sys.dont_write_bytecode = True  # the table is imported from the source tree, which stays clean
import layers  # noqa: E402

TABLE = Path(layers.__file__).resolve()
TABLE_NAME = "tests/layers/layers.py"
ROOMS = {room.name: room for room in layers.ROOMS}
TOOLKITS = [(toolkit, re.compile(toolkit.headers, re.IGNORECASE)) for toolkit in layers.TOOLKITS]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".in"}
SKIPPED_FOLDERS = {".git", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
README_BEGIN = "<!-- The rooms: drawn from tests/layers/layers.py"
README_END = "<!-- End of the rooms. -->"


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


def room_of(relative):
    """The room a file lies in (a backend's own before the framework's), or its
    top folder when no room holds it."""
    folders = relative.parts[:-1]
    for depth in range(len(folders), 0, -1):
        name = "/".join(folders[:depth])
        if name in ROOMS:
            return name
    return folders[0] if folders else None


def reachable(name):
    """The room itself and every room it builds on, directly or not."""
    seen, todo = set(), [name]
    while todo:
        room = todo.pop()
        if room not in seen:
            seen.add(room)
            todo.extend(ROOMS[room].builds_on if room in ROOMS else ())
    return seen


def walled_off(name):
    """The rooms `name` never includes: those its row names, and every room that
    builds on one of them."""
    never = ROOMS[name].never
    if layers.EVERY in never:
        return set(ROOMS) - {name}
    return {room for room in ROOMS if reachable(room) & set(never)}


def table_line(name):
    text = TABLE.read_text(encoding="utf-8")
    found = re.search(r'\b(?:Room|backend)\(\s*"' + re.escape(name) + '"', text)
    return text.count("\n", 0, found.start()) + 1 if found else 1


def table_faults(root):
    faults = []
    for name, room in ROOMS.items():
        where = f"{TABLE_NAME}:{table_line(name)}"
        for other in list(room.builds_on) + [n for n in room.never if n != layers.EVERY]:
            if other not in ROOMS:
                faults.append(f"{where}: {name}/ names {other}/, which is no room")
        if not (root / name).is_dir():
            faults.append(f"{where}: the room {name}/ has no folder")
    if faults:
        return faults
    for name in ROOMS:
        crossing = sorted((reachable(name) - {name}) & walled_off(name))
        if crossing:
            faults.append(f"{TABLE_NAME}:{table_line(name)}: {name}/ builds on "
                          f"{', '.join(room + '/' for room in crossing)}, which it never includes")
    circle = find_circle({name: set(room.builds_on) for name, room in ROOMS.items()})
    if circle:
        faults.append(f"{TABLE_NAME}:{table_line(circle[0])}: a circle of rooms: " + " -> ".join(circle))
    return faults


def toolkit_places(toolkit, quote=""):
    """Where the toolkit may be included: "platform/win32/ and system/*_windows.cpp"."""
    return " and ".join(quote + (pattern[:-1] if pattern.endswith("/*") else pattern) + quote
                        for pattern in toolkit.places)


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
    """One circle of nodes as a list, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def check_includes(root, arrows):
    """The include faults; `arrows` counts the include lines from room to room
    (and to each toolkit) as they stand."""
    faults = []
    edges, first_include = {}, {}
    for relative in sources(root):
        room = room_of(relative)
        if room is None:
            continue
        free = room in layers.FREE
        if not free and room not in ROOMS:
            faults.append(f"{relative}: the folder {room}/ is in no room: "
                          f"add it to {TABLE_NAME} with its job and what it builds on")
            continue
        allowed = reachable(room) if not free else set()
        never = walled_off(room) if not free else set()
        text = (root / relative).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{relative}:{number}"
            # A toolkit's header in quotes is found on the system's path too.
            if kind == "<" or not (root / relative.parent / name).is_file():
                for toolkit, headers in TOOLKITS:
                    if not headers.match(name):
                        continue
                    if not free:
                        arrows[(room, toolkit.name)] = arrows.get((room, toolkit.name), 0) + 1
                    if not free and not any(fnmatch.fnmatch(relative.as_posix(), p) for p in toolkit.places):
                        shown = f"<{name}>" if kind == "<" else f'"{name}"'
                        faults.append(f"{where}: {shown} belongs to {toolkit_places(toolkit)} only")
            if kind == "<":
                continue
            target = resolve(root, relative, name)
            if len(target.parts) < 2:
                continue  # a header of the same folder's own, or none of ours
            target_room = room_of(target)
            if module_of(target) != module_of(relative):
                edges.setdefault(module_of(relative), set()).add(module_of(target))
                first_include.setdefault((module_of(relative), module_of(target)), where)
            if free or target_room == room:
                continue
            arrows[(room, target_room)] = arrows.get((room, target_room), 0) + 1
            if target_room in never:
                faults.append(f'{where}: {room}/ never includes {target_room}/ ("{name}")')
            elif target_room not in allowed:
                faults.append(f'{where}: {room}/ does not build on {target_room}/ ("{name}")')
    circle = find_circle(edges)
    if circle:
        faults.append(f"{first_include[(circle[0], circle[1])]}: a circle of includes: " + " -> ".join(circle))
    return faults


def rooms_listed(names):
    return ", ".join(f"`{name}/`" for name in names)


def never_text(room):
    if layers.EVERY in room.never:
        return "anything of the program"
    beyond = walled_off(room.name) - set(room.never)
    return rooms_listed(room.never) + (" and what builds on them" if beyond else "")


def builds_on_text(room):
    parts = [f"`{name}/`" + (f" ({why})" if why else "") for name, why in room.builds_on.items()]
    text = ", ".join(parts)
    if room.outside:
        text += ("; " if text else "") + room.outside
    return text


def readme_table():
    """README.md's table of rooms, with the markers it lies between."""
    lines = [f"{README_BEGIN} (tests/layers/check_layers.py . --readme); the test include_layers "
             "fails when this differs. -->",
             "| room | its job | builds on | never includes |",
             "|---|---|---|---|"]
    for room in layers.ROOMS:
        lines.append(f"| `{room.name}/` | {room.job} | {builds_on_text(room)} | {never_text(room)} |")
    lines.append("")
    toolkits = "; ".join(f"{toolkit.name} only in {toolkit_places(toolkit, '`')}" for toolkit in layers.TOOLKITS)
    lines.append(f"{toolkits}. A room may include what the rooms it builds on build on; "
                 "a room named in the last column stands for what builds on it too. Tests, "
                 f"benchmarks and fuzz targets ({rooms_listed(layers.FREE)}) may include anything.")
    lines.append(README_END)
    return lines


def readme_faults(root):
    readme = root / "README.md"
    lines = readme.read_text(encoding="utf-8").splitlines() if readme.is_file() else []
    begin = next((i for i, line in enumerate(lines) if line.startswith(README_BEGIN)), None)
    end = next((i for i, line in enumerate(lines) if line == README_END), None)
    how = "print it with tests/layers/check_layers.py . --readme"
    if begin is None or end is None or end < begin:
        return [f"README.md: no table of rooms between its markers ({how})"]
    # A table pasted twice (a merge keeps both copies) compares right between
    # the first pair of markers: the second marker is the fault.
    again = [i for i, line in enumerate(lines) if line.startswith(README_BEGIN) or line == README_END][2:]
    if again:
        return [f"README.md:{again[0] + 1}: a marker of the table of rooms again, after the table ({how})"]
    drawn = readme_table()
    shown = lines[begin:end + 1]
    for offset, (want, have) in enumerate(zip(drawn, shown)):
        if want != have:
            return [f"README.md:{begin + offset + 1}: the table of rooms is not the one "
                    f"{TABLE_NAME} gives ({how})"]
    if len(drawn) != len(shown):
        return [f"README.md:{begin + min(len(drawn), len(shown)) + 1}: the table of rooms is not "
                f"the one {TABLE_NAME} gives ({how})"]
    return []


def drawing(arrows):
    """The table of rooms as text, each room with what it includes as it stands."""
    out = []
    wrap = textwrap.TextWrapper(width=100, initial_indent="    ", subsequent_indent="    ")
    for room in layers.ROOMS:
        out.append(f"{room.name}/")
        out.extend(wrap.wrap(room.job))
        out.extend(wrap.wrap("builds on: " + (builds_on_text(room) or "nothing")))
        out.extend(wrap.wrap("never includes: " + (never_text(room) or "nothing named")))
        includes = sorted((target, count) for (source, target), count in arrows.items() if source == room.name)
        out.extend(wrap.wrap("includes now: " + (", ".join(f"{target}{'/' if target in ROOMS else ''} ({count})"
                                                           for target, count in includes) or "nothing")))
    return [line.replace("`", "") for line in out]  # plain text: the README's Markdown quotes left out


def main():
    options = {"--drawing", "--readme"}
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] not in options):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    if sys.argv[2:] == ["--readme"]:
        print("\n".join(readme_table()))
        return 0
    faults = table_faults(root)
    arrows = {}
    if not faults:
        faults = check_includes(root, arrows) + readme_faults(root)
    if sys.argv[2:] == ["--drawing"]:
        print("\n".join(drawing(arrows)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

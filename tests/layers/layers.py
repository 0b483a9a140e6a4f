"""The rooms of the program: one table, read by check_layers.py (which holds every
#include line to it and prints it with --drawing) and drawn as README.md's table
of rooms (check_layers.py --readme), so that the house is written down once.

A room is a top-level folder, or a backend of platform/ (platform/qt, ...), which
is a room of its own beneath the framework. Each row says:
  - its job, as the README words it (Markdown);
  - the rooms it builds on, each with why where that is not plain; a room may
    include what they build on too, down to the bottom;
  - what it builds on from outside the program (Markdown, for the README);
  - the rooms it never includes: a wall that stays when the rooms it builds on
    grow. A room named there stands for everything that builds on it as well
    ("the planner and anything above it"); EVERY walls off the whole program.
A room that builds on one it never includes is a fault of this table, which the
check reports before any file.
"""

from typing import NamedTuple

# The whole program: for the bottom rooms, which use the standard library only.
EVERY = "*"


class Room(NamedTuple):
    name: str
    job: str
    builds_on: dict = {}
    outside: str = ""
    never: tuple = ()


class Toolkit(NamedTuple):
    name: str     # as the README names it
    headers: str  # a regular expression of the <...> includes that are the toolkit's
    places: tuple  # the files that may include them, as shell patterns of their paths


# The framework knows nothing of tax, figures or spreadsheet files, nor of the
# program above it; its backends no more than it.
FRAMEWORK_NEVER = ("core", "amount_text", "texts", "zip", "spreadsheet", "resources")
# The calculator's window side knows nothing of the spreadsheet files or the planner.
WINDOW_NEVER = ("zip", "spreadsheet")
BACKENDS = ("platform/qt", "platform/win32", "platform/web")


def backend(name, job, toolkit):
    """A backend's room: on the framework, with its toolkit, knowing no other backend."""
    return Room(name, job, builds_on={"platform": ""}, outside=toolkit,
                never=FRAMEWORK_NEVER + tuple(other for other in BACKENDS if other != name))


ROOMS = (
    Room("core",
         "the tax schedule, the best split and the custom plan's reconciliation, and the "
         "year's tax against the bonus for one income (its straight pieces and dead zones): "
         "pure functions over doubles; the one table of the eleven pay items (order, sign, "
         "English key) that every front walks",
         outside="the standard library",
         never=(EVERY,)),
    Room("amount_text",
         "figures read from texts and written back, exactly to the cent: the window's "
         "fields, the staff lists' cells and the plans' figures",
         outside="the standard library, fast_float",
         never=(EVERY,)),
    Room("texts",
         "the program's words, once: the pay items' labels (joined by item), the windows' "
         "captions and labels, the message boxes' texts and the batch planner's catalogue of "
         "messages (each an id, its parameters named, its English and Chinese); the window's "
         "resources, the window, the batch planner and the page all read them",
         builds_on={"core": "a pay item's label is joined to its item by the core's PayItems member"},
         never=("amount_text", "system", "platform")),
    Room("system",
         "the system calls below the framework and the batch side, each a header and its two "
         "forms side by side (`X_posix.cpp`, `X_windows.cpp`): console text, the program's "
         "arguments, files by their UTF-8 names, scratch files, what an output's name leads "
         "to, the output that appears whole or not at all (staged, replacing its target or "
         "taking a new name exclusively), a live run's files, locks, whether a folder takes new "
         "files, the system's words for a failure, the user's language, a file read at any "
         "offset, and the bounded hand-off where the batch side's threads meet (batches with "
         "back-pressure and cancellation; on one thread in the page)",
         outside="the standard library; POSIX, and the Win32 API in its Windows forms",
         never=(EVERY,)),
    Room("zip",
         "ZIP archives (workbooks are ones): read from their directory and streamed out "
         "through inflate (ISA-L's or zlib's), written front to back through deflate (zlib's, "
         "in blocks on a few threads), the CRC-32",
         builds_on={"system": "a file read at any offset"},
         outside="zlib, ISA-L",
         never=("amount_text", "core", "texts", "platform")),
    Room("spreadsheet",
         "the spreadsheet files, knowing nothing of tax: CSV read as a stream and its "
         "separator found, rows of cells, text in UTF-8, UTF-16 or GB18030 (tables written "
         "from glibc's iconv at build time), the XML reader, workbooks read a sheet at a time "
         "(part by part, or inflated on a thread of their own), old binary workbooks told by "
         "their compound file; CSV written from text cells, and workbooks encoded from typed "
         "cells and a table of formats (the XML writer, the sheet and the package's parts apart)",
         builds_on={"zip": "", "system": "", "amount_text": "a number cell's text"},
         never=("core", "texts", "batch", "platform")),
    Room("batch",
         "the batch planner: a list's columns found by its header row (the window's labels "
         "or English keys), the sheet that holds the list, each row planned as the window "
         "plans it and handed to a table writer; the one batch run every front calls "
         "(typed options, the list pushed in pieces or read from a file, its first bytes told "
         "once for all, a typed result: the exit status, the counts, each problem as data, the "
         "columns as taken, how the list was read, what was written), the spreadsheet files' "
         "typed faults as its messages, and the messages put into words from the catalogue",
         builds_on={"spreadsheet": "", "core": "", "amount_text": "", "texts": ""},
         never=("plans", "platform")),
    Room("plans",
         "the plans as files: the planner's rows mapped to CSV cells or to a workbook's typed "
         "cells (which cells are amounts, the figures' formats, the columns' widths, the totals "
         "row), the first rows kept for a view, a sample list, and the run from a list file to "
         "a plans file",
         builds_on={"batch": "", "spreadsheet": "", "zip": "", "system": ""},
         never=("platform", "batch_command", "batch_window", "web")),
    Room("batch_command",
         "`talvesk-batch`: its options and help, its view of a run (each problem and the "
         "summary on standard error), `main`",
         builds_on={"plans": ""},
         never=("platform", "batch_window", "web")),
    Room("platform",
         "a small framework layer: application object, dialogs built from templates in "
         "dialog units, message maps, data exchange, message boxes, the system menu, control "
         "colours, icons, the help route; `platform/backend.h` is the backends' checklist "
         "(what every backend defines, with what each promises, and what only one provides, "
         "such as the Win32 file chooser), and `platform/drawn_backend.*` what the Qt and web "
         "backends, which build and draw their windows themselves, share; CMake picks the "
         "backend by the target system",
         builds_on={"system": "where it needs a system call"},
         never=FRAMEWORK_NEVER),
    backend("platform/qt",
            "the framework on Qt 6 Widgets (Linux): each dialog a widget built from its "
            "template, the accessibility of its controls, `main` (which refuses to start "
            "without a desktop)",
            "Qt 6 Widgets"),
    backend("platform/win32",
            "the framework on the Win32 API: dialogs from the resource templates by the "
            "system's dialog manager, its message boxes, the file choosers (open and Save As), "
            "the progress window, the task dialog, Explorer's ways to open a file, WinHelp, "
            "`WinMain`",
            "the Win32 API"),
    backend("platform/web",
            "the framework on a web page's DOM: each dialog drawn by `dialog_dom.js` from its "
            "template, the modal loops waiting through Asyncify, `main`",
            "emscripten"),
    Room("resources",
         "resource numbers (and which entry edit holds which pay item), dialog templates, "
         "strings, icon and version",
         builds_on={"platform": "the resource tables' types", "texts": "", "core": ""},
         never=WINDOW_NEVER),
    Room("ui",
         "the calculator window: reads fields, calls the core, formats, writes; each plan's "
         "grid is one set of texts; the About box it opens",
         builds_on={"resources": "", "core": "", "amount_text": "", "texts": ""},
         never=WINDOW_NEVER),
    Room("app",
         "the application object: runs the calculator window and owns the custom plan's "
         "memory for the run",
         builds_on={"ui": ""},
         never=WINDOW_NEVER),
    Room("batch_window",
         "`TalveskBatch.exe`, the batch planner as a window program for Windows: the plans' "
         "file beside a list (numbered, taken exclusively once complete), the batch run on "
         "it as a list planner (how far it has read, and a cancel), the work around the runs "
         "(the lists in turn under a progress window, Save As for a folder that takes no file, "
         "one closing box and its buttons) and the box's texts (all portable and tested on "
         "Linux), and the application object and its windows (`window_desk.cpp`)",
         builds_on={"plans": "", "texts": "", "resources": "its icon",
                    "platform": "the application object, the file choosers, the progress window, "
                                "the task dialog, Explorer's ways to open a file"},
         never=("batch_command", "web")),
    Room("web",
         "the page around the program: `index.html`, its script and style, the manifest and "
         "service worker, and the build's scripts for the font subset and the site (the site's "
         "icons come from `tools/`); the picture of the year below the window (`year_picture.*`: "
         "its C++ side, which the program carries, and its script and style); the link of the "
         "pay items (`pay_link.*`: the entry fields and the fragment's names from the program, "
         "the bar and 复制链接 in the page); the batch planner's worker (批量计算)",
         builds_on={"plans": "the worker", "core": "", "amount_text": "", "texts": "the picture",
                    "resources": "the icon; the entry fields for the link"},
         never=("batch_command", "batch_window")),
    Room("tools",
         "the build machine's tools: the writer of the Windows resource script (dialogs, "
         "strings, icon file, version, manifest), the icon's PNG export (the Linux desktop's "
         "icon, the web page's icons) and the writer of the GB18030 tables from glibc's iconv; "
         "the build runs them, nothing ships them",
         builds_on={"resources": "", "platform": "the resource tables' types, the XPM reader"},
         never=WINDOW_NEVER),
)

# Each toolkit's headers belong to its backend; the system layer's Windows forms
# call the Win32 API too.
TOOLKITS = (
    Toolkit("Qt", r"^Q[A-Za-z]*$|^Qt[A-Za-z]*/", ("platform/qt/*",)),
    # <windows.h>, the headers it gathers (winbase.h, winnls.h, fileapi.h, ...) and
    # those beside it, and the Windows C runtime's own io.h, direct.h and conio.h.
    Toolkit("`<windows.h>` and the Win32 headers",
            r"^(win\w*|\w+api|commctrl|commdlg|shlobj\w*|shobjidl|uxtheme|objbase|ole\w*|aclapi|sddl|psapi"
            r"|tlhelp32|dbghelp|wincrypt|bcrypt|ntstatus|io|direct|conio)\.h$",
            ("platform/win32/*", "system/*_windows.cpp")),
    Toolkit("emscripten's headers", r"^emscripten(\.h$|/)", ("platform/web/*",)),
)

# Folders that may include anything, toolkits too, and that no room includes.
FREE = ("tests", "bench", "fuzz")

#!/usr/bin/env python3
"""The layer check held to the faults it must find: each case plants an include
(or an edit of the table or the README) in a copy of the source tree, and the
check must fail with exactly the one line that names it, or pass where the
include is allowed.

    check_layers_test.py SOURCE_ROOT
"""

import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
CHECK = Path("tests/layers/check_layers.py")
TABLE = Path("tests/layers/layers.py")

WINDOWS_ONLY = "belongs to platform/win32/ and system/*_windows.cpp only"

# (name, file, planted line, the fault's words after "file:line: ", or None
# where the include is allowed.)
PLANTED = [
    # The planner and the spreadsheet files never include the framework.
    ("planner_includes_platform", "batch/row_plan.cpp", '#include "platform/wnd.h"',
     'batch/ never includes platform/ ("platform/wnd.h")'),
    ("planner_includes_a_backend", "batch/columns.h", '#include "platform/qt/qt_bridge.h"',
     'batch/ never includes platform/qt/ ("platform/qt/qt_bridge.h")'),
    ("spreadsheet_files_include_platform", "spreadsheet/csv_reader.cpp", '#include "platform/dialog.h"',
     'spreadsheet/ never includes platform/ ("platform/dialog.h")'),
    # The spreadsheet files never include the planner, the core, the words or
    # anything above them, but may use the figure texts.
    ("spreadsheet_files_include_the_planner", "spreadsheet/sheet_cells.cpp", '#include "batch/row_plan.h"',
     'spreadsheet/ never includes batch/ ("batch/row_plan.h")'),
    ("spreadsheet_files_include_core", "spreadsheet/cell_row.h", '#include "core/tax_schedule.h"',
     'spreadsheet/ never includes core/ ("core/tax_schedule.h")'),
    ("spreadsheet_files_include_texts", "spreadsheet/text_decoder.cpp", '#include "texts/messages.h"',
     'spreadsheet/ never includes texts/ ("texts/messages.h")'),
    ("spreadsheet_files_include_the_command", "spreadsheet/xml_stream.cpp", '#include "batch_command/options.h"',
     'spreadsheet/ never includes batch_command/ ("batch_command/options.h")'),
    ("spreadsheet_files_include_the_window", "spreadsheet/xml_stream.cpp", '#include "ui/payplan_dlg.h"',
     'spreadsheet/ never includes ui/ ("ui/payplan_dlg.h")'),
    ("spreadsheet_files_use_figure_texts", "spreadsheet/csv_reader.cpp", '#include "amount_text/amount_text.h"',
     None),
    # The system layer includes nothing of the program.
    ("system_includes_zip", "system/open_file_posix.cpp", '#include "zip/crc32.h"',
     'system/ never includes zip/ ("zip/crc32.h")'),
    ("system_includes_figure_texts", "system/output_file.h", '#include "amount_text/amount_text.h"',
     'system/ never includes amount_text/ ("amount_text/amount_text.h")'),
    # <windows.h> and the Win32 headers only in the system layer's Windows forms
    # and the Win32 backend.
    ("windows_h_in_a_posix_form", "system/open_file_posix.cpp", "#include <windows.h>",
     f"<windows.h> {WINDOWS_ONLY}"),
    ("windows_h_in_a_system_header", "system/open_file.h", "#include <windows.h>",
     f"<windows.h> {WINDOWS_ONLY}"),
    ("windows_h_in_the_planner", "batch/row_plan.cpp", "#include <Windows.h>",
     f"<Windows.h> {WINDOWS_ONLY}"),
    ("win32_header_in_the_framework", "platform/dialog.cpp", "#include <shellapi.h>",
     f"<shellapi.h> {WINDOWS_ONLY}"),
    ("windows_h_in_the_portable_output", "system/output_file.cpp", "#include <windows.h>",
     f"<windows.h> {WINDOWS_ONLY}"),
    ("windows_h_in_quotes", "batch/row_plan.cpp", '#include "windows.h"', f'"windows.h" {WINDOWS_ONLY}'),
    ("a_header_windows_h_gathers", "spreadsheet/csv_reader.cpp", "#include <fileapi.h>",
     f"<fileapi.h> {WINDOWS_ONLY}"),
    ("a_native_api_header", "zip/zip_reader.cpp", "#include <winternl.h>", f"<winternl.h> {WINDOWS_ONLY}"),
    ("the_windows_c_runtime_in_the_command", "batch_command/batch_command.cpp", "#include <io.h>",
     f"<io.h> {WINDOWS_ONLY}"),
    ("the_windows_c_runtime_in_a_windows_form", "system/open_file_windows.cpp", "#include <io.h>", None),
    ("windows_h_in_a_windows_form", "system/open_file_windows.cpp", "#include <windows.h>", None),
    ("windows_h_in_the_win32_backend", "platform/win32/icons.cpp", "#include <windows.h>", None),
    # Qt only in its backend, emscripten only in the page's.
    ("qt_in_the_framework", "platform/dialog.cpp", "#include <QWidget>",
     "<QWidget> belongs to platform/qt/ only"),
    ("qt_in_the_window", "ui/payplan_dlg.cpp", "#include <QtWidgets/QDialog>",
     "<QtWidgets/QDialog> belongs to platform/qt/ only"),
    ("qt_in_its_backend", "platform/qt/icons.cpp", "#include <QWidget>", None),
    ("emscripten_in_the_page", "web/year_picture.cpp", "#include <emscripten.h>",
     "<emscripten.h> belongs to platform/web/ only"),
    ("emscripten_in_another_backend", "platform/qt/main.cpp", "#include <emscripten/val.h>",
     "<emscripten/val.h> belongs to platform/web/ only"),
    # Nothing above the framework knows its backend; no backend knows another.
    ("the_window_includes_a_backend", "ui/payplan_dlg.cpp", '#include "platform/qt/qt_bridge.h"',
     'ui/ does not build on platform/qt/ ("platform/qt/qt_bridge.h")'),
    ("a_backend_includes_another", "platform/web/dom.cpp", '#include "platform/win32/win32_bridge.h"',
     'platform/web/ never includes platform/win32/ ("platform/win32/win32_bridge.h")'),
    # Tests may include anything.
    ("a_test_includes_anything", "tests/batch/csv_reader_test.cpp", "#include <QWidget>", None),
]


def line_of(path, pattern):
    text = path.read_text(encoding="utf-8")
    return text.count("\n", 0, re.search(pattern, text).start()) + 1


class LayerCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = Path(cls.scratch.name) / "source"
        # The tree as the check sees it: build trees and installed packages left out.
        shutil.copytree(SOURCE, cls.root, ignore=lambda folder, names: [
            name for name in names
            if name in (".git", "node_modules") or (Path(folder) == SOURCE and name.startswith("build"))])

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def check(self, *options):
        done = subprocess.run([sys.executable, self.root / CHECK, self.root, *options],
                              capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()

    def planted(self, relative, change):
        """Runs the check with `relative` changed by `change` (text to text), then
        puts the file back."""
        path = self.root / relative
        before = path.read_text(encoding="utf-8") if path.exists() else None
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(change(before or ""), encoding="utf-8")
        try:
            return self.check()
        finally:
            if before is None:
                path.unlink()
            else:
                path.write_text(before, encoding="utf-8")

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(self.check(), (0, []))

    def test_each_planted_include_gives_its_one_line(self):
        for name, relative, include, fault in PLANTED:
            with self.subTest(name):
                status, lines = self.planted(relative, lambda text: text.rstrip("\n") + "\n" + include + "\n")
                if fault is None:
                    self.assertEqual((status, lines), (0, []))
                else:
                    number = len((self.root / relative).read_text(encoding="utf-8").rstrip("\n").splitlines()) + 1
                    self.assertEqual((status, lines), (1, [f"{relative}:{number}: {fault}"]))

    def rooms(self):
        return re.findall(r'\b(?:Room|backend)\("([^"]+)"', (self.root / TABLE).read_text(encoding="utf-8"))

    def test_windows_h_in_every_room_but_the_win32_backend(self):
        # A new file of each room's: the system layer's Windows forms, beside the
        # backend, are the only other files that may include it.
        for room in self.rooms():
            with self.subTest(room):
                relative = f"{room}/planted.cpp"
                status, lines = self.planted(relative, lambda text: "#include <windows.h>\n")
                if room == "platform/win32":
                    self.assertEqual((status, lines), (0, []))
                else:
                    self.assertEqual((status, lines), (1, [f"{relative}:1: <windows.h> {WINDOWS_ONLY}"]))

    def test_the_system_layer_includes_no_other_room(self):
        # From a Windows form, which may include the Win32 headers but nothing of
        # the program.
        for room in self.rooms():
            if room != "system":
                with self.subTest(room):
                    include = f'#include "{room}/planted.h"'
                    status, lines = self.planted("system/planted_windows.cpp", lambda text: include + "\n")
                    self.assertEqual((status, lines),
                                     (1, [f'system/planted_windows.cpp:1: system/ never includes {room}/ '
                                          f'("{room}/planted.h")']))

    def test_a_circle_of_files_names_where_it_starts(self):
        # spreadsheet/utf8.h is included by spreadsheet/xml_stream.cpp: make it
        # include xml_stream.h back.
        status, lines = self.planted("spreadsheet/utf8.h",
                                     lambda text: text + '#include "spreadsheet/xml_stream.h"\n')
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 1)
        self.assertRegex(lines[0], r"^spreadsheet/\S+:\d+: a circle of includes: .*spreadsheet/utf8 -> ")

    def test_a_folder_in_no_room(self):
        status, lines = self.planted("extras/extra.cpp", lambda text: '#include "core/pay_items.h"\n')
        self.assertEqual((status, lines), (1, ["extras/extra.cpp: the folder extras/ is in no room: add it to "
                                               "tests/layers/layers.py with its job and what it builds on"]))

    def test_a_room_that_builds_on_what_it_never_includes(self):
        # The wall holds when what the planner builds on is loosened to let an
        # include of the framework through, for the rooms above it too.
        loosen = lambda text: text.replace('builds_on={"spreadsheet": "",', 'builds_on={"platform": "", "spreadsheet": "",')
        status, lines = self.planted(TABLE, loosen)
        batch = line_of(self.root / TABLE, r'Room\("batch",')
        plans = line_of(self.root / TABLE, r'Room\("plans",')
        command = line_of(self.root / TABLE, r'Room\("batch_command",')
        self.assertEqual((status, lines), (1, [
            f"{TABLE}:{batch}: batch/ builds on platform/, which it never includes",
            f"{TABLE}:{plans}: plans/ builds on batch/, platform/, which it never includes",
            f"{TABLE}:{command}: batch_command/ builds on batch/, plans/, platform/, which it never includes"]))

    def test_the_readme_table_is_the_one_the_table_gives(self):
        status, lines = self.planted("README.md", lambda text: text.replace("| `zip/` | ZIP archives", "| `zip/` | archives"))
        number = line_of(self.root / "README.md", r"\| `zip/` \| ZIP archives")
        self.assertEqual((status, lines), (1, [f"README.md:{number}: the table of rooms is not the one "
                                               f"{TABLE} gives (print it with tests/layers/check_layers.py . --readme)"]))
        # A job reworded in the table and not in the README is the same fault.
        status, lines = self.planted(TABLE, lambda text: text.replace('"ZIP archives (workbooks', '"Archives (workbooks'))
        self.assertEqual((status, lines), (1, [f"README.md:{number}: the table of rooms is not the one "
                                               f"{TABLE} gives (print it with tests/layers/check_layers.py . --readme)"]))

    def test_the_readme_table_drawn_once(self):
        # The table's last lines again below it, as a merge leaves them.
        end = "<!-- End of the rooms. -->\n"
        status, lines = self.planted("README.md", lambda text: text.replace(end, f"{end}\nThe rooms' note.\n{end}"))
        number = line_of(self.root / "README.md", re.escape(end)) + 3
        self.assertEqual((status, lines), (1, [f"README.md:{number}: a marker of the table of rooms again, after "
                                               "the table (print it with tests/layers/check_layers.py . --readme)"]))

    def test_the_drawing_shows_each_room_and_its_includes_as_they_stand(self):
        status, lines = self.check("--drawing")
        self.assertEqual(status, 0)
        table = (self.root / TABLE).read_text(encoding="utf-8")
        for room in re.findall(r'\b(?:Room|backend)\("([^"]+)"', table):
            self.assertIn(f"{room}/", lines)
        batch = lines.index("batch/")
        self.assertRegex(" ".join(lines[batch:batch + 12]), r"includes now: .*spreadsheet/ \(\d+\)")


if __name__ == "__main__":
    unittest.main()

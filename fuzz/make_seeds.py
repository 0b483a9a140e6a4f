#!/usr/bin/env python3
"""Seeds of the batch fuzzers, made at build time: small staff lists in every
encoding and separator the planner reads, and workbooks of the same lists as
the planner's own writer, openpyxl and libxlsxwriter write them.

    make_seeds.py SEEDS TALVESK_BATCH LIST_TO_WORKBOOK

writes SEEDS/batch (inputs of batch_fuzzer: its first byte chooses the
encoding, --keep-going and the reads, the rest is the list) and
SEEDS/workbook (inputs of workbook_fuzzer: its first byte chooses the pieces
and --keep-going, the rest is a workbook, or a part's XML read as a sheet).
Every seed is a few kilobytes, well under the fuzzers' -max_len.
"""
import csv
import datetime
import io
import os
import subprocess
import sys
import zipfile

import openpyxl

seeds, batch, list_to_workbook = sys.argv[1:4]

# Two lists as a payroll office keeps them: the window's labels with staff
# numbers, a quoted comma and quote, a grouped figure, a bad cell, a custom
# plan; and English keys with a line break in a cell, a figure beyond a
# double, an empty row and a formula left as text.
LISTS = {
    "labels": [
        ["工号", "姓名", "部门", "工资总额<工薪>/月", "公积金/月", "社保金/月", "自定义年终奖", "备注"],
        ["1001", "张三", "数学系", "5000", "500", "300", "10000", ""],
        ["1002", "李, 四", "物理系", "6,780.08", "", "", "", '说"明'],
        ["1003", "王五", "", "5k", "", "", "", ""],
    ],
    "keys": [
        ["name", "wages", "housing_fund", "custom_monthly", "custom_bonus", "note"],
        ["a", "5000", "", "4000", "", ""],
        ["b", "1e400", "100", "", "", "two\nlines"],
        [],
        ["c", "0.1", "-5", "", "20000", "=1+2"],
    ],
}
SEPARATORS = {"comma": ",", "tab": "\t", "semicolon": ";"}
# The bytes of each encoding a spreadsheet saves a list in.
ENCODINGS = {
    "utf8": lambda text: text.encode("utf-8"),
    "utf8bom": lambda text: text.encode("utf-8-sig"),
    "gb18030": lambda text: text.encode("gb18030"),
    "utf16le": lambda text: b"\xff\xfe" + text.encode("utf-16-le"),
    "utf16be": lambda text: b"\xfe\xff" + text.encode("utf-16-be"),
}


def csv_text(rows, separator, line_end="\r\n"):
    out = io.StringIO()
    csv.writer(out, delimiter=separator, lineterminator=line_end).writerows(rows)
    return out.getvalue()


def write(folder, name, first_bytes, content):
    os.makedirs(folder, exist_ok=True)
    for first in first_bytes:
        with open(os.path.join(folder, "%s-%02x" % (name, first)), "wb") as f:
            f.write(bytes([first]) + content)


# batch_fuzzer: encoding (bits 0-1: found by itself, or GB18030 as told),
# --keep-going (bit 2), reads (bits 3-7: 20 is 256 bytes, 5 is 6 bytes).
batch_folder = os.path.join(seeds, "batch")
for list_name, rows in LISTS.items():
    for separator_name, separator in SEPARATORS.items():
        for encoding_name, encode in ENCODINGS.items():
            told = 2 if encoding_name == "gb18030" else 0
            write(batch_folder, "%s-%s-%s" % (list_name, separator_name, encoding_name),
                  [20 << 3 | told, 5 << 3 | 4], encode(csv_text(rows, separator)))
    write(batch_folder, list_name + "-lf", [20 << 3], csv_text(rows, ",", "\n").encode("utf-8"))

# The lists as files, for the programs that write the workbooks.
work = os.path.join(seeds, "work")
os.makedirs(work, exist_ok=True)
workbooks = {}
for list_name, rows in LISTS.items():
    listed = os.path.join(work, list_name + ".csv")
    with open(listed, "w", encoding="utf-8", newline="") as f:
        f.write(csv_text(rows, ","))
    # The planner's own writer: its plans as CSV (a list too) and as a workbook.
    plans = os.path.join(work, list_name + "-plans")
    for option, output in (("-o", plans + ".csv"), ("--xlsx", plans + ".xlsx")):
        subprocess.run([batch, listed, "--keep-going", option, output], stderr=subprocess.DEVNULL, check=False)
    with open(plans + ".csv", "rb") as f:
        write(batch_folder, list_name + "-plans", [20 << 3], f.read())
    workbooks["ours-" + list_name] = plans + ".xlsx"
    # libxlsxwriter: strings inline (its constant-memory mode) and shared.
    for form in ("inline", "shared"):
        output = os.path.join(work, "libxlsxwriter-%s-%s.xlsx" % (form, list_name))
        subprocess.run([list_to_workbook] + (["--shared"] if form == "shared" else []) + [listed, output], check=True)
        workbooks["libxlsxwriter-%s-%s" % (form, list_name)] = output
    # openpyxl: numbers as numbers, and what it writes of its own: formulas
    # without their values, dates, booleans and the largest double (beyond
    # one as it writes it).
    book = openpyxl.Workbook()
    sheet = book.active
    for row in rows:
        cells = []
        for text in row:
            try:
                cells.append(float(text.replace(",", "")) if text not in ("", "1e400") else text or None)
            except ValueError:
                cells.append(text)
        sheet.append(cells)
    sheet.append(["d", "=B2*2", datetime.date(2024, 3, 1), True, 1.7976931348623157e308])
    output = os.path.join(work, "openpyxl-%s.xlsx" % list_name)
    book.save(output)
    workbooks["openpyxl-" + list_name] = output
    # The same before a sheet of notes, a hidden and an empty one, which the
    # planner passes by at their header rows.
    notes = book.create_sheet("说明", 0)
    notes.append(["填表说明"])
    notes.append(["金额以元为单位"])
    book.create_sheet("空白", 1)
    book.create_sheet("旧名单", 2).append(["wages"])
    book["旧名单"].sheet_state = "hidden"
    output = os.path.join(work, "openpyxl-notes-%s.xlsx" % list_name)
    book.save(output)
    workbooks["openpyxl-notes-" + list_name] = output

# workbook_fuzzer: pieces of (first byte >> 1) + 1 bytes, --keep-going (bit 0).
workbook_folder = os.path.join(seeds, "workbook")
for name, path in workbooks.items():
    with open(path, "rb") as f:
        write(workbook_folder, name, [0x0F, 0xFE], f.read())
    # Its parts' XML (the sheet's, and the others' for the XML reader), read as a sheet.
    with zipfile.ZipFile(path) as archive:
        for part in archive.namelist():
            if part.endswith((".xml", ".rels")) and "theme" not in part:
                write(workbook_folder, name + "-" + part.replace("/", "_"), [0xFE], archive.read(part))

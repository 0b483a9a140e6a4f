#!/usr/bin/env python3
"""Prints every cell of a workbook's first sheet as openpyxl reads it, a line
each, fields apart by tabs:

    A1  type  value  number format  bold  fill  saved value

type is openpyxl's (n number, s text, f formula); a number is written as
Python's repr of the float (the shortest text that reads back as it), a
formula as its text ("=SUM(B2:B5)"), with its saved value (the workbook read
with data_only) in the last field, empty when none was saved; bold is 0 or 1,
fill a solid fill's colour (FFRRGGBB) or empty. Tabs, line breaks and
backslashes in texts are written \\t, \\n, \\r and \\\\.

    workbook_cells.py WORKBOOK
"""
import sys

import openpyxl


def text(value):
    if value is None:
        return ''
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return repr(float(value))
    return str(value).replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n').replace('\r', '\\r')


def main():
    path = sys.argv[1]
    sheet = openpyxl.load_workbook(path).worksheets[0]
    saved = openpyxl.load_workbook(path, data_only=True).worksheets[0]
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.patternType == 'solid' else ''
            print('\t'.join((cell.coordinate, cell.data_type, text(cell.value), cell.number_format,
                             '1' if cell.font.b else '0', fill, text(saved[cell.coordinate].value))))
    return 0


if __name__ == '__main__':
    sys.exit(main())

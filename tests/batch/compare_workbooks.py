#!/usr/bin/env python3
"""Reads two workbooks with openpyxl and says where their first sheets differ,
cell by cell: value (a formula's text and its saved value), type (number,
text, formula), number format, bold, fill colour; and the frozen pane.

    compare_workbooks.py [--exact] OURS REFERENCE

The reference is libxlsxwriter's, which writes a number with 16 significant
digits: a number of ours matches when those digits of it read back as the
reference's. With --exact (a reference of the planner's own) numbers match
only when equal. Exit status 0 when they match, 1 (with the differences on
standard output) when not.
"""
import sys

import openpyxl


def number_matches(ours, reference, exact):
    if exact or isinstance(ours, bool) or isinstance(reference, bool):
        return ours == reference
    return float('%.16G' % ours) == reference


def fill_of(cell):
    fill = cell.fill
    return fill.fgColor.rgb if fill is not None and fill.patternType == 'solid' else None


def cells(path, data_only):
    sheet = openpyxl.load_workbook(path, data_only=data_only).worksheets[0]
    found = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                found[cell.coordinate] = cell
    return sheet, found


def compare(ours_path, reference_path, exact):
    differences = []
    for data_only in (False, True):
        ours_sheet, ours = cells(ours_path, data_only)
        reference_sheet, reference = cells(reference_path, data_only)
        if ours_sheet.freeze_panes != reference_sheet.freeze_panes:
            differences.append('frozen pane %r, reference %r' % (ours_sheet.freeze_panes, reference_sheet.freeze_panes))
        for place in sorted(set(ours) | set(reference)):
            a, b = ours.get(place), reference.get(place)
            if a is None or b is None:
                differences.append('%s: %r, reference %r' % (place, a and a.value, b and b.value))
                continue
            if a.data_type != b.data_type:
                differences.append('%s: type %s, reference %s' % (place, a.data_type, b.data_type))
            elif a.data_type == 'n':
                if not number_matches(a.value, b.value, exact):
                    differences.append('%s: %r, reference %r' % (place, a.value, b.value))
            elif a.value != b.value:
                differences.append('%s: %r, reference %r' % (place, a.value, b.value))
            for what, ours_style, reference_style in (
                    ('number format', a.number_format, b.number_format),
                    ('bold', bool(a.font.b), bool(b.font.b)),
                    ('fill', fill_of(a), fill_of(b))):
                if ours_style != reference_style:
                    differences.append('%s: %s %r, reference %r' % (place, what, ours_style, reference_style))
        if not ours:
            differences.append('no cells')
    return differences


def main():
    arguments = sys.argv[1:]
    exact = arguments[0] == '--exact'
    if exact:
        arguments = arguments[1:]
    differences = compare(arguments[0], arguments[1], exact)
    for line in differences:
        print(line)
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main())

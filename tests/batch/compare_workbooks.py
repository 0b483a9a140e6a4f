#!/usr/bin/env python3
"""Reads two workbooks with openpyxl and says where their first sheets differ,
cell by cell: value (a formula's text and its saved value), type (number,
text, formula), number format, bold, fill colour; and the sheet's own: its
name, the frozen pane, the columns' widths, and how it prints (orientation,
fitted to pages, the rows repeated on every page).

    compare_workbooks.py [--exact] OURS REFERENCE
    compare_workbooks.py --layout WORKBOOK

The reference is libxlsxwriter's, which writes a number with 16 significant
digits: a number of ours matches when those digits of it read back as the
reference's. With --exact (a reference of the planner's own) numbers match
only when equal. Exit status 0 when they match, 1 (with the differences on
standard output) when not. With --layout, prints the one workbook's sheet's
own as openpyxl reads it, a line each, name and value apart by a tab (each
column's width on a line "width A" of its own).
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


def columns_widths(sheet):
    return {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()
            if dimension.customWidth}


def sheet_properties(sheet):
    """What a sheet shows and prints apart from its cells. A fit left unsaid is 1."""
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr
    pane = sheet.sheet_view.pane
    return {
        'name': sheet.title,
        'frozen pane': sheet.freeze_panes,
        'panes': pane and (pane.xSplit, pane.ySplit, pane.topLeftCell, pane.activePane, pane.state),
        'widths': columns_widths(sheet),
        'orientation': setup.orientation or 'portrait',
        'fitted to pages': bool(fit and fit.fitToPage),
        'pages wide': 1 if setup.fitToWidth is None else int(setup.fitToWidth),
        'pages tall': 1 if setup.fitToHeight is None else int(setup.fitToHeight),
        'rows on every page': sheet.print_title_rows,
    }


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
        ours_properties, reference_properties = sheet_properties(ours_sheet), sheet_properties(reference_sheet)
        for what in ours_properties if not data_only else ():
            if ours_properties[what] != reference_properties[what]:
                differences.append('%s %r, reference %r' % (what, ours_properties[what], reference_properties[what]))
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


def print_layout(path):
    properties = sheet_properties(openpyxl.load_workbook(path).worksheets[0])
    for letter, width in sorted(properties.pop('widths').items()):
        print('width %s\t%r' % (letter, width))
    for what, value in properties.items():
        print('%s\t%s' % (what, value))
    return 0


def main():
    arguments = sys.argv[1:]
    if arguments[0] == '--layout':
        return print_layout(arguments[1])
    exact = arguments[0] == '--exact'
    if exact:
        arguments = arguments[1:]
    differences = compare(arguments[0], arguments[1], exact)
    for line in differences:
        print(line)
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main())

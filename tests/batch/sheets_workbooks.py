#!/usr/bin/env python3
"""Writes, with openpyxl, workbooks whose staff list is not on their first
sheet, and each list beside them as the CSV a spreadsheet saves it:

    notes_first.xlsx  说明 (a page of notes), 旧名单 (hidden, a list), 空白
                      (empty, formatted), 名单 and 名单2 (two lists)
    no_list.xlsx      说明, 名单 (headed with no pay item), 空白
    名单.csv, 名单2.csv, 旧名单.csv

    sheets_workbooks.py FOLDER
"""
import csv
import os
import sys

import openpyxl

HEADER = ['工号', '姓名', '工资总额', '公积金', 'custom_bonus']
LISTS = {
    '名单': [[1001, '张三', 8000, 500, None], [1002, '李四', 12000.5, 800, 30000]],
    '名单2': [[2001, '王五', 6000, 300, None]],
    '旧名单': [[9001, '赵六', 1, 0, None]],
}
NOTES = ['填表说明：本工作簿的“名单”一页是本月的职工名单，请不要改动标题行',
         '1. 金额以元为单位，可写两位小数',
         '2. ' + '各项扣除按实际缴纳的数额填写；' * 40]


def list_sheet(book, name):
    sheet = book.create_sheet(name)
    sheet.append(HEADER)
    for row in LISTS[name]:
        sheet.append(row)
    return sheet


def main():
    folder = sys.argv[1]
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = '说明'
    for line in NOTES:
        notes.append([line])
    list_sheet(book, '旧名单').sheet_state = 'hidden'
    empty = book.create_sheet('空白')
    empty['B3'].number_format = '0.00'  # formatted, nothing in it
    empty['C4'] = '   '
    list_sheet(book, '名单')
    list_sheet(book, '名单2')
    book.save(os.path.join(folder, 'notes_first.xlsx'))

    book = openpyxl.Workbook()
    notes = book.active
    notes.title = '说明'
    for line in NOTES:
        notes.append([line])
    named = book.create_sheet('名单')
    named.append([])
    named.append(['工号', '姓名', '工资额', '奖金', 'custom_bonus', '部门', '备注'])
    named.append([1001, '张三', 8000, 500, None, '财务', ''])
    book.create_sheet('空白')
    book.save(os.path.join(folder, 'no_list.xlsx'))

    for name, rows in LISTS.items():
        with open(os.path.join(folder, name + '.csv'), 'w', newline='', encoding='utf-8') as out:
            writer = csv.writer(out)
            writer.writerow(HEADER)
            for row in rows:
                writer.writerow(['' if cell is None else cell for cell in row])
    return 0


if __name__ == '__main__':
    sys.exit(main())

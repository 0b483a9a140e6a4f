#!/usr/bin/python3
"""Writes OLE compound files as spreadsheets leave them, for the planner's tests.

  compound_files.py xls PATH         an Excel 97-2003 workbook of a staff list, by
                                     xlwt (Debian's python3-xlwt), as a spreadsheet
                                     program writes one
  compound_files.py encrypted PATH   a workbook behind a password: the streams and
                                     storages Office writes around an encrypted
                                     package (the package itself is filler, which
                                     no reader of names looks into)
  compound_files.py other PATH       a compound file of neither (a document's streams)

Options for the last two, so that a reader must follow the file's chains:
  --sector 4096   sectors of 4096 bytes (version 4) instead of 512 (version 3)
  --fillers N     N streams before the telling ones, so that the directory spans
                  sectors and the names that tell lie in a later one
  --loop          the directory's chain loops back to its first sector

Every file written is read back with olefile (Debian's python3-olefile), an
independent reader, which must list the streams written.
"""
import argparse
import struct

import olefile

END_OF_CHAIN = 0xFFFFFFFE
FREE = 0xFFFFFFFF
FAT_SECTOR = 0xFFFFFFFD
NO_ENTRY = 0xFFFFFFFF
STORAGE, STREAM, ROOT = 1, 2, 5
MINI_CUTOFF = 4096  # streams of at least this size live in ordinary sectors

ENCRYPTED = [
    ('\x06DataSpaces', [
        ('Version', b'\x3c\x00' * 38),
        ('DataSpaceMap', b'\x08\x00' * 56),
        ('DataSpaceInfo', [('StrongEncryptionDataSpace', b'\x08\x00' * 32)]),
        ('TransformInfo', [('StrongEncryptionTransform', [('\x06Primary', b'\x58\x00' * 100)])]),
    ]),
    ('EncryptionInfo', b'\x04\x00\x04\x00\x40\x00\x00\x00' + b'<?xml version="1.0"?>' * 40),
    ('EncryptedPackage', struct.pack('<Q', 1895) + bytes(range(256)) * 8),
]
OTHER = [('WordDocument', b'\xec\xa5' * 600), ('1Table', b'\x00' * 900), ('\x05SummaryInformation', b'\xfe\xff' * 100)]


def write_xls(path):
    import xlwt
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('名单')
    for row, cells in enumerate([['工号', '姓名', '工资总额<工薪>/月'], ['T1', '张三', 5000], ['T2', '李四', 6780.08]]):
        for column, cell in enumerate(cells):
            sheet.write(row, column, cell)
    book.save(path)


def sort_key(name):
    # The format orders siblings by name length, then by upper-case name.
    return (len(name.encode('utf-16-le')), name.upper())


def flatten(tree, entries):
    """Appends the entries of `tree` (a list of (name, bytes or subtree)) to
    `entries`; returns the index of the first sibling, its others chained to
    the right (a tree of one branch, in the format's order)."""
    indexes = []
    for name, content in sorted(tree, key=lambda item: sort_key(item[0])):
        entry = {'name': name, 'right': NO_ENTRY, 'child': NO_ENTRY}
        entries.append(entry)
        indexes.append(len(entries) - 1)
        if isinstance(content, list):
            entry['type'] = STORAGE
            entry['child'] = flatten(content, entries)
        else:
            entry['type'] = STREAM
            # An empty stream has no sectors; any other lives in ordinary ones.
            entry['data'] = content.ljust(MINI_CUTOFF, b'\0') if content else b''
    for left, right in zip(indexes, indexes[1:]):
        entries[left]['right'] = right
    return indexes[0] if indexes else NO_ENTRY


def entry_bytes(entry):
    name = entry['name'].encode('utf-16-le')
    return struct.pack('<64sHBBIII16sIQQIQ', name, len(name) + 2, entry['type'], 1, NO_ENTRY, entry['right'],
                       entry['child'], b'', 0, 0, 0, entry.get('start', END_OF_CHAIN), len(entry.get('data', b'')))


def write_compound(path, tree, sector, loop):
    root = {'name': 'Root Entry', 'type': ROOT, 'right': NO_ENTRY, 'child': NO_ENTRY}
    entries = [root]
    root['child'] = flatten(tree, entries)
    per_sector = sector // 4
    chains, body = [], b''
    count = 0  # sectors so far
    for entry in entries:
        data = entry.get('data')
        if not data:
            continue
        entry['start'] = count
        sectors = -(-len(data) // sector)
        chains.append(list(range(count, count + sectors)))
        body += data.ljust(sectors * sector, b'\0')
        count += sectors
    # The directory after the streams, so that its place is read from the header.
    directory = b''.join(entry_bytes(entry) for entry in entries)
    directory += b'\0' * (-len(directory) % sector)
    directory_sectors = len(directory) // sector
    first_directory = count
    chains.append(list(range(count, count + directory_sectors)))
    count += directory_sectors
    fat_sectors = 1
    while fat_sectors * per_sector < count + fat_sectors:
        fat_sectors += 1
    fat = [FREE] * (fat_sectors * per_sector)
    for chain in chains:
        for here, after in zip(chain, chain[1:] + [END_OF_CHAIN]):
            fat[here] = after
    if loop:
        fat[chains[-1][-1]] = first_directory
    first_fat = count
    for k in range(fat_sectors):
        fat[first_fat + k] = FAT_SECTOR
    assert fat_sectors <= 109
    difat = [first_fat + k for k in range(fat_sectors)] + [FREE] * (109 - fat_sectors)
    shift = sector.bit_length() - 1
    header = struct.pack('<8s16sHHHHH6sIIIIIIIII', b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1', b'', 0x3E,
                         4 if sector == 4096 else 3, 0xFFFE, shift, 6, b'',
                         directory_sectors if sector == 4096 else 0, fat_sectors, first_directory, 0, MINI_CUTOFF,
                         END_OF_CHAIN, 0, END_OF_CHAIN, 0)
    header += struct.pack('<109I', *difat)
    header = header.ljust(sector, b'\0')
    with open(path, 'wb') as file:
        file.write(header + body + directory + struct.pack('<%dI' % len(fat), *fat))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('kind', choices=['xls', 'encrypted', 'other'])
    parser.add_argument('path')
    parser.add_argument('--sector', type=int, choices=[512, 4096], default=512)
    parser.add_argument('--fillers', type=int, default=0)
    parser.add_argument('--loop', action='store_true')
    options = parser.parse_args()
    if options.kind == 'xls':
        write_xls(options.path)
        expected = ['Workbook']
    else:
        fillers = [('Filler %d' % i, b'') for i in range(options.fillers)]
        # Fillers of shorter names come first in the format's order.
        tree = fillers + (ENCRYPTED if options.kind == 'encrypted' else OTHER)
        write_compound(options.path, tree, options.sector, options.loop)
        expected = ['EncryptedPackage', 'EncryptionInfo'] if options.kind == 'encrypted' else ['WordDocument']
    if options.loop:
        return  # olefile rightly refuses a chain that loops
    streams = ['/'.join(path) for path in olefile.OleFileIO(options.path).listdir()]
    missing = [name for name in expected if name not in streams]
    if missing:
        raise SystemExit('olefile does not find %s in %s: %s' % (missing, options.path, streams))


if __name__ == '__main__':
    main()

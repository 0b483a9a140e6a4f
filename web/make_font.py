#!/usr/bin/python3
"""Writes the page's Song face: the characters the program's texts use, from AR PL
UMing CN, as WOFF2, with the notice of modification the Arphic Public License asks of
a modified file (in the font's own name table and in a text file beside it), and the
licence itself.

  make_font.py OUT_DIR TEXT_FILE...

Every character of the text files (the program's sources and the page's own files)
outside ASCII goes in, and the whole of printable ASCII, since figures are typed.
"""
import gzip
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE = '/usr/share/fonts/truetype/arphic/uming.ttc'
SOURCE_FACE = 'AR PL UMing CN'
LICENCES = {
    'ARPHICPL.txt': '/usr/share/doc/fonts-arphic-uming/license/english/ARPHICPL.TXT.gz',
    'ARPHICPL.zh_CN.txt': '/usr/share/doc/fonts-arphic-uming/license/zh_CN.utf-8/ARPHICPL.txt.gz',
}
FONT_NAME = 'talvesk-song.woff2'
# What was changed, and when the change was first made: each build makes the same one.
NOTICE = (
    'talvesk-song.woff2 is a modified version of the font "AR PL UMing CN" '
    '(Arphic Technology Co., Ltd.; Arne Goetje and the CJK Unifonts project), as '
    'Debian ships it in fonts-arphic-uming. Modified on 2026-12-22 by the Talvesk '
    'developers: reduced to the characters of the Talvesk program\'s texts and '
    'printable ASCII, embedded bitmaps and hinting removed, and converted from a '
    'TrueType collection to WOFF2. The modified font is distributed under the Arphic '
    'Public License (ARPHICPL.txt, and in Chinese ARPHICPL.zh_CN.txt); the unmodified '
    'font is freely available from Debian (package fonts-arphic-uming) and from '
    'https://www.freedesktop.org/wiki/Software/CJKUnifonts/.'
)


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        chars.update(c for c in pathlib.Path(path).read_text(encoding='utf-8') if ord(c) > 0x7F)
    return ''.join(sorted(chars))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    collection = TTCollection(SOURCE)
    font = next(f for f in collection.fonts if f['name'].getDebugName(1) == SOURCE_FACE)

    options = subset.Options()
    options.flavor = 'woff2'
    options.hinting = False
    options.drop_tables += ['EBDT', 'EBLC', 'EBSC', 'bdat', 'bloc']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(sys.argv[2:]))
    subsetter.subset(font)

    # The notice in the file itself: the copyright and description names.
    names = font['name']
    for record in list(names.names):
        if record.nameID in (0, 10):
            record.string = record.toUnicode() + '\n\n' + NOTICE
    if not any(r.nameID == 10 for r in names.names):
        names.setName(NOTICE, 10, 3, 1, 0x409)
    font.flavor = 'woff2'
    font.save(str(out / FONT_NAME))

    (out / 'NOTICE.txt').write_text(NOTICE + '\n', encoding='utf-8')
    for name, source in LICENCES.items():
        with gzip.open(source, 'rb') as text, open(out / name, 'wb') as copy:
            shutil.copyfileobj(text, copy)


if __name__ == '__main__':
    main()

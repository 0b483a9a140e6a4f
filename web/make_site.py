#!/usr/bin/python3
"""Finishes the static site in SITE: writes index.html from its template with the
page's styles and scripts in order, and sw.js with the list of the site's files and
a version that is their content's hash (a new build's service worker replaces the
old cache).

  make_site.py SITE INDEX_IN SW_IN --styles a.css ... --scripts a.js ... [--lazy FOLDER ...]

The files of a --lazy folder (a view's, which the calculator's start does not
need) are cached by the service worker when a page asks for them once idle, or
when first fetched, not at its install.

Every file already in SITE (any depth) belongs to the site; its PNG files, written
uncompressed by the icon tool, are compressed here.
"""
import argparse
import hashlib
import html
import json
import pathlib
import struct
import zlib


def deflate_png(path):
    """Rewrites a PNG whose image data is stored uncompressed with it compressed."""
    data = path.read_bytes()
    chunks, at = [], 8
    while at < len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + size]))
        at += 12 + size
    image = zlib.compress(zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT')), 9)
    out = [data[:8]]
    for kind, body in chunks:
        if kind == b'IDAT':
            if image is None:
                continue
            body, image = image, None
        out.append(struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body)))
    path.write_bytes(b''.join(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('index_in')
    parser.add_argument('sw_in')
    parser.add_argument('--styles', nargs='*', default=[])
    parser.add_argument('--scripts', nargs='*', default=[])
    parser.add_argument('--lazy', nargs='*', default=[])
    args = parser.parse_args()
    site = pathlib.Path(args.site)

    for png in site.glob('*.png'):
        deflate_png(png)

    styles = '\n'.join(f'<link rel="stylesheet" href="{html.escape(s)}">' for s in args.styles)
    scripts = '\n'.join(f'<script src="{html.escape(s)}" defer></script>' for s in args.scripts)
    index = pathlib.Path(args.index_in).read_text(encoding='utf-8')
    index = index.replace('@STYLES@', styles).replace('@SCRIPTS@', scripts)
    (site / 'index.html').write_text(index, encoding='utf-8')

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob('*')
                   if p.is_file() and p.name != 'sw.js')
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (site / name).read_bytes())
    sw = pathlib.Path(args.sw_in).read_text(encoding='utf-8')
    sw = sw.replace('@VERSION@', digest.hexdigest()[:16])
    lazy = [name for name in files if name.split('/')[0] in args.lazy]
    sw = sw.replace('@FILES@', json.dumps(['./'] + [name for name in files if name not in lazy]))
    sw = sw.replace('@LAZY@', json.dumps(lazy))
    (site / 'sw.js').write_text(sw, encoding='utf-8')


if __name__ == '__main__':
    main()

// Screenshots as pixels: Chromium's PNG read through netpbm's pngtopnm (the
// Windows screenshot test's converter too) into rows of RGB bytes.
import { execFileSync } from 'node:child_process';

export class Image {
  constructor(width, height, rgb) {
    Object.assign(this, { width, height, rgb });
  }
  at(x, y) {
    const i = (y * this.width + x) * 3;
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }
  // The columns [first, end) within the image where some pixel matches, or null.
  columns(match) {
    let first = this.width, last = -1;
    for (let y = 0; y < this.height; ++y)
      for (let x = 0; x < this.width; ++x)
        if (match(this.at(x, y))) {
          first = Math.min(first, x);
          last = Math.max(last, x);
        }
    return last < 0 ? null : [first, last + 1];
  }
  count(match) {
    let n = 0;
    for (let y = 0; y < this.height; ++y) for (let x = 0; x < this.width; ++x) n += match(this.at(x, y)) ? 1 : 0;
    return n;
  }
}

// A binary PPM (P6, maxval 255) as netpbm writes it.
export function readPpm(bytes) {
  const header = bytes.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a P6 pixel map');
  return new Image(Number(header[1]), Number(header[2]), bytes.subarray(header[0].length));
}

export function pngToPpm(png) {
  return execFileSync('pngtopnm', [], { input: png, maxBuffer: 64 << 20, stdio: ['pipe', 'pipe', 'ignore'] });
}

export const readPng = (png) => readPpm(pngToPpm(png));

export const isPureRed = ([r, g, b]) => r === 255 && g === 0 && b === 0;
export const isReddish = ([r, g, b]) => r > 150 && g < 110 && b < 110;
export const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;

// The colour behind an edit's characters only (the annual taxes' red, or the
// system's highlight under forced colours), read from a screenshot of the edit at
// any device scale.
import assert from 'node:assert/strict';
import { readPng, isPureRed, isWhite } from './pixels.mjs';

// The width of a field's text in the field's own font, in CSS pixels.
const textWidth = (talvesk, id) =>
  talvesk.control(id).evaluate((input) => {
    const context = document.createElement('canvas').getContext('2d');
    const style = getComputedStyle(input);  // (under forced colours its `font` reads empty)
    context.font = `${style.fontSize} ${style.fontFamily}`;
    return context.measureText(input.value).width;
  });

// The colour `isCell` behind field `id`'s characters: it starts and ends with the
// text (within 3 CSS px), and the rest of the field keeps the colour `isFill`.
export async function expectCellsBehindTheText(talvesk, id, isCell, isFill, what) {
  const field = talvesk.control(id);
  const image = readPng(await field.screenshot());
  const scale = image.width / (await field.boundingBox()).width;  // device pixels a CSS pixel
  const cells = image.columns(isCell);
  const width = await textWidth(talvesk, id);
  assert.ok(cells, `${what} behind field ${id}`);
  assert.ok((width + 8) * scale < image.width, `room after the text in ${id}`);
  const cellsWidth = (cells[1] - cells[0]) / scale;
  assert.ok(Math.abs(cellsWidth - width) <= 3, `field ${id}: ${what} ${cellsWidth} px wide, its text ${width} px`);
  assert.ok(isFill(image.at(image.width - Math.ceil(4 * scale), image.height >> 1)), `field ${id}: its fill after the text`);
}

export const expectRedBehindTheText = (talvesk, id) => expectCellsBehindTheText(talvesk, id, isPureRed, isWhite, 'red');

// The red behind an edit's characters only (the annual taxes'), read from a
// screenshot of the edit at any device scale.
import assert from 'node:assert/strict';
import { readPng, isPureRed, isWhite } from './pixels.mjs';

// The width of a field's text in the field's own font, in CSS pixels.
const textWidth = (talvesk, id) =>
  talvesk.control(id).evaluate((input) => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(input).font;
    return context.measureText(input.value).width;
  });

// The red behind field `id`'s characters: it starts and ends with the text
// (within 3 CSS px) and the rest of the field keeps its white.
export async function expectRedBehindTheText(talvesk, id) {
  const field = talvesk.control(id);
  const image = readPng(await field.screenshot());
  const scale = image.width / (await field.boundingBox()).width;  // device pixels a CSS pixel
  const red = image.columns(isPureRed);
  const width = await textWidth(talvesk, id);
  assert.ok(red, `red behind field ${id}`);
  assert.ok((width + 8) * scale < image.width, `room after the text in ${id}`);
  const redWidth = (red[1] - red[0]) / scale;
  assert.ok(Math.abs(redWidth - width) <= 3, `field ${id}: red ${redWidth} px wide, its text ${width} px`);
  assert.ok(isWhite(image.at(image.width - Math.ceil(4 * scale), image.height >> 1)), `field ${id}: white after the text`);
}

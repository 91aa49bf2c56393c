// The QR code's test helpers, for its unit test (qr_code_test.js) and the
// browser test of the link form (test/link_test.mjs): an SVG of qr_code.js
// drawn into pixels, black on white, as the page's browser would, and read
// back by jsQR (npm), as a phone reads it. They run from the build's npm/,
// beside the packages.
import assert from 'node:assert/strict';
import jsQR from 'jsqr';

const SCALE = 4; // pixels a module

/**
 * What the SVG draws, as the page's browser would: its side in modules, the
 * colours of its background and of its modules, and which modules are dark.
 * Every subpath of the path is one rectangle, drawn where its corners are.
 * @param {string} svg
 */
export function modulesOf(svg) {
  const side = Number(/viewBox="0 0 (\d+) \1"/.exec(svg)?.[1]);
  const rect = /<rect width="(\d+)" height="(\d+)" fill="([^"]+)"\/>/.exec(svg);
  const path = /<path d="([^"]*)" fill="([^"]+)"\/>/.exec(svg);
  assert.ok(side > 0 && rect && path, svg.slice(0, 300));
  assert.deepEqual([Number(rect[1]), Number(rect[2])], [side, side], 'the background covers the picture');
  const dark = Array.from({ length: side }, () => new Array(side).fill(false));
  for (const subpath of path[1].split('z').filter((part) => part !== '')) {
    let x = 0;
    let y = 0;
    const corners = [];
    for (const [, command, value] of subpath.matchAll(/([MhHvV])(-?\d+(?: -?\d+)?)/g)) {
      const [a, b] = value.split(' ').map(Number);
      if (command === 'M') {
        [x, y] = [a, b];
      } else if (command === 'h') {
        x += a;
      } else if (command === 'v') {
        y += a;
      } else if (command === 'H') {
        x = a;
      } else {
        y = a;
      }
      corners.push([x, y]);
    }
    const xs = corners.map(([cx]) => cx);
    const ys = corners.map(([, cy]) => cy);
    for (let row = Math.min(...ys); row < Math.max(...ys); row++) {
      for (let column = Math.min(...xs); column < Math.max(...xs); column++) {
        dark[row][column] = true;
      }
    }
  }
  return { side, background: rect[3], ink: path[2], dark };
}

/** @param {ReturnType<typeof modulesOf>} modules */
export function read({ side, dark }) {
  const width = side * SCALE;
  const pixels = new Uint8ClampedArray(width * width * 4).fill(255);
  for (let y = 0; y < width; y++) {
    for (let x = 0; x < width; x++) {
      if (dark[Math.floor(y / SCALE)][Math.floor(x / SCALE)]) {
        pixels.fill(0, (y * width + x) * 4, (y * width + x) * 4 + 3);
      }
    }
  }
  return jsQR(pixels, width, width, { inversionAttempts: 'dontInvert' });
}

/**
 * The text that the SVG's code holds, or null where none is read.
 * @param {string} svg
 */
export function decoded(svg) {
  return read(modulesOf(svg))?.data ?? null;
}

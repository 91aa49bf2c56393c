// @ts-check
// The QR code of a teacher's link, for the projector: the text of an SVG
// element (no canvas, no DOM), black modules on white with the quiet zone of
// four modules around them, a picture (role img) named in German. The code
// holds the link's UTF-8 bytes in byte mode, which the cameras of phones read
// as the link; the modules are qrcode-generator's (npm), level M, which a
// code still reads with some 15 % of it hidden or blurred.

import qrcode from 'qrcode-generator';

/** The white border around the modules, in modules: what the code's standard asks. */
export const QUIET_ZONE = 4;

/** The most bytes a code of level M holds (version 40, 177 modules a side). */
export const MOST_BYTES = 2331;

/** @param {string} text */
function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/**
 * The SVG of the link's QR code, size CSS pixels wide and high; null for a
 * link longer than a QR code holds (MOST_BYTES in UTF-8). The dark
 * modules are one path, a subpath a run of them in a row: M column row, h
 * length, v1, back, z (in modules, the quiet zone counted).
 * @param {string} link
 * @param {number} [size] its width and height in CSS pixels
 * @returns {string | null}
 */
export function qrSvg(link, size = 512) {
  const bytes = new TextEncoder().encode(link);
  if (bytes.length > MOST_BYTES) {
    return null;
  }
  const code = qrcode(0, 'M');
  // The library takes a string as one byte a character: so the link's UTF-8, a byte a character.
  code.addData(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(''), 'Byte');
  code.make();
  const count = code.getModuleCount();
  const side = count + 2 * QUIET_ZONE;
  let path = '';
  for (let row = 0; row < count; row++) {
    let column = 0;
    while (column < count) {
      if (!code.isDark(row, column)) {
        column++;
        continue;
      }
      const first = column;
      while (column < count && code.isDark(row, column)) {
        column++;
      }
      const length = column - first;
      path += `M${first + QUIET_ZONE} ${row + QUIET_ZONE}h${length}v1h-${length}z`;
    }
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${side} ${side}" width="${size}" height="${size}" `
    + `role="img" aria-label="${escaped(`QR-Code des Links ${link}`)}" shape-rendering="crispEdges">`
    + `<rect width="${side}" height="${side}" fill="#ffffff"/><path d="${path}" fill="#000000"/></svg>`;
}

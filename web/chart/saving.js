// @ts-check
// The picture of the state shown as a PNG: the bars as drawn, with the
// program, the state in words and its printed line above them.
import { saveFile, timeStamp } from '../shared/files.js';
import { COLOURS } from './bars.js';
import { describe } from './words.js';

/** @typedef {ReturnType<typeof import('../trace/trace.js').create>} Trace */

/**
 * Saves the canvas as drawn for state k; resolves to the file's name.
 * @param {HTMLCanvasElement} canvas
 * @param {Trace} trace
 * @param {string} program
 * @param {number} k
 * @returns {Promise<string>}
 */
export function savePicture(canvas, trace, program, k) {
  const name = `${program}-schritt-${k}-${timeStamp(new Date())}.png`;
  const ratio = window.devicePixelRatio || 1;
  const picture = document.createElement('canvas');
  const caption = Math.round(44 * ratio);
  picture.width = canvas.width;
  picture.height = canvas.height + caption;
  const g = /** @type {CanvasRenderingContext2D} */ (picture.getContext('2d'));
  g.fillStyle = COLOURS.background;
  g.fillRect(0, 0, picture.width, picture.height);
  g.fillStyle = COLOURS.text;
  g.font = `${Math.round(14 * ratio)}px sans-serif`;
  g.fillText(`${program}: ${trace.states.length ? describe(trace, program, k) : 'keine Werte'}`, 6 * ratio, 18 * ratio);
  g.font = `${Math.round(12 * ratio)}px monospace`;
  const line = trace.states.length ? trace.steps[k].text.replace(/\t/g, '  ') : '';
  g.fillText(line.length > 160 ? `${line.slice(0, 157)}…` : line, 6 * ratio, 36 * ratio);
  g.drawImage(canvas, 0, caption);
  return new Promise((resolve) => {
    picture.toBlob((blob) => {
      if (blob) {
        saveFile(blob, name);
      }
      resolve(name);
    }, 'image/png');
  });
}

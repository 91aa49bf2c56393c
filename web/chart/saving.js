// @ts-check
// The picture of the state shown for a worksheet or a projector, as a PNG and
// as an SVG: drawn anew 1600 pixels wide in the light colours, with the whole
// caption above the bars (the program, the state, what its step did, the line
// it printed, wrapped, never cut) and the legend of the marks below them.
import { saveFile, timeStamp } from '../shared/files.js';
import { labelled, paintBars } from './bars.js';
import { PALETTES } from './palette.js';
import { SvgContext } from './svg_context.js';
import { marks, speak } from './words.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

const WIDTH = 1600;
// As a chart 800 CSS pixels wide on a screen of twice the density: labels of 24 pixels.
const RATIO = 2;
const BARS = 760;
const PAD = 32;
const SANS = 'sans-serif';

/**
 * The lines of text that fit width, broken at blanks (or anywhere in a word
 * too long for a line).
 * @param {{measureText(text: string): {width: number}}} g with the font set
 * @param {string} text
 * @param {number} width
 */
function wrap(g, text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const tried = line ? `${line} ${word}` : word;
    if (!line || g.measureText(tried).width <= width) {
      line = tried;
    } else {
      lines.push(line);
      line = word;
    }
    while (g.measureText(line).width > width && line.length > 1) {
      let cut = line.length - 1;
      while (cut > 1 && g.measureText(line.slice(0, cut)).width > width) {
        cut--;
      }
      lines.push(line.slice(0, cut));
      line = line.slice(cut);
    }
  }
  lines.push(line);
  return lines;
}

/**
 * The picture of state k laid out: its size, its title, and how to paint it on
 * a canvas or on an SvgContext.
 * @param {Trace} trace
 * @param {string} program
 * @param {number} k
 */
function layout(trace, program, k) {
  const colours = PALETTES.light;
  const measure = /** @type {CanvasRenderingContext2D} */ (document.createElement('canvas').getContext('2d'));
  /** @type {{font: string, text: string, x: number, y: number, colour: string}[]} */
  const texts = [];
  /** @type {{x: number, y: number, size: number, colour: string}[]} */
  const swatches = [];
  let y = PAD;
  const paragraph = (/** @type {number} */ size, /** @type {string} */ font, /** @type {string} */ text) => {
    measure.font = font;
    for (const line of wrap(measure, text, WIDTH - 2 * PAD)) {
      y += size;
      texts.push({ font, text: line, x: PAD, y, colour: colours.text });
      y += Math.round(size * 0.35);
    }
  };
  const count = trace.states.length;
  const title = count ? `${program}, Schritt ${k} von ${count - 1}` : `${program}: keine Werte`;
  paragraph(36, `bold 36px ${SANS}`, title);
  if (count) {
    paragraph(28, `28px ${SANS}`, speak(trace, program, k));
    const step = trace.steps[k];
    paragraph(24, '24px monospace', `Gedruckte Zeile ${step.line}: ${step.text.replace(/\t/g, '  ').trim()}`);
    const values = trace.states[k];
    if (!labelled(WIDTH, values.length, RATIO)) {
      // Bars too narrow to carry their values: the row in the caption, for a worksheet.
      paragraph(24, '24px monospace', `Werte an den Stellen 0 bis ${values.length - 1}: ${values.join(' ')}`);
    }
  }
  y += PAD / 2;
  const barsTop = y;
  y += BARS + PAD / 2;
  if (count) {
    // The legend: a swatch, the symbol and the name of each mark, in a row, wrapped.
    const size = 26;
    const font = `${size}px ${SANS}`;
    measure.font = font;
    let x = PAD;
    y += size;
    for (const mark of marks(program, trace.form === 'steps')) {
      const text = `${mark.symbol}  ${mark.name}`;
      const wide = size * 1.4 + measure.measureText(text).width;
      if (x > PAD && x + wide > WIDTH - PAD) {
        x = PAD;
        y += Math.round(size * 1.6);
      }
      swatches.push({ x, y: y - size * 0.85, size, colour: colours[mark.colour] });
      texts.push({ font, text, x: x + size * 1.4, y, colour: colours.text });
      x += wide + size * 1.6;
    }
    y += PAD;
  }
  const height = Math.ceil(y);
  /** @param {CanvasRenderingContext2D} g */
  const paint = (g) => {
    g.fillStyle = colours.background;
    g.fillRect(0, 0, WIDTH, height);
    g.save();
    g.translate(0, barsTop);
    paintBars(g, trace, k, WIDTH, BARS, RATIO, colours);
    g.restore();
    g.textAlign = 'left';
    g.textBaseline = 'alphabetic';
    for (const text of texts) {
      g.font = text.font;
      g.fillStyle = text.colour;
      g.fillText(text.text, text.x, text.y);
    }
    for (const swatch of swatches) {
      g.fillStyle = swatch.colour;
      g.fillRect(swatch.x, swatch.y, swatch.size, swatch.size);
    }
  };
  return { width: WIDTH, height, title, measure, paint };
}

/**
 * Saves the picture of state k as a PNG or an SVG; resolves to the file's name.
 * @param {Trace} trace
 * @param {string} program
 * @param {number} k
 * @param {'png' | 'svg'} format
 * @returns {Promise<string>}
 */
export function savePicture(trace, program, k, format) {
  const name = `${program}-schritt-${k}-${timeStamp(new Date())}.${format}`;
  const picture = layout(trace, program, k);
  if (format === 'svg') {
    const svg = new SvgContext(picture.width, picture.height, picture.measure);
    // The SvgContext has what painting uses of a canvas's context.
    picture.paint(/** @type {CanvasRenderingContext2D} */ (/** @type {unknown} */ (svg)));
    saveFile(new Blob([svg.document(picture.title)], { type: 'image/svg+xml' }), name);
    return Promise.resolve(name);
  }
  const canvas = document.createElement('canvas');
  canvas.width = picture.width;
  canvas.height = picture.height;
  picture.paint(/** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')));
  return new Promise((resolve) => {
    canvas.toBlob((blob) => {
      if (blob) {
        saveFile(blob, name);
      }
      resolve(name);
    }, 'image/png');
  });
}

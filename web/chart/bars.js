// @ts-check
// The picture of one state: its values as bars, the positions its line names
// marked, the final positions bracketed, each mark with its word.
import { PALETTES } from './palette.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

/**
 * Whether n bars across width device pixels are wide enough to carry their values.
 * @param {number} width
 * @param {number} n
 * @param {number} ratio device pixels per CSS pixel
 * @param {number} [labelSize] the labels' size in CSS pixels
 */
export function labelled(width, n, ratio, labelSize = 12) {
  return width / n >= 22 * ratio * (labelSize / 12);
}

/**
 * Paints state k of trace on a canvas of width x height device pixels.
 * @param {CanvasRenderingContext2D} g
 * @param {Trace} trace
 * @param {number} k
 * @param {number} width
 * @param {number} height
 * @param {number} ratio device pixels per CSS pixel
 * @param {import('./palette.js').Palette} [colours]
 * @param {number} [labelSize] the labels' size in CSS pixels
 */
export function paintBars(g, trace, k, width, height, ratio, colours = PALETTES.light, labelSize = 12) {
  g.fillStyle = colours.background;
  g.fillRect(0, 0, width, height);
  const font = Math.round(labelSize * ratio);
  const grow = labelSize / 12;
  g.font = `${font}px sans-serif`;
  g.textBaseline = 'alphabetic';
  if (trace.states.length === 0) {
    g.fillStyle = colours.text;
    g.textAlign = 'center';
    g.fillText(trace.error ? 'Keine Werte.' : 'Noch keine Werte gelesen.', width / 2, height / 2);
    return;
  }
  const values = trace.states[k];
  const step = trace.steps[k];
  const n = values.length;
  const pad = Math.round(6 * ratio);
  const wide = labelled(width, n, ratio, labelSize);
  const size = 6 * ratio * grow;
  // Below the bars, one row each: the positions (where there is room), the
  // marks, their words, the bracket of the final positions and its word.
  const indexRow = wide ? font + 4 * ratio : 0;
  const markBelow = indexRow + 3 * ratio;
  const wordBelow = markBelow + 1.6 * size + font + 2 * ratio;
  const bracketBelow = wordBelow + 6 * ratio;
  const labels = Math.round(bracketBelow + font + ratio + pad);
  const top = pad + (wide ? font + 2 * ratio : 0);
  const bottom = height - labels;
  const markTop = markBelow + bottom;
  const wordLine = wordBelow + bottom;
  const bracketLine = bracketBelow + bottom;
  const barArea = Math.max(1, bottom - top);
  const w = (width - 2 * pad) / n;
  const gap = w >= 4 * ratio ? Math.max(1, Math.round(w * 0.15)) : 0;
  const scale = barArea / Math.max(1, trace.maxValue);
  const marked = step.positions;
  const highlight = step.exchanged ? colours.exchanged : colours.kept;

  // fillRect, one colour after the other: the rasterizer's fast path (one path of
  // 1000 rectangles took a software canvas over 100 ms a frame).
  const fills = [colours.bar, colours.final, highlight];
  for (let c = 0; c < fills.length; c++) {
    g.fillStyle = fills[c];
    for (let i = 0; i < n; i++) {
      const kind = marked.indexOf(i) >= 0 ? 2 : i >= step.finalFrom && i < step.finalTo ? 1 : 0;
      if (kind === c) {
        const h = Math.max(values[i] > 0 ? ratio : 0, values[i] * scale);
        g.fillRect(pad + i * w, bottom - h, Math.max(w - gap, 0.5), h);
      }
    }
  }
  g.fillStyle = colours.baseline;
  g.fillRect(pad, bottom, width - 2 * pad, Math.max(1, Math.round(ratio)));

  g.fillStyle = colours.text;
  g.textAlign = 'center';
  if (wide) {
    for (let v = 0; v < n; v++) {
      const x = pad + (v + 0.5) * w;
      g.fillText(String(values[v]), x, bottom - Math.max(0, values[v] * scale) - 3 * ratio);
      g.fillText(String(v), x, bottom + font + 2 * ratio);
    }
  }
  const centre = (/** @type {number} */ at) => pad + (at + 0.5) * w;
  if (marked.length === 2) {
    const a = centre(marked[0]);
    const b = centre(marked[1]);
    g.fillStyle = colours.compared;
    g.strokeStyle = colours.compared;
    g.lineWidth = Math.max(1, 1.5 * ratio);
    // ▲ filled (step, or an exchange) or △ hollow (compared, kept); ● the minimum.
    const triangle = (/** @type {number} */ x, /** @type {boolean} */ filled) => {
      g.beginPath();
      g.moveTo(x, markTop);
      g.lineTo(x - size, markTop + 1.6 * size);
      g.lineTo(x + size, markTop + 1.6 * size);
      g.closePath();
      if (filled) {
        g.fill();
      } else {
        g.stroke();
      }
    };
    let label;
    if (step.kind === 'select') {
      triangle(a, true);
      if (marked[1] !== marked[0]) {
        g.beginPath();
        g.arc(b, markTop + 0.8 * size, 0.8 * size, 0, 2 * Math.PI);
        g.fill();
      }
      label = step.exchanged ? `▲ Stelle ${marked[0]} ⇄ ● Minimum an Stelle ${marked[1]}`
        : `▲● Minimum schon an Stelle ${marked[0]}, kein Tausch`;
    } else {
      triangle(a, step.exchanged);
      triangle(b, step.exchanged);
      label = step.exchanged ? '⇄ getauscht' : '= nicht getauscht';
    }
    g.fillStyle = colours.text;
    g.textAlign = 'left';
    const text = g.measureText(label).width;
    const middle = (a + b) / 2;
    const left = Math.min(Math.max(pad, middle - text / 2), width - pad - text);
    g.fillText(label, left, wordLine);
  }
  if (step.finalTo > step.finalFrom) {
    const from = pad + step.finalFrom * w;
    const to = pad + step.finalTo * w - gap;
    const y = bracketLine;
    g.strokeStyle = colours.final;
    g.fillStyle = colours.final;
    g.lineWidth = Math.max(1, 2 * ratio);
    g.beginPath();
    g.moveTo(from, y - 4 * ratio);
    g.lineTo(from, y);
    g.lineTo(to, y);
    g.lineTo(to, y - 4 * ratio);
    g.stroke();
    const word = step.kind === 'sorted' ? 'sortiert' : 'endgültig';
    g.fillStyle = colours.text;
    g.textAlign = 'left';
    const span = g.measureText(word).width;
    const at = Math.min(Math.max(pad, (from + to) / 2 - span / 2), width - pad - span);
    g.fillText(word, at, y + font + ratio);
  }
}

// @ts-check
// The plot "Messreihe" as the text of an SVG, no DOM: the measured points as
// circles, the predictions as crosses, and the fitted power law as a dashed
// curve, on a linear or a logarithmic scale with German axes. The page shows
// it and saves it; its scales turn a point of the picture back into values,
// for the prediction set by a click or a tap.

import { decimal } from './csv.js';

/**
 * @typedef {object} PlotColours
 * @property {string} background
 * @property {string} text
 * @property {string} axis
 * @property {string} point
 * @property {string} predicted
 * @property {string} fit
 */

/**
 * @typedef {object} PlotData
 * @property {{x: number, y: number}[]} points measured
 * @property {{x: number, y: number}[]} predicted
 * @property {{factor: number, exponent: number} | null} curve y = factor · x^exponent, or none
 * @property {string} xLabel
 * @property {string} yLabel
 */

/**
 * @typedef {object} PlotLook
 * @property {'linear' | 'log'} scale
 * @property {number} width in pixels
 * @property {number} height
 * @property {number} font the size of the text, in pixels
 * @property {PlotColours} colours
 */

/** @param {string} text */
function escape(text) {
  return text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');
}

/**
 * Round steps of a linear axis from 0 to past the greatest value.
 * @param {number} greatest
 */
function linearTicks(greatest) {
  const top = greatest > 0 ? greatest * 1.1 : 1;
  const raw = top / 5;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw) ?? 10 * power;
  const ticks = [];
  // Up to the first step at or past the greatest value, so that every point stands inside the axes.
  const steps = Math.max(1, Math.ceil(greatest / step - 1e-9));
  for (let i = 0; i <= steps; i++) {
    ticks.push(i * step);
  }
  return { low: 0, high: ticks[ticks.length - 1], ticks };
}

/**
 * Powers of ten around the values of a logarithmic axis.
 * @param {number[]} values positive
 */
function logTicks(values) {
  const low = values.length ? Math.floor(Math.log10(Math.min(...values))) : 0;
  let high = values.length ? Math.ceil(Math.log10(Math.max(...values))) : 3;
  if (high <= low) {
    high = low + 1;
  }
  const ticks = [];
  for (let power = low; power <= high; power++) {
    ticks.push(10 ** power);
  }
  return { low: 10 ** low, high: 10 ** high, ticks };
}

/** @param {number} value */
function tickText(value) {
  return value >= 1 || value === 0 ? decimal(value, 0) : decimal(value, Math.ceil(-Math.log10(value)));
}

/**
 * The plot's scales: where a value is drawn, and which value a place shows.
 * @param {PlotData} data
 * @param {PlotLook} look
 */
export function plotScales(data, look) {
  const all = [...data.points, ...data.predicted];
  const log = look.scale === 'log';
  const xs = all.map((point) => point.x).filter((value) => !log || value > 0);
  const ys = all.map((point) => point.y).filter((value) => !log || value > 0);
  const xAxis = log ? logTicks(xs) : linearTicks(Math.max(0, ...xs));
  const yAxis = log ? logTicks(ys) : linearTicks(Math.max(0, ...ys));
  const f = look.font;
  const box = { left: 5 * f, right: look.width - 1.5 * f, top: 1.5 * f, bottom: look.height - 3.5 * f };
  const to = (/** @type {number} */ value, /** @type {{low: number, high: number}} */ axis) => (log
    ? (Math.log10(value) - Math.log10(axis.low)) / (Math.log10(axis.high) - Math.log10(axis.low))
    : (value - axis.low) / (axis.high - axis.low));
  const from = (/** @type {number} */ share, /** @type {{low: number, high: number}} */ axis) => (log
    ? 10 ** (Math.log10(axis.low) + share * (Math.log10(axis.high) - Math.log10(axis.low)))
    : axis.low + share * (axis.high - axis.low));
  return {
    box, xAxis, yAxis,
    x: (/** @type {number} */ value) => box.left + to(value, xAxis) * (box.right - box.left),
    y: (/** @type {number} */ value) => box.bottom - to(value, yAxis) * (box.bottom - box.top),
    /** The values at a place of the picture, in its pixels; null outside the axes. */
    valuesAt: (/** @type {number} */ px, /** @type {number} */ py) => {
      const sx = (px - box.left) / (box.right - box.left);
      const sy = (box.bottom - py) / (box.bottom - box.top);
      return sx < 0 || sx > 1 || sy < 0 || sy > 1 ? null : { x: from(sx, xAxis), y: from(sy, yAxis) };
    },
  };
}

/**
 * The SVG's text.
 * @param {PlotData} data
 * @param {PlotLook} look
 * @param {string} title what the picture shows, for its <title>
 */
export function plotSvg(data, look, title) {
  const s = plotScales(data, look);
  const { box } = s;
  const c = look.colours;
  const f = look.font;
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" width="${look.width}" height="${look.height}" `
    + `viewBox="0 0 ${look.width} ${look.height}" font-family="sans-serif" font-size="${f}">`,
  `<title>${escape(title)}</title>`,
  `<rect width="${look.width}" height="${look.height}" fill="${c.background}"/>`];
  const r = (/** @type {number} */ v) => Math.round(v * 10) / 10;
  for (const tick of s.xAxis.ticks) {
    const x = r(s.x(tick));
    parts.push(`<line x1="${x}" y1="${box.top}" x2="${x}" y2="${box.bottom}" stroke="${c.axis}" stroke-opacity="0.3"/>`,
      `<text x="${x}" y="${r(box.bottom + 1.3 * f)}" text-anchor="middle" fill="${c.text}">${tickText(tick)}</text>`);
  }
  for (const tick of s.yAxis.ticks) {
    const y = r(s.y(tick));
    parts.push(`<line x1="${box.left}" y1="${y}" x2="${box.right}" y2="${y}" stroke="${c.axis}" stroke-opacity="0.3"/>`,
      `<text x="${r(box.left - 0.4 * f)}" y="${r(y + 0.35 * f)}" text-anchor="end" fill="${c.text}">${tickText(tick)}</text>`);
  }
  parts.push(`<path d="M${box.left} ${box.top}V${box.bottom}H${box.right}" fill="none" stroke="${c.axis}" stroke-width="1.5"/>`,
    `<text x="${r((box.left + box.right) / 2)}" y="${r(look.height - 0.6 * f)}" text-anchor="middle" fill="${c.text}">`
      + `${escape(data.xLabel)}</text>`,
    `<text transform="translate(${r(1.1 * f)} ${r((box.top + box.bottom) / 2)}) rotate(-90)" text-anchor="middle" `
      + `fill="${c.text}">${escape(data.yLabel)}</text>`);
  const inside = (/** @type {{x: number, y: number}} */ p) => look.scale === 'linear' || (p.x > 0 && p.y > 0);
  if (data.curve !== null) {
    const { factor, exponent } = data.curve;
    const steps = [];
    for (let i = 0; i <= 60; i++) {
      const x = look.scale === 'log'
        ? s.xAxis.low * (s.xAxis.high / s.xAxis.low) ** (i / 60) : s.xAxis.low + (i / 60) * (s.xAxis.high - s.xAxis.low);
      const y = factor * x ** exponent;
      if (x > 0 && y >= s.yAxis.low && y <= s.yAxis.high) {
        steps.push(`${steps.length ? 'L' : 'M'}${r(s.x(x))} ${r(s.y(y))}`);
      }
    }
    parts.push(`<path class="messreihe-kurve" d="${steps.join('')}" fill="none" stroke="${c.fit}" stroke-width="2" `
      + 'stroke-dasharray="8 5"/>');
  }
  const size = 0.45 * f;
  for (const p of data.predicted.filter(inside)) {
    const x = r(s.x(p.x));
    const y = r(s.y(p.y));
    parts.push(`<path class="messreihe-vorhersage" d="M${r(x - size)} ${r(y - size)}L${r(x + size)} ${r(y + size)}`
      + `M${r(x - size)} ${r(y + size)}L${r(x + size)} ${r(y - size)}" stroke="${c.predicted}" stroke-width="3"/>`);
  }
  for (const p of data.points.filter(inside)) {
    parts.push(`<circle class="messreihe-punkt" cx="${r(s.x(p.x))}" cy="${r(s.y(p.y))}" r="${r(size)}" `
      + `fill="${c.point}"/>`);
  }
  parts.push('</svg>');
  return parts.join('');
}

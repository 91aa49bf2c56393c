// @ts-check
// How far apart two colours are for a person of normal vision and for one with
// one of the three common colour-vision deficiencies: the contrast ratio of
// their relative luminances (WCAG 2), the simulation of dichromatic vision by
// Machado, Oliveira and Fernandes (2009) at severity 1.0, and CIEDE2000.
// What the chart's palettes are checked by (palette_test.js).

/** @typedef {[number, number, number]} Triple */

/** The simulation matrices at severity 1.0, applied to linear RGB. */
export const DEFICIENCIES = {
  protanopia: [
    [0.152286, 1.052583, -0.204868],
    [0.114503, 0.786281, 0.099216],
    [-0.003882, -0.048116, 1.051998],
  ],
  deuteranopia: [
    [0.367322, 0.860646, -0.227968],
    [0.280085, 0.672501, 0.047413],
    [-0.011820, 0.042940, 0.968881],
  ],
  tritanopia: [
    [1.255528, -0.076749, -0.178779],
    [-0.078411, 0.930809, 0.147602],
    [0.004733, 0.691367, 0.303900],
  ],
};

/**
 * A colour written #rrggbb as linear RGB, each from 0 to 1.
 * @param {string} hex
 * @returns {Triple}
 */
export function linear(hex) {
  const channel = (/** @type {number} */ at) => {
    const c = parseInt(hex.slice(at, at + 2), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return [channel(1), channel(3), channel(5)];
}

/** @param {Triple} rgb linear RGB */
export function luminance(rgb) {
  return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

/**
 * The contrast ratio of two colours, from 1 to 21.
 * @param {string} a #rrggbb
 * @param {string} b #rrggbb
 */
export function contrast(a, b) {
  const [high, low] = [luminance(linear(a)), luminance(linear(b))].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

/**
 * The colour as seen with a deficiency (linear RGB, clipped to the gamut), or as
 * it is without one.
 * @param {string} hex
 * @param {keyof typeof DEFICIENCIES | 'normal'} vision
 * @returns {Triple}
 */
export function simulate(hex, vision) {
  const rgb = linear(hex);
  if (vision === 'normal') {
    return rgb;
  }
  const m = DEFICIENCIES[vision];
  const row = (/** @type {number[]} */ r) => Math.min(1, Math.max(0, r[0] * rgb[0] + r[1] * rgb[1] + r[2] * rgb[2]));
  return [row(m[0]), row(m[1]), row(m[2])];
}

/**
 * CIELAB (D65) of a colour in linear RGB.
 * @param {Triple} rgb
 * @returns {Triple}
 */
export function lab(rgb) {
  const [r, g, b] = rgb;
  const x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const y = 0.2126729 * r + 0.7151522 * g + 0.072175 * b;
  const z = (0.0193339 * r + 0.119192 * g + 0.9503041 * b) / 1.08883;
  const f = (/** @type {number} */ t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  return [116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))];
}

/**
 * The colour difference CIEDE2000 of two CIELAB colours.
 * @param {Triple} first
 * @param {Triple} second
 */
export function deltaE2000([l1, a1, b1], [l2, a2, b2]) {
  const rad = Math.PI / 180;
  const c1 = Math.hypot(a1, b1);
  const c2 = Math.hypot(a2, b2);
  const cMean7 = ((c1 + c2) / 2) ** 7;
  const g = 0.5 * (1 - Math.sqrt(cMean7 / (cMean7 + 25 ** 7)));
  const p1 = (1 + g) * a1;
  const p2 = (1 + g) * a2;
  const cp1 = Math.hypot(p1, b1);
  const cp2 = Math.hypot(p2, b2);
  const hue = (/** @type {number} */ b, /** @type {number} */ a) => (b === 0 && a === 0 ? 0 : (Math.atan2(b, a) / rad + 360) % 360);
  const h1 = hue(b1, p1);
  const h2 = hue(b2, p2);
  let dh = 0;
  if (cp1 * cp2 !== 0) {
    dh = h2 - h1;
    dh += dh > 180 ? -360 : dh < -180 ? 360 : 0;
  }
  const dL = l2 - l1;
  const dC = cp2 - cp1;
  const dH = 2 * Math.sqrt(cp1 * cp2) * Math.sin((dh / 2) * rad);
  const lMean = (l1 + l2) / 2;
  const cpMean = (cp1 + cp2) / 2;
  let hMean = h1 + h2;
  if (cp1 * cp2 !== 0) {
    hMean = Math.abs(h1 - h2) <= 180 ? hMean / 2 : (hMean + (hMean < 360 ? 360 : -360)) / 2;
  }
  const t = 1 - 0.17 * Math.cos((hMean - 30) * rad) + 0.24 * Math.cos(2 * hMean * rad)
    + 0.32 * Math.cos((3 * hMean + 6) * rad) - 0.2 * Math.cos((4 * hMean - 63) * rad);
  const sL = 1 + (0.015 * (lMean - 50) ** 2) / Math.sqrt(20 + (lMean - 50) ** 2);
  const sC = 1 + 0.045 * cpMean;
  const sH = 1 + 0.015 * cpMean * t;
  const cpMean7 = cpMean ** 7;
  const rT = -2 * Math.sqrt(cpMean7 / (cpMean7 + 25 ** 7)) * Math.sin(60 * Math.exp(-(((hMean - 275) / 25) ** 2)) * rad);
  return Math.sqrt((dL / sL) ** 2 + (dC / sC) ** 2 + (dH / sH) ** 2 + rT * (dC / sC) * (dH / sH));
}

/**
 * How far apart two colours look with the given vision (CIEDE2000).
 * @param {string} a #rrggbb
 * @param {string} b #rrggbb
 * @param {keyof typeof DEFICIENCIES | 'normal'} vision
 */
export function distance(a, b, vision) {
  return deltaE2000(lab(simulate(a, vision)), lab(simulate(b, vision)));
}

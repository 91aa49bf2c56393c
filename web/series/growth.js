// @ts-check
// How a search's time grows with its upper bound, read from the measured
// points: a power law t = a · o^b fitted by least squares to the logarithms
// (a straight line in the log-log plot), said in German as the factor that a
// doubled bound costs, the exponent in words, and how well the points fit it.

import { decimal } from './csv.js';

/**
 * @typedef {object} Growth
 * @property {number} exponent b of t = a · o^b
 * @property {number} factor 2^b: how many times as long a search to twice the bound takes
 * @property {number} fit the coefficient of determination R² of the logarithms (1: on the line)
 * @property {number} points how many points it was fitted to
 */

/**
 * The power law through the points with a positive bound and time, once there
 * are three such at three bounds or more; null before.
 * @param {{upper: number, ms: number}[]} points
 * @returns {Growth | null}
 */
export function fitGrowth(points) {
  const used = points.filter((point) => point.upper > 0 && point.ms > 0);
  if (new Set(used.map((point) => point.upper)).size < 3) {
    return null;
  }
  const n = used.length;
  const xs = used.map((point) => Math.log(point.upper));
  const ys = used.map((point) => Math.log(point.ms));
  const mean = (/** @type {number[]} */ values) => values.reduce((sum, value) => sum + value, 0) / n;
  const mx = mean(xs);
  const my = mean(ys);
  let sxx = 0;
  let sxy = 0;
  let syy = 0;
  for (let i = 0; i < n; i++) {
    const dx = xs[i] - mx;
    const dy = ys[i] - my;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  const exponent = sxy / sxx;
  // Times all alike lie on the flat line; rounding may not push the share past 1.
  const fit = syy > 0 ? Math.min(1, (sxy * sxy) / (sxx * syy)) : 1;
  return { exponent, factor: 2 ** exponent, fit, points: n };
}

/** @param {number} exponent as said, to two places */
function exponentWords(exponent) {
  if (exponent < 0.25) {
    return 'kaum oder gar nicht mit der Obergrenze';
  }
  if (exponent < 0.75) {
    return 'langsamer als die Obergrenze selbst';
  }
  if (exponent < 1.25) {
    return 'etwa im gleichen Maß wie die Obergrenze (linear)';
  }
  if (exponent < 1.75) {
    return 'schneller als linear, aber langsamer als quadratisch';
  }
  if (exponent < 2.25) {
    return 'etwa mit dem Quadrat der Obergrenze (quadratisch)';
  }
  if (exponent < 2.75) {
    return 'schneller als quadratisch, aber langsamer als mit der dritten Potenz';
  }
  return 'etwa mit der dritten Potenz der Obergrenze oder schneller';
}

/** @param {number} fit as said, to three places */
function fitWords(fit) {
  if (fit >= 0.99) {
    return 'Die Punkte liegen sehr nah an dieser Kurve';
  }
  if (fit >= 0.95) {
    return 'Die Punkte liegen nah an dieser Kurve';
  }
  if (fit >= 0.8) {
    return 'Die Punkte liegen nur ungefähr an dieser Kurve';
  }
  return 'Die Punkte streuen weit um diese Kurve, die Schätzung ist unsicher';
}

/**
 * The growth in words, sentence by sentence, or the note of what is missing.
 * @param {{upper: number, ms: number}[]} points
 * @returns {string[]}
 */
export function growthWords(points) {
  const growth = fitGrowth(points);
  if (growth === null) {
    return ['Ab drei Suchen mit verschiedenen Obergrenzen steht hier, wie die Zeit mit der Obergrenze wächst.'];
  }
  // The words judge the figures as they are said, so that the two never disagree.
  const exponent = Math.round(growth.exponent * 100) / 100;
  const fit = Math.round(growth.fit * 1000) / 1000;
  return [
    `Verdoppelt sich die Obergrenze, braucht die Suche etwa ${decimal(growth.factor, 1)}-mal so lange.`,
    `Die Zeit wächst ${exponentWords(exponent)}: wie die Obergrenze hoch ${decimal(exponent, 2)}`
      + ` (ein Potenzgesetz, angepasst an ${growth.points} Punkte).`,
    `${fitWords(fit)} (Bestimmtheitsmaß R² = ${decimal(fit, 3)}).`,
  ];
}

// @ts-check
// The measured series of the page, no DOM: primehunt's searches read from its
// output as it is written, each with the time the page measured and the
// learner's prediction of it, and the sorting programs' times as their own
// timing reports print them (their trace reads them, trace/), run after run;
// and both as the tables of the CSV file.

import { decimal } from './csv.js';

/** @typedef {import('./csv.js').Cell} Cell */
/** @typedef {import('../trace/trace.js').ReportTime} ReportTime */

/**
 * @typedef {object} Prediction
 * @property {number} upper the upper bound the learner expects to search to
 * @property {number} ms the time the learner expects, in milliseconds
 */

/**
 * @typedef {object} SearchPoint one search of primehunt
 * @property {number} number its number in the series, from 1
 * @property {number} lower the bounds as the count line prints them
 * @property {number} upper
 * @property {number} count the count of primes it prints
 * @property {number} ms the time from the read of the upper bound to the write of the count line,
 *   measured by the page (the program prints none)
 * @property {Prediction | null} predicted what the learner expected before it
 */

const COUNT_LINE = /Im Intervall (-?\d+) bis (-?\d+) gibt es (\d+) Primzahlen\./g;

// The count lines are ASCII: a character split between two writes, decoded in halves, never touches one.
const decoder = new TextDecoder();

/** Reads primehunt's count lines from its writes, each with the time that came with the write that ended it. */
export class SearchReader {
  constructor() {
    /** what may still be the beginning of a count line: at most the last 120 characters read */
    this.text = '';
  }

  /**
   * @param {Uint8Array} bytes the next write
   * @param {number | null} sinceRead the worker's milliseconds from the last read to it
   * @returns {{lower: number, upper: number, count: number, ms: number}[]} the searches this write ended
   */
  feed(bytes, sinceRead) {
    const text = this.text + decoder.decode(bytes);
    const found = [];
    // A line of primes can be long: only its end can begin a count line.
    let rest = text.slice(-120);
    for (const match of text.matchAll(COUNT_LINE)) {
      rest = text.slice((match.index ?? 0) + match[0].length).slice(-120);
      if (sinceRead !== null) {
        found.push({ lower: Number(match[1]), upper: Number(match[2]), count: Number(match[3]), ms: sinceRead });
      }
    }
    this.text = rest;
    return found;
  }
}

/**
 * A time in milliseconds as the page says it: three figures, or all before the comma.
 * @param {number} ms
 */
export function msText(ms) {
  return ms <= 0 ? '0' : decimal(ms, Math.max(0, 2 - Math.floor(Math.log10(ms))));
}

/**
 * The verdict on a search that had a prediction, in German.
 * @param {SearchPoint} point
 */
export function verdictWords(point) {
  const predicted = point.predicted;
  if (predicted === null) {
    return '';
  }
  const off = deviation(point);
  const said = `Vorhergesagt: ${msText(predicted.ms)} ms, gemessen: ${msText(point.ms)} ms.`;
  const judged = off === null ? ' Die Suche war zu kurz, um sie zu messen.'
    : off >= 10 ? ` Die Vorhersage lag ${decimal(off, 0)} % zu hoch.`
      : off <= -10 ? ` Die Vorhersage lag ${decimal(-off, 0)} % zu niedrig.`
        : ' Ein Treffer: weniger als 10 % daneben.';
  const bound = predicted.upper === point.upper ? ''
    : ` Sie galt der Obergrenze ${predicted.upper}, gesucht wurde bis ${point.upper}.`;
  return said + judged + bound;
}

/**
 * How far the prediction was off, in per cent of the measured time (positive: too high).
 * @param {SearchPoint} point
 */
export function deviation(point) {
  return point.predicted === null || point.ms <= 0 ? null : ((point.predicted.ms - point.ms) / point.ms) * 100;
}

/** primehunt's searches of the page, and the prediction of the next. */
export class SearchSeries {
  constructor() {
    /** @type {SearchPoint[]} */
    this.points = [];
    /** @type {Prediction | null} */
    this.prediction = null;
  }

  /**
   * @param {{lower: number, upper: number, count: number, ms: number}} search
   * @returns {SearchPoint}
   */
  add(search) {
    const point = { number: this.points.length + 1, ...search, predicted: this.prediction };
    this.prediction = null;
    this.points.push(point);
    return point;
  }

  /** The table of the CSV file. */
  table() {
    return {
      headings: ['Suche', 'Untergrenze', 'Obergrenze', 'Anzahl der Primzahlen', 'Zeit in ms (von der Seite gemessen)',
        'Vorhergesagte Obergrenze', 'Vorhergesagte Zeit in ms', 'Abweichung der Vorhersage in %'],
      rows: this.points.map((point) => /** @type {Cell[]} */ ([point.number, point.lower, point.upper, point.count,
        point.ms, point.predicted?.upper ?? null, point.predicted?.ms ?? null, deviation(point)])),
    };
  }
}

/**
 * @typedef {object} SortRun one run of a sorting program
 * @property {number} number its number in the table, from 1
 * @property {string} program
 * @property {string[]} sorts the names of its sorts, in the order it runs them
 * @property {ReportTime[]} times each sort's time as its report prints it
 */

/** The sorting programs' runs of the page. */
export class SortSeries {
  constructor() {
    /** @type {SortRun[]} */
    this.runs = [];
  }

  /**
   * The run, once all its sorts' reports are printed; else nothing.
   * @param {string} program
   * @param {string[]} sorts
   * @param {ReportTime[]} times the times its trace read (Trace.times)
   * @returns {SortRun | null}
   */
  add(program, sorts, times) {
    if (times.length !== sorts.length) {
      return null;
    }
    const run = { number: this.runs.length + 1, program, sorts, times };
    this.runs.push(run);
    return run;
  }

  /**
   * The first sort's time over the second's, where there are two and the second took time.
   * @param {SortRun} run
   */
  static ratio(run) {
    return run.times.length < 2 || run.times[1].seconds <= 0 ? null : run.times[0].seconds / run.times[1].seconds;
  }

  /**
   * Each program's sorts over its runs: how many, the least, the mean and the greatest time.
   * @returns {{program: string, sort: string, runs: number, least: number, mean: number, greatest: number}[]}
   */
  spread() {
    /** @type {Map<string, {program: string, sort: string, seconds: number[]}>} */
    const groups = new Map();
    for (const run of this.runs) {
      run.sorts.forEach((sort, i) => {
        const key = `${run.program}\n${sort}`;
        const group = groups.get(key) ?? { program: run.program, sort, seconds: [] };
        group.seconds.push(run.times[i].seconds);
        groups.set(key, group);
      });
    }
    return [...groups.values()].map(({ program, sort, seconds }) => ({
      program, sort, runs: seconds.length, least: Math.min(...seconds),
      mean: seconds.reduce((sum, value) => sum + value, 0) / seconds.length, greatest: Math.max(...seconds),
    }));
  }

  /** The table of the CSV file: a row a run, its first sort's time, its second's, and their ratio. */
  table() {
    return {
      headings: ['Lauf', 'Programm', 'Erste Sortierung', 'Zeit in s', 'Zweite Sortierung', 'Zeit in s',
        'Verhältnis erste zu zweiter'],
      rows: this.runs.map((run) => /** @type {Cell[]} */ ([run.number, run.program, run.sorts[0],
        run.times[0].seconds, run.sorts[1] ?? null, run.times[1]?.seconds ?? null, SortSeries.ratio(run)])),
    };
  }
}

// @ts-check
// The trace of swapwatch: after the filled values, per pass one comparison
// line per pair of neighbours, "(j <=> j+1):\ta <=> b" with the two values after
// it, and a footer "p. Durchlauf beendet:\t" with the row, which must show the
// state the comparisons left.

import { Trace } from './base.js';
import { firstDifference, integerIn } from './text.js';

const FOOTER = /^(0|[1-9][0-9]*)\. Durchlauf beendet:\t/;

/** @type {string[]} the start of each comparison line, "(j <=> j+1):\t" */
const comparePrefixes = [];

/**
 * The two values of the comparison line "(j <=> j+1):\ta <=> b" of position
 * j, or null if text is not that line. Read without a regular expression: the
 * 4950 lines of swapwatch are most of what the page reads.
 * @param {string} text
 * @param {number} j
 * @returns {number[] | null}
 */
function parseCompare(text, j) {
  let prefix = comparePrefixes[j];
  if (prefix === undefined) {
    prefix = comparePrefixes[j] = `(${j} <=> ${j + 1}):\t`;
  }
  if (!text.startsWith(prefix)) {
    return null;
  }
  const middle = text.indexOf(' <=> ', prefix.length);
  if (middle < 0) {
    return null;
  }
  const left = integerIn(text, prefix.length, middle);
  const right = integerIn(text, middle + 5, text.length);
  return Number.isNaN(left) || Number.isNaN(right) ? null : [left, right];
}

export class SwapwatchTrace extends Trace {
  /** @param {string} program */
  constructor(program) {
    super(program, 'steps');
    /** @private the pass being read, from 1 */
    this.pass = 0;
    /** @private the left position of the next comparison */
    this.position = 0;
  }

  /**
   * The filled values and one state per comparison.
   * @protected
   * @param {number} size
   */
  statesFor(size) {
    return 1 + (size * (size - 1)) / 2;
  }

  /** @protected */
  filled() {
    this.pass = 1;
    this.position = 0;
    if (this.size > 1) {
      this.blanks(1, this.compare);
    } else {
      this.blankThenReport(true, [], null);
      this.done = true;
    }
  }

  /**
   * A comparison: "(j <=> j+1):\ta <=> b" with the values after it.
   * @private
   * @param {string} text
   */
  compare(text) {
    const j = this.position;
    const printed = parseCompare(text, j);
    if (printed === null) {
      this.unexpected(text, `der Vergleich (${j} <=> ${j + 1}) von Durchlauf ${this.pass}`);
      return;
    }
    const [left, right] = printed;
    const before = this.states[this.states.length - 1];
    let exchanged;
    if (left === before[j] && right === before[j + 1]) {
      exchanged = false;
    } else if (left === before[j + 1] && right === before[j]) {
      exchanged = true;
    } else {
      this.fail(this.lines, `Zeile ${this.lines}: Der Vergleich (${j} <=> ${j + 1}) zeigt ${left} und ${right}, ` +
        `an den beiden Stellen standen aber ${before[j]} und ${before[j + 1]}; das ist weder derselbe Stand noch ein Tausch.`);
      return;
    }
    let state = before;
    if (exchanged) {
      state = this.copy(before);
      state[j] = left;
      state[j + 1] = right;
      this.exchanges++;
    }
    // An unchanged state is shared with the one before; states are never written to.
    this.push({
      kind: 'compare', line: this.lines, text, positions: [j, j + 1], values: printed,
      exchanged, group: this.pass, count: this.states.length, exchanges: this.exchanges,
      finalFrom: this.size - this.pass + 1, finalTo: this.size, confirmed: null,
    }, state);
    this.position++;
    if (this.position === this.size - this.pass) {
      this.blanks(2, this.footer);
    }
  }

  /**
   * The end of a pass: "p. Durchlauf beendet:\t" and the array.
   * @private
   * @param {string} text
   */
  footer(text) {
    const match = FOOTER.exec(text);
    if (match === null || Number(match[1]) !== this.pass) {
      this.unexpected(text, `der Abschluss von Durchlauf ${this.pass}`);
      return;
    }
    const values = this.row(text, match[0].length, `der Abschluss von Durchlauf ${this.pass} mit der Zeile der Werte`);
    if (values === null) {
      return;
    }
    const last = this.states.length - 1;
    const state = this.states[last];
    const differs = firstDifference(values, state);
    if (differs >= 0) {
      this.fail(this.lines, `Zeile ${this.lines}: Die Zeile nach Durchlauf ${this.pass} weicht an Stelle ${differs} ` +
        `von den Vergleichen davor ab: gedruckt ist ${values[differs]}, nach den Vergleichen steht dort ${state[differs]}.`);
      return;
    }
    const step = this.steps[last];
    step.confirmed = { line: this.lines, text };
    // The next pass stops one position earlier: this one is final, and after the
    // last pass the position left over is too.
    step.finalFrom = this.pass === this.size - 1 ? 0 : this.size - this.pass;
    this.boundaries.push(last);
    this.pass++;
    this.position = 0;
    if (this.pass === this.size) {
      this.done = true;
      this.blankThenReport(true, [], null);
    } else {
      this.blanks(1, this.compare);
    }
  }
}

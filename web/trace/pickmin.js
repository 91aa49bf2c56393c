// @ts-check
// The trace of pickmin: after the filled values, per step the search
// "Minimum s: a\tNeues Minimum s: b" and the row after the step's exchange;
// after the last step the sorted row once more.

import { Trace } from './base.js';
import { firstDifference, list } from './text.js';

const MINIMUM = /^Minimum (0|[1-9][0-9]*): (0|-?[1-9][0-9]*)\tNeues Minimum (0|[1-9][0-9]*): (0|-?[1-9][0-9]*)$/;

/** @typedef {{text: string, line: number, value: number, minimum: number}} Selection */

export class PickminTrace extends Trace {
  /** @param {string} program */
  constructor(program) {
    super(program, 'steps');
    /** @private the step being read, from 1 */
    this.step = 0;
    /** @private @type {Selection | null} the search line of the step, until its row is read */
    this.selection = null;
  }

  /**
   * One state per step, the filled values first.
   * @protected
   * @param {number} size
   */
  statesFor(size) {
    return size;
  }

  /** @protected */
  filled() {
    this.step = 1;
    this.blanks(1, this.size > 1 ? this.minimum : this.finalRow);
  }

  /**
   * The search of a step: "Minimum s: a\tNeues Minimum s: b".
   * @private
   * @param {string} text
   */
  minimum(text) {
    const s = this.step;
    const match = MINIMUM.exec(text);
    if (match === null || Number(match[1]) !== s || Number(match[3]) !== s) {
      this.unexpected(text, `die Minimumsuche von Schritt ${s}`);
      return;
    }
    const value = Number(match[2]);
    const before = this.states[this.states.length - 1];
    if (value !== before[s - 1]) {
      this.fail(this.lines, `Zeile ${this.lines}: Schritt ${s} nennt an Stelle ${s - 1} den Wert ${value}, dort steht nach ` +
        `${s === 1 ? 'dem Füllen' : `Schritt ${s - 1}`} aber ${before[s - 1]}.`);
      return;
    }
    this.selection = { text, line: this.lines, value, minimum: Number(match[4]) };
    this.blanks(1, this.selected);
  }

  /**
   * The row after a step: the step's state. The minimum's position is the one
   * that the exchange changed besides the step's own.
   * @private
   * @param {string} text
   */
  selected(text) {
    const s = this.step;
    const at = s - 1;
    const selection = /** @type {Selection} */ (this.selection);
    const values = this.row(text, 0, `die Zeile nach Schritt ${s}`);
    if (values === null) {
      return;
    }
    const before = this.states[this.states.length - 1];
    /** @type {number[]} */
    const changed = [];
    for (let i = 0; i < values.length; i++) {
      if (values[i] !== before[i]) {
        changed.push(i);
      }
    }
    const where = `Zeile ${this.lines}: Die Zeile nach Schritt ${s}`;
    let minimum = at;
    if (changed.length > 2) {
      this.fail(this.lines, `${where} ändert die Stellen ${list(changed)}; ein Tausch ändert nur zwei.`);
      return;
    }
    if (changed.length === 1 || (changed.length === 2 && changed[0] !== at)) {
      this.fail(this.lines, `${where} ändert ${changed.length === 1 ? 'Stelle ' : 'die Stellen '}${list(changed)}, ` +
        `der Schritt füllt aber Stelle ${at}.`);
      return;
    }
    if (changed.length === 2) {
      minimum = changed[1];
      if (values[at] !== before[minimum] || values[minimum] !== before[at]) {
        this.fail(this.lines, `${where} ändert die Stellen ${at} und ${minimum}, tauscht aber nicht ihre Werte ` +
          `${before[at]} und ${before[minimum]}.`);
        return;
      }
    }
    if (values[at] !== selection.minimum) {
      this.fail(this.lines, `${where} bringt an Stelle ${at} den Wert ${values[at]}, die Minimumsuche in Zeile ` +
        `${selection.line} nannte ${selection.minimum}.`);
      return;
    }
    if (minimum !== at) {
      this.exchanges++;
    }
    const last = s === this.size - 1;
    this.push({
      kind: 'select', line: selection.line, text: selection.text, positions: [at, minimum],
      values: [selection.value, selection.minimum], exchanged: minimum !== at, group: s, count: s,
      exchanges: this.exchanges, finalFrom: 0, finalTo: last ? this.size : s,
      confirmed: { line: this.lines, text },
    }, minimum === at ? before : values);
    this.boundaries.push(this.states.length - 1);
    this.selection = null;
    this.step++;
    this.blanks(2, last ? this.finalRow : this.minimum);
  }

  /**
   * The sorted row once more after the last step.
   * @private
   * @param {string} text
   */
  finalRow(text) {
    const values = this.row(text, 0, 'die sortierte Zeile nach dem letzten Schritt');
    if (values === null) {
      return;
    }
    const last = this.states.length - 1;
    const differs = firstDifference(values, this.states[last]);
    if (differs >= 0) {
      this.fail(this.lines, `Zeile ${this.lines}: Die sortierte Zeile am Ende weicht an Stelle ${differs} von der Zeile ` +
        `nach dem letzten Schritt ab: gedruckt ist ${values[differs]}, davor ${this.states[last][differs]}.`);
      return;
    }
    const step = this.steps[last];
    step.finalTo = this.size;
    step.confirmed = { line: this.lines, text };
    this.done = true;
    this.blankThenReport(true, [], null);
  }
}

// @ts-check
// What every trace of a sorting program's output shares: the bytes, in
// whatever pieces the writes arrive, into lines; the rows of numbers checked
// against the filled values; the empty lines between; the timing report at
// the end; and stopping at the first line that does not fit. Each form's own
// lines are read by a subclass (swapwatch.js, pickmin.js, runs.js), which
// says what follows the filled values (filled()) and how many states the
// whole trace has (statesFor()). The reports' times are kept (times), for
// the section "Messreihe" (series/).

import { decode, parseRow, quote } from './text.js';

/** @typedef {import('./trace.js').TraceStep} TraceStep */
/** @typedef {import('./trace.js').TraceError} TraceError */
/** @typedef {import('./trace.js').ReportTime} ReportTime */

const READING = /^-?[0-9]+$/;
const TICKS = /^-?[0-9]+:1000$/;
// The report's time is the figure of its first line "Benoetigte Zeit:"; the long form's second is in whole seconds.
const TIME_LONG = /^Benoetigte Zeit: (\S+) Sekunden$/;
const WHOLE_SECONDS = /^Benoetigte Zeit: \S+ Sekunden$/;
const TIME_SHORT = /^Benoetigte Zeit: (\S+)$/;

export class Trace {
  /**
   * @param {string} program
   * @param {'steps' | 'runs'} form
   */
  constructor(program, form) {
    /** @readonly */
    this.program = program;
    /** @readonly */
    this.form = form;
    /** @type {Int32Array[]} the states of the array, the filled values first */
    this.states = [];
    /** @type {TraceStep[]} steps[k] tells how states[k] came about */
    this.steps = [];
    /** @type {number[]} the states that end a pass (swapwatch), a step (pickmin) or a row; 0 first */
    this.boundaries = [];
    /** @type {TraceError | null} */
    this.error = null;
    /** Whether the trace of the sort is complete: every state is in. */
    this.done = false;
    /** Whether the program's output has ended (end()). */
    this.ended = false;
    /** The complete lines read so far. */
    this.lines = 0;
    /** The number of values of the array, once the filled values are read. */
    this.size = 0;
    /** The greatest value read so far (at least 1). */
    this.maxValue = 1;
    /**
     * Each timing report's time, in the order printed; a line of one is read as
     * soon as it is written, before its line feed: the short report's has none,
     * and the program waits for a key after it.
     * @type {ReportTime[]}
     */
    this.times = [];
    /** The exchanges read so far. @protected */
    this.exchanges = 0;
    /** @protected @type {(text: string) => void} what the next line must be */
    this.expect = this.echo;
    /** @private */
    this.pending = new Uint8Array(256);
    /** @private */
    this.pendingLength = 0;
    /** @private */
    this.blanksLeft = 0;
    /** @private @type {(text: string) => void} */
    this.afterBlanks = this.echo;
    /** @private @type {Array<RegExp | string>} */
    this.reportLines = [];
    /** @private @type {(() => void) | null} */
    this.afterReport = null;
    /** @private the reports begun */
    this.reports = 0;
    /** @private */
    this.pool = new Int32Array(0);
    /** @private */
    this.poolUsed = 0;
  }

  /**
   * The number of states the whole trace has, once the filled values are
   * read (0 before).
   * @returns {number}
   */
  expectedStates() {
    return this.size === 0 ? 0 : this.statesFor(this.size);
  }

  /**
   * The next bytes the program wrote, exactly as written.
   * @param {Uint8Array} bytes
   */
  feed(bytes) {
    let start = 0;
    const length = bytes.length;
    while (start < length && this.error === null) {
      const end = bytes.indexOf(10, start);
      if (end < 0) {
        this.keep(bytes, start, length);
        const wanted = this.reportLines[0];
        if (wanted instanceof RegExp) {
          this.readTime(wanted, decode(this.pending, 0, this.pendingLength));
        }
        return;
      }
      let text;
      if (this.pendingLength > 0) {
        this.keep(bytes, start, end);
        text = decode(this.pending, 0, this.pendingLength);
        this.pendingLength = 0;
      } else {
        text = decode(bytes, start, end);
      }
      start = end + 1;
      this.lines++;
      if (text.length > 0 && text.charCodeAt(text.length - 1) === 13) {
        text = text.slice(0, -1); // a console that ends lines with CR LF
      }
      this.expect(text);
    }
  }

  /**
   * The program's output has ended (it exited or was interrupted). An
   * unfinished trace is reported; the report's last line has no line feed.
   */
  end() {
    if (this.ended) {
      return;
    }
    this.ended = true;
    if (this.error !== null || this.done) {
      return;
    }
    const line = this.lines + 1;
    if (this.pendingLength > 0) {
      const text = decode(this.pending, 0, this.pendingLength);
      this.fail(line, `Die Ausgabe endet mitten in Zeile ${line} (${quote(text)}), bevor die Sortierung fertig gedruckt ist.`);
    } else {
      this.fail(this.lines, `Die Ausgabe endet nach Zeile ${this.lines}, bevor die Sortierung fertig gedruckt ist.`);
    }
  }

  /**
   * The number of states of a whole trace of size values; each form's own.
   * @protected
   * @param {number} size
   * @returns {number}
   */
  statesFor(size) {
    throw new Error(`no count of states for ${this.program} (${size} values)`);
  }

  /**
   * The filled values are read: what follows them is each form's own.
   * @protected
   */
  filled() {
    throw new Error(`no form of output read for ${this.program}`);
  }

  /**
   * The group of the states of the number rows (TraceStep.group).
   * @protected
   * @returns {number}
   */
  rowGroup() {
    return 0;
  }

  /**
   * The filled values: the first state (of each run).
   * @protected
   * @param {string} text
   */
  echo(text) {
    this.size = 0;
    const values = this.row(text, 0, 'die Zeile der gefüllten Werte');
    if (values === null) {
      return;
    }
    this.size = values.length;
    this.pushRow(values, 'echo', text, 0);
    this.boundaries.push(this.states.length - 1);
    this.filled();
  }

  /**
   * A copy of a state, as a view into a shared block: thousands of small
   * arrays of their own would each carry a buffer for the collector to sweep.
   * @protected
   * @param {Int32Array} state
   * @returns {Int32Array}
   */
  copy(state) {
    const n = state.length;
    if (this.poolUsed + n > this.pool.length) {
      this.pool = new Int32Array(Math.max(n, 65536));
      this.poolUsed = 0;
    }
    const made = this.pool.subarray(this.poolUsed, this.poolUsed + n);
    this.poolUsed += n;
    made.set(state);
    return made;
  }

  /**
   * @private
   * @param {Uint8Array} bytes
   * @param {number} from
   * @param {number} to
   */
  keep(bytes, from, to) {
    const needed = this.pendingLength + (to - from);
    if (needed > this.pending.length) {
      const larger = new Uint8Array(Math.max(needed, this.pending.length * 2));
      larger.set(this.pending.subarray(0, this.pendingLength));
      this.pending = larger;
    }
    this.pending.set(bytes.subarray(from, to), this.pendingLength);
    this.pendingLength = needed;
  }

  /**
   * @protected
   * @param {number} line
   * @param {string} message
   */
  fail(line, message) {
    if (this.error === null) {
      this.error = { line, message };
      this.expect = () => {};
    }
  }

  /**
   * @protected
   * @param {string} text
   * @param {string} wanted what the line should have been, in words
   */
  unexpected(text, wanted) {
    this.fail(this.lines, `Zeile ${this.lines} passt nicht zur Ausgabe von ${this.program}: erwartet war ${wanted}, ` +
      `gedruckt ist ${quote(text)}.`);
  }

  /**
   * A row of the array's size at the start of text, or null after the failure.
   * @protected
   * @param {string} text
   * @param {number} from
   * @param {string} wanted
   * @returns {Int32Array | null}
   */
  row(text, from, wanted) {
    const values = parseRow(text, from);
    if (values === null) {
      this.unexpected(text, wanted);
      return null;
    }
    if (this.size !== 0 && values.length !== this.size) {
      this.fail(this.lines, `Zeile ${this.lines} hat ${values.length} Werte, die Zeile der gefüllten Werte hatte ${this.size}.`);
      return null;
    }
    for (let i = 0; i < values.length; i++) {
      if (values[i] > this.maxValue) {
        this.maxValue = values[i];
      }
    }
    return values;
  }

  /**
   * Expects empty lines, then goes on with next.
   * @protected
   * @param {number} count
   * @param {(text: string) => void} next
   */
  blanks(count, next) {
    if (count === 0) {
      this.expect = next;
      return;
    }
    this.blanksLeft = count;
    this.afterBlanks = next;
    this.expect = this.blank;
  }

  /**
   * @private
   * @param {string} text
   */
  blank(text) {
    if (text !== '') {
      this.unexpected(text, 'eine leere Zeile');
      return;
    }
    this.blanksLeft--;
    if (this.blanksLeft === 0) {
      this.expect = this.afterBlanks;
    }
  }

  /**
   * @protected
   * @param {TraceStep} step
   * @param {Int32Array} state
   */
  push(step, state) {
    this.states.push(state);
    this.steps.push(step);
  }

  /**
   * @protected
   * @param {Int32Array} state
   * @param {'echo' | 'sorted'} kind
   * @param {string} text
   * @param {number} final the number of final positions (0 or all)
   */
  pushRow(state, kind, text, final) {
    this.push({
      kind, line: this.lines, text, positions: [], values: [], exchanged: false,
      group: this.rowGroup(), count: 0, exchanges: 0, finalFrom: 0, finalTo: final, confirmed: null,
    }, state);
  }

  /**
   * Expects one empty line, then the timing report.
   * @protected
   * @param {boolean} long the long form (with " Sekunden" and a second figure)
   * @param {string[]} after the empty lines after the report
   * @param {(() => void) | null} next what follows the report, if anything does
   */
  blankThenReport(long, after, next) {
    this.blanks(1, (text) => this.report(text, long, after, next));
  }

  /**
   * The timing report, its lines one after another; the last one has no line
   * feed.
   * @protected
   * @param {string} text the report's first line
   * @param {boolean} long the long form (with " Sekunden" and a second figure)
   * @param {string[]} after the empty lines after the report
   * @param {(() => void) | null} next what follows the report, if anything does
   */
  report(text, long, after, next) {
    this.reportLines = long
      ? [READING, TICKS, '', '', TIME_LONG, '', WHOLE_SECONDS].concat(after)
      : [READING, TICKS, '', '', TIME_SHORT];
    this.afterReport = next;
    this.reports++;
    this.expect = this.reportLine;
    this.reportLine(text);
  }

  /**
   * @private
   * @param {string} text
   */
  reportLine(text) {
    const wanted = this.reportLines.shift();
    const fits = typeof wanted === 'string' ? text === wanted : wanted !== undefined && wanted.test(text);
    if (!fits) {
      this.unexpected(text, wanted === undefined ? 'nichts mehr nach dem Zeitbericht'
        : wanted === '' ? 'eine leere Zeile im Zeitbericht' : 'eine Zeile des Zeitberichts');
      return;
    }
    if (wanted instanceof RegExp) {
      this.readTime(wanted, text);
    }
    if (this.reportLines.length === 0 && this.afterReport !== null) {
      this.afterReport();
    }
  }

  /**
   * The report's time, if the line (or its beginning) is the line of it.
   * @private
   * @param {RegExp} wanted
   * @param {string} text
   */
  readTime(wanted, text) {
    const figure = wanted.exec(text)?.[1];
    if (figure !== undefined) {
      this.times[this.reports - 1] = { printed: figure, seconds: Number(figure) };
    }
  }
}

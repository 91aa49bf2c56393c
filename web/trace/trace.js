// @ts-check
// Reads what a sorting program writes, in whatever pieces the writes arrive,
// back into the states of its array, line by line as printed. It takes every
// value from the printed lines and checks each line against the lines before
// it; it never sorts and never searches, so the picture drawn from it can only
// show what the program printed. Where a line does not fit, it stops with a
// message (German, like the page) and takes nothing more.

/**
 * One state of the array and what the program printed to reach it.
 * @typedef {Object} TraceStep
 * @property {'echo' | 'compare' | 'select' | 'sorted'} kind
 *   echo: the filled values; compare: a comparison line of swapwatch;
 *   select: a step of pickmin; sorted: the sorted row of twinrun or swapclock
 * @property {number} line the number (from 1) of the printed line that gave this state
 * @property {string} text that line as printed, without its line feed
 * @property {number[]} positions swapwatch: the two compared positions; pickmin:
 *   the step's position and the minimum's position (the same one when nothing moved);
 *   otherwise none
 * @property {number[]} values the two values the line prints (swapwatch: after the
 *   comparison; pickmin: the value at the step's position before it and the minimum)
 * @property {boolean} exchanged whether the line changed the array
 * @property {number} group swapwatch: the pass; pickmin: the step; twinrun, swapclock: the run (1 or 2)
 * @property {number} count swapwatch: the comparison's number; pickmin: the step's number;
 *   otherwise 0
 * @property {number} exchanges the exchanges up to and including this state
 * @property {number} finalFrom with finalTo: positions finalFrom to finalTo - 1
 *   hold their final values, as the layout of the trace printed so far proves
 * @property {number} finalTo see finalFrom
 * @property {{line: number, text: string} | null} confirmed the printed row
 *   that showed this very state again, if any
 */

/**
 * @typedef {Object} TraceError
 * @property {number} line the line at which reading stopped
 * @property {string} message what did not fit, in German
 */


/** The programs whose output has states, and the form of each. */
var FORMS = {
  pickmin: 'steps',
  swapwatch: 'steps',
  twinrun: 'runs',
  swapclock: 'runs',
};

var MINIMUM = /^Minimum (0|[1-9][0-9]*): (0|-?[1-9][0-9]*)\tNeues Minimum (0|[1-9][0-9]*): (0|-?[1-9][0-9]*)$/;
var FOOTER = /^(0|[1-9][0-9]*)\. Durchlauf beendet:\t/;
var READING = /^-?[0-9]+$/;
var TICKS = /^-?[0-9]+:1000$/;
var SECONDS_LONG = /^Benoetigte Zeit: \S+ Sekunden$/;
var SECONDS_SHORT = /^Benoetigte Zeit: \S+$/;

/**
 * A whole number as printed (0, 42, -7: no sign on 0, no leading zero) that
 * fits a 32-bit int, in text from position from to position to, or NaN.
 * @param {string} text
 * @param {number} from
 * @param {number} to
 * @returns {number}
 */
function integerIn(text, from, to) {
  var negative = text.charCodeAt(from) === 45;
  var first = negative ? from + 1 : from;
  if (first >= to || to - first > 10 || (text.charCodeAt(first) === 48 && (to - first > 1 || negative))) {
    return NaN;
  }
  var value = 0;
  for (var i = first; i < to; i++) {
    var c = text.charCodeAt(i);
    if (c < 48 || c > 57) {
      return NaN;
    }
    value = value * 10 + (c - 48);
  }
  value = negative ? -value : value;
  return value > 2147483647 || value < -2147483648 ? NaN : value;
}

/**
 * A number row ("7\t42\t93\t"): every value followed by one TAB. Null if
 * the text is not one.
 * @param {string} text
 * @param {number} from where the row begins in text
 * @returns {Int32Array | null}
 */
function parseRow(text, from) {
  var length = text.length;
  if (length <= from || text.charCodeAt(length - 1) !== 9) {
    return null;
  }
  /** @type {number[]} */
  var values = [];
  for (var i = from; i < length;) {
    var tab = text.indexOf('\t', i);
    var value = integerIn(text, i, tab);
    if (value !== value) {
      return null;
    }
    values.push(value);
    i = tab + 1;
  }
  return Int32Array.from(values);
}

/** @type {string[]} the start of each comparison line, "(j <=> j+1):\t" */
var comparePrefixes = [];

/**
 * The two values of the comparison line "(j <=> j+1):\ta <=> b" of position
 * j, or null if text is not that line. Read without a regular expression: the
 * 4950 lines of swapwatch are most of what the page reads.
 * @param {string} text
 * @param {number} j
 * @returns {number[] | null}
 */
function parseCompare(text, j) {
  var prefix = comparePrefixes[j];
  if (prefix === undefined) {
    prefix = comparePrefixes[j] = '(' + j + ' <=> ' + (j + 1) + '):\t';
  }
  if (!text.startsWith(prefix)) {
    return null;
  }
  var middle = text.indexOf(' <=> ', prefix.length);
  if (middle < 0) {
    return null;
  }
  var left = integerIn(text, prefix.length, middle);
  var right = integerIn(text, middle + 5, text.length);
  return left === left && right === right ? [left, right] : null;
}

/**
 * @param {string} text
 * @returns {string} the text as a message quotes it: short, TABs visible
 */
function quote(text) {
  var shown = text.length > 60 ? text.slice(0, 57) + '…' : text;
  return '»' + shown.replace(/\t/g, '⇥') + '«';
}

/**
 * @param {number[]} positions
 * @returns {string} "2", "2 und 5", "2, 5 und 7"
 */
function list(positions) {
  if (positions.length < 2) {
    return String(positions[0]);
  }
  return positions.slice(0, -1).join(', ') + ' und ' + positions[positions.length - 1];
}

/**
 * @param {Int32Array} a
 * @param {Int32Array} b
 * @returns {number} the first position where the two differ, or -1
 */
function firstDifference(a, b) {
  for (var i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) {
      return i;
    }
  }
  return -1;
}

class Trace {
  /**
   * @param {string} program twinrun, pickmin, swapwatch or swapclock
   */
  constructor(program) {
    if (!Object.prototype.hasOwnProperty.call(FORMS, program)) {
      throw new Error('no trace for ' + program);
    }
    /** @readonly */
    this.program = program;
    /** @readonly @type {'steps' | 'runs'} */
    this.form = /** @type {'steps' | 'runs'} */ (FORMS[/** @type {keyof FORMS} */ (program)]);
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
    /** @private */
    this.pending = new Uint8Array(256);
    /** @private */
    this.pendingLength = 0;
    /** @private @type {(text: string) => void} */
    this.expect = this.echo;
    /** @private */
    this.pass = 0;
    /** @private */
    this.position = 0;
    /** @private */
    this.exchanges = 0;
    /** @private */
    this.run = 1;
    /** @private @type {Array<RegExp | string>} */
    this.reportLines = [];
    /** @private @type {(() => void) | null} */
    this.afterReport = null;
    /** @private */
    this.blanksLeft = 0;
    /** @private @type {(text: string) => void} */
    this.afterBlanks = this.echo;
    /** @private @type {{text: string, line: number, value: number, minimum: number} | null} */
    this.selection = null;
    /** @private */
    this.pool = new Int32Array(0);
    /** @private */
    this.poolUsed = 0;
  }

  /**
   * A copy of a state, as a view into a shared block: thousands of small
   * arrays of their own would each carry a buffer for the collector to sweep.
   * @private
   * @param {Int32Array} state
   * @returns {Int32Array}
   */
  copy(state) {
    var n = state.length;
    if (this.poolUsed + n > this.pool.length) {
      this.pool = new Int32Array(Math.max(n, 65536));
      this.poolUsed = 0;
    }
    var made = this.pool.subarray(this.poolUsed, this.poolUsed + n);
    this.poolUsed += n;
    made.set(state);
    return made;
  }

  /**
   * The number of states the whole trace has, once the filled values are
   * read (0 before): for swapwatch the filled values and one state per
   * comparison, for pickmin one per step, for twinrun and swapclock the two
   * rows of each run.
   * @returns {number}
   */
  expectedStates() {
    var n = this.size;
    if (n === 0) {
      return 0;
    }
    switch (this.program) {
      case 'swapwatch':
        return 1 + (n * (n - 1)) / 2;
      case 'pickmin':
        return n;
      case 'twinrun':
        return 4;
      default:
        return 2;
    }
  }

  /**
   * The next bytes the program wrote, exactly as written.
   * @param {Uint8Array} bytes
   */
  feed(bytes) {
    var start = 0;
    var length = bytes.length;
    while (start < length && this.error === null) {
      var end = bytes.indexOf(10, start);
      if (end < 0) {
        this.keep(bytes, start, length);
        return;
      }
      var text;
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
    var line = this.lines + 1;
    if (this.pendingLength > 0) {
      var text = decode(this.pending, 0, this.pendingLength);
      this.fail(line, 'Die Ausgabe endet mitten in Zeile ' + line + ' (' + quote(text) +
        '), bevor die Sortierung fertig gedruckt ist.');
    } else {
      this.fail(this.lines, 'Die Ausgabe endet nach Zeile ' + this.lines +
        ', bevor die Sortierung fertig gedruckt ist.');
    }
  }

  /**
   * @private
   * @param {Uint8Array} bytes
   * @param {number} from
   * @param {number} to
   */
  keep(bytes, from, to) {
    var needed = this.pendingLength + (to - from);
    if (needed > this.pending.length) {
      var larger = new Uint8Array(Math.max(needed, this.pending.length * 2));
      larger.set(this.pending.subarray(0, this.pendingLength));
      this.pending = larger;
    }
    this.pending.set(bytes.subarray(from, to), this.pendingLength);
    this.pendingLength = needed;
  }

  /**
   * @private
   * @param {number} line
   * @param {string} message
   */
  fail(line, message) {
    if (this.error === null) {
      this.error = { line: line, message: message };
      this.expect = function () {};
    }
  }

  /**
   * @private
   * @param {string} text
   * @param {string} wanted what the line should have been, in words
   */
  unexpected(text, wanted) {
    this.fail(this.lines, 'Zeile ' + this.lines + ' passt nicht zur Ausgabe von ' + this.program +
      ': erwartet war ' + wanted + ', gedruckt ist ' + quote(text) + '.');
  }

  /**
   * A row of the array's size at the start of text, or null after the failure.
   * @private
   * @param {string} text
   * @param {number} from
   * @param {string} wanted
   * @returns {Int32Array | null}
   */
  row(text, from, wanted) {
    var values = parseRow(text, from);
    if (values === null) {
      this.unexpected(text, wanted);
      return null;
    }
    if (this.size !== 0 && values.length !== this.size) {
      this.fail(this.lines, 'Zeile ' + this.lines + ' hat ' + values.length + ' Werte, die Zeile der ' +
        'gefüllten Werte hatte ' + this.size + '.');
      return null;
    }
    for (var i = 0; i < values.length; i++) {
      if (values[i] > this.maxValue) {
        this.maxValue = values[i];
      }
    }
    return values;
  }

  /**
   * Expects empty lines, then goes on with next.
   * @private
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
   * @private
   * @param {TraceStep} step
   * @param {Int32Array} state
   */
  push(step, state) {
    this.states.push(state);
    this.steps.push(step);
  }

  /**
   * @private
   * @param {Int32Array} state
   * @param {'echo' | 'sorted'} kind
   * @param {string} text
   * @param {number} final the number of final positions (0 or all)
   */
  pushRow(state, kind, text, final) {
    this.push({
      kind: kind, line: this.lines, text: text, positions: [], values: [], exchanged: false,
      group: this.form === 'runs' ? this.run : 0, count: 0, exchanges: 0,
      finalFrom: 0, finalTo: final, confirmed: null,
    }, state);
  }

  /**
   * The filled values: the first state (of each run).
   * @private
   * @param {string} text
   */
  echo(text) {
    this.size = 0;
    var values = this.row(text, 0, 'die Zeile der gefüllten Werte');
    if (values === null) {
      return;
    }
    this.size = values.length;
    this.pushRow(values, 'echo', text, 0);
    this.boundaries.push(this.states.length - 1);
    var self = this;
    switch (this.program) {
      case 'swapwatch':
        this.pass = 1;
        this.position = 0;
        this.blanks(1, this.size > 1 ? this.compare : function (t) {
          self.report(t, true, []);
        });
        if (this.size === 1) {
          this.done = true;
        }
        break;
      case 'pickmin':
        this.pass = 1;
        this.blanks(1, this.size > 1 ? this.minimum : this.finalRow);
        break;
      case 'twinrun':
        this.blanks(this.run === 1 ? 0 : 1, this.sorted);
        break;
      default:
        this.expect = this.sorted;
    }
  }

  /**
   * A comparison of swapwatch: "(j <=> j+1):\ta <=> b" with the values after it.
   * @private
   * @param {string} text
   */
  compare(text) {
    var j = this.position;
    var printed = parseCompare(text, j);
    if (printed === null) {
      this.unexpected(text, 'der Vergleich (' + j + ' <=> ' + (j + 1) + ') von Durchlauf ' + this.pass);
      return;
    }
    var left = printed[0];
    var right = printed[1];
    var before = this.states[this.states.length - 1];
    var exchanged;
    if (left === before[j] && right === before[j + 1]) {
      exchanged = false;
    } else if (left === before[j + 1] && right === before[j]) {
      exchanged = true;
    } else {
      this.fail(this.lines, 'Zeile ' + this.lines + ': Der Vergleich (' + j + ' <=> ' + (j + 1) + ') zeigt ' +
        left + ' und ' + right + ', an den beiden Stellen standen aber ' + before[j] + ' und ' + before[j + 1] +
        '; das ist weder derselbe Stand noch ein Tausch.');
      return;
    }
    if (left > this.maxValue) {
      this.maxValue = left;
    }
    if (right > this.maxValue) {
      this.maxValue = right;
    }
    var state = before;
    if (exchanged) {
      state = this.copy(before);
      state[j] = left;
      state[j + 1] = right;
      this.exchanges++;
    }
    // An unchanged state is shared with the one before; states are never written to.
    this.push({
      kind: 'compare', line: this.lines, text: text, positions: [j, j + 1], values: printed,
      exchanged: exchanged, group: this.pass, count: this.states.length, exchanges: this.exchanges,
      finalFrom: this.size - this.pass + 1, finalTo: this.size, confirmed: null,
    }, state);
    this.position++;
    if (this.position === this.size - this.pass) {
      this.blanks(2, this.footer);
    }
  }

  /**
   * The end of a pass of swapwatch: "p. Durchlauf beendet:\t" and the array.
   * @private
   * @param {string} text
   */
  footer(text) {
    var match = FOOTER.exec(text);
    if (match === null || Number(match[1]) !== this.pass) {
      this.unexpected(text, 'der Abschluss von Durchlauf ' + this.pass);
      return;
    }
    var values = this.row(text, match[0].length, 'der Abschluss von Durchlauf ' + this.pass + ' mit der Zeile der Werte');
    if (values === null) {
      return;
    }
    var last = this.states.length - 1;
    var state = this.states[last];
    var differs = firstDifference(values, state);
    if (differs >= 0) {
      this.fail(this.lines, 'Zeile ' + this.lines + ': Die Zeile nach Durchlauf ' + this.pass +
        ' weicht an Stelle ' + differs + ' von den Vergleichen davor ab: gedruckt ist ' + values[differs] +
        ', nach den Vergleichen steht dort ' + state[differs] + '.');
      return;
    }
    var step = this.steps[last];
    step.confirmed = { line: this.lines, text: text };
    // The next pass stops one position earlier: this one is final, and after the
    // last pass the position left over is too.
    step.finalFrom = this.pass === this.size - 1 ? 0 : this.size - this.pass;
    this.boundaries.push(last);
    this.pass++;
    this.position = 0;
    if (this.pass === this.size) {
      this.done = true;
      var self = this;
      this.blanks(1, function (t) {
        self.report(t, true, []);
      });
    } else {
      this.blanks(1, this.compare);
    }
  }

  /**
   * The search of a step of pickmin: "Minimum s: a\tNeues Minimum s: b".
   * @private
   * @param {string} text
   */
  minimum(text) {
    var s = this.pass;
    var match = MINIMUM.exec(text);
    if (match === null || Number(match[1]) !== s || Number(match[3]) !== s) {
      this.unexpected(text, 'die Minimumsuche von Schritt ' + s);
      return;
    }
    var value = Number(match[2]);
    var before = this.states[this.states.length - 1];
    if (value !== before[s - 1]) {
      this.fail(this.lines, 'Zeile ' + this.lines + ': Schritt ' + s + ' nennt an Stelle ' + (s - 1) +
        ' den Wert ' + value + ', dort steht nach ' + (s === 1 ? 'dem Füllen' : 'Schritt ' + (s - 1)) +
        ' aber ' + before[s - 1] + '.');
      return;
    }
    this.selection = { text: text, line: this.lines, value: value, minimum: Number(match[4]) };
    this.blanks(1, this.selected);
  }

  /**
   * The row after a step of pickmin: the step's state. The minimum's position
   * is the one that the exchange changed besides the step's own.
   * @private
   * @param {string} text
   */
  selected(text) {
    var s = this.pass;
    var at = s - 1;
    var selection = /** @type {{text: string, line: number, value: number, minimum: number}} */ (this.selection);
    var values = this.row(text, 0, 'die Zeile nach Schritt ' + s);
    if (values === null) {
      return;
    }
    var before = this.states[this.states.length - 1];
    /** @type {number[]} */
    var changed = [];
    for (var i = 0; i < values.length; i++) {
      if (values[i] !== before[i]) {
        changed.push(i);
      }
    }
    var where = 'Zeile ' + this.lines + ': Die Zeile nach Schritt ' + s;
    var minimum = at;
    if (changed.length > 2) {
      this.fail(this.lines, where + ' ändert die Stellen ' + list(changed) + '; ein Tausch ändert nur zwei.');
      return;
    }
    if (changed.length === 1 || (changed.length === 2 && changed[0] !== at)) {
      this.fail(this.lines, where + ' ändert ' + (changed.length === 1 ? 'Stelle ' : 'die Stellen ') +
        list(changed) + ', der Schritt füllt aber Stelle ' + at + '.');
      return;
    }
    if (changed.length === 2) {
      minimum = changed[1];
      if (values[at] !== before[minimum] || values[minimum] !== before[at]) {
        this.fail(this.lines, where + ' ändert die Stellen ' + at + ' und ' + minimum +
          ', tauscht aber nicht ihre Werte ' + before[at] + ' und ' + before[minimum] + '.');
        return;
      }
    }
    if (values[at] !== selection.minimum) {
      this.fail(this.lines, where + ' bringt an Stelle ' + at + ' den Wert ' + values[at] +
        ', die Minimumsuche in Zeile ' + selection.line + ' nannte ' + selection.minimum + '.');
      return;
    }
    if (minimum !== at) {
      this.exchanges++;
    }
    var last = s === this.size - 1;
    this.push({
      kind: 'select', line: selection.line, text: selection.text, positions: [at, minimum],
      values: [selection.value, selection.minimum], exchanged: minimum !== at, group: s, count: s,
      exchanges: this.exchanges, finalFrom: 0, finalTo: last ? this.size : s,
      confirmed: { line: this.lines, text: text },
    }, minimum === at ? before : values);
    this.boundaries.push(this.states.length - 1);
    this.selection = null;
    this.pass++;
    this.blanks(2, last ? this.finalRow : this.minimum);
  }

  /**
   * pickmin's sorted row once more after the last step.
   * @private
   * @param {string} text
   */
  finalRow(text) {
    var values = this.row(text, 0, 'die sortierte Zeile nach dem letzten Schritt');
    if (values === null) {
      return;
    }
    var last = this.states.length - 1;
    var differs = firstDifference(values, this.states[last]);
    if (differs >= 0) {
      this.fail(this.lines, 'Zeile ' + this.lines + ': Die sortierte Zeile am Ende weicht an Stelle ' + differs +
        ' von der Zeile nach dem letzten Schritt ab: gedruckt ist ' + values[differs] + ', davor ' +
        this.states[last][differs] + '.');
      return;
    }
    var step = this.steps[last];
    step.finalTo = this.size;
    step.confirmed = { line: this.lines, text: text };
    this.done = true;
    var self = this;
    this.blanks(1, function (t) {
      self.report(t, true, []);
    });
  }

  /**
   * The sorted row of twinrun or swapclock.
   * @private
   * @param {string} text
   */
  sorted(text) {
    var values = this.row(text, 0, 'die sortierte Zeile');
    if (values === null) {
      return;
    }
    this.pushRow(values, 'sorted', text, values.length);
    this.boundaries.push(this.states.length - 1);
    var self = this;
    var second = this.program === 'twinrun' && this.run === 1;
    if (!second) {
      this.done = true;
    }
    this.blanks(1, function (t) {
      // The first report of twinrun ends with three line feeds before the second echo.
      self.report(t, self.program !== 'swapclock', second ? ['', ''] : []);
    });
  }

  /**
   * The timing report, its lines one after another; the last one has no line
   * feed. After the first report of twinrun its second run follows.
   * @private
   * @param {string} text the report's first line
   * @param {boolean} long the long form (with " Sekunden" and a second figure)
   * @param {string[]} after the empty lines after the report
   */
  report(text, long, after) {
    this.reportLines = long
      ? [READING, TICKS, '', '', SECONDS_LONG, '', SECONDS_LONG].concat(after)
      : [READING, TICKS, '', '', SECONDS_SHORT];
    var self = this;
    this.afterReport = after.length > 0 ? function () {
      self.run++;
      self.expect = self.echo;
    } : null;
    this.expect = this.reportLine;
    this.reportLine(text);
  }

  /**
   * @private
   * @param {string} text
   */
  reportLine(text) {
    var wanted = this.reportLines.shift();
    var fits = typeof wanted === 'string' ? text === wanted : wanted !== undefined && wanted.test(text);
    if (!fits) {
      this.unexpected(text, wanted === undefined ? 'nichts mehr nach dem Zeitbericht'
        : wanted === '' ? 'eine leere Zeile im Zeitbericht' : 'eine Zeile des Zeitberichts');
      return;
    }
    if (this.reportLines.length === 0 && this.afterReport !== null) {
      this.afterReport();
    }
  }
}

/**
 * ASCII bytes as a string (every byte one character).
 * @param {Uint8Array} bytes
 * @param {number} from
 * @param {number} to
 * @returns {string}
 */
function decode(bytes, from, to) {
  var text = '';
  for (var at = from; at < to; at += 8192) {
    var piece = bytes.subarray(at, Math.min(to, at + 8192));
    text += String.fromCharCode.apply(null, /** @type {number[]} */ (/** @type {unknown} */ (piece)));
  }
  return text;
}

/** The programs that have a chart. */
export const programs = Object.keys(FORMS);

/**
 * A reader of one run's output.
 * @param {string} program twinrun, pickmin, swapwatch or swapclock
 * @returns {Trace}
 */
export function create(program) {
  return new Trace(program);
}

export { Trace, parseRow };

// @ts-check
// The text of the sorting programs' lines, read without state: bytes into a
// line, a whole number, a number row, and the quoting of a line in a message.

/**
 * ASCII bytes as a string (every byte one character).
 * @param {Uint8Array} bytes
 * @param {number} from
 * @param {number} to
 * @returns {string}
 */
export function decode(bytes, from, to) {
  let text = '';
  for (let at = from; at < to; at += 8192) {
    const piece = bytes.subarray(at, Math.min(to, at + 8192));
    text += String.fromCharCode.apply(null, /** @type {number[]} */ (/** @type {unknown} */ (piece)));
  }
  return text;
}

/**
 * A whole number as printed (0, 42, -7: no sign on 0, no leading zero) that
 * fits a 32-bit int, in text from position from to position to, or NaN.
 * @param {string} text
 * @param {number} from
 * @param {number} to
 * @returns {number}
 */
export function integerIn(text, from, to) {
  const negative = text.charCodeAt(from) === 45;
  const first = negative ? from + 1 : from;
  if (first >= to || to - first > 10 || (text.charCodeAt(first) === 48 && (to - first > 1 || negative))) {
    return NaN;
  }
  let value = 0;
  for (let i = first; i < to; i++) {
    const c = text.charCodeAt(i);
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
export function parseRow(text, from) {
  const length = text.length;
  if (length <= from || text.charCodeAt(length - 1) !== 9) {
    return null;
  }
  /** @type {number[]} */
  const values = [];
  for (let i = from; i < length;) {
    const tab = text.indexOf('\t', i);
    const value = integerIn(text, i, tab);
    if (Number.isNaN(value)) {
      return null;
    }
    values.push(value);
    i = tab + 1;
  }
  return Int32Array.from(values);
}

/**
 * @param {Int32Array} a
 * @param {Int32Array} b
 * @returns {number} the first of a's positions where b differs from it, or -1
 */
export function firstDifference(a, b) {
  for (let i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) {
      return i;
    }
  }
  return -1;
}

/**
 * @param {string} text
 * @returns {string} the text as a message quotes it: short, TABs visible
 */
export function quote(text) {
  const shown = text.length > 60 ? `${text.slice(0, 57)}…` : text;
  return `»${shown.replace(/\t/g, '⇥')}«`;
}

/**
 * @param {number[]} positions
 * @returns {string} "2", "2 und 5", "2, 5 und 7"
 */
export function list(positions) {
  if (positions.length < 2) {
    return String(positions[0]);
  }
  return `${positions.slice(0, -1).join(', ')} und ${positions[positions.length - 1]}`;
}

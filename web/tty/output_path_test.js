// The output processing in front of the terminal: \n as \r\n, a TAB as blanks to
// the next multiple of 8 columns (wrapping as its blanks would), and the column
// that the line discipline counts from.
// Usage: node --test web/tty/output_path_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { OutputPath } from './output_path.js';

/**
 * @param {string} written what the program or the echo writes
 * @param {number} columns the terminal's width
 * @param {string} shown what the terminal is sent
 * @param {number} column where the cursor then stands (columns: the next character wraps)
 */
function check(written, columns, shown, column) {
  /** @type {Uint8Array[]} */
  const pieces = [];
  const output = new OutputPath((bytes) => pieces.push(bytes), columns);
  output.putAll(new TextEncoder().encode(written));
  output.flush();
  assert.equal(Buffer.concat(pieces).toString('utf8'), shown, JSON.stringify(written));
  assert.equal(output.column, column, JSON.stringify(written));
}

test('a newline as \\r\\n, a TAB as blanks, the column counted by character', () => {
  check('ab\ncd\n', 80, 'ab\r\ncd\r\n', 0);
  check('a\tb', 80, 'a       b', 9);
  check('\t\t', 80, ' '.repeat(16), 16);
  check('Grüße\t', 80, 'Grüße   ', 8);
  check('ab\r', 80, 'ab\r', 0);
  check('ab\b\b\b', 80, 'ab\b\b\b', 0);
  check('a b\t', 80, 'a b     ', 8);
  // A control byte but those above takes no column, DEL neither.
  check('ab\x07\x1b\x7f\t', 80, 'ab\x07\x1b\x7f      ', 8);
});

test('at the last column the next character wraps, a TAB with all its blanks', () => {
  check('abcdefghijklmnop', 16, 'abcdefghijklmnop', 16);
  check('abcdefghijklmnopq', 16, 'abcdefghijklmnopq', 1);
  check('abcdefghijklmno\t', 16, 'abcdefghijklmno ', 16);
  check('abcdefghijklmnop\t', 16, `abcdefghijklmnop${' '.repeat(8)}`, 8);
  // A backspace at the wrap column goes back one column, as Linux counts: a TAB then fills one.
  check('abcdefghijklmnop\b', 16, 'abcdefghijklmnop\b', 15);
  check('abcdefghijklmnop\b\t', 16, 'abcdefghijklmnop\b ', 16);
  // At the start of a row the line wrapped into, back to the row before, as Linux counts
  // (a terminal's cursor stays), however it wrapped and however often; not beyond the line's start.
  check('abcdefghijklmnopq\b\b', 16, 'abcdefghijklmnopq\b\b', 15);
  check('abcdefghijklmnop\t\b\b\b\b\b\b\b\b\b', 16, `abcdefghijklmnop${' '.repeat(8)}${'\b'.repeat(9)}`, 15);
  check(`${'a'.repeat(33)}${'\b'.repeat(18)}`, 16, `${'a'.repeat(33)}${'\b'.repeat(18)}`, 15);
  check(`${'a'.repeat(17)}${'\b'.repeat(18)}`, 16, `${'a'.repeat(17)}${'\b'.repeat(18)}`, 0);
  check('abcdefghijklmnopq\r\b', 16, 'abcdefghijklmnopq\r\b', 0);
  check('abcdefghijklmnopq\n\b', 16, 'abcdefghijklmnopq\r\n\b', 0);
  // On a width that is no multiple of 8, the wrapped TAB's blanks count from the next row's start.
  check('abcdefghijklmnopqrst\t', 20, `abcdefghijklmnopqrst${' '.repeat(8)}`, 8);
});

test('home: the start of an empty screen, no row before it to go back to', () => {
  const output = new OutputPath(() => {}, 16);
  output.putAll(new TextEncoder().encode('abcdefghijklmnopq'));
  output.home();
  assert.equal(output.column, 0);
  output.put(0x08);
  assert.equal(output.column, 0);
});

test('a flush hands the terminal pieces of at most 1 KiB, nothing when there is nothing', () => {
  /** @type {number[]} */
  const lengths = [];
  const output = new OutputPath((bytes) => lengths.push(bytes.length), 80);
  output.flush();
  output.putAll(new Uint8Array(40000).fill(0x61));
  output.flush();
  assert.deepEqual(lengths, [...new Array(39).fill(1024), 64]);
  lengths.length = 0;
  output.putAll(new Uint8Array(32768).fill(0x61));
  output.flush();
  assert.deepEqual(lengths, new Array(32).fill(1024));
});

test('with larger pieces allowed, a flood\'s pieces grow sixteenfold up to the largest, on into the next flush, until the terminal caught up', () => {
  /** @type {number[]} */
  const lengths = [];
  const output = new OutputPath((bytes) => lengths.push(bytes.length), 80, 65536);
  output.putAll(new Uint8Array(100000).fill(0x61));
  output.flush();
  assert.deepEqual(lengths, [1024, 16384, 65536, 17056]);
  lengths.length = 0;
  output.putAll(new Uint8Array(70000).fill(0x61));
  output.flush();
  assert.deepEqual(lengths, [65536, 4464]);
  lengths.length = 0;
  output.caughtUp();
  output.putAll(new Uint8Array(3000).fill(0x61));
  output.flush();
  assert.deepEqual(lengths, [1024, 1976]);
});

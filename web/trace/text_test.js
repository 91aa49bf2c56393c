// The text of the programs' lines as every trace takes it: whole numbers as
// printed within a 32-bit int, number rows, and a line quoted in a message.
// Usage: node --test web/trace/text_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { firstDifference, integerIn, list, parseRow, quote } from './text.js';

test('a whole number as the programs print it, in a 32-bit int', () => {
  /** @type {[string, number][]} */
  const table = [
    ['0', 0], ['7', 7], ['-7', -7], ['1000', 1000],
    ['2147483647', 2147483647], ['-2147483648', -2147483648],
    ['2147483648', NaN], ['-2147483649', NaN], ['99999999999', NaN], ['10000000000', NaN],
    ['-0', NaN], ['007', NaN], ['-07', NaN], ['', NaN], ['-', NaN], ['+7', NaN], ['7 ', NaN], ['1e3', NaN],
  ];
  for (const [printed, value] of table) {
    // Read from the middle of a line, as the traces do.
    assert.equal(integerIn(`(${printed})`, 1, printed.length + 1), value, `»${printed}«`);
  }
});

test('a number row: every value followed by one TAB', () => {
  /** @type {[string, number, number[] | null][]} */
  const table = [
    ['7\t42\t-3\t', 0, [7, 42, -3]],
    ['1. Durchlauf beendet:\t5\t6\t', 22, [5, 6]],
    ['1. Durchlauf beendet:\t', 22, null],
    ['0\t', 0, [0]],
    ['7\t42', 0, null],
    ['7\t\t42\t', 0, null],
    ['7\t042\t', 0, null],
    ['7\t2147483648\t', 0, null],
    ['', 0, null],
    ['\t', 0, null],
  ];
  for (const [line, from, values] of table) {
    const row = parseRow(line, from);
    assert.deepEqual(row && [...row], values, JSON.stringify(line));
  }
});

test('the first position where a row differs from another, among the first row\'s positions', () => {
  /** @type {[number[], number[], number][]} */
  const table = [
    [[7, 42, -3], [7, 42, -3], -1], [[7, 42, -3], [8, 42, -3], 0], [[7, 42, -3], [7, 42, 3], 2], [[], [], -1],
    // A second row longer than the first differs in none of the first row's positions.
    [[1], [1, 2], -1],
  ];
  for (const [a, b, at] of table) {
    assert.equal(firstDifference(Int32Array.from(a), Int32Array.from(b)), at, `${a} and ${b}`);
  }
});

test('positions in a message: one, two joined by und, more with commas before', () => {
  /** @type {[number[], string][]} */
  const table = [[[2], '2'], [[2, 5], '2 und 5'], [[2, 5, 7], '2, 5 und 7'], [[0, 1, 2, 3], '0, 1, 2 und 3']];
  for (const [positions, words] of table) {
    assert.equal(list(positions), words, JSON.stringify(positions));
  }
});

test('a line in a message: TABs shown, long lines cut', () => {
  assert.equal(quote('(0 <=> 1):\t3 <=> 1'), '»(0 <=> 1):⇥3 <=> 1«');
  assert.equal(quote('x'.repeat(60)), `»${'x'.repeat(60)}«`);
  assert.equal(quote('x'.repeat(61)), `»${'x'.repeat(57)}…«`);
});

// What the parser's tests share: the programs' real output (testdata/, made by
// the native programs), a trace fed in pieces, where two traces differ, and
// the check of a case whose output does not fit.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import * as AlgodemosTrace from './trace.js';

/** @typedef {import('./trace.js').Trace} Trace */

export const fixture = (/** @type {string} */ name) =>
  new Uint8Array(readFileSync(new URL(`../testdata/${name}.out`, import.meta.url)));
export const bytes = (/** @type {string} */ text) => new Uint8Array(Buffer.from(text, 'latin1'));
export const text = (/** @type {Uint8Array} */ data) => Buffer.from(data).toString('latin1');

/**
 * The trace of the bytes, fed in the pieces between the cuts.
 * @param {string} program
 * @param {Uint8Array} data
 * @param {number[]} [cuts]
 */
export function parse(program, data, cuts = []) {
  const trace = AlgodemosTrace.create(program);
  let from = 0;
  for (const cut of [...cuts, data.length]) {
    trace.feed(data.subarray(from, cut));
    from = cut;
  }
  trace.end();
  return trace;
}

/**
 * Where two traces differ, or null.
 * @param {Trace} a
 * @param {Trace} b
 */
export function difference(a, b) {
  for (const key of /** @type {const} */ (['done', 'lines', 'size'])) {
    if (a[key] !== b[key]) {
      return `${key}: ${a[key]} and ${b[key]}`;
    }
  }
  if (JSON.stringify(a.error) !== JSON.stringify(b.error)) {
    return `error: ${JSON.stringify(a.error)} and ${JSON.stringify(b.error)}`;
  }
  if (JSON.stringify(a.times) !== JSON.stringify(b.times)) {
    return `times: ${JSON.stringify(a.times)} and ${JSON.stringify(b.times)}`;
  }
  if (a.states.length !== b.states.length || a.boundaries.join() !== b.boundaries.join()) {
    return `${a.states.length} and ${b.states.length} states`;
  }
  /** @type {(x: Int32Array | number[], y: Int32Array | number[]) => boolean} */
  const same = (x, y) => x.length === y.length && x.every((v, i) => v === y[i]);
  for (let k = 0; k < a.states.length; k++) {
    const [x, y] = [a.steps[k], b.steps[k]];
    if (!same(a.states[k], b.states[k]) || !same(x.positions, y.positions) || !same(x.values, y.values) ||
        x.kind !== y.kind || x.line !== y.line || x.text !== y.text || x.exchanged !== y.exchanged ||
        x.group !== y.group || x.count !== y.count || x.exchanges !== y.exchanges ||
        x.finalFrom !== y.finalFrom || x.finalTo !== y.finalTo ||
        x.confirmed?.line !== y.confirmed?.line || x.confirmed?.text !== y.confirmed?.text) {
      return `state ${k}: ${JSON.stringify([...a.states[k]])} ${JSON.stringify(x)} and ` +
        `${JSON.stringify([...b.states[k]])} ${JSON.stringify(y)}`;
    }
  }
  return null;
}

/** A number row as the programs print it. */
export const row = (/** @type {number[]} */ values) => values.map((v) => `${v}\t`).join('');
/** The lines of a fixture, read here by plain splitting, apart from the parser. */
export const linesOf = (/** @type {string} */ name) => text(fixture(name)).split('\n');
export const values = (/** @type {string} */ line) => line.slice(0, -1).split('\t').map(Number);
/** The number (from 1) of the line that holds position index of all. */
export const lineOf = (/** @type {string} */ all, /** @type {number} */ index) => all.slice(0, index).split('\n').length;

/**
 * The cases of edited output (of the programs' output in originals), each
 * checked in a test of its own: the error names the line, and nothing is read
 * after it.
 * @param {Record<string, string>} originals
 * @param {{name: string, program: string, output: string, line: number, message: RegExp, states: number}[]} table
 */
export function testStops(originals, table) {
  for (const { name, program, output, line, message, states } of table) {
    test(`${program}: ${name}`, () => {
      assert.notEqual(output, originals[program], 'the case edits the output');
      const trace = parse(program, bytes(output));
      assert.ok(trace.error, 'an error is reported');
      assert.match(trace.error.message, message);
      assert.equal(trace.error.line, line);
      assert.ok(trace.error.message.includes(`Zeile ${line}`), trace.error.message);
      assert.equal(trace.states.length, states, 'no state after the line that did not fit');
      assert.equal(trace.done, false);
      const [more, lines] = [trace.states.length, trace.lines];
      trace.feed(bytes('(0 <=> 1):\t1 <=> 2\n'));
      assert.equal(trace.states.length, more, 'nothing is read after the error');
      assert.equal(trace.lines, lines, 'no line is counted after the error');
    });
  }
}

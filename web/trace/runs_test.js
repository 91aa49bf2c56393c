// The trace of twinrun and swapclock on their real output (testdata/) and on
// traces written by hand: the filled values and the sorted row of each run,
// and the time of each timing report.
// Usage: node --test web/trace/runs_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import * as AlgodemosTrace from './trace.js';
import { bytes, linesOf, fixture, parse, row, text, values } from './testing.mjs';

test('twinrun and swapclock: the echo and the sorted row of each run', () => {
  /** @type {[string, [number, string, number][]][]} */
  const table = [
    ['twinrun', [[0, 'echo', 1], [1, 'sorted', 1], [12, 'echo', 2], [14, 'sorted', 2]]],
    ['swapclock', [[0, 'echo', 1], [1, 'sorted', 1]]],
  ];
  for (const [program, rows] of table) {
    const lines = linesOf(program);
    const trace = parse(program, fixture(program));
    assert.deepEqual(trace.boundaries, rows.map((_, k) => k));
    rows.forEach(([at, kind, run], k) => {
      assert.deepEqual([...trace.states[k]], values(lines[at]), `${program}, line ${at + 1}`);
      assert.deepEqual([trace.steps[k].kind, trace.steps[k].group, trace.steps[k].line], [kind, run, at + 1]);
      assert.equal(trace.steps[k].finalTo, kind === 'sorted' ? 1000 : 0);
    });
  }
});

test('twinrun and swapclock: a "sorted" row that is not sorted', () => {
  const report = ['1', '2:1000', '', '', 'Benoetigte Zeit: 0.002 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden'];
  /** @type {[string, string[], number[][]][]} */
  const table = [
    ['twinrun', [row([3, 1, 2]), row([2, 3, 1]), '', ...report, '', '', row([6, 5]), '', row([6, 5]), '', ...report],
      [[3, 1, 2], [2, 3, 1], [6, 5], [6, 5]]],
    ['swapclock', [row([3, 1, 2]), row([2, 3, 1]), '', '1', '2:1000', '', '', 'Benoetigte Zeit: 0.002'],
      [[3, 1, 2], [2, 3, 1]]],
  ];
  for (const [program, lines, states] of table) {
    const trace = parse(program, bytes(lines.join('\n')));
    assert.equal(trace.error, null, program);
    assert.equal(trace.done, true, program);
    assert.deepEqual(trace.states.map((state) => [...state]), states, program);
  }
});

test('the reports\' times as twinrun and swapclock print them', () => {
  /** @type {[string, string, [string, number][]][]} */
  const table = [
    ['twinrun', text(fixture('twinrun')), [['0.002', 0.002], ['0.001', 0.001]]],
    ['swapclock', text(fixture('swapclock')), [['0.002', 0.002]]],
    ['swapclock', 'Benoetigte Zeit: 0.002', []],
    ['twinrun', [row([3, 1, 2]), row([1, 2, 3]), '', '-1250', '-1236:1000', '', '', 'Benoetigte Zeit: 0.014 Sekunden', '']
      .join('\n'), [['0.014', 0.014]]],
  ];
  for (const [program, output, times] of table) {
    assert.deepEqual(parse(program, bytes(output)).times, times.map(([printed, seconds]) => ({ printed, seconds })),
      `${program}: ${output.slice(-40)}`);
  }
});

test('swapclock: its report\'s time, which no line feed ends, as soon as it is written, and whole however cut', () => {
  const data = fixture('swapclock');
  const trace = AlgodemosTrace.create('swapclock');
  trace.feed(data);
  assert.deepEqual(trace.times, [{ printed: '0.002', seconds: 0.002 }], 'before the program exits');
  for (let cut = data.lastIndexOf(10); cut < data.length; cut++) {
    assert.deepEqual(parse('swapclock', data, [cut]).times, [{ printed: '0.002', seconds: 0.002 }], `cut at byte ${cut}`);
  }
});

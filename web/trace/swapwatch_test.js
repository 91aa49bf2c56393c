// The trace of swapwatch on its real output (testdata/) and on traces written
// by hand: each comparison and each footer is what the printed lines say, and
// what does not fit is reported and stops the reading.
// Usage: node --test web/trace/swapwatch_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { bytes, fixture, lineOf, linesOf, parse, row, testStops, text, values } from './testing.mjs';

test('swapwatch: each comparison sets its two positions to the values it prints; each footer confirms', () => {
  const lines = linesOf('swapwatch');
  const trace = parse('swapwatch', fixture('swapwatch'));
  assert.deepEqual([...trace.states[0]], values(lines[0]));
  let k = 0;
  let exchanges = 0;
  let line = 2;
  for (let pass = 1; pass <= 99; pass++) {
    for (let j = 0; j < 100 - pass; j++, line++) {
      k++;
      const step = trace.steps[k];
      const [, left, right] = /** @type {RegExpExecArray} */ (
        /^\(\d+ <=> \d+\):\t(\d+) <=> (\d+)$/.exec(lines[line])).map(Number);
      const before = trace.states[k - 1];
      const after = trace.states[k];
      assert.equal(step.text, lines[line]);
      assert.equal(step.line, line + 1);
      assert.deepEqual(step.positions, [j, j + 1]);
      assert.deepEqual([after[j], after[j + 1]], [left, right], `comparison ${k}`);
      assert.deepEqual([...after.slice(0, j), ...after.slice(j + 2)], [...before.slice(0, j), ...before.slice(j + 2)]);
      assert.equal(step.exchanged, before[j] !== left);
      exchanges += step.exchanged ? 1 : 0;
      assert.deepEqual([step.group, step.count, step.exchanges], [pass, k, exchanges]);
      assert.equal(step.finalFrom, j === 99 - pass ? (pass === 99 ? 0 : 100 - pass) : 101 - pass);
    }
    const footer = lines[line + 2];
    assert.ok(footer.startsWith(`${pass}. Durchlauf beendet:\t`));
    assert.deepEqual([...trace.states[k]], values(footer.slice(footer.indexOf('\t') + 1)), `pass ${pass}`);
    assert.deepEqual(trace.steps[k].confirmed, { line: line + 3, text: footer });
    assert.equal(trace.boundaries[pass], k);
    line += 4;
  }
  assert.equal(k, 4950);
});

test('swapwatch: comparisons that exchange into the wrong order, and footers that agree', () => {
  // Four values, three passes; every pass moves the smallest value to the right.
  const output = [
    row([1, 2, 3, 4]), '',
    '(0 <=> 1):\t2 <=> 1', '(1 <=> 2):\t3 <=> 1', '(2 <=> 3):\t4 <=> 1', '', '',
    `1. Durchlauf beendet:\t${row([2, 3, 4, 1])}`, '',
    '(0 <=> 1):\t3 <=> 2', '(1 <=> 2):\t4 <=> 2', '', '',
    `2. Durchlauf beendet:\t${row([3, 4, 2, 1])}`, '',
    '(0 <=> 1):\t3 <=> 4', '', '',
    `3. Durchlauf beendet:\t${row([3, 4, 2, 1])}`, '',
    '0', '5:1000', '', '', 'Benoetigte Zeit: 0.005 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden',
  ].join('\n');
  const trace = parse('swapwatch', bytes(output));
  assert.equal(trace.error, null);
  assert.equal(trace.done, true);
  assert.deepEqual(trace.states.map((state) => [...state]), [
    [1, 2, 3, 4], [2, 1, 3, 4], [2, 3, 1, 4], [2, 3, 4, 1], [3, 2, 4, 1], [3, 4, 2, 1], [3, 4, 2, 1]]);
  assert.deepEqual(trace.steps.map((step) => step.exchanged), [false, true, true, true, true, true, false]);
  assert.deepEqual(trace.steps.map((step) => step.exchanges), [0, 1, 2, 3, 4, 5, 5]);
  assert.deepEqual(trace.boundaries, [0, 3, 5, 6]);
  assert.equal(trace.expectedStates(), 7);
  assert.deepEqual(trace.steps.map((step) => step.kind), ['echo', ...new Array(6).fill('compare')]);
});

test('swapwatch: the states its exchanges make lie side by side in blocks of 64 Ki values, each used to its end', () => {
  // 128 values, every comparison an exchange: 512 states fill a block.
  const size = 128;
  const state = Array.from({ length: size }, (_, i) => i + 1);
  const lines = [row(state), ''];
  for (let pass = 1; pass < size; pass++) {
    for (let j = 0; j < size - pass; j++) {
      [state[j], state[j + 1]] = [state[j + 1], state[j]];
      lines.push(`(${j} <=> ${j + 1}):\t${state[j]} <=> ${state[j + 1]}`);
    }
    lines.push('', '', `${pass}. Durchlauf beendet:\t${row(state)}`, '');
  }
  lines.push('0', '5:1000', '', '', 'Benoetigte Zeit: 0.005 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden');
  const trace = parse('swapwatch', bytes(lines.join('\n')));
  assert.equal(trace.error, null);
  assert.equal(trace.states.length, 1 + (size * (size - 1)) / 2);
  // The place of each state in its block, and which states share one.
  const slot = (/** @type {number} */ k) => trace.states[k].byteOffset / Int32Array.BYTES_PER_ELEMENT / size;
  const block = (/** @type {number} */ k) => trace.states[k].buffer;
  assert.deepEqual([1, 2, 512, 513, 1024, 1025].map(slot), [0, 1, 511, 0, 511, 0]);
  assert.deepEqual([block(512) === block(1), block(513) === block(512), block(1024) === block(513), block(1025) === block(1024)],
    [true, false, true, false]);
});

test('swapwatch: one value, no pass', () => {
  const report = ['0', '0:1000', '', '', 'Benoetigte Zeit: 0 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden'];
  const trace = parse('swapwatch', bytes([row([5]), '', ...report].join('\n')));
  assert.equal(trace.error, null);
  assert.equal(trace.done, true);
  assert.deepEqual(trace.states.map((state) => [...state]), [[5]]);
  const after = parse('swapwatch', bytes([row([5]), '', ...report, 'noch etwas', ''].join('\n')));
  assert.equal(after.error?.message, 'Zeile 10 passt nicht zur Ausgabe von swapwatch: erwartet war nichts mehr nach ' +
    'dem Zeitbericht, gedruckt ist »noch etwas«.');
});

test.describe('what does not fit is reported, and reading stops there', () => {
  // Each case edits the real output of swapwatch; the error names the line.
  const swapwatch = text(fixture('swapwatch'));
  const footer37 = swapwatch.indexOf('37. Durchlauf beendet:\t');
  const footer37Line = lineOf(swapwatch, footer37);
  const comparison = swapwatch.indexOf('(5 <=> 6):\t');
  const comparisonLine = lineOf(swapwatch, comparison);
  testStops({ swapwatch }, [
    {
      name: 'a footer with one value changed',
      program: 'swapwatch',
      output: swapwatch.slice(0, footer37) + swapwatch.slice(footer37).replace(/\t(\d+)\t/, (_, v) => `\t${Number(v) + 1}\t`),
      line: footer37Line,
      message: /^Zeile \d+: Die Zeile nach Durchlauf 37 weicht an Stelle 0 von den Vergleichen davor ab/,
      states: 1 + (99 + 63) * 37 / 2,
    },
    {
      name: 'a footer with the wrong pass number',
      program: 'swapwatch',
      output: swapwatch.replace('37. Durchlauf beendet:', '38. Durchlauf beendet:'),
      line: footer37Line,
      message: /erwartet war der Abschluss von Durchlauf 37, gedruckt ist »38\. Durchlauf beendet:⇥/,
      states: 1 + (99 + 63) * 37 / 2,
    },
    {
      name: 'a footer missing a value',
      program: 'swapwatch',
      output: swapwatch.slice(0, footer37) + swapwatch.slice(footer37).replace(/\t\d+\t/, '\t'),
      line: footer37Line,
      message: /hat 99 Werte, die Zeile der gefüllten Werte hatte 100/,
      states: 1 + (99 + 63) * 37 / 2,
    },
    {
      name: 'a comparison line cut short',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison) + swapwatch.slice(comparison).replace(/ <=> \d+\n/, ' <=\n'),
      line: comparisonLine,
      message: /erwartet war der Vergleich \(5 <=> 6\) von Durchlauf 1/,
      states: 6,
    },
    {
      name: 'a comparison line lost',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison) + swapwatch.slice(swapwatch.indexOf('\n', comparison) + 1),
      line: comparisonLine,
      message: /erwartet war der Vergleich \(5 <=> 6\) von Durchlauf 1, gedruckt ist »\(6 <=> 7\)/,
      states: 6,
    },
    {
      name: 'a comparison whose values were not at its positions',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison) + swapwatch.slice(comparison).replace(/\t(\d+) /, '\t1000 '),
      line: comparisonLine,
      message: /Der Vergleich \(5 <=> 6\) zeigt 1000 und \d+, an den beiden Stellen standen aber/,
      states: 6,
    },
    // The comparison (5 <=> 6) of pass 1 prints 50 <=> 57, the values at 5 and 6:
    // printed as they are, it exchanges nothing; as 57 <=> 50 it exchanges them.
    ...[
      ['the left value right and the right one not', '50 <=> 1000', 'zeigt 50 und 1000'],
      ['the values exchanged and the right one wrong', '57 <=> 1000', 'zeigt 57 und 1000'],
      ['the values exchanged and the left one wrong', '1000 <=> 50', 'zeigt 1000 und 50'],
      ['the left value twice', '50 <=> 50', 'zeigt 50 und 50'],
      ['the right value twice', '57 <=> 57', 'zeigt 57 und 57'],
    ].map(([what, printed, shows]) => ({
      name: `a comparison with ${what}`,
      program: 'swapwatch',
      output: swapwatch.replace('(5 <=> 6):\t50 <=> 57\n', `(5 <=> 6):\t${printed}\n`),
      line: comparisonLine,
      message: new RegExp(`^Zeile ${comparisonLine}: Der Vergleich \\(5 <=> 6\\) ${shows}, an den beiden Stellen ` +
        'standen aber 50 und 57; das ist weder derselbe Stand noch ein Tausch\\.$'),
      states: 6,
    })),
    .../** @type {[string, (line: string) => string][]} */ ([
      ['something before it', (line) => `x${line}`],
      ['the pass with a leading zero', (line) => `0${line}`],
      ['no pass number', (line) => line.slice(2)],
      ['a space for its TAB', (line) => line.replace(':\t', ': ')],
    ]).map(([what, edit]) => ({
      name: `a footer with ${what}`,
      program: 'swapwatch',
      output: swapwatch.replace(/^37\. Durchlauf beendet:.*$/m, edit),
      line: footer37Line,
      message: /^Zeile \d+ passt nicht zur Ausgabe von swapwatch: erwartet war der Abschluss von Durchlauf 37, gedruckt ist »/,
      states: 1 + (99 + 63) * 37 / 2,
    })),
    {
      name: 'a footer whose row is no row',
      program: 'swapwatch',
      output: swapwatch.replace('37. Durchlauf beendet:\t', '37. Durchlauf beendet:\tx'),
      line: footer37Line,
      message: /erwartet war der Abschluss von Durchlauf 37 mit der Zeile der Werte, gedruckt ist »37\. Durchlauf beendet:⇥x/,
      states: 1 + (99 + 63) * 37 / 2,
    },
    {
      name: 'a comparison whose value needs more than 32 bits',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison) + swapwatch.slice(comparison).replace(/\t(\d+) /, '\t2147483648 '),
      line: comparisonLine,
      message: /erwartet war der Vergleich \(5 <=> 6\) von Durchlauf 1, gedruckt ist »\(5 <=> 6\):⇥2147483648/,
      states: 6,
    },
  ]);
});

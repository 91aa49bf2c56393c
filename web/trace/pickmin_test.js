// The trace of pickmin on its real output (testdata/) and on traces written
// by hand: each step's state is the row printed after it, its values from its
// search line, and what does not fit is reported and stops the reading.
// Usage: node --test web/trace/pickmin_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { bytes, fixture, lineOf, linesOf, parse, row, testStops, text, values } from './testing.mjs';

test('pickmin: each step\'s state is the row printed after it, each value from its trace line', () => {
  for (const name of ['pickmin', 'pickmin_gleiche']) {
    const lines = linesOf(name);
    const trace = parse('pickmin', fixture(name));
    assert.deepEqual([...trace.states[0]], values(lines[0]));
    assert.deepEqual(trace.boundaries, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
    assert.deepEqual(trace.steps.map((step) => step.kind), ['echo', ...new Array(9).fill('select')]);
    assert.deepEqual([trace.steps[0].group, trace.steps[0].positions, trace.steps[0].values], [0, [], []]);
    for (let s = 1; s <= 9; s++) {
      const at = 2 + 5 * (s - 1);
      const step = trace.steps[s];
      assert.deepEqual([...trace.states[s]], values(lines[at + 2]), `${name}, step ${s}`);
      assert.equal(step.text, lines[at]);
      assert.equal(step.line, at + 1);
      const [, before, minimum] = /** @type {RegExpExecArray} */ (
        /^Minimum \d+: (\d+)\tNeues Minimum \d+: (\d+)$/.exec(lines[at])).map(Number);
      assert.deepEqual(step.values, [before, minimum]);
      assert.equal(step.positions[0], s - 1);
      assert.equal(trace.states[s][s - 1], minimum);
      // The row after step 9 is confirmed once more by the final row.
      assert.deepEqual(step.confirmed, s === 9 ? { line: 48, text: lines[47] } : { line: at + 3, text: lines[at + 2] });
      assert.deepEqual([step.finalFrom, step.finalTo], [0, s === 9 ? 10 : s]);
    }
  }
});

test('pickmin: the minimum is where the exchange moved a value, the lowest of equal ones', () => {
  // The fill 42 7 93 15 58 100 7 64 23 81: step 1 takes the 7 at position 1, not
  // the one at 6; step 9 finds its minimum in place and exchanges nothing.
  const trace = parse('pickmin', fixture('pickmin_gleiche'));
  assert.deepEqual(trace.steps.slice(1).map((step) => step.positions),
    [[0, 1], [1, 6], [2, 3], [3, 8], [4, 6], [5, 6], [6, 7], [7, 9], [8, 8]]);
  assert.deepEqual(trace.steps.slice(1).map((step) => step.exchanged),
    [true, true, true, true, true, true, true, true, false]);
  assert.equal(trace.steps[9].exchanges, 8);
  assert.equal(trace.states[9], trace.states[8], 'an exchange in place leaves the state as it was');
});

test('pickmin: a "minimum" that is the largest value, and rows that follow it', () => {
  const output = [
    row([5, 9, 7]), '',
    'Minimum 1: 5\tNeues Minimum 1: 9', '', row([9, 5, 7]), '', '',
    'Minimum 2: 5\tNeues Minimum 2: 7', '', row([9, 7, 5]), '', '',
    row([9, 7, 5]), '',
    '3', '8:1000', '', '', 'Benoetigte Zeit: 0.008 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden',
  ].join('\n');
  const trace = parse('pickmin', bytes(output));
  assert.equal(trace.error, null);
  assert.deepEqual(trace.states.map((state) => [...state]), [[5, 9, 7], [9, 5, 7], [9, 7, 5]]);
  assert.deepEqual(trace.steps.slice(1).map((step) => step.positions), [[0, 1], [1, 2]]);
  assert.deepEqual(trace.steps.slice(1).map((step) => step.values), [[5, 9], [5, 7]]);
  assert.equal(trace.maxValue, 9, 'the greatest value, though the last row ends with the smallest');
});

test('pickmin: one value, no step, and the row once more', () => {
  const report = ['0', '0:1000', '', '', 'Benoetigte Zeit: 0 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden'];
  const trace = parse('pickmin', bytes([row([5]), '', row([5]), '', ...report].join('\n')));
  assert.equal(trace.error, null);
  assert.equal(trace.done, true);
  assert.deepEqual(trace.states.map((state) => [...state]), [[5]]);
});

test('pickmin: eleven values, ten steps, the last one numbered with two digits', () => {
  // Filled in order: each step finds its minimum in place.
  const filled = [3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377];
  const steps = filled.slice(0, -1).flatMap((value, i) =>
    [`Minimum ${i + 1}: ${value}\tNeues Minimum ${i + 1}: ${value}`, '', row(filled), '', '']);
  const report = ['0', '0:1000', '', '', 'Benoetigte Zeit: 0 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden'];
  const trace = parse('pickmin', bytes([row(filled), '', ...steps, row(filled), '', ...report].join('\n')));
  assert.equal(trace.error, null);
  assert.equal(trace.done, true);
  assert.equal(trace.states.length, 11);
  assert.deepEqual([trace.steps[10].text, trace.steps[10].count], ['Minimum 10: 233\tNeues Minimum 10: 233', 10]);
});

test.describe('what does not fit is reported, and reading stops there', () => {
  // Each case edits the real output of pickmin; the error names the line.
  const pickmin = text(fixture('pickmin'));
  const step4 = pickmin.indexOf('Minimum 4: ');
  const step4Row = pickmin.indexOf('\n\n', step4) + 2;
  testStops({ pickmin }, [
    {
      name: 'a step whose value is not the one at its position',
      program: 'pickmin',
      output: pickmin.replace(/Minimum 4: \d+\t/, 'Minimum 4: 1000\t'),
      line: lineOf(pickmin, step4),
      message: /Schritt 4 nennt an Stelle 3 den Wert 1000, dort steht nach Schritt 3 aber \d+/,
      states: 4,
    },
    {
      name: 'a row after a step that changes three positions',
      program: 'pickmin',
      output: pickmin.slice(0, step4Row) + pickmin.slice(step4Row).replace(/^(\d+\t\d+\t\d+\t)(\d+)\t(\d+)\t(\d+)\t/,
        (_, head, a, b, c) => `${head}${c}\t${a}\t${b}\t`),
      line: lineOf(pickmin, step4Row),
      message: /Die Zeile nach Schritt 4 ändert die Stellen 3, 4, 5 und 7; ein Tausch ändert nur zwei/,
      states: 4,
    },
    {
      name: 'a row whose value has a leading zero',
      program: 'pickmin',
      output: pickmin.slice(0, step4Row) + pickmin.slice(step4Row).replace(/^(\d+)\t/, '0$1\t'),
      line: lineOf(pickmin, step4Row),
      message: /erwartet war die Zeile nach Schritt 4, gedruckt ist »0\d/,
      states: 4,
    },
    {
      name: 'a step numbered wrong',
      program: 'pickmin',
      output: pickmin.replace('Minimum 4: ', 'Minimum 5: '),
      line: lineOf(pickmin, step4),
      message: /erwartet war die Minimumsuche von Schritt 4/,
      states: 4,
    },
    // Search lines that pickmin never prints: the line as it is, one thing changed.
    .../** @type {[string, (line: string) => string][]} */ ([
      ['something before it', (line) => ` ${line}`],
      ['something after it', (line) => `${line} `],
      ['the step with a leading zero', (line) => line.replace('Minimum 4', 'Minimum 04')],
      ['the new minimum\'s step with a leading zero', (line) => line.replace('Neues Minimum 4', 'Neues Minimum 04')],
      ['the value with a leading zero', (line) => line.replace(': 50\t', ': 050\t')],
      ['the new minimum with a leading zero', (line) => line.replace(/22$/, '022')],
      ['a letter for the new minimum', (line) => line.replace(/22$/, '2x')],
      ['a space for its TAB', (line) => line.replace('\t', ' ')],
      ['the new minimum\'s step numbered wrong', (line) => line.replace('Neues Minimum 4', 'Neues Minimum 5')],
      ['no new minimum', (line) => line.replace(/ 22$/, ' ')],
    ]).map(([what, edit]) => ({
      name: `a search line with ${what}`,
      program: 'pickmin',
      output: pickmin.replace(/^Minimum 4: .*$/m, edit),
      line: lineOf(pickmin, step4),
      message: /^Zeile \d+ passt nicht zur Ausgabe von pickmin: erwartet war die Minimumsuche von Schritt 4, gedruckt ist »/,
      states: 4,
    })),
    // Rows after step 4 (before it 8 10 17 50 45 49 57 22 33 36; the search found 22 at 7) that no exchange makes.
    .../** @type {[string, number[], RegExp][]} */ ([
      ['changes only the minimum\'s position', [8, 10, 17, 50, 45, 49, 57, 50, 33, 36],
        /: Die Zeile nach Schritt 4 ändert Stelle 7, der Schritt füllt aber Stelle 3\.$/],
      ['changes only the step\'s position', [8, 10, 17, 22, 45, 49, 57, 22, 33, 36],
        /: Die Zeile nach Schritt 4 ändert Stelle 3, der Schritt füllt aber Stelle 3\.$/],
      ['exchanges two positions after the step\'s', [8, 10, 17, 50, 49, 45, 57, 22, 33, 36],
        /: Die Zeile nach Schritt 4 ändert die Stellen 4 und 5, der Schritt füllt aber Stelle 3\.$/],
      ['brings the minimum and loses the value it replaced', [8, 10, 17, 22, 45, 49, 57, 51, 33, 36],
        /: Die Zeile nach Schritt 4 ändert die Stellen 3 und 7, tauscht aber nicht ihre Werte 50 und 22\.$/],
      ['keeps the value it replaced and loses the minimum', [8, 10, 17, 21, 45, 49, 57, 50, 33, 36],
        /: Die Zeile nach Schritt 4 ändert die Stellen 3 und 7, tauscht aber nicht ihre Werte 50 und 22\.$/],
      ['exchanges another value than the minimum', [8, 10, 17, 33, 45, 49, 57, 22, 50, 36],
        /: Die Zeile nach Schritt 4 bringt an Stelle 3 den Wert 33, die Minimumsuche in Zeile 18 nannte 22\.$/],
    ]).map(([what, printed, message]) => ({
      name: `a row after a step that ${what}`,
      program: 'pickmin',
      output: pickmin.slice(0, step4Row) + pickmin.slice(step4Row).replace(/^.*$/m, row(printed)),
      line: lineOf(pickmin, step4Row),
      message,
      states: 4,
    })),
    {
      name: 'a sorted row at the end that is not the row after the last step',
      program: 'pickmin',
      output: pickmin.replace(/\n8(\t10\t17\t22\t33\t36\t.*\n\n0\n)/, '\n9$1'),
      line: 48,
      message: /^Zeile 48: Die sortierte Zeile am Ende weicht an Stelle 0 von der Zeile nach dem letzten Schritt ab: gedruckt ist 9, davor 8\.$/,
      states: 10,
    },
    {
      name: 'a sorted row at the end that is no row',
      program: 'pickmin',
      output: pickmin.replace(/\n8(\t10\t17\t22\t33\t36\t.*\n\n0\n)/, '\nx$1'),
      line: 48,
      message: /erwartet war die sortierte Zeile nach dem letzten Schritt, gedruckt ist »x⇥10⇥/,
      states: 10,
    },
    {
      name: 'the first step\'s value not the first filled value',
      program: 'pickmin',
      output: pickmin.replace('Minimum 1: 8\t', 'Minimum 1: 10\t'),
      line: 3,
      message: /^Zeile 3: Schritt 1 nennt an Stelle 0 den Wert 10, dort steht nach dem Füllen aber 8\.$/,
      states: 1,
    },
    {
      name: 'no empty line after a search line',
      program: 'pickmin',
      output: pickmin.replace('Neues Minimum 4: 22\n\n', 'Neues Minimum 4: 22\nx\n'),
      line: lineOf(pickmin, step4) + 1,
      message: /: erwartet war eine leere Zeile, gedruckt ist »x«\.$/,
      states: 4,
    },
  ]);
});

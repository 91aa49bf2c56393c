// The chart's parser on the sorting programs' real output (testdata/, made by
// the native programs) and on traces written by hand: every way the bytes can
// be split gives the same states, each state is what the printed lines say,
// and what does not fit is reported and stops the reading.
// Usage: node --test web/trace/trace_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import * as AlgodemosTrace from './trace.js';

const fixture = (name) => new Uint8Array(readFileSync(new URL(`../testdata/${name}.out`, import.meta.url)));
const bytes = (text) => new Uint8Array(Buffer.from(text, 'latin1'));
const text = (data) => Buffer.from(data).toString('latin1');

/** The trace of the bytes, fed in the pieces between the cuts. */
function parse(program, data, cuts = []) {
  const trace = AlgodemosTrace.create(program);
  let from = 0;
  for (const cut of [...cuts, data.length]) {
    trace.feed(data.subarray(from, cut));
    from = cut;
  }
  trace.end();
  return trace;
}

/** Where two traces differ, or null. */
function difference(a, b) {
  for (const key of ['done', 'lines', 'size']) {
    if (a[key] !== b[key]) {
      return `${key}: ${a[key]} and ${b[key]}`;
    }
  }
  if (JSON.stringify(a.error) !== JSON.stringify(b.error)) {
    return `error: ${JSON.stringify(a.error)} and ${JSON.stringify(b.error)}`;
  }
  if (a.states.length !== b.states.length || a.boundaries.join() !== b.boundaries.join()) {
    return `${a.states.length} and ${b.states.length} states`;
  }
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
const row = (values) => values.map((v) => `${v}\t`).join('');
/** The lines of a fixture, read here by plain splitting, apart from the parser. */
const linesOf = (name) => text(fixture(name)).split('\n');
const values = (line) => line.slice(0, -1).split('\t').map(Number);

// A deterministic sequence of cut positions.
function* randomPositions(seed, count, below) {
  let x = seed;
  for (let i = 0; i < count; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    yield 1 + (x % (below - 1));
  }
}

test.describe('the programs\' output', () => {
  const table = [
    { name: 'pickmin', program: 'pickmin', states: 10, boundaries: 10 },
    { name: 'pickmin_gleiche', program: 'pickmin', states: 10, boundaries: 10 },
    { name: 'swapwatch', program: 'swapwatch', states: 4951, boundaries: 100 },
    { name: 'twinrun', program: 'twinrun', states: 4, boundaries: 4 },
    { name: 'swapclock', program: 'swapclock', states: 2, boundaries: 2 },
  ];
  for (const { name, program, states, boundaries } of table) {
    test(`${name}: read to its end`, () => {
      const trace = parse(program, fixture(name));
      assert.equal(trace.error, null);
      assert.equal(trace.done, true);
      assert.equal(trace.states.length, states);
      assert.equal(trace.expectedStates(), states);
      assert.equal(trace.boundaries.length, boundaries);
    });
  }

  test('pickmin: each step\'s state is the row printed after it, each value from its trace line', () => {
    for (const name of ['pickmin', 'pickmin_gleiche']) {
      const lines = linesOf(name);
      const trace = parse('pickmin', fixture(name));
      assert.deepEqual([...trace.states[0]], values(lines[0]));
      for (let s = 1; s <= 9; s++) {
        const at = 2 + 5 * (s - 1);
        const step = trace.steps[s];
        assert.deepEqual([...trace.states[s]], values(lines[at + 2]), `${name}, step ${s}`);
        assert.equal(step.text, lines[at]);
        assert.equal(step.line, at + 1);
        const [, before, minimum] = /^Minimum \d+: (\d+)\tNeues Minimum \d+: (\d+)$/.exec(lines[at]).map(Number);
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
        const [, left, right] = /^\(\d+ <=> \d+\):\t(\d+) <=> (\d+)$/.exec(lines[line]).map(Number);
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

  test('twinrun and swapclock: the echo and the sorted row of each run', () => {
    const table = [
      ['twinrun', [[0, 'echo', 1], [1, 'sorted', 1], [12, 'echo', 2], [14, 'sorted', 2]]],
      ['swapclock', [[0, 'echo', 1], [1, 'sorted', 1]]],
    ];
    for (const [program, rows] of table) {
      const lines = linesOf(program);
      const trace = parse(program, fixture(program));
      rows.forEach(([at, kind, run], k) => {
        assert.deepEqual([...trace.states[k]], values(lines[at]), `${program}, line ${at + 1}`);
        assert.deepEqual([trace.steps[k].kind, trace.steps[k].group, trace.steps[k].line], [kind, run, at + 1]);
        assert.equal(trace.steps[k].finalTo, kind === 'sorted' ? 1000 : 0);
      });
    }
  });

  test('lines ended by CR LF read the same', () => {
    for (const program of ['pickmin', 'twinrun']) {
      const data = fixture(program);
      const crlf = bytes(text(data).replace(/\n/g, '\r\n'));
      assert.equal(difference(parse(program, crlf), parse(program, data)), null, program);
    }
  });
});

test.describe('however the writes split the bytes', () => {
  test('pickmin: cut at every byte position, and fed byte by byte', () => {
    const data = fixture('pickmin');
    const whole = parse('pickmin', data);
    for (let cut = 0; cut <= data.length; cut++) {
      assert.equal(difference(parse('pickmin', data, [cut]), whole), null, `cut at byte ${cut}`);
    }
    const everyByte = Array.from({ length: data.length - 1 }, (_, i) => i + 1);
    assert.equal(difference(parse('pickmin', data, everyByte), whole), null, 'byte by byte');
  });

  test('swapwatch: cut around every pass footer', () => {
    const data = fixture('swapwatch');
    const whole = parse('swapwatch', data);
    const all = text(data);
    // Per footer: before and after the empty lines, inside the pass number, at the TAB,
    // in the row, at its last TAB and at the line feeds after it. A cut in one line
    // does not meet a cut in another, so each place is cut in all 99 footers at once.
    const places = [];
    for (let at = all.indexOf('Durchlauf beendet'); at >= 0; at = all.indexOf('Durchlauf beendet', at + 1)) {
      const start = all.lastIndexOf('\n', at) + 1;
      const end = all.indexOf('\n', at);
      const tab = all.indexOf('\t', at);
      places.push([start - 3, start - 2, start - 1, start, start + 1, at - 1, tab, tab + 1, tab + 2,
        (tab + end) >> 1, end - 1, end, end + 1, end + 2]);
    }
    assert.equal(places.length, 99);
    for (let place = 0; place < places[0].length; place++) {
      const cuts = places.map((footer) => footer[place]);
      assert.equal(difference(parse('swapwatch', data, cuts), whole), null, `cuts ${cuts}`);
    }
    const every = places.flat();
    assert.equal(difference(parse('swapwatch', data, every), whole), null, 'all cuts at once');
  });

  test('swapwatch: cut at a few thousand other places', () => {
    const data = fixture('swapwatch');
    const whole = parse('swapwatch', data);
    const positions = [...randomPositions(21, 3000, data.length)];
    for (let i = 0; i < 100; i++) {
      const cut = positions[i];
      assert.equal(difference(parse('swapwatch', data, [cut]), whole), null, `cut at byte ${cut}`);
    }
    // The rest in pieces of a hundred cuts each, in order.
    for (let i = 100; i < positions.length; i += 100) {
      const cuts = positions.slice(i, i + 100).sort((a, b) => a - b);
      assert.equal(difference(parse('swapwatch', data, cuts), whole), null, `cuts ${cuts}`);
    }
  });
});

test.describe('what no sort prints is drawn as written', () => {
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
  });

  test('twinrun and swapclock: a "sorted" row that is not sorted', () => {
    const report = ['1', '2:1000', '', '', 'Benoetigte Zeit: 0.002 Sekunden', '', 'Benoetigte Zeit: 0 Sekunden'];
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
});

test.describe('what does not fit is reported, and reading stops there', () => {
  // Each case edits the real output of a program; the error names the line.
  const swapwatch = text(fixture('swapwatch'));
  const pickmin = text(fixture('pickmin'));
  const lineOf = (all, index) => all.slice(0, index).split('\n').length;
  const footer37 = swapwatch.indexOf('37. Durchlauf beendet:\t');
  const footer37Line = lineOf(swapwatch, footer37);
  const comparison = swapwatch.indexOf('(5 <=> 6):\t');
  const comparisonLine = lineOf(swapwatch, comparison);
  const step4 = pickmin.indexOf('Minimum 4: ');
  const step4Row = pickmin.indexOf('\n\n', step4) + 2;
  const table = [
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
    {
      name: 'the output ends in the middle of a line',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison + 8),
      line: comparisonLine,
      message: /^Die Ausgabe endet mitten in Zeile \d+ \(»\(5 <=> 6«\), bevor die Sortierung fertig gedruckt ist\.$/,
      states: 6,
    },
    {
      name: 'the output ends after a whole line, before the sort is printed',
      program: 'pickmin',
      output: pickmin.slice(0, step4Row),
      line: lineOf(pickmin, step4Row) - 1,
      message: /^Die Ausgabe endet nach Zeile \d+, bevor die Sortierung fertig gedruckt ist\.$/,
      states: 4,
    },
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
      name: 'a comparison whose value needs more than 32 bits',
      program: 'swapwatch',
      output: swapwatch.slice(0, comparison) + swapwatch.slice(comparison).replace(/\t(\d+) /, '\t2147483648 '),
      line: comparisonLine,
      message: /erwartet war der Vergleich \(5 <=> 6\) von Durchlauf 1, gedruckt ist »\(5 <=> 6\):⇥2147483648/,
      states: 6,
    },
    {
      name: 'a step numbered wrong',
      program: 'pickmin',
      output: pickmin.replace('Minimum 4: ', 'Minimum 5: '),
      line: lineOf(pickmin, step4),
      message: /erwartet war die Minimumsuche von Schritt 4/,
      states: 4,
    },
  ];
  for (const { name, program, output, line, message, states } of table) {
    test(`${program}: ${name}`, () => {
      assert.notEqual(output, program === 'pickmin' ? pickmin : swapwatch, 'the case edits the output');
      const trace = parse(program, bytes(output));
      assert.ok(trace.error, 'an error is reported');
      assert.match(trace.error.message, message);
      assert.equal(trace.error.line, line);
      assert.ok(trace.error.message.includes(`Zeile ${line}`), trace.error.message);
      assert.equal(trace.states.length, states, 'no state after the line that did not fit');
      assert.equal(trace.done, false);
      const more = trace.states.length;
      trace.feed(bytes('(0 <=> 1):\t1 <=> 2\n'));
      assert.equal(trace.states.length, more, 'nothing is read after the error');
    });
  }

  test('text after the timing report', () => {
    const trace = parse('swapclock', bytes(text(fixture('swapclock')) + '\nnoch etwas\n'));
    assert.match(trace.error?.message ?? '', /^Zeile 9 passt nicht zur Ausgabe von swapclock: erwartet war nichts mehr nach dem Zeitbericht, gedruckt ist »noch etwas«\.$/);
    assert.equal(trace.states.length, 2);
  });

  test('a program without a chart', () => {
    assert.throws(() => AlgodemosTrace.create('primehunt'));
  });
});

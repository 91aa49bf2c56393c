// The parser on the sorting programs' real output (testdata/, made by the
// native programs), what every form shares: each output is read to its end,
// every way the bytes can be split gives the same states, lines ended by CR LF
// read the same, and an output that ends early or goes on after the timing
// report is reported. Each form's own lines: swapwatch_test.js,
// pickmin_test.js, runs_test.js.
// Usage: node --test web/trace/trace_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import * as AlgodemosTrace from './trace.js';
import { bytes, difference, fixture, lineOf, linesOf, parse, testStops, text, values } from './testing.mjs';

// A deterministic sequence of cut positions.
/**
 * @param {number} seed
 * @param {number} count
 * @param {number} below
 */
function* randomPositions(seed, count, below) {
  let x = seed;
  for (let i = 0; i < count; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    yield 1 + (x % (below - 1));
  }
}

test.describe('the programs\' output', () => {
  const table = [
    { name: 'pickmin', program: 'pickmin', states: 10, boundaries: 10, form: 'steps' },
    { name: 'pickmin_gleiche', program: 'pickmin', states: 10, boundaries: 10, form: 'steps' },
    { name: 'swapwatch', program: 'swapwatch', states: 4951, boundaries: 100, form: 'steps' },
    { name: 'twinrun', program: 'twinrun', states: 4, boundaries: 4, form: 'runs' },
    { name: 'swapclock', program: 'swapclock', states: 2, boundaries: 2, form: 'runs' },
  ];
  for (const { name, program, states, boundaries, form } of table) {
    test(`${name}: read to its end`, () => {
      assert.equal(AlgodemosTrace.create(program).expectedStates(), 0, 'nothing read, nothing expected');
      const trace = parse(program, fixture(name));
      assert.equal(trace.error, null);
      assert.equal(trace.done, true);
      assert.equal(trace.ended, true);
      assert.equal(trace.form, form);
      assert.equal(trace.states.length, states);
      assert.equal(trace.expectedStates(), states);
      assert.equal(trace.boundaries.length, boundaries);
      // The bars' scale: the greatest value of the number rows, read here by plain splitting.
      const rows = linesOf(name).filter((line) => /^(-?[0-9]+\t)+$/.test(line));
      assert.equal(trace.maxValue, Math.max(1, ...rows.flatMap(values)));
      // Ended once more: nothing changes.
      trace.end();
      assert.deepEqual([trace.error, trace.done, trace.states.length], [null, true, states]);
    });
  }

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

  test('twinrun: its rows of a thousand values cut in pieces of every size', () => {
    const data = fixture('twinrun');
    const whole = parse('twinrun', data);
    const firstLine = data.indexOf(10);
    for (const piece of [1, 7, 255, 256, 257, 600, 1500]) {
      const cuts = [];
      for (let cut = piece; cut < firstLine; cut += piece) {
        cuts.push(cut);
      }
      assert.equal(difference(parse('twinrun', data, cuts), whole), null, `pieces of ${piece} bytes`);
    }
    assert.equal(difference(parse('twinrun', data, [10, firstLine - 10]), whole), null, 'a short piece, then a long one');
  });

  test('swapwatch: cut around every pass footer', () => {
    const data = fixture('swapwatch');
    const whole = parse('swapwatch', data);
    const all = text(data);
    // Per footer: before and after the empty lines, inside the pass number, at the TAB,
    // in the row, at its last TAB and at the line feeds after it. A cut in one line
    // does not meet a cut in another, so each place is cut in all 99 footers at once.
    /** @type {number[][]} */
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

test.describe('what does not fit is reported, and reading stops there', () => {
  const swapwatch = text(fixture('swapwatch'));
  const pickmin = text(fixture('pickmin'));
  const comparison = swapwatch.indexOf('(5 <=> 6):\t');
  const comparisonLine = lineOf(swapwatch, comparison);
  const step4 = pickmin.indexOf('Minimum 4: ');
  const step4Row = pickmin.indexOf('\n\n', step4) + 2;
  const twinrun = text(fixture('twinrun'));
  const twinrunLines = twinrun.split('\n');
  const twinrunWith = (/** @type {number} */ at, /** @type {string} */ line) => twinrunLines.map((old, i) => (i === at ? line : old)).join('\n');
  testStops({ swapwatch, pickmin, twinrun }, [
    {
      name: 'a first line that is no row',
      program: 'pickmin',
      output: `x${pickmin}`,
      line: 1,
      message: /^Zeile 1 passt nicht zur Ausgabe von pickmin: erwartet war die Zeile der gefüllten Werte, gedruckt ist »x/,
      states: 0,
    },
    {
      name: 'the first report\'s second empty line not empty',
      program: 'twinrun',
      output: twinrunWith(6, 'x'),
      line: 7,
      message: /^Zeile 7 passt nicht zur Ausgabe von twinrun: erwartet war eine leere Zeile im Zeitbericht, gedruckt ist »x«\.$/,
      states: 2,
    },
    {
      name: 'the first report\'s ticks not as printed',
      program: 'twinrun',
      output: twinrunWith(4, 'x3:1000'),
      line: 5,
      message: /^Zeile 5 passt nicht zur Ausgabe von twinrun: erwartet war eine Zeile des Zeitberichts, gedruckt ist »x3:1000«\.$/,
      states: 2,
    },
    {
      name: 'the second run\'s sorted row no row',
      program: 'twinrun',
      output: twinrunWith(14, 'x'),
      line: 15,
      message: /^Zeile 15 passt nicht zur Ausgabe von twinrun: erwartet war die sortierte Zeile, gedruckt ist »x«\.$/,
      states: 3,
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
  ]);

  test('the timing report\'s lines as the programs print them, and none with more or less', () => {
    // Each case: the program, the line counted from the end that it replaces, the line, whether it fits.
    /** @type {[string, number, string, boolean][]} */
    const table = [
      ['twinrun', 7, '4711', true], ['twinrun', 7, '-3', true], ['twinrun', 7, 'x2', false], ['twinrun', 7, '2x', false],
      ['twinrun', 6, '4711:1000', true], ['twinrun', 6, '-1:1000', true],
      ['twinrun', 6, 'x3:1000', false], ['twinrun', 6, '3:1000x', false], ['twinrun', 6, '3:10000', false],
      ['twinrun', 3, 'Benoetigte Zeit: 12.5 Sekunden', true], ['twinrun', 3, 'xBenoetigte Zeit: 0.001 Sekunden', false],
      ['twinrun', 3, 'Benoetigte Zeit: 0.001 Sekunden!', false], ['twinrun', 1, 'Benoetigte Zeit: 0 Sekunden.', false],
      ['twinrun', 1, 'Benoetigte Zeit: 12 Sekunden', true], ['twinrun', 1, 'xBenoetigte Zeit: 0 Sekunden', false],
      ['swapclock', 1, 'Benoetigte Zeit: 0.25', true], ['swapclock', 1, 'xBenoetigte Zeit: 0.002', false],
      ['swapclock', 1, 'Benoetigte Zeit: 0.002 x', false],
    ];
    for (const [program, fromEnd, line, fits] of table) {
      const lines = text(fixture(program)).split('\n');
      lines[lines.length - fromEnd] = line;
      // Ended by a line feed, so that the last line is a whole one.
      const trace = parse(program, bytes(`${lines.join('\n')}\n`));
      const name = `${program}: »${line}«`;
      assert.equal(trace.error?.line ?? null, fits ? null : lines.length - fromEnd + 1, name);
      assert.equal(trace.done, true, name);
    }
  });

  test('text after the timing report', () => {
    const trace = parse('swapclock', bytes(`${text(fixture('swapclock'))}\nnoch etwas\n`));
    assert.match(trace.error?.message ?? '', /^Zeile 9 passt nicht zur Ausgabe von swapclock: erwartet war nichts mehr nach dem Zeitbericht, gedruckt ist »noch etwas«\.$/);
    assert.equal(trace.states.length, 2);
    for (const program of ['twinrun', 'pickmin', 'swapwatch']) {
      const output = text(fixture(program));
      const line = output.split('\n').length + 1;
      const after = parse(program, bytes(`${output}\nnoch etwas\n`));
      assert.equal(after.error?.message, `Zeile ${line} passt nicht zur Ausgabe von ${program}: erwartet war nichts mehr nach ` +
        'dem Zeitbericht, gedruckt ist »noch etwas«.', program);
    }
  });

  test('a program without a chart', () => {
    assert.throws(() => AlgodemosTrace.create('primehunt'));
    assert.throws(() => AlgodemosTrace.create('primehunt'), { message: 'no trace for primehunt' });
  });

  test('a name that no program has', () => {
    for (const name of ['', 'neu', 'Pickmin', 'constructor']) {
      assert.throws(() => AlgodemosTrace.create(name), { name: 'Error', message: `no trace for ${name}` });
    }
  });
});

test.describe('the base of the traces', () => {
  test('alone it reads no form: after the filled values it reads nothing, for their number it has no count of states', () => {
    const trace = new AlgodemosTrace.Trace('x', 'steps');
    assert.equal(trace.expectedStates(), 0);
    assert.throws(() => trace.feed(bytes('1\t\n')), { message: 'no form of output read for x' });
    assert.throws(() => trace.expectedStates(), { message: 'no count of states for x (1 values)' });
  });

  test('the first error stays: a trace that fails twice reports the first', () => {
    class FailsTwice extends AlgodemosTrace.Trace {
      statesFor() {
        return 1;
      }

      filled() {
        this.fail(this.lines, 'zuerst');
        this.fail(this.lines, 'danach');
      }
    }
    const trace = new FailsTwice('x', 'steps');
    trace.feed(bytes('1\t\n'));
    assert.deepEqual(trace.error, { line: 1, message: 'zuerst' });
  });
});

// @ts-check
// The series' data: primehunt's count lines read from its recorded output in
// any pieces, each with the time of the write that ended it; the sorting
// programs' runs with the times their traces read from the recorded reports;
// the spread, the ratio and the verdicts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { bytes, parse } from '../trace/testing.mjs';
import { SearchReader, SearchSeries, SortSeries, msText, verdictWords } from './series.js';

const recorded = (/** @type {string} */ name) => readFileSync(new URL(`../testdata/${name}`, import.meta.url));
/** The times the program's trace reads from the output. */
const timesOf = (/** @type {string} */ program, /** @type {string} */ output) => parse(program, bytes(output)).times;
const DIALOG = [{ lower: 0, upper: 20, count: 8 }, { lower: 10, upper: 30, count: 6 }];

test('primehunt\'s searches from its output in one piece, line by line and byte by byte, each with its write\'s time', () => {
  const output = recorded('dialog.out');
  for (const size of [output.length, 1, 7, 64]) {
    const reader = new SearchReader();
    const found = [];
    for (let at = 0, n = 0; at < output.length; at += size, n++) {
      found.push(...reader.feed(output.subarray(at, at + size), n));
    }
    const ends = DIALOG.map(({ lower, upper, count }) => {
      const line = `Im Intervall ${lower} bis ${upper} gibt es ${count} Primzahlen.`;
      return Math.floor((output.indexOf(line) + line.length - 1) / size);
    });
    assert.deepEqual(found, DIALOG.map((search, i) => ({ ...search, ms: ends[i] })), `in pieces of ${size}`);
  }
});

test('a write without the worker\'s time gives no point, and a count line split between writes is read once', () => {
  const reader = new SearchReader();
  const encode = (/** @type {string} */ text) => new TextEncoder().encode(text);
  assert.deepEqual(reader.feed(encode('\n\nIm Intervall 0 bis 20 gibt es 8 Primzahlen.'), null), []);
  assert.deepEqual(reader.feed(encode('\n\nIm Intervall -5 bis 2'), 3), []);
  assert.deepEqual(reader.feed(encode('0 gibt es 8 Primzahlen.\n\nWollen'), 4.5), [{ lower: -5, upper: 20, count: 8, ms: 4.5 }]);
  assert.deepEqual(reader.feed(encode('\n\nIm Intervall 0 bis 20 gibt es 8 Primzahlen'), 5), []);
  assert.deepEqual(reader.feed(encode('.\n\nIm Intervall 0 bis 100 gibt es 25 Primzahlen.'), 6),
    [{ lower: 0, upper: 20, count: 8, ms: 6 }, { lower: 0, upper: 100, count: 25, ms: 6 }]);
});

test('of a long line of primes the reader keeps only the end, where a count line may begin', () => {
  const reader = new SearchReader();
  assert.deepEqual(reader.feed(new TextEncoder().encode('\n\nIm Intervall 0 bis 79'), 1), []);
  assert.equal(reader.text, '\n\nIm Intervall 0 bis 79', 'a short write kept whole');
  assert.deepEqual(reader.feed(new TextEncoder().encode(`20 gibt es 1000 Primzahlen.\n\n${'7919\t'.repeat(4000)}`), 0),
    [{ lower: 0, upper: 7920, count: 1000, ms: 0 }]);
  assert.equal(reader.text, '7919\t'.repeat(24), 'after a count line, the end of what follows');
  const primes = new TextEncoder().encode(`${'7919\t'.repeat(4000)}\n\nIm Intervall 0 bis 79`);
  assert.deepEqual(reader.feed(primes, 1), []);
  assert.equal(reader.text.length, 120);
  assert.equal(reader.text.endsWith('\n\nIm Intervall 0 bis 79'), true);
  assert.deepEqual(reader.feed(new TextEncoder().encode('20 gibt es 1000 Primzahlen.'), 2),
    [{ lower: 0, upper: 7920, count: 1000, ms: 2 }]);
  assert.equal(reader.text, '');
});

test('a run counts once all its sorts are reported; the ratio and the spread over the runs', () => {
  const sorts = new SortSeries();
  const twinrun = recorded('twinrun.out').toString('utf8');
  const first = twinrun.slice(0, twinrun.indexOf('Benoetigte Zeit: 0.001'));
  assert.equal(sorts.add('twinrun', ['Bubblesort', 'Selectionsort'], timesOf('twinrun', first)), null);
  const report = (/** @type {string} */ bubble, /** @type {string} */ selection) => twinrun
    .replace('Benoetigte Zeit: 0.002 Sekunden', `Benoetigte Zeit: ${bubble} Sekunden`)
    .replace('Benoetigte Zeit: 0.001 Sekunden', `Benoetigte Zeit: ${selection} Sekunden`);
  for (const [bubble, selection] of [['0.006', '0.002'], ['0.009', '0.003'], ['0.003', '0']]) {
    assert.ok(sorts.add('twinrun', ['Bubblesort', 'Selectionsort'], timesOf('twinrun', report(bubble, selection))));
  }
  assert.ok(sorts.add('swapclock', ['Bubblesort'], timesOf('swapclock', recorded('swapclock.out').toString('utf8'))));
  // More reports than sorts is not the program's output.
  assert.equal(sorts.add('swapclock', ['Bubblesort'], timesOf('twinrun', twinrun)), null);
  assert.deepEqual(sorts.runs.map((run) => {
    const ratio = SortSeries.ratio(run);
    return ratio === null ? null : Math.round(ratio * 1e9) / 1e9;
  }), [3, 3, null, null]);
  assert.deepEqual(sorts.runs.map((run) => run.number), [1, 2, 3, 4]);
  const spread = sorts.spread().map((group) => ({ ...group, mean: Math.round(group.mean * 1e6) / 1e6 }));
  assert.deepEqual(spread, [
    { program: 'twinrun', sort: 'Bubblesort', runs: 3, least: 0.003, mean: 0.006, greatest: 0.009 },
    { program: 'twinrun', sort: 'Selectionsort', runs: 3, least: 0, mean: 0.001667, greatest: 0.003 },
    { program: 'swapclock', sort: 'Bubblesort', runs: 1, least: 0.002, mean: 0.002, greatest: 0.002 },
  ]);
});

test('the verdicts on predictions, and the prediction taken by the next search alone', () => {
  const series = new SearchSeries();
  const cases = [
    { predicted: null, ms: 10, words: '' },
    { predicted: { upper: 1000, ms: 12 }, ms: 10, words: 'Vorhergesagt: 12 ms, gemessen: 10 ms. Die Vorhersage lag 20 % zu hoch.' },
    { predicted: { upper: 1000, ms: 5 }, ms: 10, words: 'Vorhergesagt: 5 ms, gemessen: 10 ms. Die Vorhersage lag 50 % zu niedrig.' },
    { predicted: { upper: 1000, ms: 10.9 }, ms: 10, words: 'Vorhergesagt: 10,9 ms, gemessen: 10 ms. Ein Treffer: weniger als 10 % daneben.' },
    { predicted: { upper: 1000, ms: 9.1 }, ms: 10, words: 'Vorhergesagt: 9,1 ms, gemessen: 10 ms. Ein Treffer: weniger als 10 % daneben.' },
    { predicted: { upper: 1000, ms: 11 }, ms: 10, words: 'Vorhergesagt: 11 ms, gemessen: 10 ms. Die Vorhersage lag 10 % zu hoch.' },
    { predicted: { upper: 1000, ms: 9 }, ms: 10, words: 'Vorhergesagt: 9 ms, gemessen: 10 ms. Die Vorhersage lag 10 % zu niedrig.' },
    { predicted: { upper: 1000, ms: 1 }, ms: 0, words: 'Vorhergesagt: 1 ms, gemessen: 0 ms. Die Suche war zu kurz, um sie zu messen.' },
    { predicted: { upper: 2000, ms: 0.5 }, ms: 0.25, words: 'Vorhergesagt: 0,5 ms, gemessen: 0,25 ms. '
      + 'Die Vorhersage lag 100 % zu hoch. Sie galt der Obergrenze 2000, gesucht wurde bis 1000.' },
  ];
  for (const { predicted, ms, words } of cases) {
    series.prediction = predicted;
    const point = series.add({ lower: 0, upper: 1000, count: 168, ms });
    assert.equal(verdictWords(point), words);
    assert.equal(series.prediction, null);
  }
  assert.deepEqual(series.points.map((point) => point.number), [1, 2, 3, 4, 5, 6, 7, 8, 9]);
});

test('times as the page says them', () => {
  assert.deepEqual([0, 0.004, 0.0004567, 0.99, 2.5, 9.996, 12.34, 99.94, 437.7, 12345.6].map(msText),
    ['0', '0,004', '0,000457', '0,99', '2,5', '10', '12,3', '99,9', '438', '12346']);
});

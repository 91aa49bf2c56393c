// @ts-check
// The CSV file's bytes, as a German spreadsheet reads them, from the tables of
// recorded runs: twinrun's and swapclock's output in testdata/, the times as
// their traces read them, and searches of primehunt with their times and
// predictions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, parse } from '../trace/testing.mjs';
import { csvBytes, decimal } from './csv.js';
import { SearchSeries, SortSeries } from './series.js';

test('numbers with a decimal comma, no grouping, no trailing zeros', () => {
  const cases = [[0, 3, '0'], [1.5, 3, '1,5'], [0.002, 3, '0,002'], [12.3456, 3, '12,346'], [1234567.125, 3, '1234567,125'],
    [100, 3, '100'], [-2.5, 3, '-2,5'], [-0.0001, 3, '0'], [2.345, 1, '2,3'], [19.96, 1, '20'], [7, 0, '7'], [Infinity, 3, '']];
  for (const [value, digits, text] of cases) {
    assert.equal(decimal(/** @type {number} */ (value), /** @type {number} */ (digits)), text, `${value} to ${digits}`);
  }
});

test('the bytes: a byte order mark, UTF-8, semicolons, CR LF after every line, quotes where a cell needs them', () => {
  const bytes = csvBytes(['Zeit in s', 'Größe'], [[0.25, 'a;b'], [null, 'sagt "ja"'], [3, 'zwei\nZeilen']]);
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(Buffer.from(bytes).toString('utf8'),
    '\uFEFFZeit in s;Größe\r\n0,25;"a;b"\r\n;"sagt ""ja"""\r\n3;"zwei\nZeilen"\r\n');
  assert.deepEqual([...Buffer.from('Größe', 'utf8')].every((byte) => bytes.includes(byte)), true);
});

test('twinrun and swapclock as recorded: a row a run, the times their reports print, the ratio', () => {
  const sorts = new SortSeries();
  sorts.add('twinrun', ['Bubblesort', 'Selectionsort'], parse('twinrun', fixture('twinrun')).times);
  sorts.add('swapclock', ['Bubblesort'], parse('swapclock', fixture('swapclock')).times);
  const { headings, rows } = sorts.table();
  assert.equal(Buffer.from(csvBytes(headings, rows)).toString('utf8'),
    '\uFEFFLauf;Programm;Erste Sortierung;Zeit in s;Zweite Sortierung;Zeit in s;Verhältnis erste zu zweiter\r\n'
    + '1;twinrun;Bubblesort;0,002;Selectionsort;0,001;2\r\n'
    + '2;swapclock;Bubblesort;0,002;;;\r\n');
});

test('primehunt\'s searches: the bounds, the count, the measured time and the prediction with its deviation', () => {
  const searches = new SearchSeries();
  searches.add({ lower: 0, upper: 20, count: 8, ms: 0.125 });
  searches.prediction = { upper: 30, ms: 0.5 };
  searches.add({ lower: 10, upper: 30, count: 6, ms: 0.4 });
  const { headings, rows } = searches.table();
  assert.equal(Buffer.from(csvBytes(headings, rows)).toString('utf8'),
    '\uFEFFSuche;Untergrenze;Obergrenze;Anzahl der Primzahlen;Zeit in ms (von der Seite gemessen);'
    + 'Vorhergesagte Obergrenze;Vorhergesagte Zeit in ms;Abweichung der Vorhersage in %\r\n'
    + '1;0;20;8;0,125;;;\r\n'
    + '2;10;30;6;0,4;30;0,5;25\r\n');
});

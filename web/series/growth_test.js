// @ts-check
// The growth read from sets of points, and its German words.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fitGrowth, growthWords } from './growth.js';

/** @param {number[][]} pairs upper bound, time */
const points = (pairs) => pairs.map(([upper, ms]) => ({ upper, ms }));
const NOTE = 'Ab drei Suchen mit verschiedenen Obergrenzen steht hier, wie die Zeit mit der Obergrenze wächst.';

test('the words of each set of points', () => {
  const cases = [
    { pairs: [[1000, 1], [2000, 4], [4000, 16]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 4-mal so lange.',
      'Die Zeit wächst etwa mit dem Quadrat der Obergrenze (quadratisch): wie die Obergrenze hoch 2 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[100, 3], [200, 6], [400, 12], [800, 24]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 2-mal so lange.',
      'Die Zeit wächst etwa im gleichen Maß wie die Obergrenze (linear): wie die Obergrenze hoch 1 '
        + '(ein Potenzgesetz, angepasst an 4 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    // Nearer the square than the first power: the words say quadratic, not between.
    { pairs: [[1000, 1], [2000, 3.482], [4000, 12.126]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 3,5-mal so lange.',
      'Die Zeit wächst etwa mit dem Quadrat der Obergrenze (quadratisch): wie die Obergrenze hoch 1,8 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[10, 1], [20, 8], [40, 64]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 8-mal so lange.',
      'Die Zeit wächst etwa mit der dritten Potenz der Obergrenze oder schneller: wie die Obergrenze hoch 3 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[1000, 1], [2000, 1.9], [4000, 9]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 3-mal so lange.',
      'Die Zeit wächst schneller als linear, aber langsamer als quadratisch: wie die Obergrenze hoch 1,58 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen nur ungefähr an dieser Kurve (Bestimmtheitsmaß R² = 0,946).'] },
    { pairs: [[1000, 10], [2000, 14], [4000, 20]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 1,4-mal so lange.',
      'Die Zeit wächst langsamer als die Obergrenze selbst: wie die Obergrenze hoch 0,5 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[1000, 1], [2000, 5.5], [4000, 32]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 5,7-mal so lange.',
      'Die Zeit wächst schneller als quadratisch, aber langsamer als mit der dritten Potenz: wie die Obergrenze '
        + 'hoch 2,5 (ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[1000, 5], [2000, 1], [3000, 9], [4000, 2]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 0,9-mal so lange.',
      'Die Zeit wächst kaum oder gar nicht mit der Obergrenze: wie die Obergrenze hoch -0,18 '
        + '(ein Potenzgesetz, angepasst an 4 Punkte).',
      'Die Punkte streuen weit um diese Kurve, die Schätzung ist unsicher (Bestimmtheitsmaß R² = 0,013).'] },
    // Times all alike: no growth, on the line.
    { pairs: [[1000, 1], [2000, 1], [4000, 1]], words: [
      'Verdoppelt sich die Obergrenze, braucht die Suche etwa 1-mal so lange.',
      'Die Zeit wächst kaum oder gar nicht mit der Obergrenze: wie die Obergrenze hoch 0 '
        + '(ein Potenzgesetz, angepasst an 3 Punkte).',
      'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 1).'] },
    { pairs: [[1000, 1], [2000, 4], [2000, 4.5], [1000, 1.2]], words: [NOTE] },
    { pairs: [[1000, 1], [2000, 4]], words: [NOTE] },
    { pairs: [[1000, 1], [1000, 2], [1000, 3]], words: [NOTE] },
    // A search of no measurable time, or to a bound of 0, has no logarithm.
    { pairs: [[1000, 1], [2000, 4], [4000, 0], [0, 2]], words: [NOTE] },
  ];
  for (const { pairs, words } of cases) {
    assert.deepEqual(growthWords(points(pairs)), words, JSON.stringify(pairs));
  }
});

test('the words of the exponent at each of its bounds, as said to two places', () => {
  const words = [
    [0.25, 'langsamer als die Obergrenze selbst'],
    [0.75, 'etwa im gleichen Maß wie die Obergrenze (linear)'],
    [1.25, 'schneller als linear, aber langsamer als quadratisch'],
    [1.75, 'etwa mit dem Quadrat der Obergrenze (quadratisch)'],
    [2.25, 'schneller als quadratisch, aber langsamer als mit der dritten Potenz'],
    [2.75, 'etwa mit der dritten Potenz der Obergrenze oder schneller'],
  ];
  for (const [exponent, said] of words) {
    const [, sentence] = growthWords(points([[1000, 1], [2000, 2 ** Number(exponent)], [4000, 4 ** Number(exponent)]]));
    assert.equal(sentence.slice(0, sentence.indexOf(':')), `Die Zeit wächst ${said}`, String(exponent));
  }
});

test('the words of the fit at each of its bounds, as said to three places', () => {
  const words = [
    [5.061, 'Die Punkte liegen sehr nah an dieser Kurve (Bestimmtheitsmaß R² = 0,99).'],
    [5.13, 'Die Punkte liegen nah an dieser Kurve (Bestimmtheitsmaß R² = 0,989).'],
    [6.919, 'Die Punkte liegen nah an dieser Kurve (Bestimmtheitsmaß R² = 0,95).'],
    [6.97, 'Die Punkte liegen nur ungefähr an dieser Kurve (Bestimmtheitsmaß R² = 0,949).'],
    [13.264, 'Die Punkte liegen nur ungefähr an dieser Kurve (Bestimmtheitsmaß R² = 0,8).'],
    [13.35, 'Die Punkte streuen weit um diese Kurve, die Schätzung ist unsicher (Bestimmtheitsmaß R² = 0,799).'],
  ];
  for (const [middle, said] of words) {
    assert.equal(growthWords(points([[1000, 1], [2000, Number(middle)], [4000, 16]]))[2], said, String(middle));
  }
});

test('the fit\'s figures', () => {
  const growth = fitGrowth(points([[1000, 2], [2000, 7], [4000, 33], [8000, 120]]));
  assert.ok(growth);
  assert.equal(growth.points, 4);
  assert.ok(Math.abs(growth.exponent - 1.95) < 0.05, String(growth.exponent));
  assert.ok(Math.abs(growth.factor - 2 ** growth.exponent) < 1e-9);
  assert.ok(growth.fit > 0.99 && growth.fit <= 1, String(growth.fit));
});

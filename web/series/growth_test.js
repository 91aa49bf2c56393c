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
    { pairs: [[1000, 1], [2000, 4]], words: [NOTE] },
    { pairs: [[1000, 1], [1000, 2], [1000, 3]], words: [NOTE] },
    // A search of no measurable time, or to a bound of 0, has no logarithm.
    { pairs: [[1000, 1], [2000, 4], [4000, 0], [0, 2]], words: [NOTE] },
  ];
  for (const { pairs, words } of cases) {
    assert.deepEqual(growthWords(points(pairs)), words, JSON.stringify(pairs));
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

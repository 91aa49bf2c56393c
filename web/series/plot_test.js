// @ts-check
// The plot's scales: every point, measured or predicted, stands inside the
// axes on either scale, and a place of the picture reads back as its values.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { plotScales } from './plot.js';

const look = (/** @type {'linear' | 'log'} */ scale) => ({
  scale, width: 800, height: 500, font: 16,
  colours: { background: '#fff', text: '#000', axis: '#000', point: '#00f', predicted: '#f00', fit: '#0a0' },
});

test('the greatest value stands inside the axes, whatever its size, on either scale', () => {
  for (const scale of /** @type {const} */ (['linear', 'log'])) {
    for (const greatest of [0.3, 1, 9.9, 37.2, 110, 175, 999, 1000, 1001, 2260, 123456]) {
      const data = { points: [{ x: 5000, y: greatest / 10 }, { x: 40000, y: greatest }], predicted: [],
        curve: null, xLabel: 'x', yLabel: 'y' };
      const s = plotScales(data, look(scale));
      for (const { x, y } of data.points) {
        assert.ok(s.y(y) >= s.box.top - 1e-9 && s.y(y) <= s.box.bottom + 1e-9, `${scale}: ${y} of ${greatest} inside`);
        assert.ok(s.x(x) >= s.box.left - 1e-9 && s.x(x) <= s.box.right + 1e-9, `${scale}: x ${x} inside`);
      }
    }
  }
});

test('a prediction above every measured point widens the axis to hold it', () => {
  const s = plotScales({ points: [{ x: 10, y: 5 }], predicted: [{ x: 20, y: 110 }], curve: null, xLabel: 'x', yLabel: 'y' },
    look('linear'));
  assert.ok(s.y(110) >= s.box.top);
});

test('a place of the picture reads back as the values drawn there, and outside the axes as none', () => {
  for (const scale of /** @type {const} */ (['linear', 'log'])) {
    const s = plotScales({ points: [{ x: 5000, y: 3 }, { x: 40000, y: 175 }], predicted: [], curve: null,
      xLabel: 'x', yLabel: 'y' }, look(scale));
    const back = s.valuesAt(s.x(20000), s.y(42));
    assert.ok(back !== null && Math.abs(back.x - 20000) < 1e-6 && Math.abs(back.y - 42) < 1e-6, `${scale}: ${JSON.stringify(back)}`);
    assert.equal(s.valuesAt(s.box.left - 5, s.y(42)), null);
    assert.equal(s.valuesAt(s.x(20000), s.box.top - 5), null);
  }
});

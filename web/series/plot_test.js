// @ts-check
// The plot's scales: every point, measured or predicted, stands inside the
// axes on either scale, and a place of the picture reads back as its values.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { plotScales, plotSvg } from './plot.js';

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

const data = (/** @type {{x: number, y: number}[]} */ points, predicted = /** @type {{x: number, y: number}[]} */ ([]),
  curve = /** @type {{factor: number, exponent: number} | null} */ (null)) => ({ points, predicted, curve, xLabel: 'Obergrenze',
  yLabel: 'Zeit in ms' });

test('the axes: round steps from 0 on the linear scale, powers of ten around the values on the logarithmic one', () => {
  /** @type {['linear' | 'log', {x: number, y: number}[], {x: number, y: number}[], number[], number[]][]} */
  const cases = [
    ['linear', [{ x: 5000, y: 3 }, { x: 40000, y: 175 }], [], [0, 10000, 20000, 30000, 40000], [0, 50, 100, 150, 200]],
    ['linear', [{ x: 9, y: 0.3 }], [], [0, 2, 4, 6, 8, 10], [0, 0.1, 0.2, 0.3]],
    ['linear', [{ x: 100, y: 1 }], [{ x: 250, y: 4.5 }], [0, 100, 200, 300], [0, 1, 2, 3, 4, 5]],
    ['linear', [], [], [0, 0.2], [0, 0.2]],
    ['linear', [{ x: 0, y: 0 }], [], [0, 0.2], [0, 0.2]],
    ['log', [{ x: 5000, y: 3 }, { x: 40000, y: 175 }], [], [1000, 10000, 100000], [1, 10, 100, 1000]],
    ['log', [{ x: 1000, y: 10 }], [], [1000, 10000], [10, 100]],
    ['log', [{ x: 0, y: -1 }, { x: 20, y: 0.5 }], [{ x: 300, y: 2 }], [10, 100, 1000], [0.1, 1, 10]],
    ['log', [], [], [1, 10, 100, 1000], [1, 10, 100, 1000]],
  ];
  for (const [scale, points, predicted, xTicks, yTicks] of cases) {
    const s = plotScales(data(points, predicted), look(scale));
    const what = `${scale} ${JSON.stringify(points)} ${JSON.stringify(predicted)}`;
    const near = (/** @type {number[]} */ got, /** @type {number[]} */ want) => got.length === want.length
      && got.every((v, i) => Math.abs(v - want[i]) < 1e-9 * Math.max(1, want[i]));
    assert.ok(near(s.xAxis.ticks, xTicks), `${what}: x ticks ${s.xAxis.ticks}`);
    assert.ok(near(s.yAxis.ticks, yTicks), `${what}: y ticks ${s.yAxis.ticks}`);
    assert.ok(near([s.xAxis.low, s.xAxis.high, s.yAxis.low, s.yAxis.high], [xTicks[0], xTicks.at(-1) ?? 0, yTicks[0],
      yTicks.at(-1) ?? 0]), `${what}: the ends`);
  }
});

test('the box inside the picture leaves room for the labels in units of the font; the ends of the axes at its edges', () => {
  for (const [width, height, font] of [[800, 500, 16], [1600, 1000, 32], [280, 182, 10]]) {
    for (const scale of /** @type {const} */ (['linear', 'log'])) {
      const s = plotScales(data([{ x: 100, y: 1 }, { x: 1000, y: 50 }]), { ...look(scale), width, height, font });
      assert.deepEqual(s.box, { left: 5 * font, right: width - 1.5 * font, top: 1.5 * font, bottom: height - 3.5 * font });
      const close = (/** @type {number} */ a, /** @type {number} */ b) => Math.abs(a - b) < 1e-9;
      assert.ok(close(s.x(s.xAxis.low), s.box.left) && close(s.x(s.xAxis.high), s.box.right), `${scale} x`);
      assert.ok(close(s.y(s.yAxis.low), s.box.bottom) && close(s.y(s.yAxis.high), s.box.top), `${scale} y`);
      // Halfway along the axis: the middle of the range, or of its logarithms.
      const mid = scale === 'linear' ? (s.xAxis.low + s.xAxis.high) / 2 : Math.sqrt(s.xAxis.low * s.xAxis.high);
      assert.ok(close(s.x(mid), (s.box.left + s.box.right) / 2), `${scale} the middle`);
      const back = s.valuesAt((s.box.left + s.box.right) / 2, (s.box.top + s.box.bottom) / 2);
      const midY = scale === 'linear' ? (s.yAxis.low + s.yAxis.high) / 2 : Math.sqrt(s.yAxis.low * s.yAxis.high);
      assert.ok(back !== null && close(back.x, mid) && close(back.y, midY), `${scale} read back ${JSON.stringify(back)}`);
      // The edges of the box themselves read back, just past them nothing.
      for (const [px, py, inside] of /** @type {[number, number, boolean][]} */ ([[s.box.left, s.box.bottom, true],
        [s.box.right, s.box.top, true], [s.box.right + 0.01, s.box.top, false], [s.box.left, s.box.bottom + 0.01, false]])) {
        assert.equal(s.valuesAt(px, py) !== null, inside, `${scale} ${px}, ${py}`);
      }
    }
  }
});

test('the SVG: its size, the title and labels escaped, the tick texts, a circle per point, a cross per prediction, the curve', () => {
  const svg = plotSvg(data([{ x: 5000, y: 3 }, { x: 40000, y: 175 }], [{ x: 20000, y: 42 }],
    { factor: 1e-6, exponent: 1.8 }), { ...look('linear'), colours: { ...look('linear').colours, fit: '#0a0' } },
  'Zeit & <Obergrenze> "a"');
  assert.match(svg, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" width="800" height="500" viewBox="0 0 800 500" /);
  assert.ok(svg.endsWith('</svg>'));
  // Text stands only within an element: none between one element and the next.
  assert.doesNotMatch(svg, />[^<]+<(?!\/)/);
  assert.ok(svg.includes('<title>Zeit &amp; &lt;Obergrenze&gt; &quot;a&quot;</title>'), svg);
  assert.deepEqual([...svg.matchAll(/text-anchor="middle" fill="#000">([^<]*)</g)].map((m) => m[1]),
    ['0', '10000', '20000', '30000', '40000', 'Obergrenze', 'Zeit in ms']);
  assert.deepEqual([...svg.matchAll(/text-anchor="end" fill="#000">([^<]*)</g)].map((m) => m[1]), ['0', '50', '100', '150', '200']);
  assert.ok(svg.includes('>Zeit in ms</text>'));
  const s = plotScales(data([{ x: 5000, y: 3 }, { x: 40000, y: 175 }], [{ x: 20000, y: 42 }]), look('linear'));
  const r = (/** @type {number} */ v) => Math.round(v * 10) / 10;
  assert.deepEqual([...svg.matchAll(/<circle class="messreihe-punkt" cx="([^"]+)" cy="([^"]+)" r="7\.2" fill="#00f"\/>/g)]
    .map((m) => [Number(m[1]), Number(m[2])]), [[r(s.x(5000)), r(s.y(3))], [r(s.x(40000)), r(s.y(175))]]);
  const cross = /<path class="messreihe-vorhersage" d="M([\d.]+) ([\d.]+)L([\d.]+) ([\d.]+)M([\d.]+) ([\d.]+)L([\d.]+) ([\d.]+)" stroke="#f00" stroke-width="3"\/>/
    .exec(svg);
  assert.ok(cross, svg);
  const [x, y] = [r(s.x(20000)), r(s.y(42))];
  assert.deepEqual(cross.slice(1).map(Number), [x - 7.2, y - 7.2, x + 7.2, y + 7.2, x - 7.2, y + 7.2, x + 7.2, y - 7.2].map(r));
  const curve = /<path class="messreihe-kurve" d="([^"]*)" fill="none" stroke="#0a0" stroke-width="2" stroke-dasharray="8 5"\/>/.exec(svg);
  assert.ok(curve);
  assert.match(curve[1], /^(M[\d.]+ [\d.]+)(L[\d.]+ [\d.]+)+$/);
  const steps = [...curve[1].matchAll(/([ML])([\d.]+) ([\d.]+)/g)];
  assert.equal(steps[0][1], 'M');
  assert.ok(steps.slice(1).every((m) => m[1] === 'L'));
  // 1e-6 · x^1.8 stays below the axis' top of 200 up to x of about 41000: the steps past 0 up to 40000 are drawn.
  assert.equal(steps.length, 60);
  steps.forEach((m, i) => {
    const at = ((i + 1) / 60) * 40000;
    assert.ok(Math.abs(Number(m[2]) - r(s.x(at))) < 0.06 && Math.abs(Number(m[3]) - r(s.y(1e-6 * at ** 1.8))) < 0.06, `step ${i}`);
  });
});

test('the SVG on the logarithmic scale: what is not positive stays out, the curve only where it is within the axes', () => {
  /** @type {[string, import('./plot.js').PlotData, number, number, number][]} the points, predictions and curve steps drawn */
  const cases = [
    ['a point at 0', data([{ x: 0, y: 1 }, { x: 10, y: 0 }, { x: 100, y: 5 }]), 1, 0, 0],
    ['a prediction at 0', data([{ x: 100, y: 5 }], [{ x: 0, y: 3 }, { x: 200, y: 6 }]), 1, 1, 0],
    ['a curve above the axis from the middle on', data([{ x: 10, y: 1 }, { x: 1000, y: 100 }], [], { factor: 0.01, exponent: 2 }), 2, 0, 31],
    ['a curve within', data([{ x: 10, y: 1 }, { x: 1000, y: 100 }], [], { factor: 0.1, exponent: 1 }), 2, 0, 61],
    ['a curve below the axis', data([{ x: 10, y: 1 }, { x: 1000, y: 100 }], [], { factor: 0.0001, exponent: 1 }), 2, 0, 0],
  ];
  for (const [what, plotted, points, crosses, steps, scale = 'log'] of [...cases,
    /** @type {const} */ (['linear: a point and a prediction at 0', data([{ x: 0, y: 0 }, { x: 10, y: 2 }], [{ x: 0, y: 1 }]), 2, 1, 0, 'linear']),
    /** @type {const} */ (['linear: a curve below 0', data([{ x: 10, y: 1 }], [], { factor: -1, exponent: 1 }), 1, 0, 0, 'linear'])]) {
    const svg = plotSvg(plotted, look(/** @type {'linear' | 'log'} */ (scale)), 't');
    assert.equal(svg.split('<circle').length - 1, points, `${what}: points`);
    assert.equal(svg.split('class="messreihe-vorhersage"').length - 1, crosses, `${what}: crosses`);
    const curve = /class="messreihe-kurve" d="([^"]*)"/.exec(svg);
    assert.equal(curve === null ? 0 : [...curve[1].matchAll(/[ML]/g)].length, steps, `${what}: steps`);
  }
  // Ticks below 1 say their digits.
  const small = plotSvg(data([{ x: 10, y: 0.02 }, { x: 100, y: 0.5 }]), look('log'), 't');
  assert.deepEqual([...small.matchAll(/text-anchor="end" fill="#000">([^<]*)</g)].map((m) => m[1]), ['0,01', '0,1', '1']);
  assert.deepEqual([...small.matchAll(/text-anchor="middle" fill="#000">([^<]*)</g)].map((m) => m[1]), ['10', '100', 'Obergrenze', 'Zeit in ms']);
});

test('the SVG\'s frame: the background, a grid line and its text at each tick, the axes, the labels beside them', () => {
  for (const [width, height, font] of [[800, 500, 16], [1600, 1000, 32]]) {
    const seen = { ...look('linear'), width, height, font };
    const s = plotScales(data([{ x: 100, y: 1 }, { x: 1000, y: 50 }]), seen);
    const svg = plotSvg(data([{ x: 100, y: 1 }, { x: 1000, y: 50 }]), seen, 't');
    const { left, right, top, bottom } = s.box;
    const r = (/** @type {number} */ v) => Math.round(v * 10) / 10;
    const wanted = [`<rect width="${width}" height="${height}" fill="#fff"/>`,
      `<path d="M${left} ${top}V${bottom}H${right}" fill="none" stroke="#000" stroke-width="1.5"/>`,
      `<text x="${r((left + right) / 2)}" y="${r(height - 0.6 * font)}" text-anchor="middle" fill="#000">Obergrenze</text>`,
      `<text transform="translate(${r(1.1 * font)} ${r((top + bottom) / 2)}) rotate(-90)" text-anchor="middle" fill="#000">Zeit in ms</text>`,
      ...s.xAxis.ticks.flatMap((tick) => [
        `<line x1="${r(s.x(tick))}" y1="${top}" x2="${r(s.x(tick))}" y2="${bottom}" stroke="#000" stroke-opacity="0.3"/>`,
        `<text x="${r(s.x(tick))}" y="${r(bottom + 1.3 * font)}" text-anchor="middle" fill="#000">${tick}</text>`]),
      ...s.yAxis.ticks.flatMap((tick) => [
        `<line x1="${left}" y1="${r(s.y(tick))}" x2="${right}" y2="${r(s.y(tick))}" stroke="#000" stroke-opacity="0.3"/>`,
        `<text x="${r(left - 0.4 * font)}" y="${r(s.y(tick) + 0.35 * font)}" text-anchor="end" fill="#000">${tick}</text>`])];
    for (const part of wanted) {
      assert.ok(svg.includes(part), `${width}: ${part}`);
    }
  }
});

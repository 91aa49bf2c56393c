// The chart's palettes through the simulation of the three common colour-vision
// deficiencies: every two marks apart by CIEDE2000, every mark against the bars
// and the background by contrast ratio. The table of every pair is printed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { contrast, deltaE2000, distance, luminance, simulate } from './colour_vision.js';
import { PALETTES } from './palette.js';

const MARKS = /** @type {const} */ (['compared', 'exchanged', 'kept', 'final']);
const VISIONS = /** @type {const} */ (['normal', 'protanopia', 'deuteranopia', 'tritanopia']);
// The old palette's closest pair was 9.9 (tritanopia); 15 is a difference seen at a glance.
const APART = 15;
const CONTRAST = 3;

test('the ruler: CIEDE2000 as its published test pairs have it', () => {
  for (const [a, b, expected] of /** @type {[number[], number[], number][]} */ ([
    [[50, 2.6772, -79.7751], [50, 0, -82.7485], 2.0425],
    [[50, 2.5, 0], [73, 25, -18], 27.1492],
    [[50, 0, 0], [50, -1, 2], 2.3669],
    [[60.2574, -34.0099, 36.2677], [60.4626, -34.1751, 39.4387], 1.2644],
  ])) {
    assert.equal(deltaE2000(/** @type {[number, number, number]} */ (a), /** @type {[number, number, number]} */ (b)).toFixed(4),
      expected.toFixed(4));
  }
  assert.equal(contrast('#ffffff', '#000000').toFixed(2), '21.00');
  assert.equal(contrast('#767676', '#ffffff').toFixed(2), '4.54');
  // The green and the orange the chart had before: one colour under deuteranopia
  // (the same luminance, 1.00:1), blue and green close under tritanopia.
  const [green, orange, blue] = ['#2e7d4f', '#b03a00', '#1f5fa8'];
  const lum = (/** @type {string} */ c) => luminance(simulate(c, 'deuteranopia')) + 0.05;
  assert.equal((lum(green) / lum(orange)).toFixed(2), '1.00');
  assert.ok(distance(green, orange, 'normal') > 50 && distance(green, orange, 'deuteranopia') < APART);
  assert.ok(distance(blue, green, 'normal') > 40 && distance(blue, green, 'tritanopia') < APART);
});

for (const [scheme, colours] of Object.entries(PALETTES)) {
  test(`${scheme}: each two marks stay apart with each vision, each mark stands out from the bars`, () => {
    /** @type {string[]} */
    const rows = [];
    /** @type {string[]} */
    const failures = [];
    for (let i = 0; i < MARKS.length; i++) {
      for (let j = i + 1; j < MARKS.length; j++) {
        const [a, b] = [colours[MARKS[i]], colours[MARKS[j]]];
        const apart = VISIONS.map((vision) => distance(a, b, vision));
        rows.push(`${MARKS[i]} ${a} / ${MARKS[j]} ${b}: ${apart.map((d) => d.toFixed(1)).join(' ')}`);
        apart.forEach((d, v) => d < APART && failures.push(`${MARKS[i]}/${MARKS[j]} ${VISIONS[v]} ${d.toFixed(1)}`));
      }
    }
    for (const mark of MARKS) {
      const toBars = contrast(colours[mark], colours.bar);
      const toBackground = contrast(colours[mark], colours.background);
      rows.push(`${mark} ${colours[mark]}: ${toBars.toFixed(2)}:1 to the bars ${colours.bar}, `
        + `${toBackground.toFixed(2)}:1 to the background ${colours.background}`);
      toBars < CONTRAST && failures.push(`${mark} to the bars ${toBars.toFixed(2)}`);
      toBackground < CONTRAST && failures.push(`${mark} to the background ${toBackground.toFixed(2)}`);
    }
    console.log(`${scheme}, CIEDE2000 for ${VISIONS.join(' ')}:\n  ${rows.join('\n  ')}`);
    assert.deepEqual(failures, []);
  });
}

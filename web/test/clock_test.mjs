// The programs' clock reading fixed by the page, in Chromium with a window under
// an Xvfb of its own and in Firefox ESR, the page from file://: with a second
// set through the page's hook, time() returns it (worker/pty.js), so that every
// run given it draws the same values, in one page and in fresh pages of either
// browser, as two runs that start in the same second do; another second draws
// other values, and the timing report's milliseconds run as ever. Every case
// fails on any error the page logs and on any request that leaves the site.
// Usage: node --test clock_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, launchFirefox, openPage, pageCases, pageUrl } from './browser_support.mjs';

const chromium = fileChromium();
/** @type {import('puppeteer-core').Browser | undefined} */
let firefoxBrowser;

after(async () => {
  await firefoxBrowser?.close();
});

// Two seconds one apart, far from today's (2001-09-09 01:46:40 UTC and the next).
const SECOND = 1000000000;
const NEXT = SECOND + 1;

// A long timing report: the start and end readings (ms since the program's
// start), then the time between them, in seconds and in whole seconds.
const REPORT = /^(\d+)\n(\d+):1000\n\n\nBenoetigte Zeit: \S+ Sekunden\n\nBenoetigte Zeit: \d+ Sekunden/gm;

// A run of a sorting program to its closing pause, with the page's clock set
// first (a second, or null for the real clock; left as it is where not given):
// what it drew (its output, each timing report taken out), the readings of its
// reports, and how long the test saw it run until its closing pause (ms); then
// its two keys end it.
const clockHelpers = (/** @type {import('./browser_support.mjs').Session} */ s) => ({
  draw: async (/** @type {string} */ name, /** @type {number | null | undefined} */ clock = undefined) => {
    if (clock !== undefined) {
      await s.page.evaluate((seconds) => window.algodemos.setClock(seconds), clock);
    }
    const begun = Date.now();
    await s.start(name);
    await s.waitFor(`${name} to wait for its keys`, s.waiting);
    const took = Date.now() - begun;
    const output = await s.page.evaluate(() => window.algodemos.output());
    await s.type('\n\n');
    await s.ended(name);
    const readings = [...output.matchAll(REPORT)].map((match) => [Number(match[1]), Number(match[2])]);
    return { drawn: output.replace(REPORT, '(Zeitbericht)'), readings, took };
  },
});

// A case on a fresh page of this file's Chromium or of Firefox ESR, started by its first case.
const clockCase = pageCases({
  chromium: () => chromium.browser,
  firefox: async () => (firefoxBrowser ??= await launchFirefox()),
}, clockHelpers);

describe('the clock reading of the runs (worker/pty.js, page/run.js)', () => {
  clockCase('runs given one second draw the same values, every run after too; another second and the real clock others', async (s) => {
    /** @type {[string, RegExp][]} */
    const programs = [['pickmin', /^(\d+\t){10}\n\nMinimum 1: /], ['twinrun', /^(\d+\t){1000}\n(\d+\t){1000}\n\n/]];
    for (const [name, shape] of programs) {
      const first = await s.draw(name, SECOND);
      assert.match(first.drawn, shape);
      assert.equal((await s.draw(name)).drawn, first.drawn, `${name}: the next run of the same page drew other values`);
      assert.notEqual((await s.draw(name, NEXT)).drawn, first.drawn, `${name}: the next second drew the same values`);
      assert.equal((await s.draw(name, SECOND)).drawn, first.drawn, `${name}: the second set again drew other values`);
      assert.notEqual((await s.draw(name, null)).drawn, first.drawn, `${name}: the real clock drew the values of ${SECOND}`);
    }
  });

  clockCase('fresh pages of Firefox and Chromium given the same second draw the same values', async (s) => {
    const other = await openPage(chromium.browser, pageUrl);
    try {
      const helpers = { ...other, ...clockHelpers(other) };
      for (const name of ['pickmin', 'twinrun']) {
        assert.equal((await s.draw(name, SECOND)).drawn, (await helpers.draw(name, SECOND)).drawn,
          `${name} drew other values in Firefox than in Chromium`);
      }
      assert.deepEqual(other.faults, []);
    } finally {
      await other.page.close();
    }
  }, { browser: 'firefox' });

  clockCase('with the second set, the timing report still reads the milliseconds since the program started', async (s) => {
    const { readings, took } = await s.draw('swapwatch', SECOND);
    assert.equal(readings.length, 1, 'swapwatch printed its timing report');
    const [start, end] = readings[0];
    assert.ok(start <= end, `the readings ${start} and ${end} go back`);
    // Its sort of 100 values with 5000 lines printed took 18 ms (the machine
    // idle; twinrun's two sorts 3 ms): a clock that stood still reads 0, and
    // none runs beyond what the test saw.
    assert.ok(end > 0, `swapwatch's last reading ${end} ms: its clock stood still`);
    assert.ok(end <= took, `swapwatch's last reading ${end} ms, but it ran for ${took} ms`);
  });
});

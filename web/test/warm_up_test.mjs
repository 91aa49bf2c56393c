// The page's work while it is idle after its load, in Chromium with a window under
// an Xvfb of its own, the page from file://: the hidden run that warms up the
// programs and the output path (page/warm_up.js) and the hidden chart that warms
// up the chart's code (chart/warm_up.js), neither seen nor heard nor reached, and
// both ended at once by a start. Every case fails on any error the page logs and
// on any request that leaves the site.
// Usage: node --test warm_up_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, FIRST_PROMPT, idleWorkDone, pageCases, pageUrl } from './browser_support.mjs';

const chromium = fileChromium();

// From the first script on: what the hidden terminal of the warm-up was like when
// it came (and, with start set, a click on that program then), and whether it
// was there still right after that click. And every hidden box of the page's
// idle work, each as it came (window.warmUpBoxes): what it holds (the page's
// hidden terminal or the chart's hidden chart) and what it was like.
/** @param {string | null} start */
function watchWarmUp(start) {
  window.warmUp = { seen: false, facts: null, afterClick: null };
  window.warmUpBoxes = [];
  const boxes = new Set();
  new MutationObserver(() => {
    for (const box of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('.aufwaermen'))) {
      if (boxes.has(box)) {
        continue;
      }
      boxes.add(box);
      const style = getComputedStyle(box);
      const control = /** @type {HTMLElement | null} */ (box.querySelector('textarea, button'));
      control?.focus();
      const kind = box.querySelector('.xterm') ? 'terminal' : box.querySelector('.diagramm-ansicht') ? 'chart' : '';
      window.warmUpBoxes.push({ kind, facts: {
        hidden: box.getAttribute('aria-hidden'), inert: box.inert, opacity: style.opacity,
        pointer: style.pointerEvents, focused: control !== null && document.activeElement === control,
      } });
    }
  }).observe(document, { childList: true, subtree: true });
  new MutationObserver((_changes, observer) => {
    const box = /** @type {HTMLElement | null} */ (document.querySelector('.aufwaermen'));
    if (!box) {
      return;
    }
    observer.disconnect();
    const style = getComputedStyle(box);
    const input = box.querySelector('textarea');
    input?.focus();
    window.warmUp.seen = true;
    window.warmUp.facts = {
      hidden: box.getAttribute('aria-hidden'), inert: box.inert, opacity: style.opacity,
      pointer: style.pointerEvents, focused: input !== null && document.activeElement === input,
    };
    if (start) {
      document.getElementById(`start-${start}`)?.click();
      window.warmUp.afterClick = document.querySelector('.aufwaermen') !== null;
    }
  }).observe(document, { childList: true, subtree: true });
}

// A case on a fresh page of this file's Chromium.
const warmUpCase = pageCases({ chromium: () => chromium.browser });

describe('the page\'s warm-up of its programs (page/warm_up.js)', () => {
  warmUpCase('the warm-up while the page is idle is neither seen nor heard nor reached, and leaves nothing', async (s) => {
    // Both warm-ups over: the page's, and the chart's, whose box is of the same kind.
    await idleWorkDone(s.page);
    assert.deepEqual(await s.page.evaluate(() => window.warmUp),
      { seen: true, afterClick: null,
        facts: { hidden: 'true', inert: true, opacity: '0', pointer: 'none', focused: false } });
    // The first box above may be the chart's: each of the two, the page's hidden
    // terminal's and the chart's, is hidden alike.
    const boxes = await s.page.evaluate(() => window.warmUpBoxes);
    assert.deepEqual(boxes.map((box) => box.kind).sort(), ['chart', 'terminal']);
    for (const { kind, facts } of boxes) {
      assert.deepEqual(facts, { hidden: 'true', inert: true, opacity: '0', pointer: 'none', focused: false }, kind);
    }
    assert.equal(await s.page.evaluate(() => document.querySelector('.aufwaermen')), null);
    assert.deepEqual((await s.lines()).filter((line) => line !== ''), []);
    assert.equal(await s.status(), 'Noch läuft kein Programm.');
    // What it ran leaves no trace in the first run either.
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.waiting);
    assert.equal(await s.page.evaluate(() => window.algodemos.output()), FIRST_PROMPT);
    assert.deepEqual(await s.lines(), ['', FIRST_PROMPT.trim()]);
  }, { beforeLoad: (page) => page.evaluateOnNewDocument(watchWarmUp, null) });

  warmUpCase('a program started during the warm-up ends it at once and runs as ever', async (s) => {
    await s.waitFor('the click during the warm-up', () => s.page.evaluate(() => window.warmUp.afterClick !== null));
    assert.equal(await s.page.evaluate(() => window.warmUp.afterClick), false);
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n100\nn\n\n');
    await s.ended('primehunt');
    const output = await s.page.evaluate(() => window.algodemos.output());
    assert.ok(output.startsWith(FIRST_PROMPT), output);
    assert.match(output, /\nIm Intervall 0 bis 100 gibt es 25 Primzahlen\.\n/);
    assert.equal(await s.page.evaluate(() => window.algodemos.exitStatus), 0);
    assert.equal(await s.page.evaluate(() => document.querySelector('.aufwaermen')), null);
  }, { beforeLoad: (page) => page.evaluateOnNewDocument(watchWarmUp, 'primehunt') });

});

describe('the chart\'s warm-up (chart/warm_up.js)', () => {
  // Every chart made on the page, as it came: whether it was the idle page's own
  // (in its hidden box: inert, unheard, transparent) or a run's, beside the terminal.
  /** @type {import('./browser_support.mjs').CaseOptions} */
  const chartsMade = { beforeLoad: (page) => page.evaluateOnNewDocument(() => {
    window.chartsMade = [];
    new MutationObserver((records) => {
      for (const node of records.flatMap((record) => [...record.addedNodes])) {
        if (node instanceof HTMLElement && node.classList.contains('diagramm-ansicht')) {
          const box = /** @type {HTMLElement | null} */ (node.closest('.aufwaermen'));
          window.chartsMade.push(box ? { hidden: box.getAttribute('aria-hidden'), inert: box.inert,
            opacity: getComputedStyle(box).opacity } : { beside: node.parentElement?.id });
        }
      }
    }).observe(document, { childList: true, subtree: true });
  }) };
  const chartsLeft = (/** @type {import('./browser_support.mjs').Session} */ s) => s.page.evaluate(() => document.querySelectorAll('.diagramm-ansicht, .aufwaermen').length);

  warmUpCase('the idle page makes one chart out of sight and unheard, and it is gone before the first run', async (s) => {
    // All of the page's idle work: the page's own warm-up has a box of the same
    // kind, and on a busy machine it may end after the chart's.
    await idleWorkDone(s.page);
    assert.deepEqual(await s.page.evaluate(() => window.chartsMade), [{ hidden: 'true', inert: true, opacity: '0' }]);
    assert.equal(await chartsLeft(s), 0);
    await s.start('swapwatch');
    await s.waitFor('the chart', async () => (await chartsLeft(s)) === 1);
    assert.deepEqual((await s.page.evaluate(() => window.chartsMade)).slice(1), [{ beside: 'diagramm' }]);
  }, chartsMade);

  warmUpCase('a run started before the page is idle makes the only chart', async (s) => {
    await s.waitFor('swapwatch to wait for its keys', s.waiting);
    await s.waitFor('the chart\'s idle work', () => s.page.evaluate(() => window.algodemos.chartReady === true));
    // The page's idle work of its load has had its turn: an idle callback asked
    // for now, with the timeout the chart's warm-up asked for, comes after it.
    await s.page.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve, { timeout: 1000 })));
    assert.deepEqual(await s.page.evaluate(() => window.chartsMade), [{ beside: 'diagramm' }]);
    assert.equal(await chartsLeft(s), 1);
  }, { ...chartsMade, url: () => `${pageUrl}?programm=swapwatch` });

});

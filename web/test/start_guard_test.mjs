// The restart button after a run, in Chromium with a window under an Xvfb of its
// own, the page from file://: a key typed for the program that just ended starts
// no run, nor do a held key's repeats; a click does, and a key a second after the
// end (page/start_guard.js). Every case fails on any error the page logs and on
// any request that leaves the site.
// Usage: node --test start_guard_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, pageCases, sleep } from './browser_support.mjs';

const chromium = fileChromium();

/** @typedef {import('./browser_support.mjs').Session} Session */

// A case on a fresh page of this file's Chromium.
const guardCase = pageCases({ chromium: () => chromium.browser });

describe('no start by accident (page/start_guard.js)', () => {
  // The runs started and ended, counted by the page's events.
  const countRuns = (/** @type {Session} */ s) => s.page.evaluate(() => {
    window.runCount = { started: 0, ended: 0, endedAt: 0 };
    document.addEventListener('algodemos-start', () => window.runCount.started++);
    document.addEventListener('algodemos-ende', () => {
      window.runCount.ended++;
      window.runCount.endedAt = performance.now();
    });
  });
  const runs = (/** @type {Session} */ s) => s.page.evaluate(() => window.runCount.started);
  // A key on the focused restart button, and how long after the end it went down.
  /**
   * @param {Session} s
   * @param {import('puppeteer-core').KeyInput} name
   */
  const keyOnRestart = async (s, name) => {
    await s.page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('neu')).addEventListener('keydown', () => {
      window.runCount.keyAfter = performance.now() - window.runCount.endedAt;
    }, { once: true }));
    await s.key(name);
    return s.page.evaluate(() => /** @type {number} */ (window.runCount.keyAfter));
  };

  guardCase('one key too many after the closing pause starts no new run; a click does, and a key a second later', async (s) => {
    await countRuns(s);
    await s.start('swapclock');
    await s.waitFor('swapclock to wait for its keys', s.waiting);
    await s.type('\n');
    await s.waitFor('swapclock to wait for its second key', s.waiting);
    await s.type('\n');
    await s.ended('swapclock');
    await s.waitFor('the restart button in focus', async () => (await s.focused()) === 'neu');
    // The third Enter and a Space, at once, as a hand types them: within the second after the end.
    for (const name of /** @type {const} */ (['Enter', 'Space'])) {
      const since = await keyOnRestart(s, name);
      // Measured 36 to 59 ms on two cores kept busy by four spinning processes.
      assert.ok(since < 1000, `${name} only ${since} ms after the end: the machine stalled`);
      assert.equal(await runs(s), 1, `${name} ${since.toFixed(0)} ms after the end started a run`);
    }
    // A key held down from the run: its repeats, after the second, start nothing either.
    await s.start('swapclock');
    await s.waitFor('swapclock to wait for its keys', s.waiting);
    await s.type('\n');
    await s.waitFor('swapclock to wait for its second key', s.waiting);
    await s.page.keyboard.down('Enter');
    await s.ended('swapclock');
    await s.waitFor('the restart button in focus', async () => (await s.focused()) === 'neu');
    await sleep(1100);
    await s.page.keyboard.down('Enter');
    await s.page.keyboard.down('Enter');
    await s.page.keyboard.up('Enter');
    assert.equal(await runs(s), 2, 'a held key started a run');
    assert.equal(await s.status(), 'swapclock ist beendet.');
    // A key pressed on the button, a second after the end, starts the program again.
    await s.key('Enter');
    assert.equal(await runs(s), 3);
    await s.waitFor('swapclock to wait for its keys', s.waiting);
    await s.type('\n\n');
    await s.ended('swapclock');
    // A click starts at once.
    await s.page.click('#neu');
    assert.equal(await runs(s), 4);
    await s.waitFor('swapclock to wait for its keys', s.waiting);
  });

});

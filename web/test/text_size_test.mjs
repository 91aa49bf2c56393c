// The text-size control, in Chromium with a window under an Xvfb of its own, the
// page from file://: the terminal's cells sized with the page's text, its columns
// kept in eights, the size remembered across a reload (page/text_size.js). Every
// case fails on any error the page logs and on any request that leaves the site.
// Usage: node --test text_size_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, pageCases } from './browser_support.mjs';

const chromium = fileChromium();

// A case on a fresh page of this file's Chromium.
const sizeCase = pageCases({ chromium: () => chromium.browser });

describe('the text-size control (page/text_size.js)', () => {
  sizeCase('the text size sizes the terminal, keeps its columns in eights, and survives a reload', async (s) => {
    const measure = () => s.page.evaluate(() => ({
      cell: /** @type {Element} */ (document.querySelector('.xterm-rows > div')).getBoundingClientRect().height,
      cols: window.algodemos.terminal.cols,
      shown: /** @type {HTMLElement} */ (document.getElementById('textgroesse-wert')).textContent,
      root: parseFloat(getComputedStyle(document.documentElement).fontSize),
    }));
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    const normal = await measure();
    await s.page.evaluate(() => {
      window.factors = [];
      document.addEventListener('algodemos-textgroesse', (event) => window.factors.push(event.detail.factor));
    });
    await s.page.click('#textgroesse-groesser');
    await s.page.click('#textgroesse-groesser');
    const larger = await measure();
    assert.equal(larger.shown, '125 %');
    assert.deepEqual(await s.page.evaluate(() => window.factors), [1.1, 1.25]);
    assert.equal(larger.root, normal.root * 1.25);
    assert.ok(Math.abs(larger.cell / normal.cell - 1.25) < 0.15, `cells of ${normal.cell} and ${larger.cell} px`);
    assert.ok(larger.cols < normal.cols, `${normal.cols} and ${larger.cols} columns`);
    assert.equal(larger.cols % 8, 0);
    await s.page.focus('.xterm-helper-textarea');
    await s.type('0\n10\nn\n\n');
    await s.ended('primehunt');
    await s.reload();
    assert.deepEqual(await measure(), larger);
    await s.page.click('#textgroesse-zurueck');
    assert.deepEqual(await measure(), normal);
    for (let i = 0; i < 9; i++) {
      await s.page.click('#textgroesse-kleiner');
    }
    assert.equal((await measure()).shown, '75 %');
    assert.equal((await measure()).cols % 8, 0);
  }, { storage: true });

});

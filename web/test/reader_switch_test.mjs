// The switch of the terminal's screen-reader mode, in Chromium with a window under
// an Xvfb of its own, the page served by web/serve (axe-core reads the style
// sheets, which file:// does not allow): remembered across a reload, the
// terminal's words in German (page/reader_switch.js). Every case fails on any
// error the page logs and on any request that leaves the site.
// Usage: node --test reader_switch_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations, fileChromium, pageCases } from './browser_support.mjs';

const chromium = fileChromium();

// A case on a fresh page of this file's Chromium.
const readerCase = pageCases({ chromium: () => chromium.browser });

describe('the screen-reader switch (page/reader_switch.js)', () => {
  readerCase('the screen-reader switch survives a reload, the terminal speaks German, axe finds nothing', async (s) => {
    await s.page.click('#vorlesen');
    await s.reload();
    assert.equal(await s.page.evaluate(() => /** @type {HTMLInputElement} */ (document.getElementById('vorlesen')).checked), true);
    assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.screenReaderMode), true);
    assert.equal(await s.page.$eval('.xterm-helper-textarea', (e) => e.getAttribute('aria-label')), 'Eingabe im Terminal');
    const violations = () => axeViolations(s.page);
    await s.start('swapwatch');
    await s.waitFor('swapwatch to wait for its keys', s.waiting);
    // Its 5353 lines are too many to read out; the terminal says so, in German.
    await s.waitFor('the terminal\'s word on too much output', () => s.page.evaluate(() =>
      [...document.querySelectorAll('.xterm-accessibility [aria-live]')].some((e) => e.textContent.includes(
        'Zu viel Ausgabe zum Vorlesen: gehen Sie mit den Pfeiltasten durch die Zeilen, um sie zu lesen.'))));
    await s.type('\n\n');
    await s.ended('swapwatch');
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    assert.deepEqual(await violations(), []);
    await s.page.click('#vorlesen');
    await s.reload();
    assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.screenReaderMode), false);
    assert.deepEqual(await s.page.evaluate(() => Object.keys(localStorage)), ['algodemos-vorlesen']);
  }, { storage: true, url: () => `${chromium.origin}/` });

});

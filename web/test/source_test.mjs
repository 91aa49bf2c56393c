// The view "Quelltext" below the terminal, in Chromium from file://: for each
// program the files it shows equal those of the source tree byte for byte, a
// call's link reaches its definition, the saved file is the file, and the view
// open is clean for axe-core in both schemes, at 390 px with 200 % text and by keyboard.
// Usage: node --test source_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE and ALGODEMOS_SOURCE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, downloads, fileChromium, pageCases, site } from './browser_support.mjs';

const chromium = fileChromium();
const sourceCase = pageCases({ chromium: () => chromium.browser });
const tree = process.env.ALGODEMOS_SOURCE ?? '';
const shown = {
  pickmin: ['Sortieren/pickmin.cpp', 'common/rahmen.cpp'],
  swapwatch: ['Sortieren/swapwatch.cpp', 'common/rahmen.cpp'],
  twinrun: ['Sortieren/twinrun.cpp', 'common/rahmen.cpp'],
  swapclock: ['Sortieren/swapclock.cpp', 'common/rahmen.cpp'],
  primehunt: ['Primzahlen/primehunt.cpp'],
};

/** @param {import('puppeteer-core').Page} page */
async function openView(page) {
  await page.waitForSelector('#quelltext:not([hidden])');
  await page.click('#quelltext summary');
  await page.waitForSelector('#quelltext .quelltext-code');
}

describe('the view "Quelltext" (page/source_view.js)', () => {
  for (const [name, paths] of Object.entries(shown)) {
    sourceCase(`${name}: each file shown as it is in the tree`, async (s) => {
      await s.start(name);
      await openView(s.page);
      const texts = await s.page.$$eval('#quelltext .quelltext-code', (codes) => codes.map((code) => code.textContent));
      assert.deepEqual(texts, paths.map((path) => readFileSync(join(tree, path), 'utf8')));
      assert.equal(await s.page.$eval('#quelltext summary', (summary) => summary.textContent), `Quelltext von ${name}`);
    });
  }

  sourceCase('the page as one file shows the same files', async (s) => {
    await s.start('pickmin');
    await openView(s.page);
    const texts = await s.page.$$eval('#quelltext .quelltext-code', (codes) => codes.map((code) => code.textContent));
    assert.deepEqual(texts, shown.pickmin.map((path) => readFileSync(join(tree, path), 'utf8')));
  }, { url: () => pathToFileURL(join(site, 'algodemos.html')).href });

  sourceCase('a call links to its definition in rahmen.cpp, and back; the file saved is the file', async (s) => {
    const saved = await downloads(s.page);
    try {
      await s.start('pickmin');
      await openView(s.page);
      for (const name of ['fuellen', 'ausgeben', 'zeitbericht', 'warten']) {
        const target = await s.page.$eval(`#quelltext-aufruf-${name}`, (link) => /** @type {HTMLAnchorElement} */ (link).hash);
        assert.equal(target, `#quelltext-definition-${name}`);
        const line = await s.page.$eval(target, (link) => {
          const code = /** @type {HTMLElement} */ (link.closest('code'));
          const before = document.createRange();
          before.setStart(code, 0);
          before.setEndBefore(link);
          const text = before.toString();
          return text.slice(text.lastIndexOf('\n') + 1) + link.textContent;
        });
        assert.match(line, new RegExp(`^(void|[a-z:]+) ${name}$`), `${name} links to its definition`);
        const back = await s.page.$eval(target, (link) => /** @type {HTMLAnchorElement} */ (link).hash);
        assert.equal(back, `#quelltext-aufruf-${name}`);
      }
      await s.page.click('#quelltext button');
      const file = await saved.next('the source');
      assert.equal(file.name, 'pickmin.cpp');
      assert.ok(file.bytes.equals(readFileSync(join(tree, 'Sortieren/pickmin.cpp'))));
    } finally {
      saved.remove();
    }
  });

  for (const scheme of ['light', 'dark']) {
    sourceCase(`axe-core finds nothing with the view open, ${scheme}`, async (s) => {
      await s.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await s.start('pickmin');
      await openView(s.page);
      assert.deepEqual(await axeViolations(s.page), []);
    }, { url: () => `${chromium.origin}/` }); // axe reads the style sheets, which file:// does not allow
  }

  sourceCase('at 390 px with 200 % text only the code scrolls sideways', async (s) => {
    await s.page.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
    await s.start('pickmin');
    await openView(s.page);
    const wide = await s.page.evaluate(() => [...document.querySelectorAll('#quelltext, #quelltext *')]
      .filter((node) => !node.closest('.quelltext-rolle > *') && node.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
      .map((node) => `${node.tagName}#${node.id}.${node.className}`));
    assert.deepEqual(wide, []);
    assert.ok(await s.page.$eval('.quelltext-rolle', (box) => box.scrollWidth > box.clientWidth), 'the code scrolls in its box');
  }, { width: 390, height: 844 });

  sourceCase('the view opens and its save button is reached by keyboard', async (s) => {
    await s.start('primehunt');
    await s.page.waitForSelector('#quelltext:not([hidden])');
    await s.page.focus('#quelltext summary');
    await s.page.keyboard.press('Enter');
    await s.page.waitForSelector('#quelltext .quelltext-code');
    await s.page.keyboard.press('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.textContent), 'Quelltext speichern');
    await s.page.keyboard.press('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Quelltext Primzahlen/primehunt.cpp');
  });
});

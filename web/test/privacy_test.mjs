// What the privacy note (#datenschutz) says, held against the page: with every
// program run once, each dialog opened and both settings changed, the browser's
// network log (every request of the page and of its workers) shows no request to
// another origin, the browser keeps no cookie, and local storage holds the two
// settings only, with the values the note names. From a server (web/serve), from
// file:// and from the one file alone, in Chromium with a window under an Xvfb of
// its own, and from the server in Firefox ESR.
// Usage: node --test privacy_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { after, before, describe } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { browserNames, fileChromium, launchFirefox, pageCases, pageUrl, site } from './browser_support.mjs';

const chromium = fileChromium();
/** @type {import('puppeteer-core').Browser | undefined} */
let firefoxBrowser;
after(async () => {
  await firefoxBrowser?.close();
});

/** @type {string} */
let alone;
before(() => {
  alone = mkdtempSync(join(tmpdir(), 'algodemos-privacy-'));
  copyFileSync(join(site, 'algodemos.html'), join(alone, 'algodemos.html'));
});
after(() => rmSync(alone, { recursive: true, force: true }));

const privacyCase = pageCases({
  chromium: () => chromium.browser,
  firefox: async () => (firefoxBrowser ??= await launchFirefox()),
});

// Whether a request stays with the page: its own origin, or from file:// its own
// folder; and what the page makes itself (data:, blob:).
/**
 * @param {string} request
 * @param {URL} page
 */
function withPage(request, page) {
  const target = new URL(request);
  if (['data:', 'blob:'].includes(target.protocol)) {
    return true;
  }
  if (page.protocol === 'file:') {
    return target.protocol === 'file:' && fileURLToPath(target).startsWith(`${dirname(fileURLToPath(page))}/`);
  }
  return target.origin === page.origin;
}

describe('nothing leaves the computer', () => {
  /** @type {[string, string, () => string][]} */
  const sources = [
    ['chromium', 'a server', () => `${chromium.origin}/`],
    ['chromium', 'file://', () => pageUrl],
    ['chromium', 'the one file alone', () => pathToFileURL(join(alone, 'algodemos.html')).href],
    // Firefox's log names no request to file://, so it runs from the server.
    ['firefox', 'a server', () => `${chromium.origin}/`],
  ];
  for (const [browser, where, url] of sources) {
    privacyCase(`${browserNames[browser]}, from ${where}: every program run once asks no other origin, sets no cookie, `
      + 'and the page stores its two settings only', async (s) => {
      await s.page.click('#vorlesen');
      await s.page.click('#vorlesen');
      await s.page.click('#textgroesse-groesser');
      for (const id of ['hilfe', 'lehrkraefte', 'datenschutz', 'barrierefreiheit']) {
        await s.page.click(`#seitenlinks a[href="#${id}"]`);
        await s.waitFor(`the dialog ${id}`,
          () => s.page.$eval(`#${id}`, (dialog) => /** @type {HTMLDialogElement} */ (dialog).open));
        await s.key('Escape');
        await s.waitFor(`the dialog ${id} closed`,
          () => s.page.$eval(`#${id}`, (dialog) => !/** @type {HTMLDialogElement} */ (dialog).open));
      }
      for (const name of ['twinrun', 'pickmin', 'swapwatch', 'swapclock']) {
        await s.run(name);
        await s.type('\n\n');
        await s.ended(name);
      }
      await s.workedExample();
      await s.type('\n');
      await s.ended('primehunt');
      const page = new URL(url());
      const requests = s.seen.requests;
      // The log holds the page's own requests, so that an empty one proves nothing.
      assert.ok(requests.some((request) => new URL(request).pathname === page.pathname), requests.join('\n'));
      assert.deepEqual(requests.filter((request) => !withPage(request, page)), []);
      assert.deepEqual(await s.page.cookies(), []);
      assert.equal(await s.page.evaluate(() => document.cookie), '');
      assert.deepEqual(await s.page.evaluate(() => Object.entries(localStorage).sort()),
        [['algodemos-textgroesse', '1.1'], ['algodemos-vorlesen', 'aus']]);
    }, { browser, url, storage: true });
  }
});

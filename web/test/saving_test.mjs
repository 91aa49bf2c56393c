// The run saved as a file, in Chromium with a window under an Xvfb of its own,
// the page from file://: the output with the echo of the typed lines, named
// after the program and the time it started (page/saving.js). Every case fails
// on any error the page logs and on any request that leaves the site.
// Usage: node --test saving_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { downloads, fileChromium, pageCases, WORKED } from './browser_support.mjs';

const chromium = fileChromium();

// A case on a fresh page of this file's Chromium.
const savingCase = pageCases({ chromium: () => chromium.browser });

describe('saving a run (page/saving.js)', () => {
  savingCase('the saved file holds the output with the echo of what was typed', async (s) => {
    const saved = await downloads(s.page);
    try {
      await s.workedExample();
      await s.type('\n');
      await s.ended('primehunt');
      await s.page.click('#sichern');
      const file = await saved.next('the run');
      assert.match(file.name, /^primehunt_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.txt$/);
      assert.equal(file.bytes.toString('utf8'), `${WORKED.join('\n')}\n`);
    } finally {
      saved.remove();
    }
  });
});

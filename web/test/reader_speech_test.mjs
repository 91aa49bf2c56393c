// What a screen reader hears of the page in the terminal's screen-reader
// mode (page/reader_speech.js, page/status_line.js), in Chromium with a window
// under an Xvfb of its own: every change of every live region logged over a
// run of swapwatch and over a dialogue with primehunt, with bounds on it.
// Every case fails on any error the page logs and on any request that leaves
// the site. The log's figures are printed (ALGODEMOS_SPEECH_LOG=1 prints it whole).
// Usage: node --test reader_speech_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, pageCases } from './browser_support.mjs';

const chromium = fileChromium();

/** @param {import('./browser_support.mjs').Session} session */
function speech({ page }) {
  // From now on, each text a live region of the page holds after a change: what a screen reader says.
  const listen = () => page.evaluate(() => {
    /** @type {{region: string, text: string}[]} */
    const said = [];
    window.speechLog = said;
    const regions = '[aria-live]:not([aria-live="off"]), [role="status"]:not([aria-live="off"]), [role="alert"], [role="log"]';
    /** @type {Map<Element, string>} */
    const last = new Map();
    new MutationObserver((records) => {
      for (const record of records) {
        const node = record.target instanceof Element ? record.target : record.target.parentElement;
        const region = node?.closest(regions);
        if (region && !region.closest('[aria-hidden="true"], [inert]')) {
          const text = region.textContent ?? '';
          if (text !== '' && last.get(region) !== text) {
            last.set(region, text);
            said.push({ region: region.id || region.className, text });
          }
        }
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true,
      attributeFilter: ['aria-live', 'aria-hidden'] });
  });
  const log = () => page.evaluate(() => window.speechLog);
  return { listen, log };
}

const speechCase = pageCases({ chromium: () => chromium.browser }, speech);

/**
 * The log's figures, printed, and the log itself where asked for.
 * @param {string} what
 * @param {{region: string, text: string}[]} said
 */
function figures(what, said) {
  const characters = said.reduce((sum, { text }) => sum + text.length, 0);
  console.log(`# ${what}: ${said.length} announcements, ${characters} characters`);
  if (process.env.ALGODEMOS_SPEECH_LOG) {
    for (const { region, text } of said) {
      console.log(`#   ${region}: ${JSON.stringify(text.length > 160 ? `${text.slice(0, 157)}...` : text)}`);
    }
  }
  return characters;
}

// The rows of the terminal's accessibility tree that a screen reader lists.
const listedRows = `[...document.querySelectorAll('.xterm-accessibility-tree [role="listitem"]')]
  .filter((row) => row.getAttribute('aria-hidden') !== 'true')`;

describe('the screen-reader mode', () => {
  speechCase('swapwatch: the terminal says that its output is too much, then, once it stops, what it printed', async (s) => {
    await s.page.click('#vorlesen');
    await s.listen();
    await s.start('swapwatch');
    await s.waitFor('swapwatch to wait for its keys', s.waiting);
    try {
      await s.waitFor('the sentence on what it printed', async () => (await s.log()).some(({ text }) =>
        /^swapwatch hat \d+ Zeilen ausgegeben/.test(text)));
    } finally {
      figures('swapwatch', await s.log());
    }
    const said = await s.log();
    const characters = said.reduce((sum, { text }) => sum + text.length, 0);
    const terminal = said.filter(({ region }) => !/^meldung$/.test(region));
    const too = terminal.findIndex(({ text }) => text.startsWith('Zu viel Ausgabe zum Vorlesen'));
    assert.ok(too >= 0, JSON.stringify(terminal));
    // The sentence alone, nothing glued to it, and nothing more until the output stops.
    assert.equal(terminal[too].text,
      'Zu viel Ausgabe zum Vorlesen: gehen Sie mit den Pfeiltasten durch die Zeilen, um sie zu lesen.');
    const after = terminal.slice(too + 1);
    assert.equal(after.length, 1, JSON.stringify(after));
    const lines = (await s.page.evaluate(() => window.algodemos.output())).split('\n');
    assert.match(after[0].text, new RegExp(`^swapwatch hat ${lines.length - 1} Zeilen ausgegeben; die letzte: „`));
    assert.ok(after[0].text.length <= 200, after[0].text);
    // Before it, what a screen reader reads of the first rows of the values, no more than a screen.
    assert.ok(characters < 4000, `${characters} characters said`);
    // No blank row in the list a screen reader walks through.
    assert.deepEqual(await s.page.evaluate(`${listedRows}.filter((row) => row.textContent.trim() === '').length`), 0);
  }, { storage: true });

  speechCase('primehunt: three lines typed, each answer said once, the status line only when it stands', async (s) => {
    await s.page.click('#vorlesen');
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.waitFor('the status', async () => (await s.status()) === 'primehunt wartet auf Ihre Eingabe.');
    await s.listen();
    try {
      for (const [line, next] of [['0', 'sollen:'], ['20', '(N)ein?'], ['n', 'Und Tschuess ...']]) {
        await s.type(`${line}\n`);
        await s.waitFor(`the answer to ${line}`, s.shows(next));
        await s.waitFor('the read', s.waiting);
        await s.waitFor(`the answer to ${line} said`, async () => (await s.log()).some(({ region, text }) =>
          region === 'vorlesen-ansage' && text.includes(next)));
      }
      await s.waitFor('the goodbye said', async () => (await s.log()).some(({ text }) => text.includes('verabschiedet')));
    } finally {
      figures('primehunt', await s.log());
    }
    const said = await s.log();
    // It went from waiting to running and back at each Enter: the line said only the goodbye.
    assert.deepEqual(said.filter(({ region }) => region === 'meldung').map(({ text }) => text),
      ['primehunt verabschiedet sich: eine Taste (etwa Enter) beendet es.']);
    const terminal = said.filter(({ region }) => region !== 'meldung');
    assert.ok(terminal.some(({ text }) => text.includes('2\t3\t5\t7\t11\t13\t17\t19') || text.includes('2 3 5 7 11 13 17 19')),
      JSON.stringify(terminal));
    assert.ok(terminal.every(({ text }) => !text.startsWith('Zu viel')), JSON.stringify(terminal));
    // What each line brought, once: three answers.
    assert.ok(terminal.length <= 3, JSON.stringify(terminal));
    assert.deepEqual(await s.page.evaluate(`${listedRows}.filter((row) => row.textContent.trim() === '').length`), 0);
    // The rows with text stay listed: the prompts, the primes and the goodbye.
    const listedTexts = async () => /** @type {string[]} */ (await s.page.evaluate(`${listedRows}.map((row) => row.textContent)`));
    await s.waitFor('the goodbye in the listed rows', async () => (await listedTexts()).some((text) => text.includes('Und Tschuess')));
    const listed = await listedTexts();
    assert.ok(listed.some((text) => text.includes('Geben Sie die Obergrenze')), JSON.stringify(listed));
  }, { storage: true });
});

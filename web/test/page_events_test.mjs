// The page's events as its other scripts hear them, in Chromium from file://:
// each run's 'algodemos-start' first, its writes as 'algodemos-ausgabe' (the
// bytes as the program wrote them, all of them), and 'algodemos-ende' last, once,
// when the page has taken the end in (the exit status set, the status line
// saying so, the restart button in focus); a run that the next start replaces
// ends with no 'algodemos-ende', its writes announced before the next start.
// Usage: node --test page_events_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import {  } from 'node:test';
import assert from 'node:assert/strict';
import { fileChromium, pageCases } from './browser_support.mjs';

const chromium = fileChromium();

// What the page heard, in order: each event with what the page showed when it came.
function listen() {
  window.heard = [];
  window.written = {};
  for (const type of /** @type {const} */ (['algodemos-start', 'algodemos-ausgabe', 'algodemos-ende'])) {
    document.addEventListener(type, (event) => {
      const { program, bytes, status, interrupted } =
        /** @type {{program: string, bytes?: Uint8Array, status?: number, interrupted?: boolean}} */ (event.detail);
      if (bytes) {
        // One piece may hold a whole run's writes: more than a spread call takes.
        (window.written[program] ??= []).push(bytes);
        window.heard.push({ type, program });
        return;
      }
      window.heard.push({ type, program, status, interrupted, exitStatus: window.algodemos.exitStatus,
        message: /** @type {HTMLElement} */ (document.getElementById('meldung')).textContent,
        focus: document.activeElement?.id ?? null });
    });
  }
}

/** @typedef {import('puppeteer-core').Page} Page */

// The events with the runs of writes between them folded into one entry each.
const heard = (/** @type {Page} */ page) => page.evaluate(() => window.heard.filter((event, i, all) => event.type !== 'algodemos-ausgabe'
  || all[i - 1]?.type !== 'algodemos-ausgabe' || all[i - 1].program !== event.program));

const announced = (/** @type {Page} */ page, /** @type {string} */ program) => page.evaluate((name) => {
  const pieces = window.written[name] ?? [];
  const all = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    all.set(piece, at);
    at += piece.length;
  }
  return new TextDecoder().decode(all);
}, program);

// A case on a fresh page of this file's Chromium.
const pageCase = pageCases({ chromium: () => chromium.browser });

// At a start, the last run's status gone, the terminal in focus (its text area has no id).
const start = (/** @type {string} */ program) => ({ type: 'algodemos-start', program, exitStatus: null,
  message: `${program} wird geladen …`, focus: '' });
const writes = (/** @type {string} */ program) => ({ type: 'algodemos-ausgabe', program });
/**
 * @param {string} program
 * @param {number} status
 * @param {string} message
 */
const end = (program, status, message) => ({ type: 'algodemos-ende', program, status, interrupted: status > 128,
  exitStatus: status, message, focus: 'neu' });

/** @type {[string, (session: import('./browser_support.mjs').Session) => Promise<void>, {program: string}[]][]} */
const cases = [
  ['pickmin to its end after two keys', async ({ page, waitFor }) => {
    await page.click('#start-pickmin');
    await waitFor('pickmin to wait', () => page.evaluate(() => window.algodemos.waiting()));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
  }, [start('pickmin'), writes('pickmin'), end('pickmin', 0, 'pickmin ist beendet.')]],
  ['primehunt ended by Ctrl-C at its first prompt', async ({ page, waitFor }) => {
    await page.click('#start-primehunt');
    await waitFor('primehunt to wait', () => page.evaluate(() => window.algodemos.waiting()));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
  }, [start('primehunt'), writes('primehunt'), end('primehunt', 130, 'primehunt wurde abgebrochen (Strg+C).')]],
  ['swapwatch replaced by pickmin after its first write, pickmin to its end', async ({ page, waitFor }) => {
    await page.evaluate(() => new Promise((/** @type {(value?: unknown) => void} */ resolve) => {
      document.addEventListener('algodemos-ausgabe', () => {
        /** @type {HTMLElement} */ (document.getElementById('start-pickmin')).click();
        resolve();
      }, { once: true });
      /** @type {HTMLElement} */ (document.getElementById('start-swapwatch')).click();
    }));
    await waitFor('pickmin to wait', () => page.evaluate(() => window.algodemos.waiting()));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
  }, [start('swapwatch'), writes('swapwatch'), start('pickmin'), writes('pickmin'),
    end('pickmin', 0, 'pickmin ist beendet.')]],
];

for (const [name, act, expected] of cases) {
  pageCase(`the page's events: ${name}`, async (s) => {
    const { page, waitFor } = s;
    await page.evaluate(listen);
    await act(s);
    const last = /** @type {{program: string}} */ (expected.at(-1)).program;
    await waitFor(`${last} to end`, () => page.evaluate(() => window.algodemos.exitStatus !== null));
    // A late event would come by the time the page has handed on all its
    // terminal was given (its events follow the terminal's parse), and a task after.
    await page.evaluate(() => new Promise((resolve) => {
      window.algodemos.terminal.write('', () => setTimeout(resolve, 0));
    }));
    assert.deepEqual(await heard(page), expected);
    assert.equal(await announced(page, last), await page.evaluate(() => window.algodemos.output()));
  });
}

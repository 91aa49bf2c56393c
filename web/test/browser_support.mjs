// What the browser tests share: web/serve on a free port, Chromium (with a window
// on a display of its own, or headless with a profile of its own), a page whose
// faults are collected and the helpers that drive it, and the terminal's way of
// showing a line, and axe-core's findings; and the cases themselves, each on a
// fresh page of the browser it names (pageCases). The tests take the site and web/serve
// from ALGODEMOS_SITE and ALGODEMOS_SERVE, the folder for their pictures from
// ALGODEMOS_SHOTS, Chromium from CHROMIUM or the PATH. WebKitGTK (launchWebKit)
// is driven through its WebDriver by webkit_driver.mjs, which says what it
// cannot report.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { WebKitBrowser, withCollector } from './webkit_driver.mjs';

/** @typedef {import('puppeteer-core').Browser} Browser */
/** @typedef {import('puppeteer-core').Page} Page */
/** @typedef {import('puppeteer-core').HTTPResponse} HTTPResponse */

export const site = process.env.ALGODEMOS_SITE ?? '';
export const serveScript = process.env.ALGODEMOS_SERVE ?? '';
export const shots = process.env.ALGODEMOS_SHOTS ?? tmpdir();
export const pageUrl = pathToFileURL(join(site, 'index.html')).href;
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// What axe-core finds on the page (it is added once), a line per rule: its id and where.
/** @param {Page} page */
export async function axeViolations(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) {
    await page.addScriptTag({ path: axeScript });
  }
  return (await page.evaluate(async () => (await window.axe.run()).violations))
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// primehunt's first prompt, all it writes before its first read.
export const FIRST_PROMPT = '\nGeben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:\t';

// The primehunt worked example as its lines stand with the typed answers.
export const LOWER = 'Geben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:\t';
export const UPPER = 'Geben Sie die Obergrenze an, bis zu der die Primzahlen ermittelt werden sollen:\t';
const QUESTION = 'Wollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?';
export const WORKED = [
  '', `${LOWER}0`, '', `${UPPER}20`, '', '', '2\t3\t5\t7\t11\t13\t17\t19\t', '',
  'Im Intervall 0 bis 20 gibt es 8 Primzahlen.', '', `${QUESTION}j`, '', `${LOWER}-5`, '',
  'Bitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.', '', '',
  `${LOWER}10`, '', `${UPPER}30`, '11\t13\t17\t19\t23\t29\t', '', 'Im Intervall 10 bis 30 gibt es 6 Primzahlen.',
  '', `${QUESTION}n`, '', 'Und Tschuess ...',
];
const STEPS = [['sollen:', '0\n'], ['sollen:', '20\n'], ['(N)ein?', 'j\n'], ['sollen:', '-5\n'],
  ['sollen:', '10\n'], ['sollen:', '30\n'], ['(N)ein?', 'n\n']];

export const sleep = (/** @type {number} */ ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page done with all its terminal was given: parsed, the page's events of it
// sent (they follow the parse), and two frames drawn since (the frame that lays
// out and draws what changed, and one more).
/** @param {Page} page */
export function settled(page) {
  return page.evaluate(() => new Promise((/** @type {(value?: unknown) => void} */ resolve) => {
    window.algodemos.terminal.write('', () => requestAnimationFrame(() => requestAnimationFrame(() => resolve())));
  }));
}

// The page's long tasks from now on; the function it resolves to gives the
// longest (ms) of those ended by then, the ones not yet delivered to the
// observer included.
/** @param {Page} page */
export async function watchLongTasks(page) {
  await page.evaluate(() => {
    window.longTasks = [];
    window.longTaskObserver = new PerformanceObserver((list) => {
      window.longTasks.push(...list.getEntries().map((e) => e.duration));
    });
    window.longTaskObserver.observe({ type: 'longtask' });
  });
  return () => page.evaluate(() => {
    window.longTasks.push(...window.longTaskObserver.takeRecords().map((e) => e.duration));
    return Math.max(0, ...window.longTasks);
  });
}

// Once the page's work while idle after its load is done: the programs prepared
// and warmed up, and the chart's warm-up over.
/** @param {Page} page */
export function idleWorkDone(page) {
  return page.waitForFunction(() => window.algodemos?.ready === true && window.algodemos.chartReady === true,
    { polling: 20, timeout: 120000 });
}

// How the page fits its window with a program started, asserted: no sideways
// scroll, no text under the terminal's scrollbar, the cursor's line in view,
// the columns in eights. Returns the figures, for a case's own checks.
/** @param {Page} page */
export async function assertPageFits(page) {
  const fit = await page.evaluate(() => {
    const inner = /** @type {Element} */ (document.querySelector('.xterm-viewport'));
    const viewport = inner.getBoundingClientRect();
    const screen = /** @type {Element} */ (document.querySelector('.xterm-screen')).getBoundingClientRect();
    const cursor = /** @type {Element} */ (document.querySelector('.xterm-helper-textarea')).getBoundingClientRect();
    return {
      sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      textRight: screen.right,
      scrollbarLeft: viewport.left + inner.clientWidth,
      cursorBottom: cursor.bottom,
      windowWidth: window.innerWidth,
      windowHeight: window.innerHeight,
      cols: window.algodemos.terminal.cols,
    };
  });
  assert.equal(fit.sideways, 0, 'the page scrolls sideways');
  assert.ok(fit.textRight <= fit.scrollbarLeft + 0.5, `text under the scrollbar: ${JSON.stringify(fit)}`);
  assert.ok(fit.cursorBottom <= fit.windowHeight, `the cursor line out of view: ${JSON.stringify(fit)}`);
  assert.equal(fit.cols % 8, 0);
  return fit;
}

// The bytes a key sends to the program, as a Linux tty delivers it: the named
// keys that type a control character, else the key's own text.
/** @type {Record<string, string>} */
const TYPED = { Enter: '\r', Backspace: '\x7f', 'Ctrl+KeyD': '\x04', 'Ctrl+KeyU': '\x15' };

// primehunt started by a click, and the keys typed in the task of that click,
// before the program's first read.
/**
 * @param {Page} page
 * @param {string[]} keys
 */
export function startTypingAhead(page, keys) {
  return page.evaluate((typed) => {
    /** @type {HTMLElement} */ (document.getElementById('start-primehunt')).click();
    window.algodemos.terminal.input(typed, true);
  }, keys.map((key) => TYPED[key] ?? key).join(''));
}

// primehunt given a pasted line of 1 MiB at its first prompt, then the rest of
// its dialogue: its output asserted to be the native program's (testdata/).
/**
 * @param {Session} s
 * @param {string} testdata the folder of the native program's outputs
 */
export async function assertLongLinePasted(s, testdata) {
  await s.start('primehunt');
  await s.waitFor('the first prompt', s.shows('sollen:'));
  await s.page.evaluate(() => window.algodemos.terminal.paste(`1${'0'.repeat(2 ** 20 - 1)}\n0\n10\nn\n\n`));
  await s.ended('primehunt');
  assert.equal(await s.page.evaluate(() => window.algodemos.output()),
    readFileSync(join(testdata, 'lange_zeile.out'), 'latin1'));
}

// A line as the terminal shows it: a TAB as blanks up to the next multiple of 8.
/** @param {string} text */
export function screenLine(text) {
  let line = '';
  for (const c of text) {
    line += c === '\t' ? ' '.repeat(8 - (line.length % 8)) : c;
  }
  return line.trimEnd();
}

// web/serve on a free port with the options given; resolves once it printed the
// addresses to open (lines, the first one's origin). stop() ends it and waits
// until it has ended.
/**
 * @param {string} folder
 * @param {string} script
 * @param {...string} options
 */
export async function serve(folder, script, ...options) {
  const server = spawn('python3', [script, folder, '--port', '0', ...options],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let printed = '';
  const lines = await new Promise((/** @type {(lines: string[]) => void} */ resolve, reject) => {
    server.stdout.on('data', (data) => {
      printed += data.toString();
      if (printed.endsWith('\n')) {
        resolve(printed.trim().split('\n'));
      }
    });
    server.once('exit', (code) => reject(new Error(`web/serve ended with ${code}: ${printed}`)));
  });
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) {
      const ended = new Promise((resolve) => server.once('exit', resolve));
      server.kill();
      await ended;
    }
  };
  return { lines, origin: new URL(lines[0]).origin, stop };
}

function chromiumPath() {
  const found = process.env.CHROMIUM || ['chromium', 'chromium-browser']
    .flatMap((name) => (process.env.PATH ?? '').split(delimiter).map((folder) => join(folder, name)))
    .find((path) => existsSync(path));
  assert.ok(found, 'no chromium on PATH (set CHROMIUM to its path)');
  return found;
}

/**
 * @param {import('puppeteer-core').LaunchOptions} options
 * @param {string[]} extraArgs
 */
function launchChromium(options, extraArgs) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-gpu', ...extraArgs];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // Chromium does not start as root with its sandbox
  }
  return puppeteer.launch({ executablePath: chromiumPath(), args, ...options });
}

// An Xvfb of its own, so that scrollbars and the unresponsive-page dialog exist
// as a user meets them.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1400x900x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((/** @type {(display: string) => void} */ resolve, reject) => {
    xvfb.stdout.once('data', (data) => resolve(`:${data.toString().trim()}`));
    xvfb.once('error', reject);
    xvfb.once('exit', () => reject(new Error('Xvfb ended')));
  });
  return { xvfb, display };
}

// The site's Chromium with a window on a display of its own, its scrollbars
// shown, and the site served by script; stop() ends all three.
/**
 * @param {string} folder
 * @param {string} script
 * @param {string[]} [extraArgs]
 */
export async function startBrowser(folder, script, extraArgs = []) {
  assert.ok(existsSync(join(folder, 'index.html')), `no site at ${folder}`);
  const { xvfb, display } = await startXvfb();
  const chromium = await launchChromium({ headless: false, ignoreDefaultArgs: ['--hide-scrollbars'],
    defaultViewport: null, env: { ...process.env, DISPLAY: display } }, ['--window-size=1400,900', ...extraArgs]);
  const served = await serve(folder, script);
  const stop = async () => {
    await chromium.close();
    await served.stop();
    xvfb.kill();
  };
  return { chromium, origin: served.origin, stop };
}

// A test file's Chromium (startBrowser's, with the site served): started before
// the file's cases and ended after them. Its browser and origin are there once
// it has started.
/** @param {string[]} [extraArgs] */
export function fileChromium(extraArgs = []) {
  /** @type {Browser | null} */
  let started = null;
  const chromium = {
    get browser() {
      assert.ok(started, 'the file\'s Chromium has not started');
      return started;
    },
    origin: '',
    stop: async () => {},
  };
  before(async () => {
    ({ chromium: started, origin: chromium.origin, stop: chromium.stop } =
      await startBrowser(site, serveScript, extraArgs));
  });
  after(() => chromium.stop());
  return chromium;
}

// Firefox ESR, headless, driven over WebDriver BiDi: FIREFOX or /usr/bin/firefox-esr.
export function launchFirefox() {
  return puppeteer.launch({ browser: 'firefox', headless: true,
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr' });
}

// WebKitGTK's WebDriver on an Xvfb of its own; close() ends both.
export async function launchWebKit() {
  const webkit = await WebKitBrowser.launch(async () => {
    const { xvfb, display } = await startXvfb();
    const ended = new Promise((resolve) => xvfb.once('exit', resolve));
    return { display, stop: async () => {
      xvfb.kill();
      await ended;
    } };
  });
  return { webkit, close: () => webkit.close() };
}

// A copy of the site whose HTML files have WebKit's collector of faults as
// their first script (webkit_driver.mjs); remove() deletes it.
export function collectingSite() {
  const folder = mkdtempSync(join(tmpdir(), 'algodemos-collecting-'));
  cpSync(site, folder, { recursive: true });
  for (const name of readdirSync(folder).filter((file) => file.endsWith('.html'))) {
    writeFileSync(join(folder, name), withCollector(readFileSync(join(folder, name), 'utf8')));
  }
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Chromium headless with a profile of its own, in which a service worker stays
// registered for the browser's life; close() ends it and removes the profile.
/** @param {string[]} [extraArgs] */
export async function startHeadlessChromium(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'algodemos-chromium-'));
  const remove = () => rmSync(profile, { recursive: true, force: true });
  let chromium;
  try {
    chromium = await launchChromium({ headless: true, userDataDir: profile }, extraArgs);
  } catch (error) {
    remove();
    throw error;
  }
  const close = async () => {
    await chromium.close();
    remove();
  };
  return { chromium, close };
}

// The network cut under a page: its server ended, and the page offline.
/**
 * @param {Page} page
 * @param {{stop: () => Promise<void>}} served
 */
export async function cutNetwork(page, served) {
  await served.stop();
  await page.setOfflineMode(true);
}

// Everything a page logs, its errors, its requests and what answered them, and
// the types of the dialogs it showed: each is accepted (the question before a
// page with a live run is left, among them).
/** @param {Page} page */
function watch(page) {
  /** @type {{messages: string[], errors: string[], requests: string[], failed: string[], responses: HTTPResponse[], dialogs: string[]}} */
  const seen = { messages: [], errors: [], requests: [], failed: [], responses: [], dialogs: [] };
  page.on('dialog', (dialog) => {
    seen.dialogs.push(dialog.type());
    dialog.accept().catch(() => {});
  });
  page.on('console', (message) => seen.messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => seen.errors.push(error.message));
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('requestfailed', (request) => seen.failed.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on('response', (response) => seen.responses.push(response));
  return seen;
}

// Its faults: errors it logs, requests that leave the site.
/**
 * @param {Page} page
 * @param {string} url
 */
function collectFaults(page, url) {
  /** @type {string[]} */
  const faults = [];
  const base = new URL(url);
  page.on('console', (message) => {
    if (message.type() === 'error') {
      faults.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    const target = new URL(request.url());
    const inside = ['data:', 'blob:'].includes(target.protocol)
      || (base.protocol === 'file:' ? target.protocol === 'file:' : target.origin === base.origin);
    if (!inside) {
      faults.push(`request outside the site: ${request.url()}`);
    }
  });
  return faults;
}

// What drives the site's page: its terminal's lines, its status line, keys and
// typing, a program's start and end, waiting for a condition, the chart's state,
// a sorting program's run and primehunt's worked example.
/** @param {Page} page */
function helpers(page) {
  const lines = async () => {
    // What the terminal was given is parsed first.
    const all = await page.evaluate(async () => {
      await new Promise((/** @type {(value?: unknown) => void} */ resolve) => window.algodemos.terminal.write('', resolve));
      return window.algodemos.lines();
    });
    while (all.length > 0 && all[all.length - 1] === '') {
      all.pop();
    }
    return all;
  };
  const status = () => page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('meldung')).textContent);
  /**
   * @param {string} what
   * @param {() => unknown} condition
   * @param {number} [timeout] ms
   */
  const waitFor = async (what, condition, timeout = 60000) => {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await condition()) {
        return;
      }
      await sleep(20);
    }
    assert.fail(`timed out waiting for ${what}; status ${JSON.stringify(await status())}, `
      + `screen ${JSON.stringify((await lines()).slice(-8))}`);
  };
  /**
   * @param {import('puppeteer-core').KeyInput} name
   * @param {import('puppeteer-core').KeyInput} [modifier]
   */
  const key = async (name, modifier) => {
    if (modifier) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(name);
    if (modifier) {
      await page.keyboard.up(modifier);
    }
  };
  /** @param {string} text */
  const type = async (text) => {
    for (const c of text) {
      if (c === '\n') {
        await key('Enter');
      } else {
        await page.keyboard.type(c);
      }
    }
  };
  const waiting = () => page.evaluate(() => window.algodemos.waiting());
  // The id of the element in focus, or its class where it has none.
  const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.className);
  /** @param {string} name */
  const start = async (name) => {
    await page.click(`#start-${name}`);
    await waitFor(`${name} to start`, async () => /^\S+ (läuft|wartet)/.test(await status())
      && (await page.evaluate(() => window.algodemos.exitStatus)) === null);
  };
  /**
   * @param {string} name
   * @param {number} [exitStatus]
   */
  const ended = async (name, exitStatus = 0) => {
    await waitFor(`${name} to end`, async () => (await page.evaluate(() => window.algodemos.exitStatus)) !== null);
    assert.equal(await page.evaluate(() => window.algodemos.exitStatus), exitStatus);
  };
  const shows = (/** @type {string} */ text) => async () => (await lines()).join('\n').includes(text);
  const count = (/** @type {string} */ text) => async () => (await lines()).join('\n').split(text).length - 1;
  // The chart's state and its error, or null while there is no chart: it is made
  // in a task of its own after the start, and a wait may look before it.
  const stand = () => page.evaluate(() => {
    const element = /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-stand'));
    return element ? /** @type {Record<string, string>} */ ({ ...element.dataset }) : null;
  });
  const error = () => page.evaluate(() =>
    /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-ansicht'))?.dataset.fehler ?? null);
  // A sorting program run to its closing pause, its chart complete and without an error.
  /** @param {string} name */
  const run = async (name) => {
    await page.click(`#start-${name}`);
    await waitFor(`${name} to wait for its keys`, waiting);
    await waitFor(`${name}'s chart to have read it all`, async () => (await stand())?.fertig === 'ja' || (await error()) !== null);
    assert.equal(await error(), null);
  };
  // primehunt's worked example, typed line by line as its prompts arrive.
  const workedExample = async () => {
    await start('primehunt');
    /** @type {Record<string, number>} */
    const seen = {};
    for (const [prompt, answer] of STEPS) {
      seen[prompt] = (seen[prompt] ?? 0) + 1;
      await waitFor(`prompt ${prompt} number ${seen[prompt]}`, async () => (await count(prompt)()) >= seen[prompt]);
      await type(answer);
    }
    await waitFor('the goodbye', shows('Und Tschuess ...'));
    assert.deepEqual(await lines(), WORKED.map(screenLine));
    // It waits for one more key before it ends.
    await waitFor('the last read', waiting);
    assert.equal(await page.evaluate(() => window.algodemos.exitStatus), null, 'primehunt ended before the last Enter');
  };
  return { lines, status, waitFor, key, type, waiting, focused, start, ended, shows, count, stand, error, run, workedExample };
}

/**
 * What the page saves, in a folder of its own: each file read once Chromium
 * says that its download is complete. A file of the final name may stand there,
 * empty, before: the browser takes the name when the download begins.
 * @param {Page} page
 */
export async function downloads(page) {
  const folder = mkdtempSync(join(tmpdir(), 'algodemos-download-'));
  const client = await page.createCDPSession();
  /** @type {Map<string, string>} the name of each download, by its guid */
  const names = new Map();
  /** @type {string[]} the names of the downloads complete, in order */
  const complete = [];
  /** @type {(() => void)[]} */
  const waiting = [];
  client.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  client.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed') {
      complete.push(/** @type {string} */ (names.get(event.guid)));
      waiting.splice(0).forEach((wake) => wake());
    }
  });
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  let taken = 0;
  return {
    /**
     * The next file saved, once complete: its name and its bytes.
     * @param {string} what
     * @param {number} [timeout] ms
     * @returns {Promise<{name: string, bytes: Buffer}>}
     */
    next: async (what, timeout = 60000) => {
      if (complete.length <= taken) {
        /** @type {ReturnType<typeof setTimeout> | undefined} */
        let timer;
        const came = await Promise.race([
          new Promise((resolve) => waiting.push(() => resolve(true))),
          new Promise((resolve) => { timer = setTimeout(() => resolve(false), timeout); }),
        ]);
        clearTimeout(timer);
        assert.ok(came, `timed out waiting for ${what} to be saved`);
      }
      const name = complete[taken++];
      return { name, bytes: readFileSync(join(folder, name)) };
    },
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

// After a navigation: every script of the page has run (index.html loads its
// scripts after its first paint, and the load event may come before them), and
// the page's start that they leave to tasks after their own is over (its
// terminal made and on the page), where they came.
/** @param {Page} page */
export async function scriptsIn(page) {
  await page.waitForFunction(() => document.readyState === 'complete'
    && (!document.getElementById('skripte') || document.documentElement.dataset.skripte === 'da')
    && (window.algodemos === undefined || window.algodemos.made), { polling: 20 });
}

// A page of the site: what it showed and did (seen), its faults, and the helpers
// that drive it. beforeLoad(page) runs before the page loads.
/** @typedef {{width?: number, height?: number, beforeLoad?: (page: Page) => unknown}} LoadOptions */
// In WebKit, the page's faults are the collector's, read by collect() at the
// end of a case, and it sees nothing of the network but the page's list of
// resources: its seen stays empty. The cases drive its page as a Page; it has
// the methods of Page that WebKit's cases use (webkit_driver.mjs).
/**
 * @param {Browser | import('puppeteer-core').BrowserContext | WebKitBrowser} browser
 * @param {string} url
 * @param {LoadOptions} [options]
 */
export async function openPage(browser, url, { width = 1280, height = 800, beforeLoad } = {}) {
  const webkit = browser instanceof WebKitBrowser ? await browser.newPage() : null;
  const page = browser instanceof WebKitBrowser ? /** @type {Page} */ (/** @type {unknown} */ (webkit))
    : await browser.newPage();
  const seen = webkit ? { messages: [], errors: [], requests: [], failed: [], responses: [], dialogs: [] } : watch(page);
  const faults = webkit ? [] : collectFaults(page, url);
  await page.setViewport({ width, height });
  await beforeLoad?.(page);
  await page.goto(url, { waitUntil: 'load' });
  await scriptsIn(page);
  const collect = async () => {
    faults.push(...(await webkit?.faults() ?? []));
  };
  return { page, seen, faults, collect, ...helpers(page), reload: async () => {
    await page.reload({ waitUntil: 'load' });
    await scriptsIn(page);
  } };
}

/** @typedef {Awaited<ReturnType<typeof openPage>>} Session */

// The names the cases give the browsers in their titles.
/** @type {Record<string, string>} */
export const browserNames = { chromium: 'Chromium', firefox: 'Firefox ESR', webkit: 'WebKitGTK' };

// The cases of a test file. browsers gives each browser the file drives by its
// name (a function: the browsers start in before(), or at their first case);
// more(session) adds the file's own helpers to the harness's, and may replace
// one of them. The function returned declares a case (node:test's test) on a
// fresh page of options.browser (chromium unless named), which fails on any of
// the page's faults. Its options: url() (the page from file:// unless given),
// width and height, beforeLoad(page), and storage: a browser context of the
// case's own, so that what the page remembers stays in the case.
/** @typedef {LoadOptions & {browser?: string, url?: () => string, storage?: boolean}} CaseOptions */
/**
 * @template {object} [More={}]
 * @param {Record<string, () => Browser | WebKitBrowser | Promise<Browser | WebKitBrowser>>} browsers
 * @param {(session: Session) => More} [more]
 * @returns {(name: string, body: (session: Omit<Session, keyof More> & More) => Promise<void>, options?: CaseOptions) => void}
 */
export function pageCases(browsers, more = () => /** @type {More} */ ({})) {
  return (name, body, { browser = 'chromium', url = () => pageUrl, storage = false, ...load } = {}) => {
    test(name, async () => {
      assert.ok(browsers[browser], `no browser ${browser} for this file's cases`);
      const chosen = await browsers[browser]();
      // A WebKit page is a browser of its own.
      const context = storage && !(chosen instanceof WebKitBrowser) ? await chosen.createBrowserContext() : null;
      try {
        const opened = await openPage(context ?? chosen, url(), load);
        try {
          await body({ ...opened, ...more(opened) });
          await opened.collect();
          assert.deepEqual(opened.faults, []);
        } finally {
          await opened.page.close();
        }
      } finally {
        await context?.close();
      }
    });
  };
}

// The page in WebKitGTK, beside Chromium and Firefox: what differs between the
// engines, through the harness's page driver and WebKit's WebDriver
// (webkit_driver.mjs) on an Xvfb of its own. The site is a copy whose pages
// have the test's collector of faults as their first script, served by
// web/serve, opened from file:// and as the one file alone; every case fails on
// what the collector caught.
// Usage: node --test-reporter=tap webkit_test.mjs, with ALGODEMOS_SITE,
// ALGODEMOS_SERVE and ALGODEMOS_TESTDATA set. Without WebKitWebDriver it
// exits 77 (skipped), unless CI is true: there it is installed, and its
// absence fails.
import { after, before, describe } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { assertLongLinePasted, assertPageFits, browserNames, collectingSite, fileChromium, launchFirefox, launchWebKit, pageCases,
  serve, serveScript, startTypingAhead, WORKED }
  from './browser_support.mjs';
import { miniBrowser, webDriverPath } from './webkit_driver.mjs';

const testdata = process.env.ALGODEMOS_TESTDATA ?? '';

if (!webDriverPath() || !existsSync(miniBrowser)) {
  const missing = 'no WebKitWebDriver on PATH or no MiniBrowser (Debian: webkit2gtk-driver)';
  if (process.env.CI === 'true') {
    assert.fail(missing);
  }
  console.log(`# skipped: ${missing}`);
  process.exit(77);
}

// Chromium and Firefox ESR for what the page mends where WebKit differs.
const chromium = fileChromium();
/** @type {import('puppeteer-core').Browser | undefined} */
let firefox;

/** @type {ReturnType<typeof collectingSite>} */
let copy;
/** @type {Awaited<ReturnType<typeof serve>>} */
let served;
/** @type {Awaited<ReturnType<typeof serve>>} the server that the offline case stops */
let offlineServed;
/** @type {Awaited<ReturnType<typeof launchWebKit>>} */
let started;
/** @type {string} */
let alone;
before(async () => {
  copy = collectingSite();
  alone = mkdtempSync(join(tmpdir(), 'algodemos-alone-'));
  mkdirSync(join(alone, 'one'));
  copyFileSync(join(copy.folder, 'algodemos.html'), join(alone, 'one', 'algodemos.html'));
  served = await serve(copy.folder, serveScript);
  offlineServed = await serve(copy.folder, serveScript);
  started = await launchWebKit();
});
after(async () => {
  await firefox?.close();
  await started?.close();
  await served?.stop();
  await offlineServed?.stop();
  copy?.remove();
  if (alone) {
    rmSync(alone, { recursive: true, force: true });
  }
});

const fromFile = () => pathToFileURL(join(copy.folder, 'index.html')).href;
const fromServer = () => `${served.origin}/index.html`;
const oneFile = () => pathToFileURL(join(alone, 'one', 'algodemos.html')).href;

// The cases, each in a WebKit session of its own (or on a fresh page of
// Chromium or Firefox), from file:// unless url says otherwise; with the
// chart's key and the files the page's links save.
const cases = pageCases({
  webkit: () => started.webkit,
  chromium: () => chromium.browser,
  firefox: async () => (firefox ??= await launchFirefox()),
}, ({ page, waitFor, stand }) => ({
  // A key on the focused chart, and the state it leads to drawn.
  chartKey: async (/** @type {import('puppeteer-core').KeyInput} */ name, /** @type {number} */ step) => {
    await page.keyboard.press(name);
    await waitFor(`step ${step} after ${name}`, async () => (await stand())?.schritt === String(step));
  },
  // From now on, each file that a link of the page saves: its name, type,
  // size and first bytes, read from the Blob it links. WebDriver says nothing
  // of a download: downloaded() waits for its file in the browser's home.
  watchSaving: () => page.evaluate(() => {
    window.saved = [];
    document.addEventListener('click', (event) => {
      const link = event.target;
      if (link instanceof HTMLAnchorElement && link.download) {
        fetch(link.href).then((response) => response.blob()).then(async (blob) => {
          window.saved.push({ name: link.download, type: blob.type, size: blob.size,
            head: [...new Uint8Array(await blob.slice(0, 8).arrayBuffer())] });
        }).catch((error) => console.error(`the saved file unread: ${error}`));
      }
    }, true);
  }),
  // The bytes of a file saved as the page's link gave it, once the browser's
  // file in its home is there with all of them.
  downloaded: async (/** @type {{name: string, size: number}} */ file) => {
    const path = join(started.webkit.home, file.name);
    await waitFor(`${file.name} downloaded`, () => existsSync(path) && statSync(path).size === file.size);
    return readFileSync(path);
  },
}));
/**
 * @param {string} name
 * @param {Parameters<typeof cases>[1]} body
 * @param {Parameters<typeof cases>[2]} [options]
 */
const webkitCase = (name, body, options = {}) => cases(`WebKitGTK: ${name}`, body,
  { browser: 'webkit', url: fromFile, ...options });

const DIALOGUE = ['0', 'Enter', '2', 'x', 'Backspace', '0', 'Enter', 'j', 'Enter', '1', ' ', '5', 'Ctrl+KeyU', '1', '0',
  'Enter', '3', '0', 'Enter', 'j', 'Enter', '5', 'Ctrl+KeyD', 'Ctrl+KeyD'];
const dialogueOut = () => readFileSync(join(testdata, 'dialog.out'), 'latin1');

describe('primehunt typed line by line, key by key and at once', () => {
  for (const [where, url] of /** @type {[string, () => string][]} */ ([
    ['from file://', fromFile], ['from a server', fromServer], ['as the one file alone', oneFile]])) {
    webkitCase(`${where}, primehunt's worked example line by line as its prompts come`, async (s) => {
      await s.workedExample();
      await s.type('\n');
      await s.ended('primehunt');
      assert.equal(await s.status(), 'primehunt ist beendet.');
    }, { url });

    webkitCase(`${where}, a dialogue with edits typed key by key before the program reads`, async (s) => {
      await s.page.click('#start-primehunt');
      for (const key of DIALOGUE) {
        if (key.startsWith('Ctrl+')) {
          await s.key(/** @type {import('puppeteer-core').KeyInput} */ (key.slice(5)), 'Control');
        } else {
          await s.key(/** @type {import('puppeteer-core').KeyInput} */ (key));
        }
      }
      await s.ended('primehunt');
      assert.equal(await s.page.evaluate(() => window.algodemos.output()), dialogueOut());
    }, { url });

    webkitCase(`${where}, the dialogue typed at once in the task of the click that starts it`, async (s) => {
      await startTypingAhead(s.page, DIALOGUE);
      await s.ended('primehunt');
      assert.equal(await s.page.evaluate(() => window.algodemos.output()), dialogueOut());
    }, { url });
  }

  webkitCase('a pasted line of 1 MiB is answered as the native program answers it',
    (s) => assertLongLinePasted(s, testdata));

  webkitCase('Ctrl-C ends a long search with status 130', async (s) => {
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n');
    await s.waitFor('the second prompt', async () => (await s.lines()).length >= 4);
    await s.type('100000000\n');
    await s.waitFor('primes', s.shows('\n2 '));
    await s.key('KeyC', 'Control');
    await s.ended('primehunt', 130);
    assert.equal(await s.status(), 'primehunt wurde abgebrochen (Strg+C).');
    assert.ok((await s.lines()).join('\n').includes('^C'));
  });
});

describe('the keys', () => {
  // WebKitGTK gives Shift+Tab the key "Unidentified", its code Tab.
  for (const browser of ['chromium', 'firefox', 'webkit']) {
    cases(`${browserNames[browser]}: Shift+Tab from the terminal moves the focus back and types nothing`, async (s) => {
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      await s.page.focus('.xterm-helper-textarea');
      await s.key('Tab', 'Shift');
      assert.notEqual(await s.focused(), 'xterm-helper-textarea');
      await s.page.focus('.xterm-helper-textarea');
      await s.type('0\n10\nn\n\n');
      await s.ended('primehunt');
      assert.equal((await s.lines()).join('\n').includes('^['), false);
    }, { browser, url: fromFile });
  }
});

describe('the layout', () => {
  // MiniBrowser's window is no narrower than its toolbar (447 px): the page's
  // narrow layout (below 40em) is seen at 480 px, not at a phone's 390.
  for (const [width, height] of [[1366, 657], [1280, 800], [480, 844]]) {
    webkitCase(`at ${width}x${height} the page fits: no sideways scroll, no text under the scrollbar, the cursor in view`, async (s) => {
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      const fit = await assertPageFits(s.page);
      assert.equal(fit.windowWidth, width);
    }, { width, height });
  }
});

describe('the chart, the mode "Vorhersagen" and the saved files', () => {
  webkitCase('swapwatch\'s chart drawn, stepped with End, Home and Right, its picture saved as PNG and SVG, replayed', async (s) => {
    await s.run('swapwatch');
    await s.page.focus('.diagramm-stand');
    await s.chartKey('End', 4950);
    await s.chartKey('Home', 0);
    await s.chartKey('ArrowRight', 1);
    await s.watchSaving();
    await s.page.click('.diagramm-speichern');
    // The next click once the first file is there: on a busy machine WebKit's
    // driver lost a click that came while the download before it began.
    await s.waitFor('the PNG saved', () => s.page.evaluate(() => window.saved.length === 1));
    await s.page.click('.diagramm-speichern-svg');
    await s.waitFor('both pictures saved', () => s.page.evaluate(() => window.saved.length === 2));
    const [png, svg] = await s.page.evaluate(() => window.saved);
    assert.match(png.name, /^swapwatch-schritt-1-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png$/);
    assert.equal(png.type, 'image/png');
    assert.deepEqual(png.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.match(svg.name, /^swapwatch-schritt-1-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.svg$/);
    assert.equal(svg.type, 'image/svg+xml');
    assert.ok(svg.size > 1000, `an SVG of ${svg.size} bytes`);
    const bitmap = await s.downloaded(png);
    assert.deepEqual([...bitmap.subarray(0, 8)], png.head);
    assert.ok(bitmap.readUInt32BE(16) >= 1600, `a PNG ${bitmap.readUInt32BE(16)} pixels wide`);
    const picture = (await s.downloaded(svg)).toString('utf8');
    const size = /<svg [^>]*width="(\d+)" height="(\d+)"/.exec(picture);
    assert.ok(size, 'the SVG has no size');
    assert.ok(Number(size[1]) >= 1600, `an SVG ${size[1]} pixels wide`);
    // Played from here at the fastest rate, to the last state.
    await s.page.focus('.diagramm-tempo');
    await s.page.keyboard.press('End');
    await s.page.click('.diagramm-abspielen');
    await s.waitFor('the replay at the last state', async () => (await s.stand())?.schritt === '4950');
  });

  webkitCase('the run saved as text holds the worked example with its echo', async (s) => {
    await s.workedExample();
    await s.type('\n');
    await s.ended('primehunt');
    await s.watchSaving();
    await s.page.click('#sichern');
    await s.waitFor('the run saved', () => s.page.evaluate(() => window.saved.length === 1));
    const [file] = await s.page.evaluate(() => window.saved);
    assert.match(file.name, /^primehunt_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.txt$/);
    assert.equal((await s.downloaded(file)).toString('utf8'), `${WORKED.join('\n')}\n`);
  });

  webkitCase('a teacher\'s link starts pickmin with the mode on: its first question, the focus on the bars', async (s) => {
    const mode = () => s.page.evaluate(() => {
      const element = /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-vorhersage'));
      return element && { phase: element.dataset.phase,
        question: document.querySelector('.diagramm-vorhersage-text')?.textContent,
        terminal: /** @type {HTMLElement} */ (document.getElementById('terminal')).inert };
    });
    await s.waitFor('the first question', async () => (await mode())?.phase === 'frage');
    assert.deepEqual(await mode(), { phase: 'frage', question: 'Wo steht das kleinste Element ab Stelle 0?', terminal: true });
    assert.equal(await s.focused(), 'diagramm-stand');
  }, { url: () => `${fromServer()}?programm=pickmin&vorhersage=1` });
});

describe('what the page remembers', () => {
  webkitCase('the screen-reader switch survives a reload', async (s) => {
    await s.page.click('#vorlesen');
    await s.reload();
    assert.equal(await s.page.evaluate(() => /** @type {HTMLInputElement} */ (document.getElementById('vorlesen')).checked), true);
    assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.screenReaderMode), true);
    assert.equal(await s.page.evaluate(() => document.querySelector('.xterm-helper-textarea')?.getAttribute('aria-label')),
      'Eingabe im Terminal');
    await s.page.click('#vorlesen');
    await s.reload();
    assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.screenReaderMode), false);
  }, { url: fromServer });

  webkitCase('the text size sizes the terminal in columns of eights and survives a reload', async (s) => {
    const measure = () => s.page.evaluate(() => ({
      cols: window.algodemos.terminal.cols,
      shown: /** @type {HTMLElement} */ (document.getElementById('textgroesse-wert')).textContent,
      root: parseFloat(getComputedStyle(document.documentElement).fontSize),
    }));
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    const normal = await measure();
    await s.page.click('#textgroesse-groesser');
    await s.page.click('#textgroesse-groesser');
    const larger = await measure();
    assert.equal(larger.shown, '125 %');
    assert.equal(larger.root, normal.root * 1.25);
    assert.ok(larger.cols < normal.cols, `${normal.cols} and ${larger.cols} columns`);
    assert.equal(larger.cols % 8, 0);
    await s.page.focus('.xterm-helper-textarea');
    await s.type('0\n10\nn\n\n');
    await s.ended('primehunt');
    await s.reload();
    assert.deepEqual(await measure(), larger);
  });
});

describe('offline', () => {
  webkitCase('the service worker keeps the site, and with the server stopped the page loads and runs pickmin', async (s) => {
    const controlled = () => s.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
      }
    });
    await controlled();
    const cached = await s.page.evaluate(async () => {
      const files = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) {
          files.push(new URL(request.url).pathname.slice(1));
        }
      }
      return files.sort();
    });
    assert.deepEqual(cached, readdirSync(copy.folder).filter((file) => file !== 'sw.js').sort());
    await offlineServed.stop();
    await s.reload();
    await s.page.click('#start-pickmin');
    const startedRows = (/** @type {string[]} */ rows) => rows.some((row) => /^([0-9]+ +){9}[0-9]+ *$/.test(row)) &&
      rows.some((row) => /^Minimum [1-9]: [0-9]+ +Neues Minimum [1-9]: [0-9]+ *$/.test(row));
    await s.waitFor('pickmin\'s first rows', async () => startedRows(await s.lines()));
  }, { url: () => `${offlineServed.origin}/index.html` });
});

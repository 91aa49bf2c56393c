// The web edition in real browsers, as named cases: Chromium with a window (under
// an Xvfb of its own, so that scrollbars and the unresponsive-page dialog exist as
// a user meets them) and Firefox ESR over WebDriver BiDi. The page is opened from
// file://, as a double-click opens the unpacked zip, and served by web/serve where
// a case needs an origin (the clipboard). Every case fails on any error the page
// logs and on any request that leaves the site.
// Usage: node --test browser_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE,
// ALGODEMOS_TESTDATA and ALGODEMOS_SHOTS (a folder for the screenshots) set.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  assertLongLinePasted, assertPageFits, axeViolations, browserNames, fileChromium, FIRST_PROMPT, idleWorkDone, launchFirefox, LOWER, openPage, pageCases,
  pageUrl, screenLine, scriptsIn, settled, shots, site, sleep, startTypingAhead, UPPER, watchLongTasks,
} from './browser_support.mjs';

const testdata = process.env.ALGODEMOS_TESTDATA ?? '';

const chromium = fileChromium();
/** @type {import('puppeteer-core').Browser | undefined} */
let firefoxBrowser;

// The resident memory of this Chromium's renderers, in KiB (for the note, not a bound).
function rendererMemory() {
  const profile = chromium.browser.process()?.spawnargs.find((arg) => arg.startsWith('--user-data-dir='));
  return execFileSync('ps', ['-eo', 'rss=,args='], { encoding: 'utf8' }).split('\n')
    .filter((line) => line.includes('--type=renderer') && (!profile || line.includes(profile)))
    .reduce((sum, line) => sum + Number(line.trim().split(/\s+/)[0]), 0);
}

after(async () => {
  await firefoxBrowser?.close();
});

// The cases: Chromium, and Firefox started by its first case.
const browserCase = pageCases({
  chromium: () => chromium.browser,
  firefox: async () => (firefoxBrowser ??= await launchFirefox()),
});

describe('from file://', () => {
  for (const browser of ['chromium', 'firefox']) {
    browserCase(`${browserNames[browser]} runs primehunt's worked example`, async (s) => {
      await s.workedExample();
      await s.type('\n');
      await s.ended('primehunt');
      assert.equal(await s.status(), 'primehunt ist beendet.');
    }, { browser });
  }

  test('the page says so when a program\'s script is missing', async () => {
    const partial = mkdtempSync(join(tmpdir(), 'algodemos-partial-'));
    try {
      cpSync(site, partial, { recursive: true });
      rmSync(join(partial, 'pickmin.js'));
      const s = await openPage(chromium.browser, pathToFileURL(join(partial, 'index.html')).href);
      await s.page.click('#start-pickmin');
      await s.waitFor('the message', async () => /ließ sich nicht ausführen .*Laden Sie die Seite neu/.test(await s.status()));
      await s.page.close();
    } finally {
      rmSync(partial, { recursive: true, force: true });
    }
  });
});

// What a classroom meets: one file handed out alone, or the split page opened
// without the files beside it (a double-click inside a zip's view extracts that
// one file).
describe('handed out', () => {
  /** @type {string} */
  let alone;
  before(() => {
    alone = mkdtempSync(join(tmpdir(), 'algodemos-alone-'));
    mkdirSync(join(alone, 'one'));
    mkdirSync(join(alone, 'split'));
    copyFileSync(join(site, 'algodemos.html'), join(alone, 'one', 'algodemos.html'));
    copyFileSync(join(site, 'index.html'), join(alone, 'split', 'index.html'));
  });
  after(() => rmSync(alone, { recursive: true, force: true }));
  const oneFile = () => pathToFileURL(join(alone, 'one', 'algodemos.html')).href;

  for (const browser of ['chromium', 'firefox']) {
    browserCase(`the one-file page alone in a folder runs primehunt's worked example${browser === 'firefox' ? ' (Firefox)' : ''}`,
      async (s) => {
        await s.workedExample();
        await s.type('\n');
        await s.ended('primehunt');
        assert.equal(await s.status(), 'primehunt ist beendet.');
      }, { browser, url: oneFile });
  }

  browserCase('the one-file page alone starts the program of a teacher\'s link', async (s) => {
    await s.waitFor('the first prompt', s.shows('sollen:'));
    assert.equal(await s.status(), 'primehunt wartet auf Ihre Eingabe.');
  }, { url: () => `${oneFile()}?programm=primehunt` });

  test('index.html alone says, before any script runs, what to open instead', async () => {
    // Its scripts are missing, so the page's own line stands; their failed loads are expected faults.
    const s = await openPage(chromium.browser, pathToFileURL(join(alone, 'split', 'index.html')).href);
    try {
      assert.match(await s.status(), /Entpacken Sie die ZIP-Datei ganz .*index\.html.* algodemos\.html/s);
      assert.equal(await s.page.$('#start-primehunt'), null);
    } finally {
      await s.page.close();
    }
  });
});

describe('a console', () => {
  browserCase('a long search shows its primes while it runs, and the page answers meanwhile', async (s) => {
    const longestTask = await watchLongTasks(s.page);
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n');
    await s.waitFor('the second prompt', async () => (await s.lines()).length >= 4);
    await s.type('3000000');
    await s.page.evaluate(() => {
      const terminal = window.algodemos.terminal;
      window.firstPrime = new Promise((resolve) => {
        /** @type {number | null} */
        let enter = null;
        const typed = terminal.onData((data) => {
          enter = data === '\r' ? performance.now() : enter;
        });
        const parsed = terminal.onWriteParsed(() => {
          if (enter !== null && window.algodemos.lines().some((line) => line.startsWith('2 '))) {
            typed.dispose();
            parsed.dispose();
            resolve(performance.now() - enter);
          }
        });
      });
    });
    await s.type('\n');
    const firstPrime = await s.page.evaluate(
      () => Promise.race([window.firstPrime, new Promise((resolve) => setTimeout(() => resolve(null), 30000))]));
    assert.notEqual(firstPrime, null, 'no prime on the screen within 30 s of the Enter');
    console.log(`primehunt 0 to 3000000: ${firstPrime.toFixed(1)} ms from Enter to the first prime on the screen`);
    // Measured about 20 ms, 18 to 51 ms on two cores kept busy by four spinning
    // processes; the whole search takes many seconds.
    assert.ok(firstPrime < 3000, `the first prime after ${firstPrime} ms (measured at most 51 ms under load)`);
    // The search goes on (its summary is not there yet) while a click starts another program.
    await s.waitFor('more primes', async () => (await s.page.evaluate(() => window.algodemos.output())).includes('\t1009\t'));
    assert.equal(await s.shows('Im Intervall 0 bis 3000000')(), false);
    await s.start('pickmin');
    await s.waitFor('pickmin\'s report', s.shows('Benoetigte Zeit'));
    assert.equal(await s.shows('Im Intervall')(), false);
    await settled(s.page);
    const longest = await longestTask();
    console.log(`longest task on the page's thread during the search: ${longest.toFixed(0)} ms`);
    // Measured no task of 50 ms or more, and at most 69 ms on two cores kept busy by
    // four spinning processes. A program on the page's thread takes the whole search, minutes.
    assert.ok(longest < 2000, `a task of ${longest} ms (measured at most 69 ms under load)`);
  });

  browserCase('primehunt 0 to 30000: from Enter to the summary, timed in the page', async (s) => {
    /** @type {number[]} */
    const times = [];
    for (let i = 0; i < 9; i++) {
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      await s.type('0\n');
      await s.waitFor('the second prompt', async () => (await s.lines()).length >= 4);
      await s.type('30000');
      // The listeners are in place before the Enter is typed.
      await s.page.evaluate(() => {
        const terminal = window.algodemos.terminal;
        window.searchTime = new Promise((resolve) => {
          /** @type {number | null} */
          let enter = null;
          const typed = terminal.onData((data) => {
            enter = data === '\r' ? performance.now() : enter;
          });
          const parsed = terminal.onWriteParsed(() => {
            if (enter !== null && window.algodemos.lines().some((line) => line.startsWith('Im Intervall 0 bis 30000'))) {
              typed.dispose();
              parsed.dispose();
              resolve(performance.now() - enter);
            }
          });
        });
      });
      await s.type('\n');
      times.push(await s.page.evaluate(() => window.searchTime));
      await s.waitFor('the summary', s.shows('Im Intervall 0 bis 30000 gibt es 3245 Primzahlen.'));
      await s.type('n\n\n');
      await s.ended('primehunt');
    }
    const order = times.map((t) => t.toFixed(0)).join(' ');
    times.sort((a, b) => a - b);
    console.log(`primehunt 0 to 30000 in the page, Enter to summary: median ${times[4].toFixed(1)} ms of 9 runs (${order})`);
  });

  for (const [where, prepare] of /** @type {[string, (s: import('./browser_support.mjs').Session) => Promise<void>][]} */ ([
    ['in a search', async (s) => {
      await s.type('0\n');
      await s.waitFor('the second prompt', async () => (await s.lines()).length >= 4);
      await s.type('100000000\n');
      await s.waitFor('primes', s.shows('\n2 '));
    }],
    ['at a prompt', async () => {}],
  ])) {
    for (const browser of ['chromium', 'firefox']) {
      browserCase(`Ctrl-C ends the program ${where}, and it starts again${browser === 'firefox' ? ' (Firefox)' : ''}`, async (s) => {
        await s.start('primehunt');
        await s.waitFor('the first prompt', s.shows('sollen:'));
        await prepare(s);
        await s.key('KeyC', 'Control');
        await s.ended('primehunt', 130);
        assert.equal(await s.status(), 'primehunt wurde abgebrochen (Strg+C).');
        assert.ok((await s.lines()).join('\n').includes('^C'));
        await s.waitFor('the restart button in focus', () => s.page.evaluate(() => document.activeElement?.id === 'neu'));
        await sleep(1100); // a key starts it again from a second after the end on
        await s.key('Enter');
        await s.waitFor('primehunt again', async () => JSON.stringify(await s.lines()) === JSON.stringify(['', screenLine(LOWER)]));
        await s.type('0\n10\nn\n\n');
        await s.ended('primehunt');
      }, { browser });
    }
  }

  browserCase('Ctrl-D at the first prompt is the end of input: the goodbye, and the end', async (s) => {
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.key('KeyD', 'Control');
    await s.ended('primehunt');
    assert.deepEqual(await s.lines(), ['', screenLine(LOWER), 'Und Tschuess ...']);
    assert.equal(await s.status(), 'primehunt ist beendet.');
  });

  // Typed before the program reads: the program's bytes equal the native
  // program's through a pipe of the same input (kept in testdata/). Once as keys
  // while the program starts, once as the terminal's input in the same task as
  // the click that starts it, so surely before its first read.
  /** @type {[string, string, string[]][]} */
  const dialogues = [
    ['a line and at once Ctrl-D', 'zeile_dann_ende', ['0', 'Enter', 'Ctrl+KeyD']],
    ['a dialogue with edits, Ctrl-D after a partial line and at the start of one', 'dialog',
      ['0', 'Enter', '2', 'x', 'Backspace', '0', 'Enter', 'j', 'Enter', '1', ' ', '5', 'Ctrl+KeyU', '1', '0', 'Enter',
        '3', '0', 'Enter', 'j', 'Enter', '5', 'Ctrl+KeyD', 'Ctrl+KeyD']],
  ];
  for (const [name, data, keys] of dialogues) {
    const expected = () => readFileSync(join(testdata, `${data}.out`), 'latin1');
    browserCase(`type-ahead as keys: ${name}`, async (s) => {
      await s.page.click('#start-primehunt');
      for (const key of keys) {
        if (key.startsWith('Ctrl+')) {
          await s.key(/** @type {import('puppeteer-core').KeyInput} */ (key.slice(5)), 'Control');
        } else if (key.length > 1) {
          await s.key(/** @type {import('puppeteer-core').KeyInput} */ (key));
        } else {
          await s.page.keyboard.type(key);
        }
      }
      await s.ended('primehunt');
      assert.equal(await s.page.evaluate(() => window.algodemos.output()), expected());
    });
    for (const browser of ['chromium', 'firefox']) {
      browserCase(`type-ahead before the first read: ${name}${browser === 'firefox' ? ' (Firefox)' : ''}`, async (s) => {
        await startTypingAhead(s.page, keys);
        await s.ended('primehunt');
        assert.equal(await s.page.evaluate(() => window.algodemos.output()), expected());
      }, { browser });
    }
  }

  for (const browser of ['chromium', 'firefox']) {
    browserCase(`a pasted line of 1 MiB is answered as the native program answers it${browser === 'firefox' ? ' (Firefox)' : ''}`,
      (s) => assertLongLinePasted(s, testdata), { browser });
  }

  browserCase('100 starts of each program leave no listener, worker or terminal behind', async (s) => {
    const client = await s.page.createCDPSession();
    const measure = async () => {
      await client.send('HeapProfiler.collectGarbage');
      const metrics = await s.page.metrics();
      const workers = s.page.workers().length;
      const terminals = await s.page.evaluate(() => document.querySelectorAll('.xterm').length);
      return { listeners: /** @type {number} */ (metrics.JSEventListeners), heap: /** @type {number} */ (metrics.JSHeapUsedSize),
        nodes: metrics.Nodes, workers, terminals, rendererKiB: rendererMemory() };
    };
    const names = await s.page.evaluate(() => window.algodemos.programs.map((p) => p.name));
    const rounds = async (/** @type {number} */ count) => {
      for (let round = 0; round < count; round++) {
        for (const name of names) {
          await s.page.click(`#start-${name}`);
          await s.waitFor(`${name} to wait for input`, s.waiting, 120000);
        }
      }
    };
    await rounds(5);
    const early = await measure();
    // 90 rounds of starts clicked within the page, each ended by the next start
    // once the program wrote; then 5 rounds more to each program's read.
    await s.page.evaluate(async (programNames) => {
      for (let round = 0; round < 90; round++) {
        for (const name of programNames) {
          const wrote = new Promise((resolve) => document.addEventListener('algodemos-ausgabe', resolve, { once: true }));
          /** @type {HTMLElement} */ (document.getElementById(`start-${name}`)).click();
          await wrote;
        }
      }
    }, names);
    await rounds(5);
    await s.page.click('#start-primehunt');
    await s.waitFor('primehunt to wait for input', s.waiting);
    const late = await measure();
    console.log(`after 5 and 100 starts of each program: ${JSON.stringify(early)} ${JSON.stringify(late)}`);
    assert.ok(late.listeners <= early.listeners, 'event listeners left behind');
    assert.equal(late.terminals, 1);
    // The page's dedicated workers: the run's and a spare made ahead for each other program.
    assert.ok(late.workers <= early.workers && late.workers <= names.length, 'workers left behind');
    assert.ok(late.heap < early.heap * 1.5 + 4e6, 'the JS heap grows with the starts');
  });
});

// A school's computer: the page's thread slowed six times (the programs' workers
// are not). The screen still holds every byte as the run showed it, and no task
// keeps the page from answering for long; measured about 150 ms at most, and 330
// ms on two cores kept busy by four spinning processes (the page's thread gets its
// sixth of a share of the processor), three times below the bound of 1 s: a fault's
// task of seconds at this speed, say the whole output read in one, stays above it.
describe('a slow computer', () => {
  // The page with every script and style sheet held back until released; release(false) lets them
  // fail. In a context of its own, where no service worker of an earlier visit hands them out.
  // Its first paint waits for none of them.
  async function heldPage() {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    /** @type {import('puppeteer-core').HTTPRequest[]} */
    const held = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => (/\.(js|css)$/.test(request.url()) ? held.push(request) : request.continue()));
    await page.goto(`${chromium.origin}/`, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, { polling: 20 });
    const release = async (come = true) => {
      page.off('request');
      page.on('request', (request) => (come ? request.continue() : request.abort()));
      for (const request of held.splice(0)) {
        await (come ? request.continue() : request.abort());
      }
    };
    return { page, release, held, close: () => context.close() };
  }
  const status = (/** @type {import('puppeteer-core').Page} */ page) =>
    page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('meldung')).textContent);

  test('the page\'s text is drawn before its scripts come, and says nothing of missing programs meanwhile', async () => {
    const { page, release, held, close } = await heldPage();
    try {
      await page.waitForFunction(() => /** @type {Element} */ (document.querySelector('#leiste')).getBoundingClientRect().height > 0);
      assert.ok(held.length > 0, 'no script asked for yet');
      assert.deepEqual(await page.evaluate(() => ({
        hook: typeof window.algodemos,
        message: getComputedStyle(/** @type {Element} */ (document.querySelector('.meldung-ohne-programme'))).visibility,
      })), { hook: 'undefined', message: 'hidden' });
      await release();
      await scriptsIn(page);
      assert.equal(await status(page), 'Noch läuft kein Programm.');
    } finally {
      await close();
    }
  });

  test('a program clicked before the page\'s scripts came is answered at once and starts once they are there', async () => {
    const { page, release, close } = await heldPage();
    try {
      await page.click('#auswahl button[data-programm="primehunt"]');
      assert.equal(await status(page), 'primehunt wird geladen …');
      assert.equal(await page.evaluate(() => typeof window.algodemos), 'undefined', 'a script came early');
      await page.evaluate(() => {
        const line = /** @type {HTMLElement} */ (document.getElementById('meldung'));
        window.said = [];
        new MutationObserver(() => window.said.push(line.textContent)).observe(line, { childList: true, subtree: true });
      });
      await release();
      await scriptsIn(page);
      await page.waitForFunction(() => window.algodemos.exitStatus === null && window.algodemos.output().length > 0,
        { polling: 20 });
      await page.waitForFunction(() => /wartet/.test(String(/** @type {HTMLElement} */ (document.getElementById('meldung')).textContent)),
        { polling: 20 });
      assert.equal(await page.evaluate(() => window.algodemos.output()), FIRST_PROMPT);
      assert.equal(await status(page), 'primehunt wartet auf Ihre Eingabe.');
      assert.equal(await page.evaluate(() => document.activeElement?.closest('#terminal') !== null), true);
      // From the click on it said that primehunt loads, never that no program runs.
      assert.deepEqual([...new Set(await page.evaluate(() => window.said))],
        ['primehunt wird geladen …', 'primehunt läuft.', 'primehunt wartet auf Ihre Eingabe.']);
    } finally {
      await close();
    }
  });

  test('a program clicked while the page\'s scripts fail to come: the page says again what is missing', async () => {
    const { page, release, close } = await heldPage();
    try {
      await page.click('#auswahl button[data-programm="swapwatch"]');
      assert.equal(await status(page), 'swapwatch wird geladen …');
      await release(false);
      await page.waitForFunction(() => document.documentElement.dataset.skripte === 'da', { polling: 20 });
      assert.match(await status(page), /^Hier fehlen die Programme: Diese Seite braucht die Dateien neben ihr\./);
      assert.deepEqual(await page.evaluate(() => [
        getComputedStyle(/** @type {Element} */ (document.querySelector('.meldung-ohne-programme'))).visibility,
        getComputedStyle(/** @type {Element} */ (document.getElementById('auswahl'))).visibility,
      ]), ['visible', 'hidden']);
    } finally {
      await close();
    }
  });

  browserCase('a click starts the program on a worker made ahead, and the next is made once the run has ended', async (s) => {
    await s.waitFor('the page to be ready', () => s.page.evaluate(() => window.algodemos.ready));
    const made = () => s.page.evaluate(() => window.workersMade);
    const ready = await made();
    assert.ok(ready >= 5, `${ready} workers made while the page was idle`);
    for (const run of [1, 2]) {
      await s.start('primehunt');
      await s.waitFor(`the first prompt of run ${run}`, s.waiting);
      assert.equal(await made(), ready + run - 1, `a worker made for the start of run ${run}`);
      await s.type('0\n100\nn\n\n');
      await s.ended('primehunt');
      await s.waitFor(`a spare again after run ${run}`, async () => (await made()) === ready + run);
    }
  }, { beforeLoad: (page) => page.evaluateOnNewDocument(() => {
    window.workersMade = 0;
    const NativeWorker = window.Worker;
    window.Worker = class extends NativeWorker {
      /** @param {ConstructorParameters<typeof Worker>} args */
      constructor(...args) {
        super(...args);
        window.workersMade++;
      }
    };
  }) });

  // The click's task holds the start; the chart, made in it, and the page laid
  // out anew around it took as long again on a slow computer. Its place is held
  // from the click on, so that the terminal's width is the one beside the chart.
  browserCase('a click on a sort starts it and leaves the chart to a task of its own, its place held', async (s) => {
    await s.page.evaluate(() => window.addEventListener('click', () => {
      const place = /** @type {HTMLElement} */ (document.getElementById('diagramm'));
      window.inClick = { chart: place.querySelector('.diagramm-ansicht') !== null, held: place.childElementCount,
        beside: document.getElementById('arbeitsflaeche')?.classList.contains('mit-diagramm') };
    }, { once: true }));
    await s.start('swapwatch');
    assert.deepEqual(await s.page.evaluate(() => window.inClick), { chart: false, held: 1, beside: true });
    await s.waitFor('the chart', () => s.page.evaluate(() => document.querySelectorAll('#diagramm > *').length === 1
      && document.querySelector('#diagramm > .diagramm-ansicht') !== null));
  });

  browserCase('a program\'s write reaches the terminal in the task that brought it, not a frame later', async (s) => {
    // Once the warm-up has drawn the glyphs into the terminal: those are the page's writes, not a program's.
    await idleWorkDone(s.page);
    await s.page.evaluate(() => {
      const terminal = window.algodemos.terminal;
      const write = terminal.write.bind(terminal);
      const decoder = new TextDecoder();
      window.writes = [];
      terminal.write = (data, callback) => {
        window.writes.push([window.inWorkerMessage === true, typeof data === 'string' ? data : decoder.decode(data)]);
        write(data, callback);
      };
    });
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n30000\n');
    await s.waitFor('the question', s.shows('(N)ein?'));
    // The echo of a typed key is written when it is typed; what the program wrote came with its messages,
    // the primes as they were found too (a read sends what is written before it waits in any case).
    const written = (await s.page.evaluate(() => window.writes)).filter(([, text]) => !/^(\d|\r\n|)$/.test(text));
    assert.ok(written.length > 3, JSON.stringify(written));
    assert.deepEqual(written.filter(([inMessage]) => !inMessage), []);
  }, { beforeLoad: (page) => page.evaluateOnNewDocument(() => {
    // Whether the page is handling a message of a worker just now.
    const listen = Worker.prototype.addEventListener;
    /** @this {Worker} @param {string} type @param {EventListenerOrEventListenerObject} listener @param {AddEventListenerOptions} [options] */
    Worker.prototype.addEventListener = function (type, listener, options) {
      if (type !== 'message' || typeof listener !== 'function') {
        return listen.call(this, type, listener, options);
      }
      return listen.call(this, type, /** @this {Worker} @param {Event} event */ function (event) {
        window.inWorkerMessage = true;
        try {
          return listener.call(this, event);
        } finally {
          window.inWorkerMessage = false;
        }
      }, options);
    };
  }) });

  /** @type {[string, [string, number, string][]][]} */
  const runs = [
    ['swapwatch', []],
    ['primehunt', [['sollen:', 1, '0\n'], ['sollen:', 2, '30000\n']]],
  ];
  for (const [name, steps] of runs) {
    browserCase(`${name} at a sixth of the speed: the screen as shown, no task over 1 s`, async (s) => {
      const cdp = await s.page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      const longestTask = await watchLongTasks(s.page);
      await s.start(name);
      for (const [prompt, number, answer] of steps) {
        await s.waitFor(`prompt ${prompt} number ${number}`, async () => (await s.count(prompt)()) >= number);
        await s.type(answer);
      }
      await s.waitFor(`${name} to wait for its keys`, async () => await s.waiting()
        && (await s.page.evaluate(() => window.algodemos.output())).endsWith(steps.length ? '(N)ein?' : ''));
      const shown = (await s.page.evaluate(() => window.algodemos.shown())).split('\n').map(screenLine);
      while (shown.at(-1) === '') {
        shown.pop();
      }
      assert.deepEqual(await s.lines(), shown);
      // The whole run's work judged: the chart's reading of it done too, and drawn.
      if (name === 'swapwatch') {
        await s.waitFor('the chart to have read it all', () => s.page.evaluate(() =>
          /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-stand'))?.dataset.fertig === 'ja'));
      }
      await settled(s.page);
      const longest = await longestTask();
      console.log(`${name} at a sixth of the speed: longest task ${longest.toFixed(0)} ms`);
      assert.ok(longest < 1000, `a task of ${longest} ms (measured at most 330 ms under load)`);
    });
  }
});

describe('the sorting programs', () => {
  // Their output by the layout rules, and the screen line for line the same, the
  // lines of wrapped number rows joined again; one Enter does not end them, two do.
  for (const [name, check] of Object.entries(sortingChecks())) {
    browserCase(`${name} writes its report by the layout rules and ends after two keys`, async (s) => {
      await s.start(name);
      await s.waitFor(`${name} to wait for its keys`, s.waiting);
      const output = (await s.page.evaluate(() => window.algodemos.output())).split('\n');
      assert.ok(output.length >= check.lines, `${output.length} lines`);
      assert.deepEqual(check.problems(output), []);
      const shown = output.map(screenLine);
      while (shown.at(-1) === '') {
        shown.pop();
      }
      assert.deepEqual(await s.lines(), shown);
      await s.type('\n');
      await s.waitFor(`${name} to wait for its second key`, s.waiting);
      assert.equal(await s.page.evaluate(() => window.algodemos.exitStatus), null, `${name} ended after one Enter`);
      await s.type('\n');
      await s.ended(name);
    });
  }

  // With another tab in front the page draws no frame, so the terminal's observer
  // never reports the narrower place that the chart leaves it; the program writes
  // all the same. Its output is laid out at the width of the page with the chart
  // from the first byte: back in front, the terminal keeps its columns, and its
  // rows were not wrapped anew.
  browserCase('a run is laid out at the width it has beside the chart from its first byte, before a frame is drawn', async (s) => {
    const cols = () => s.page.evaluate(() => window.algodemos.terminal.cols);
    const wide = await cols();
    const front = await s.page.browserContext().newPage();
    try {
      await front.bringToFront();
      await s.page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('start-swapclock')).click());
      await s.waitFor('swapclock to wait for its keys', s.waiting);
      const written = await cols();
      await s.page.bringToFront();
      await s.waitFor('the frame after', () => s.page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
      })));
      assert.ok(written < wide, `${written} columns beside the chart, ${wide} without`);
      assert.equal(await cols(), written);
      const shown = (await s.page.evaluate(() => window.algodemos.output())).split('\n').map(screenLine);
      while (shown.at(-1) === '') {
        shown.pop();
      }
      assert.deepEqual(await s.lines(), shown);
    } finally {
      await front.close();
    }
  });

  // The echo of a key typed in the click's very task, before the program wrote
  // anything, is laid out at that width too.
  browserCase('a key typed ahead of a run\'s first write is echoed at the width beside the chart', async (s) => {
    const wide = await s.page.evaluate(() => window.algodemos.terminal.cols);
    const front = await s.page.browserContext().newPage();
    try {
      await front.bringToFront();
      const atEcho = await s.page.evaluate(() => {
        /** @type {HTMLElement} */ (document.getElementById('start-swapclock')).click();
        window.algodemos.terminal.input('x');
        return window.algodemos.terminal.cols;
      });
      assert.ok(atEcho < wide, `${atEcho} columns at the echo, ${wide} without the chart`);
    } finally {
      await front.close();
    }
  });
});

describe('the screen', () => {
  // A number row of the program's output against the terminal's rows: the same
  // values, and never one value split over two rows.
  /**
   * @param {import('./browser_support.mjs').Session} s
   * @param {string} name
   */
  async function checkRows(s, name) {
    await s.start(name);
    await s.waitFor(`${name} to wait for its two keys`, s.waiting);
    const rows = await s.page.evaluate(async () => {
      // What the terminal was given is parsed first.
      await new Promise((/** @type {(value?: unknown) => void} */ resolve) => window.algodemos.terminal.write('', resolve));
      const buffer = window.algodemos.terminal.buffer.active;
      const all = [];
      for (let i = 0; i < buffer.length; i++) {
        const line = /** @type {import('@xterm/xterm').IBufferLine} */ (buffer.getLine(i));
        all.push({ text: line.translateToString(false), wrapped: line.isWrapped });
      }
      return all;
    });
    /** @type {string[][]} */
    const logical = [];
    for (const terminalRow of rows) {
      if (terminalRow.wrapped && logical.length > 0) {
        logical[logical.length - 1].push(terminalRow.text);
      } else {
        logical.push([terminalRow.text]);
      }
    }
    const written = (await s.page.evaluate(() => window.algodemos.output())).split('\n');
    let wraps = 0;
    written.forEach((line, i) => {
      if (!/^([0-9]+\t)+$/.test(line)) {
        return;
      }
      const parts = logical[i];
      assert.deepEqual(parts.join('').trim().split(/ +/), line.trim().split('\t'), `${name}, line ${i + 1}`);
      for (let p = 1; p < parts.length; p++) {
        wraps++;
        assert.ok(parts[p - 1].endsWith(' ') || parts[p].startsWith(' '), `${name}, line ${i + 1}: a value split at a wrap`);
      }
    });
    assert.ok(wraps > 0, `${name}: no row wraps`);
    await s.type('\n\n');
    await s.ended(name);
  }

  for (const [width, height] of [[1366, 657], [1280, 800], [390, 844]]) {
    browserCase(`at ${width}x${height} the page fits, and wrapped number rows keep their values apart`, async (s) => {
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      await assertPageFits(s.page);
      await settled(s.page); // the prompt drawn for the picture
      await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, `page-${width}x${height}.png`)) });
      await s.type('0\n10\nn\n\n');
      await s.ended('primehunt');
      await checkRows(s, 'twinrun');
      await checkRows(s, 'swapwatch');
    }, { width, height });
  }
});

describe('copy and paste', () => {
  const served = () => `${chromium.origin}/`;
  browserCase('Ctrl+C copies a selection, Ctrl+V and Shift+Insert paste', async (s) => {
    await chromium.browser.defaultBrowserContext().overridePermissions(chromium.origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.page.evaluate(() => window.algodemos.terminal.select(0, 1, 10));
    await s.page.keyboard.down('Control');
    await s.page.keyboard.press('KeyC', { commands: ['Copy'] });
    await s.page.keyboard.up('Control');
    assert.equal(await s.page.evaluate(() => navigator.clipboard.readText()), 'Geben Sie ');
    assert.ok((await s.status()).startsWith('primehunt wartet'), 'Ctrl+C with a selection interrupted');
    await s.page.evaluate(() => navigator.clipboard.writeText('0\n'));
    await s.page.keyboard.down('Control');
    await s.page.keyboard.press('KeyV', { commands: ['Paste'] });
    await s.page.keyboard.up('Control');
    await s.waitFor('the second prompt', s.shows(UPPER.trim()));
    await s.page.evaluate(() => navigator.clipboard.writeText('10\n'));
    await s.page.keyboard.down('Shift');
    await s.page.keyboard.press('Insert', { commands: ['Paste'] });
    await s.page.keyboard.up('Shift');
    await s.waitFor('the primes', s.shows('Im Intervall 0 bis 10 gibt es 4 Primzahlen.'));
    assert.equal((await s.lines()).join('\n').includes('^'), false);
    await s.type('n\n\n');
    await s.ended('primehunt');
  }, { url: served });
});

describe('every learner', () => {
  browserCase('the keyboard goes from the first button to a finished run and out again', async (s) => {
    // The screen-reader switch comes first, then the text size.
    await s.key('Tab');
    assert.equal(await s.focused(), 'vorlesen');
    for (const id of ['textgroesse-kleiner', 'textgroesse-groesser', 'textgroesse-zurueck']) {
      await s.key('Tab');
      assert.equal(await s.focused(), id);
    }
    await s.key('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.id), 'start-twinrun');
    for (let i = 0; i < 4; i++) {
      await s.key('Tab');
    }
    assert.equal(await s.page.evaluate(() => document.activeElement?.id), 'start-primehunt');
    await s.key('Enter');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    // Escape and Shift-Tab leave the terminal and reach the program as nothing.
    await s.key('Escape');
    assert.equal(await s.page.evaluate(() => document.activeElement?.id), 'sichern');
    await s.page.focus('.xterm-helper-textarea');
    await s.key('Tab', 'Shift');
    assert.notEqual(await s.page.evaluate(() => document.activeElement?.className), 'xterm-helper-textarea');
    await s.page.focus('.xterm-helper-textarea');
    await s.type('0\n10\nn\n\n');
    await s.ended('primehunt');
    assert.equal(await s.page.evaluate(() => document.activeElement?.id), 'neu');
    assert.equal((await s.lines()).join('\n').includes('^['), false);
    await s.key('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.id), 'sichern');
  });

  browserCase('axe-core finds no violation, with a program running and after it ended', async (s) => {
    const violations = () => axeViolations(s.page);
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    assert.deepEqual(await violations(), []);
    await s.type('0\n10\nn\n\n');
    await s.ended('primehunt');
    assert.deepEqual(await violations(), []);
  }, { url: () => `${chromium.origin}/` }); // axe reads the style sheets, which file:// does not allow

  browserCase('with the screen-reader mode on, swapwatch blocks the page for no long task', async (s) => {
    await s.page.click('#vorlesen');
    assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.screenReaderMode), true);
    const longestTask = await watchLongTasks(s.page);
    await s.start('swapwatch');
    await s.waitFor('swapwatch to wait for its keys', s.waiting);
    // The run's work done: the terminal's parse and its rows for the screen reader,
    // the chart's reading, and the frames that draw them.
    await s.waitFor('the chart to have read it all', () => s.page.evaluate(() =>
      /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-stand'))?.dataset.fertig === 'ja'));
    await settled(s.page);
    const longest = await longestTask();
    console.log(`swapwatch with the screen-reader mode: longest task ${longest.toFixed(0)} ms`);
    // Measured no task of 50 ms or more, on two cores kept busy by four spinning processes too.
    assert.ok(longest < 2000, `a task of ${longest} ms (measured none over 50 ms under load)`);
  });

  browserCase('the status line is a polite live region in plain words', async (s) => {
    assert.deepEqual(await s.page.evaluate(() => {
      const status = /** @type {HTMLElement} */ (document.getElementById('meldung'));
      return [status.getAttribute('role'), status.getAttribute('aria-live'), status.textContent];
    }), ['status', 'polite', 'Noch läuft kein Programm.']);
    const line = await s.page.evaluate(() =>
      /** @type {Element} */ (/** @type {HTMLElement} */ (document.getElementById('start-twinrun')).nextElementSibling).textContent);
    assert.match(String(line), /zwei Tasten/);
    await s.start('twinrun');
    await s.waitFor('twinrun to wait', s.waiting);
    assert.equal(await s.status(), 'twinrun wartet auf Ihre Eingabe: zwei Tasten (etwa zweimal Enter) beenden es.');
    await s.type('\n\n');
    await s.ended('twinrun');
    assert.equal(await s.status(), 'twinrun ist beendet.');
  });
});

// What a classroom's hands do by habit, and what low vision and a screen reader need.
describe('in a classroom', () => {
  browserCase('the browser asks before the page is left while a run has not ended, its goodbye included', async (s) => {
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.reload();
    assert.deepEqual(s.seen.dialogs, ['beforeunload']);
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n10\nn\n');
    await s.waitFor('the goodbye', s.shows('Und Tschuess ...'));
    await s.waitFor('the last read', s.waiting);
    assert.equal(await s.status(), 'primehunt verabschiedet sich: eine Taste (etwa Enter) beendet es.');
    await s.reload();
    assert.deepEqual(s.seen.dialogs, ['beforeunload', 'beforeunload']);
    await s.start('primehunt');
    await s.waitFor('the first prompt', s.shows('sollen:'));
    await s.type('0\n10\nn\n\n');
    await s.ended('primehunt');
    await s.reload();
    assert.deepEqual(s.seen.dialogs, ['beforeunload', 'beforeunload']);
  });

  browserCase('Tab from the terminal while a program waits reaches the chart, Shift+Tab goes back and on', async (s) => {
    await s.start('pickmin');
    await s.waitFor('pickmin to wait for its keys', s.waiting);
    const controls = await s.page.evaluate(() => {
      const all = [.../** @type {NodeListOf<HTMLElement & {disabled?: boolean}>} */ (document.querySelectorAll('#diagramm *'))]
        .filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0);
      window.firstControl = all[0];
      return all.length;
    });
    assert.ok(controls > 0, 'no control in the chart');
    assert.equal(await s.focused(), 'xterm-helper-textarea');
    await s.key('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement === window.firstControl), true,
      `Tab went to ${await s.focused()}`);
    await s.key('Tab', 'Shift');
    assert.equal(await s.focused(), 'xterm-helper-textarea');
    // Before the terminal, no Tab stop of its own: the button before it.
    await s.key('Tab', 'Shift');
    assert.equal(await s.focused(), 'sichern');
    assert.equal(await s.status(), 'pickmin wartet auf Ihre Eingabe: zwei Tasten (etwa zweimal Enter) beenden es.');
    // The program got none of the keys.
    assert.equal(await s.page.evaluate(() => window.algodemos.shown() === window.algodemos.output()), true);
  });

  browserCase('a teacher\'s link starts its program at once', async (s) => {
    await s.waitFor('pickmin to wait for its keys', s.waiting);
    assert.match((await s.lines())[0], /^([0-9]+ +){9}[0-9]+$/);
  }, { url: () => `${pageUrl}?programm=pickmin` });

  // The browser's own text size of 20 px (16 px is usual), on a wide and a narrow screen.
  for (const [width, height] of [[1280, 800], [390, 844]]) {
    browserCase(`at ${width}x${height} the page follows the browser's own text size, and builds itself without a shift`,
      async (s) => {
        // Built: its idle work done (the warm-ups' boxes come and go) and drawn.
        await idleWorkDone(s.page);
        await settled(s.page);
        const shift = await s.page.evaluate(() => {
          const observer = new PerformanceObserver(() => {});
          observer.observe({ type: 'layout-shift', buffered: true });
          // A layout shift's entry (LayoutShift, not in TypeScript's lib) has its score in value.
          return observer.takeRecords().reduce((sum, e) => sum + /** @type {PerformanceEntry & {value: number}} */ (e).value, 0);
        });
        assert.equal(shift, 0, 'the page shifted while it built itself');
        assert.equal(await s.page.evaluate(() => window.algodemos.terminal.options.fontSize), 14 * 20 / 16);
      }, { width, height, beforeLoad: async (page) => {
        const client = await page.createCDPSession();
        await client.send('Page.setFontSizes', { fontSizes: { standard: 20 } });
      } });
  }
});

// A number row as written: every value followed by one TAB.
/** @param {string | undefined} line */
function row(line) {
  if (!line || !line.endsWith('\t')) {
    return null;
  }
  const words = line.slice(0, -1).split('\t');
  return words.every((word) => /^(0|-?[1-9][0-9]*)$/.test(word)) ? words.map(Number) : null;
}

/** @param {number[]} values */
function sorted(values) {
  return [...values].sort((a, b) => a - b);
}

// The seconds figure as the programs print it: single precision, six digits, %g.
/** @param {number} elapsed ms */
function seconds(elapsed) {
  const value = Math.fround(Math.fround(elapsed) / 1000);
  if (value === 0) {
    return '0';
  }
  const exponent = Math.floor(Math.log10(Math.abs(Number(value.toPrecision(6)))));
  if (exponent < -4 || exponent >= 6) {
    const [digits, power] = value.toExponential(5).split('e');
    const mantissa = digits.includes('.') ? digits.replace(/0+$/, '').replace(/\.$/, '') : digits;
    const magnitude = String(Math.abs(Number(power))).padStart(2, '0');
    return `${mantissa}e${Number(power) < 0 ? '-' : '+'}${magnitude}`;
  }
  const fixed = value.toFixed(Math.max(0, 5 - exponent));
  return fixed.includes('.') ? fixed.replace(/0+$/, '').replace(/\.$/, '') : fixed;
}

// The report that begins at screen[at], in the long or the short form.
/**
 * @param {string[]} screen
 * @param {number} at
 * @param {boolean} long
 */
function report(screen, at, long) {
  /** @type {string[]} */
  const problems = [];
  const start = Number(screen[at]);
  const end = /^(-?[0-9]+):1000$/.exec(screen[at + 1] ?? '');
  if (!/^-?[0-9]+$/.test(screen[at] ?? '') || !end) {
    return [`no readings at line ${at + 1}: ${JSON.stringify(screen.slice(at, at + 2))}`];
  }
  const elapsed = Number(end[1]) - start;
  const want = ['', '', `Benoetigte Zeit: ${seconds(elapsed)}${long ? ' Sekunden' : ''}`];
  if (long) {
    want.push('', `Benoetigte Zeit: ${Math.trunc(elapsed / 1000)} Sekunden`);
  }
  want.forEach((line, i) => {
    if (screen[at + 2 + i] !== line) {
      problems.push(`report line ${at + 3 + i}: ${JSON.stringify(screen[at + 2 + i])} instead of ${JSON.stringify(line)}`);
    }
  });
  return problems;
}

// An echo row of `count` values from 1 to `range` at screen[at].
/**
 * @param {string[]} screen
 * @param {number} at
 * @param {number} count
 * @param {number} range
 * @returns {[number[] | null, string[]]}
 */
function echo(screen, at, count, range) {
  const values = row(screen[at]);
  if (!values || values.length !== count || values.some((v) => v < 1 || v > range)) {
    return [null, [`line ${at + 1} is no echo of ${count} values from 1 to ${range}`]];
  }
  return [values, []];
}

/**
 * @param {string[]} screen
 * @param {number} at
 * @param {number[]} values
 */
function sortedRow(screen, at, values) {
  return JSON.stringify(row(screen[at])) === JSON.stringify(sorted(values))
    ? [] : [`line ${at + 1} is not the sorted echo`];
}

/** @returns {Record<string, {lines: number, problems: (screen: string[]) => string[]}>} */
function sortingChecks() {
  return {
    twinrun: {
      lines: 23,
      problems(screen) {
        const [feld, first] = echo(screen, 0, 1000, 1000);
        const [feld1, second] = echo(screen, 12, 1000, 1000);
        return [...first, ...second, ...(feld ? sortedRow(screen, 1, feld) : []),
          ...(feld1 ? sortedRow(screen, 14, feld1) : []), ...report(screen, 3, true), ...report(screen, 16, true),
          ...(screen.length === 23 ? [] : [`${screen.length} lines instead of 23`])];
      },
    },
    pickmin: {
      lines: 55,
      problems(screen) {
        const [feld, problems] = echo(screen, 0, 10, 100);
        for (let step = 1; step <= 9; step++) {
          const line = screen[2 + 5 * (step - 1)] ?? '';
          if (!new RegExp(`^Minimum ${step}: [0-9]+\tNeues Minimum ${step}: [0-9]+$`).test(line)) {
            problems.push(`step ${step}: ${JSON.stringify(line)}`);
          }
        }
        return [...problems, ...(feld ? sortedRow(screen, 47, feld) : []), ...report(screen, 49, true)];
      },
    },
    swapwatch: {
      lines: 5355,
      problems(screen) {
        const [feld, problems] = echo(screen, 0, 100, 100);
        let line = 2;
        for (let pass = 1; pass <= 99; pass++) {
          for (let j = 0; j < 100 - pass; j++, line++) {
            const trace = new RegExp(`^\\(${j} <=> ${j + 1}\\):\\t([0-9]+) <=> ([0-9]+)$`).exec(screen[line] ?? '');
            if (!trace || Number(trace[1]) > Number(trace[2])) {
              problems.push(`line ${line + 1}: ${JSON.stringify(screen[line])}`);
            }
          }
          if (!(screen[line + 2] ?? '').startsWith(`${pass}. Durchlauf beendet:\t`)) {
            problems.push(`line ${line + 3}: no footer of pass ${pass}`);
          }
          line += 4;
        }
        const last = (screen[5346] ?? '').replace(/^99\. Durchlauf beendet:\t/, '');
        if (feld && JSON.stringify(row(last)) !== JSON.stringify(sorted(feld))) {
          problems.push('the footer of pass 99 is not the sorted echo');
        }
        return [...problems.slice(0, 10), ...report(screen, 5348, true)];
      },
    },
    swapclock: {
      lines: 8,
      problems(screen) {
        const [feld, problems] = echo(screen, 0, 1000, 100);
        return [...problems, ...(feld ? sortedRow(screen, 1, feld) : []), ...(screen[2] === '' ? [] : ['line 3 is not empty']),
          ...report(screen, 3, false)];
      },
    },
  };
}

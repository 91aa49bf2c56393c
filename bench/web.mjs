// The driver of bench/web (its usage is there): the page in headless Chromium
// with its thread slowed, timed from within the page.
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { availableParallelism, tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const options = { runs: 5, rates: [1, 4, 6], site: 'build-web/site', native: 'build/bin/primehunt',
  node: 'build-web/bench/primehunt-node.js', core: null,
  browserArgs: [], profile: null, figures: ['swapwatch', 'primehunt', 'load', 'chart'] };
{
  const args = process.argv.slice(2);
  while (args.length > 0) {
    const name = args.shift();
    const value = () => {
      if (args.length === 0) {
        fail(`${name} needs a value`);
      }
      return args.shift();
    };
    if (name === '--runs') {
      options.runs = Number(value());
    } else if (name === '--rates') {
      options.rates = value().split(',').map(Number);
    } else if (name === '--site') {
      options.site = value();
    } else if (name === '--native') {
      options.native = value();
    } else if (name === '--node') {
      options.node = value();
    } else if (name === '--core') {
      options.core = Number(value());
    } else if (name === '--browser-arg') {
      options.browserArgs.push(value());
    } else if (name === '--only') {
      options.figures = value().split(',');
    } else if (name === '--profile') {
      options.profile = value();
    } else {
      fail(`unknown option ${name}`);
    }
  }
  if (!(options.runs >= (options.profile ? 0 : 1)) || options.rates.some((rate) => !(rate >= 1))) {
    fail('--runs and the rates are numbers of at least 1');
  }
}

function fail(text) {
  console.error(`bench/web: ${text}`);
  process.exit(2);
}

const site = resolve(options.site);
if (!existsSync(join(site, 'index.html'))) {
  fail(`no site in ${site}; build it first (cmake --preset web && cmake --build --preset web)`);
}
const npm = resolve(process.env.ALGODEMOS_NPM ?? 'build-web/npm');
const require = createRequire(join(npm, 'package.json'));
const puppeteer = (await import(pathToFileURL(require.resolve('puppeteer-core')).href)).default;
const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const work = mkdtempSync(join(tmpdir(), 'bench-web-'));

// The whole browser, its helpers included, on one core: a wrapper that puppeteer
// starts in Chromium's place.
let executable = chromiumPath;
if (options.core !== null) {
  executable = join(work, 'chromium');
  writeFileSync(executable, `#!/bin/sh\nexec taskset -c ${options.core} ${chromiumPath} "$@"\n`);
  chmodSync(executable, 0o755);
}

const server = spawn('python3', ['web/serve', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const origin = await new Promise((done, reject) => {
  server.stdout.once('data', (data) => done(new URL(data.toString().trim().split('\n')[0]).origin));
  server.once('exit', () => reject(new Error('web/serve ended')));
});
const pageUrl = `${origin}/`;

function cleanUp() {
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.on('exit', cleanUp);
process.on('SIGINT', () => process.exit(130));

// What the page records, from its first script on: when the workers' write
// messages arrive, when the terminal has parsed and drawn, the clicks, the long
// tasks and the frames. It takes the page's hook window.algodemos.terminal once
// the page has made it.
function instrument() {
  const marks = {
    writes: [], parsed: [], renders: [], longTasks: [], frames: [], clicks: [], enter: null, framing: false,
    looking: null, found: null, recent: '', answered: null,
    pieces: [], lookingShown: null, foundPiece: null, recentShown: '', warmUp: null,
  };
  window.benchMarks = marks;
  const decoder = new TextDecoder();
  const NativeWorker = window.Worker;
  window.Worker = class extends NativeWorker {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (event) => {
        const data = event.data;
        if (data && data.kind === 'write') {
          const now = performance.now();
          marks.writes.push(now);
          if (marks.looking !== null && marks.found === null) {
            const recent = marks.recent + decoder.decode(data.bytes);
            marks.recent = recent.slice(-200);
            if (recent.includes(marks.looking)) {
              marks.found = now;
            }
          }
        }
      });
    }
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      marks.longTasks.push([entry.startTime, entry.duration]);
    }
  }).observe({ type: 'longtask', buffered: true });
  window.addEventListener('click', (event) => marks.clicks.push(event.timeStamp), true);
  // text as the program wrote it; shown, as the terminal gets it (\n as \r\n, a TAB as blanks)
  marks.look = (text, shown = text) => {
    marks.looking = text;
    marks.found = null;
    marks.recent = '';
    marks.lookingShown = shown;
    marks.foundPiece = null;
    marks.recentShown = '';
  };
  marks.watchFrames = () => {
    marks.framing = true;
    const frame = (time) => {
      marks.frames.push(time);
      if (marks.framing) {
        requestAnimationFrame(frame);
      }
    };
    requestAnimationFrame(frame);
  };
  const hook = () => {
    const terminal = window.algodemos?.terminal;
    if (!terminal) {
      setTimeout(hook, 20);
      return;
    }
    terminal.onWriteParsed(() => marks.parsed.push(performance.now()));
    // Each piece the page hands the terminal: when, and when the terminal had parsed it (its callback).
    const write = terminal.write.bind(terminal);
    const pieceDecoder = new TextDecoder();
    terminal.write = (data, callback) => {
      const piece = [performance.now(), null, data.length];
      if (data.length > 0) {
        marks.pieces.push(piece);
        if (marks.lookingShown !== null && marks.foundPiece === null) {
          const text = typeof data === 'string' ? data : pieceDecoder.decode(data, { stream: true });
          const recent = marks.recentShown + text;
          marks.recentShown = recent.slice(-200);
          if (recent.includes(marks.lookingShown)) {
            marks.foundPiece = marks.pieces.length - 1;
          }
        }
      }
      write(data, () => {
        piece[1] = performance.now();
        callback?.();
      });
    };
    terminal.onRender(() => marks.renders.push(performance.now()));
    terminal.onData((data) => {
      if (data === '\r') {
        marks.enter = performance.now();
      }
    });
  };
  // The page's answer to a click on a program: its status line names the program, drawn.
  const answer = () => {
    const status = document.getElementById('meldung');
    if (!status) {
      return;
    }
    const watch = new MutationObserver(() => {
      if (marks.answered === null && /^primehunt /.test(status.textContent ?? '')) {
        watch.disconnect();
        requestAnimationFrame(() => {
          marks.answered = performance.now();
        });
      }
    });
    watch.observe(status, { childList: true, characterData: true, subtree: true });
  };
  // The page's warm-up: when the box of its hidden terminal came and went (the
  // chart's box holds none; the terminal is opened in the task that adds the box,
  // and leaves it before it goes); only the body's children watched, not the
  // terminal's rows.
  const boxes = new Map();
  const warmUp = () => new MutationObserver((records) => {
    const now = performance.now();
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node instanceof HTMLElement && node.classList.contains('aufwaermen') && node.querySelector('.xterm')) {
          boxes.set(node, now);
        }
      }
      for (const node of record.removedNodes) {
        if (boxes.has(node)) {
          marks.warmUp = [boxes.get(node), now];
        }
      }
    }
  }).observe(document.body, { childList: true });
  document.addEventListener('DOMContentLoaded', () => {
    answer();
    hook();
    warmUp();
  });
}

async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', ...options.browserArgs];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // Chromium does not start as root with its sandbox
  }
  return puppeteer.launch({ executablePath: executable, headless: true, args,
    defaultViewport: { width: 1280, height: 800 } });
}

// A fresh browser with one page of the site, its thread slowed by rate.
async function freshPage(rate, { wait = true } = {}) {
  let ready = null;
  let idleWork = null;
  const browser = await launch();
  const [page] = await browser.pages();
  if (process.env.BENCH_DEBUG) {
    page.on('console', (message) => debug(`page: ${message.text()}`));
  }
  await page.evaluateOnNewDocument(instrument);
  await page.emulateCPUThrottling(rate);
  const navigation = page.goto(pageUrl, { waitUntil: 'load', timeout: 120000 });
  if (wait) {
    await navigation;
    await waitFor(page, 'the terminal', () => window.algodemos?.terminal !== undefined);
    // As a learner who reads the page first: its work while idle after the load is done.
    await waitFor(page, 'the page to be ready', () => window.algodemos.ready === true && window.algodemos.chartReady !== false);
    ready = await page.evaluate(() => performance.now());
    idleWork = await page.evaluate((end) => {
      const [entry] = performance.getEntriesByType('navigation');
      const paint = performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null;
      // Each long task, or its part, within [from, end]: the longest, and the sum of what lies over 50 ms.
      const within = (from) => window.benchMarks.longTasks
        .map(([start, duration]) => Math.min(start + duration, end) - Math.max(start, from))
        .filter((duration) => duration > 0);
      const afterLoad = within(entry.loadEventStart);
      const blocking = (durations) => durations.reduce((sum, duration) => sum + Math.max(0, duration - 50), 0);
      const [came, went] = window.benchMarks.warmUp ?? [null, null];
      return { contentfulPaint: paint, longest: Math.max(0, ...afterLoad), blocking: blocking(afterLoad),
        blockingFromPaint: paint === null ? null : blocking(within(paint)),
        warmUpStart: came === null ? null : came - entry.loadEventEnd, warmUpEnd: went === null ? null : went - entry.loadEventEnd };
    }, ready);
    await settle(page);
  }
  return { browser, page, navigation, ready, idleWork };
}

const debug = process.env.BENCH_DEBUG ? (text) => console.error(`[${new Date().toISOString()}] ${text}`) : () => {};

async function waitFor(page, what, condition, arg = null, timeout = 120000) {
  debug(`waiting for ${what}`);
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    try {
      if (await page.evaluate(condition, arg)) {
        return;
      }
    } catch (error) {
      if (!/context was destroyed|Cannot find context/.test(String(error))) {
        throw error; // only a navigation under way is waited out
      }
    }
    await sleep(20);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// Until the page has written, parsed and drawn all there is: nothing of that for
// half a second. (An empty write to the terminal would draw once more itself.)
async function settle(page) {
  debug('settling');
  await page.evaluate(async () => {
    const marks = window.benchMarks;
    const latest = () => Math.max(0, marks.writes.at(-1) ?? 0, marks.parsed.at(-1) ?? 0, marks.renders.at(-1) ?? 0);
    while (performance.now() - latest() < 500) {
      await new Promise((done) => setTimeout(done, 100));
    }
  });
}

// The earlier measure, kept beside the corrected one: the first render after the
// first parse that followed the arrival at `time`. The page hands the terminal
// what waits in pieces that it parses over many tasks, so that parse could be
// of a piece before the one that holds those bytes.
function shownAt(marks, time) {
  const parsed = marks.parsed.find((t) => t >= time);
  return parsed === undefined ? null : marks.renders.find((t) => t >= parsed) ?? null;
}

// The time at which the piece at `index` that the page handed the terminal was on
// the screen: the first render after the terminal had parsed it (the piece's
// write callback); for the last piece, the terminal's buffer holds all.
function drawnAt(marks, index) {
  const parsed = marks.pieces[index]?.[1];
  return parsed === null || parsed === undefined ? null : marks.renders.find((t) => t >= parsed) ?? null;
}

// The marks without their functions, which do not cross to node.
const getMarks = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.benchMarks)));

async function typeLine(page, text) {
  if (text) {
    await page.keyboard.type(text);
  }
  await page.keyboard.press('Enter');
}

const idle = (page) => waitFor(page, 'the program to wait for input', () => window.algodemos.waiting());

async function clickProgram(page, id, look) {
  await page.evaluate((text) => window.benchMarks.look(text), look);
  const before = (await getMarks(page)).clicks.length;
  await page.click(id);
  await waitFor(page, 'the click', (count) => window.benchMarks.clicks.length > count, before);
  return (await getMarks(page)).clicks[before];
}

// primehunt: its first prompt after the click, then 0..30000 from the Enter to
// the summary on the screen; profiled from the click, or with searchOnly from
// just before the upper bound is typed (the worker there only in the trace).
async function primehuntRun(page, id, profiler, name, searchOnly = false) {
  if (!searchOnly) {
    await profiler?.start(page, name);
  }
  const click = await clickProgram(page, id, 'sollen:');
  await idle(page);
  await settle(page);
  let marks = await getMarks(page);
  const promptShown = marks.foundPiece === null ? null : drawnAt(marks, marks.foundPiece);
  const prompt = promptShown === null ? null : promptShown - click;
  await typeLine(page, '0');
  await waitFor(page, 'the second prompt', () => (window.algodemos.output().match(/sollen:/g) ?? []).length >= 2
    && window.algodemos.waiting());
  await page.evaluate(() => window.benchMarks.look('Im Intervall 0 bis 30000'));
  if (searchOnly) {
    await profiler?.start(page, name);
  }
  await typeLine(page, '30000');
  await waitFor(page, 'the summary', () => window.benchMarks.found !== null && window.algodemos.waiting());
  await settle(page);
  marks = await getMarks(page);
  const search = drawnAt(marks, marks.foundPiece) - marks.enter;
  const searchOld = shownAt(marks, marks.found) - marks.enter;
  const searchWritten = marks.found - marks.enter;
  await profiler?.stop(page, name); // while the worker is still there
  await typeLine(page, 'n');
  await idle(page);
  await typeLine(page, '');
  await waitFor(page, 'primehunt to end', () => window.algodemos.exitStatus === 0);
  return { prompt, search, searchOld, searchWritten };
}

// A fresh browser whose page is clicked `after` ms after its load event, its idle work not waited for.
async function earlyPage(rate, after) {
  const fresh = await freshPage(rate, { wait: false });
  await fresh.navigation;
  await waitFor(fresh.page, 'the terminal', () => window.algodemos?.terminal !== undefined);
  await fresh.page.evaluate(async (ms) => {
    const [entry] = performance.getEntriesByType('navigation');
    await new Promise((done) => setTimeout(done, Math.max(0, entry.loadEventEnd + ms - performance.now())));
  }, after);
  return fresh;
}

async function primehuntFigures(rate, profiler) {
  const { browser, page, ready, idleWork } = await freshPage(rate);
  try {
    const first = await primehuntRun(page, '#start-primehunt', profiler, 'primehunt-first');
    const second = await primehuntRun(page, '#neu', profiler, 'primehunt-second');
    // A long search: its first prime on the screen after the Enter.
    await clickProgram(page, '#neu', 'sollen:');
    await idle(page);
    await typeLine(page, '0');
    await waitFor(page, 'the second prompt', () => (window.algodemos.output().match(/sollen:/g) ?? []).length >= 2
      && window.algodemos.waiting());
    await page.evaluate(() => window.benchMarks.look('\n2\t', '\r\n2 '));
    await typeLine(page, '3000000');
    await waitFor(page, 'the first prime drawn', () => {
      const marks = window.benchMarks;
      const parsed = marks.foundPiece === null ? null : marks.pieces[marks.foundPiece][1];
      return parsed !== null && marks.renders.some((t) => t >= parsed);
    });
    const marks = await getMarks(page);
    const firstPrime = drawnAt(marks, marks.foundPiece) - marks.enter;
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await waitFor(page, 'primehunt to end', () => window.algodemos.exitStatus === 130);
    return { ready, firstPrompt: first.prompt, againPrompt: second.prompt, firstSearch: first.search,
      secondSearch: second.search, firstWritten: first.searchWritten, secondWritten: second.searchWritten,
      firstSearchOld: first.searchOld, secondSearchOld: second.searchOld, firstPrime, ...idleWork };
  } finally {
    await browser.close();
  }
}

// The first search of a fresh browser whose page was clicked 1 s after its load, against a second run's.
async function earlySearchFigures(rate, profiler) {
  const { browser, page } = await earlyPage(rate, 1000);
  try {
    const first = await primehuntRun(page, '#start-primehunt', profiler, 'early-first-search', true);
    // whether the warm-up had ended before the click (else the click ended it)
    const warmedUp = await page.evaluate(() => {
      const marks = window.benchMarks;
      return marks.warmUp !== null && marks.warmUp[1] < marks.clicks[0];
    });
    const second = await primehuntRun(page, '#neu', profiler, 'early-second-search', true);
    return { first: first.search, second: second.search, firstWritten: first.searchWritten,
      secondWritten: second.searchWritten, warmedUp };
  } finally {
    await browser.close();
  }
}

async function swapwatchRun(page, profiler) {
  await page.evaluate(() => window.benchMarks.watchFrames());
  await profiler?.start(page, 'swapwatch');
  const click = await clickProgram(page, '#start-swapwatch', null);
  await idle(page);
  await settle(page);
  await profiler?.stop(page, 'swapwatch');
  const marks = await getMarks(page);
  const last = marks.writes.at(-1);
  const shownOld = shownAt(marks, last);
  const shown = drawnAt(marks, marks.pieces.length - 1);
  const during = marks.longTasks.filter(([start, duration]) => start + duration >= click && start <= shown);
  debug(`pieces (handed, parsed, bytes): ${marks.pieces.filter(([t]) => t >= click).map(([t, p, n]) => `${Math.round(t - click)}/${Math.round(p - click)}/${n}`).join(' ')}`);
  debug(`renders: ${marks.renders.filter((t) => t >= click).map((t) => Math.round(t - click)).join(' ')}`);
  debug(`long tasks after the click (start, duration): ${during.map(([start, duration]) => `${Math.round(start - click)}+${Math.round(duration)}`).join(' ')}`);
  const tasks = during.map(([, duration]) => duration);
  const frames = marks.frames.filter((t) => t >= click && t <= shown);
  let gaps = 0;
  for (let i = 1; i < frames.length; i++) {
    gaps += frames[i] - frames[i - 1] > 100 ? 1 : 0;
  }
  return { written: last - click, shown: shown - click, shownOld: shownOld - click, tasks: tasks.length,
    longest: Math.max(0, ...tasks), gaps };
}

async function swapwatchFigures(rate, profiler) {
  const { browser, page } = await freshPage(rate);
  try {
    return await swapwatchRun(page, profiler);
  } finally {
    await browser.close();
  }
}

// swapwatch clicked 500 ms after the load: the page's idle work not done yet.
async function earlySwapwatchFigures(rate) {
  const { browser, page } = await earlyPage(rate, 500);
  try {
    return await swapwatchRun(page, null);
  } finally {
    await browser.close();
  }
}

// The chart's cost to a run, in the page's own clock: the traces' feed()
// wrapped (each task's feeds timed from the first to the end of the task, charged
// to the run whose chart made that trace), and each run from its start to the
// last write of its report handed to the terminal. Three ways to run, in turns
// and each in each place of the order equally often, after one run to load and
// compile the program: 'on' as the page runs; 'unfed', the chart made but given
// none of the writes; 'off', no chart made (the last one stays, so that the layout
// is the same). The wrapper goes in once the page is ready, its warm-ups done;
// a feed of any other trace is counted apart ('stray') and should be none.
function chartInstrument() {
  const state = { runs: [], run: null, mode: 'on', stray: 0 };
  window.benchChart = state;
  const Trace = window.algodemos.Trace;
  const feed = Trace.prototype.feed;
  const owners = new WeakMap();
  let reading = null;
  Trace.prototype.feed = function (bytes) {
    if (!owners.has(this)) {
      owners.set(this, state.run && state.run.mode === 'on' && !state.run.fed ? state.run : null);
      if (owners.get(this)) {
        owners.get(this).fed = true;
      }
    }
    const owner = owners.get(this);
    if (!owner) {
      state.stray++;
    } else if (reading === null) {
      reading = { owner, t0: performance.now() };
      queueMicrotask(() => {
        reading.owner.parser += performance.now() - reading.t0;
        reading = null;
      });
    }
    feed.call(this, bytes);
  };
  const hold = (event) => {
    if (state.mode === 'off' || (state.mode === 'unfed' && event.type !== 'algodemos-start')) {
      event.stopPropagation();
    }
  };
  window.addEventListener('algodemos-start', (event) => {
    state.run = { mode: state.mode, start: performance.now(), end: 0, parser: 0, fed: false };
    state.runs.push(state.run);
    hold(event);
  }, true);
  window.addEventListener('algodemos-ausgabe', hold, true);
  window.addEventListener('algodemos-ende', hold, true);
  const terminal = window.algodemos.terminal;
  const write = terminal.write;
  terminal.write = function (...args) {
    if (state.run && args[0].length > 0) {
      state.run.end = performance.now();
    }
    return write.apply(this, args);
  };
}

async function chartFigures(rate) {
  const { browser, page } = await freshPage(rate);
  const client = await page.createCDPSession();
  try {
    await page.evaluate(chartInstrument);
    const runTo = async (name, mode) => {
      // Each run on a quiet page: the last one's output drawn, its garbage collected.
      await settle(page);
      await client.send('HeapProfiler.collectGarbage');
      await page.evaluate((chosen) => {
        window.benchChart.mode = chosen;
      }, mode);
      await page.click(`#start-${name}`);
      await idle(page);
      if (mode === 'on') {
        await waitFor(page, 'the chart to have read it all',
          () => document.querySelector('.diagramm-stand')?.dataset.fertig === 'ja');
      }
    };
    const modes = ['on', 'unfed', 'off'];
    const figures = {};
    for (const name of ['swapwatch', 'twinrun']) {
      await runTo(name, 'on');
      await page.evaluate(() => window.benchChart.runs.splice(0));
      for (let i = 0; i < options.runs; i++) {
        for (const mode of [...modes.slice(i % 3), ...modes.slice(0, i % 3)]) {
          await runTo(name, mode);
        }
      }
      await settle(page);
      const runs = await page.evaluate(() => window.benchChart.runs.splice(0)
        .map(({ mode, start, end, parser }) => ({ mode, wall: end - start, parser })));
      const wall = (mode) => runs.filter((r) => r.mode === mode).map((r) => r.wall);
      const on = runs.filter((r) => r.mode === 'on');
      figures[name] = { on: wall('on'), unfed: wall('unfed'), off: wall('off'),
        parser: on.map((r) => r.parser), share: on.map((r) => 100 * r.parser / r.wall) };
    }
    figures.stray = await page.evaluate(() => window.benchChart.stray);
    return figures;
  } finally {
    await browser.close();
  }
}

async function loadFigures(rate) {
  const { browser, page, navigation } = await freshPage(rate, { wait: false });
  try {
    // A click on a program as soon as its button is shown (looked for every 20 ms).
    let box = null;
    const end = Date.now() + 120000;
    while (box === null && Date.now() < end) {
      box = await page.evaluate(() => {
        const button = document.querySelector('#auswahl button[data-programm="primehunt"]');
        const rect = button && getComputedStyle(button).visibility === 'visible' ? button.getBoundingClientRect() : null;
        return rect ? { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 } : null;
      }).catch(() => null);
      if (box === null) {
        await sleep(20);
      }
    }
    await page.evaluate(() => window.benchMarks.look('sollen:'));
    await page.mouse.click(box.x, box.y);
    await waitFor(page, 'the answer', () => window.benchMarks?.answered !== null);
    await waitFor(page, 'the first prompt', () => window.benchMarks.found !== null);
    await navigation;
    return await page.evaluate(() => {
      const paint = performance.getEntriesByName('first-paint')[0];
      const [entry] = performance.getEntriesByType('navigation');
      return { paint: paint?.startTime ?? null, load: entry.loadEventStart, answer: window.benchMarks.answered,
        prompt: window.benchMarks.found,
        click: window.benchMarks.clicks[0], dcl: entry.domContentLoadedEventEnd };
    });
  } finally {
    await browser.close();
  }
}

function nativeSearch() {
  if (!existsSync(options.native)) {
    return null;
  }
  const times = [];
  for (let i = 0; i < Math.max(options.runs, 5) + 1; i++) {
    const started = process.hrtime.bigint();
    const result = spawnSync(options.native, [], { input: '0\n30000\nn\n\n' });
    const ms = Number(process.hrtime.bigint() - started) / 1e6;
    if (result.status !== 0) {
      return null;
    }
    if (i > 0) { // the first one fills the caches
      times.push(ms);
    }
  }
  return [times];
}

// The same program built for node (bench/node-wasm): its searches in one process,
// each from the upper bound's prompt to the summary as node wrote them; the
// median of those after the first, as node too is slower the first time.
function nodeSearches() {
  if (!existsSync(options.node)) {
    return null;
  }
  const searches = Math.max(options.runs, 5) + 1;
  const script = `
    const { spawn } = require('node:child_process');
    const child = spawn(process.execPath, ['--no-experimental-fetch', ${JSON.stringify(resolve(options.node))}],
      { stdio: ['pipe', 'pipe', 'inherit'] });
    child.stdin.end('0\\n30000\\n' + 'j\\n0\\n30000\\n'.repeat(${searches - 1}) + 'n\\n\\n');
    let text = '';
    const upper = [];
    const summary = [];
    child.stdout.on('data', (data) => {
      const now = performance.now();
      text += data.toString();
      while ((text.match(/Obergrenze/g) ?? []).length > upper.length) upper.push(now);
      while ((text.match(/Im Intervall 0 bis 30000/g) ?? []).length > summary.length) summary.push(now);
    });
    child.on('exit', (status) => {
      console.log(JSON.stringify(status === 0 ? summary.map((t, i) => t - upper[i]) : null));
    });`;
  const command = [process.execPath, '-e', script];
  if (options.core !== null) {
    command.unshift('taskset', '-c', String(options.core));
  }
  const result = spawnSync(command[0], command.slice(1), { encoding: 'utf8' });
  const times = result.status === 0 ? JSON.parse(result.stdout) : null;
  return times && times.length === searches ? times.slice(1) : null;
}

const median = (values) => {
  const sorted = values.filter((v) => v !== null && Number.isFinite(v)).sort((a, b) => a - b);
  if (sorted.length === 0) {
    return null;
  }
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function cell(values, digits = 0) {
  const known = values.filter((v) => v !== null && Number.isFinite(v));
  if (known.length === 0) {
    return 'n/a';
  }
  const m = median(known).toFixed(digits);
  if (known.length === 1) {
    return m;
  }
  return `${m} (${Math.min(...known).toFixed(digits)}-${Math.max(...known).toFixed(digits)})`;
}

// The CPU profiles: the page's thread (and the worker's, when one is made) between
// start and stop, saved and summed up.
function makeProfiler(directory) {
  mkdirSync(directory, { recursive: true });
  const sessions = new Map();
  return {
    async start(page, name) {
      const client = await page.createCDPSession();
      await client.send('Profiler.enable');
      await client.send('Profiler.setSamplingInterval', { interval: 100 });
      await client.send('Profiler.start');
      const workers = [];
      const onWorker = async (worker) => {
        try {
          const session = worker.client;
          await session.send('Profiler.enable');
          await session.send('Profiler.setSamplingInterval', { interval: 100 });
          await session.send('Profiler.start');
          workers.push(session);
        } catch {
          // a worker that ended before its profile started
        }
      };
      page.on('workercreated', onWorker);
      await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline',
        'v8', 'v8.execute', 'v8.wasm', 'blink', 'loading'] });
      sessions.set(name, { client, workers, onWorker });
    },
    async stop(page, name) {
      const { client, workers, onWorker } = sessions.get(name);
      page.off('workercreated', onWorker);
      const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
      const traceFile = join(directory, `${name}-trace.json`);
      writeFileSync(traceFile, JSON.stringify(trace));
      traceReport(name, trace, traceFile);
      const { profile } = await client.send('Profiler.stop');
      await client.detach();
      const file = join(directory, `${name}-page.cpuprofile`);
      writeFileSync(file, JSON.stringify(profile));
      report(`${name}, the page's thread`, profile, file);
      for (const [i, session] of workers.entries()) {
        try {
          const { profile: workerProfile } = await session.send('Profiler.stop');
          const workerFile = join(directory, `${name}-worker${i + 1}.cpuprofile`);
          writeFileSync(workerFile, JSON.stringify(workerProfile));
          report(`${name}, worker ${i + 1}`, workerProfile, workerFile);
        } catch {
          console.log(`${name}, worker ${i + 1}: ended before its profile was taken`);
        }
      }
    },
  };
}

// Where in the sources a position of a site file lies: xterm.js through its
// source map, the site's bundles through esbuild's comments naming each module.
const locators = new Map();
function locator(url) {
  const name = basename(new URL(url, pageUrl).pathname);
  if (locators.has(name)) {
    return locators.get(name);
  }
  let locate = () => null;
  const file = join(site, name);
  const map = require.resolve('@xterm/xterm/lib/xterm.js.map');
  if (name === 'xterm.js' && existsSync(map)) {
    locate = sourceMap(JSON.parse(readFileSync(map, 'utf8')));
  } else if (name.endsWith('.js') && existsSync(file)) {
    const modules = [];
    readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
      const match = /^ {2}\/\/ (\S+\.js)$/.exec(line);
      if (match) {
        modules.push([i, match[1].replace(/^(\.\.\/)+web\//, '')]);
      }
    });
    locate = (line) => {
      const module = modules.findLast(([start]) => start <= line);
      return module ? { source: module[1], name: null } : null;
    };
  }
  locators.set(name, locate);
  return locate;
}

function sourceMap(map) {
  const digits = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  const lines = map.mappings.split(';').map((line) => line);
  const decoded = new Map();
  let state = [0, 0, 0, 0];
  // Decodes all lines in order once; the source, line and name indices run on across lines.
  lines.forEach((line, index) => {
    const segments = [];
    let column = 0;
    for (const segment of line.split(',')) {
      if (!segment) {
        continue;
      }
      const values = [];
      let value = 0;
      let shift = 0;
      for (const c of segment) {
        const digit = digits.indexOf(c);
        value += (digit & 31) << shift;
        if (digit & 32) {
          shift += 5;
        } else {
          values.push(value & 1 ? -(value >>> 1) : value >>> 1);
          value = 0;
          shift = 0;
        }
      }
      column += values[0];
      if (values.length >= 4) {
        state = [state[0] + values[1], state[1] + values[2], state[2] + values[3],
          values.length >= 5 ? state[3] + values[4] : state[3]];
        segments.push([column, state[0], state[1], values.length >= 5 ? state[3] : null]);
      }
    }
    decoded.set(index, segments);
  });
  return (line, column) => {
    const segment = (decoded.get(line) ?? []).findLast(([start]) => start <= column);
    if (!segment) {
      return null;
    }
    return { source: map.sources[segment[1]].replace(/^(\.\.\/)+/, ''), line: segment[2] + 1,
      name: segment[3] === null ? null : map.names[segment[3]] };
  };
}

function where(frame) {
  if (!frame.url) {
    return { file: frame.functionName || '(native)', fn: frame.functionName || '(native)' };
  }
  if (frame.url.startsWith('wasm://')) {
    return { file: '(wasm)', fn: frame.functionName };
  }
  if (frame.url.startsWith('blob:')) {
    return { file: '(worker script)', fn: `${frame.functionName || '(anonymous)'}:${frame.lineNumber + 1}` };
  }
  const found = locator(frame.url)(frame.lineNumber, frame.columnNumber);
  const file = basename(new URL(frame.url).pathname);
  if (!found) {
    return { file, fn: `${frame.functionName || '(anonymous)'} ${file}:${frame.lineNumber + 1}` };
  }
  const at = found.line ? `${found.source}:${found.line}` : found.source;
  return { file: `${file}: ${found.source}`, fn: `${found.name ?? frame.functionName ?? '(anonymous)'} ${at}` };
}

// The parts of the page that the figures are about, from a file as where() names it.
function part(file) {
  const parts = [
    [/InputHandler|EscapeSequenceParser|WriteBuffer|BufferLine|Buffer\.ts|CharData|TextDecoder|UnicodeService|CircularList|BufferService|input\//, 'terminal: parser and buffer'],
    [/renderer|Viewport|WidthCache|RenderService|CharSize|Linkifier|SelectionService|CoreBrowserService|Terminal\.ts/, 'terminal: renderer and its DOM'],
    [/xterm/, 'terminal: the rest'],
    [/: tty\//, 'tty: output path, line discipline'],
    [/: (page|shared)\//, 'page: main.js and shared'],
    [/: (chart|trace)\//, 'chart: reading and drawing'],
    [/^\(wasm\)$|wasm-to-js|js-to-wasm/, 'program: wasm'],
    [/^\(worker script\)$/, 'program: its JavaScript'],
    [/^\(/, file],
  ];
  return parts.find(([pattern]) => pattern.test(file))?.[1] ?? `browser: ${file}`;
}

function report(title, profile, file) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const delta = profile.timeDeltas[i + 1] ?? 0;
    self.set(profile.samples[i], (self.get(profile.samples[i]) ?? 0) + delta);
  }
  const files = new Map();
  const parts = new Map();
  const functions = new Map();
  let busy = 0;
  for (const [id, micros] of self) {
    const frame = byId.get(id).callFrame;
    if (frame.functionName === '(idle)') {
      continue;
    }
    busy += micros;
    const { file: f, fn } = where(frame);
    files.set(f, (files.get(f) ?? 0) + micros);
    parts.set(part(f), (parts.get(part(f)) ?? 0) + micros);
    functions.set(fn, (functions.get(fn) ?? 0) + micros);
  }
  const total = (profile.endTime - profile.startTime) / 1000;
  console.log(`\n${title}: ${total.toFixed(0)} ms profiled, ${(busy / 1000).toFixed(0)} ms busy (${file})`);
  const top = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
  console.log('  self time by part ((program) is the browser\'s own work: style, layout, paint, messages):');
  for (const [p, micros] of top(parts, 10)) {
    console.log(`    ${(micros / 1000).toFixed(1).padStart(8)} ms  ${p}`);
  }
  console.log('  self time by file:');
  for (const [f, micros] of top(files, 10)) {
    console.log(`    ${(micros / 1000).toFixed(1).padStart(8)} ms  ${f}`);
  }
  console.log('  self time by function:');
  for (const [fn, micros] of top(functions, 15)) {
    console.log(`    ${(micros / 1000).toFixed(1).padStart(8)} ms  ${fn}`);
  }
}

// The trace's events on the page's thread and on the workers' threads, by self
// time: what the profile calls (program) there is drawing, style, layout and the like.
// Beside each thread's time in tasks, its time on the processor (the events'
// thread time): with the browser on one core, the two differ by the time the
// thread waited for the core while others had it; those others are listed too.
function traceReport(name, trace, file) {
  const events = trace.traceEvents ?? trace;
  const threads = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      threads.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  const byThread = new Map();
  for (const event of events) {
    const thread = threads.get(`${event.pid}:${event.tid}`);
    if (event.ph === 'X' && thread !== undefined) {
      const key = `${thread}:${event.pid}:${event.tid}`;
      if (!byThread.has(key)) {
        byThread.set(key, []);
      }
      byThread.get(key).push(event);
    }
  }
  const others = new Map();
  for (const [key, list] of byThread) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const self = new Map();
    const stack = [];
    let busy = 0;
    let processor = 0;
    for (const event of list) {
      while (stack.length > 0 && stack.at(-1).ts + stack.at(-1).dur <= event.ts) {
        stack.pop();
      }
      const parent = stack.at(-1);
      if (parent) {
        self.set(parent.name, (self.get(parent.name) ?? 0) - event.dur);
      } else {
        busy += event.dur;
        processor += event.tdur ?? 0;
      }
      self.set(event.name, (self.get(event.name) ?? 0) + event.dur);
      stack.push(event);
    }
    const thread = key.split(':')[0];
    if (thread !== 'CrRendererMain' && thread !== 'DedicatedWorker thread') {
      others.set(thread, (others.get(thread) ?? 0) + processor);
      continue;
    }
    if (busy < 5000) {
      continue; // a thread that did next to nothing
    }
    console.log(`\n${name}, trace of ${thread}: ${(busy / 1000).toFixed(0)} ms in tasks, ` +
      `${(processor / 1000).toFixed(0)} ms of them on the processor (${file})`);
    for (const [event, micros] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 12)) {
      console.log(`    ${(micros / 1000).toFixed(1).padStart(8)} ms  ${event}`);
    }
  }
  const busiest = [...others].filter(([, micros]) => micros >= 5000).sort((a, b) => b[1] - a[1]);
  if (busiest.length > 0) {
    console.log(`\n${name}, the browser's other threads on the processor:`);
    for (const [thread, micros] of busiest) {
      console.log(`    ${(micros / 1000).toFixed(1).padStart(8)} ms  ${thread}`);
    }
  }
}

function row(label, values) {
  console.log(`${label.padEnd(44)}${values.map((v) => v.padStart(22)).join('')}`);
}

const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const loadBefore = loadAverage();
const native = nativeSearch();
const nodeWasm = nodeSearches();
const results = [];
for (const rate of options.rates) {
  const runs = { swapwatch: [], early: [], primehunt: [], earlySearch: [], load: [], chart: [] };
  for (let i = 0; i < options.runs; i++) {
    if (options.figures.includes('swapwatch')) {
      runs.swapwatch.push(await swapwatchFigures(rate));
      runs.early.push(await earlySwapwatchFigures(rate));
    }
    if (options.figures.includes('primehunt')) {
      runs.primehunt.push(await primehuntFigures(rate));
    }
    if (options.figures.includes('primehunt') || options.figures.includes('early')) {
      runs.earlySearch.push(await earlySearchFigures(rate));
    }
    if (options.figures.includes('load')) {
      runs.load.push(await loadFigures(rate));
    }
    process.stderr.write('.');
  }
  // Its runs in turns within one page: one page per rate, options.runs runs of each way.
  if (options.figures.includes('chart')) {
    runs.chart.push(await chartFigures(rate));
  }
  results.push(runs);
}
process.stderr.write('\n');

function printTable() {
  const pick = (runs, kind, key) => runs[kind].map((r) => r[key]);
  console.log(`bench/web: ${options.runs} run(s) per rate, medians in ms (smallest-largest); `
    + `Chromium headless${options.core === null ? '' : `, on core ${options.core}`}`
    + `${options.browserArgs.length ? `, ${options.browserArgs.join(' ')}` : ''}; site ${site}`);
  console.log(`machine: ${availableParallelism()} cores, load average ${loadBefore} at the start, ${loadAverage()} at the end`);
  row('CPU slowdown of the page\'s thread', options.rates.map((rate) => `${rate}x`));
  const lines = [
    ['swapwatch: click -> last line written', (r) => cell(pick(r, 'swapwatch', 'written'))],
    ['swapwatch: click -> last line shown, earlier measure', (r) => cell(pick(r, 'swapwatch', 'shownOld'))],
    ['swapwatch: shown / written, earlier measure', (r) => cell(r.swapwatch.map((x) => x.shownOld / x.written), 2)],
    ['swapwatch: click -> last line shown', (r) => cell(pick(r, 'swapwatch', 'shown'))],
    ['swapwatch: shown / written', (r) => cell(r.swapwatch.map((x) => x.shown / x.written), 2)],
    ['swapwatch: long tasks (count)', (r) => cell(pick(r, 'swapwatch', 'tasks'))],
    ['swapwatch: longest task', (r) => cell(pick(r, 'swapwatch', 'longest'))],
    ['swapwatch: frame gaps over 100 ms', (r) => cell(pick(r, 'swapwatch', 'gaps'))],
    ['swapwatch 500 ms after load: written', (r) => cell(pick(r, 'early', 'written'))],
    ['swapwatch 500 ms after load: shown', (r) => cell(pick(r, 'early', 'shown'))],
    ['swapwatch 500 ms after load: shown / written', (r) => cell(r.early.map((x) => x.shown / x.written), 2)],
    ['swapwatch 500 ms after load: longest task', (r) => cell(pick(r, 'early', 'longest'))],
    ['primehunt: click -> first prompt, first start', (r) => cell(pick(r, 'primehunt', 'firstPrompt'))],
    ['primehunt: click -> first prompt, again', (r) => cell(pick(r, 'primehunt', 'againPrompt'))],
    ['load: first paint', (r) => cell(pick(r, 'load', 'paint'))],
    ['load: load event', (r) => cell(pick(r, 'load', 'load'))],
    ['load: navigation -> page answers a click', (r) => cell(pick(r, 'load', 'answer'))],
    ['load: navigation -> that program\'s first prompt', (r) => cell(pick(r, 'load', 'prompt'))],
    ['load: navigation -> page ready (idle work done)', (r) => cell(pick(r, 'primehunt', 'ready'))],
    ['load: first contentful paint', (r) => cell(pick(r, 'primehunt', 'contentfulPaint'))],
    ['load: load event -> the warm-up\'s start', (r) => cell(pick(r, 'primehunt', 'warmUpStart'))],
    ['load: load event -> the warm-up\'s end', (r) => cell(pick(r, 'primehunt', 'warmUpEnd'))],
    ['load: longest task, load event -> ready', (r) => cell(pick(r, 'primehunt', 'longest'))],
    ['load: blocking time (over 50 ms), load -> ready', (r) => cell(pick(r, 'primehunt', 'blocking'))],
    ['load: blocking time, first contentful paint -> ready', (r) => cell(pick(r, 'primehunt', 'blockingFromPaint'))],
    ['search 0..30000: first after browser start', (r) => cell(pick(r, 'primehunt', 'firstSearch'))],
    ['search 0..30000: second run, same page', (r) => cell(pick(r, 'primehunt', 'secondSearch'))],
    ['search: first / second', (r) => cell(r.primehunt.map((x) => x.firstSearch / x.secondSearch), 2)],
    ['search: first, earlier measure', (r) => cell(pick(r, 'primehunt', 'firstSearchOld'))],
    ['search: second, earlier measure', (r) => cell(pick(r, 'primehunt', 'secondSearchOld'))],
    ['search 1 s after load: first / second run', (r) => cell(r.earlySearch.map((x) => x.first / x.second), 2)],
    ['search 1 s after load: first, shown', (r) => cell(pick(r, 'earlySearch', 'first'))],
    ['search 1 s after load: second, shown', (r) => cell(pick(r, 'earlySearch', 'second'))],
    ['search 1 s after load: first / second, written', (r) => cell(r.earlySearch.map((x) => x.firstWritten / x.secondWritten), 2)],
    ['search 1 s after load: warm-up over at the click (runs)', (r) => `${r.earlySearch.filter((x) => x.warmedUp).length} of ${r.earlySearch.length}`],
    ['search 0..3000000: Enter -> first prime shown', (r) => cell(pick(r, 'primehunt', 'firstPrime'))],
    ['search, Enter -> summary written: first', (r) => cell(pick(r, 'primehunt', 'firstWritten'))],
    ['search, Enter -> summary written: second', (r) => cell(pick(r, 'primehunt', 'secondWritten'))],
    ['search: native primehunt, whole run', () => (native ? cell(native[0], 1) : 'n/a')],
    ['search: wasm in node, later searches', () => (nodeWasm ? cell(nodeWasm, 1) : 'n/a')],
    ['search: second run / wasm in node', (r) => (nodeWasm ? cell(r.primehunt.map((x) => x.secondSearch / median(nodeWasm)), 2) : 'n/a')],
    ['search: second written / wasm in node', (r) => (nodeWasm ? cell(r.primehunt.map((x) => x.secondWritten / median(nodeWasm)), 2) : 'n/a')],
  ];
  for (const name of ['swapwatch', 'twinrun']) {
    const chart = (key, digits = 0) => (r) => cell(r.chart.flatMap((x) => x[name][key]), digits);
    lines.push(
      [`chart ${name}: start -> report`, chart('on')],
      [`chart ${name}: the same, chart unfed`, chart('unfed')],
      [`chart ${name}: the same, no chart`, chart('off')],
      [`chart ${name}: the parser's own time`, chart('parser', 1)],
      [`chart ${name}: the parser, % of the run`, chart('share', 1)],
    );
  }
  lines.push(['chart: feeds of no run\'s trace (stray)', (r) => cell(r.chart.map((x) => x.stray))]);
  for (const [label, make] of lines) {
    row(label, results.map(make));
  }
}
if (options.runs > 0) {
  printTable();
}

if (options.profile) {
  const profiler = makeProfiler(resolve(options.profile));
  const slowest = Math.max(...options.rates);
  const fastest = Math.min(...options.rates);
  console.log(`\nCPU profiles: swapwatch at ${slowest}x, primehunt's searches at ${fastest}x`);
  const swap = await swapwatchFigures(slowest, profiler);
  console.log(`(that swapwatch: last line written after ${swap.written.toFixed(0)} ms, shown after ${swap.shown.toFixed(0)} ms)`);
  const prime = await primehuntFigures(fastest, profiler);
  console.log(`(those searches: first ${prime.firstSearch.toFixed(0)} ms, second ${prime.secondSearch.toFixed(0)} ms)`);
  const early = await earlySearchFigures(fastest, profiler);
  console.log(`(clicked 1 s after the load: first ${early.first.toFixed(0)} ms, second ${early.second.toFixed(0)} ms)`);
}
process.exit(0);

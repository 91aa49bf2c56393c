// Drives chart_demo.html in Chromium headless: feeds the saved outputs of
// testdata/ to the chart, takes screenshots, and measures the frame times at
// 1000 bars, a replay of swapwatch's 4950 steps at the top speed, and the
// parser's time per byte. A developer's tool, not a test.
// Usage (where node finds puppeteer-core): node chart_demo.mjs WEB_DIR OUT_DIR
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [web, out] = process.argv.slice(2).map((path) => resolve(path));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) {
  args.push('--no-sandbox');
}
const profile = mkdtempSync(join(tmpdir(), 'chart-demo-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile,
});
const fixture = (name) => readFileSync(join(web, 'testdata', `${name}.out`)).toString('base64');
const stats = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `n ${list.length}, median ${at(0.5).toFixed(2)}, p99 ${at(0.99).toFixed(2)}, max ${sorted.at(-1).toFixed(2)} ms`;
};

try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  page.on('console', (message) => message.type() === 'error' && console.log(`console error: ${message.text()}`));
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(`file://${web}/chart_demo.html`, { waitUntil: 'load' });
  const load = (program, name = program, piece = 16, perFrame = 64) => page.evaluate(async (program, data, piece, perFrame) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    await window.demo.start(program, bytes, piece, perFrame);
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  }, program, fixture(name), piece, perFrame);
  const show = (step) => page.evaluate((step) => window.demo.chart().goTo(step), step);
  const shown = () => page.$eval('.chart-stand', (stand) => ({ ...stand.dataset }));

  for (const [program, step] of [['swapwatch', 2000], ['pickmin', 3], ['twinrun', 1], ['swapclock', 0]]) {
    await load(program);
    await show(step);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const state = await shown();
    const text = await page.$eval('.chart-position', (p) => p.textContent);
    console.log(`${program} at ${state.step}: ${text}; error ${await page.$eval('.chart-fehler', (p) => p.textContent)}`);
    await page.focus('.chart-stand');
    await page.screenshot({ path: join(out, `chart-${program}.png`) });
  }

  // The keyboard of the slider, on swapwatch.
  await load('swapwatch');
  await page.focus('.chart-stand');
  const keys = [['End', '4950'], ['Home', '0'], ['PageUp', '99'], ['PageUp', '197'], ['ArrowRight', '198'],
    ['PageDown', '197'], ['ArrowLeft', '196'], ['PageDown', '99']];
  for (const [key, want] of keys) {
    await page.keyboard.press(key);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const state = await shown();
    console.log(`${key}: step ${state.step}${state.step === want ? '' : ` (wanted ${want})`}`);
  }

  // Narrow window.
  await page.setViewport({ width: 380, height: 900 });
  await load('swapwatch');
  await show(120);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  console.log(`narrow window: page wider than the window by ${overflow} px`);
  await page.screenshot({ path: join(out, 'chart-narrow.png'), fullPage: true });
  await page.setViewport({ width: 1280, height: 900 });

  // 1000 bars: a new picture every frame for three seconds.
  await load('twinrun');
  const bars = await page.evaluate(() => new Promise((done) => {
    const chart = window.demo.chart();
    const draws = [];
    const frames = [];
    let previous = 0;
    const end = performance.now() + 3000;
    let k = 0;
    const frame = (time) => {
      if (previous) {
        frames.push(time - previous);
      }
      previous = time;
      chart.goTo(k++ % 2);
      const t0 = performance.now();
      chart.draw();
      draws.push(performance.now() - t0);
      if (time < end) {
        requestAnimationFrame(frame);
      } else {
        done({ draws, frames });
      }
    };
    requestAnimationFrame(frame);
  }));
  console.log(`1000 bars, one draw a frame: draw ${stats(bars.draws)}; frame interval ${stats(bars.frames)}`);

  // swapwatch replayed at the top speed, 200 steps a second, from the first to the last state.
  await load('swapwatch');
  const replay = await page.evaluate(() => new Promise((done) => {
    const chart = window.demo.chart();
    const speed = document.querySelector('.chart-tempo');
    speed.value = '100';
    speed.dispatchEvent(new Event('input'));
    const frames = [];
    const long = [];
    new PerformanceObserver((list) => list.getEntries().forEach((e) => long.push(e.duration))).observe({ entryTypes: ['longtask'] });
    let previous = 0;
    const began = performance.now();
    chart.goTo(0);
    chart.play(true);
    const frame = (time) => {
      if (previous) {
        frames.push(time - previous);
      }
      previous = time;
      if (chart.step() < 4950) {
        requestAnimationFrame(frame);
      } else {
        done({ frames, long, seconds: (performance.now() - began) / 1000, rate: document.querySelector('.chart-tempo-wert').textContent });
      }
    };
    requestAnimationFrame(frame);
  }));
  const slowest = replay.frames.indexOf(Math.max(...replay.frames));
  console.log(`swapwatch replay at ${replay.rate}: ${replay.seconds.toFixed(1)} s, frame interval ${stats(replay.frames)} ` +
    `(the longest is frame ${slowest + 1}), long tasks: ${replay.long.length}`);

  // The parser alone, on the main thread, fed as the writes arrive (pieces of 8 and 64 bytes).
  const parser = await page.evaluate((files) => {
    const result = {};
    for (const [program, data] of files) {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      for (const piece of [8, 64]) {
        let best = Infinity;
        for (let round = 0; round < 20; round++) {
          const t0 = performance.now();
          const trace = AlgodemosTrace.create(program);
          for (let at = 0; at < bytes.length; at += piece) {
            trace.feed(bytes.subarray(at, at + piece));
          }
          trace.end();
          best = Math.min(best, performance.now() - t0);
          if (trace.error) {
            throw new Error(trace.error.message);
          }
        }
        result[`${program}/${piece}`] = `${best.toFixed(2)} ms for ${bytes.length} bytes, ${(best * 1e6 / bytes.length).toFixed(0)} ns/byte`;
      }
    }
    return result;
  }, ['pickmin', 'swapwatch', 'twinrun', 'swapclock'].map((p) => [p, fixture(p)]));
  console.log('parser, best of 20:', parser);

  // Saving the picture.
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: out });
  await load('pickmin');
  await show(4);
  const name = await page.evaluate(() => window.demo.chart().save());
  console.log(`saved as ${name}`);
  await new Promise((done) => setTimeout(done, 1000));
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

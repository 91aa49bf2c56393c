// The section "Messreihe" below the terminal (series/), in Chromium from
// file:// (axe-core over http, which reads the style sheets) and Firefox ESR:
// primehunt's searches as points whose bounds and counts are the printed count
// lines and whose times the page measured, the prediction of the next point
// typed and clicked and its verdict, twinrun's and swapclock's times as their
// reports print them, the saved table and pictures, axe-core in each state,
// and 390 px at 200 % text.
// Usage: node --test series_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE and ALGODEMOS_SHOTS set.
import { after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, downloads, fileChromium, launchFirefox, pageCases, shots, site } from './browser_support.mjs';

const chromium = fileChromium();
/** @type {Promise<import('puppeteer-core').Browser> | null} */
let firefox = null;
after(async () => (await firefox)?.close());

const COUNT_LINE = /^Im Intervall (-?\d+) bis (-?\d+) gibt es (\d+) Primzahlen\.$/;

/** @param {import('./browser_support.mjs').Session} s */
const more = (s) => {
  const { page } = s;
  /** @type {number[]} from typing each upper bound to seeing the question after its search, in the test's ms */
  const spans = [];
  const rows = (/** @type {string} */ selector) => page.$$eval(`${selector} tbody tr`,
    (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent ?? '')));
  /**
   * The section opened, by keyboard: its summary focused, Enter.
   */
  const open = async () => {
    await page.waitForSelector('#messreihe:not([hidden])');
    if (!(await page.$eval('#messreihe', (box) => /** @type {HTMLDetailsElement} */ (box).open))) {
      await page.focus('#messreihe summary');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#messreihe[open]');
    }
  };
  /**
   * One search of a primehunt run that waits for its lower bound, its point in the table awaited; then
   * the answer to the question after it (j, or n for the last).
   * @param {number} lower
   * @param {number} upper
   * @param {string} then
   */
  const search = async (lower, upper, then = 'j') => {
    const before = (await rows('.messreihe-suchen')).length;
    const asked = await s.count('(N)ein?')();
    await s.waitFor('the lower bound\'s prompt', s.waiting);
    await s.page.focus('#terminal textarea');
    await s.type(`${lower}\n`);
    await s.waitFor('the upper bound\'s prompt', async () => (await s.lines()).at(-1)?.startsWith('Geben Sie die Obergrenze'));
    const typed = Date.now();
    await s.type(`${upper}\n`);
    await s.waitFor('the question after the search', async () => (await s.count('(N)ein?')()) > asked);
    spans.push(Date.now() - typed);
    await s.waitFor('the search\'s point', async () => (await rows('.messreihe-suchen')).length > before);
    await s.type(`${then}\n`);
  };
  /**
   * The prediction set by a press on the plot (a click or a tap) at 60 % of its width and 40 % of its height:
   * once said, its marker where pressed; the values it put into the fields.
   * @param {(x: number, y: number) => Promise<void>} press
   */
  const predictOnPlot = async (press) => {
    await page.$eval('#messreihe-bild svg', (svg) => svg.scrollIntoView({ block: 'center' }));
    const box = await (await page.$('#messreihe-bild svg'))?.boundingBox();
    assert.ok(box);
    const x = box.x + box.width * 0.6;
    const y = box.y + box.height * 0.4;
    await press(x, y);
    await s.waitFor('the prediction said', async () => (await page.$eval('#messreihe-ansage',
      (said) => said.textContent ?? '')).startsWith('Vorhersage gesetzt'));
    const marker = await (await page.$('#messreihe-bild .messreihe-vorhersage'))?.boundingBox();
    assert.ok(marker);
    assert.ok(Math.abs(marker.x + marker.width / 2 - x) < 2 && Math.abs(marker.y + marker.height / 2 - y) < 2,
      `the marker where pressed: ${JSON.stringify(marker)} for ${x}, ${y}`);
    const upper = await page.$eval('#messreihe-obergrenze', (field) => /** @type {HTMLInputElement} */ (field).value);
    const ms = await page.$eval('#messreihe-zeit', (field) => /** @type {HTMLInputElement} */ (field).value);
    assert.match(upper, /^\d+$/);
    return { upper, ms };
  };
  return { rows, open, search, spans, predictOnPlot };
};
const seriesCase = pageCases({
  chromium: () => chromium.browser,
  firefox: () => (firefox ??= launchFirefox()),
}, more);

describe('the section "Messreihe" (series/)', () => {
  for (const browser of ['chromium', 'firefox']) {
    seriesCase(`${browser}: three searches of growing bounds are three points: the printed bounds and counts, `
      + 'times that grow with the work', async (s) => {
      await s.start('primehunt');
      await s.open();
      for (const upper of [5000, 20000, 80000]) {
        await s.search(0, upper);
      }
      const printed = (await s.lines()).flatMap((line) => {
        const match = COUNT_LINE.exec(line);
        return match ? [[match[1], match[2], match[3]]] : [];
      });
      assert.equal(printed.length, 3);
      const points = await s.rows('.messreihe-suchen');
      assert.deepEqual(points.map((cells) => cells.slice(1, 4)), printed, 'bounds and counts as printed');
      const times = points.map((cells) => Number(cells[4].replace(',', '.')));
      console.log(`# ${browser}: the searches took ${times.join(', ')} ms`);
      assert.ok(times[0] > 0, `a positive time: ${times[0]}`);
      // Each search does more than ten times the trial divisions of the one before.
      assert.ok(times[0] < times[1] && times[1] < times[2], `ordered as the work: ${times.join(', ')}`);
      // The time lies within what the test saw from typing the bound to the question after the search.
      times.forEach((time, i) => assert.ok(time <= s.spans[i], `${time} ms within ${s.spans[i]} ms`));
      const heading = await s.page.$eval('.messreihe-suchen thead', (head) => head.textContent);
      assert.match(heading ?? '', /von der Seite gemessen/);
      const growth = await s.page.$eval('#messreihe-wachstum', (box) => box.textContent);
      assert.match(growth ?? '', /^Verdoppelt sich die Obergrenze, braucht die Suche etwa \d+(,\d)?-mal so lange\./);
    }, { browser });
  }

  seriesCase('the page as one file has the section too', async (s) => {
    await s.start('primehunt');
    await s.open();
    await s.search(0, 50, 'n');
    assert.deepEqual((await s.rows('.messreihe-suchen')).map((cells) => cells.slice(0, 4)), [['1', '0', '50', '15']]);
  }, { url: () => pathToFileURL(join(site, 'algodemos.html')).href });

  seriesCase('the prediction typed by keyboard: its marker, then its verdict, announced', async (s) => {
    await s.start('primehunt');
    await s.open();
    await s.page.focus('#messreihe-obergrenze');
    await s.page.keyboard.type('3000');
    await s.page.keyboard.press('Tab');
    await s.page.keyboard.type('2,5');
    await s.page.keyboard.press('Enter');
    assert.equal(await s.page.$eval('#messreihe-ansage', (box) => box.getAttribute('aria-live')), 'polite');
    await s.waitFor('the prediction said', async () => /^Vorhersage gesetzt: Obergrenze 3000, 2,5 ms\./
      .test(await s.page.$eval('#messreihe-ansage', (box) => box.textContent ?? '')));
    assert.equal((await s.page.$$('#messreihe-bild .messreihe-vorhersage')).length, 1, 'the marker');
    await s.search(0, 3000, 'n');
    const [point] = await s.rows('.messreihe-suchen');
    assert.equal(point[5], '2,5', 'the series keeps the prediction');
    const verdict = await s.page.$eval('#messreihe-urteil', (box) => box.textContent ?? '');
    assert.equal(verdict.startsWith(`Suche 1: Vorhergesagt: 2,5 ms, gemessen: ${point[4]} ms.`), true, verdict);
    assert.equal(await s.page.$eval('#messreihe-ansage', (box) => box.textContent), verdict);
    assert.equal((await s.page.$$('#messreihe-bild .messreihe-vorhersage')).length, 1, 'the marker stays beside its point');
    assert.equal((await s.page.$$('#messreihe-bild .messreihe-punkt')).length, 1);
  });

  seriesCase('the prediction set by a click on the plot: its marker where clicked, then its verdict', async (s) => {
    await s.start('primehunt');
    await s.open();
    await s.search(0, 4000);
    const { upper, ms } = await s.predictOnPlot((x, y) => s.page.mouse.click(x, y));
    await s.search(0, Number(upper), 'n');
    const points = await s.rows('.messreihe-suchen');
    assert.equal(points[1][5], ms);
    assert.match(await s.page.$eval('#messreihe-urteil', (said) => said.textContent ?? ''),
      new RegExp(`^Suche 2: Vorhergesagt: ${ms} ms, gemessen: ${points[1][4]} ms\\.`));
  });

  // Chromium only: puppeteer's Firefox fails to synthesize a touch.
  seriesCase('at 390 px, by touch alone: a tap on the plot sets the prediction there, then its verdict', async (s) => {
    // A touch screen, which puppeteer gives the page by loading it anew.
    await s.page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    await s.reload();
    await s.start('primehunt');
    await s.page.waitForSelector('#messreihe:not([hidden])');
    await s.page.$eval('#messreihe summary', (summary) => summary.scrollIntoView({ block: 'center' }));
    const summary = await (await s.page.$('#messreihe summary'))?.boundingBox();
    assert.ok(summary);
    await s.page.touchscreen.tap(summary.x + summary.width / 2, summary.y + summary.height / 2);
    await s.page.waitForSelector('#messreihe[open]');
    await s.search(0, 4000);
    const { upper, ms } = await s.predictOnPlot((x, y) => s.page.touchscreen.tap(x, y));
    assert.match(ms, /^\d+(,\d+)?$/);
    assert.equal(await s.page.$eval('#messreihe-ansage', (said) => said.textContent ?? ''),
      `Vorhersage gesetzt: Obergrenze ${upper}, ${ms} ms. Sie wird nach der nächsten Suche beurteilt.`);
    await s.search(0, Number(upper), 'n');
    const points = await s.rows('.messreihe-suchen');
    assert.deepEqual(points[1].slice(2, 3), [upper]);
    assert.equal(points[1][5], ms, 'the series keeps the tapped prediction');
    const verdict = await s.page.$eval('#messreihe-urteil', (said) => said.textContent ?? '');
    assert.ok(verdict.startsWith(`Suche 2: Vorhergesagt: ${ms} ms, gemessen: ${points[1][4]} ms.`), verdict);
    assert.equal(await s.page.$eval('#messreihe-ansage', (said) => said.textContent), verdict);
  }, { width: 390, height: 844 });

  seriesCase('twinrun twice is two rows whose times are those its reports print', async (s) => {
    /** @type {string[][]} */
    const reported = [];
    for (let i = 0; i < 2; i++) {
      await s.run('twinrun');
      const figures = (await s.lines()).flatMap((line) => /^Benoetigte Zeit: (\S+) Sekunden$/.exec(line)?.[1] ?? []);
      // Each long report says the time twice: first as printed to the millisecond, then in whole seconds.
      reported.push([figures[0], figures[2]]);
      await s.type('\n\n');
      await s.ended('twinrun');
    }
    await s.open();
    const runs = await s.rows('.messreihe-sortierungen .messreihe-rolle:first-of-type');
    assert.deepEqual(runs.map((cells) => [cells[3], cells[5]]),
      reported.map((times) => times.map((time) => time.replace('.', ','))));
    assert.deepEqual(runs.map((cells) => [cells[0], cells[1], cells[2], cells[4]]),
      [['1', 'twinrun', 'Bubblesort', 'Selectionsort'], ['2', 'twinrun', 'Bubblesort', 'Selectionsort']]);
    const spread = await s.rows('.messreihe-sortierungen .messreihe-rolle:nth-of-type(2)');
    assert.deepEqual(spread.map((cells) => cells.slice(0, 3)), [['twinrun', 'Bubblesort', '2'], ['twinrun', 'Selectionsort', '2']]);
  });

  seriesCase('swapclock\'s row is there while it waits for its keys, its time that of its report\'s last line', async (s) => {
    await s.run('swapclock');
    const last = (await s.lines()).filter((line) => line !== '').at(-1) ?? '';
    const figure = /^Benoetigte Zeit: (\S+)$/.exec(last)?.[1];
    assert.ok(figure, last);
    await s.open();
    const rows = () => s.rows('.messreihe-sortierungen .messreihe-rolle:first-of-type');
    assert.deepEqual(await rows(), [['1', 'swapclock', 'Bubblesort', figure.replace('.', ','), '–', '–', '–']]);
    await s.page.focus('#terminal textarea');
    await s.type('\n\n');
    await s.ended('swapclock');
    assert.equal((await rows()).length, 1, 'its end adds no row');
  });

  seriesCase('the table saves as a CSV, the plot as a PNG 1600 pixels wide and as an SVG', async (s) => {
    const saved = await downloads(s.page);
    try {
      await s.start('primehunt');
      await s.open();
      await s.search(0, 1000, 'n');
      await s.page.click('#messreihe-tabelle-speichern');
      const csv = await saved.next('the table');
      assert.match(csv.name, /^primehunt_messreihe_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.csv$/);
      const [point] = await s.rows('.messreihe-suchen');
      const lines = csv.bytes.toString('utf8').split('\r\n');
      assert.equal(lines[0].startsWith('\uFEFFSuche;Untergrenze;Obergrenze;'), true);
      assert.deepEqual(lines[1].split(';').slice(0, 5), point.slice(0, 5));
      await s.page.click('#messreihe-png');
      const png = await saved.next('the PNG');
      assert.match(png.name, /^primehunt_messreihe_.*\.png$/);
      assert.equal(png.bytes.subarray(1, 4).toString('latin1'), 'PNG');
      assert.ok(png.bytes.readUInt32BE(16) >= 1600, `${png.bytes.readUInt32BE(16)} pixels wide`);
      await s.page.click('#messreihe-svg');
      const svg = await saved.next('the SVG');
      assert.match(svg.bytes.toString('utf8'), /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" width="1600" /);
    } finally {
      saved.remove();
    }
  });

  for (const scheme of ['light', 'dark']) {
    seriesCase(`axe-core finds nothing in each state of the section, ${scheme}`, async (s) => {
      await s.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await s.start('primehunt');
      await s.open();
      assert.deepEqual(await axeViolations(s.page), [], 'empty');
      await s.page.type('#messreihe-obergrenze', '400');
      await s.page.type('#messreihe-zeit', '1');
      await s.page.keyboard.press('Enter');
      assert.deepEqual(await axeViolations(s.page), [], 'a prediction set');
      for (const upper of [100, 200, 400]) {
        await s.search(0, upper);
      }
      assert.deepEqual(await axeViolations(s.page), [], 'three points and a verdict');
      await s.page.click('#messreihe input[value="anzahl"]');
      await s.page.click('#messreihe input[value="log"]');
      assert.deepEqual(await axeViolations(s.page), [], 'the count, logarithmic');
      await s.run('twinrun');
      assert.deepEqual(await axeViolations(s.page), [], 'the sorts');
    }, { url: () => `${chromium.origin}/` });
  }

  seriesCase('at 390 px with 200 % text only the tables scroll sideways', async (s) => {
    await s.page.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
    await s.start('primehunt');
    await s.open();
    await s.search(0, 100, 'n');
    const wide = await s.page.evaluate(() => [...document.querySelectorAll('#messreihe, #messreihe *')]
      .filter((node) => !node.closest('.messreihe-rolle > *') && node.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
      .map((node) => `${node.tagName}#${node.id}.${node.className}`));
    assert.deepEqual(wide, []);
    assert.ok(await s.page.$eval('.messreihe-rolle', (box) => box.scrollWidth > box.clientWidth), 'the table scrolls in its box');
    assert.ok(await s.page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth),
      'the page does not scroll sideways');
  }, { width: 390, height: 844 });

  seriesCase('the README\'s picture: four searches and a prediction', async (s) => {
    await s.start('primehunt');
    await s.open();
    for (const upper of [5000, 10000, 20000]) {
      await s.search(0, upper);
    }
    await s.page.type('#messreihe-obergrenze', '40000');
    await s.page.type('#messreihe-zeit', '100');
    await s.page.keyboard.press('Enter');
    await s.search(0, 40000, 'n');
    const section = await s.page.$('#messreihe');
    await section?.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, 'messreihe.png')) });
  }, { width: 1280, height: 800 });
});

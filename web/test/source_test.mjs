// The view "Quelltext" below the terminal, in Chromium from file://: for each
// program the files it shows equal those of the source tree byte for byte, a
// call's link reaches its definition, the saved file is the file, and the view
// open is clean for axe-core in both schemes, at 390 px with 200 % text and by keyboard.
// The mark: at the chart's steps, by its keys and buttons, the marked
// statements are those whose text the printed line shows (the line from the
// chart, the statement from the tree's file); primehunt's follows its prompts and
// its search; "Welche Zeile?" (button, tap, Z) says the lines, a step says
// nothing; while "Vorhersagen" asks, the mark gives no value away.
// Usage: node --test source_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE and ALGODEMOS_SOURCE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, downloads, fileChromium, LOWER, pageCases, shots, site, UPPER } from './browser_support.mjs';

const chromium = fileChromium();
const sourceCase = pageCases({ chromium: () => chromium.browser });
const tree = process.env.ALGODEMOS_SOURCE ?? '';
const shown = {
  pickmin: ['Sortieren/pickmin.cpp', 'common/rahmen.cpp'],
  swapwatch: ['Sortieren/swapwatch.cpp', 'common/rahmen.cpp'],
  twinrun: ['Sortieren/twinrun.cpp', 'common/rahmen.cpp'],
  swapclock: ['Sortieren/swapclock.cpp', 'common/rahmen.cpp'],
  primehunt: ['Primzahlen/primehunt.cpp'],
};

/** @param {import('puppeteer-core').Page} page */
async function openView(page) {
  await page.waitForSelector('#quelltext:not([hidden])');
  await page.click('#quelltext summary');
  await page.waitForSelector('#quelltext .quelltext-code');
}

/**
 * The lines marked: their file and number as the view has them, their text in
 * the tree's file, and the function of the file they stand in.
 * @param {import('puppeteer-core').Page} page
 */
async function marked(page) {
  // One evaluation: $$eval finds the elements in one call and reads them in another.
  const lines = await page.evaluate(() => [...document.querySelectorAll('#quelltext .quelltext-markiert')].map((line) => ({
    file: /** @type {HTMLElement} */ (line.parentElement).dataset.datei ?? '',
    line: Number(/** @type {HTMLElement} */ (line).dataset.zeile),
    seen: line.textContent,
    current: line.getAttribute('aria-current'),
  })));
  return lines.map(({ file, line, seen, current }) => {
    const text = readFileSync(join(tree, file), 'utf8').split('\n');
    assert.equal(seen, `${text[line - 1]}\n`, `line ${line} of ${file} as in the tree`);
    assert.equal(current, 'true', `line ${line} of ${file} is the current one`);
    const within = text.slice(0, line).reverse().find((above) => /^[a-z].*\(/.test(above)) ?? '';
    return { file, line, text: text[line - 1], within };
  });
}

/** @param {import('puppeteer-core').Page} page */
const words = (page) => page.$eval('.quelltext-stand-text', (text) => text.textContent ?? '');

/**
 * The chart's step k by a key on the stand, its printed line and its confirming row.
 * @param {import('puppeteer-core').Page} page
 * @param {(what: string, condition: () => unknown) => Promise<void>} waitFor
 * @param {number} k
 * @param {() => Promise<void>} act
 */
async function stepTo(page, waitFor, k, act) {
  await act();
  await waitFor(`the chart at step ${k}`, async () => (await page.$eval('.diagramm-stand',
    (stand) => /** @type {HTMLElement} */ (stand).dataset.schritt)) === String(k));
  return page.$$eval('.diagramm-zeile, .diagramm-bestaetigt-zeile:not([hidden])', (rows) => rows.map((row) => row.textContent ?? ''));
}

describe('the view "Quelltext" (page/source_view.js)', () => {
  for (const [name, paths] of Object.entries(shown)) {
    sourceCase(`${name}: each file shown as it is in the tree`, async (s) => {
      await s.start(name);
      await openView(s.page);
      const texts = await s.page.$$eval('#quelltext .quelltext-code', (codes) => codes.map((code) => code.textContent));
      assert.deepEqual(texts, paths.map((path) => readFileSync(join(tree, path), 'utf8')));
      assert.equal(await s.page.$eval('#quelltext summary', (summary) => summary.textContent), `Quelltext von ${name}`);
    });
  }

  sourceCase('pickmin: each step marks the statements whose text its lines show, by keys and buttons, back and forth', async (s) => {
    await s.run('pickmin');
    await openView(s.page);
    await s.page.focus('.diagramm-stand');
    await stepTo(s.page, s.waitFor, 1, () => s.key('ArrowRight'));
    await stepTo(s.page, s.waitFor, 0, () => s.key('Home'));
    const fill = await marked(s.page);
    assert.deepEqual(fill.map((line) => [line.file, line.within]), [['common/rahmen.cpp', 'void fuellen(std::int32_t feld[], std::int32_t anzahl, std::int32_t bereich)']]);
    for (const [k, act] of /** @type {[number, () => Promise<void>][]} */ ([[1, () => s.key('ArrowRight')],
      [2, () => s.key('ArrowRight')], [1, () => s.key('ArrowLeft')], [2, () => s.page.click('.diagramm-weiter')],
      [3, () => s.page.click('.diagramm-weiter')], [2, () => s.page.click('.diagramm-zurueck')],
      [9, () => s.page.focus('.diagramm-stand').then(() => s.key('End'))]])) {
      const [printed, row] = await stepTo(s.page, s.waitFor, k, act);
      const [, first, at, value, second, minimum] = /** @type {RegExpExecArray} */ (
        /^(Minimum) (\d+): (\d+)\t(Neues Minimum) \d+: (\d+)$/.exec(printed));
      const lines = await marked(s.page);
      assert.deepEqual(lines.map((line) => line.file), ['Sortieren/pickmin.cpp', 'Sortieren/pickmin.cpp', 'Sortieren/pickmin.cpp']);
      assert.match(lines[0].text, new RegExp(`^\\s*schreiben\\("${first} "`), `step ${k}: ${printed}`);
      assert.match(lines[1].text, new RegExp(`^\\s*schreiben\\("${second} "`), `step ${k}: ${printed}`);
      assert.match(lines[2].text, /^\s*ausgeben\(feld, MAX\);/, `step ${k}: its row ${row}`);
      assert.ok(lines[1].line < lines[2].line && lines[0].line < lines[1].line);
      const said = await words(s.page);
      assert.ok(said.includes(`Aus der Ausgabe gelesen: Schritt ${at} `) && said.includes(`der Wert ${value},`)
        && said.includes(`Minimum ${minimum} an Stelle `), `step ${k}: ${said}`);
    }
    await stepTo(s.page, s.waitFor, 0, () => s.key('Home'));
    assert.deepEqual(await marked(s.page), fill);
  });

  sourceCase('swapwatch: a comparison marks the two statements of its line, the last of a pass the pass\'s row too', async (s) => {
    await s.run('swapwatch');
    await openView(s.page);
    await s.page.focus('.diagramm-stand');
    for (const [k, act, pass] of /** @type {[number, () => Promise<void>, boolean][]} */ ([
      [1, () => s.key('ArrowRight'), false], [99, () => s.key('PageUp'), true], [100, () => s.key('ArrowRight'), false],
      [99, () => s.page.click('.diagramm-zurueck'), true], [98, () => s.page.click('.diagramm-zurueck'), false]])) {
      const [printed, row] = await stepTo(s.page, s.waitFor, k, act);
      const [, j, left, right] = /** @type {RegExpExecArray} */ (/^\((\d+) <=> \d+\):\t(\d+) <=> (\d+)$/.exec(printed));
      const lines = (await marked(s.page)).map((line) => line.text.trim());
      assert.ok(lines[0].startsWith('schreiben("(", j, " <=> ", j + 1, "):\\t");'), `step ${k}: ${printed} ${lines[0]}`);
      assert.ok(lines[1].startsWith('schreiben(feld[j], " <=> ", feld[j + 1], "\\n");'), `step ${k}: ${lines[1]}`);
      if (pass) {
        const [, number] = /** @type {RegExpExecArray} */ (/^(\d+)\. Durchlauf beendet:\t/.exec(row));
        assert.equal(number, '1');
        assert.deepEqual(lines.slice(2), ['schreiben(MAX - i, ". Durchlauf beendet:\\t");', 'ausgeben(feld, MAX);']);
      } else {
        assert.equal(lines.length, 2, `step ${k}: ${lines.join(' | ')}`);
      }
      assert.ok((await words(s.page)).includes(`j = ${j}, danach ${left} <=> ${right}`), await words(s.page));
      assert.ok((await words(s.page)).includes(`Durchlauf ${k <= 99 ? 1 : 2}, `), await words(s.page));
    }
  });

  for (const [name, runs] of /** @type {[string, number][]} */ ([['twinrun', 2], ['swapclock', 1]])) {
    sourceCase(`${name}: the filled values mark fuellen's output, the sorted row ausgeben's and the report`, async (s) => {
      await s.run(name);
      await openView(s.page);
      await s.page.focus('.diagramm-stand');
      await stepTo(s.page, s.waitFor, 1, () => s.key('ArrowRight'));
      for (let k = 0; k < 2 * runs; k++) {
        await stepTo(s.page, s.waitFor, k, () => (k === 0 ? s.key('Home') : s.key('ArrowRight')));
        const lines = await marked(s.page);
        const report = (await s.lines()).find((line) => line.startsWith('Benoetigte Zeit: ')) ?? '';
        const expected = k % 2 === 0 ? [['void fuellen(', 'dezimal(feld[i], Danach::tab);']]
          : [['void ausgeben(', 'dezimal(feld[i], Danach::tab);'], ['void zeitbericht(', `schreiben("\\n\\n${report.slice(0, 17)}", puffer);`]];
        assert.deepEqual(lines.map((line) => [line.within.slice(0, line.within.indexOf('(') + 1), line.text.trim()]), expected,
          `step ${k}`);
        assert.ok((await words(s.page)).includes(`Lauf ${Math.floor(k / 2) + 1} (`), await words(s.page));
        assert.deepEqual(await s.page.evaluate(() => [...document.querySelectorAll('#quelltext .quelltext-markiert')]
          .map((line) => {
            const box = /** @type {Element} */ (line.closest('.quelltext-rolle')).getBoundingClientRect();
            const at = line.getBoundingClientRect();
            return at.top >= box.top && at.bottom <= box.bottom;
          })), lines.map(() => true), `step ${k}: the marked lines in sight in their boxes`);
      }
    });
  }

  sourceCase('primehunt: the mark follows the prompt it waits at, its search, the question; Welche Zeile? says it', async (s) => {
    await s.start('primehunt');
    await openView(s.page);
    const only = async () => {
      const lines = await marked(s.page);
      assert.equal(lines.length, 1);
      return lines[0].text;
    };
    await s.waitFor('the first prompt', s.waiting);
    assert.ok((await only()).includes(`"\\n${LOWER.slice(0, -1)}\\t"`), await only());
    await s.page.focus('#terminal textarea');
    await s.type('2147483000\n');
    await s.waitFor('the second prompt', async () => (await s.lines()).at(-1)?.startsWith(UPPER.trim()));
    await s.waitFor('the read', s.waiting);
    assert.ok((await only()).includes(`"\\n${UPPER.slice(0, -1)}\\t"`), await only());
    await s.type('2147483647\n');
    await s.waitFor('the search', async () => (await s.status()) === 'primehunt läuft.');
    assert.match(await only(), /^\s*for \(std::int32_t zahl = .*zahl <= obergrenze; zahl\+\+\) \{$/);
    await s.page.click('.quelltext-welche-zeile');
    const line = (await marked(s.page))[0];
    assert.equal(await s.status(), `Markiert im Quelltext: Zeile ${line.line}: ${line.text.trim()}.`);
    await s.page.focus('#terminal textarea');
    await s.key('c', 'Control');
    await s.ended('primehunt', 130);
  });

  sourceCase('primehunt: after a search the question, its count line found at build time; Z says it by keyboard', async (s) => {
    await s.start('primehunt');
    await openView(s.page);
    await s.page.focus('#terminal textarea');
    await s.type('0\n');
    await s.waitFor('the second prompt', async () => (await s.lines()).at(-1)?.startsWith(UPPER.trim()));
    await s.type('20\n');
    await s.waitFor('the question', async () => (await s.lines()).at(-1)?.startsWith('Wollen Sie eine weitere'));
    await s.waitFor('the read', s.waiting);
    const [question] = await marked(s.page);
    assert.ok(question.text.includes('"\\n\\nWollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?"'));
    const count = readFileSync(join(tree, 'Primzahlen/primehunt.cpp'), 'utf8').split('\n')[question.line - 3];
    assert.match(count, /"\\n\\nIm Intervall /, 'the count line two lines above, as printed before');
    await s.page.focus('#quelltext summary');
    await s.key('z');
    assert.equal(await s.status(), `Markiert im Quelltext: Zeile ${question.line}: ${question.text.trim()}.`);
  });

  sourceCase('a step says nothing; "Welche Zeile?" says the lines and values, by button, tap and Z on the chart', async (s) => {
    await s.run('pickmin');
    await openView(s.page);
    const before = await s.status();
    await s.page.focus('.diagramm-stand');
    await stepTo(s.page, s.waitFor, 1, () => s.key('ArrowRight'));
    await stepTo(s.page, s.waitFor, 2, () => s.key('ArrowRight'));
    await stepTo(s.page, s.waitFor, 1, () => s.page.click('.diagramm-zurueck'));
    assert.equal(await s.status(), before, 'nothing said at the steps');
    assert.deepEqual(await s.page.$$eval('#quelltext [aria-live], #quelltext [role="status"], #quelltext [role="alert"]',
      (regions) => regions.length), 0);
    const lines = await marked(s.page);
    const values = (await words(s.page)).split('Aus der Ausgabe gelesen: ')[1];
    const said = `Markiert im Quelltext: ${lines.map((line) => `Zeile ${line.line}: ${line.text.trim()}`).join('; ')}.`
      + ` Aus der Ausgabe gelesen: ${values}`;
    await s.key('z');
    assert.equal(await s.status(), said);
    await s.page.$eval('#meldung', (status) => { status.textContent = ''; });
    await (await s.page.$('.quelltext-welche-zeile'))?.tap(); // in view first, then touched
    await s.waitFor('the tap said', async () => (await s.status()) !== '');
    assert.equal(await s.status(), said);
  }, { beforeLoad: (page) => page.setViewport({ width: 1280, height: 800, hasTouch: true }) });

  sourceCase('while "Vorhersagen" asks, the mark stands at the step shown and shows no value', async (s) => {
    await s.run('pickmin');
    await openView(s.page);
    await s.page.click('.diagramm-vorhersagen');
    await s.page.waitForSelector('.diagramm-position[hidden]');
    const fill = await marked(s.page);
    assert.deepEqual(fill.map((line) => line.within.slice(0, 12)), ['void fuellen']);
    assert.equal(await words(s.page), `Markiert: Zeile ${fill[0].line} in common/rahmen.cpp.`);
    await s.page.click('.diagramm-vorhersage-ueberspringen');
    await s.waitFor('the next question', () => s.page.$eval('.diagramm-stand',
      (stand) => /** @type {HTMLElement} */ (stand).dataset.schritt === '1' && Boolean(document.querySelector('.diagramm-position[hidden]'))));
    const lines = await marked(s.page);
    assert.equal(lines.length, 3);
    assert.equal(await words(s.page), `Markiert: Zeilen ${lines.map((line) => line.line).join(', ')} in Sortieren/pickmin.cpp.`);
  });

  sourceCase('the picture of the view for the README', async (s) => {
    await s.run('pickmin');
    await openView(s.page);
    await s.page.focus('.diagramm-stand');
    await stepTo(s.page, s.waitFor, 3, () => s.key('ArrowRight').then(() => s.key('ArrowRight')).then(() => s.key('ArrowRight')));
    await s.page.$eval('#quelltext', (view) => view.scrollIntoView({ block: 'start' }));
    await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, 'quelltext.png')) });
  }, { width: 1280, height: 800 });

  sourceCase('the page as one file shows the same files', async (s) => {
    await s.start('pickmin');
    await openView(s.page);
    const texts = await s.page.$$eval('#quelltext .quelltext-code', (codes) => codes.map((code) => code.textContent));
    assert.deepEqual(texts, shown.pickmin.map((path) => readFileSync(join(tree, path), 'utf8')));
    await s.page.waitForSelector('#quelltext .quelltext-markiert[aria-current="true"]');
  }, { url: () => pathToFileURL(join(site, 'algodemos.html')).href });

  sourceCase('a call links to its definition in rahmen.cpp, and back; the file saved is the file', async (s) => {
    const saved = await downloads(s.page);
    try {
      await s.start('pickmin');
      await openView(s.page);
      for (const name of ['fuellen', 'ausgeben', 'zeitbericht', 'warten']) {
        const target = await s.page.$eval(`#quelltext-aufruf-${name}`, (link) => /** @type {HTMLAnchorElement} */ (link).hash);
        assert.equal(target, `#quelltext-definition-${name}`);
        const line = await s.page.$eval(target, (link) => {
          const code = /** @type {HTMLElement} */ (link.closest('code'));
          const before = document.createRange();
          before.setStart(code, 0);
          before.setEndBefore(link);
          const text = before.toString();
          return text.slice(text.lastIndexOf('\n') + 1) + link.textContent;
        });
        assert.match(line, new RegExp(`^(void|[a-z:]+) ${name}$`), `${name} links to its definition`);
        const back = await s.page.$eval(target, (link) => /** @type {HTMLAnchorElement} */ (link).hash);
        assert.equal(back, `#quelltext-aufruf-${name}`);
      }
      await s.page.click('#quelltext button');
      const file = await saved.next('the source');
      assert.equal(file.name, 'pickmin.cpp');
      assert.ok(file.bytes.equals(readFileSync(join(tree, 'Sortieren/pickmin.cpp'))));
    } finally {
      saved.remove();
    }
  });

  for (const scheme of ['light', 'dark']) {
    sourceCase(`axe-core finds nothing with the view open and a step marked, ${scheme}`, async (s) => {
      await s.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await s.run('pickmin');
      await openView(s.page);
      await s.page.focus('.diagramm-stand');
      await stepTo(s.page, s.waitFor, 1, () => s.key('ArrowRight'));
      assert.equal((await marked(s.page)).length, 3);
      assert.deepEqual(await axeViolations(s.page), []);
    }, { url: () => `${chromium.origin}/` }); // axe reads the style sheets, which file:// does not allow
  }

  sourceCase('at 390 px with 200 % text only the code scrolls sideways, a step marked and its values beside it', async (s) => {
    await s.page.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
    await s.run('pickmin');
    await openView(s.page);
    await s.page.focus('.diagramm-stand');
    await stepTo(s.page, s.waitFor, 1, () => s.key('ArrowRight'));
    assert.match(await words(s.page), /Aus der Ausgabe gelesen: Schritt 1 /);
    const wide = await s.page.evaluate(() => [...document.querySelectorAll('#quelltext, #quelltext *')]
      .filter((node) => !node.closest('.quelltext-rolle > *') && node.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
      .map((node) => `${node.tagName}#${node.id}.${node.className}`));
    assert.deepEqual(wide, []);
    assert.ok(await s.page.$eval('.quelltext-rolle', (box) => box.scrollWidth > box.clientWidth), 'the code scrolls in its box');
  }, { width: 390, height: 844 });

  sourceCase('the view opens and its save button is reached by keyboard', async (s) => {
    await s.start('primehunt');
    await s.page.waitForSelector('#quelltext:not([hidden])');
    await s.page.focus('#quelltext summary');
    await s.page.keyboard.press('Enter');
    await s.page.waitForSelector('#quelltext .quelltext-code');
    await s.page.keyboard.press('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.textContent), 'Quelltext speichern');
    await s.page.keyboard.press('Tab');
    assert.equal(await s.page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Quelltext Primzahlen/primehunt.cpp');
  });
});

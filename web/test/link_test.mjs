// The teacher's links, in Chromium with a window under an Xvfb of its own: the
// form in the teacher notes builds a link, and the link opens the page as it
// says (the program, the mode, the same values in two fresh pages and in the
// next run of one, the clock reading said beside the choice); the chart at the
// link's step, and a step beyond the run's last noted; wrong parameters each
// ignored with their German note; the QR code of the link read back (jsQR, as
// qr_code_test.js reads it) and following the form, where the page is served,
// and none from file:// or the one file, which say why; axe-core on the notes
// and the form filled. Every case fails on any error the page logs.
// Usage: node --test link_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, fileChromium, openPage, pageCases, pageUrl, site } from './browser_support.mjs';
import { decoded } from '../page/qr_testing.mjs';

const chromium = fileChromium();
const oneFile = () => pathToFileURL(join(site, 'algodemos.html')).href;

// 2026-01-02 12:00:00 UTC, 13:00:00 in Berlin.
const SECOND = 1767355200;

const linkHelpers = (/** @type {import('./browser_support.mjs').Session} */ s) => ({
  // The teacher notes opened from the page's links, their form bound.
  openForm: async () => {
    await s.page.click('#seitenlinks a[href="#lehrkraefte"]');
    await s.page.waitForFunction(() => /** @type {HTMLDialogElement} */ (document.getElementById('lehrkraefte')).open
      && /** @type {HTMLInputElement} */ (document.getElementById('link-adresse')).value !== '', { polling: 20 });
  },
  built: () => s.page.$eval('#link-adresse', (field) => /** @type {HTMLInputElement} */ (field).value),
  // The paragraphs of the link's note below the choice, [] while it is hidden.
  notes: () => s.page.$eval('#link-hinweis', (note) => (/** @type {HTMLElement} */ (note).hidden ? []
    : [...note.querySelectorAll('p')].map((p) => p.textContent ?? ''))),
  // The QR code's SVG as the page has it, or null for none.
  code: () => s.page.evaluate(() => {
    const svg = document.querySelector('#link-qr svg');
    return svg ? new XMLSerializer().serializeToString(svg) : null;
  }),
  // The rows pickmin echoed before its first step, once it printed them.
  echoed: async () => {
    await s.waitFor('pickmin\'s first step', async () =>
      (await s.page.evaluate(() => window.algodemos.output())).includes('\nMinimum 1: '));
    const output = await s.page.evaluate(() => window.algodemos.output());
    const rows = output.slice(0, output.indexOf('\nMinimum 1: '));
    assert.match(rows, /^(\d+\t){10}\n$/);
    return rows;
  },
});

const linkCase = pageCases({ chromium: () => chromium.browser }, linkHelpers);

describe('the teacher\'s links (page/link.js, page/link_form.js, chart/main.js)', () => {
  linkCase('the form builds a link; two fresh pages from it draw the same values, and so does the next run', async (s) => {
    // What pickmin draws given SECOND, through the page's hook.
    await s.page.evaluate((seconds) => window.algodemos.setClock(seconds), SECOND);
    await s.start('pickmin');
    const given = await s.echoed();
    await s.openForm();
    await s.page.select('#link-programm', 'pickmin');
    await s.page.type('#link-schritt', '3');
    assert.equal(await s.built(), `${pageUrl}?programm=pickmin&schritt=3`);
    await s.page.click('#link-vorhersage');
    assert.equal(await s.page.$eval('#link-schritt', (field) => /** @type {HTMLInputElement} */ (field).disabled), true,
      'the step with the mode, which plays from the start');
    const before = Math.floor(Date.now() / 1000);
    await s.page.click('#link-gleich');
    const after = Math.floor(Date.now() / 1000);
    const link = await s.built();
    const second = Number(/^.*\?programm=pickmin&vorhersage=1&sekunde=(\d+)$/.exec(link)?.[1]);
    assert.equal(link, `${pageUrl}?programm=pickmin&vorhersage=1&sekunde=${second}`);
    assert.ok(second >= before && second <= after, `the second ${second}, ticked between ${before} and ${after}`);
    const said = await s.page.$eval('#link-sekunde', (words) => words.textContent ?? '');
    assert.match(said, /^Die Programme lesen als Uhrzeit: \d+\. \p{L}+ \d{4}, \d\d:\d\d:\d\d \(Ortszeit\)\.$/u);
    await s.page.click('#link-neue-werte');
    assert.notEqual(await s.built(), link, '"Neue Werte" made no new second');

    // Opened with a second far from now: the real clock, which this second
    // reads too, would draw the same values within it.
    const far = link.replace(/sekunde=\d+$/, `sekunde=${SECOND}`);
    /** @type {string[]} */
    const drawn = [];
    for (let fresh = 0; fresh < 2; fresh++) {
      const opened = await openPage(chromium.browser, far, { beforeLoad: (page) => page.emulateTimezone('Europe/Berlin') });
      try {
        const other = { ...opened, ...linkHelpers(opened) };
        await other.waitFor('the mode\'s first question', () => other.page.evaluate(() =>
          /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-vorhersage'))?.dataset.phase === 'frage'));
        assert.deepEqual(await other.notes(), ['Die Programme lesen als Uhrzeit: 2. Januar 2026, 13:00:00 (Ortszeit).']);
        const rows = await other.echoed();
        drawn.push(rows);
        await other.page.click('.diagramm-vorhersage-beenden');
        await other.start('pickmin');
        assert.equal(await other.echoed(), rows, 'the next run of the page drew other values');
        assert.deepEqual(opened.faults, []);
      } finally {
        await opened.page.close();
      }
    }
    assert.equal(drawn[0], drawn[1], 'two fresh pages from the same link drew other values');
    assert.equal(drawn[0], given, `the link drew other values than a run given ${SECOND}`);
  });

  linkCase('the clock reading said in German, the page\'s time zone', async (s) => {
    assert.deepEqual(await s.notes(), ['Die Programme lesen als Uhrzeit: 2. Januar 2026, 13:00:00 (Ortszeit).']);
    await s.echoed();
  }, { url: () => `${pageUrl}?programm=pickmin&sekunde=${SECOND}`, beforeLoad: (page) => page.emulateTimezone('Europe/Berlin') });

  linkCase('swapwatch\'s chart opens at the link\'s step', async (s) => {
    await s.waitFor('the chart at step 5', async () => (await s.stand())?.schritt === '5');
    assert.deepEqual(await s.notes(), []);
    // The next run's chart begins at the start.
    await s.run('swapwatch');
    assert.equal((await s.stand())?.schritt, '0');
  }, { url: () => `${pageUrl}?programm=swapwatch&schritt=5` });

  linkCase('a step beyond the run\'s last: ignored, with a note once the run ended', async (s) => {
    await s.waitFor('pickmin to wait for its keys', s.waiting);
    await s.waitFor('the chart to have read it all', async () => (await s.stand())?.fertig === 'ja');
    assert.deepEqual(await s.notes(), []);
    await s.type('\n\n');
    await s.ended('pickmin');
    await s.waitFor('the note', async () => (await s.notes()).length > 0);
    assert.deepEqual(await s.notes(), ['Der Link nennt Schritt 99; dieser Lauf hat nur 9 Schritte.']);
    assert.equal((await s.stand())?.schritt, '0');
  }, { url: () => `${pageUrl}?programm=pickmin&schritt=99` });

  linkCase('wrong parameters, each ignored with its note; no program started', async (s) => {
    const notes = await s.notes();
    assert.equal(notes.length, 3, notes.join(' | '));
    assert.match(notes[0], /^Ein Programm „xyz“ gibt es hier nicht; die Seite startet keins\.$/);
    assert.match(notes[1], /^sekunde= braucht eine ganze Zahl von Sekunden .*„12abc“ gilt nicht, die Programme lesen die echte Uhrzeit\.$/);
    assert.match(notes[2], /^schritt= braucht die Nummer eines Schritts im Diagramm, eine ganze Zahl ab 0; „-1“ gilt nicht\.$/);
    assert.equal(await s.status(), 'Noch läuft kein Programm.');
  }, { url: () => `${pageUrl}?programm=xyz&sekunde=12abc&schritt=-1` });

  linkCase('the mode with a step: the mode on, the step ignored with its note', async (s) => {
    await s.waitFor('the mode\'s first question', () => s.page.evaluate(() =>
      /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-vorhersage'))?.dataset.phase === 'frage'));
    assert.deepEqual(await s.notes(), ['schritt=4 gilt nicht mit vorhersage=1: „Vorhersagen“ spielt den Lauf vom Anfang an ab.']);
  }, { url: () => `${pageUrl}?programm=swapwatch&vorhersage=1&schritt=4` });

  linkCase('served: the QR code reads as the link shown, and follows the form; the link copied', async (s) => {
    await s.openForm();
    const first = await s.built();
    assert.equal(first, `${chromium.origin}/?programm=twinrun`, 'the first of the programs');
    assert.equal(decoded(String(await s.code())), first);
    assert.equal(await s.page.$eval('#link-qr-datei', (p) => /** @type {HTMLElement} */ (p).hidden), true);
    await s.page.select('#link-programm', 'swapwatch');
    await s.page.type('#link-schritt', '12');
    const next = await s.built();
    assert.equal(next, `${chromium.origin}/?programm=swapwatch&schritt=12`);
    assert.equal(decoded(String(await s.code())), next, 'the QR code of an earlier link');
    await s.page.browserContext().overridePermissions(chromium.origin, ['clipboard-read', 'clipboard-write']);
    await s.page.click('#link-kopieren');
    await s.page.waitForFunction(() => document.getElementById('link-kopiert')?.textContent !== '', { polling: 20 });
    // Where the browser denies the clipboard to the page, the link is selected for Ctrl+C.
    if (await s.page.$eval('#link-kopiert', (said) => said.textContent) === 'Link kopiert.') {
      assert.equal(await s.page.evaluate(() => navigator.clipboard.readText()), next);
    } else {
      assert.equal(await s.page.$eval('#link-kopiert', (said) => said.textContent), 'Bitte mit Strg+C kopieren.');
      assert.deepEqual(await s.page.evaluate(() => {
        const field = /** @type {HTMLInputElement} */ (document.activeElement);
        return [field.id, field.selectionStart, field.selectionEnd];
      }), ['link-adresse', 0, next.length]);
    }
  }, { url: () => `${chromium.origin}/?vorhersage=ja` });

  for (const [where, url] of /** @type {[string, () => string][]} */ ([['file://', () => pageUrl], ['the one file', oneFile]])) {
    linkCase(`from ${where}: the link to the file, no QR code, and why`, async (s) => {
      await s.openForm();
      assert.equal(await s.built(), `${url()}?programm=twinrun`);
      assert.equal(await s.code(), null);
      const why = await s.page.$eval('#link-qr-datei', (p) => (/** @type {HTMLElement} */ (p).hidden ? '' : p.textContent));
      assert.match(String(why), /^Einen QR-Code gibt es hier nicht: .*öffnet sich auf anderen Geräten nicht\./s);
    }, { url: () => `${url()}#lehrkraefte` });
  }

  linkCase('axe-core finds nothing with the notes shown and the form filled', async (s) => {
    assert.equal((await s.notes()).length, 2);
    assert.deepEqual(await axeViolations(s.page), [], 'the notes');
    await s.openForm();
    await s.page.select('#link-programm', 'swapwatch');
    await s.page.click('#link-vorhersage');
    await s.page.click('#link-gleich');
    await s.page.click('#link-kopieren');
    await s.page.waitForFunction(() => document.getElementById('link-kopiert')?.textContent !== '', { polling: 20 });
    assert.deepEqual(await axeViolations(s.page), [], 'the form filled, its QR code shown');
    await s.page.select('#link-programm', 'primehunt');
    assert.deepEqual(await axeViolations(s.page), [], 'a program without the mode and a chart');
  }, { url: () => `${chromium.origin}/?programm=xyz&sekunde=${SECOND}` });
});

// The page's dialogs and the help's tables of keys (help/), in Chromium with a
// window under an Xvfb of its own and in Firefox ESR: the help opened by its
// button and by ?, the focus in it and going round in it, Esc and the focus back
// where it was; each dialog by its fragment, from file:// and from the one file
// alone; axe-core with each of them open (served by web/serve, as axe reads the
// style sheets, which file:// does not allow); the dialogs at 200 % text; and
// every key of the help's tables pressed in the page, doing what its row says.
// Every case fails on any error the page logs and on any request that leaves
// the site.
// Usage: node --test help_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE and
// ALGODEMOS_SHOTS (a folder for the pictures) set.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  axeViolations, browserNames, fileChromium, launchFirefox, LOWER, pageCases, pageUrl, scriptsIn, screenLine,
  serveScript, shots, site, UPPER,
} from './browser_support.mjs';

const chromium = fileChromium();
/** @type {import('puppeteer-core').Browser | undefined} */
let firefoxBrowser;
after(async () => {
  await firefoxBrowser?.close();
});

// The page's dialogs by their ids, each with its heading.
const DIALOGS = {
  hilfe: 'Hilfe', lehrkraefte: 'Für Lehrkräfte', datenschutz: 'Datenschutz',
  barrierefreiheit: 'Erklärung zur Barrierefreiheit',
};

// The one file alone in a folder, as a classroom gets it.
/** @type {string} */
let alone;
before(() => {
  alone = mkdtempSync(join(tmpdir(), 'algodemos-help-'));
  copyFileSync(join(site, 'algodemos.html'), join(alone, 'algodemos.html'));
});
after(() => rmSync(alone, { recursive: true, force: true }));
const oneFile = () => pathToFileURL(join(alone, 'algodemos.html')).href;

// A chord of the help's tables (KeyboardEvent.key names, the modifiers first)
// pressed; commands: the editing commands a browser's own keys bring (Copy, Paste).
/** @typedef {import('puppeteer-core').KeyInput} KeyInput */
/**
 * @param {import('puppeteer-core').Page} page
 * @param {KeyInput[]} chord
 * @param {string[]} [commands]
 */
async function press(page, chord, commands) {
  const held = chord.slice(0, -1);
  for (const key of held) {
    await page.keyboard.down(key);
  }
  await page.keyboard.press(chord[chord.length - 1], commands ? { commands } : {});
  for (const key of held.reverse()) {
    await page.keyboard.up(key);
  }
}

// A case on a fresh page of Chromium or Firefox, with the dialogs' own helpers.
const helpCase = pageCases({
  chromium: () => chromium.browser,
  firefox: async () => (firefoxBrowser ??= await launchFirefox()),
}, ({ page, waitFor }) => {
  const dialogs = () => page.evaluate(() => [...document.querySelectorAll('dialog')].filter((d) => d.open).map((d) => d.id));
  return {
    // The ids of the open dialogs.
    dialogs,
    // Where the focus is: the dialog it is in, the element's id (or class, or tag) and text.
    focus: () => page.evaluate(() => {
      const e = document.activeElement;
      return { dialog: e?.closest('dialog')?.id ?? null, element: e?.id || e?.className || e?.tagName, text: e?.textContent.trim() };
    }),
    opened: (/** @type {string} */ id) => waitFor(`the dialog ${id}`, async () => (await dialogs()).includes(id)),
    closed: (/** @type {string} */ id) => waitFor(`the dialog ${id} closed`, async () => !(await dialogs()).includes(id)),
    // Each table of the help's keys by its caption: each row's keys and what it says they do.
    tables: async () => {
      await page.click('#hilfe-oeffnen');
      await waitFor('the help', async () => (await dialogs()).includes('hilfe'));
      const tables = await page.evaluate(() => Object.fromEntries(
        [.../** @type {NodeListOf<HTMLTableElement>} */ (document.querySelectorAll('#hilfe-tasten table'))]
          .map((table) => [/** @type {HTMLTableCaptionElement} */ (table.caption).textContent, [...table.tBodies[0].rows]
            .map((row) => /** @type {Row} */ ({ keys: JSON.parse(/** @type {string} */ (row.dataset.tasten)),
              does: row.cells[1].textContent }))])));
      await page.keyboard.press('Escape');
      await waitFor('the help closed', async () => (await dialogs()).length === 0);
      return tables;
    },
    /**
     * @param {KeyInput[]} chord
     * @param {string[]} [commands]
     */
    press: (chord, commands) => press(page, chord, commands),
  };
});

// The rows of a table held against the page: each row's words match one check,
// which is run for each of its keys (chord, its place among the row's keys), and
// every check has its row.
/** @typedef {{keys: KeyInput[][], does: string}} Row */
/** @typedef {[RegExp, (chord: KeyInput[], at: number) => Promise<void>]} Check */
/**
 * @param {Row[]} rows
 * @param {Check[]} checks
 */
async function holds(rows, checks) {
  /** @type {Set<Check>} */
  const used = new Set();
  for (const row of rows) {
    const matching = checks.filter(([words]) => words.test(row.does));
    assert.equal(matching.length, 1, `one check for the row "${row.does}"`);
    used.add(matching[0]);
    for (const [at, chord] of row.keys.entries()) {
      await matching[0][1](chord, at);
    }
  }
  assert.deepEqual(checks.filter((check) => !used.has(check)).map(([words]) => String(words)), [],
    'checks for rows the table does not have');
}

describe('the help, a modal dialog', () => {
  for (const browser of ['chromium', 'firefox']) {
    helpCase(`${browserNames[browser]}: its button opens it, Tab and Shift+Tab go round within it, Esc closes it, `
      + 'the focus back on the button', async (s) => {
      await s.page.focus('#hilfe-oeffnen');
      await s.key('Enter');
      await s.opened('hilfe');
      assert.deepEqual(await s.dialogs(), ['hilfe']);
      assert.deepEqual(await s.focus(), { dialog: 'hilfe', element: 'dialog-schliessen', text: 'Schließen' });
      assert.equal(await s.page.$eval('#hilfe', (d) =>
        /** @type {HTMLElement} */ (document.getElementById(/** @type {string} */ (d.getAttribute('aria-labelledby')))).textContent),
        'Hilfe');
      const reachable = await s.page.$$eval('#hilfe a[href], #hilfe button', (all) => all.length);
      assert.ok(reachable > 3, `${reachable} things to reach in the help`);
      // Once round, and back on Schließen; never outside the dialog.
      for (let i = 1; i <= reachable; i++) {
        await s.key('Tab');
        const at = await s.focus();
        assert.equal(at.dialog, 'hilfe', `Tab ${i} went to ${at.element}`);
      }
      assert.equal((await s.focus()).element, 'dialog-schliessen');
      await s.key('Tab', 'Shift');
      assert.deepEqual(await s.focus(), { dialog: 'hilfe', element: 'A', text: 'Erklärung zur Barrierefreiheit' });
      await s.key('Tab');
      assert.equal((await s.focus()).element, 'dialog-schliessen');
      await s.key('Escape');
      await s.closed('hilfe');
      assert.equal((await s.focus()).element, 'hilfe-oeffnen');
      // And by the mouse: "Schließen" closes it, the focus back on the button too.
      await s.page.click('#hilfe-oeffnen');
      await s.opened('hilfe');
      await s.page.click('#hilfe .dialog-schliessen');
      await s.closed('hilfe');
      assert.equal((await s.focus()).element, 'hilfe-oeffnen');
    }, { browser });

    helpCase(`${browserNames[browser]}: ? opens the help but in the terminal and in a text field, `
      + 'the focus back where it was', async (s) => {
      // Nothing in focus: a click on the page's heading.
      await s.page.click('h1');
      await s.key('?');
      await s.opened('hilfe');
      await s.key('Escape');
      await s.closed('hilfe');
      await s.page.focus('#start-swapwatch');
      await s.key('?');
      await s.opened('hilfe');
      assert.equal((await s.focus()).dialog, 'hilfe');
      // Open, ? opens nothing more.
      await s.key('?');
      assert.deepEqual(await s.dialogs(), ['hilfe']);
      await s.key('Escape');
      await s.closed('hilfe');
      assert.equal((await s.focus()).element, 'start-swapwatch');
      // In the terminal the program gets it, as every key.
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      await s.key('?');
      await s.waitFor('the ? echoed', async () => (await s.lines()).at(-1) === screenLine(`${LOWER}?`));
      assert.deepEqual(await s.dialogs(), []);
      // Out of the terminal by Esc, ? is the page's again.
      await s.key('Escape');
      assert.equal((await s.focus()).element, 'sichern');
      await s.key('?');
      await s.opened('hilfe');
      await s.key('Escape');
      await s.closed('hilfe');
      assert.equal((await s.focus()).element, 'sichern');
      // A text field takes it as a character.
      await s.page.evaluate(() => {
        const field = document.createElement('input');
        field.type = 'text';
        field.id = 'probe';
        field.setAttribute('aria-label', 'Probe');
        /** @type {HTMLElement} */ (document.querySelector('main')).append(field);
        field.focus();
      });
      await s.key('?');
      assert.equal(await s.page.$eval('#probe', (field) => /** @type {HTMLInputElement} */ (field).value), '?');
      assert.deepEqual(await s.dialogs(), []);
    }, { browser });
  }
});

describe('each dialog by its fragment and from the page', () => {
  test('LIESMICH.txt names each dialog by its fragment and its heading', () => {
    const text = readFileSync(join(dirname(serveScript), 'LIESMICH.txt'), 'utf8');
    assert.deepEqual(Object.fromEntries([...text.matchAll(/^ +index\.html#([a-z]+) +(.+)$/gm)].map((m) => [m[1], m[2]])),
      DIALOGS);
  });

  for (const browser of ['chromium', 'firefox']) {
    for (const [where, url] of /** @type {[string, () => string][]} */ ([['index.html from file://', () => pageUrl],
      ['the one file alone', oneFile]])) {
      helpCase(`${browserNames[browser]}, ${where}: each dialog opens by its fragment, with its heading`, async (s) => {
        for (const [id, heading] of Object.entries(DIALOGS)) {
          // A query of its own, so that each is a page loaded anew, not a move within it.
          await s.page.goto(`${url()}?${id}#${id}`, { waitUntil: 'load' });
          await scriptsIn(s.page);
          await s.opened(id);
          assert.deepEqual(await s.dialogs(), [id]);
          assert.equal(await s.page.$eval(`#${id}`, (d) =>
        /** @type {HTMLElement} */ (document.getElementById(/** @type {string} */ (d.getAttribute('aria-labelledby')))).textContent),
            heading);
          assert.equal((await s.focus()).dialog, id);
          await s.key('Escape');
          await s.closed(id);
        }
        // A fragment set on the open page opens its dialog too.
        await s.page.evaluate(() => {
          window.location.hash = 'datenschutz';
        });
        await s.opened('datenschutz');
        await s.key('Escape');
        await s.closed('datenschutz');
      }, { browser, url });
    }

    helpCase(`${browserNames[browser]}: the page's links open the dialogs, and the help's open theirs on top of it`,
      async (s) => {
        for (const [id, heading] of Object.entries(DIALOGS)) {
          const link = `#seitenlinks a[href="#${id}"]`;
          assert.equal(await s.page.$eval(link, (a) => a.textContent), heading);
          await s.page.focus(link);
          await s.key('Enter');
          await s.opened(id);
          await s.key('Escape');
          await s.closed(id);
          assert.equal((await s.focus()).text, heading);
        }
        await s.page.click('#hilfe-oeffnen');
        await s.opened('hilfe');
        await s.page.focus('#hilfe a[href="#datenschutz"]');
        await s.key('Enter');
        await s.opened('datenschutz');
        assert.deepEqual(await s.dialogs(), ['hilfe', 'datenschutz']);
        assert.equal((await s.focus()).dialog, 'datenschutz');
        await s.key('Escape');
        await s.closed('datenschutz');
        assert.deepEqual(await s.dialogs(), ['hilfe']);
        assert.deepEqual(await s.focus(), { dialog: 'hilfe', element: 'A', text: 'Datenschutz' });
        await s.key('Escape');
        await s.closed('hilfe');
        assert.equal((await s.focus()).element, 'hilfe-oeffnen');
        // The links left the address as it was.
        assert.equal(new URL(s.page.url()).hash, '');
      }, { browser });
  }

  helpCase('the help names every program with its line and what it shows; the teacher notes have a part for each',
    async (s) => {
      await s.page.click('#hilfe-oeffnen');
      await s.opened('hilfe');
      const listed = await s.page.evaluate(() => [...document.querySelectorAll('#hilfe-programme dt')]
        .map((term) => [term.textContent, /** @type {Element} */ (term.nextElementSibling).textContent]));
      const programs = await s.page.evaluate(() => window.algodemos.programs.map((p) => [p.name, p.description]));
      assert.deepEqual(listed.map(([name]) => name), programs.map(([name]) => name));
      for (const [[name, said], [, description]] of listed.map((entry, at) => [entry, programs[at]])) {
        assert.ok(said.startsWith(`${description}. `) && said.length > description.length + 40, `${name}: ${said}`);
      }
      // Opened once more, the help has each program once.
      await s.key('Escape');
      await s.page.click('#hilfe-oeffnen');
      await s.opened('hilfe');
      assert.equal(await s.page.$$eval('#hilfe-programme dt', (all) => all.length), programs.length);
      for (const [name] of programs) {
        assert.match(await s.page.$eval(`#lehrkraefte-${name} h4`, (h) => h.textContent), new RegExp(`^${name}: `));
        assert.ok(await s.page.$eval(`#lehrkraefte-${name}`, (part) => part.querySelectorAll('li').length >= 3),
          `${name} has questions for the class`);
      }
      assert.equal(await s.page.$eval('#lehrkraefte-links h3', (h) => h.textContent), 'Links für die Klasse');
    });
});

describe('every learner', () => {
  for (const browser of ['chromium', 'firefox']) {
    helpCase(`${browserNames[browser]}: axe-core finds nothing on the start page, nor with each dialog open`, async (s) => {
      for (const scheme of browser === 'chromium' ? ['light', 'dark'] : ['light']) {
        if (browser === 'chromium') {
          await s.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        }
        assert.deepEqual(await axeViolations(s.page), [], `the start page, ${scheme}`);
        for (const id of Object.keys(DIALOGS)) {
          await s.page.click(`#seitenlinks a[href="#${id}"]`);
          await s.opened(id);
          assert.deepEqual(await axeViolations(s.page), [], `${id}, ${scheme}`);
          await s.key('Escape');
          await s.closed(id);
        }
      }
    }, { browser, url: () => `${chromium.origin}/` });
  }

  for (const [width, height] of [[1280, 800], [390, 844]]) {
    helpCase(`at ${width}x${height} with the text at 200 %, each dialog fits the window and its Schließen is in view`,
      async (s) => {
        while ((await s.page.$eval('#textgroesse-wert', (e) => e.textContent)) !== '200 %') {
          await s.page.click('#textgroesse-groesser');
        }
        for (const id of Object.keys(DIALOGS)) {
          await s.page.click(`#seitenlinks a[href="#${id}"]`);
          await s.opened(id);
          const fit = await s.page.evaluate((name) => {
            const dialog = /** @type {HTMLDialogElement} */ (document.getElementById(name));
            const closeButton = () => /** @type {HTMLElement} */ (dialog.querySelector('.dialog-schliessen'));
            const box = dialog.getBoundingClientRect();
            const close = closeButton().getBoundingClientRect();
            // Scrolled to its end, "Schließen" stays in view.
            dialog.scrollTop = dialog.scrollHeight;
            const closeAtEnd = closeButton().getBoundingClientRect();
            return {
              sideways: dialog.scrollWidth - dialog.clientWidth, left: box.left, right: box.right, top: box.top,
              bottom: box.bottom, width: window.innerWidth, height: window.innerHeight,
              close: [close.top, close.bottom], closeAtEnd: [closeAtEnd.top, closeAtEnd.bottom],
            };
          }, id);
          const facts = `${id}: ${JSON.stringify(fit)}`;
          assert.ok(fit.sideways <= 0, facts);
          assert.ok(fit.left >= 0 && fit.right <= fit.width && fit.top >= 0 && fit.bottom <= fit.height, facts);
          for (const [top, bottom] of [fit.close, fit.closeAtEnd]) {
            assert.ok(top >= fit.top && bottom <= fit.bottom, facts);
          }
          await s.key('Escape');
          await s.closed(id);
        }
      }, { width, height, storage: true });
  }

  helpCase('the pictures of the help and of the teacher notes for the README', async (s) => {
    await s.page.click('#hilfe-oeffnen');
    await s.opened('hilfe');
    await s.page.evaluate(() => {
      const dialog = /** @type {HTMLDialogElement} */ (document.getElementById('hilfe'));
      // The heading "Tasten" just below the dialog's own.
      const keys = /** @type {HTMLElement} */ (
        /** @type {HTMLElement} */ (document.getElementById('hilfe-tasten')).previousElementSibling);
      dialog.scrollTop = keys.offsetTop - /** @type {HTMLElement} */ (dialog.querySelector('.dialog-kopf')).offsetHeight - 8;
    });
    await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, 'hilfe.png')) });
    await s.key('Escape');
    await s.page.click('#seitenlinks a[href="#lehrkraefte"]');
    await s.opened('lehrkraefte');
    await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, 'lehrkraefte.png')) });
  });
});

// The help's tables held against the page's handlers: each key pressed where
// its table says it works, and what its row says it does, seen.
describe('the keys of the help', () => {
  helpCase('the tables are the terminal\'s, the page\'s, the chart\'s, the mode\'s and the source\'s; the chart names its keys alike',
    async (s) => {
      assert.deepEqual(Object.keys(await s.tables()), ['Im Terminal', 'Auf der ganzen Seite',
        'In der Grafik, wenn sie den Fokus hat (anklicken oder mit Tab hin)', 'Beim Vorhersagen, mit der Grafik im Fokus',
        'Im Quelltext oder in der Grafik, mit dem Fokus dort']);
      const hint = () => s.page.$eval('.diagramm-hinweis', (p) => p.textContent);
      const words = (/** @type {string} */ page) => 'Die Balken zeigen die Werte so, wie das Programm sie druckt. Mit der Grafik im Fokus: '
        + `Pfeil rechts und links ein Schritt, Bild auf und ab ein ${page}, Pos1 und Ende der erste und letzte Stand, `
        + 'Leertaste Abspielen und Anhalten.';
      await s.run('swapwatch');
      assert.equal(await hint(), words('Durchlauf'));
      await s.run('pickmin');
      assert.equal(await hint(), words('Schritt'));
    });

  helpCase('every key of the terminal\'s table does what its row says', async (s) => {
    await chromium.browser.defaultBrowserContext().overridePermissions(chromium.origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const { 'Im Terminal': rows } = await s.tables();
    const last = async () => (await s.lines()).at(-1);
    // primehunt at its first prompt, the terminal in focus.
    const fresh = async () => {
      await s.start('primehunt');
      await s.waitFor('the first prompt', s.shows('sollen:'));
      await s.page.focus('.xterm-helper-textarea');
    };
    const typed = (/** @type {string} */ text) => s.waitFor(`the line ${JSON.stringify(text)}`,
      async () => (await last()) === screenLine(`${LOWER}${text}`));
    // Where the focus went from the terminal: after it (1) or before it (-1) in the page.
    const fromTerminal = () => s.page.evaluate(() => {
      const focused = document.activeElement;
      const terminal = /** @type {HTMLElement} */ (document.getElementById('terminal'));
      if (!focused || terminal.contains(focused)) {
        return 0;
      }
      return terminal.compareDocumentPosition(focused) & Node.DOCUMENT_POSITION_FOLLOWING ? 1 : -1;
    });
    await holds(rows, [
      [/^schickt die Zeile an das Programm$/, async (chord) => {
        await fresh();
        await s.type('0');
        await s.press(chord);
        await s.waitFor('the second prompt', s.shows(UPPER.trim()));
      }],
      [/^nimmt das letzte Zeichen der Zeile zurück$/, async (chord) => {
        await fresh();
        await s.type('12');
        await typed('12');
        await s.press(chord);
        await typed('1');
      }],
      [/^löscht die ganze Zeile$/, async (chord) => {
        await fresh();
        await s.type('123');
        await typed('123');
        await s.press(chord);
        await typed('');
      }],
      [/^bricht das laufende Programm ab$/, async (chord) => {
        await fresh();
        await s.press(chord);
        await s.waitFor('the interruption', async () => (await s.status()) === 'primehunt wurde abgebrochen (Strg+C).');
      }],
      [/^kopiert markierten Text, statt abzubrechen$/, async (chord) => {
        await fresh();
        await s.page.evaluate(() => window.algodemos.terminal.select(0, 1, 10));
        await s.press(chord, ['Copy']);
        assert.equal(await s.page.evaluate(() => navigator.clipboard.readText()), 'Geben Sie ');
        assert.ok((await s.status()).startsWith('primehunt wartet'), await s.status());
      }],
      [/^fügt ein, als wäre es getippt$/, async (chord, at) => {
        await fresh();
        await s.page.evaluate((text) => navigator.clipboard.writeText(text), `${at + 4}2`);
        await s.press(chord, ['Paste']);
        await typed(`${at + 4}2`);
      }],
      [/^beendet am Zeilenanfang die Eingabe$/, async (chord) => {
        await fresh();
        await s.press(chord);
        await s.waitFor('the goodbye', s.shows('Und Tschuess ...'));
        await s.ended('primehunt');
      }],
      [/^gehen wie überall auf der Seite weiter und zurück, auch aus dem Terminal$/, async (chord, at) => {
        await fresh();
        await s.press(chord);
        assert.equal(await fromTerminal(), at === 0 ? 1 : -1, `${chord.join('+')} from the terminal`);
      }],
      [/^verlässt das Terminal$/, async (chord) => {
        await fresh();
        await s.press(chord);
        assert.notEqual(await fromTerminal(), 0);
      }],
    ]);
  }, { url: () => `${chromium.origin}/` }); // the clipboard needs an origin

  helpCase('every key of the page\'s table does what its row says', async (s) => {
    const { 'Auf der ganzen Seite': rows } = await s.tables();
    await holds(rows, [
      [/^öffnet diese Hilfe, außer im Terminal und in einem Textfeld$/, async (chord) => {
        await s.page.focus('#start-pickmin');
        await s.press(chord);
        await s.opened('hilfe');
        await s.page.click('#hilfe .dialog-schliessen');
        await s.closed('hilfe');
        await s.start('primehunt');
        await s.waitFor('the first prompt', s.shows('sollen:'));
        await s.press(chord);
        await s.waitFor('the key echoed', async () => (await s.lines()).at(-1) === screenLine(`${LOWER}${chord.at(-1)}`));
        assert.deepEqual(await s.dialogs(), []);
      }],
      [/^schließt einen Dialog wie diesen$/, async (chord) => {
        for (const id of Object.keys(DIALOGS)) {
          await s.page.click(`#seitenlinks a[href="#${id}"]`);
          await s.opened(id);
          await s.press(chord);
          await s.closed(id);
        }
      }],
    ]);
  });

  helpCase('every key of the chart\'s table does what its row says', async (s) => {
    const { 'In der Grafik, wenn sie den Fokus hat (anklicken oder mit Tab hin)': rows } = await s.tables();
    await s.run('swapwatch');
    await s.page.focus('.diagramm-stand');
    const step = async () => Number((await s.stand())?.schritt);
    // A key, and the state it leads to shown.
    const leadsTo = async (/** @type {KeyInput[]} */ chord, /** @type {number} */ target) => {
      await s.press(chord);
      await s.waitFor(`state ${target} after ${chord.join('+')}`, async () => (await step()) === target);
    };
    const bounds = await s.page.evaluate(() =>
      [.../** @type {import('../chart/chart.js').Chart} */ (window.algodemos.chart()).trace.boundaries]);
    const last = Number((await s.stand())?.schritte) - 1;
    await s.page.click('.diagramm-anfang');
    await s.page.focus('.diagramm-stand');
    await s.waitFor('the first state', async () => (await step()) === 0);
    await holds(rows, [
      [/^ein Schritt$/, async (chord, at) => leadsTo(chord, (await step()) + (at === 0 ? 1 : -1))],
      [/(^|, )ein Durchlauf in swapwatch(,|$)/, async (chord, at) => {
        const from = await step();
        const target = at === 0 ? (bounds.find((b) => b > from) ?? last) : (bounds.filter((b) => b < from).at(-1) ?? 0);
        await leadsTo(chord, target);
      }],
      [/^der erste und letzte Stand$/, async (chord, at) => {
        // From the other end, by its button.
        await s.page.click(at === 0 ? '.diagramm-ende' : '.diagramm-anfang');
        await s.page.focus('.diagramm-stand');
        await s.waitFor('the other end', async () => (await step()) === (at === 0 ? last : 0));
        await leadsTo(chord, at === 0 ? 0 : last);
      }],
      [/^Abspielen und Anhalten$/, async (chord) => {
        await s.page.click('.diagramm-anfang');
        await s.page.focus('.diagramm-stand');
        const playing = () => s.page.$eval('.diagramm-abspielen', (b) => b.getAttribute('aria-pressed'));
        await s.press(chord);
        await s.waitFor('playing', async () => (await playing()) === 'true');
        await s.press(chord);
        await s.waitFor('stopped', async () => (await playing()) === 'false');
      }],
    ]);
  });

  helpCase('every key of the source\'s table does what its row says, in the view and in the chart', async (s) => {
    const { 'Im Quelltext oder in der Grafik, mit dem Fokus dort': rows } = await s.tables();
    await s.run('pickmin');
    await s.page.click('#quelltext summary');
    await s.page.waitForSelector('#quelltext .quelltext-markiert');
    await holds(rows, [
      [/^sagt, welche Zeilen des Quelltexts markiert sind/, async (chord) => {
        for (const place of ['#quelltext summary', '.diagramm-stand']) {
          await s.page.$eval('#meldung', (line) => { line.textContent = ''; });
          await s.page.focus(place);
          await s.press(chord);
          await s.waitFor(`the lines said, in ${place}`, async () => /^Markiert im Quelltext: Zeile \d+: /.test(await s.status() ?? ''));
        }
      }],
    ]);
  });

  helpCase('every key of the mode\'s table does what its row says', async (s) => {
    const { 'Beim Vorhersagen, mit der Grafik im Fokus': rows } = await s.tables();
    await s.run('swapwatch');
    await s.page.click('.diagramm-vorhersagen');
    const asked = () => s.page.$eval('.diagramm-vorhersage', (panel) => /** @type {HTMLElement} */ (panel).dataset.art ?? '');
    const chosen = async () => Number(await s.page.$eval('.diagramm-stand', (stand) => stand.getAttribute('aria-valuenow')));
    const verdict = () => s.page.evaluate(() => {
      const all = document.querySelectorAll('.diagramm-vorhersage-urteil');
      const shown = all[all.length - 1];
      return shown
        ? { urteil: /** @type {HTMLElement} */ (shown).dataset.urteil, text: /** @type {string} */ (shown.textContent) }
        : null;
    });
    const answered = async (/** @type {() => Promise<unknown>} */ act) => {
      const earlier = JSON.stringify([await verdict(), await s.page.$eval('.diagramm-vorhersage-wo', (p) => p.textContent)]);
      await act();
      await s.waitFor('the answer taken', async () => JSON.stringify([await verdict(),
        await s.page.$eval('.diagramm-vorhersage-wo', (p) => p.textContent)]) !== earlier);
      // An answer taken shows its verdict.
      return /** @type {NonNullable<Awaited<ReturnType<typeof verdict>>>} */ (await verdict());
    };
    // The guess before a pass asked, the bars in focus.
    const barAsked = async () => {
      if ((await asked()) !== 'ganz-rechts') {
        await s.page.click('.diagramm-vorhersage-durchlauf');
        await s.waitFor('the guess before the next pass', async () => (await asked()) === 'ganz-rechts');
      }
      await s.page.focus('.diagramm-stand');
    };
    const choosesBy = async (/** @type {KeyInput[]} */ chord, /** @type {number} */ by) => {
      await barAsked();
      const from = await chosen();
      await s.press(chord);
      assert.equal(await chosen(), from + by, `${chord.join('+')} from bar ${from}`);
    };
    await s.waitFor('the guess', async () => (await asked()) === 'ganz-rechts');
    assert.equal(await chosen(), 0);
    await holds(rows, [
      [/^wählen den Balken rechts und links daneben$/, (chord, at) => choosesBy(chord, at === 0 ? 1 : -1)],
      [/^gehen zehn Balken nach rechts und links$/, (chord, at) => choosesBy(chord, at === 0 ? 10 : -10)],
      [/^wählen den ersten und den letzten Balken$/, async (chord, at) => {
        await barAsked();
        // From a bar between them.
        await s.page.keyboard.press('ArrowRight');
        assert.ok((await chosen()) > 0 && (await chosen()) < 99, `bar ${await chosen()}`);
        await s.press(chord);
        assert.equal(await chosen(), at === 0 ? 0 : 99);
      }],
      [/^nimmt den gewählten Balken als Antwort$/, async (chord) => {
        await barAsked();
        const bar = await chosen();
        const taken = await answered(() => s.press(chord));
        assert.equal(taken.urteil, 'notiert');
        assert.match(taken.text, new RegExp(`^Durchlauf \\d+ von 99, vor dem ersten Vergleich: Gemerkt: \\d+ \\(Stelle ${bar}\\)`));
      }],
      [/^antworten Ja und Nein, auch auf den Knöpfen der Frage$/, async (chord, at) => {
        if ((await asked()) !== 'tausch') {
          await s.page.focus('.diagramm-stand');
          await answered(() => s.page.keyboard.press('Enter'));
        }
        assert.equal(await asked(), 'tausch');
        await s.page.focus('.diagramm-vorhersage-ja');
        const judged = await answered(() => s.press(chord));
        const exchanged = judged.text.includes('Das Programm tauscht');
        assert.equal((judged.urteil === 'richtig') === exchanged, at === 0, `${chord} answered: ${judged.text}`);
      }],
    ]);
  });
});

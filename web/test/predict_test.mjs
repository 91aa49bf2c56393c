// The mode "Vorhersagen" of the chart in a real browser, as named cases: the
// answers are read in the test off the lines the program printed (the page's
// window.algodemos.output(), the oracle), never off the chart. Chromium with a
// window under an Xvfb of its own; the page from file:// (served by web/serve
// where axe-core reads the style sheets). Every case fails on any error the
// page logs and on any request that leaves the site.
// Usage: node --test predict_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE,
// ALGODEMOS_PREDICT_DATA (web/predict/testdata) and ALGODEMOS_SHOTS set.
import { after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { axeViolations, downloads, fileChromium, launchFirefox, pageCases, pageUrl, settled, shots } from './browser_support.mjs';

const data = process.env.ALGODEMOS_PREDICT_DATA ?? '';

const chromium = fileChromium();
/** @type {Promise<import('puppeteer-core').Browser> | null} */
let firefox = null;
after(async () => (await firefox)?.close());

const numbers = (/** @type {string} */ row) => row.split('\t').filter((v) => v !== '').map(Number);

// pickmin's steps as printed: per step, the row before it, the position its
// row after it moved the minimum from (the step's own position if none moved),
// the minimum and the search line.
/** @param {string} output */
function pickminSteps(output) {
  const lines = output.split('\n');
  let row = numbers(lines[0]);
  /** @type {{s: number, row: number[], right: number, minimum: number, line: string}[]} */
  const steps = [];
  for (let i = 0; i + 2 < lines.length; i++) {
    const search = /^Minimum (\d+): -?\d+\tNeues Minimum \d+: (-?\d+)$/.exec(lines[i]);
    if (search) {
      const s = Number(search[1]);
      const next = numbers(lines[i + 2]);
      const moved = next.findIndex((v, p) => p !== s - 1 && v !== row[p]);
      steps.push({ s, row, right: moved < 0 ? s - 1 : moved, minimum: Number(search[2]), line: `Zeile ${i + 1}: ${lines[i]}` });
      row = next;
    }
  }
  return steps;
}

// swapwatch's first pass as printed: the row before it, its closing row, and
// each comparison with whether its line shows other values than were there.
/** @param {string} output */
function firstPass(output) {
  const lines = output.split('\n');
  const start = numbers(lines[0]);
  const state = [...start];
  /** @type {{j: number, exchanged: boolean, line: string}[]} */
  const comparisons = [];
  for (const [i, line] of lines.entries()) {
    const compare = /^\((\d+) <=> \d+\):\t(-?\d+) <=> (-?\d+)$/.exec(line);
    const closing = /^1\. Durchlauf beendet:\t(.*)$/.exec(line);
    if (closing) {
      return { start, closing: numbers(closing[1]), comparisons };
    }
    if (compare) {
      const [j, left, right] = compare.slice(1).map(Number);
      comparisons.push({ j, exchanged: left !== state[j], line: `Zeile ${i + 1}: ${line}` });
      state[j] = left;
      state[j + 1] = right;
    }
  }
  throw new Error('no closing row of the first pass');
}

// The harness's waitFor says the status line and the screen when it times out.
/** @param {import('./browser_support.mjs').Session} session */
function session({ page, waitFor, run }) {
  // What the mode and the chart show now, and what is hidden or disabled; null
  // while there is no chart.
  const current = () => page.evaluate(() => {
    const one = (/** @type {string} */ selector) => /** @type {HTMLElement | null} */ (document.querySelector(selector));
    const mode = one('.diagramm-vorhersage');
    if (!mode) {
      return null;
    }
    const text = (/** @type {string} */ selector) => one(selector)?.textContent ?? '';
    const visible = (/** @type {string} */ selector) => [...document.querySelectorAll(selector)]
      .filter((e) => e.getClientRects().length > 0).map((e) => e.className);
    const terminal = /** @type {HTMLElement} */ (one('#terminal'));
    return {
      phase: mode.dataset.phase,
      art: mode.dataset.art ?? '',
      question: text('.diagramm-vorhersage-text'),
      where: text('.diagramm-vorhersage-wo'),
      verdicts: [.../** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('.diagramm-vorhersage-urteil'))]
        .map((v) => ({ urteil: v.dataset.urteil, text: /** @type {string} */ (v.textContent) })),
      figures: text('.diagramm-vorhersage-zahlen'),
      missed: [...document.querySelectorAll('.diagramm-vorhersage-hin')].map((b) => b.textContent),
      announced: text('.diagramm-vorhersage-ansage'),
      step: /** @type {HTMLElement} */ (one('.diagramm-stand')).dataset.schritt,
      // What would give an answer away.
      chartTexts: visible('.diagramm-position, .diagramm-zeile-titel, .diagramm-ansicht > .diagramm-zeile, '
        + '.diagramm-bestaetigt, .diagramm-bestaetigt-zeile'),
      chartAnnouncement: /** @type {HTMLElement} */ (one('.diagramm-ansage')).hidden ? '' : text('.diagramm-ansage'),
      stepping: [.../** @type {NodeListOf<HTMLButtonElement>} */ (document.querySelectorAll('.diagramm-steuerung button'))]
        .filter((b) => !b.disabled && !b.className.startsWith('diagramm-speichern')).map((b) => b.className),
      terminal: { inert: terminal.inert, hidden: terminal.getAttribute('aria-hidden'), cover: text('.diagramm-abdeckung') },
      status: text('#meldung'),
    };
  });
  // What the mode and the chart show now, where there is a chart.
  const shown = async () => {
    const view = await current();
    assert.ok(view, 'no chart on the page');
    return view;
  };
  // A sorting program run to its closing pause, its chart complete; its output.
  const runToPause = async (/** @type {string} */ name) => {
    await run(name);
    return page.evaluate(() => window.algodemos.output());
  };
  // An action, and what the mode shows once it answered.
  const afterAnswer = async (/** @type {() => Promise<unknown>} */ act) => {
    const earlier = JSON.stringify(await current());
    await act();
    await waitFor('the verdict', async () => JSON.stringify(await current()) !== earlier);
    return shown();
  };
  // A click on the bar at position p.
  const clickBar = async (/** @type {number} */ p, /** @type {number} */ count) => {
    const box = await page.$eval('.diagramm-stand', (e) => e.getBoundingClientRect().toJSON());
    await page.mouse.click(box.left + 6 + (p + 0.5) * ((box.width - 12) / count), box.top + box.height / 2);
  };
  // A click on the bar at position p, then on the button that takes it: a click alone only chooses.
  const pickBar = async (/** @type {number} */ p, /** @type {number} */ count) => {
    await clickBar(p, count);
    await waitFor(`bar ${p} chosen`, () => page.$eval('.diagramm-vorhersage-nehmen',
      (b, at) => b.textContent === `Stelle ${at} nehmen`, p));
    await page.click('.diagramm-vorhersage-nehmen');
  };
  // A tap with a finger on the centre of an element.
  const tap = async (/** @type {string} */ selector) => {
    await page.$eval(selector, (e) => e.scrollIntoView({ block: 'nearest' })); // as a finger scrolls to it first
    const box = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
  };
  // Whether the bars, the question and the button named are in view, whole: inside the window, and inside
  // each box around them that scrolls (the chart's column beside the terminal).
  const inView = (/** @type {string} */ selector) => page.evaluate((/** @type {string} */ buttons) => {
    const inside = (/** @type {string} */ s) => {
      const element = /** @type {Element} */ (document.querySelector(s));
      const box = element.getBoundingClientRect();
      let clip = { top: 0, left: 0, bottom: window.innerHeight, right: window.innerWidth };
      for (let around = element.parentElement; around !== null; around = around.parentElement) {
        const overflow = getComputedStyle(around).overflowY;
        if (overflow === 'auto' || overflow === 'scroll' || overflow === 'hidden') {
          const r = around.getBoundingClientRect();
          clip = { top: Math.max(clip.top, r.top), left: Math.max(clip.left, r.left),
            bottom: Math.min(clip.bottom, r.bottom), right: Math.min(clip.right, r.right) };
        }
      }
      return box.top >= clip.top - 0.5 && box.left >= clip.left - 0.5 && box.bottom <= clip.bottom + 0.5
        && box.right <= clip.right + 0.5;
    };
    return { bars: inside('.diagramm-stand'), question: inside('.diagramm-vorhersage-text'), button: inside(buttons) };
  }, selector);
  // Tab until the focus is on an element of the class, as a learner without a mouse gets there.
  const tabTo = async (/** @type {string} */ className, times = 40) => {
    for (let i = 0; i < times; i++) {
      if (await page.evaluate((name) => /** @type {Element} */ (document.activeElement).classList.contains(name), className)) {
        return;
      }
      await page.keyboard.press('Tab');
    }
    assert.fail(`no ${className} within ${times} presses of Tab`);
  };
  const axe = () => axeViolations(page);
  // An action, and then each timer the page set meanwhile fired or cleared: what
  // the page does a moment after the action has been done.
  /**
   * @template T
   * @param {() => Promise<T>} act
   */
  const withTimers = async (act) => {
    await page.evaluate(() => {
      if (window.timersPending) {
        return;
      }
      const set = window.setTimeout.bind(window);
      const clear = window.clearTimeout.bind(window);
      window.timersSet = 0;
      window.timersPending = new Map(); // the id of each timer to come, with its number
      window.setTimeout = /** @type {typeof window.setTimeout} */ ((
        /** @type {(...args: unknown[]) => void} */ callback, /** @type {number | undefined} */ delay,
        /** @type {unknown[]} */ ...values) => {
        const id = set((/** @type {unknown[]} */ ...args) => {
          window.timersPending.delete(id);
          callback(...args);
        }, delay, ...values);
        window.timersPending.set(id, window.timersSet++);
        return id;
      });
      window.clearTimeout = /** @type {typeof window.clearTimeout} */ ((/** @type {number} */ id) => {
        window.timersPending.delete(id);
        clear(id);
      });
    });
    const from = await page.evaluate(() => window.timersSet);
    const result = await act();
    const to = await page.evaluate(() => window.timersSet);
    await waitFor('the timers the page set meanwhile', () => page.evaluate((first, end) =>
      ![...window.timersPending.values()].some((number) => number >= first && number < end), from, to));
    return result;
  };
  // Each control in view smaller than 24 by 24 CSS pixels, with its size; links within a text are not targets of
  // their own, but the links of a list of links (a nav) are.
  const smallTargets = () => page.evaluate(() => [...document.querySelectorAll('button, input, select, summary, nav a')]
    .filter((e) => e.getClientRects().length > 0 && !e.closest('[inert], .aufwaermen'))
    .map((e) => ({ e, box: e.getBoundingClientRect() }))
    .filter(({ box }) => box.width < 24 || box.height < 24)
    .map(({ e, box }) => `${e.id || e.className || e.tagName} ${box.width.toFixed(1)}x${box.height.toFixed(1)}`));
  return { current, shown, run: runToPause, afterAnswer, withTimers, clickBar, pickBar, tap, inView, tabTo, axe,
    smallTargets };
}

/** @typedef {Awaited<ReturnType<ReturnType<typeof session>['shown']>>} View */

// A case on a fresh page of this file's Chromium (or of Firefox ESR), with the mode's own helpers.
const predictCase = pageCases({
  chromium: () => chromium.browser,
  firefox: () => (firefox ??= launchFirefox()),
}, session);

// While a question is put, nothing on the page says its answer.
/**
 * @param {View} view
 * @param {string} what
 */
function assertLocked(view, what) {
  assert.deepEqual(view.chartTexts, [], `${what}: the chart's texts shown`);
  assert.equal(view.chartAnnouncement, '', `${what}: the chart's announcement`);
  assert.deepEqual(view.stepping, [], `${what}: buttons that step`);
  assert.deepEqual(view.terminal.inert, true, `${what}: the terminal not inert`);
  assert.equal(view.terminal.hidden, 'true', `${what}: the terminal not hidden from screen readers`);
  assert.match(view.terminal.cover, /^Das Terminal ist verdeckt, solange Sie vorhersagen/);
}

describe('pickmin', () => {
  predictCase('every step answered right with a click on its bar: the verdict, the printed line, the state drawn', async (s) => {
    const steps = pickminSteps(await s.run('pickmin'));
    assert.equal(steps.length, 9);
    await s.page.click('.diagramm-vorhersagen');
    for (const { s: step, row, right, line } of steps) {
      const asked = await s.shown();
      assert.equal(asked.phase, 'frage');
      assert.equal(asked.question, `Wo steht das kleinste Element ab Stelle ${step - 1}?`);
      assert.equal(asked.where, `Schritt ${step} von 9`);
      assert.equal(asked.step, String(step - 1), 'the state before the step');
      assert.ok(asked.announced.endsWith(`Schritt ${step} von 9. Wo steht das kleinste Element ab Stelle ${step - 1}?`));
      assertLocked(asked, `step ${step}`);
      const answer = () => s.afterAnswer(() => s.pickBar(right, row.length));
      const judged = step === 1 ? await s.withTimers(answer) : await answer();
      if (step === 1) {
        // The chart says its state a moment after it changed (a timer of the
        // page's): not while the next question is put.
        assertLocked(await s.shown(), 'a moment after step 1');
      }
      assert.equal(judged.verdicts.length, 1);
      assert.equal(judged.verdicts[0].urteil, 'richtig', judged.verdicts[0].text);
      assert.match(judged.verdicts[0].text, new RegExp(`^Schritt ${step} von 9: Richtig: `));
      assert.ok(judged.verdicts[0].text.includes(line), `the printed line ${JSON.stringify(line)} in ${judged.verdicts[0].text}`);
      assert.ok(judged.announced.startsWith('Richtig: '), judged.announced);
      if (step < 9) {
        assert.equal(judged.step, String(step), 'the state after the step drawn');
      }
    }
    const end = await s.shown();
    assert.equal(end.phase, 'ende');
    assert.equal(end.step, '9');
    assert.equal(end.figures, 'Richtig: 9 von 9 Antworten. Übersprungen: 0.');
    assert.deepEqual(end.missed, []);
    assert.equal(end.terminal.inert, false);
    assert.equal(end.terminal.hidden, null);
    assert.equal(end.terminal.cover, '');
    assert.notDeepEqual(end.stepping, []);
  });

  for (const browser of ['chromium', 'firefox']) {
    predictCase(`${browser}: by mouse at 1366x768: after each answer the bars, the question and the button to take it in view`, async (s) => {
      const steps = pickminSteps(await s.run('pickmin'));
      await s.page.click('.diagramm-vorhersagen');
      for (const { s: step, row, right } of steps.slice(0, 8)) {
        assert.equal((await s.shown()).where, `Schritt ${step} von 9`);
        assert.deepEqual(await s.inView('.diagramm-vorhersage-nehmen'), { bars: true, question: true, button: true },
          `before step ${step}`);
        // Step 3 a choice changed before it is taken: a wrong bar clicked first.
        if (step === 3) {
          await s.clickBar(right === 9 ? 8 : 9, row.length);
        }
        await s.afterAnswer(() => s.pickBar(right, row.length));
        assert.deepEqual(await s.inView('.diagramm-vorhersage-nehmen'), { bars: true, question: true, button: true },
          `after step ${step}`);
        const focused = await s.page.evaluate(() => document.activeElement?.className);
        assert.notEqual(focused, 'diagramm-vorhersage-beenden', 'the focus on the way out');
      }
    }, { browser, width: 1366, height: 768 });
  }

  predictCase('keyboard only, two answers wrong: the summary lists them, takes the chart there and is saved', async (s) => {
    const saved = await downloads(s.page);
    try {
      const steps = pickminSteps(await s.run('pickmin'));
      // From the bars (where a click or Tab puts the focus; Tab in the running terminal is the program's).
      await s.page.focus('.diagramm-stand');
      await s.tabTo('diagramm-vorhersagen');
      await s.page.keyboard.press('Enter');
      await s.waitFor('the first question', async () => (await s.current())?.phase === 'frage');
      assert.equal(await s.page.evaluate(() => document.activeElement?.className), 'diagramm-stand');
      const wrongAt = new Map();
      for (const { s: step, row, right, minimum } of steps) {
        // Steps 2 and 5 answered with a bar of another value than the minimum.
        const wrong = row.findIndex((v, p) => p >= step - 1 && v !== minimum);
        const pick = step === 2 || step === 5 ? wrong : right;
        if (pick !== right) {
          wrongAt.set(step, pick);
        }
        // The choice starts at the step's own position; the arrows move it.
        for (let at = step - 1; at !== pick; at += pick > at ? 1 : -1) {
          await s.page.keyboard.press(pick > at ? 'ArrowRight' : 'ArrowLeft');
        }
        const chosen = await s.page.$eval('.diagramm-stand', (e) => e.getAttribute('aria-valuetext'));
        assert.equal(chosen, `Stelle ${pick}, Wert ${row[pick]}`);
        assert.equal((await s.stand())?.schritt, String(step - 1), 'the arrows chose a bar, they did not step');
        const judged = await s.afterAnswer(() => s.page.keyboard.press('Enter'));
        assert.equal(judged.verdicts[0].urteil, pick === right ? 'richtig' : 'falsch', `step ${step}`);
      }
      assert.equal(wrongAt.size, 2);
      const end = await s.shown();
      assert.equal(end.figures, 'Richtig: 7 von 9 Antworten. Übersprungen: 0.');
      assert.deepEqual(end.missed, [2, 5].map((step) => {
        const { row, right, minimum } = steps[step - 1];
        const pick = wrongAt.get(step);
        return `Schritt ${step} von 9: Ihre Wahl Stelle ${pick} (${row[pick]}); das Programm nimmt Stelle ${right} (${minimum})`;
      }));
      // From the summary's title, by Tab: the two steps, then saving.
      assert.equal(await s.page.evaluate(() => document.activeElement?.textContent), 'Zusammenfassung');
      await s.page.keyboard.press('Tab');
      await s.page.keyboard.press('Tab');
      await s.page.keyboard.press('Enter');
      await s.waitFor('step 5 shown', async () => (await s.stand())?.schritt === '5');
      assert.equal(await s.page.evaluate(() => document.activeElement?.className), 'diagramm-stand');
      await s.tabTo('diagramm-vorhersage-speichern');
      await s.page.keyboard.press('Enter');
      const file = await saved.next('the summary');
      assert.match(file.name, /^vorhersagen-pickmin-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.txt$/);
      const text = file.bytes.toString('utf8');
      assert.ok(text.startsWith('Vorhersagen zu pickmin\n\nRichtig: 7 von 9 Antworten.\n'), text);
      for (const [step, pick] of wrongAt) {
        assert.ok(text.includes(`Schritt ${step} von 9: Wo steht das kleinste Element ab Stelle ${step - 1}?\n`
          + `Ihre Wahl Stelle ${pick} (${steps[step - 1].row[pick]}); das Programm nimmt Stelle ${steps[step - 1].right} `
          + `(${steps[step - 1].minimum}).\nFalsch. Ihre Wahl: Stelle ${pick} (${steps[step - 1].row[pick]}). `), text);
        assert.ok(text.includes(`${steps[step - 1].line}\n`), `the printed line of step ${step}`);
      }
    } finally {
      saved.remove();
    }
  });
});

describe('swapwatch', () => {
  predictCase('at 390 px, by touch alone: a tap chooses and says what, ◀ ▶ change it, the button takes it; right and wrong', async (s) => {
    // A touch screen, which puppeteer gives the page by loading it anew.
    await s.page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    await s.reload();
    const pass = firstPass(await s.run('swapwatch'));
    await s.tap('.diagramm-vorhersagen');
    await s.waitFor('the guess', async () => (await s.current())?.art === 'ganz-rechts');
    const value = pass.closing[99];
    const right = pass.start.indexOf(value);
    // A tap on a bar chooses it, and nothing is answered yet.
    const box = await s.page.$eval('.diagramm-stand', (e) => e.getBoundingClientRect().toJSON());
    const tapped = right > 50 ? 10 : 90;
    await s.page.touchscreen.tap(box.left + 6 + (tapped + 0.5) * ((box.width - 12) / 100), box.top + box.height / 2);
    const chosen = () => s.page.$eval('.diagramm-vorhersage-gewaehlt', (e) => e.textContent);
    await s.waitFor('the bar tapped chosen', async () => /^Gewählt: Stelle \d+ mit dem Wert -?\d+\.$/.test(String(await chosen())));
    const at = Number(/Stelle (\d+)/.exec(String(await chosen()))?.[1]);
    assert.ok(Math.abs(at - tapped) <= 1, `tapped ${tapped}, chosen ${at}`);
    assert.equal(await chosen(), `Gewählt: Stelle ${at} mit dem Wert ${pass.start[at]}.`);
    assert.deepEqual((await s.shown()).verdicts, [], 'a tap does not answer');
    // The values around the choice, readable.
    assert.ok((await s.page.$eval('.diagramm-vorhersage-nachbarn', (e) => e.textContent))?.includes(`${at}: ${pass.start[at]}`));
    // The buttons move it, bar by bar, to the right bar: the choice changed before it is taken.
    for (let p = at; p !== right; p += right > p ? 1 : -1) {
      await s.tap(right > p ? '.diagramm-vorhersage-rechts' : '.diagramm-vorhersage-links');
      await s.waitFor('the choice moved', async () => (await chosen())?.startsWith(`Gewählt: Stelle ${p + (right > p ? 1 : -1)} `));
    }
    assert.deepEqual(await s.smallTargets(), [], 'the targets a finger uses');
    const noted = await s.afterAnswer(() => s.tap('.diagramm-vorhersage-nehmen'));
    assert.equal(noted.verdicts[0].urteil, 'notiert');
    assert.ok(noted.verdicts[0].text.includes(`Gemerkt: ${value} (Stelle ${right})`), noted.verdicts[0].text);
    // Comparisons by touch: the first right, the second wrong.
    for (const [i, { exchanged }] of pass.comparisons.slice(0, 2).entries()) {
      const yes = i === 0 ? exchanged : !exchanged;
      const judged = await s.afterAnswer(() => s.tap(yes ? '.diagramm-vorhersage-ja' : '.diagramm-vorhersage-nein'));
      assert.equal(judged.verdicts[0].urteil, i === 0 ? 'richtig' : 'falsch', judged.verdicts[0].text);
      assert.deepEqual(await s.inView('.diagramm-vorhersage-ja'), { bars: true, question: true, button: true });
    }
  }, { width: 390, height: 844 });

  predictCase('the first pass: the guess and each comparison, Ja and Nein both right and wrong, by keys and buttons', async (s) => {
    const pass = firstPass(await s.run('swapwatch'));
    assert.equal(pass.comparisons.length, 99);
    await s.page.click('.diagramm-vorhersagen');
    const guess = await s.shown();
    assert.equal(guess.art, 'ganz-rechts');
    assert.equal(guess.question, 'Welcher Wert steht nach diesem Durchlauf ganz rechts im unsortierten Teil?');
    assertLocked(guess, 'the guess');
    assert.equal(guess.status, 'Vorhersagen läuft. swapwatch wartet, bis Sie das Vorhersagen beenden.');
    const value = pass.closing[99];
    const noted = await s.afterAnswer(() => s.pickBar(pass.start.indexOf(value), 100));
    assert.equal(noted.verdicts[0].urteil, 'notiert');
    // Wrong: the first comparison that exchanged answered Nein, the first that did not Ja.
    const firstExchanged = pass.comparisons.findIndex((c) => c.exchanged);
    const firstKept = pass.comparisons.findIndex((c) => !c.exchanged);
    // A pass whose first value is the greatest exchanges at every comparison: then one answer is wrong, not two.
    const wrongs = [firstExchanged, firstKept].filter((i) => i >= 0).length;
    for (const [i, { j, exchanged, line }] of pass.comparisons.entries()) {
      const asked = await s.shown();
      assert.equal(asked.art, 'tausch');
      assert.equal(asked.question, 'Werden die beiden getauscht?');
      assert.match(asked.where, new RegExp(`^Durchlauf 1, Vergleich ${j + 1} von 99: Stellen ${j} und ${j + 1} `));
      assertLocked(asked, `comparison ${j}`);
      const wrong = i === firstExchanged || i === firstKept;
      const yes = wrong ? !exchanged : exchanged;
      const judged = await s.afterAnswer(() => (i % 2 === 0
        ? s.page.keyboard.press(yes ? 'j' : 'n')
        : s.page.click(yes ? '.diagramm-vorhersage-ja' : '.diagramm-vorhersage-nein')));
      assert.equal(judged.verdicts[0].urteil, wrong ? 'falsch' : 'richtig', `comparison ${j}: ${judged.verdicts[0].text}`);
      assert.ok(judged.verdicts[0].text.includes(line), `the printed line ${line}`);
    }
    const end = await s.shown();
    assert.equal(end.phase, 'ende');
    // The guess judged by the closing row, with it.
    const closing = end.verdicts.find((v) => v.text.startsWith('Durchlauf 1 von 99, vor dem ersten Vergleich'));
    assert.equal(closing?.urteil, 'richtig');
    assert.ok(closing.text.includes('1. Durchlauf beendet:'));
    assert.equal(end.figures, `Richtig: ${100 - wrongs} von 100 Antworten. Übersprungen: 0.`);
    assert.deepEqual(end.missed.length, wrongs);
    assert.equal(end.terminal.inert, false);
    assert.match(end.status, /^swapwatch wartet auf Ihre Eingabe/);
    // The next pass: the questions, and the cover, again.
    await s.page.click('.diagramm-vorhersage-zusammenfassung .diagramm-vorhersage-durchlauf');
    const second = await s.shown();
    assert.equal(second.art, 'ganz-rechts');
    assert.match(second.where, /^Durchlauf 2 von 99/);
    assertLocked(second, 'the second pass');
  });

  predictCase('a wrong sort\'s output: the printed line answers, not the values', async (s) => {
    const output = readFileSync(join(data, 'swapwatch_falsch.out'), 'latin1');
    const pass = firstPass(output);
    const last = pass.comparisons[pass.comparisons.length - 1];
    // The values 97 and 100 were in order; the program printed them exchanged.
    assert.match(last.line, /: \(98 <=> 99\):\t100 <=> 97$/);
    assert.equal(last.exchanged, true);
    await s.page.evaluate((text) => {
      const send = (/** @type {string} */ type, /** @type {object} */ detail) =>
        document.dispatchEvent(new CustomEvent(type, { detail }));
      send('algodemos-start', { program: 'swapwatch' });
      send('algodemos-ausgabe', { program: 'swapwatch', bytes: new TextEncoder().encode(text) });
      send('algodemos-ende', { program: 'swapwatch', status: 0, interrupted: false });
    }, output);
    await s.waitFor('the chart', async () => (await s.stand())?.fertig === 'ja');
    await s.page.click('.diagramm-vorhersagen');
    for (let i = 0; i < 99; i++) {
      await s.page.click('.diagramm-vorhersage-ueberspringen');
    }
    const asked = await s.shown();
    assert.match(asked.where, /^Durchlauf 1, Vergleich 99 von 99: Stellen 98 und 99 mit 97 und 100$/);
    const judged = await s.afterAnswer(() => s.page.click('.diagramm-vorhersage-ja'));
    assert.equal(judged.verdicts[0].urteil, 'richtig', judged.verdicts[0].text);
  });
});

describe('the mode on the page', () => {
  predictCase('it asks only about what is printed: it waits for the line that answers, then asks', async (s) => {
    const output = readFileSync(join(data, 'pickmin_abbruch.out'), 'latin1');
    // The first row and step 1's search with the empty line after it; then the row that answers it; then the rest.
    const cut = output.indexOf('\n\n', output.indexOf('Minimum 1')) + 2;
    const pieces = [output.slice(0, cut), output.slice(cut, output.indexOf('Minimum 2')), output.slice(output.indexOf('Minimum 2'))];
    /**
     * @param {string} type
     * @param {{program: string, bytes?: string, status?: number, interrupted?: boolean}} detail
     */
    const send = (type, detail) => s.page.evaluate((t, d) => {
      document.dispatchEvent(new CustomEvent(t, { detail: { ...d, bytes: d.bytes && new TextEncoder().encode(d.bytes) } }));
    }, type, detail);
    await send('algodemos-start', { program: 'pickmin' });
    await send('algodemos-ausgabe', { program: 'pickmin', bytes: pieces[0] });
    await s.waitFor('the button', () => s.page.$eval('.diagramm-vorhersagen', (b) => !/** @type {HTMLButtonElement} */ (b).disabled));
    await s.page.click('.diagramm-vorhersagen');
    const waiting = await s.shown();
    assert.equal(waiting.phase, 'warten');
    assert.equal(waiting.question, '');
    assertLocked(waiting, 'waiting');
    assert.deepEqual(await s.axe(), [], 'waiting');
    await send('algodemos-ausgabe', { program: 'pickmin', bytes: pieces[1] });
    await s.waitFor('the question', async () => (await s.shown()).phase === 'frage');
    assert.equal((await s.shown()).question, 'Wo steht das kleinste Element ab Stelle 0?');
    await s.afterAnswer(() => s.page.click('.diagramm-vorhersage-ueberspringen'));
    // The run cut short after step 4's search (Ctrl-C): questions up to step 3, then the end.
    await send('algodemos-ausgabe', { program: 'pickmin', bytes: pieces[2] });
    await send('algodemos-ende', { program: 'pickmin', status: 130, interrupted: true });
    await s.waitFor('the rest read', async () => (await s.shown()).phase !== 'warten');
    const wheres = [];
    while ((await s.shown()).phase === 'frage') {
      wheres.push((await s.shown()).where);
      await s.afterAnswer(() => s.page.click('.diagramm-vorhersage-ueberspringen'));
    }
    assert.deepEqual(wheres, ['Schritt 2 von 9', 'Schritt 3 von 9']);
    assert.equal((await s.shown()).figures, 'Richtig: 0 von 0 Antworten. Übersprungen: 3.');
  }, { url: () => `${chromium.origin}/` });

  for (const [where, url] of /** @type {[string, () => string][]} */ ([
    ['file://', () => `${pageUrl}?programm=pickmin&vorhersage=1`],
    ['the server', () => `${chromium.origin}/?programm=pickmin&vorhersage=1`]])) {
    predictCase(`a teacher's link from ${where} starts pickmin with the mode on`, async (s) => {
      await s.waitFor('the first question', async () => (await s.current())?.phase === 'frage');
      const asked = await s.shown();
      assert.equal(asked.question, 'Wo steht das kleinste Element ab Stelle 0?');
      assertLocked(asked, 'the link');
      assert.equal(await s.page.evaluate(() => document.activeElement?.className), 'diagramm-stand',
        'the focus left the covered terminal for the bars');
      assert.equal(await s.page.$eval('.diagramm-ansicht', (chart) => /** @type {HTMLElement} */ (chart).dataset.programm),
        'pickmin');
      await s.page.click('.diagramm-vorhersage-beenden');
      const left = await s.shown();
      assert.equal(left.phase, 'ende');
      assert.equal(left.figures, 'Richtig: 0 von 0 Antworten. Übersprungen: 0.');
      assert.equal(left.terminal.inert, false);
      // A run started by hand is not in the mode.
      await s.run('pickmin');
      assert.equal((await s.shown()).phase, 'aus');
      // A new run while the mode runs takes the cover away with the old chart.
      await s.page.click('.diagramm-vorhersagen');
      assert.equal((await s.shown()).terminal.inert, true);
      await s.run('swapwatch');
      assert.deepEqual((await s.shown()).terminal, { inert: false, hidden: null, cover: '' });
    }, { url });
  }

  for (const [browser, width, height] of /** @type {const} */ ([['chromium', 1366, 768], ['chromium', 390, 844],
    ['firefox', 1366, 768], ['firefox', 390, 844]])) {
    predictCase(`${browser}: at ${width}x${height} every target is 24 CSS pixels or more, on the page, in the mode and its summary`, async (s) => {
      assert.deepEqual(await s.smallTargets(), [], 'the page');
      await s.run('swapwatch');
      assert.deepEqual(await s.smallTargets(), [], 'the chart');
      await s.page.click('.diagramm-vorhersagen');
      assert.deepEqual(await s.smallTargets(), [], 'the guess');
      await s.page.click('.diagramm-vorhersage-beenden');
      assert.deepEqual(await s.smallTargets(), [], 'the summary');
    }, { browser, width, height });
  }

  predictCase('axe-core finds no violation in any state of the mode; the picture for the README', async (s) => {
    await s.run('swapwatch');
    assert.deepEqual(await s.axe(), [], 'offered');
    await s.page.click('.diagramm-vorhersagen');
    assert.deepEqual(await s.axe(), [], 'the guess');
    await s.afterAnswer(() => s.pickBar(3, 100));
    assert.deepEqual(await s.axe(), [], 'a comparison');
    await s.afterAnswer(() => s.page.keyboard.press('j'));
    await s.afterAnswer(() => s.page.keyboard.press('n'));
    assert.deepEqual(await s.axe(), [], 'verdicts');
    await s.page.click('.diagramm-vorhersage-beenden');
    assert.deepEqual(await s.axe(), [], 'the summary');
    await s.run('pickmin');
    await s.page.click('.diagramm-vorhersagen');
    await s.afterAnswer(() => s.pickBar(1, 10));
    await s.afterAnswer(() => s.pickBar(2, 10));
    assert.deepEqual(await s.axe(), [], 'pickmin');
    await s.page.focus('.diagramm-stand');
    await s.page.keyboard.press('ArrowRight');
    await s.page.keyboard.press('ArrowRight');
    await settled(s.page); // the choice drawn for the picture
    await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, 'vorhersage.png')) });
  }, { url: () => `${chromium.origin}/`, height: 1000 });
});

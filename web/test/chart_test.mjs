// The chart beside the terminal in a real browser, as named cases: Chromium with
// a window under an Xvfb of its own, the page from file:// (served by web/serve
// where axe-core reads the style sheets). What the chart shows is checked against
// the terminal's own buffer, never against the parser. Every case fails on any
// error the page logs and on any request that leaves the site.
// Usage: node --test chart_test.mjs, with ALGODEMOS_SITE, ALGODEMOS_SERVE and
// ALGODEMOS_SHOTS (a folder for the screenshots) set.
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { axeViolations, downloads, fileChromium, idleWorkDone, pageCases, screenLine, shots } from './browser_support.mjs';

// The cost case collects the last run's garbage before each run.
const chromium = fileChromium(['--js-flags=--expose-gc']);

// A number row as the terminal shows it (TABs as blanks), or null.
/** @param {string | undefined} line */
function screenRow(line) {
  const words = (line ?? '').trim().split(/ +/);
  return words.length > 0 && words.every((word) => /^(0|-?[1-9][0-9]*)$/.test(word)) ? words.map(Number) : null;
}

// A case on a fresh page of this file's Chromium, with the chart's own keys.
const chartCase = pageCases({ chromium: () => chromium.browser }, ({ page, waitFor, lines, run, stand }) => ({
  // A sorting program run to its closing pause, its chart complete and in focus; the terminal's lines.
  run: async (/** @type {string} */ name) => {
    await run(name);
    await page.focus('.diagramm-stand');
    return lines();
  },
  // A key on the focused chart, and the state it leads to drawn.
  chartKey: async (/** @type {import('puppeteer-core').KeyInput} */ name, /** @type {number} */ step) => {
    await page.keyboard.press(name);
    await waitFor(`step ${step} after ${name}`, async () => (await stand())?.schritt === String(step));
    return /** @type {Record<string, string>} */ (await stand());
  },
  end: async (/** @type {string} */ name) => {
    await page.focus('.xterm-helper-textarea');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await waitFor(`${name} to end`, () => page.evaluate(() => window.algodemos.exitStatus !== null));
  },
}));

describe('what the chart shows is what the terminal shows', () => {
  chartCase('pickmin: after each step the row the terminal shows for it, and the two positions it changed', async (s) => {
    const screen = await s.run('pickmin');
    assert.deepEqual(await s.chartKey('Home', 0).then((state) => state.werte.split(' ').map(Number)), screenRow(screen[0]));
    for (let step = 1; step <= 9; step++) {
      const state = await s.chartKey('ArrowRight', step);
      const rowBefore = screenRow(screen[step === 1 ? 0 : 4 + 5 * (step - 2)]);
      const rowAfter = screenRow(screen[4 + 5 * (step - 1)]);
      assert.ok(rowBefore && rowAfter, `the rows around step ${step}`);
      assert.deepEqual(state.werte.split(' ').map(Number), rowAfter, `step ${step}`);
      // The trace line of the step, shown beside the chart as printed.
      assert.equal(state.zeile, String(3 + 5 * (step - 1)));
      assert.match(screen[Number(state.zeile) - 1], new RegExp(`^Minimum ${step}: `));
      assert.equal(screenLine(await s.page.$eval('.diagramm-zeile', (pre) => pre.textContent)), screen[Number(state.zeile) - 1]);
      const changed = rowAfter.map((v, i) => (v === rowBefore[i] ? -1 : i)).filter((i) => i >= 0);
      assert.equal(state.stellen, `${step - 1} ${changed.length === 2 ? changed[1] : step - 1}`, `step ${step}`);
      assert.equal(state.getauscht, changed.length === 2 ? 'ja' : 'nein');
      assert.equal(state.endgueltig, `0 ${step === 9 ? 10 : step}`);
    }
    // The program's pause reads two keys; what they echo is no output of the program.
    await s.end('pickmin');
    assert.equal(await s.error(), null);
    assert.equal((await s.stand())?.fertig, 'ja');
  });

  chartCase('swapwatch: the end of each pass is its footer row; the keys go back and forth through the same states', async (s) => {
    const screen = await s.run('swapwatch');
    const footers = new Map();
    screen.forEach((line, i) => {
      const footer = /^([0-9]+)\. Durchlauf beendet: +(.*)$/.exec(line);
      if (footer) {
        footers.set(Number(footer[1]), { line: i + 1, values: screenRow(footer[2]) });
      }
    });
    assert.equal(footers.size, 99);
    const endOf = (/** @type {number} */ pass) => pass * 100 - (pass * (pass + 1)) / 2;
    // A comparison's state holds the two values its line prints, at its two positions.
    const comparison = (/** @type {Record<string, string>} */ state) => {
      const printed = /^\(([0-9]+) <=> ([0-9]+)\): +([0-9]+) <=> ([0-9]+)$/.exec(screen[Number(state.zeile) - 1]);
      assert.ok(printed, `line ${state.zeile}: ${screen[Number(state.zeile) - 1]}`);
      const values = state.werte.split(' ').map(Number);
      assert.equal(state.stellen, `${printed[1]} ${printed[2]}`);
      assert.deepEqual([values[Number(printed[1])], values[Number(printed[2])]], [Number(printed[3]), Number(printed[4])]);
    };
    const seen = new Map();
    seen.set(0, await s.chartKey('Home', 0));
    assert.deepEqual(seen.get(0).werte.split(' ').map(Number), screenRow(screen[0]));
    for (let pass = 1; pass <= 3; pass++) {
      const state = await s.chartKey('PageUp', endOf(pass));
      assert.deepEqual(state.werte.split(' ').map(Number), footers.get(pass).values, `pass ${pass}`);
      assert.equal(state.bestaetigt, String(footers.get(pass).line));
      assert.equal(state.endgueltig, `${100 - pass} 100`);
      comparison(state);
      seen.set(endOf(pass), state);
    }
    for (let k = endOf(3) + 1; k <= endOf(3) + 6; k++) {
      const state = await s.chartKey('ArrowRight', k);
      comparison(state);
      seen.set(k, state);
    }
    for (let k = endOf(3) + 5; k >= endOf(3); k--) {
      assert.deepEqual(await s.chartKey('ArrowLeft', k), seen.get(k), `back to ${k}`);
    }
    for (const pass of [2, 1]) {
      assert.deepEqual(await s.chartKey('PageDown', endOf(pass)), seen.get(endOf(pass)), `back to pass ${pass}`);
    }
    assert.deepEqual(await s.chartKey('PageDown', 0), seen.get(0));
    const last = await s.chartKey('End', 4950);
    assert.deepEqual(last.werte.split(' ').map(Number), footers.get(99).values);
    assert.equal(last.endgueltig, '0 100');
    const beforeLast = await s.chartKey('PageDown', endOf(98));
    assert.deepEqual(beforeLast.werte.split(' ').map(Number), footers.get(98).values);
    assert.deepEqual(await s.chartKey('Home', 0), seen.get(0));
  });

  // The lines of the echo and of the sorted row of each run, as the terminal shows them.
  for (const [name, rows] of /** @type {[string, number[]][]} */ ([['twinrun', [0, 1, 12, 14]], ['swapclock', [0, 1]]])) {
    chartCase(`${name}: the echo and the sorted row of ${rows.length === 4 ? 'each of its two runs' : 'its run'}`, async (s) => {
      const screen = await s.run(name);
      for (let k = 0; k < rows.length; k++) {
        const state = await s.chartKey(k === 0 ? 'Home' : 'ArrowRight', k);
        assert.deepEqual(state.werte.split(' ').map(Number), screenRow(screen[rows[k]]), `state ${k}`);
        assert.equal(state.zeile, String(rows[k] + 1));
      }
      assert.equal((await s.stand())?.schritte, String(rows.length));
      await s.end(name);
      assert.equal(await s.error(), null);
    });
  }

  chartCase('the chart reads only what the writes carry, however they split it; a run without one has none', async (s) => {
    // A trace that no sort prints (its comparisons put the greater value first),
    // in pieces that cut lines and numbers, handed on as page.js hands on writes.
    const trace = '3\t1\t2\t\n\n(0 <=> 1):\t3 <=> 1\n(1 <=> 2):\t2 <=> 1\n\n\n1. Durchlauf beendet:\t3\t2\t1\t\n\n'
      + '(0 <=> 1):\t3 <=> 2\n\n\n2. Durchlauf beendet:\t3\t2\t1\t\n\n5\n7:1000\n\n\nBenoetigte Zeit: 0.002 Sekunden\n\n'
      + 'Benoetigte Zeit: 0 Sekunden';
    const states = await s.page.evaluate(async (text) => {
      const send = (/** @type {string} */ type, /** @type {object} */ detail) =>
        document.dispatchEvent(new CustomEvent(type, { detail }));
      send('algodemos-start', { program: 'swapwatch' });
      const bytes = new TextEncoder().encode(text);
      for (let at = 0, size = 1; at < bytes.length; at += size, size = size % 7 + 1) {
        send('algodemos-ausgabe', { program: 'swapwatch', bytes: bytes.slice(at, at + size) });
      }
      send('algodemos-ausgabe', { program: 'pickmin', bytes: new TextEncoder().encode('\nnot this run\n') });
      send('algodemos-ende', { program: 'swapwatch', status: 0, interrupted: false });
      const chart = /** @type {NonNullable<ReturnType<AlgodemosHook['chart']>>} */ (window.algodemos.chart());
      const all = [];
      for (let k = 0; k < 4; k++) {
        chart.goTo(k);
        all.push(/** @type {HTMLElement} */ (document.querySelector('.diagramm-stand')).dataset.werte);
      }
      return { all, done: chart.trace.done, error: chart.element.dataset.fehler ?? null };
    }, trace);
    assert.deepEqual(states, { all: ['3 1 2', '3 1 2', '3 2 1', '3 2 1'], done: true, error: null });
    // The same run's bytes written again to the terminal alone reach no chart.
    await s.page.evaluate(() => window.algodemos.terminal.write('(0 <=> 1):\t1 <=> 3\n'));
    assert.equal((await s.stand())?.schritte, '4');
    // primehunt has no chart; a new run of a sorting program replaces the old chart.
    await s.page.click('#start-primehunt');
    await s.waitFor('the chart gone', () => s.page.evaluate(() =>
      /** @type {HTMLElement} */ (document.getElementById('diagramm')).childElementCount === 0));
    await s.run('pickmin');
    await s.run('swapclock');
    assert.equal(await s.page.evaluate(() => document.querySelectorAll('.diagramm-ansicht').length), 1);
    assert.equal(await s.page.$eval('.diagramm-ansicht', (chart) => /** @type {HTMLElement} */ (chart).dataset.programm),
      'swapclock');
  });
});

describe('the chart on the page', () => {
  for (const [width, height] of [[1366, 657], [1280, 800], [390, 844]]) {
    chartCase(`at ${width}x${height} the chart is ${width > 800 ? 'beside' : 'below'} the terminal, and nothing scrolls sideways`, async (s) => {
      await s.run('swapwatch');
      await s.chartKey('PageUp', 99);
      await s.chartKey('ArrowRight', 100);
      const fit = await s.page.evaluate(() => {
        const box = (/** @type {string} */ selector) =>
          /** @type {Element} */ (document.querySelector(selector)).getBoundingClientRect().toJSON();
        const inner = /** @type {Element} */ (document.querySelector('.xterm-viewport'));
        return {
          sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          downwards: document.documentElement.scrollHeight - document.documentElement.clientHeight,
          terminal: box('#terminal'), chart: box('#diagramm'), screen: box('.xterm-screen'),
          scrollbarLeft: inner.getBoundingClientRect().left + inner.clientWidth, windowWidth: window.innerWidth,
          canvas: box('.diagramm-bild'), cols: window.algodemos.terminal.cols,
        };
      });
      const facts = JSON.stringify(fit);
      assert.equal(fit.sideways, 0, `the page scrolls sideways: ${facts}`);
      assert.ok(fit.chart.right <= fit.windowWidth, facts);
      assert.ok(fit.screen.right <= fit.scrollbarLeft + 0.5, `text under the scrollbar: ${facts}`);
      assert.ok(fit.canvas.width > 200 && fit.canvas.height > 100, facts);
      if (width > 800) {
        assert.ok(fit.chart.left >= fit.terminal.right, `not beside: ${facts}`);
        assert.equal(fit.downwards, 0, `the page scrolls downwards: ${facts}`);
      } else {
        assert.ok(fit.chart.top >= fit.terminal.bottom, `not below: ${facts}`);
      }
      // For the picture: a comparison that exchanged, in the middle of a pass.
      await s.page.evaluate(() => {
        const chart = /** @type {NonNullable<ReturnType<AlgodemosHook['chart']>>} */ (window.algodemos.chart());
        chart.goTo(chart.trace.steps.findIndex((step, k) => k > 1700 && step.exchanged && step.positions[0] > 30));
      });
      await s.waitFor('the picture drawn', () => s.page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
      })));
      await s.page.screenshot({ path: /** @type {`${string}.png`} */ (join(shots, `chart-${width}x${height}.png`)) });
      await s.end('swapwatch');
    }, { width, height });
  }

  chartCase('axe-core finds no violation with the chart shown, stepped and failed', async (s) => {
    const violations = () => axeViolations(s.page);
    await s.run('pickmin');
    await s.chartKey('ArrowRight', 1);
    assert.deepEqual(await violations(), []);
    await s.run('swapwatch');
    await s.chartKey('PageUp', 99);
    await s.chartKey('ArrowRight', 100);
    assert.deepEqual(await violations(), []);
    // Ctrl-C in the middle of a run: the chart says in words where its reading stopped.
    // Ctrl-C as the page takes in the program's first write, so that the run ends
    // with its output cut short however fast the worker writes the rest. Started
    // by the mouse: a script's click within a second of the last run's end starts nothing.
    // The run's worker may be a spare the page made at any time before: the hook
    // goes in where the run starts to listen to it, before the page's listener.
    await s.page.evaluate(() => {
      const listen = Worker.prototype.addEventListener;
      /** @this {Worker} @param {string} type @param {EventListener} listener @param {AddEventListenerOptions} [options] */
      Worker.prototype.addEventListener = function (type, listener, options) {
        if (type === 'message') {
          Worker.prototype.addEventListener = listen;
          listen.call(this, 'message', (event) => {
            if (/** @type {MessageEvent} */ (event).data.kind === 'write') {
              window.algodemos.terminal.input('\x03', true);
            }
          }, { once: true });
        }
        return listen.call(this, type, listener, options);
      };
    });
    await s.page.click('#start-swapwatch');
    // The chart comes in a task of its own after the click.
    await s.waitFor('the message', () => s.page.evaluate(() =>
      /** @type {HTMLElement | null} */ (document.querySelector('.diagramm-fehler'))?.hidden === false));
    assert.match(await s.page.$eval('.diagramm-fehler', (p) => String(p.textContent)), /^Die Grafik hält an: Die Ausgabe endet/);
    assert.deepEqual(await violations(), []);
  }, { url: () => `${chromium.origin}/` }); // axe reads the style sheets, which file:// does not allow

  chartCase('in the dark scheme the chart is dark, and axe-core finds no violation', async (s) => {
    const violations = () => axeViolations(s.page);
    // The colour of the bars' background, drawn at the next frame.
    const background = async () => {
      await s.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      return s.page.$eval('.diagramm-bild', (canvas) =>
        [.../** @type {CanvasRenderingContext2D} */ (/** @type {HTMLCanvasElement} */ (canvas).getContext('2d'))
          .getImageData(0, 0, 1, 1).data]);
    };
    await s.run('swapwatch');
    await s.chartKey('PageUp', 99);
    assert.deepEqual(await background(), [255, 255, 255, 255]);
    await s.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    assert.deepEqual(await background(), [0x16, 0x16, 0x16, 255]);
    assert.deepEqual(await violations(), []);
    await s.run('pickmin');
    await s.chartKey('ArrowRight', 1);
    assert.deepEqual(await violations(), []);
  }, { url: () => `${chromium.origin}/` });

  chartCase('pickmin: one final position is said as one', async (s) => {
    await s.run('pickmin');
    await s.chartKey('ArrowRight', 1);
    const said = () => s.page.$eval('.diagramm-ansage', (e) => e.textContent ?? '');
    await s.waitFor('the state said', async () => (await said()).includes('Endgültig'));
    assert.match(await said(), / Endgültig: Stelle 0\.( |$)/);
  });

  // The texts of an SVG, each element's text unescaped and blanks run together.
  const svgTexts = (/** @type {string} */ svg) => [...svg.matchAll(/<text [^>]*>([^<]*)<\/text>/g)]
    .map((m) => m[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&'));
  const blanks = (/** @type {string} */ text) => text.replace(/\s+/g, ' ').trim();
  for (const [name, keyName, step, last] of /** @type {[string, import('puppeteer-core').KeyInput, number, number][]} */ (
    [['swapwatch', 'PageUp', 99, 4950], ['twinrun', 'End', 3, 3]])) {
    chartCase(`${name}: the picture is saved 1600 pixels wide as a PNG and as an SVG, with the whole caption and the legend`, async (s) => {
      const files = await downloads(s.page);
      try {
        await s.run(name);
        const state = await s.chartKey(keyName, step);
        const saved = async (/** @type {string} */ button, /** @type {string} */ ending) => {
          await s.page.click(button);
          const { name: file, bytes } = await files.next(`the ${ending} file`);
          assert.match(file, new RegExp(`^${name}-schritt-${step}-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\${ending}$`));
          return bytes;
        };
        const png = await saved('.diagramm-speichern', '.png');
        assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        assert.ok(png.readUInt32BE(16) >= 1600, `${png.readUInt32BE(16)} pixels wide`);
        const svg = (await saved('.diagramm-speichern-svg', '.svg')).toString('utf8');
        const size = /<svg [^>]*width="(\d+)" height="(\d+)"/.exec(svg);
        assert.ok(size, 'the SVG has no size');
        assert.deepEqual([Number(size[1]), Number(size[2])], [png.readUInt32BE(16), png.readUInt32BE(20)]);
        // The caption as the page shows it: the state in words, and the line the program printed for it, whole.
        const shown = await s.page.evaluate(() => ({
          position: /** @type {string} */ (/** @type {Element} */ (document.querySelector('.diagramm-position')).textContent),
          line: /** @type {string} */ (/** @type {Element} */ (document.querySelector('.diagramm-zeile')).textContent),
        }));
        // The bars' own labels first, then the caption, then the legend: a swatch beside each mark's symbol and name.
        const texts = svgTexts(svg);
        const swatches = [...svg.matchAll(/<rect x="[^"]+" y="[^"]+" width="26" height="26" fill="(#[0-9a-f]{6})"\/>/g)].map((m) => m[1]);
        const from = texts.indexOf(`${name}, Schritt ${step} von ${last}`);
        assert.ok(from > 0, texts.join('|'));
        const caption = blanks(texts.slice(from, -swatches.length).join(' '));
        assert.ok(caption.includes(blanks(shown.position)), `${shown.position} in ${caption}`);
        assert.ok(caption.includes(`Gedruckte Zeile ${state.zeile}: ${blanks(shown.line)}`), caption);
        // The bars too narrow to carry their values: the row in the caption, each value once.
        const row = new RegExp(`Werte an den Stellen 0 bis (\\d+): ((?:-?\\d+ ?)+)`).exec(caption);
        assert.ok(row, caption);
        assert.equal(row[2].trim().split(' ').length, Number(row[1]) + 1);
        const legend = texts.slice(-swatches.length);
        const fills = (/** @type {string} */ colour) => svg.split(`fill="${colour}"/>`).length - 1;
        if (name === 'swapwatch') {
          assert.deepEqual(legend, ['▮  Wert (die Höhe des Balkens)', '▲ △  verglichene Stellen', '⇄ ▲  getauscht',
            '= △  nicht getauscht', '⊔  endgültig (die Klammer darunter)']);
          const highlight = swatches[state.getauscht === 'ja' ? 2 : 3];
          assert.equal(fills(highlight), 3, 'the two compared bars and the swatch');
          const [first, end] = state.endgueltig.split(' ').map(Number);
          const finalBars = end - first - state.stellen.split(' ').map(Number).filter((p) => p >= first && p < end).length;
          assert.equal(fills(swatches[4]), finalBars + 1, 'the final bars not compared, and the swatch');
        } else {
          assert.deepEqual(legend, ['▮  Wert (die Höhe des Balkens)', '⊔  sortiert (die Klammer darunter)']);
          assert.equal(fills(swatches[1]), 1000 + 1, 'the sorted row and the swatch');
        }
        assert.equal(new Set(swatches).size, swatches.length);
      } finally {
        files.remove();
      }
    });
  }

  chartCase('the Tempo slider says its value in words, in the unit chosen', async (s) => {
    await s.run('swapwatch');
    const said = () => s.page.$eval('.diagramm-tempo', (slider) => [slider.getAttribute('aria-valuetext'),
      /** @type {Element} */ (/** @type {Element} */ (slider.parentElement).querySelector('output')).textContent]);
    const heard = [await said()];
    await s.page.select('.diagramm-einheit', 'durchlaeufe');
    heard.push(await said());
    await s.page.focus('.diagramm-tempo');
    await s.page.keyboard.press('End');
    heard.push(await said());
    await s.page.keyboard.press('Home');
    heard.push(await said());
    assert.deepEqual(heard.map(([valuetext]) => valuetext),
      ['50 Schritte je Sekunde', '50 Durchläufe je Sekunde', '200 Durchläufe je Sekunde', '1 Durchlauf je Sekunde']);
    assert.ok(heard.every(([valuetext, output]) => valuetext === output));
  });

  chartCase('the labels follow the browser\'s text size and the page\'s factor', async (s) => {
    await s.run('pickmin');
    const font = async () => {
      await s.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      return s.page.$eval('.diagramm-bild', (canvas) =>
        /** @type {CanvasRenderingContext2D} */ (/** @type {HTMLCanvasElement} */ (canvas).getContext('2d')).font);
    };
    const ratio = await s.page.evaluate(() => window.devicePixelRatio);
    const sizes = [await font()];
    const factor = (/** @type {number} */ value) => s.page.evaluate((f) => {
      document.documentElement.style.setProperty('--textgroesse', String(f));
      document.dispatchEvent(new CustomEvent('algodemos-textgroesse', { detail: { factor: f } }));
    }, value);
    await factor(1.5);
    sizes.push(await font());
    // The browser's own text size of 20 px, as its settings set it.
    const client = await s.page.createCDPSession();
    await client.send('Page.setFontSizes', { fontSizes: { standard: 20 } });
    sizes.push(await font());
    // The bars' stand is as high as the window lets it be by now: only the event redraws.
    await factor(2);
    sizes.push(await font());
    assert.deepEqual(sizes, [12, 18, 22.5, 30].map((px) => `${Math.round(px * ratio)}px sans-serif`));
    await s.end('pickmin');
  });

  chartCase('with reduced motion, playing shows where it has got once a second', async (s) => {
    await s.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await s.run('swapwatch');
    await s.chartKey('Home', 0);
    // Played until it has shown three states after the first (or has ended, which
    // only a fault does this soon), the time it took in frames.
    const { shown, elapsed } = await s.page.evaluate(() => new Promise((
      /** @type {(played: {shown: number[], elapsed: number}) => void} */ resolve) => {
      const speed = /** @type {HTMLInputElement} */ (document.querySelector('.diagramm-tempo'));
      speed.value = speed.max;
      speed.dispatchEvent(new Event('input'));
      const stand = /** @type {HTMLElement} */ (document.querySelector('.diagramm-stand'));
      const play = /** @type {HTMLElement} */ (document.querySelector('.diagramm-abspielen'));
      const steps = [0];
      let start = 0;
      const frame = (/** @type {number} */ time) => {
        start ||= time;
        const step = Number(stand.dataset.schritt);
        if (steps.at(-1) !== step) {
          steps.push(step);
        }
        const playing = play.getAttribute('aria-pressed') === 'true';
        if (steps.length < 4 && playing) {
          requestAnimationFrame(frame);
        } else {
          if (playing) {
            play.click();
          }
          resolve({ shown: steps, elapsed: time - start });
        }
      };
      play.click();
      requestAnimationFrame(frame);
    }));
    // The first step at once, then at most one state a second, each a jump of many
    // steps. A slow machine only makes the seconds longer.
    assert.ok(shown.length === 4 && shown.length <= Math.floor(elapsed / 1000) + 2, `${shown.join(' ')} in ${elapsed} ms`);
    assert.ok(shown[shown.length - 1] - shown[shown.length - 2] >= 50, shown.join(' '));
  });

  chartCase('the buttons step as the keys do, and those that cannot step are disabled', async (s) => {
    await s.run('pickmin');
    const disabled = () => s.page.$$eval('.diagramm-steuerung button:disabled', (buttons) => buttons.map((b) => b.className));
    const click = async (/** @type {string} */ button, /** @type {number} */ step) => {
      await s.page.click(button);
      await s.waitFor(`step ${step} after ${button}`, async () => (await s.stand())?.schritt === String(step));
      return disabled();
    };
    /** @type {[string, number, string[]][]} */
    const shown = [];
    for (const [button, step] of /** @type {[string, number][]} */ ([['.diagramm-ende', 9], ['.diagramm-zurueck', 8],
      ['.diagramm-anfang', 0], ['.diagramm-weiter', 1], ['.diagramm-weiter', 2], ['.diagramm-zurueck', 1]])) {
      shown.push([button, step, await click(button, step)]);
    }
    assert.deepEqual(shown.map(([button, step, off]) => `${button} ${step}: ${off.join(' ')}`), [
      '.diagramm-ende 9: diagramm-weiter diagramm-ende',
      '.diagramm-zurueck 8: ',
      '.diagramm-anfang 0: diagramm-anfang diagramm-zurueck',
      '.diagramm-weiter 1: ',
      '.diagramm-weiter 2: ',
      '.diagramm-zurueck 1: ',
    ]);
    await s.end('pickmin');
  });

  chartCase('a chart that goes, while it plays, leaves no observer of its elements behind', async (s) => {
    // Every observer the page makes from now on, with what it observes.
    await s.page.evaluate(() => {
      window.observed = new Map();
      window.ResizeObserver = class extends window.ResizeObserver {
        /**
         * @param {Element} target
         * @param {ResizeObserverOptions} [options]
         */
        observe(target, options) {
          window.observed.set(target, this);
          super.observe(target, options);
        }
        /** @param {Element} target */
        unobserve(target) {
          window.observed.delete(target);
          super.unobserve(target);
        }
        disconnect() {
          for (const [target, observer] of window.observed) {
            if (observer === this) {
              window.observed.delete(target);
            }
          }
          super.disconnect();
        }
      };
    });
    const left = () => s.page.evaluate(() => [...window.observed.keys()].filter((target) => !target.isConnected)
      .map((target) => target.className));
    await s.run('swapwatch');
    await s.page.click('.diagramm-abspielen');
    await s.run('pickmin');
    assert.deepEqual(await left(), []);
    await s.page.click('#start-primehunt');
    await s.waitFor('the chart gone', () => s.page.evaluate(() =>
      /** @type {HTMLElement} */ (document.getElementById('diagramm')).childElementCount === 0));
    assert.deepEqual(await left(), []);
  });

  // The same going seen in the frames: a player or a drawing left behind by the
  // chart that went would ask for the next frame in each of them.
  chartCase('a chart that goes while it plays asks for no frame once it has gone', async (s) => {
    await s.page.evaluate(() => {
      window.chartFrames = 0;
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (/** @type {FrameRequestCallback} */ callback) => {
        if (/\/chart\.js:/.test(new Error().stack ?? '')) {
          window.chartFrames++;
        }
        return request(callback);
      };
    });
    await s.run('swapwatch');
    await s.page.click('.diagramm-abspielen');
    await s.waitFor('the chart to play', () => s.page.evaluate(() => window.chartFrames > 2));
    await s.page.click('#start-primehunt');
    await s.waitFor('the chart gone', () => s.page.evaluate(() =>
      /** @type {HTMLElement} */ (document.getElementById('diagramm')).childElementCount === 0));
    const asked = await s.page.evaluate(() => new Promise((resolve) => {
      const before = window.chartFrames;
      let frames = 0;
      const frame = () => (++frames < 3 ? requestAnimationFrame(frame) : resolve(window.chartFrames - before));
      requestAnimationFrame(frame);
    }));
    assert.equal(asked, 0, 'frames asked for by the chart\'s script after its chart went');
  });

  // And in the timers: the controls' for a step to announce and the feeder's for
  // a write to read, both set just before the chart went, go with it.
  chartCase('a chart that goes leaves no timer of its own behind', async (s) => {
    await s.run('swapwatch');
    const left = await s.page.evaluate(() => {
      /** @type {NonNullable<ReturnType<AlgodemosHook['chart']>>} */ (window.algodemos.chart()).read(); // what waits read, its timer cleared
      /** @type {Set<number>} */
      const pending = new Set();
      const set = window.setTimeout.bind(window);
      const clear = window.clearTimeout.bind(window);
      window.setTimeout = /** @type {typeof window.setTimeout} */ ((
        /** @type {(...values: unknown[]) => void} */ callback, /** @type {number} */ delay, /** @type {unknown[]} */ ...values) => {
        if (!/\/chart\.js:/.test(new Error().stack ?? '')) {
          return set(callback, delay, ...values);
        }
        const id = set(() => {
          pending.delete(id);
          callback(...values);
        }, delay);
        pending.add(id);
        return id;
      });
      window.clearTimeout = /** @type {typeof window.clearTimeout} */ ((/** @type {number} */ id) => {
        pending.delete(id);
        clear(id);
      });
      // A step (its reading of what waits clears the feeder's timer), then a write.
      /** @type {HTMLElement} */ (document.querySelector('.diagramm-stand')).dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
      document.dispatchEvent(new CustomEvent('algodemos-ausgabe', { detail: { program: 'swapwatch', bytes: new Uint8Array(0) } }));
      const before = pending.size;
      /** @type {HTMLElement} */ (document.getElementById('start-primehunt')).click();
      return { set: before, left: pending.size, chart: /** @type {HTMLElement} */ (document.getElementById('diagramm')).childElementCount };
    });
    assert.deepEqual(left, { set: 2, left: 0, chart: 0 }, 'the chart\'s timers, set before and left after it went');
  });
});

describe('the chart is fast', () => {
  const figures = (/** @type {number[]} */ list) => {
    const sorted = [...list].sort((a, b) => a - b);
    const at = (/** @type {number} */ q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return { count: list.length, median: at(0.5), p99: at(0.99), max: sorted[sorted.length - 1] };
  };
  const shown = (/** @type {ReturnType<typeof figures>} */ f) => `median ${f.median.toFixed(1)}, p99 ${f.p99.toFixed(1)}, max ${f.max.toFixed(1)} ms of ${f.count}`;

  chartCase('1000 bars drawn anew every frame', async (s) => {
    await s.run('twinrun');
    const { frames, draws } = await s.page.evaluate(() => new Promise((
      /** @type {(times: {frames: number[], draws: number[]}) => void} */ resolve) => {
      const chart = /** @type {NonNullable<ReturnType<AlgodemosHook['chart']>>} */ (window.algodemos.chart());
      /** @type {number[]} */
      const frameTimes = [];
      /** @type {number[]} */
      const drawTimes = [];
      let previous = 0;
      let k = 0;
      const frame = (/** @type {number} */ time) => {
        if (previous) {
          frameTimes.push(time - previous);
        }
        previous = time;
        const t0 = performance.now();
        chart.goTo(k++ % 4);
        chart.draw();
        drawTimes.push(performance.now() - t0);
        if (frameTimes.length < 150) {
          requestAnimationFrame(frame);
        } else {
          resolve({ frames: frameTimes, draws: drawTimes });
        }
      };
      requestAnimationFrame(frame);
    }));
    console.log(`1000 bars: frames ${shown(figures(frames))}; drawing ${shown(figures(draws))}`);
    // Measured a median of at most 0.7 ms a drawing at 16.7 ms a frame, on two cores
    // kept busy by four spinning processes too (p99 13 ms there); a whole frame's
    // time is a fault's.
    assert.ok(figures(draws).median < 16, `drawing takes ${shown(figures(draws))} (measured a median of at most 0.7 ms under load)`);
  });

  chartCase('swapwatch replayed through all 4950 steps at the top speed', async (s) => {
    await s.run('swapwatch');
    await s.chartKey('Home', 0);
    const replay = await s.page.evaluate(() => new Promise((
      /** @type {(replay: {frames: number[], steps: number[], rate: string | null, last: string | undefined}) => void} */
      resolve) => {
      const speed = /** @type {HTMLInputElement} */ (document.querySelector('.diagramm-tempo'));
      speed.value = speed.max;
      speed.dispatchEvent(new Event('input'));
      const rate = /** @type {Element} */ (document.querySelector('.diagramm-tempo-wert')).textContent;
      const stand = /** @type {HTMLElement} */ (document.querySelector('.diagramm-stand'));
      const play = /** @type {HTMLElement} */ (document.querySelector('.diagramm-abspielen'));
      /** @type {number[]} */
      const frames = [];
      /** @type {number[]} */
      const steps = [];
      let previous = 0;
      const frame = (/** @type {number} */ time) => {
        if (previous) {
          frames.push(time - previous);
        }
        previous = time;
        steps.push(Number(stand.dataset.schritt));
        if (play.getAttribute('aria-pressed') === 'true') {
          requestAnimationFrame(frame);
        } else {
          resolve({ frames, steps, rate, last: stand.dataset.schritt });
        }
      };
      play.click();
      requestAnimationFrame(frame);
    }));
    const f = figures(replay.frames);
    console.log(`swapwatch replay at ${replay.rate}: frames ${shown(f)}`);
    assert.equal(replay.rate, '200 Schritte je Sekunde');
    assert.equal(replay.last, '4950');
    assert.ok(replay.steps.every((step, i) => i === 0 || step >= replay.steps[i - 1]), 'the replay went back');
    // Measured: no frame over 50 ms, and none over 34 ms on two cores kept busy by
    // four spinning processes beside the other browser tests.
    assert.ok(f.max < 250, `frames ${shown(f)} (measured at most 34 ms under load)`);
  });

  // The parser's work for the charts of the runs, judged by what only a fault
  // changes: every byte a run wrote (its 'algodemos-ausgabe' events) reaches the
  // trace of that run's chart once and in order, no other trace is fed
  // meanwhile, and the parser's own time for a run, summed over its reads (it
  // reads when the page is idle, some of it after the report), stays far below
  // what a fault of its kind costs (a second read of what was read, a read that
  // goes back over all that came before).
  chartCase('the parser reads each run\'s writes once, for that run\'s chart alone, in little time', async (s) => {
    // The page's idle work first: its warm-ups, the chart's feeds a trace of its own.
    await idleWorkDone(s.page);
    await s.page.evaluate(() => {
      window.runs = [];
      window.strayFeeds = [];
      /** @type {FollowedRun | null} */
      let run = null;
      const copy = (/** @type {Uint8Array} */ bytes) => Uint8Array.from(bytes);
      // The trace of each run's chart, with its run: taken at each of the run's
      // writes, which the chart hears first and only queues, so before its first read.
      /** @type {WeakMap<object, FollowedRun>} */
      const owners = new WeakMap();
      window.addEventListener('algodemos-start', (event) => {
        const { program } = /** @type {CustomEvent<{program: string}>} */ (event).detail;
        run = { number: window.runs.length + 1, program, written: [], fed: [], parser: 0 };
        window.runs.push(run);
      }, true);
      document.addEventListener('algodemos-ausgabe', (event) => {
        const { program, bytes } = event.detail;
        if (!run || program !== run.program) {
          window.strayFeeds.push(`a write of ${program} outside its run`);
          return;
        }
        run.written.push(copy(bytes));
        const trace = window.algodemos.chart()?.trace;
        const owner = trace && owners.get(trace);
        if (!trace) {
          window.strayFeeds.push(`run ${run.number} (${run.program}): no chart at its write`);
        } else if (owner === undefined) {
          owners.set(trace, run);
        } else if (owner !== run) {
          window.strayFeeds.push(`run ${run.number} (${run.program}) has the trace of run ${owner.number}`);
        }
      });
      // The page's clock is too coarse for one read: the reads of a task are timed
      // together, from the start of the first to the end of the last.
      const Trace = /** @type {NonNullable<AlgodemosHook['Trace']>} */ (window.algodemos.Trace);
      const feed = Trace.prototype.feed;
      /** @type {{owner: FollowedRun, from: number, to: number} | null} */
      let task = null;
      /** @this {InstanceType<typeof Trace>} @param {Uint8Array} bytes */
      Trace.prototype.feed = function (bytes) {
        const owner = owners.get(this);
        if (owner === undefined) {
          const where = String(new Error().stack).split('\n').slice(2, 6).map((line) => line.trim()).join(' < ');
          window.strayFeeds.push(`${bytes.length} bytes fed to a trace of ${this.program} that no run's chart made, `
            + `${run ? `in run ${run.number} (${run.program})` : 'before any run started'}: ${where}`);
          feed.call(this, bytes);
          return;
        }
        owner.fed.push(copy(bytes));
        if (task === null) {
          const timed = { owner, from: performance.now(), to: 0 };
          task = timed;
          queueMicrotask(() => {
            timed.owner.parser += timed.to - timed.from;
            task = null;
          });
        } else if (task.owner !== owner) {
          window.strayFeeds.push(`the traces of runs ${task.owner.number} and ${owner.number} fed in one task`);
        }
        const timed = task;
        try {
          feed.call(this, bytes);
        } finally {
          timed.to = performance.now();
        }
      };
    });
    const runTo = async (/** @type {string} */ name) => {
      // No garbage of the last run collected in this one's reads.
      await s.page.evaluate(() => window.gc());
      await s.page.click(`#start-${name}`);
      await s.waitFor(`${name} to wait for its keys`, () => s.page.evaluate(() => window.algodemos.waiting()));
      await s.waitFor(`${name}'s chart to have read it all`, async () => (await s.stand())?.fertig === 'ja'
        || (await s.error()) !== null);
      // What the chart still holds unread (the last empty lines) read at once.
      await s.page.evaluate(() => void /** @type {NonNullable<ReturnType<AlgodemosHook['chart']>>} */ (
        window.algodemos.chart()).read());
    };
    const times = 3;
    /** @type {(string | null)[]} */
    const errors = [];
    for (const name of ['swapwatch', 'twinrun']) {
      for (let i = 0; i < times; i++) {
        await runTo(name);
        errors.push(await s.error());
      }
    }
    // Each run's writes against what its trace was fed, byte for byte.
    const runs = await s.page.evaluate(() => window.runs.map((run) => {
      const joined = (/** @type {Uint8Array[]} */ pieces) => {
        const all = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
        let at = 0;
        for (const piece of pieces) {
          all.set(piece, at);
          at += piece.length;
        }
        return all;
      };
      const written = joined(run.written);
      const fed = joined(run.fed);
      let differs = 0;
      while (differs < written.length && differs < fed.length && written[differs] === fed[differs]) {
        differs++;
      }
      return { number: run.number, program: run.program, written: written.length, fed: fed.length, differs,
        parser: run.parser };
    }));
    assert.deepEqual(await s.page.evaluate(() => window.strayFeeds), [], 'feeds outside the runs\' charts');
    assert.equal(runs.length, 2 * times);
    for (const run of runs) {
      assert.ok(run.written > 0, `run ${run.number} (${run.program}) wrote nothing`);
      assert.ok(run.fed === run.written && run.differs === run.written, `run ${run.number} (${run.program}): its `
        + `trace was fed ${run.fed} bytes of the ${run.written} it wrote, the same up to byte ${run.differs}`);
    }
    assert.deepEqual(errors, runs.map(() => null), 'the charts\' errors');
    for (const name of ['swapwatch', 'twinrun']) {
      const of = runs.filter((run) => run.program === name);
      console.log(`${name}: the parser's time, ${of[0].written} bytes a run: `
        + `${of.map((run) => run.parser.toFixed(1)).join(', ')} ms`);
    }
    // Measured at most 39 ms for a run of swapwatch (143 KB; the first, its code
    // still cold) and 5 ms for one of twinrun (16 KB), on two cores kept busy by
    // four spinning processes; a second is a fault's (10 ms more for each read of
    // a piece of 1 KiB made it 1.5 s).
    for (const run of runs) {
      assert.ok(run.parser < 1000, `run ${run.number} (${run.program}): the parser took ${run.parser.toFixed(1)} ms `
        + `for ${run.written} bytes (measured at most 39 ms under load)`);
    }
  });
});

// The web edition in a real browser: serves the site on localhost, drives
// Chromium headless, types into the terminal as a user would and checks what the
// terminal shows. Fails on any request to another origin and on any error the
// page logs.
// Usage: node browser_test.mjs SITE SERVE_SCRIPT SCREENSHOT
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, serveScript, screenshot] = process.argv.slice(2);
const failures = [];
const fail = (what) => {
  failures.push(what);
  console.log(`FAIL: ${what}`);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The primehunt worked example, line by line; a TAB moves to the next multiple
// of 8 columns, as in the terminal, and a line ends where its text ends.
const T = '\t';
const COLUMNS = 104; // the page's terminal
const LOWER = 'Geben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:' + T;
const UPPER = 'Geben Sie die Obergrenze an, bis zu der die Primzahlen ermittelt werden sollen:' + T;
const QUESTION = 'Wollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?';
const WORKED = [
  '', LOWER + '0', '', UPPER + '20', '', '', '2\t3\t5\t7\t11\t13\t17\t19\t', '',
  'Im Intervall 0 bis 20 gibt es 8 Primzahlen.', '', QUESTION + 'j', '', LOWER + '-5', '',
  'Bitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.', '', '',
  LOWER + '10', '', UPPER + '30', '11\t13\t17\t19\t23\t29\t', '', 'Im Intervall 10 bis 30 gibt es 6 Primzahlen.',
  '', QUESTION + 'n', '', 'Und Tschuess ...',
];

function screenLine(text) {
  let line = '';
  for (const c of text) {
    line += c === '\t' ? ' '.repeat(8 - (line.length % 8)) : c;
  }
  return line.trimEnd();
}

function which(program) {
  try {
    return execFileSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

// The site on a free port of this machine.
const server = spawn('python3', [serveScript, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const origin = await new Promise((resolve, reject) => {
  server.stdout.once('data', (data) => resolve(new URL(data.toString().trim()).origin));
  server.once('exit', () => reject(new Error('web/serve ended')));
});

const chromium = process.env.CHROMIUM || which('chromium') || which('chromium-browser');
if (!chromium) {
  console.log('no chromium on PATH (set CHROMIUM to its path)');
  process.exit(1);
}
const profile = mkdtempSync(join(tmpdir(), 'algodemos-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) {
  args.push('--no-sandbox'); // Chromium does not start as root with its sandbox
}
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 820 });
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith('data:') && new URL(url).origin !== origin) {
      fail(`request to another origin: ${url}`);
    }
  });
  page.on('requestfailed', (request) => fail(`request failed: ${request.url()}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      fail(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  await page.goto(`${origin}/`, { waitUntil: 'load' });

  const lines = async () => {
    const all = await page.evaluate(() => window.algodemos.lines());
    while (all.length > 0 && all[all.length - 1] === '') {
      all.pop();
    }
    return all;
  };
  const status = () => page.evaluate(() => document.getElementById('meldung').textContent);
  const waitFor = async (what, condition, timeout = 60000) => {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await condition()) {
        return true;
      }
      await sleep(20);
    }
    fail(`timed out waiting for ${what}; the screen: ${JSON.stringify(await lines())}`);
    return false;
  };
  const type = async (text) => {
    for (const c of text) {
      if (c === '\n') {
        await page.keyboard.press('Enter');
      } else {
        await page.keyboard.type(c);
      }
    }
  };
  const start = async (name) => {
    await page.click(`#start-${name}`);
    await waitFor(`${name} to start`, async () => (await status()) === `${name} laeuft.`);
  };
  const ended = (name) =>
    waitFor(`${name} to end`, async () => (await status()) === `${name} ist beendet, Exit-Status 0.`);
  const shows = (text) => async () => (await lines()).join('\n').includes(text);

  // primehunt's worked example, typed line by line as its prompts arrive.
  await start('primehunt');
  const steps = [['sollen:', '0\n'], ['sollen:', '20\n'], ['(N)ein?', 'j\n'], ['sollen:', '-5\n'],
    ['sollen:', '10\n'], ['sollen:', '30\n'], ['(N)ein?', 'n\n']];
  const seen = {};
  for (const [prompt, answer] of steps) {
    seen[prompt] = (seen[prompt] ?? 0) + 1;
    await waitFor(`prompt ${prompt} number ${seen[prompt]}`,
      async () => (await lines()).join('\n').split(prompt).length - 1 >= seen[prompt]);
    await type(answer);
  }
  await waitFor('the goodbye', shows('Und Tschuess ...'));
  const worked = await lines();
  const expected = WORKED.map(screenLine);
  if (worked.length !== expected.length) {
    fail(`worked example: ${worked.length} lines instead of ${expected.length}`);
  }
  expected.forEach((line, i) => {
    if (worked[i] !== line) {
      fail(`worked example, line ${i + 1}: ${JSON.stringify(worked[i])} instead of ${JSON.stringify(line)}`);
    }
  });
  await page.screenshot({ path: screenshot });
  if ((await status()) !== 'primehunt laeuft.') {
    fail('primehunt ended before the last Enter');
  }
  await type('\n');
  await ended('primehunt');

  // Ctrl-D at the first prompt is the end of input: the goodbye, and the end.
  await start('primehunt');
  await waitFor('the first prompt', shows('sollen:'));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyD');
  await page.keyboard.up('Control');
  await ended('primehunt');
  // The terminal draws what was written a moment later.
  const goodbye = JSON.stringify(['', screenLine(LOWER), 'Und Tschuess ...']);
  await waitFor('the goodbye after Ctrl-D', async () => JSON.stringify(await lines()) === goodbye, 30000);

  // The search from 0 to 30000, timed from the Enter after the upper bound to the summary.
  await page.click('#neu');
  await waitFor('primehunt to start again', async () => (await status()) === 'primehunt laeuft.');
  await waitFor('the first prompt', shows('sollen:'));
  await type('0\n');
  await waitFor('the second prompt', async () => (await lines()).length >= 4);
  await type('30000');
  // Timed in the page: from the Enter that the terminal sends to the summary it
  // shows. The listeners are in place before the Enter is typed.
  await page.evaluate(() => {
    const terminal = window.algodemos.terminal;
    window.searchTime = new Promise((resolve) => {
      let enter = null;
      const typed = terminal.onData((data) => {
        if (data === '\r') {
          enter = performance.now();
        }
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
  await type('\n');
  const searchTime = await page.evaluate(
    () => Promise.race([window.searchTime, new Promise((resolve) => setTimeout(() => resolve(null), 60000))]));
  if (searchTime === null) {
    fail('no summary of the search from 0 to 30000 within a minute');
  } else {
    console.log(`primehunt 0 to 30000 in the page: ${searchTime.toFixed(1)} ms from Enter to the summary`);
  }
  await waitFor('the summary', shows('Im Intervall 0 bis 30000 gibt es 3245 Primzahlen.'));
  await type('n\n\n');
  await ended('primehunt');

  // The sorting programs: their output by the layout rules, and the screen line
  // for line the same but for the lines of number rows that wrap. (Where a row
  // wraps, a terminal shows the TAB after a value in its last column as nothing,
  // so the screen alone cannot tell every pair of values apart.)
  for (const [name, check] of Object.entries(sortingChecks())) {
    await start(name);
    await waitFor(`${name}'s report`, async () => {
      const screen = await lines();
      return screen.length >= check.lines && /^Benoetigte Zeit: \S+( Sekunden)?$/.test(screen.at(-1) ?? '');
    });
    await sleep(200);
    const output = (await page.evaluate(() => window.algodemos.output())).split('\n');
    for (const problem of check.problems(output)) {
      fail(`${name}: ${problem}`);
    }
    const screen = await lines();
    if (screen.length !== output.length) {
      fail(`${name}: ${screen.length} lines on the screen, ${output.length} written`);
    }
    output.forEach((line, i) => {
      const wraps = line.endsWith('\t') && screenLine(line).length >= COLUMNS;
      if (!wraps && screen[i] !== screenLine(line)) {
        fail(`${name}, screen line ${i + 1}: ${JSON.stringify(screen[i])} instead of ${JSON.stringify(screenLine(line))}`);
      }
    });
    await type('\n');
    await sleep(300);
    if ((await status()) !== `${name} laeuft.`) {
      fail(`${name} ended after one Enter`);
    }
    await type('\n');
    await ended(name);
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}

if (failures.length > 0) {
  console.log(`${failures.length} failures`);
  process.exit(1);
}
console.log('the web edition passed');

// A number row as written: every value followed by one TAB.
function row(line) {
  if (!line || !line.endsWith('\t')) {
    return null;
  }
  const words = line.slice(0, -1).split('\t');
  return words.every((word) => /^(0|-?[1-9][0-9]*)$/.test(word)) ? words.map(Number) : null;
}

function sorted(values) {
  return [...values].sort((a, b) => a - b);
}

// The seconds figure as the programs print it: single precision, six digits, %g.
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
function report(screen, at, long) {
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
function echo(screen, at, count, range) {
  const values = row(screen[at]);
  if (!values || values.length !== count || values.some((v) => v < 1 || v > range)) {
    return [null, [`line ${at + 1} is no echo of ${count} values from 1 to ${range}`]];
  }
  return [values, []];
}

function sortedRow(screen, at, values) {
  return JSON.stringify(row(screen[at])) === JSON.stringify(sorted(values))
    ? [] : [`line ${at + 1} is not the sorted echo`];
}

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

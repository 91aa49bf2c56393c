// WebKitGTK for the browser tests: its WebDriver (WebKitWebDriver, from Debian's
// webkit2gtk-driver) starts MiniBrowser with --automation on the display given,
// and is spoken to over HTTP by the W3C WebDriver protocol with node's fetch.
// Each page is a session of its own (a browser of its own, its storage too),
// with those methods of puppeteer's Page that the harness's helpers use.
//
// What WebDriver does not give, as puppeteer does: no console messages, no
// page errors and no network events. The page's faults are caught by a
// collector that the test puts first into every HTML file of a copy of the
// site (withCollector), before any script of the page, and read at the end
// of each case (faults()): thrown errors, rejections not handled, console.error
// and resources that failed to load, and from the page's list of resources
// (performance) every request that left the site. It cannot see a fault of a
// worker that the worker handles or a service worker's, nor a console message
// of another kind; and from file:// WebKit gives a thrown error only as
// "Script error." (the fault is there, its message is not).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

export const miniBrowser = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebKitWebDriver (WEBKIT_WEBDRIVER, or on the PATH), or null where it is not there.
export function webDriverPath() {
  const candidates = process.env.WEBKIT_WEBDRIVER ? [process.env.WEBKIT_WEBDRIVER]
    : (process.env.PATH ?? '').split(delimiter).map((folder) => join(folder, 'WebKitWebDriver'));
  return candidates.find((path) => existsSync(path)) ?? null;
}

// The collector, as it runs in the page: the first script of each HTML file.
function collector() {
  /** @type {string[]} */
  const faults = [];
  window.algodemosFaults = faults;
  addEventListener('error', (event) => {
    if (event.target instanceof HTMLElement) {
      const target = /** @type {HTMLElement & {src?: string, href?: string}} */ (event.target);
      faults.push(`failed to load: ${target.src || target.href || target.tagName}`);
    } else {
      faults.push(`page error: ${event.message}`);
    }
  }, true);
  addEventListener('unhandledrejection', (event) => faults.push(`page error: unhandled rejection: ${event.reason}`));
  const logError = console.error;
  console.error = (...parts) => {
    faults.push(`console error: ${parts.map(String).join(' ')}`);
    logError.apply(console, parts);
  };
}

const collectorTag = `<script>(${collector.toString()})();</script>`;

// An HTML file with the collector as its first script, right after its charset.
/** @param {string} html */
export function withCollector(html) {
  const charset = '<meta charset="utf-8">';
  assert.ok(html.includes(charset), 'the page has no <meta charset="utf-8"> to put the collector after');
  return html.replace(charset, `${charset}\n${collectorTag}`);
}

// The W3C names of the keys that the cases press, by puppeteer's names.
/** @type {Record<string, string>} */
const KEYS = {
  Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012',
  ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017', Space: ' ',
};

/** @param {string} name */
function keyValue(name) {
  const letter = /^(?:Key|Digit)(.)$/.exec(name);
  if (letter) {
    return letter[1].toLowerCase();
  }
  assert.ok(name.length === 1 || KEYS[name], `no WebDriver key for ${name}`);
  return KEYS[name] ?? name;
}

/** @returns {Promise<number>} */
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = /** @type {import('node:net').AddressInfo} */ (probe.address());
      probe.close(() => resolve(port));
    });
  });
}

/** @typedef {{value: any}} Answer */

// WebKitWebDriver on a free port of this machine, on a display that
// startDisplay starts for it, with a home folder of its own: MiniBrowser keeps
// its data there and saves each download in it (home), under the name the page
// gave. Its pages are WebKitPages. close() ends the driver and the display,
// waits until they have ended and removes the home.
/** @typedef {() => Promise<{display: string, stop: () => Promise<void>}>} StartDisplay */
export class WebKitBrowser {
  /** @type {StartDisplay} */
  #startDisplay;

  /** @type {() => Promise<void>} ends the display */
  #stopDisplay = async () => {};

  /** @type {import('node:child_process').ChildProcess | null} */
  #driver = null;

  /** @type {string} */
  #base = '';

  /**
   * @param {StartDisplay} startDisplay
   * @param {string} home
   */
  constructor(startDisplay, home) {
    this.#startDisplay = startDisplay;
    this.home = home;
  }

  /**
   * The display and the driver started; resolves once the driver answers.
   * @param {StartDisplay} startDisplay
   */
  static async launch(startDisplay) {
    const browser = new WebKitBrowser(startDisplay, mkdtempSync(join(tmpdir(), 'algodemos-webkit-')));
    try {
      await browser.#start();
    } catch (error) {
      await browser.close();
      throw error;
    }
    return browser;
  }

  // The port is chosen free just before, so a driver that ends at once (the
  // port taken meanwhile) is started again on another.
  async #start() {
    const driverPath = webDriverPath();
    assert.ok(driverPath, 'no WebKitWebDriver on PATH (Debian: webkit2gtk-driver)');
    const { display, stop } = await this.#startDisplay();
    this.#stopDisplay = stop;
    const home = this.home;
    const env = { ...process.env, DISPLAY: display, HOME: home, XDG_CACHE_HOME: join(home, '.cache'),
      XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local', 'share') };
    for (let attempt = 0; attempt < 5; attempt++) {
      const port = await freePort();
      const driver = spawn(driverPath, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'inherit'] });
      this.#driver = driver;
      this.#base = `http://127.0.0.1:${port}`;
      // It answers once it listens; it ends at once where the port was taken.
      while (driver.exitCode === null && driver.signalCode === null) {
        try {
          await fetch(`${this.#base}/status`);
          return;
        } catch {
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
      }
    }
    assert.fail('WebKitWebDriver did not start');
  }

  async #stop() {
    const driver = this.#driver;
    if (driver && driver.exitCode === null && driver.signalCode === null) {
      const ended = new Promise((resolve) => driver.once('exit', resolve));
      driver.kill();
      await ended;
    }
    await this.#stopDisplay();
    this.#stopDisplay = async () => {};
  }

  /**
   * A call of the protocol; a WebDriver error is thrown with its message, and
   * a call that hangs fails after timeout ms, with its name.
   * @param {string} method
   * @param {string} path
   * @param {unknown} [body]
   * @param {number} [timeout]
   * @returns {Promise<any>}
   */
  async call(method, path, body, timeout = 120000) {
    const response = await fetch(`${this.#base}${path}`, { method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(timeout) })
      .catch((/** @type {Error} */ error) => assert.fail(`WebDriver ${method} ${path}: ${error.message}`));
    const answer = /** @type {Answer} */ (await response.json());
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    }
    return answer.value;
  }

  // A fresh page: a new session, MiniBrowser with a window of its own. Where
  // its MiniBrowser cannot reach the display ("cannot open display", seen on
  // a machine busy with other X servers), the driver waits for it for ever: a
  // session that has not come in a minute is asked for once more, of a driver
  // and a display started anew.
  async newPage() {
    const capabilities = { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      unhandledPromptBehavior: 'accept',
    } } };
    let session;
    try {
      session = await this.call('POST', '/session', capabilities, 60000);
    } catch (error) {
      console.log(`# ${/** @type {Error} */ (error).message}: WebKitWebDriver and its display started anew`);
      await this.#stop();
      await this.#start();
      session = await this.call('POST', '/session', capabilities, 60000);
    }
    return new WebKitPage(this, `/session/${session.sessionId}`);
  }

  async close() {
    await this.#stop();
    rmSync(this.home, { recursive: true, force: true });
  }
}

// A page in a session of WebKitBrowser, driven as the harness drives a
// puppeteer Page: evaluate, click, keyboard, waitForFunction, goto, reload.
export class WebKitPage {
  /** @type {WebKitBrowser} */
  #browser;

  /** @type {string} */
  #session;

  /** @type {Set<string>} the modifiers held down (keyboard.down) */
  #held = new Set();

  /**
   * @param {WebKitBrowser} browser
   * @param {string} session
   */
  constructor(browser, session) {
    this.#browser = browser;
    this.#session = session;
    const keys = (/** @type {{type: string, value: string}[]} */ actions) => this.#browser.call('POST',
      `${this.#session}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
    const chord = (/** @type {string[]} */ values) => [
      ...[...this.#held].map((value) => ({ type: 'keyDown', value })),
      ...values.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
      ...[...this.#held].reverse().map((value) => ({ type: 'keyUp', value })),
    ];
    // A modifier held down is pressed with each key until it is let go: every
    // call of the protocol begins and ends with all keys up.
    this.keyboard = {
      down: async (/** @type {string} */ name) => { this.#held.add(keyValue(name)); },
      up: async (/** @type {string} */ name) => { this.#held.delete(keyValue(name)); },
      press: async (/** @type {string} */ name) => { await keys(chord([keyValue(name)])); },
      type: async (/** @type {string} */ text) => { await keys(chord([...text].map((c) => (c === '\n' ? KEYS.Enter : c)))); },
    };
  }

  /**
   * fn run in the page with args (as JSON), its result (awaited) as JSON.
   * @template {unknown[]} A
   * @template R
   * @param {(...args: A) => R} fn
   * @param {A} args
   * @returns {Promise<Awaited<R>>}
   */
  evaluate(fn, ...args) {
    return this.#browser.call('POST', `${this.#session}/execute/sync`,
      { script: `return (${fn.toString()}).apply(null, arguments);`, args });
  }

  /**
   * Once fn returns a true value in the page, asked every polling ms.
   * @param {() => unknown} fn
   * @param {{polling?: number, timeout?: number}} [options]
   */
  async waitForFunction(fn, { polling = 20, timeout = 60000 } = {}) {
    const end = Date.now() + timeout;
    while (!(await this.evaluate(fn))) {
      assert.ok(Date.now() < end, `timed out waiting for ${fn.toString()}`);
      await new Promise((resolve) => setTimeout(resolve, polling));
    }
  }

  /** @param {string} selector */
  async click(selector) {
    const element = await this.#browser.call('POST', `${this.#session}/element`, { using: 'css selector', value: selector });
    await this.#browser.call('POST', `${this.#session}/element/${Object.values(element)[0]}/click`, {});
  }

  /** @param {string} selector */
  async focus(selector) {
    await this.evaluate((chosen) => /** @type {HTMLElement} */ (document.querySelector(chosen)).focus(), selector);
  }

  /** The page's window sized so that its viewport is width by height. */
  /** @param {{width: number, height: number}} size */
  async setViewport({ width, height }) {
    await this.#browser.call('POST', `${this.#session}/window/rect`, { width, height });
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await this.#browser.call('POST', `${this.#session}/window/rect`,
      { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  }

  /** Navigates to url; resolves once the page has loaded. @param {string} url */
  async goto(url) {
    await this.#browser.call('POST', `${this.#session}/url`, { url });
  }

  async reload() {
    await this.#browser.call('POST', `${this.#session}/refresh`, {});
  }

  url() {
    return /** @type {Promise<string>} */ (this.#browser.call('GET', `${this.#session}/url`));
  }

  // What the collector caught, and every request of the page's resource list
  // that left the site (from file://, one not of file:, blob: or data:).
  /** @returns {Promise<string[]>} */
  faults() {
    return this.evaluate(() => {
      const inside = (/** @type {string} */ url) => ['data:', 'blob:'].includes(new URL(url).protocol)
        || (location.protocol === 'file:' ? new URL(url).protocol === 'file:' : new URL(url).origin === location.origin);
      return [
        ...(window.algodemosFaults ?? ['no collector in the page']),
        ...performance.getEntriesByType('resource').map((entry) => entry.name).filter((url) => !inside(url))
          .map((url) => `request outside the site: ${url}`),
      ];
    });
  }

  async close() {
    await this.#browser.call('DELETE', this.#session);
  }
}

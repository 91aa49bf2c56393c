// The web edition installable and offline: serves the site with web/serve on
// localhost, visits it once in Chromium headless, cuts the network and runs a
// program from the service worker's cache; checks the manifest as Chromium reads
// it, that from file:// and from an insecure origin the page registers no
// service worker and logs nothing about it, and web/serve --bind.
// Usage: node offline_test.mjs SITE SERVE_SCRIPT
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';

const [site, serveScript] = process.argv.slice(2);
// A name that is not this machine's: Chromium resolves it to web/serve's address,
// and, not being localhost, its plain http is no secure context.
const CLASSROOM = 'klassenzimmer.test';

function which(program) {
  try {
    return execFileSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

// web/serve on a free port; resolves to the process and the lines it printed
// first (the addresses to open).
async function serve(...options) {
  const server = spawn('python3', [serveScript, site, '--port', '0', ...options],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let printed = '';
  const lines = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      printed += data.toString();
      if (printed.endsWith('\n')) {
        resolve(printed.trim().split('\n'));
      }
    });
    server.once('exit', (code) => reject(new Error(`web/serve ended with ${code}: ${printed}`)));
  });
  return { server, lines };
}

async function stop(server) {
  if (server.exitCode === null && server.signalCode === null) {
    const ended = new Promise((resolve) => server.once('exit', resolve));
    server.kill();
    await ended;
  }
}

// Everything a page logs, its errors, its requests and what answered them.
function watch(page) {
  const seen = { messages: [], errors: [], requests: [], failed: [], responses: [] };
  page.on('console', (message) => seen.messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => seen.errors.push(error.message));
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('requestfailed', (request) => seen.failed.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on('response', (response) => seen.responses.push(response));
  return seen;
}

const aboutOffline = /service ?worker|sw\.js|offline|manifest/i;

let browser;
let profile;
before(async () => {
  const chromium = process.env.CHROMIUM || which('chromium') || which('chromium-browser');
  assert.ok(chromium, 'no chromium on PATH (set CHROMIUM to its path)');
  profile = mkdtempSync(join(tmpdir(), 'algodemos-offline-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--host-resolver-rules=MAP ${CLASSROOM} 127.0.0.1`];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // Chromium does not start as root with its sandbox
  }
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
});
after(async () => {
  await browser?.close();
  if (profile) {
    rmSync(profile, { recursive: true, force: true });
  }
});

describe('served from localhost', () => {
  let server;
  let origin;
  let page;
  let seen;
  before(async () => {
    const served = await serve();
    server = served.server;
    origin = new URL(served.lines[0]).origin;
    page = await browser.newPage();
    seen = watch(page);
    await page.goto(`${origin}/`, { waitUntil: 'load' });
  });
  after(async () => {
    await page?.close();
    await stop(server);
  });

  it('has a manifest that Chromium reads without error and finds installable', { timeout: 60000 }, async () => {
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.equal(manifest.url, `${origin}/manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Algorithmen zum Zuschauen');
    assert.equal(data.lang, 'de');
    for (const icon of data.icons) {
      const response = await fetch(new URL(icon.src, manifest.url));
      assert.equal(response.status, 200, icon.src);
      assert.equal(response.headers.get('content-type'), icon.type, icon.src);
    }
    // Installable once the service worker controls the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  it('keeps every file of the site in the cache on the first visit', { timeout: 60000 }, async () => {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
      }
    });
    const cached = await page.evaluate(async () => {
      const files = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) {
          files.push(new URL(request.url).pathname.slice(1));
        }
      }
      return files.sort();
    });
    // The worker itself the browser keeps on its own.
    assert.deepEqual(cached, readdirSync(site).filter((file) => file !== 'sw.js').sort());
  });

  it('with the network cut, loads from the cache and runs a program', { timeout: 60000 }, async () => {
    await stop(server);
    await page.setOfflineMode(true);
    seen.responses.length = 0;
    seen.failed.length = 0;
    seen.errors.length = 0;
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#start-pickmin');
    for (const name of ['twinrun', 'pickmin', 'swapwatch', 'swapclock', 'primehunt']) {
      assert.ok(await page.$(`#start-${name}`), `no button for ${name}`);
    }
    await page.click('#start-pickmin');
    // In its terminal: a row of its ten values and the line of a search of a
    // minimum.
    const started = (rows) => rows.some((row) => /^([0-9]+ +){9}[0-9]+ *$/.test(row)) &&
      rows.some((row) => /^Minimum [1-9]: [0-9]+ +Neues Minimum [1-9]: [0-9]+ *$/.test(row));
    const screen = () => page.evaluate(() => window.algodemos.lines());
    let rows = await screen();
    for (const end = Date.now() + 30000; !started(rows) && Date.now() < end; rows = await screen()) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(started(rows), `the terminal shows ${JSON.stringify(rows.slice(0, 4))}; ${seen.failed} ${seen.errors} ${seen.messages}`);
    assert.deepEqual(seen.failed, []);
    assert.deepEqual(seen.errors, []);
    // The page's own data and the worker it starts from a Blob come from no network.
    const fromNetwork = seen.responses.filter((response) => !/^(data|blob):/.test(response.url()) && !response.fromServiceWorker());
    assert.deepEqual(fromNetwork.map((response) => response.url()), []);
    for (const file of ['index.html', 'pickmin.js']) {
      assert.ok(seen.responses.some((response) => new URL(response.url()).pathname.slice(1) === file ||
        (file === 'index.html' && new URL(response.url()).pathname === '/')), `${file} not loaded`);
    }
  });
});

describe('where no service worker may run', () => {
  // Counts every call of register, wherever the page makes one.
  async function opened(url) {
    const page = await browser.newPage();
    const seen = watch(page);
    await page.evaluateOnNewDocument(() => {
      window.registrations = 0;
      const container = globalThis.ServiceWorkerContainer?.prototype;
      if (container) {
        const register = container.register;
        container.register = function (...args) {
          window.registrations++;
          return register.apply(this, args);
        };
      }
    });
    await page.goto(url, { waitUntil: 'load' });
    return { page, seen };
  }

  function checkNothingAbout(seen) {
    assert.deepEqual(seen.errors, []);
    assert.deepEqual(seen.messages.filter((message) => aboutOffline.test(message)), []);
    assert.deepEqual(seen.requests.filter((url) => url.endsWith('/sw.js')), []);
  }

  it('from file:// registers none and logs nothing about it', { timeout: 60000 }, async () => {
    const { page, seen } = await opened(pathToFileURL(join(site, 'index.html')).href);
    try {
      assert.ok(seen.requests.some((url) => url.endsWith('/offline.js')), 'offline.js not loaded');
      assert.equal(await page.evaluate(() => window.registrations), 0);
      checkNothingAbout(seen);
    } finally {
      await page.close();
    }
  });

  it('over plain http from another host registers none and logs nothing about it', { timeout: 60000 }, async () => {
    const { server, lines } = await serve();
    try {
      const { page, seen } = await opened(`http://${CLASSROOM}:${new URL(lines[0]).port}/`);
      try {
        assert.equal(await page.evaluate(() => window.isSecureContext), false);
        assert.ok(seen.requests.some((url) => url.endsWith('/offline.js')), 'offline.js not loaded');
        assert.equal(await page.evaluate(() => window.registrations), 0);
        await page.waitForSelector('#start-pickmin'); // the page itself runs
        checkNothingAbout(seen);
      } finally {
        await page.close();
      }
    } finally {
      await stop(server);
    }
  });
});

describe('web/serve', () => {
  it('--bind serves on the address it prints, each file with its type', { timeout: 60000 }, async () => {
    const { server, lines } = await serve('--bind', '127.0.0.2');
    try {
      assert.equal(lines.length, 1);
      assert.match(lines[0], /^http:\/\/127\.0\.0\.2:[0-9]+\/$/);
      for (const [file, type] of [['', 'text/html; charset=utf-8'], ['manifest.webmanifest', 'application/manifest+json'],
        ['icon.svg', 'image/svg+xml'], ['icon-192.png', 'image/png'], ['sw.js', 'text/javascript'],
        ['offline.js', 'text/javascript'], ['pickmin.js', 'text/javascript']]) {
        const response = await fetch(new URL(file, lines[0]));
        assert.equal(response.status, 200, file);
        assert.equal(response.headers.get('content-type'), type, file);
      }
    } finally {
      await stop(server);
    }
  });
});

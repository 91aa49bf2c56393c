// The web edition installable and offline: serves the site with web/serve on
// localhost, visits it once in Chromium headless, cuts the network and runs a
// program from the service worker's cache; checks the manifest as Chromium reads
// it, that from file:// and from an insecure origin the page registers no
// service worker and logs nothing about it, and web/serve --bind.
// Usage: node --test offline_test.mjs, with ALGODEMOS_SITE and ALGODEMOS_SERVE set.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { get } from 'node:http';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { after, before, describe, it } from 'node:test';
import { cutNetwork, openPage, serve, serveScript, site, startHeadlessChromium } from './browser_support.mjs';

// A name that is not this machine's: Chromium resolves it to web/serve's address,
// and, not being localhost, its plain http is no secure context.
const CLASSROOM = 'klassenzimmer.test';

const aboutOffline = /service ?worker|sw\.js|offline|manifest/i;

/** @type {import('puppeteer-core').Browser} */
let browser;
/** @type {() => Promise<void>} */
let close;
before(async () => {
  ({ chromium: browser, close } = await startHeadlessChromium([`--host-resolver-rules=MAP ${CLASSROOM} 127.0.0.1`]));
});
after(async () => {
  await close?.();
});

describe('served from localhost', () => {
  /** @type {Awaited<ReturnType<typeof serve>>} */
  let served;
  /** @type {string} */
  let origin;
  /** @type {import('./browser_support.mjs').Session} */
  let s;
  before(async () => {
    served = await serve(site, serveScript);
    origin = served.origin;
    s = await openPage(browser, `${origin}/`);
  });
  after(async () => {
    await s?.page.close();
    await served?.stop();
  });

  it('has a manifest that Chromium reads without error and finds installable', { timeout: 60000 }, async () => {
    const { page } = s;
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.equal(manifest.url, `${origin}/manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    assert.ok(manifest.data, 'no manifest read');
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Algorithmen zum Zuschauen');
    assert.equal(data.lang, 'de');
    for (const icon of data.icons) {
      const response = await fetch(new URL(icon.src, manifest.url));
      assert.equal(response.status, 200, icon.src);
      assert.equal(response.headers.get('content-type'), icon.type, icon.src);
    }
    // Installable once the service worker controls the page.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
      }
    });
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  it('keeps every file of the site in the cache on the first visit', { timeout: 60000 }, async () => {
    const { page } = s;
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
    await cutNetwork(s.page, served);
    const { page, seen } = s;
    seen.responses.length = 0;
    seen.failed.length = 0;
    seen.errors.length = 0;
    await s.reload();
    await page.waitForSelector('#start-pickmin');
    for (const name of ['twinrun', 'pickmin', 'swapwatch', 'swapclock', 'primehunt']) {
      assert.ok(await page.$(`#start-${name}`), `no button for ${name}`);
    }
    await page.click('#start-pickmin');
    // In its terminal: a row of its ten values and the line of a search of a
    // minimum.
    const started = (/** @type {string[]} */ rows) => rows.some((row) => /^([0-9]+ +){9}[0-9]+ *$/.test(row)) &&
      rows.some((row) => /^Minimum [1-9]: [0-9]+ +Neues Minimum [1-9]: [0-9]+ *$/.test(row));
    await s.waitFor('pickmin\'s first rows', async () => started(await s.lines()), 30000);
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
  /** @param {string} url */
  function opened(url) {
    return openPage(browser, url, { beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      window.registrations = 0;
      const container = globalThis.ServiceWorkerContainer?.prototype;
      if (container) {
        const register = container.register;
        container.register = function (...args) {
          window.registrations++;
          return register.apply(this, args);
        };
      }
    }) });
  }

  /** @param {import('./browser_support.mjs').Session['seen']} seen */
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
    const classroom = await serve(site, serveScript);
    try {
      const { page, seen } = await opened(`http://${CLASSROOM}:${new URL(classroom.origin).port}/`);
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
      await classroom.stop();
    }
  });
});

describe('web/serve', () => {
  it('--bind serves on the address it prints, each file with its type, to be kept and revalidated', { timeout: 60000 }, async () => {
    const { lines, stop } = await serve(site, serveScript, '--bind', '127.0.0.2');
    try {
      assert.equal(lines.length, 1);
      assert.match(lines[0], /^http:\/\/127\.0\.0\.2:[0-9]+\/$/);
      for (const [file, type] of [['', 'text/html; charset=utf-8'], ['manifest.webmanifest', 'application/manifest+json'],
        ['icon.svg', 'image/svg+xml'], ['icon-192.png', 'image/png'], ['sw.js', 'text/javascript'],
        ['offline.js', 'text/javascript'], ['pickmin.js', 'text/javascript']]) {
        const response = await fetch(new URL(file, lines[0]));
        assert.equal(response.status, 200, file);
        assert.equal(response.headers.get('content-type'), type, file);
        // Kept by the browser, and asked for again each time: unchanged, it comes from the browser's copy.
        assert.equal(response.headers.get('cache-control'), 'no-cache', file);
        const modified = response.headers.get('last-modified');
        assert.ok(modified, `${file} without Last-Modified`);
        const again = await fetch(new URL(file, lines[0]), { headers: { 'If-Modified-Since': modified } });
        assert.equal(again.status, 304, file);
      }
    } finally {
      await stop();
    }
  });

  it('gzips a text file for a browser that accepts gzip, and sends it as it is to one that does not', { timeout: 60000 }, async () => {
    const { lines, stop } = await serve(site, serveScript);
    try {
      for (const file of ['', 'page.js', 'xterm.css', 'manifest.webmanifest']) {
        const stored = readFileSync(join(site, file || 'index.html'));
        const zipped = await rawGet(new URL(file, lines[0]), 'gzip, deflate, br');
        assert.equal(zipped.headers['content-encoding'], 'gzip', file);
        assert.equal(Number(zipped.headers['content-length']), zipped.body.length, file);
        assert.ok(zipped.body.length < stored.length, file);
        assert.deepEqual(gunzipSync(zipped.body), stored, file);
        const plain = await rawGet(new URL(file, lines[0]), 'identity');
        assert.equal(plain.headers['content-encoding'], undefined, file);
        assert.deepEqual(plain.body, stored, file);
      }
      const png = await rawGet(new URL('icon-192.png', lines[0]), 'gzip');
      assert.equal(png.headers['content-encoding'], undefined);
    } finally {
      await stop();
    }
  });
});

/**
 * A GET as it came over the wire, its body not unpacked.
 * @param {URL} url
 * @param {string} encodings the request's Accept-Encoding
 * @returns {Promise<{headers: import('node:http').IncomingHttpHeaders, body: Buffer}>}
 */
function rawGet(url, encodings) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': encodings } }, (response) => {
      /** @type {Buffer[]} */
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(parts) }));
      response.on('error', reject);
    }).on('error', reject);
  });
}

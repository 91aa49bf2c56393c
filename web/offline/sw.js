// @ts-check
// The service worker of the web edition: on install it keeps every file of the
// site in a cache of its own, so that the page loads and runs with the network
// cut after one visit. The site's files and a stamp of their contents come from
// the build (@algodemos/site, offline/site_module.cmake): a new build makes a
// new worker, which fills a new cache and, once no page of the old one is open,
// drops the old.
import { files, version } from '@algodemos/site';

const scope = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));

// Caches belong to the origin; the scope tells two sites on one origin apart.
const prefix = `algodemos ${scope.registration.scope} `;
const name = prefix + version;

scope.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(name);
    // Past the browser's HTTP cache: every file from this very build.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
  })());
});

scope.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(prefix) && key !== name) {
        await caches.delete(key);
      }
    }
    // The page of the first visit, too, is served from the cache from now on.
    await scope.clients.claim();
  })());
});

scope.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.registration.scope)) {
    return;
  }
  const path = new URL(request.url).pathname;
  // The site's folder itself is its page.
  const key = path.endsWith('/') ? new URL('index.html', request.url).href : request.url;
  event.respondWith((async () => {
    const cache = await caches.open(name);
    return (await cache.match(key, { ignoreSearch: true })) ?? fetch(request);
  })());
});

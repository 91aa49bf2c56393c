// @ts-check
// Where the page is served, it links its web app manifest; where it is served
// from a secure origin (https, or this machine's own localhost), it also
// registers the service worker that keeps the site for use offline, so that it
// can be installed and runs without the network after one visit. From file://
// (where a manifest cannot be read) and over plain http from another machine,
// the page runs as it is and says nothing about it.
const served = location.protocol === 'https:' || location.protocol === 'http:';
if (served) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
}
if (served && window.isSecureContext && 'serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch((/** @type {unknown} */ error) => {
    // A browser may refuse it (a private window, a policy): the page runs on.
    console.warn(`Die Seite wird nicht für die Nutzung ohne Netz gespeichert: ${error}`);
  });
}

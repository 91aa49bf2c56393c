// Makes the page as one file: the site's index.html with every style sheet and
// script it links written into it, and each program's script (its wasm inside)
// before the page's, so that the file alone runs all the programs: from a zip's
// view, as an e-mail's attachment, or uploaded to a learning platform.
// It leaves out offline.js: the one file is itself the copy to keep, and has
// no service worker or manifest beside it.
// Usage: node one_file.mjs SITE OUTPUT PROGRAM...
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, output, ...programs] = process.argv.slice(2);
const read = (/** @type {string} */ name) => readFileSync(join(site, name), 'utf8');

// Inside an inline element its end tag may not occur, in any case of letters.
const inline = (/** @type {string} */ text, /** @type {string} */ tag) =>
  text.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');

let page = read('index.html');
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g,
  (_, name) => `<style>\n${inline(read(name), 'style')}\n</style>`);
// With them the terminal's WebGL renderer, which the split page loads only where it draws with it.
const programScripts = [...programs.map((name) => `${name}.js`), 'addon-webgl.js']
  .map((name) => `<script>\n${inline(read(name), 'script')}\n</script>\n`).join('');
// The split page loads its scripts after its first paint (the script "skripte" in
// index.html names them); the one file has them inline in that script's place, in
// the same order, and so as early as its parse.
const loader = /<script id="skripte">\n[^]*?<\/script>\n/;
const listed = /const names = \[([^\]]*)\];/.exec(loader.exec(page)?.[0] ?? '');
if (!listed) {
  throw new Error('index.html names no scripts');
}
const names = [...listed[1].matchAll(/'([^']+)'/g)].map((match) => match[1]).filter((name) => name !== 'offline.js');
// The programs' code goes before the page's scripts, which may look for it.
page = page.replace(loader, () => programScripts
  + names.map((name) => `<script>\n${inline(read(name), 'script')}\n</script>\n`).join(''));
writeFileSync(output, page);

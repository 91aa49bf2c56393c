// @ts-check
// Makes the page as one file: the site's index.html with every style sheet and
// script it links written into it, and each program's script (its wasm inside)
// before the page's, so that the file alone runs all the programs: from a zip's
// view, as an e-mail's attachment, or uploaded to a learning platform.
// It leaves out offline.js: the one file is itself the copy to keep, and has
// no service worker or manifest beside it.
// Usage: node one_file.mjs SITE OUTPUT PROGRAM...
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inline } from './inline.mjs';
import { scripts } from './page/scripts.js';

const [site, output, ...programs] = process.argv.slice(2);
const read = (/** @type {string} */ name) => readFileSync(join(site, name), 'utf8');
/** @param {string} name */
const script = (name) => `<script>\n${inline(read(name), 'script')}\n</script>\n`;

let page = read('index.html');
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g,
  (_, /** @type {string} */ name) => `<style>\n${inline(read(name), 'style')}\n</style>`);
// The split page loads its scripts after its first paint (its start script,
// page/start.js, inline in <script id="skripte">); the one file has them inline
// in that script's place, in the same order, and so as early as its parse. The
// programs' code goes before them, and with it the terminal's WebGL renderer,
// which the split page loads only where it draws with it.
const begin = page.indexOf('<script id="skripte">');
const end = page.indexOf('</script>\n', begin);
if (begin < 0 || end < 0) {
  throw new Error(`${join(site, 'index.html')} has no <script id="skripte"> to put the scripts in`);
}
page = page.slice(0, begin)
  + [...programs.map((name) => `${name}.js`), 'addon-webgl.js'].map(script).join('')
  + scripts.filter((name) => name !== 'offline.js').map(script).join('')
  + page.slice(end + '</script>\n'.length);
writeFileSync(output, page);

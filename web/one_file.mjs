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
const programScripts = programs.map((name) => `<script>\n${inline(read(`${name}.js`), 'script')}\n</script>\n`).join('');
let first = true;
page = page.replace(/<script src="([^"]+)"><\/script>\n/g, (_, name) => {
  if (name === 'offline.js') {
    return '';
  }
  const script = `<script>\n${inline(read(name), 'script')}\n</script>\n`;
  // The programs' code goes before the first script, which may look for it.
  const before = first ? programScripts : '';
  first = false;
  return before + script;
});
if (first) {
  throw new Error('index.html links no script');
}
writeFileSync(output, page);

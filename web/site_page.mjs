// @ts-check
// Writes the site's index.html from web/index.html with what the build knows:
// in the empty <div id="auswahl"></div> the choice's rows (page/choice.js), one
// per program of the build's list (@algodemos/programs, from the programs'
// registry), so that they are there before any script runs and the page does
// not shift when its script binds them; and in the empty <script id="skripte">
// </script> the bundle of the start script (page/start.js), inline and classic,
// so that it runs at the parse, before any other script; and each style sheet
// it links written into it, so that no request holds up its first paint.
// Usage: node site_page.mjs PAGE PROGRAMS START OUTPUT STYLE...
// (PROGRAMS the generated module of the programs, START the start script's bundle,
// each STYLE a style sheet that the page links by its file's name)
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inline, replaceOnce } from './inline.mjs';
import { choiceRows } from './page/choice.js';

const [source, programList, start, output, ...styles] = process.argv.slice(2);
const { programs } = /** @type {typeof import('@algodemos/programs')} */ (
  await import(pathToFileURL(programList).href));

let page = readFileSync(source, 'utf8');
page = replaceOnce(page, '<div id="auswahl"></div>', `<div id="auswahl">\n${choiceRows(programs)}</div>`, source);
page = replaceOnce(page, '<script id="skripte"></script>',
  `<script id="skripte">\n${inline(readFileSync(start, 'utf8'), 'script')}</script>`, source);
for (const style of styles) {
  page = replaceOnce(page, `<link rel="stylesheet" href="${basename(style)}">`,
    `<style>\n${inline(readFileSync(style, 'utf8'), 'style')}\n</style>`, source);
}
writeFileSync(output, page);

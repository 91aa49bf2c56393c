// @ts-check
// Writes the module of the programs' C++ sources (@algodemos/sources) from the
// very files the build compiles for each program, so that the page's view
// "Quelltext" can show no other code than the page runs.
// Usage: node sources_module.mjs ROOT OUTPUT NAME=FILE|FILE... ...
// (each FILE an absolute path below ROOT, the source tree)
import { readFileSync, writeFileSync } from 'node:fs';
import { relative } from 'node:path';

const [root, output, ...programs] = process.argv.slice(2);
/** @type {Record<string, Record<string, string>>} */
const sources = {};
for (const entry of programs) {
  const [name, files] = entry.split('=');
  sources[name] = Object.fromEntries(files.split('|').filter((file) => file !== '')
    .map((file) => [relative(root, file).split('\\').join('/'), readFileSync(file, 'utf8')]));
}
writeFileSync(output, '// The programs\' C++ sources, by path, as the build compiles them.\n'
  + `export const sources = ${JSON.stringify(sources, null, 1)};\n`);

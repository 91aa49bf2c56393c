// @ts-check
// Writes the module of the programs' C++ sources (@algodemos/sources) from the
// very files the build compiles for each program, so that the page's view
// "Quelltext" can show no other code than the page runs; and for each
// program the line of the statement that prints each kind of its lines, found
// by the rules of its form (forms/source_lines.js): a kind found in no line, or
// in more than one, fails the build with the program's and the kind's name.
// Usage: node sources_module.mjs ROOT OUTPUT NAME=FILE|FILE... ...
// (each FILE an absolute path below ROOT, the source tree)
import { readFileSync, writeFileSync } from 'node:fs';
import { relative } from 'node:path';
import { formOf } from './forms/forms.js';
import { findLines } from './forms/source_lines.js';

const [root, output, ...programs] = process.argv.slice(2);
/** @type {Record<string, Record<string, string>>} */
const sources = {};
for (const entry of programs) {
  const [name, files] = entry.split('=');
  sources[name] = Object.fromEntries(files.split('|').filter((file) => file !== '')
    .map((file) => [relative(root, file).split('\\').join('/'), readFileSync(file, 'utf8')]));
}
/** @type {Record<string, Record<string, {file: string, line: number}>>} */
const marks = {};
/** @type {string[]} */
const errors = [];
for (const [name, texts] of Object.entries(sources)) {
  const { found, errors: missed } = findLines(name, formOf(name)?.source.lines ?? {}, texts);
  marks[name] = found;
  errors.push(...missed);
}
if (errors.length > 0) {
  process.stderr.write(`The statements of the view "Quelltext" are not found:\n${errors.join('\n')}\n`);
  process.exit(1);
}
writeFileSync(output, '// The programs\' C++ sources, by path, as the build compiles them.\n'
  + `export const sources = ${JSON.stringify(sources, null, 1)};\n`
  + '// The line of the statement that prints each kind of line, by program and kind.\n'
  + `export const marks = ${JSON.stringify(marks, null, 1)};\n`);

// The statements that print each kind of line, found by the forms' rules in
// the real tree, against a table of their text; and the build's script on a
// copy of a source with a text changed, failing by the kind's name.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { forms } from './forms.js';
import { findLines } from './source_lines.js';

const here = dirname(fileURLToPath(import.meta.url));
const script = join(here, '..', 'sources_module.mjs');
/** The source tree: the first folder above this one that holds the programs. */
const tree = (() => {
  for (let at = here; at !== dirname(at); at = dirname(at)) {
    if (existsSync(join(at, 'Sortieren', 'pickmin.cpp'))) {
      return at;
    }
  }
  throw new Error(`no source tree above ${here}`);
})();

/** @param {string[]} files */
const read = (files) => Object.fromEntries(files.map((file) => [file, readFileSync(join(tree, file), 'utf8')]));

const frame = {
  fuellen: 'dezimal(feld[i], Danach::tab);',
  zeile: 'dezimal(feld[i], Danach::tab);',
  bericht: 'schreiben("\\n\\nBenoetigte Zeit: ", puffer);',
};
/** program, kind -> the file and the text of the line found */
const table = {
  pickmin: {
    fuellen: ['common/rahmen.cpp', frame.fuellen],
    minimum: ['Sortieren/pickmin.cpp', 'schreiben("Minimum ", i + 1, ": ", feld[min], "\\t");'],
    'neues-minimum': ['Sortieren/pickmin.cpp', 'schreiben("Neues Minimum ", i + 1, ": ", feld[min], "\\n\\n");'],
    feld: ['Sortieren/pickmin.cpp', 'ausgeben(feld, MAX);'],
  },
  swapwatch: {
    fuellen: ['common/rahmen.cpp', frame.fuellen],
    vergleich: ['Sortieren/swapwatch.cpp', 'schreiben("(", j, " <=> ", j + 1, "):\\t");'],
    werte: ['Sortieren/swapwatch.cpp', 'schreiben(feld[j], " <=> ", feld[j + 1], "\\n");'],
    durchlauf: ['Sortieren/swapwatch.cpp', 'schreiben(MAX - i, ". Durchlauf beendet:\\t");'],
    feld: ['Sortieren/swapwatch.cpp', 'ausgeben(feld, MAX);'],
  },
  twinrun: {
    fuellen: ['common/rahmen.cpp', frame.fuellen], zeile: ['common/rahmen.cpp', frame.zeile],
    bericht: ['common/rahmen.cpp', frame.bericht],
  },
  swapclock: {
    fuellen: ['common/rahmen.cpp', frame.fuellen], zeile: ['common/rahmen.cpp', frame.zeile],
    bericht: ['common/rahmen.cpp', frame.bericht],
  },
  primehunt: {
    untergrenze: ['Primzahlen/primehunt.cpp',
      'std::fputs("\\nGeben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:\\t",'],
    obergrenze: ['Primzahlen/primehunt.cpp',
      'std::fputs("\\nGeben Sie die Obergrenze an, bis zu der die Primzahlen ermittelt werden sollen:\\t",'],
    suche: ['Primzahlen/primehunt.cpp',
      'for (std::int32_t zahl = untergrenze < 3 ? 3 : untergrenze; zahl <= obergrenze; zahl++) {'],
    primzahl: ['Primzahlen/primehunt.cpp', 'std::printf("%" PRId32 "\\t", zahl);'],
    anzahl: ['Primzahlen/primehunt.cpp',
      'std::printf("\\n\\nIm Intervall %" PRId32 " bis %" PRId32 " gibt es %" PRId32 " Primzahlen.",'],
    frage: ['Primzahlen/primehunt.cpp',
      'std::fputs("\\n\\nWollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?", stdout);'],
    ende: ['Primzahlen/primehunt.cpp', 'std::fputs("\\nUnd Tschuess ...", stdout);'],
  },
};

test('each kind of line is the statement of the table, in the tree', () => {
  assert.deepEqual(forms.map((form) => form.name), Object.keys(table));
  for (const form of forms) {
    const texts = read(form.source.files);
    const { found, errors } = findLines(form.name, form.source.lines, texts);
    assert.deepEqual(errors, [], form.name);
    const seen = Object.fromEntries(Object.entries(found)
      .map(([kind, at]) => [kind, [at.file, texts[at.file].split('\n')[at.line - 1].trim()]]));
    assert.deepEqual(seen, table[/** @type {keyof typeof table} */ (form.name)], form.name);
  }
});

test('the frame\'s filled values and row are the two loops of fuellen and ausgeben, in that order', () => {
  const texts = read(['common/rahmen.cpp']);
  const { found } = findLines('twinrun', forms[2].source.lines, texts);
  const lines = texts['common/rahmen.cpp'].split('\n');
  const fill = lines.findIndex((line) => line.startsWith('void fuellen(')) + 1;
  const row = lines.findIndex((line) => line.startsWith('void ausgeben(')) + 1;
  assert.ok(fill < found.fuellen.line && found.fuellen.line < row, `fuellen at ${found.fuellen.line}`);
  assert.ok(row < found.zeile.line && found.zeile.line < row + 5, `zeile at ${found.zeile.line}`);
});

test('a kind found in no line, or in two, is named with its program', () => {
  const texts = { 'a.cpp': 'eins();\nzwei();\nzwei();\ndrei();\n' };
  const cases = [
    [{ file: 'a.cpp', text: 'vier(' }, 'p, kind "k": no line of a.cpp contains "vier("'],
    [{ file: 'a.cpp', text: 'zwei(' }, 'p, kind "k": 2 lines of a.cpp contain "zwei(" (2, 3), one was expected'],
    [{ file: 'a.cpp', text: 'eins(', after: 'zwei(' }, 'p, kind "k": no line of a.cpp contains "eins(" below "zwei("'],
    [{ file: 'a.cpp', text: 'zwei(', after: 'fünf(' }, 'p, kind "k": no line of a.cpp contains "fünf("'],
    [{ file: 'b.cpp', text: 'eins(' }, 'p, kind "k": b.cpp is not among its files'],
  ];
  for (const [rule, message] of cases) {
    assert.deepEqual(findLines('p', { k: /** @type {import('./source_lines.js').LineRule} */ (rule) }, texts),
      { found: {}, errors: [message] }, String(message));
  }
  assert.deepEqual(findLines('p', { k: { file: 'a.cpp', text: 'zwei(', after: 'eins(' },
    d: { file: 'a.cpp', text: 'drei(' } }, texts), { found: { k: { file: 'a.cpp', line: 2 }, d: { file: 'a.cpp', line: 4 } }, errors: [] });
});

test('the build\'s script fails by the kind\'s name on a source whose text changed, and writes the lines otherwise', () => {
  const copy = mkdtempSync(join(tmpdir(), 'quelltext-'));
  try {
    for (const file of ['Sortieren/pickmin.cpp', 'common/rahmen.cpp']) {
      cpSync(join(tree, file), join(copy, file));
    }
    const output = join(copy, 'sources.js');
    const run = () => spawnSync(process.execPath,
      [script, copy, output, `pickmin=${join(copy, 'Sortieren/pickmin.cpp')}|${join(copy, 'common/rahmen.cpp')}`],
      { encoding: 'utf8' });
    const whole = run();
    assert.equal(whole.status, 0, whole.stderr);
    assert.match(readFileSync(output, 'utf8'), /export const marks = \{\n "pickmin": \{\n {2}"fuellen": \{/);
    rmSync(output);
    const source = join(copy, 'Sortieren/pickmin.cpp');
    writeFileSync(source, readFileSync(source, 'utf8').replace('"Neues Minimum "', '"Kleinstes "'));
    const changed = run();
    assert.equal(changed.status, 1);
    assert.match(changed.stderr, /pickmin, kind "neues-minimum": no line of Sortieren\/pickmin\.cpp contains/);
    assert.match(changed.stderr, /pickmin, kind "feld": no line of Sortieren\/pickmin\.cpp contains/);
    assert.doesNotMatch(changed.stderr, /kind "minimum"/);
    assert.equal(existsSync(output), false, 'no module written');
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
});

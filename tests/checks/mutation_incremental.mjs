// Stryker's incremental file as it is kept in the tree: without what names
// the machine of the run (the build's paths in the configuration, the
// project's folder), and one mutant or test file per line, so that a change
// shows as the lines of the mutants it touched.
// Usage: node mutation_incremental.mjs web/stryker-incremental.json
import { readFileSync, writeFileSync } from 'node:fs';

const file = process.argv[2];
const { schemaVersion, thresholds, files, testFiles } = JSON.parse(readFileSync(file, 'utf8'));
const byName = (entries) => Object.entries(entries).sort(([a], [b]) => a.localeCompare(b));

// Stryker numbers the tests anew each run and writes a reused mutant's fields
// in another order: each test is named by its file, each mutant's fields in
// one order and the mutants by place, so that a run that changes no result writes the same file.
const names = new Map();
for (const { tests } of Object.values(testFiles)) {
  for (const test of tests) {
    names.set(test.id, test.name);
    test.id = test.name;
  }
}
const tests = (ids) => (ids?.length ? [...new Set(ids.map((id) => names.get(id) ?? id))].sort() : undefined);
const fields = ['id', 'mutatorName', 'replacement', 'status', 'statusReason', 'static', 'testsCompleted', 'coveredBy',
  'killedBy', 'location'];
const byPlace = ({ location: a, ...x }, { location: b, ...y }) =>
  a.start.line - b.start.line || a.start.column - b.start.column || b.end.line - a.end.line ||
  b.end.column - a.end.column || x.mutatorName.localeCompare(y.mutatorName) || x.replacement.localeCompare(y.replacement);
const tidy = (mutant) => {
  const all = { ...mutant, coveredBy: tests(mutant.coveredBy), killedBy: tests(mutant.killedBy) };
  const known = fields.filter((field) => all[field] !== undefined).map((field) => [field, all[field]]);
  const rest = Object.keys(all).filter((field) => !fields.includes(field) && all[field] !== undefined).sort();
  return Object.fromEntries([...known, ...rest.map((field) => [field, all[field]])]);
};
const out = [`{"schemaVersion": ${JSON.stringify(schemaVersion)}, "thresholds": ${JSON.stringify(thresholds)},`, '"files": {'];
byName(files).forEach(([name, { mutants, ...rest }], i, all) => {
  out.push(`${JSON.stringify(name)}: {${JSON.stringify(rest).slice(1, -1)}, "mutants": [`);
  out.push([...mutants].sort(byPlace).map((mutant) => JSON.stringify(tidy(mutant))).join(',\n'));
  out.push(`]}${i < all.length - 1 ? ',' : ''}`);
});
out.push('},', '"testFiles": {');
out.push(byName(testFiles).map(([name, entry]) => `${JSON.stringify(name)}: ${JSON.stringify({ tests: entry.tests, source: entry.source })}`).join(',\n'));
out.push('}}');
writeFileSync(file, `${out.join('\n')}\n`);

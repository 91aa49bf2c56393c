// Stryker's incremental file as it is kept in the tree: without what names
// the machine of the run (the build's paths in the configuration, the
// project's folder), and one mutant or test file per line, so that a change
// shows as the lines of the mutants it touched.
// Usage: node mutation_incremental.mjs web/stryker-incremental.json
import { readFileSync, writeFileSync } from 'node:fs';

const file = process.argv[2];
const { schemaVersion, thresholds, files, testFiles } = JSON.parse(readFileSync(file, 'utf8'));
const byName = (entries) => Object.entries(entries).sort(([a], [b]) => a.localeCompare(b));
const out = [`{"schemaVersion": ${JSON.stringify(schemaVersion)}, "thresholds": ${JSON.stringify(thresholds)},`, '"files": {'];
byName(files).forEach(([name, { mutants, ...rest }], i, all) => {
  out.push(`${JSON.stringify(name)}: {${JSON.stringify(rest).slice(1, -1)}, "mutants": [`);
  out.push(mutants.map((mutant) => JSON.stringify(mutant)).join(',\n'));
  out.push(`]}${i < all.length - 1 ? ',' : ''}`);
});
out.push('},', '"testFiles": {');
out.push(byName(testFiles).map(([name, entry]) => `${JSON.stringify(name)}: ${JSON.stringify(entry)}`).join(',\n'));
out.push('}}');
writeFileSync(file, `${out.join('\n')}\n`);

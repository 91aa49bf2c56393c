// Stryker's figures per file from its JSON report, then every mutant that no
// test kills (survived, or not reached by any test) and that the list of
// equivalent mutants does not name; any such mutant fails the check, and so
// does an entry of the list that matches no surviving mutant of a file that
// was mutated (it is stale: the code changed or a test kills it now). A mutant
// that ran out of time counts as killed, and an entry naming it as still used:
// a slow machine may time out a survivor, never kill it.
// With --parts (Stryker mutated lines of files, not whole files) an entry that
// matches nothing is only shown.
// Usage: node mutation_report.mjs [--parts] REPORT.json EQUIVALENT.json
import { readFileSync } from 'node:fs';

const parts = process.argv[2] === '--parts';
const [reportFile, listFile] = process.argv.slice(parts ? 3 : 2);
const report = JSON.parse(readFileSync(reportFile, 'utf8'));
const list = JSON.parse(readFileSync(listFile, 'utf8'));

const squeeze = (code) => code.replace(/\s+/g, ' ').trim();

/** The code a mutant replaces: its location in the file's source (lines and columns from 1). */
function original(source, { start, end }) {
  const lines = source.split('\n').slice(start.line - 1, end.line);
  lines[lines.length - 1] = lines[lines.length - 1].slice(0, start.line === end.line ? end.column - 1 : end.column - 1);
  lines[0] = lines[0].slice(start.column - 1);
  return lines.join('\n');
}

const matches = (entry, file, mutant) =>
  entry.file === file && entry.mutator === mutant.mutatorName &&
  (entry.line === undefined || entry.line === mutant.location.start.line) &&
  (entry.original === undefined || squeeze(entry.original) === squeeze(mutant.original)) &&
  (entry.replacement === undefined || squeeze(entry.replacement) === squeeze(mutant.replacement ?? ''));

const columns = ['killed', 'timed out', 'survived', 'no coverage', 'equivalent', 'errors'];
const rows = [];
const unnamed = [];
const used = new Set();
for (const [file, { source, mutants }] of Object.entries(report.files).sort(([a], [b]) => a.localeCompare(b))) {
  const count = Object.fromEntries(columns.map((column) => [column, 0]));
  const byPlace = (a, b) => a.location.start.line - b.location.start.line ||
    a.location.start.column - b.location.start.column;
  for (const mutant of [...mutants].sort(byPlace)) {
    mutant.original = original(source, mutant.location);
    const status = {
      Killed: 'killed', Timeout: 'timed out', Survived: 'survived', NoCoverage: 'no coverage',
      CompileError: 'errors', RuntimeError: 'errors',
    }[mutant.status];
    if (status) {
      count[status] += 1;
    }
    const entry = list.find((candidate) => matches(candidate, file, mutant));
    if (entry && status === 'timed out') {
      used.add(entry);
    }
    if (status !== 'survived' && status !== 'no coverage') {
      continue;
    }
    if (entry) {
      used.add(entry);
      count.equivalent += 1;
    } else {
      unnamed.push({ file, mutant });
    }
  }
  rows.push([file, ...columns.map((column) => String(count[column]))]);
}

const header = ['file', ...columns];
const widths = header.map((name, i) => Math.max(name.length, ...rows.map((row) => row[i].length)));
const line = (cells) => cells.map((cell, i) => (i === 0 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join('  ');
console.log(line(header));
for (const row of rows) {
  console.log(line(row));
}
console.log('(equivalent: of the survived and not covered, those that the list names)');

const where = (file, { location }) => `${file}:${location.start.line}:${location.start.column}`;
for (const { file, mutant } of unnamed) {
  console.log(`\n${mutant.status === 'NoCoverage' ? 'not reached by any test' : 'survives'}: ` +
              `${where(file, mutant)} ${mutant.mutatorName}`);
  console.log(`  - ${squeeze(mutant.original)}\n  + ${squeeze(mutant.replacement ?? '')}`);
}
const stale = list.filter((entry) => !used.has(entry) && entry.file in report.files);
for (const entry of stale) {
  console.log(`\nthe list names a mutant that no longer survives: ${JSON.stringify(entry)}`);
}
if (unnamed.length > 0 || (stale.length > 0 && !parts)) {
  console.log(`\n${unnamed.length} surviving mutants that ${listFile} does not name, ` +
              `${stale.length} entries of it that match none`);
  process.exit(1);
}

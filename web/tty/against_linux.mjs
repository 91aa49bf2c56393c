// The tty's side of against_linux.py: reads key sequences (JSON on stdin, each key
// in hex) and prints, per sequence, what its echo and its reads were.
import { readFileSync } from 'node:fs';
import { LineDiscipline } from './line_discipline.js';
import { OutputPath } from './output_path.js';

// A pty knows no width: the echo's columns never wrap here either.
const columns = 1 << 20;
const hex = (/** @type {Uint8Array} */ bytes) => Buffer.from(bytes).toString('hex');

const results = JSON.parse(readFileSync(0, 'utf8')).map((/** @type {{keys: string[], atOnce: boolean}} */ run) => {
  const echo = [];
  const output = new OutputPath((bytes) => echo.push(hex(bytes)), columns);
  const tty = new LineDiscipline({ output, ready: () => {}, typed: () => {}, signal: () => {} });
  const keys = run.keys.map((key) => new Uint8Array(Buffer.from(key, 'hex')));
  for (const key of run.atOnce ? [new Uint8Array(Buffer.concat(keys))] : keys) {
    tty.input(key);
  }
  const reads = [];
  for (let chunk = tty.take(); chunk; chunk = tty.take()) {
    reads.push(hex(chunk));
  }
  return { echo: echo.join(''), reads };
});
process.stdout.write(JSON.stringify(results));

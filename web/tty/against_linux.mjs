// The tty's side of against_linux.py: reads the terminal's width and key sequences,
// each after what the program wrote (JSON on stdin, the bytes in hex), and prints,
// per sequence, what its echo and its reads were.
import { readFileSync } from 'node:fs';
import { LineDiscipline } from './line_discipline.js';
import { OutputPath } from './output_path.js';

const hex = (/** @type {Uint8Array} */ bytes) => Buffer.from(bytes).toString('hex');

/** @type {{columns: number, runs: {written: string, keys: string[], atOnce: boolean}[]}} */
const { columns, runs } = JSON.parse(readFileSync(0, 'utf8'));
const results = runs.map((run) => {
  /** @type {string[]} */
  const echo = [];
  const output = new OutputPath((bytes) => echo.push(hex(bytes)), columns);
  output.putAll(new Uint8Array(Buffer.from(run.written, 'hex')));
  output.flush();
  echo.length = 0;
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

// @ts-check
// A run that no one sees, while the page is idle: primehunt searches once in a
// worker of its own, its writes dropped in the worker and its reads answered
// from a list, so that the engine has compiled the search at its best before the
// learner's first search (the wasm module, and with it its optimized code, is
// shared with every later run). Without it the first search took up to 1.8 times
// as long as the next. It shows nothing: no output, no event, no status.

import { Teardown } from '../shared/teardown.js';
import { ProgramWorker } from './program_worker.js';

/** @typedef {import('./loader.js').ProgramLoader} ProgramLoader */

const encoder = new TextEncoder();
/** The program that is warmed up and the lines it reads. */
export const warmUpRun = { name: 'primehunt', lines: ['0\n', '30000\n', 'n\n', '\n'] };

export class WarmUp {
  /** @param {ProgramLoader} loader */
  constructor(loader) {
    this.teardown = new Teardown();
    this.loader = loader;
    this.done = false;
  }

  /** Runs the warm-up once, with the program's wasm compiled by the loader. */
  async start() {
    const { name, lines } = warmUpRun;
    const module = await this.loader.load(name).then(() => this.loader.compiled(name), () => null);
    if (!module || this.teardown.disposed) {
      return;
    }
    const answers = [...lines];
    const end = () => {
      this.done = true;
      worker.dispose();
    };
    const worker = new ProgramWorker(this.loader.workerUrl(name), module, {
      write: () => {},
      read: () => {
        const line = answers.shift();
        if (line === undefined) {
          end();
        } else {
          worker.input(encoder.encode(line));
        }
      },
      exit: end,
      failed: end,
    }, { quiet: true });
    this.teardown.add(() => worker.dispose());
  }

  dispose() {
    this.teardown.dispose();
  }
}

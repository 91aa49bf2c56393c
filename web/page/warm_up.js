// @ts-check
// The first search as fast as the next. Without a run before it, a page's
// first search took about 1.25 times the next at 1x, with the wasm's baseline
// tier as without it (bench/web): the page's own scripts on the way to the
// screen (the tty's output path, the terminal's parser and renderer) ran for
// the first time. So, once the page has loaded and is idle, primehunt is
// prepared before the page's other programs, so that on a slow computer its
// warm-up is over sooner, and a hidden run of it with a small search writes
// through a hidden terminal of its own; the engine keeps the code it optimized,
// that of the compiled module too, which every run shares. (A search to 30000
// made the first search as fast as the next, but the next slower.) Its
// terminal is transparent, inert and outside the accessibility tree, and goes
// with the run; a program started meanwhile ends it at once. Before that the
// page's terminal measures its glyphs' widths (PageTerminal.measureGlyphs).

import { forms } from '../forms/forms.js';
import { hiddenBox } from '../shared/hidden_box.js';
import { nextTask } from '../shared/next_task.js';
import { Teardown } from '../shared/teardown.js';
import { ProgramWorker } from './program_worker.js';
import { outputTo, terminalOptions } from './terminal.js';

/** The hidden runs: a program and the lines it reads, the last one its closing pause (its form's). */
const runs = forms.flatMap((form) => (form.warmUp ? [{ name: form.name, lines: form.warmUp }] : []));

const encoder = new TextEncoder();

export class WarmUp {
  /**
   * @param {import('./loader.js').ProgramLoader} loader
   * @param {HTMLElement} screen the page's terminal, whose size the hidden one takes
   * @param {() => Promise<void>} [first] the page's own warm-up before the hidden runs
   */
  constructor(loader, screen, first = () => Promise.resolve()) {
    this.loader = loader;
    this.screen = screen;
    this.first = first;
    this.teardown = new Teardown();
  }

  /**
   * Each hidden run in turn, its program prepared first, before the page's
   * others. Resolves when they are over, or ended.
   */
  async start() {
    await this.loader.prepare(runs.map(({ name }) => name));
    if (!this.teardown.disposed) {
      await this.first();
      await nextTask();
    }
    for (const { name, lines } of runs) {
      if (this.teardown.disposed) {
        return;
      }
      try {
        await this.loader.load(name);
        const module = await this.loader.compiled(name);
        await nextTask();
        await this.run(this.loader.workerUrl(name), module, lines);
      } catch {
        // a program that fails here says why at its start
      }
    }
    this.dispose();
  }

  /**
   * @param {string} url
   * @param {WebAssembly.Module | null} module
   * @param {ReadonlyArray<string>} lines
   */
  run(url, module, lines) {
    const teardown = this.teardown.register(new Teardown());
    const { width, height } = this.screen.getBoundingClientRect();
    const box = hiddenBox(teardown, `${width}px`, `${height}px`);
    const terminal = teardown.register(new Terminal(terminalOptions()));
    terminal.open(box);
    const output = outputTo(terminal);
    let next = 0;
    return new Promise((resolve) => {
      teardown.add(() => resolve(undefined));
      const worker = teardown.register(new ProgramWorker(new Worker(url), module, {
        // as on the page: each write to the terminal as it comes
        write: (bytes) => {
          output.putAll(bytes);
          output.flush();
        },
        read: () => worker.input(encoder.encode(next < lines.length ? `${lines[next++]}\n` : '')),
        // its last lines drawn, then it goes
        exit: () => terminal.write('', () => requestAnimationFrame(() => teardown.dispose())),
        failed: () => teardown.dispose(),
      }));
    });
  }

  dispose() {
    this.teardown.dispose();
  }
}

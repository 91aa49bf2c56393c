// @ts-check
// The first search as fast as the next. A program's wasm starts in the engine's
// baseline tier, and primehunt's search lies in main, which reaches optimized
// code only when it is entered again (after a read): so the first search ran in
// the baseline code, the later ones in the optimized. The page's own scripts on
// the way to the screen (the tty's output path, the terminal's parser and
// renderer) were slow the first time too. So, once the page has loaded and is
// idle, primehunt is prepared before the page's other programs, and a hidden
// run of it writes through a hidden terminal of its own; the engine keeps the
// code it optimized for the compiled module that every run shares (bench/web
// measures both; a search to 30000 there made the first search as fast as the
// next but the next slower than after one to 5000). Its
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
   * others: a page clicked 1 s after its load found the warm-up not run yet.
   * Resolves when they are over, or ended.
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

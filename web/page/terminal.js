// @ts-check
// The page's one terminal, for every run (a start resets it, so that no run
// leaves a terminal or a listener behind), and its size: the columns follow the
// space the page gives it, in multiples of 8, so that a number row wraps between
// two values, never within one. The output path (tty/output_path.js) writes to it
// and knows its width.

import { Teardown } from '../shared/teardown.js';
import { OutputPath } from '../tty/output_path.js';

export class PageTerminal {
  /** @param {HTMLElement} screen where the terminal goes */
  constructor(screen) {
    this.teardown = new Teardown();
    this.terminal = new Terminal({
      cols: 80, rows: 24, scrollback: 10000, fontFamily: 'monospace', fontSize: 14, screenReaderMode: false,
    });
    this.teardown.add(() => this.terminal.dispose());
    this.fit = new window.FitAddon.FitAddon();
    this.terminal.loadAddon(this.fit);
    this.terminal.open(screen);
    this.output = new OutputPath((bytes) => this.terminal.write(bytes), this.terminal.cols);
    const observer = new ResizeObserver(() => this.resize());
    observer.observe(screen);
    this.teardown.add(() => observer.disconnect());
    this.resize();
  }

  resize() {
    const size = this.fit.proposeDimensions();
    if (!size || !Number.isFinite(size.cols) || !Number.isFinite(size.rows)) {
      return;
    }
    const cols = Math.max(16, size.cols - (size.cols % 8));
    const rows = Math.max(6, size.rows);
    if (cols !== this.terminal.cols || rows !== this.terminal.rows) {
      this.terminal.resize(cols, rows);
    }
    this.output.columns = cols;
    this.output.column = Math.min(this.output.column, cols);
  }

  /** An empty screen, the cursor at the start of its first line. */
  reset() {
    this.terminal.reset();
    this.output.column = 0;
  }

  dispose() {
    this.teardown.dispose();
  }
}

// @ts-check
// The page's one terminal, for every run (a start resets it, so that no run
// leaves a terminal or a listener behind), and its size: the columns follow the
// space the page gives it, in multiples of 8, so that a number row wraps between
// two values, never within one. The output path (tty/output_path.js) writes to it
// and knows its width. It draws with WebGL where the browser has it on a graphics
// card, else, and after a lost WebGL context, into the DOM.

import { Teardown } from '../shared/teardown.js';
import { OutputPath } from '../tty/output_path.js';

// The terminal's own words, for a screen reader, in the page's language.
Terminal.strings.promptLabel = 'Eingabe im Terminal';
Terminal.strings.tooMuchOutput = 'Zu viel Ausgabe zum Vorlesen: gehen Sie mit den Pfeiltasten durch die Zeilen, um sie zu lesen.';

/** 14 px at the browser's usual text size of 16 px, and as the page's text grows. */
function fontSize() {
  return 14 * (parseFloat(getComputedStyle(document.documentElement).fontSize) || 16) / 16;
}

/**
 * Whether WebGL draws on a graphics card: drawn by the processor (as where the
 * browser trusts no card) it cost the page more than the DOM (bench/web).
 */
function graphicsCard() {
  const gl = document.createElement('canvas').getContext('webgl2');
  if (!gl) {
    return false;
  }
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  gl.getExtension('WEBGL_lose_context')?.loseContext();
  return !/swiftshader|llvmpipe|softpipe|software/i.test(renderer);
}

/** The terminal's options, in the page's text size now. */
export function terminalOptions() {
  return { cols: 80, rows: 24, scrollback: 10000, fontFamily: 'monospace', fontSize: fontSize(), screenReaderMode: false };
}

// The largest piece of a flood the terminal parses whole, in one task: at 6x
// a piece of 64 KiB took 50 to 80 ms, and each cycle of a task of parsing and a
// frame drawn took 85 ms whatever the piece (bench/web). With 128 KiB a
// worker's message of a flood (up to about 100 KiB) is one piece and one such
// cycle, not two; after the pieces of 1 and 16 KiB the parser is warm, and the
// longest task at 6x stayed below 100 ms.
const LARGEST_PIECE = 131072;

// The glyphs that measureGlyphs() has drawn in one frame: at 4x the 190 in one took 100 ms.
const GLYPHS_A_FRAME = 32;

/**
 * The output path to a terminal, its pieces growing while the terminal has
 * not parsed the last ones.
 * @param {Terminal} terminal
 * @param {() => void} [wrote] called at each piece handed over
 * @returns {OutputPath}
 */
export function outputTo(terminal, wrote = () => {}) {
  let waiting = 0;
  const output = new OutputPath((bytes) => {
    wrote();
    waiting++;
    terminal.write(bytes, () => {
      waiting--;
      if (waiting === 0) {
        output.caughtUp();
      }
    });
  }, terminal.cols, LARGEST_PIECE);
  return output;
}

export class PageTerminal {
  /** @param {HTMLElement} screen where the terminal goes */
  constructor(screen) {
    this.teardown = new Teardown();
    this.terminal = this.teardown.register(new Terminal(terminalOptions()));
    this.fit = new window.FitAddon.FitAddon();
    this.terminal.loadAddon(this.fit);
    this.screen = screen;
    // Whether anything was written since the terminal was made or last reset.
    this.used = false;
    // the resets and the pieces of output so far, so that what measureGlyphs() erases is its own
    this.resets = 0;
    this.pieces = 0;
    this.output = outputTo(this.terminal, () => {
      this.used = true;
      this.pieces++;
    });
  }

  /**
   * Puts the terminal on the page: the page calls it in a task of its own, as
   * the terminal's open() lays out the whole page to measure a glyph.
   */
  open() {
    this.terminal.open(this.screen);
    // Its scroll area is no Tab stop of its own: the terminal is one, its input.
    this.screen.querySelector('.xterm-viewport')?.setAttribute('tabindex', '-1');
    // In a task of its own: a WebGL context made to ask for the graphics card took as long as the rest of the page's start.
    this.teardown.timeout(() => this.drawWithWebgl(), 0);
    const observer = new ResizeObserver(() => this.resize());
    observer.observe(this.screen);
    this.teardown.add(() => observer.disconnect());
    this.resize();
  }

  // Its script (addon-webgl.js) loads only then; the page as one file has it inside.
  drawWithWebgl() {
    if (!graphicsCard()) {
      return;
    }
    const draw = () => {
      if (!window.WebglAddon || this.teardown.disposed) {
        return;
      }
      try {
        const webgl = new window.WebglAddon.WebglAddon();
        webgl.onContextLoss(() => webgl.dispose());
        this.terminal.loadAddon(webgl);
      } catch {
        // no WebGL after all: the DOM draws
      }
    };
    if (window.WebglAddon) {
      draw();
    } else {
      const script = document.createElement('script');
      script.src = 'addon-webgl.js';
      script.onload = draw;
      document.head.append(script);
    }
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

  /** The text in the size the page's text has now, the columns fitted again. */
  followTextSize() {
    this.terminal.options.fontSize = fontSize();
    this.resize();
  }

  /**
   * Draws every printable ASCII character once, concealed, regular and bold,
   * and resets the terminal after those frames: the terminal measures a glyph's width the
   * first time it draws it, and the first run paid for that in its longest task
   * (at 6x 118 ms, 91 with the widths measured ahead). Only into a terminal not
   * written to yet; a start meanwhile resets it, and what a run wrote is not reset.
   * @returns {Promise<void>} resolves once it is erased, or a start came first
   */
  measureGlyphs() {
    // With the screen-reader mode on, the terminal would read them aloud.
    if (this.used || this.terminal.options.screenReaderMode) {
      return Promise.resolve();
    }
    this.used = true;
    const resets = this.resets;
    const pieces = this.pieces;
    const untouched = () => this.resets === resets && this.pieces === pieces;
    const text = String.fromCharCode(...Array.from({ length: 95 }, (_, i) => 0x20 + i));
    // In parts of a frame each: each glyph measured is a layout of its own, and
    // all of them in one frame made one of the longest tasks of the page's load.
    /** @type {string[]} */
    const parts = [];
    for (const style of ['\x1b[8m', '\x1b[1m']) {
      for (let at = 0; at < text.length; at += GLYPHS_A_FRAME) {
        parts.push(`${at === 0 ? style : ''}${text.slice(at, at + GLYPHS_A_FRAME)}`);
      }
    }
    parts[parts.length - 1] += '\x1b[0m\r\n';
    return new Promise((resolve) => {
      let done = false;
      /** @type {{dispose(): void} | null} */
      let drawn = null;
      /** @type {number | null} */
      let timer = null;
      const erase = () => {
        if (done) {
          return;
        }
        done = true;
        drawn?.dispose();
        if (!untouched() || this.teardown.disposed) {
          resolve();
          return;
        }
        // reset, as at a start, but while the page is idle
        this.terminal.reset();
        this.used = false;
        resolve();
      };
      /** @param {number} at */
      const write = (at) => {
        this.terminal.write(parts[at], () => {
          if (done) {
            return;
          }
          if (this.resets !== resets) {
            // A start reset the terminal before it parsed the characters, and a
            // reset leaves what waits to be parsed: the run's first bytes come next.
            this.terminal.reset();
            done = true;
            resolve();
            return;
          }
          drawn = this.terminal.onRender(() => {
            drawn?.dispose();
            drawn = null;
            if (timer !== null) {
              clearTimeout(timer);
            }
            if (at + 1 < parts.length && !done && untouched()) {
              write(at + 1);
            } else {
              erase();
            }
          });
          // A terminal out of view draws nothing: then it is reset without.
          timer = this.teardown.timeout(erase, 1000);
        });
      };
      write(0);
    });
  }

  /**
   * An empty screen, the cursor at the start of its first line. A terminal not
   * written to yet is that already: its reset, which styles the whole terminal
   * anew, is spared the first start.
   */
  reset() {
    this.resets++;
    this.output.flush();
    if (this.used) {
      this.terminal.reset();
      this.used = false;
    }
    this.output.home();
  }

  dispose() {
    this.teardown.dispose();
  }
}

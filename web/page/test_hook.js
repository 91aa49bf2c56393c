// @ts-check
// window.algodemos, the page's hook for the browser tests and for whoever builds
// on the page: the terminal, the programs, the current run's exit status, what
// it wrote and showed, the terminal's lines with a wrapped line joined again, and
// the clock reading of the next runs.
// The chart's script adds chart() (and Trace, the class of a chart's trace).

import { joinBytes } from '../shared/bytes.js';

/** @typedef {import('./run.js').Run} Run */

/** @implements {AlgodemosHook} */
export class TestHook {
  /** @type {() => Run | null} */
  #current;

  /** @type {(seconds: number | null) => void} */
  #clock;

  /** @type {() => Terminal | undefined} */
  #terminal;

  /**
   * @param {() => Terminal | undefined} terminal the page's terminal, once it is made
   * @param {ReadonlyArray<AlgodemosProgram>} programs
   * @param {() => Run | null} current the current run
   * @param {(seconds: number | null) => void} clock sets the clock reading of the next runs
   */
  constructor(terminal, programs, current, clock) {
    this.#terminal = terminal;
    this.programs = programs;
    this.#current = current;
    this.#clock = clock;
    /** @type {AlgodemosHook['chart']} */
    this.chart = () => null;
    /** @type {number | null} the exit status of the run that ended; null while one runs */
    this.exitStatus = null;
    /** whether the page's work while idle after its load is done: the programs prepared and warmed up */
    this.ready = false;
    /** whether the page's start, in the tasks after page.js's own, is over: its terminal made and on the page, and the rest */
    this.made = false;
  }

  /**
   * The page's terminal; undefined in the tasks before the page has made it
   * (after page.js's own), which those who build on the page wait for.
   */
  get terminal() {
    return /** @type {Terminal} */ (this.#terminal());
  }

  /** What the program of the current run wrote, as text. */
  output() {
    return new TextDecoder().decode(joinBytes(this.#current()?.written ?? []));
  }

  /** What the current run showed, as the saved file has it. */
  shown() {
    return new TextDecoder().decode(joinBytes(this.#current()?.shown ?? []));
  }

  /**
   * The clock reading that the programs of the runs started from now on get
   * from time(), for the tests: seconds since 1970, or null for the real clock.
   * @param {number | null} seconds
   */
  setClock(seconds) {
    this.#clock(seconds);
  }

  /** Whether the program waits in a read. */
  waiting() {
    return this.#current()?.stage === 'waiting';
  }

  lines() {
    const buffer = this.terminal.buffer.active;
    /** @type {string[]} */
    const lines = [];
    for (let i = 0; i < buffer.length; i++) {
      const line = buffer.getLine(i);
      if (!line) {
        continue;
      }
      const text = line.translateToString(false);
      if (line.isWrapped && lines.length > 0) {
        lines[lines.length - 1] += text;
      } else {
        lines.push(text);
      }
    }
    return lines.map((line) => line.trimEnd());
  }
}

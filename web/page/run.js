// @ts-check
// One run of a program: its tty, its worker, what it wrote and showed, and its
// stage. A run is starting (its script loads and its wasm compiles), running,
// waiting (the program waits in a read for a line not typed yet), or ended; it
// ends once, by end(): of itself (the program's exit, a signal, a failure), with
// a status the page hears of, or replaced by the next start, without one.

import { joinBytes } from '../shared/bytes.js';
import { Teardown } from '../shared/teardown.js';
import { LineDiscipline } from '../tty/line_discipline.js';
import { ProgramWorker } from './program_worker.js';
import { exitText, failureText, interruptText } from './status_line.js';

/** @typedef {import('../tty/output_path.js').OutputPath} OutputPath */
/** @typedef {import('./loader.js').ProgramLoader} ProgramLoader */
/** @typedef {import('./page_events.js').PageEvents} PageEvents */
/** @typedef {import('./status_line.js').StatusLine} StatusLine */
/** @typedef {'starting' | 'running' | 'waiting' | 'ended'} RunStage */

/**
 * @typedef {object} RunPage what a run uses of the page
 * @property {OutputPath} output the way to the terminal
 * @property {() => void} fit sizes the terminal to the page as it is laid out now
 * @property {ProgramLoader} loader
 * @property {StatusLine} status
 * @property {PageEvents} events
 * @property {(status: number) => void} ended the run ended of itself with the status
 * @property {(bytes: Uint8Array, sinceRead: number | null) => void} [timed] each write as it came, with
 *   the worker's milliseconds from the return of the program's last read to it (program_worker.js)
 * @property {() => number | null} [clock] the clock reading the program's time() returns
 *   (seconds since 1970), the same on every call of the run; null (or none) for the real clock
 */

const encoder = new TextEncoder();

export class Run {
  /**
   * @param {AlgodemosProgram} program
   * @param {RunPage} page
   */
  constructor(program, page) {
    this.program = program;
    this.page = page;
    /** @type {RunStage} */
    this.stage = 'starting';
    this.teardown = new Teardown();
    /** @type {ProgramWorker | null} */
    this.worker = null;
    /** @type {Uint8Array[]} what the program wrote, unchanged */
    this.written = [];
    /** @type {Uint8Array[]} what the run showed: the program's output and the echo of the typed lines */
    this.shown = [];
    this.started = new Date();
    /** the clock reading the program gets, taken at the start, or null for the real clock */
    this.clock = page.clock?.() ?? null;
    this.fitted = false;
    this.tty = new LineDiscipline({
      output: page.output,
      ready: () => {
        if (this.stage === 'waiting') {
          this.read();
        }
      },
      typed: (bytes) => this.shown.push(bytes),
      signal: (signal) => this.interrupt(signal),
    });
    page.status.loading(program);
  }

  get ended() {
    return this.stage === 'ended';
  }

  /** Loads and compiles the program, and starts its worker. */
  async start() {
    const name = this.program.name;
    try {
      await this.page.loader.load(name);
      if (this.ended) {
        return;
      }
      const module = await this.page.loader.compiled(name);
      if (this.ended) {
        return;
      }
      this.worker = this.teardown.register(new ProgramWorker(this.page.loader.worker(name), module, {
        write: (bytes, sinceRead) => {
          this.write(bytes);
          this.page.timed?.(bytes, sinceRead);
        },
        read: () => this.read(),
        exit: (status) => this.end({ status, text: exitText(this.program, status) }),
        failed: (why) => this.fail(why),
      }, this.clock));
      this.stage = 'running';
      this.page.status.running(this.program);
    } catch (error) {
      this.fail(error instanceof Error ? error.message : String(error));
    }
  }

  /** @param {string} text what the terminal typed or pasted */
  input(text) {
    if (!this.ended) {
      this.fit(); // the echo of what was typed ahead
      this.tty.input(encoder.encode(text));
    }
  }

  /**
   * The write goes to the terminal at once: it gathers what comes before its next
   * parse and draws once a frame itself, and a write held for the page's next
   * frame reached the screen only a frame later still.
   * @param {Uint8Array} bytes
   */
  write(bytes) {
    this.fit();
    this.written.push(bytes);
    this.shown.push(bytes);
    this.page.output.putAll(bytes);
    this.page.output.flush();
    this.page.events.wrote(this.program.name, bytes);
  }

  /**
   * Before the run's first bytes reach the terminal, it takes its size from the
   * page as laid out now: the chart came or went at the start, and the
   * terminal's observer reports that only at the next frame.
   */
  fit() {
    if (!this.fitted) {
      this.fitted = true;
      this.page.fit();
    }
  }

  /** The program reads: it gets the next line typed, or waits for one. */
  read() {
    const chunk = this.tty.take();
    if (!chunk) {
      this.page.output.flush(); // all that was written is on the screen while it waits
      if (this.stage !== 'waiting') {
        this.stage = 'waiting';
        this.page.status.waiting(this.program, this.tail());
      }
      return;
    }
    this.stage = 'running';
    this.page.status.running(this.program);
    this.worker?.input(chunk);
  }

  /** The end of what the program wrote, as text: its last 64 bytes or more. */
  tail() {
    let at = this.written.length;
    let length = 0;
    while (at > 0 && length < 64) {
      at--;
      length += this.written[at].length;
    }
    return new TextDecoder().decode(joinBytes(this.written.slice(at)));
  }

  /** @param {'SIGINT' | 'SIGQUIT'} signal */
  interrupt(signal) {
    this.page.output.put(0x0a);
    this.page.output.flush();
    this.shown.push(encoder.encode(signal === 'SIGINT' ? '^C\n' : '^\\\n'));
    this.end({ status: signal === 'SIGINT' ? 130 : 131, text: interruptText(this.program, signal) });
  }

  /** @param {string} why */
  fail(why) {
    this.end({ status: 1, text: failureText(this.program, why) });
  }

  /**
   * Ends the run, once: its worker goes at once, and the program gets a spare
   * worker again. With an outcome (the run ended of itself) the status line says
   * so and the page hears the status.
   * @param {{status: number, text: string}} [outcome]
   */
  end(outcome) {
    if (this.ended) {
      return;
    }
    this.stage = 'ended';
    this.teardown.dispose();
    if (this.worker) {
      this.page.loader.spare(this.program.name);
    }
    if (outcome) {
      this.page.output.flush();
      this.page.status.say(outcome.text);
      this.page.ended(outcome.status);
    }
  }

  dispose() {
    this.end();
  }
}

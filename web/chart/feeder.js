// @ts-check
// The program's writes, fed to the trace together once the program pauses
// (QUIET ms without a write, at the latest LONGEST ms after the first one
// waiting), or at once when the chart needs them: a read per write, between the
// terminal's work on each, took the page several times as long, and while the
// program writes, the terminal comes first. After a pause they are read in
// slices of SLICE ms, each a task of its own, and a long write in pieces of
// PIECE bytes, so that the page's thread stays free for the terminal and for
// input (half a second of swapwatch's writes read in one go was a task of 150 ms
// on a slow computer, one frame's of them still one of 110 ms).
import { Teardown } from '../shared/teardown.js';

const QUIET = 50;
const LONGEST = 500;
const SLICE = 8;
const PIECE = 1024;

export class Feeder {
  /**
   * @param {{feed(bytes: Uint8Array): void}} trace
   * @param {() => void} fed called after the writes that the program's pause set off are fed
   */
  constructor(trace, fed) {
    this.teardown = new Teardown();
    this.trace = trace;
    this.fed = fed;
    /** @type {Uint8Array[]} the writes not read yet */
    this.queued = [];
    this.timer = 0;
    this.lastWrite = 0;
    this.firstQueued = 0;
    this.teardown.add(() => {
      window.clearTimeout(this.timer);
      this.queued = [];
    });
  }

  /** @param {Uint8Array} bytes the next write of the program */
  feed(bytes) {
    if (this.teardown.disposed) {
      return;
    }
    for (let at = 0; at < bytes.length; at += PIECE) {
      this.queued.push(bytes.subarray(at, at + PIECE));
    }
    this.lastWrite = performance.now();
    if (!this.firstQueued) {
      this.firstQueued = this.lastWrite;
    }
    if (!this.timer) {
      this.timer = window.setTimeout(() => this.whenQuiet(), QUIET);
    }
  }

  /** Reads every write that waits. */
  flush() {
    if (this.timer) {
      window.clearTimeout(this.timer);
      this.timer = 0;
    }
    this.firstQueued = 0;
    if (this.queued.length === 0) {
      return;
    }
    const pieces = this.queued;
    this.queued = [];
    for (const piece of pieces) {
      this.trace.feed(piece);
    }
  }

  /** @private */
  whenQuiet() {
    this.timer = 0;
    const now = performance.now();
    if (now - this.lastWrite < QUIET && now - this.firstQueued < LONGEST) {
      this.timer = window.setTimeout(() => this.whenQuiet(), QUIET - (now - this.lastWrite));
      return;
    }
    const pieces = this.queued;
    let at = 0;
    while (at < pieces.length && performance.now() - now < SLICE) {
      this.trace.feed(pieces[at]);
      at++;
    }
    if (at < pieces.length) {
      this.queued = pieces.slice(at);
      this.timer = window.setTimeout(() => this.whenQuiet(), 0);
      return;
    }
    this.queued = [];
    this.firstQueued = 0;
    this.fed();
  }

  dispose() {
    this.teardown.dispose();
  }
}

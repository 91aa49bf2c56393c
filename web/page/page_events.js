// @ts-check
// The page's events for its other scripts (the chart, say), on the document:
//   'algodemos-start'   detail {program, predict, step} when a run starts
//                       (predict: the chart starts the mode "Vorhersagen";
//                       step: the chart opens at it, or null; link.js),
//   'algodemos-ausgabe' detail {program, bytes}   for the program's writes, the
//                       bytes of one or more of them unchanged (TABs and LFs as
//                       written), in the order the terminal gets them, soon after
//                       the terminal and always before the run's next event,
//   'algodemos-ende'    detail {program, status, interrupted} when the run ended.
// The writes go out a batch at a time, when the page asks for it (main.js: once
// the terminal has parsed them), or else as soon as the page has handled
// the messages that are waiting: an event per write (5353 in a run of swapwatch)
// cost the page more than a chart's whole work with them.

import { joinBytes } from '../shared/bytes.js';
import { Teardown } from '../shared/teardown.js';

/**
 * @template {'algodemos-start' | 'algodemos-ausgabe' | 'algodemos-ende'} K
 * @param {K} type
 * @param {DocumentEventMap[K]['detail']} detail
 */
function announce(type, detail) {
  document.dispatchEvent(new CustomEvent(type, { detail }));
}

export class PageEvents {
  /** @param {() => void} [soon] asks for flush() soon; without it, a timer does */
  constructor(soon) {
    this.teardown = new Teardown();
    this.soon = soon ?? (() => {
      if (!this.timer) {
        this.timer = window.setTimeout(() => this.flush(), 0);
      }
    });
    this.program = '';
    /** @type {Uint8Array[]} */
    this.pieces = [];
    this.timer = 0;
    this.teardown.add(() => clearTimeout(this.timer));
  }

  /**
   * @param {string} program
   * @param {boolean} predict whether the run is in the mode "Vorhersagen"
   * @param {number | null} [step] the step its chart opens at, or null for the first
   */
  started(program, predict, step = null) {
    this.flush(); // the last run's writes, before its chart goes
    announce('algodemos-start', { program, predict, step });
  }

  /**
   * @param {string} program
   * @param {Uint8Array} bytes
   */
  wrote(program, bytes) {
    this.program = program;
    this.pieces.push(bytes);
    this.soon();
  }

  /**
   * @param {string} program
   * @param {number} status the exit status, as a shell reports it (130 after Ctrl-C)
   */
  ended(program, status) {
    this.flush();
    announce('algodemos-ende', { program, status, interrupted: status > 128 });
  }

  /** The writes not announced yet, at once. */
  flush() {
    clearTimeout(this.timer);
    this.timer = 0;
    const pieces = this.pieces;
    if (pieces.length === 0) {
      return;
    }
    this.pieces = [];
    const bytes = pieces.length === 1 ? pieces[0] : joinBytes(pieces);
    announce('algodemos-ausgabe', { program: this.program, bytes });
  }

  dispose() {
    this.teardown.dispose();
  }
}

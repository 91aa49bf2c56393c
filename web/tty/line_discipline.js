// @ts-check
// The terminal's tty, on the page's thread: a line discipline as a Linux tty in
// canonical mode has it (stty sane), in front of
// the terminal on the page (its echo goes through output_path.js).
// Typed bytes are edited into a line and handed on as a Linux tty hands them to
// read(): one line per read, with its newline; the text before a Ctrl-D after a
// partial line; nothing (the end of input) for a Ctrl-D at the start of a line.
// Unlike a tty, a line has no length limit: it passes whole, as through a pipe.

import { ByteBuffer } from '../shared/bytes.js';

/** @typedef {import('./output_path.js').OutputPath} OutputPath */

const INTR = 0x03; // Ctrl-C
const QUIT = 0x1c; // Ctrl-Backslash
const EOF = 0x04; // Ctrl-D
const ERASE = 0x7f; // Backspace
const WERASE = 0x17; // Ctrl-W
const KILL = 0x15; // Ctrl-U
const REPRINT = 0x12; // Ctrl-R

/**
 * @typedef {object} LineHooks
 * @property {OutputPath} output where the echo goes
 * @property {(chunk: Uint8Array) => void} ready a line, a text before an end of input, or an end of input (empty) is ready to read
 * @property {(typed: Uint8Array) => void} typed what was typed, as it stands on the screen: a line, or a text ended by Ctrl-D
 * @property {(signal: 'SIGINT' | 'SIGQUIT') => void} signal Ctrl-C or Ctrl-\ was typed
 */

/** The line discipline: echo, line editing, signals; the lines wait in a queue for the reads. */
export class LineDiscipline {
  /** @param {LineHooks} hooks */
  constructor(hooks) {
    this.hooks = hooks;
    /** @type {Uint8Array[]} */
    this.queue = [];
    this.line = new ByteBuffer();
    // Per byte of the line, the columns its echo took (0 for all but a character's last byte).
    this.widths = new ByteBuffer();
  }

  /** @returns {Uint8Array | undefined} the next line, text before an end of input, or end of input */
  take() {
    return this.queue.shift();
  }

  /** Forgets every line not read yet, and the line being typed, as a tty does at a signal. */
  flushInput() {
    this.queue.length = 0;
    this.line.take();
    this.widths.take();
  }

  /** @param {Uint8Array} bytes what was typed or pasted, in UTF-8 */
  input(bytes) {
    for (let i = 0; i < bytes.length; i++) {
      this.receive(bytes[i]);
    }
    this.hooks.output.flush();
  }

  /** @param {number} typed */
  receive(typed) {
    const output = this.hooks.output;
    const byte = typed === 0x0d ? 0x0a : typed; // icrnl
    if (byte === INTR || byte === QUIT) {
      this.echoControl(byte);
      this.flushInput();
      this.hooks.signal(byte === INTR ? 'SIGINT' : 'SIGQUIT');
      return;
    }
    if (byte === EOF) {
      this.complete(false);
      return;
    }
    if (byte === ERASE) {
      this.erase(1);
      return;
    }
    if (byte === WERASE) {
      this.eraseWord();
      return;
    }
    if (byte === KILL) {
      this.erase(this.line.length);
      return;
    }
    if (byte === REPRINT) {
      this.echoControl(byte);
      output.put(0x0a);
      output.putAll(this.echoed(this.line.data.subarray(0, this.line.length)));
      return;
    }
    this.line.push(byte);
    if (byte === 0x0a) {
      output.put(0x0a);
      this.widths.push(0);
      this.complete(true);
    } else if (byte < 0x20 && byte !== 0x09) {
      this.echoControl(byte);
      this.widths.push(2);
    } else {
      const before = output.column;
      output.put(byte);
      const width = byte === 0x09 ? Math.max(1, output.column - before) : 1;
      // A UTF-8 character's width belongs to its first byte: erasing it takes all of its bytes.
      this.widths.push((byte & 0xc0) === 0x80 ? 0 : width);
    }
  }

  /** @param {number} byte a control byte, echoed as ^X */
  echoControl(byte) {
    this.hooks.output.put(0x5e);
    this.hooks.output.put(byte === 0x7f ? 0x3f : byte ^ 0x40);
  }

  /**
   * The line as it stands on the screen: a control byte as ^X.
   * @param {Uint8Array} bytes
   */
  echoed(bytes) {
    const shown = new ByteBuffer();
    for (const byte of bytes) {
      if ((byte < 0x20 && byte !== 0x09 && byte !== 0x0a) || byte === 0x7f) {
        shown.push(0x5e);
        shown.push(byte === 0x7f ? 0x3f : byte ^ 0x40);
      } else {
        shown.push(byte);
      }
    }
    return shown.take();
  }

  /** @param {boolean} newline whether the line ends with its newline, or with Ctrl-D */
  complete(newline) {
    const chunk = this.line.take();
    this.widths.take();
    if (newline || chunk.length > 0) {
      this.hooks.typed(this.echoed(chunk));
    }
    this.queue.push(chunk);
    this.hooks.ready(chunk);
  }

  /** @param {number} characters how many characters to take back, each with its echo */
  erase(characters) {
    const output = this.hooks.output;
    for (let n = 0; n < characters && this.line.length > 0; n++) {
      let columns = 0;
      // The bytes of one character: continuation bytes back to its first byte.
      while (this.line.length > 0) {
        const byte = this.line.data[--this.line.length];
        columns += this.widths.data[--this.widths.length];
        if ((byte & 0xc0) !== 0x80) {
          break;
        }
      }
      for (let i = 0; i < columns; i++) {
        output.put(0x08);
        output.put(0x20);
        output.put(0x08);
      }
    }
  }

  /** Ctrl-W: the blanks before the cursor and the word before them. */
  eraseWord() {
    const blank = (/** @type {number} */ byte) => byte === 0x20 || byte === 0x09;
    let count = 0;
    let at = this.line.length;
    while (at > 0 && blank(this.line.data[at - 1])) {
      at--;
      count++;
    }
    while (at > 0 && !blank(this.line.data[at - 1])) {
      at--;
      if ((this.line.data[at] & 0xc0) !== 0x80) {
        count++;
      }
    }
    this.erase(count);
  }
}

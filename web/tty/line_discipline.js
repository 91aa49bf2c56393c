// @ts-check
// The terminal's tty, on the page's thread: a line discipline as a Linux tty in
// canonical mode has it (a new pty's settings, with iutf8 and tab3), in front of
// the terminal on the page (its echo goes through output_path.js).
// Typed bytes are edited into a line and handed on as a Linux tty hands them to
// read(): one line per read, with its newline; the text before a Ctrl-D after a
// partial line; nothing (the end of input) for a Ctrl-D at the start of a line.
// Unlike a tty, a line has no length limit: it passes whole, as through a pipe;
// Ctrl-S and Ctrl-Q stop no output, and Ctrl-Z stops no job (a page has none).
// against_linux.py compares it with a Linux pseudo-terminal.

import { ByteBuffer } from '../shared/bytes.js';

/** @typedef {import('./output_path.js').OutputPath} OutputPath */

const INTR = 0x03; // Ctrl-C
const QUIT = 0x1c; // Ctrl-Backslash
const EOF = 0x04; // Ctrl-D
const ERASE = 0x7f; // Backspace
const WERASE = 0x17; // Ctrl-W
const KILL = 0x15; // Ctrl-U
const REPRINT = 0x12; // Ctrl-R
const LNEXT = 0x16; // Ctrl-V
const STOP = 0x13; // Ctrl-S
const START = 0x11; // Ctrl-Q

/** @param {number} byte */
const control = (byte) => byte < 0x20 || byte === 0x7f;
/** @param {number} byte */
const continuation = (byte) => (byte & 0xc0) === 0x80;
// Linux judges a character by its first byte as if it were Latin-1, where every byte
// from 0xc0 up is a letter but 0xd7 and 0xf7: ä, ö, ü, ß, € and § count as letters,
// a Hebrew letter (0xd7 ...) does not.
/** @param {number} byte */
const wordByte = (byte) => (byte >= 0x30 && byte <= 0x39) || (byte >= 0x41 && byte <= 0x5a)
  || (byte >= 0x61 && byte <= 0x7a) || byte === 0x5f || (byte >= 0xc0 && byte !== 0xd7 && byte !== 0xf7);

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
    // The column where the line's echo began: a TAB's width is worked out from it.
    this.start = 0;
    // After Ctrl-V: the next byte goes into the line as it is.
    this.literal = false;
  }

  /** @returns {Uint8Array | undefined} the next line, text before an end of input, or end of input */
  take() {
    return this.queue.shift();
  }

  /** Forgets every line not read yet, and the line being typed, as a tty does at a signal. */
  flushInput() {
    this.queue.length = 0;
    this.line.take();
    this.literal = false;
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
    if (this.literal) {
      this.literal = false;
      this.append(typed);
      return;
    }
    const byte = typed === 0x0d ? 0x0a : typed; // icrnl
    if (byte === STOP || byte === START) {
      return; // flow control, which on a page never stops the output
    }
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
    if (byte === ERASE || byte === WERASE || byte === KILL) {
      this.erase(byte);
      return;
    }
    if (byte === LNEXT) {
      this.literal = true;
      output.put(0x5e);
      output.put(0x08);
      return;
    }
    if (byte === REPRINT) {
      this.echoControl(byte);
      output.put(0x0a);
      this.start = 0;
      output.putAll(this.echoed(this.line.data.subarray(0, this.line.length)));
      return;
    }
    if (byte === 0x0a) {
      this.line.push(byte);
      output.put(0x0a);
      this.complete(true);
      return;
    }
    this.append(byte);
  }

  /** @param {number} byte a byte of the line, echoed: a control byte as ^X */
  append(byte) {
    const output = this.hooks.output;
    if (this.line.length === 0) {
      this.start = output.column;
    }
    this.line.push(byte);
    if (control(byte) && byte !== 0x09) {
      this.echoControl(byte);
    } else {
      output.put(byte);
    }
  }

  /** @param {number} byte a control byte, echoed as ^X */
  echoControl(byte) {
    this.hooks.output.put(0x5e);
    this.hooks.output.put(byte ^ 0x40);
  }

  /**
   * The bytes as they stand on the screen: a control byte as ^X.
   * @param {Uint8Array} bytes
   */
  echoed(bytes) {
    const shown = new ByteBuffer();
    for (const byte of bytes) {
      if (control(byte) && byte !== 0x09) {
        shown.push(0x5e);
        shown.push(byte ^ 0x40);
      } else {
        shown.push(byte);
      }
    }
    return shown.take();
  }

  /** @param {boolean} newline whether the line ends with its newline, or with Ctrl-D */
  complete(newline) {
    const chunk = this.line.take();
    if (newline) {
      const shown = this.echoed(chunk.subarray(0, chunk.length - 1));
      const typed = new Uint8Array(shown.length + 1);
      typed.set(shown);
      typed[shown.length] = 0x0a;
      this.hooks.typed(typed);
    } else if (chunk.length > 0) {
      this.hooks.typed(this.echoed(chunk));
    }
    this.queue.push(chunk);
    this.hooks.ready(chunk);
  }

  /**
   * Backspace takes back a character, Ctrl-U the line, Ctrl-W a word: the characters
   * before it that are no letter, digit or _, and the letters, digits and _ before them.
   * @param {number} key ERASE, KILL or WERASE
   */
  erase(key) {
    const line = this.line;
    let letters = 0;
    while (line.length > 0) {
      let at = line.length - 1;
      while (at > 0 && continuation(line.data[at])) {
        at--;
      }
      const first = line.data[at];
      if (continuation(first)) {
        break;
      }
      if (key === WERASE) {
        if (wordByte(first)) {
          letters++;
        } else if (letters > 0) {
          break;
        }
      }
      line.length = at;
      if (first === 0x09) {
        this.backOver(8 - (this.columnsBeforeTab() % 8), false);
      } else {
        this.backOver(control(first) ? 2 : 1, true);
      }
      if (key === ERASE) {
        break;
      }
    }
  }

  /**
   * The columns of the line from its start or its last TAB to its end, counted as
   * Linux counts them when it erases a TAB there: from the line alone.
   */
  columnsBeforeTab() {
    let columns = 0;
    for (let at = this.line.length - 1; at >= 0; at--) {
      const byte = this.line.data[at];
      if (byte === 0x09) {
        return columns;
      }
      columns += control(byte) ? 2 : continuation(byte) ? 0 : 1;
    }
    return columns + this.start;
  }

  /**
   * @param {number} columns how many columns the cursor goes back
   * @param {boolean} blank whether it blanks them (a TAB's blanks need not be)
   */
  backOver(columns, blank) {
    const output = this.hooks.output;
    for (let i = 0; i < columns; i++) {
      output.put(0x08);
      if (blank) {
        output.put(0x20);
        output.put(0x08);
      }
    }
  }
}

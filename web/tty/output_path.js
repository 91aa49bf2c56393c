// @ts-check
// The output processing of the terminal's tty (onlcr and tab3), in front of the
// terminal on the page.
import { ByteBuffer } from '../shared/bytes.js';

/** Bytes to the terminal: \n as \r\n, a TAB as the blanks up to the next multiple of 8 columns. */
export class OutputPath {
  /**
   * @param {(bytes: Uint8Array) => void} write what goes to the terminal
   * @param {number} columns the terminal's width
   * @param {number} [largest] the largest piece a flush hands over, in bytes (see flush)
   */
  constructor(write, columns, largest = 1024) {
    this.write = write;
    this.columns = columns;
    this.largest = largest;
    // the next piece's size: it grows while a flood comes (see flush)
    this.piece = 1024;
    // The cursor's column as Linux counts it: equal to columns where the next
    // character wraps. A backspace there goes back one column, as Linux counts,
    // though a terminal's cursor stands in the last column already.
    this.column = 0;
    // The rows the line has wrapped into since its start: Linux counts its columns
    // from there, and takes a backspace at a row's start back to the row before,
    // where a terminal's cursor stays.
    this.wrapped = 0;
    this.pending = new ByteBuffer();
  }

  /** @param {number} byte */
  put(byte) {
    const pending = this.pending;
    if (byte === 0x0a) {
      pending.push(0x0d);
      pending.push(0x0a);
      this.column = 0;
      this.wrapped = 0;
    } else if (byte === 0x09) {
      // A TAB in the last column wraps as its blanks do, so that a value of a wrapped
      // number row never runs into the next one.
      const at = this.column >= this.columns ? 0 : this.column;
      const blanks = 8 - (at % 8);
      for (let i = 0; i < blanks; i++) {
        pending.push(0x20);
      }
      if (this.column >= this.columns) {
        this.wrapped++;
        this.column = blanks;
      } else {
        this.column = Math.min(this.column + blanks, this.columns);
      }
    } else if (byte === 0x0d) {
      pending.push(byte);
      this.column = 0;
      this.wrapped = 0;
    } else if (byte === 0x08) {
      pending.push(byte);
      if (this.column > 0) {
        this.column--;
      } else if (this.wrapped > 0) {
        this.wrapped--;
        this.column = this.columns - 1;
      }
    } else {
      pending.push(byte);
      // A UTF-8 continuation byte and a control byte take no column.
      if (byte >= 0x20 && byte !== 0x7f && (byte & 0xc0) !== 0x80) {
        if (this.column >= this.columns) {
          this.wrapped++;
          this.column = 1;
        } else {
          this.column++;
        }
      }
    }
  }

  /** The cursor at the start of an empty screen's first line. */
  home() {
    this.column = 0;
    this.wrapped = 0;
  }

  /** @param {Uint8Array} bytes */
  putAll(bytes) {
    for (let i = 0; i < bytes.length; i++) {
      this.put(bytes[i]);
    }
  }

  /**
   * Hands what is pending to the terminal, in pieces: the first of 1 KiB, each
   * next one 16 times as long, up to the largest (1 KiB unless the constructor was
   * given more), and so on in the next flushes until caughtUp(). The terminal
   * parses what waits in slices of 12 ms, but each piece whole, and draws
   * between two slices: in pieces of 1 KiB a slow computer (6x) parsed a flood
   * 12 ms in a cycle of 75, and fell ten times behind it. The first piece is
   * small so that the first lines come at once.
   */
  flush() {
    if (this.pending.length === 0) {
      return;
    }
    const bytes = this.pending.take();
    for (let at = 0; at < bytes.length; at += this.piece, this.piece = Math.min(this.piece * 16, this.largest)) {
      this.write(bytes.subarray(at, at + this.piece));
    }
  }

  /** The terminal has parsed all it was handed: the next flush starts with a small piece again. */
  caughtUp() {
    this.piece = 1024;
  }
}

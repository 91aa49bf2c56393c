// @ts-check
// Bytes gathered one piece at a time: a buffer that grows, and pieces joined.

/** A byte buffer that grows: no spread call, whatever its length. */
export class ByteBuffer {
  constructor() {
    this.data = new Uint8Array(256);
    this.length = 0;
  }

  /** @param {number} byte */
  push(byte) {
    if (this.length === this.data.length) {
      const larger = new Uint8Array(this.data.length * 2);
      larger.set(this.data);
      this.data = larger;
    }
    this.data[this.length++] = byte;
  }

  /** @param {Uint8Array} bytes */
  append(bytes) {
    if (this.length + bytes.length > this.data.length) {
      let size = this.data.length;
      while (size < this.length + bytes.length) {
        size *= 2;
      }
      const larger = new Uint8Array(size);
      larger.set(this.data.subarray(0, this.length));
      this.data = larger;
    }
    this.data.set(bytes, this.length);
    this.length += bytes.length;
  }

  /** A copy of the bytes, and the buffer empty again. */
  take() {
    const bytes = this.data.slice(0, this.length);
    this.length = 0;
    if (this.data.length > 65536) {
      this.data = new Uint8Array(256);
    }
    return bytes;
  }
}

/**
 * The pieces one after another, in one array.
 * @param {readonly Uint8Array[]} pieces
 * @returns {Uint8Array}
 */
export function joinBytes(pieces) {
  let length = 0;
  for (const piece of pieces) {
    length += piece.length;
  }
  const all = new Uint8Array(length);
  let at = 0;
  for (const piece of pieces) {
    all.set(piece, at);
    at += piece.length;
  }
  return all;
}

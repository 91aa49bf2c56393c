// @ts-check
// Emscripten library of the web edition: standard input, output and error of a
// program that runs in a Web Worker of its own, with the page's terminal and line
// discipline on the other side of the worker's messages (worker/protocol.d.ts).
// Every write goes to the page at once as one message, in the order written, so
// that all that was written is on the screen before a read waits. A read takes
// what is left of the input that the page handed over last: one line, or the
// text before an end of input, or nothing at an end of input (then it returns 0,
// as a tty in canonical mode does). Only when that is used up does a read ask
// the page for more and wait for it through Asyncify.
mergeInto(LibraryManager.library, {
  $algodemos_input: {chunk: null, at: 0},

  fd_write__sig: 'iiiii',
  /**
   * @param {number} fd
   * @param {number} iov
   * @param {number} iovcnt
   * @param {number} pnum
   */
  fd_write: function(fd, iov, iovcnt, pnum) {
    var total = 0;
    for (var i = 0; i < iovcnt; i++) {
      total += HEAPU32[(iov + i * 8 + 4) >> 2];
    }
    var bytes = new Uint8Array(total);
    var at = 0;
    for (var j = 0; j < iovcnt; j++) {
      var base = HEAPU32[(iov + j * 8) >> 2];
      var length = HEAPU32[(iov + j * 8 + 4) >> 2];
      bytes.set(HEAPU8.subarray(base, base + length), at);
      at += length;
    }
    if ((fd === 1 || fd === 2) && total > 0) {
      postMessage(/** @satisfies {import('./protocol.js').WriteMessage} */ ({kind: 'write', bytes: bytes}),
        [bytes.buffer]);
    }
    HEAPU32[pnum >> 2] = total;
    return 0;
  },

  fd_read__deps: ['$algodemos_input'],
  fd_read__sig: 'iiiii',
  /**
   * @param {number} fd
   * @param {number} iov
   * @param {number} iovcnt
   * @param {number} pnum
   */
  fd_read: function(fd, iov, iovcnt, pnum) {
    var input = algodemos_input;
    /** @param {Uint8Array} chunk */
    function take(chunk) {
      var count = 0;
      for (var i = 0; i < iovcnt && input.at < chunk.length; i++) {
        var base = HEAPU32[(iov + i * 8) >> 2];
        var length = Math.min(HEAPU32[(iov + i * 8 + 4) >> 2], chunk.length - input.at);
        HEAPU8.set(chunk.subarray(input.at, input.at + length), base);
        input.at += length;
        count += length;
      }
      if (input.at >= chunk.length) {
        input.chunk = null;
      }
      HEAPU32[pnum >> 2] = count;
      return 0;
    }
    if (fd !== 0) {
      HEAPU32[pnum >> 2] = 0;
      return 0;
    }
    // While Asyncify rewinds, this call returns what the waiting one got.
    if (Asyncify.state === Asyncify.State.Normal && input.chunk !== null) {
      return take(input.chunk);
    }
    return Asyncify.handleAsync(function() {
      return Module['input']().then(function(chunk) {
        input.chunk = chunk;
        input.at = 0;
        return take(chunk);
      });
    });
  },
});

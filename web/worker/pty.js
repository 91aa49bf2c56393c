// @ts-check
// Emscripten library of the web edition: standard input, output and error of a
// program that runs in a Web Worker of its own, with the page's terminal and line
// discipline on the other side of the worker's messages (worker/protocol.d.ts).
// The writes go to the page in the order written, gathered: a write goes at once
// when the last message went 250 ms ago or more, or while no message since a
// read that waited got its line held more than line breaks (so the first prime
// of a search comes at once), and else waits for the next
// write that comes later than that, for a read that waits, for the program's
// end (Module.flushOutput), or for 64 KiB of them; so all that was written is on
// the screen before a read waits, and a long search shows what it found four
// times a second. The worker cannot hear the page while the program computes,
// so it cannot wait for the page to have parsed the last message; the page and
// the worker share one core on a small computer, and each message the page
// handles takes its time from the program: primehunt 0..30000 on one core took
// 2.4 times as long as the same WebAssembly in node with a message every 16 ms,
// 1.2 times with one every 250 ms (bench/web). A read takes
// what is left of the input that the page handed over last: one line, or the
// text before an end of input, or nothing at an end of input (then it returns 0,
// as a tty in canonical mode does). Only when that is used up does a read ask
// the page for more and wait for it through Asyncify. time() returns the
// reading the page gave the run (Module.clock), the same second on every call,
// or else the real clock's, as emscripten's own does; the steady clock of the
// timing report (clock_gettime's CLOCK_MONOTONIC) stays emscripten's. Each
// message of writes says how long after the return of the last read its last
// write came, so that the page can time a search from the bound that began it to
// the line that ends it, without the messages' ways in between.
mergeInto(LibraryManager.library, {
  $algodemos_input: {chunk: null, at: 0, returned: 0},

  // The library's objects go into the program's script as text: the buffer is made at the first write.
  $algodemos_output: {bytes: null, length: 0, posted: -1000, last: 0, eager: false},

  $algodemos_flush__deps: ['$algodemos_output', '$algodemos_input'],
  $algodemos_flush__postset: "Module['flushOutput'] = algodemos_flush;",
  $algodemos_flush: function() {
    var output = algodemos_output;
    output.posted = performance.now();
    if (output.bytes !== null && output.length > 0) {
      var bytes = output.bytes.slice(0, output.length);
      for (var i = 0; output.eager && i < bytes.length; i++) {
        if (bytes[i] !== 0x0a) {
          output.eager = false;
        }
      }
      output.length = 0;
      postMessage(/** @satisfies {import('./protocol.js').WriteMessage} */ ({kind: 'write', bytes: bytes,
        sinceRead: output.last - algodemos_input.returned}), [bytes.buffer]);
    }
  },

  fd_write__deps: ['$algodemos_output', '$algodemos_flush'],
  fd_write__sig: 'iiiii',
  /**
   * @param {number} fd
   * @param {number} iov
   * @param {number} iovcnt
   * @param {number} pnum
   */
  fd_write: function(fd, iov, iovcnt, pnum) {
    var output = algodemos_output;
    var total = 0;
    for (var i = 0; i < iovcnt; i++) {
      total += HEAPU32[(iov + i * 8 + 4) >> 2];
    }
    if ((fd === 1 || fd === 2) && total > 0) {
      if (output.bytes === null) {
        output.bytes = new Uint8Array(Math.max(65536, total));
      } else if (output.length + total > output.bytes.length) {
        algodemos_flush();
        if (total > output.bytes.length) {
          output.bytes = new Uint8Array(total);
        }
      }
      for (var j = 0; j < iovcnt; j++) {
        var base = HEAPU32[(iov + j * 8) >> 2];
        var length = HEAPU32[(iov + j * 8 + 4) >> 2];
        output.bytes.set(HEAPU8.subarray(base, base + length), output.length);
        output.length += length;
      }
      output.last = performance.now();
      if (output.eager || output.last - output.posted >= 250) {
        algodemos_flush();
      }
    }
    HEAPU32[pnum >> 2] = total;
    return 0;
  },

  time__sig: 'ii',
  /** @param {number} ptr where to store the reading too, or 0 */
  time: function(ptr) {
    var clock = Module['clock'];
    var seconds = typeof clock === 'number' ? clock : (Date.now() / 1000) | 0;
    if (ptr) {
      HEAP32[ptr >> 2] = seconds;
    }
    return seconds;
  },

  fd_read__deps: ['$algodemos_input', '$algodemos_output', '$algodemos_flush'],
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
    if (Asyncify.state === Asyncify.State.Normal) {
      algodemos_flush();
    }
    return Asyncify.handleAsync(function() {
      return Module['input']().then(function(chunk) {
        input.chunk = chunk;
        input.at = 0;
        input.returned = performance.now();
        algodemos_output.eager = true;
        return take(chunk);
      });
    });
  },
});

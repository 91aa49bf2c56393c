// Emscripten library of the web edition: standard input, output and error of a
// program are the pty that xterm-pty gives the page (Module.pty, its slave side).
// Every write goes to the terminal at once, unbuffered, as on a console; a read
// of standard input waits, through Asyncify, until the line discipline has a
// line or the end of input (Ctrl-D) for it.
mergeInto(LibraryManager.library, {
  $algodemos_pty_bytes: function(iov, iovcnt) {
    var spans = [];
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + i * 8) >> 2];
      var length = HEAPU32[(iov + i * 8 + 4) >> 2];
      spans.push({base: base, length: length});
    }
    return spans;
  },

  fd_write__deps: ['$algodemos_pty_bytes'],
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    var bytes = [];
    algodemos_pty_bytes(iov, iovcnt).forEach(function(span) {
      for (var j = 0; j < span.length; j++) bytes.push(HEAPU8[span.base + j]);
      written += span.length;
    });
    if (fd === 1 || fd === 2) {
      Module['pty'].write(bytes);
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },

  fd_read__deps: ['$algodemos_pty_bytes'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    return Asyncify.handleAsync(async function() {
      var pty = Module['pty'];
      var spans = algodemos_pty_bytes(iov, iovcnt);
      var wanted = 0;
      spans.forEach(function(span) { wanted += span.length; });
      // The line discipline signals a line, or the end of input (Ctrl-D at the
      // start of a line: readable again with nothing to read).
      if (!pty.readable) {
        await new Promise(function(resolve) {
          var waiting = pty.onReadable(function() {
            waiting.dispose();
            resolve();
          });
        });
      }
      var bytes = fd === 0 ? pty.read(wanted) : [];
      var next = 0;
      spans.forEach(function(span) {
        for (var j = 0; j < span.length && next < bytes.length; j++) HEAPU8[span.base + j] = bytes[next++];
      });
      HEAPU32[pnum >> 2] = bytes.length;
      return 0;
    });
  },
});

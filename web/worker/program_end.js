  // @ts-check
  // The worker's side of the page's messages (worker/protocol.d.ts); what follows
  // the program's module in its script, within the function that the page starts
  // as a worker.
  /** @typedef {import('./protocol.js').PageMessage} PageMessage */
  /** @typedef {import('./protocol.js').WorkerMessage} WorkerMessage */
  /** @type {((bytes: Uint8Array) => void) | null} */
  var waiting = null;
  /** @param {WorkerMessage} message */
  function post(message) {
    postMessage(message);
  }
  self.onmessage = function (event) {
    /** @type {PageMessage} */
    var message = event.data;
    if (message.kind === 'start') {
      run(message.module, message.clock);
    } else if (message.kind === 'input' && waiting !== null) {
      var resolve = waiting;
      waiting = null;
      resolve(message.bytes);
    }
  };
  // The page hands over the program's wasm compiled once for all its runs, so that
  // the code the engine optimized in one run serves the next; without it, the
  // module compiles its own copy. The clock is what the program's time() returns
  // (worker/pty.js), or null for the real clock.
  /**
   * @param {WebAssembly.Module | null} compiled
   * @param {number | null} clock
   */
  function run(compiled, clock) {
    /** @type {AlgodemosModuleOptions} */
    var options = {
      instantiateWasm: compiled ? function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        }, function (error) {
          post({ kind: 'failed', text: String(error) });
        });
        return {};
      } : undefined,
      // The next line, the text before an end of input, or nothing at the end.
      input: function () {
        return new Promise(function (resolve) {
          waiting = resolve;
          post({ kind: 'read' });
        });
      },
      clock: clock,
      print: function (text) { say(text); },
      printErr: function (text) { say(text); },
    };
    // The library's writes that wait go first (worker/pty.js gathers them).
    function flush() {
      if (options.flushOutput) {
        options.flushOutput();
      }
    }
    /** @param {string} text */
    function say(text) {
      flush();
      post({ kind: 'write', bytes: new TextEncoder().encode(text + '\n') });
    }
    algodemos_program(options).then(function (module) {
      return module.ccall('main', 'number', [], [], { async: true });
    }).then(function (status) {
      flush();
      post({ kind: 'exit', status: status });
    }, function (error) {
      flush();
      post({ kind: 'failed', text: String(error) });
    });
  }

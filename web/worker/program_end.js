  // The worker's side of the page's messages; what follows the program's module
  // in its script, within the function that the page starts as a worker.
  var waiting = null;
  self.onmessage = function (event) {
    var message = event.data;
    if (message.kind === 'start') {
      run(message.module);
    } else if (message.kind === 'input' && waiting !== null) {
      var resolve = waiting;
      waiting = null;
      resolve(message.bytes);
    }
  };
  // The page hands over the program's wasm compiled once for all its runs, so that
  // the code the engine optimized in one run serves the next; without it, the
  // module compiles its own copy.
  function run(compiled) {
    algodemos_program({
      instantiateWasm: compiled ? function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        }, function (error) {
          postMessage({ kind: 'failed', text: String(error) });
        });
        return {};
      } : undefined,
      // The next line, the text before an end of input, or nothing at the end.
      input: function () {
        return new Promise(function (resolve) {
          waiting = resolve;
          postMessage({ kind: 'read' });
        });
      },
      print: function (text) { postMessage({ kind: 'write', bytes: new TextEncoder().encode(text + '\n') }); },
      printErr: function (text) { postMessage({ kind: 'write', bytes: new TextEncoder().encode(text + '\n') }); },
    }).then(function (module) {
      return module.ccall('main', 'number', [], [], { async: true });
    }).then(function (status) {
      postMessage({ kind: 'exit', status: status });
    }, function (error) {
      postMessage({ kind: 'failed', text: String(error) });
    });
  }

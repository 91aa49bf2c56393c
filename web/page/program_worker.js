// @ts-check
// The page's side of a program's worker: it starts the worker with the
// program's compiled wasm and the run's clock reading, hands it input, and
// passes on what it sends (worker/protocol.d.ts has the messages). Disposed,
// the worker is ended at once, and nothing it sent later arrives.

import { Teardown } from '../shared/teardown.js';

/** @typedef {import('../worker/protocol.js').PageMessage} PageMessage */
/** @typedef {import('../worker/protocol.js').WorkerMessage} WorkerMessage */

/**
 * @typedef {object} WorkerHooks
 * @property {(bytes: Uint8Array, sinceRead: number | null) => void} write the program wrote to standard
 *   output or error; sinceRead: the worker's milliseconds from the return of the program's last read to the
 *   last of these writes, or null where the worker does not say
 * @property {() => void} read the program waits for input
 * @property {(status: number) => void} exit the program ended with the status
 * @property {(why: string) => void} failed the program could not run
 */

export class ProgramWorker {
  /**
   * @param {Worker} worker the program's worker, its start still to come
   * @param {WebAssembly.Module | null} module the program's wasm, or null to compile it in the worker
   * @param {WorkerHooks} hooks
   * @param {number | null} [clock] the clock reading the program's time() returns
   *   on every call (seconds since 1970), or null for the real clock
   */
  constructor(worker, module, hooks, clock = null) {
    this.teardown = new Teardown();
    this.hooks = hooks;
    this.worker = worker;
    this.teardown.add(() => this.worker.terminate());
    this.post({ kind: 'start', module, clock });
    this.teardown.listen(this.worker, 'message', (/** @type {MessageEvent<WorkerMessage>} */ event) => {
      this.receive(event.data);
    });
    this.teardown.listen(this.worker, 'error', (/** @type {ErrorEvent} */ event) => {
      event.preventDefault();
      hooks.failed(event.message || 'der Worker meldet einen Fehler');
    });
  }

  /** @param {Uint8Array} bytes the answer to the program's read; handed over, not copied */
  input(bytes) {
    this.post({ kind: 'input', bytes }, [bytes.buffer]);
  }

  /**
   * @param {PageMessage} message
   * @param {Transferable[]} [transfer]
   */
  post(message, transfer = []) {
    this.worker.postMessage(message, transfer);
  }

  /** @param {WorkerMessage} message */
  receive(message) {
    if (message.kind === 'write') {
      this.hooks.write(message.bytes, message.sinceRead ?? null);
    } else if (message.kind === 'read') {
      this.hooks.read();
    } else if (message.kind === 'exit') {
      this.hooks.exit(message.status);
    } else if (message.kind === 'failed') {
      this.hooks.failed(String(message.text));
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

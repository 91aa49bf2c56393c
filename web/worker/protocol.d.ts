// The messages between the page and a program's worker, for both sides:
// page/program_worker.js, worker/pty.js and worker/program_end.js.
//
//   page → worker  start   once, first: the program's wasm compiled by the page,
//                          or null (the worker compiles its own), and the clock
//                          reading the program's time() returns, or null for the
//                          real clock
//                  input   the answer to a read: a line, the text before an end
//                          of input, or nothing (an end of input)
//   worker → page  write   what the program wrote to standard output or error:
//                          one or more writes, joined in the order written
//                  read    the program waits for input; one input answers it
//                  exit    main returned: the exit status
//                  failed  the program could not run: why

export interface StartMessage {
  kind: 'start';
  module: WebAssembly.Module | null;
  /**
   * Whole seconds since 1970-01-01 UTC (0 to 2^31-1, what a 32-bit time_t
   * holds) that time() returns on every call of the run, so that two runs
   * given the same reading seed alike; null: time() reads the real clock. The
   * steady clock of the timing report runs as ever.
   */
  clock: number | null;
}

export interface InputMessage {
  kind: 'input';
  bytes: Uint8Array;
}

export interface WriteMessage {
  kind: 'write';
  bytes: Uint8Array;
  /**
   * Milliseconds of the worker's performance.now() from the return of the
   * program's last read (or the worker's start) to the last write gathered in
   * this message; none for the messages of emscripten's own print.
   */
  sinceRead?: number;
}

export interface ReadMessage {
  kind: 'read';
}

export interface ExitMessage {
  kind: 'exit';
  status: number;
}

export interface FailedMessage {
  kind: 'failed';
  text: string;
}

/** What the page sends to a program's worker. */
export type PageMessage = StartMessage | InputMessage;

/** What a program's worker sends to the page. */
export type WorkerMessage = WriteMessage | ReadMessage | ExitMessage | FailedMessage;

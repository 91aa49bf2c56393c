// What emscripten provides to the scripts of a program's worker: the library's
// merge call and the runtime's heaps and Asyncify (for worker/pty.js), and the
// module's factory (for worker/program_end.js, which follows the module).

declare const LibraryManager: { library: object };
declare function mergeInto(library: object, functions: Record<string, unknown>): void;
declare const HEAP32: Int32Array;
declare const HEAPU8: Uint8Array;
declare const HEAPU32: Uint32Array;
declare const Asyncify: {
  state: number;
  State: { Normal: number; Unwinding: number; Rewinding: number };
  handleAsync(start: () => Promise<number>): number;
};
/** The program's module object: the options that the page's worker hands it, and the library's flushOutput. */
declare const Module: { input(): Promise<Uint8Array>; clock: number | null; flushOutput?: () => void };
/**
 * The library's input state ($algodemos_input), as emscripten names it inside the library functions;
 * returned: when the last read returned (performance.now()).
 */
declare const algodemos_input: { chunk: Uint8Array | null; at: number; returned: number };
/**
 * The library's writes not posted yet ($algodemos_output), when it last posted, and when the last of
 * them was written, as emscripten names it.
 */
declare const algodemos_output: { bytes: Uint8Array | null; length: number; posted: number; last: number; eager: boolean };
/** Posts the writes not posted yet ($algodemos_flush); Module.flushOutput outside the library. */
declare function algodemos_flush(): void;

interface AlgodemosModuleOptions {
  instantiateWasm?: (imports: WebAssembly.Imports,
    receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => object;
  input(): Promise<Uint8Array>;
  /** What time() returns (worker/protocol.d.ts, StartMessage), or null for the real clock. */
  clock: number | null;
  print(text: string): void;
  printErr(text: string): void;
  /** Set by the library: posts the writes that wait. */
  flushOutput?: () => void;
}
interface AlgodemosModule {
  ccall(name: string, returns: string, types: string[], args: unknown[], options: { async: boolean }): Promise<number>;
}
/** The module's factory (-sMODULARIZE, -sEXPORT_NAME). */
declare function algodemos_program(options: AlgodemosModuleOptions): Promise<AlgodemosModule>;

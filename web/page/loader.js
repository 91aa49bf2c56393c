// @ts-check
// The programs' scripts and their wasm. A program's script (<name>.js, built by
// emscripten with its wasm inside) is loaded once as a classic script and
// registers the function that its worker runs (window.algodemosCode); the page
// starts each run's worker from that function's text through a Blob URL, so
// that the site works from file:// as from any server. The page as one file
// (algodemos.html) has every program's script inside already. While the page
// is idle after its load, prepare() gets every program ready, and a worker of
// each started ahead (its script run, waiting for its start), so that a click
// starts the program at once: starting a worker took 50 ms of a click's 100 ms
// to the first prompt. A spare is handed out once; the next is made when the
// run that took it has ended, so that it takes no time from that run.

import { nextTask } from '../shared/next_task.js';
import { Teardown } from '../shared/teardown.js';

export class ProgramLoader {
  constructor() {
    this.teardown = new Teardown();
    /** @type {Map<string, Promise<void>>} */
    this.scripts = new Map();
    /** @type {Map<string, string>} */
    this.urls = new Map();
    /** @type {Map<string, Promise<WebAssembly.Module | null>>} */
    this.modules = new Map();
    /** @type {Map<string, {worker: Worker, failed: () => void}>} */
    this.spares = new Map();
    this.teardown.add(() => {
      for (const { worker } of this.spares.values()) {
        worker.terminate();
      }
      this.spares.clear();
    });
  }

  /**
   * The program's script, loaded once; a failed load is tried again next time.
   * @param {string} name
   * @returns {Promise<void>}
   */
  load(name) {
    let loaded = this.scripts.get(name);
    if (!loaded && typeof window.algodemosCode?.[name] === 'function') {
      loaded = Promise.resolve(); // the page as one file holds every program
      this.scripts.set(name, loaded);
    }
    if (!loaded) {
      loaded = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = `${name}.js`;
        script.onload = () => resolve();
        script.onerror = () => reject(new Error(`${name}.js fehlt oder ließ sich nicht laden`));
        document.head.append(script);
      });
      this.scripts.set(name, loaded);
      loaded.catch(() => this.scripts.delete(name));
    }
    return loaded;
  }

  /**
   * The URL that a worker of the loaded program starts from.
   * @param {string} name
   */
  workerUrl(name) {
    let url = this.urls.get(name);
    if (!url) {
      const code = window.algodemosCode?.[name];
      if (typeof code !== 'function') {
        throw new Error(`${name}.js enthält das Programm nicht`);
      }
      const made = URL.createObjectURL(new Blob([`(${code.toString()})();\n`], { type: 'text/javascript' }));
      this.teardown.add(() => URL.revokeObjectURL(made));
      this.urls.set(name, made);
      url = made;
    }
    return url;
  }

  /**
   * The loaded program's wasm, compiled once (off the page's thread) and shared
   * by all its runs: what the engine optimizes while one run searches serves the
   * next. Null where it cannot: then the worker compiles it itself.
   * @param {string} name
   * @returns {Promise<WebAssembly.Module | null>}
   */
  compiled(name) {
    let module = this.modules.get(name);
    if (!module) {
      module = (async () => {
        try {
          const code = String(window.algodemosCode?.[name]);
          const match = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(code);
          if (!match) {
            return null;
          }
          const text = atob(match[1]);
          await nextTask();
          const bytes = new Uint8Array(text.length);
          for (let i = 0; i < text.length; i++) {
            bytes[i] = text.charCodeAt(i);
          }
          return await WebAssembly.compile(bytes);
        } catch {
          return null;
        }
      })();
      this.modules.set(name, module);
    }
    return module;
  }

  /**
   * A worker of the loaded program that waits for its start: the spare made
   * ahead, or else a new one.
   * @param {string} name
   * @returns {Worker}
   */
  worker(name) {
    const spare = this.spares.get(name);
    if (spare) {
      this.spares.delete(name);
      spare.worker.removeEventListener('error', spare.failed);
      return spare.worker;
    }
    return new Worker(this.workerUrl(name));
  }

  /**
   * A spare worker of the loaded program, made now unless there is one; one
   * whose script fails is dropped, and where none can be made the next start
   * says why.
   * @param {string} name
   */
  spare(name) {
    if (this.teardown.disposed || this.spares.has(name)) {
      return;
    }
    let worker;
    try {
      worker = new Worker(this.workerUrl(name));
    } catch {
      return;
    }
    const failed = () => {
      this.spares.delete(name);
      worker.terminate();
    };
    worker.addEventListener('error', failed);
    this.spares.set(name, { worker, failed });
  }

  /**
   * Each program's script loaded, its wasm compiled, its worker's URL made and a worker started ahead,
   * one program at a time while the page is idle; resolves when all are. What
   * fails here is tried again at the program's start, which says why.
   * @param {ReadonlyArray<string>} names
   * @returns {Promise<void>}
   */
  async prepare(names) {
    for (const name of names) {
      await new Promise((resolve) => this.teardown.idle(() => resolve(undefined), 2000, 50));
      if (this.teardown.disposed) {
        return;
      }
      try {
        // each step in a task of its own
        await this.load(name);
        await nextTask();
        this.workerUrl(name);
        await nextTask();
        await this.compiled(name);
        await nextTask();
        this.spare(name);
      } catch {
        // the start says so
      }
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

// @ts-check
// The page of the web edition: a choice of the programs and a terminal in which
// the chosen one runs, unchanged, as on a console. Each run is a Web Worker of
// its own, started from the program's script (which holds its wasm) through a
// Blob, so that the page works from file:// and from any static server alike.
// The page's thread draws the terminal and runs the tty (tty.js); it never runs
// program code. Ctrl-C ends the worker at once.
//
// For other scripts of the page (a chart of the output, say), the document gets
//   'algodemos-start'   detail {program}          when a run starts,
//   'algodemos-ausgabe' detail {program, bytes}   for the program's writes, the
//                       bytes of one or more of them unchanged (TABs and LFs as
//                       written), in the order the terminal gets them, soon after
//                       the terminal and always before the run's next event,
//   'algodemos-ende'    detail {program, status, interrupted} when the run ended;
// and #diagramm is the place beside the terminal for what they show.

import { programs as registered } from '@algodemos/programs';
import { joinBytes } from '../shared/bytes.js';
import { saveFile, timeStamp } from '../shared/files.js';
import { LineDiscipline } from '../tty/line_discipline.js';
import { OutputPath } from '../tty/output_path.js';

{
  /** @typedef {{ name: string, description: string, frame: boolean }} Program */
  /**
   * @typedef {object} Run
   * @property {Program} program
   * @property {Worker | null} worker
   * @property {LineDiscipline} tty
   * @property {boolean} waiting whether the program waits in a read
   * @property {boolean} ended
   * @property {Uint8Array[]} written what the program wrote, unchanged
   * @property {Uint8Array[]} shown what the run showed: the program's output and the echo of the typed lines
   * @property {Date} started
   */

  const page = window;
  /** @type {ReadonlyArray<Program>} */
  const programs = registered;
  const FitAddon = page.FitAddon.FitAddon;

  const choice = /** @type {HTMLElement} */ (document.getElementById('auswahl'));
  const message = /** @type {HTMLElement} */ (document.getElementById('meldung'));
  const again = /** @type {HTMLButtonElement} */ (document.getElementById('neu'));
  const save = /** @type {HTMLButtonElement} */ (document.getElementById('sichern'));
  const reader = /** @type {HTMLInputElement} */ (document.getElementById('vorlesen'));
  const screen = /** @type {HTMLElement} */ (document.getElementById('terminal'));
  const encoder = new TextEncoder();

  // One terminal for every run: a start resets it, so that no run leaves a
  // terminal or a listener behind.
  const terminal = new Terminal({
    cols: 80, rows: 24, scrollback: 10000, fontFamily: 'monospace', fontSize: 14, screenReaderMode: false,
  });
  const fit = new FitAddon();
  terminal.loadAddon(fit);
  terminal.open(screen);

  /** @type {Run | null} */
  let run = null;
  /** @type {Program | null} */
  let last = null;
  const output = new OutputPath((bytes) => terminal.write(bytes), terminal.cols);

  // The columns follow the space the page gives the terminal, in multiples of 8,
  // so that a number row wraps between two values, never within one.
  function resize() {
    const size = fit.proposeDimensions();
    if (!size || !Number.isFinite(size.cols) || !Number.isFinite(size.rows)) {
      return;
    }
    const cols = Math.max(16, size.cols - (size.cols % 8));
    const rows = Math.max(6, size.rows);
    if (cols !== terminal.cols || rows !== terminal.rows) {
      terminal.resize(cols, rows);
    }
    output.columns = cols;
    output.column = Math.min(output.column, cols);
  }
  new ResizeObserver(() => resize()).observe(screen);
  resize();

  /**
   * @param {string} type
   * @param {object} detail
   */
  function announce(type, detail) {
    document.dispatchEvent(new CustomEvent(type, { detail }));
  }

  // The writes reach the page's other scripts a batch at a time, as soon as the
  // page has handled the messages that are waiting: an event per write (5353 in a
  // run of swapwatch) cost the page more than a chart's whole work with them.
  /** @type {{program: string, pieces: Uint8Array[], timer: number}} */
  const outgoing = { program: '', pieces: [], timer: 0 };

  function announceOutput() {
    clearTimeout(outgoing.timer);
    outgoing.timer = 0;
    const pieces = outgoing.pieces;
    if (pieces.length === 0) {
      return;
    }
    outgoing.pieces = [];
    let bytes = pieces[0];
    if (pieces.length > 1) {
      bytes = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
      let at = 0;
      for (const piece of pieces) {
        bytes.set(piece, at);
        at += piece.length;
      }
    }
    announce('algodemos-ausgabe', { program: outgoing.program, bytes });
  }

  /**
   * @param {string} program
   * @param {Uint8Array} bytes
   */
  function announceSoon(program, bytes) {
    outgoing.program = program;
    outgoing.pieces.push(bytes);
    if (!outgoing.timer) {
      outgoing.timer = window.setTimeout(announceOutput, 0);
    }
  }

  /** @param {string} text */
  function say(text) {
    message.textContent = text;
  }

  /** @type {Map<string, Promise<void>>} */
  const loading = new Map();
  /** @type {Map<string, string>} */
  const workerUrls = new Map();

  /**
   * The program's script, loaded once as a classic script: it defines the function the worker runs.
   * @param {string} name
   */
  function load(name) {
    let loaded = loading.get(name);
    if (!loaded) {
      loaded = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = `${name}.js`;
        script.onload = () => resolve();
        script.onerror = () => reject(new Error(`${name}.js fehlt oder ließ sich nicht laden`));
        document.head.append(script);
      });
      loading.set(name, loaded);
      loaded.catch(() => loading.delete(name));
    }
    return loaded;
  }

  /** @param {string} name */
  function workerUrl(name) {
    let url = workerUrls.get(name);
    if (!url) {
      const code = page.algodemosCode?.[name];
      if (typeof code !== 'function') {
        throw new Error(`${name}.js enthält das Programm nicht`);
      }
      url = URL.createObjectURL(new Blob([`(${code.toString()})();\n`], { type: 'text/javascript' }));
      workerUrls.set(name, url);
    }
    return url;
  }

  /** @type {Map<string, Promise<WebAssembly.Module | null>>} */
  const modules = new Map();

  /**
   * The program's wasm, compiled once (off the page's thread) and shared by all its
   * runs: what the engine optimizes while one run searches serves the next.
   * @param {string} name
   */
  function compiled(name) {
    let module = modules.get(name);
    if (!module) {
      module = (async () => {
        try {
          const code = String(page.algodemosCode?.[name]);
          const match = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(code);
          if (!match) {
            return null;
          }
          const bytes = Uint8Array.from(atob(match[1]), (c) => c.charCodeAt(0));
          return await WebAssembly.compile(bytes);
        } catch {
          return null; // the worker compiles it itself
        }
      })();
      modules.set(name, module);
    }
    return module;
  }

  /** @param {Run} current */
  function deliver(current) {
    const chunk = current.tty.take();
    if (!chunk) {
      if (!current.waiting) {
        current.waiting = true;
        const end = current.program.frame ? ': zwei Tasten (etwa zweimal Enter) beenden es' : '';
        say(`${current.program.name} wartet auf Ihre Eingabe${end}.`);
      }
      return;
    }
    current.waiting = false;
    say(`${current.program.name} läuft.`);
    current.worker?.postMessage({ kind: 'input', bytes: chunk }, [chunk.buffer]);
  }

  /**
   * @param {Run} current
   * @param {number} status the exit status, as a shell reports it (130 after Ctrl-C)
   * @param {string} text what the status line says
   */
  function finish(current, status, text) {
    if (current.ended) {
      return;
    }
    current.ended = true;
    current.worker?.terminate();
    current.worker = null;
    output.flush();
    say(text);
    page.algodemos.exitStatus = status;
    again.hidden = false;
    again.focus();
    announceOutput();
    announce('algodemos-ende', { program: current.program.name, status, interrupted: status > 128 });
  }

  /** @param {Program} program */
  async function start(program) {
    if (run && !run.ended) {
      run.ended = true;
      run.worker?.terminate();
      run.worker = null;
    }
    last = program;
    again.hidden = true;
    save.disabled = false;
    terminal.reset();
    output.column = 0;
    page.algodemos.exitStatus = null;
    /** @type {Run} */
    const current = {
      program,
      worker: null,
      waiting: false,
      ended: false,
      written: [],
      shown: [],
      started: new Date(),
      tty: new LineDiscipline({
        output,
        ready: () => {
          if (current.waiting) {
            deliver(current);
          }
        },
        typed: (bytes) => current.shown.push(bytes),
        signal: (signal) => {
          output.put(0x0a);
          output.flush();
          current.shown.push(encoder.encode(signal === 'SIGINT' ? '^C\n' : '^\\\n'));
          finish(current, signal === 'SIGINT' ? 130 : 131,
            `${program.name} wurde abgebrochen (${signal === 'SIGINT' ? 'Strg+C' : 'Strg+\\'}).`);
        },
      }),
    };
    run = current;
    say(`${program.name} wird geladen …`);
    screen.scrollIntoView({ block: 'nearest' });
    terminal.focus();
    announceOutput(); // the last run's writes, before its chart goes
    announce('algodemos-start', { program: program.name });
    try {
      await load(program.name);
      if (run !== current || current.ended) {
        return;
      }
      const module = await compiled(program.name);
      if (run !== current || current.ended) {
        return;
      }
      const worker = new Worker(workerUrl(program.name));
      current.worker = worker;
      worker.postMessage({ kind: 'start', module });
      worker.onmessage = (event) => {
        const data = event.data;
        if (run !== current || current.ended) {
          return;
        }
        if (data.kind === 'write') {
          /** @type {Uint8Array} */
          const bytes = data.bytes;
          current.written.push(bytes);
          current.shown.push(bytes);
          output.putAll(bytes);
          output.flush();
          announceSoon(program.name, bytes);
        } else if (data.kind === 'read') {
          deliver(current);
        } else if (data.kind === 'exit') {
          finish(current, data.status, data.status === 0 ? `${program.name} ist beendet.`
            : `${program.name} ist beendet und meldet einen Fehler (Status ${data.status}).`);
        } else if (data.kind === 'failed') {
          failed(current, String(data.text));
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        failed(current, event.message || 'der Worker meldet einen Fehler');
      };
      say(`${program.name} läuft.`);
    } catch (error) {
      failed(current, error instanceof Error ? error.message : String(error));
    }
  }

  /**
   * @param {Run} current
   * @param {string} why
   */
  function failed(current, why) {
    finish(current, 1, `${current.program.name} ließ sich nicht ausführen (${why}). Laden Sie die Seite neu; `
      + 'hilft das nicht, öffnen Sie sie in einem aktuellen Firefox oder Chromium.');
  }

  terminal.onData((data) => {
    if (run && !run.ended) {
      run.tty.input(encoder.encode(data));
    }
  });

  // Keys that belong to the page, not to the program: copy and paste as a PC has
  // them, and a way out of the terminal for the keyboard.
  terminal.attachCustomKeyEventHandler((event) => {
    const key = event.key.toLowerCase();
    const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
    if (ctrl && key === 'c' && terminal.hasSelection()) {
      return false; // the browser copies the selection
    }
    if ((ctrl && key === 'v') || (event.shiftKey && key === 'insert')) {
      return false; // the browser pastes, and the terminal types what it pastes
    }
    if (key === 'escape') {
      if (event.type === 'keydown') {
        (again.hidden ? save : again).focus();
      }
      event.preventDefault();
      return false;
    }
    if (key === 'tab' && (event.shiftKey || !run || run.ended)) {
      return false; // the browser moves the focus
    }
    return true;
  });

  reader.addEventListener('change', () => {
    terminal.options.screenReaderMode = reader.checked;
  });

  save.addEventListener('click', () => {
    if (!run) {
      return;
    }
    saveFile(new Blob([/** @type {BlobPart} */ (joinBytes(run.shown))], { type: 'text/plain;charset=utf-8' }),
      `${run.program.name}_${timeStamp(run.started)}.txt`);
  });

  for (const program of programs) {
    const button = document.createElement('button');
    button.textContent = program.name;
    button.id = `start-${program.name}`;
    button.addEventListener('click', () => start(program));
    const line = document.createElement('span');
    line.textContent = program.frame
      ? `${program.description}. Am Ende wartet es auf zwei Tasten, etwa zweimal Enter.`
      : `${program.description}.`;
    choice.append(button, line);
  }
  if (programs.length === 0) {
    say('Die Liste der Programme (programs.js) fehlt: die Seite ist unvollständig entpackt.');
  }
  again.addEventListener('click', () => {
    if (last) {
      start(last);
    }
  });

  // For the browser test: the terminal, and its lines with a wrapped line joined again.
  page.algodemos = {
    terminal,
    programs,
    chart: () => null,
    exitStatus: null,
    /** What the program of the current run wrote, as text. */
    output() {
      return new TextDecoder().decode(joinBytes(run ? run.written : []));
    },
    /** What the current run showed, as the saved file has it. */
    shown() {
      return new TextDecoder().decode(joinBytes(run ? run.shown : []));
    },
    /** Whether the program waits in a read. */
    waiting() {
      return run !== null && !run.ended && run.waiting;
    },
    lines() {
      const buffer = terminal.buffer.active;
      /** @type {string[]} */
      const lines = [];
      for (let i = 0; i < buffer.length; i++) {
        const line = buffer.getLine(i);
        if (!line) {
          continue;
        }
        const text = line.translateToString(false);
        if (line.isWrapped && lines.length > 0) {
          lines[lines.length - 1] += text;
        } else {
          lines.push(text);
        }
      }
      return lines.map((line) => line.trimEnd());
    },
  };
}

// The page's globals: what the terminal's classic scripts define (xterm.js and
// addon-fit.js, addon-webgl.js, typed by the declarations their packages ship), the code that
// each program's script registers, the page's hook for its tests, and the
// events the page sends to its other scripts.

declare const Terminal: typeof import('@xterm/xterm').Terminal;
type Terminal = import('@xterm/xterm').Terminal;

/** A program of the page, from the programs' registry. */
interface AlgodemosProgram {
  name: string;
  description: string;
  frame: boolean;
}

/** The page's hook for the browser tests and for whoever builds on the page. */
interface AlgodemosHook {
  terminal: Terminal;
  programs: ReadonlyArray<AlgodemosProgram>;
  exitStatus: number | null;
  ready: boolean;
  /** The page's start, in the tasks after its scripts' own, is over: its terminal made and on the page. */
  made: boolean;
  output(): string;
  shown(): string;
  waiting(): boolean;
  lines(): string[];
  /** The clock reading (seconds since 1970) the next runs' time() returns, or null for the real clock. */
  setClock(seconds: number | null): void;
  chart(): import('./chart/chart.js').Chart | null;
  Trace?: typeof import('./trace/trace.js').Trace;
  /** The chart's work while the page is idle is over (chart/warm_up.js). */
  chartReady?: boolean;
}

interface Window {
  FitAddon: typeof import('@xterm/addon-fit');
  /** The terminal's WebGL renderer (addon-webgl.js, loaded where the page draws with it). */
  WebglAddon?: typeof import('@xterm/addon-webgl');
  /** Each program's code, registered by its script: the function its worker runs. */
  algodemosCode?: Record<string, () => void>;
  algodemos: AlgodemosHook;
  /** The program clicked before the page's scripts came (page/start.js keeps it for page/main.js). */
  algodemosEarlyClick?: string;
}

interface DocumentEventMap {
  /**
   * A run starts; predict: its chart starts the mode "Vorhersagen"; step: its chart opens at that step once the run
   * has it, or null (both for the first run of a teacher's link's program only).
   */
  'algodemos-start': CustomEvent<{ program: string; predict: boolean; step: number | null }>;
  'algodemos-ausgabe': CustomEvent<{ program: string; bytes: Uint8Array }>;
  'algodemos-ende': CustomEvent<{ program: string; status: number; interrupted: boolean }>;
  /** The mode "Vorhersagen" covered the page's terminal (covered), or gave it back. */
  'algodemos-abdeckung': CustomEvent<{ covered: boolean }>;
  /** The page's text size changed: factor times the browser's, as the root's --textgroesse has it. */
  'algodemos-textgroesse': CustomEvent<{ factor: number }>;
  /**
   * The chart marks in the view "Quelltext" the statements of these kinds of line (the program's form names them),
   * with the values its trace read at the step, in words ('' for none).
   */
  'algodemos-markierung': CustomEvent<{ program: string; kinds: string[]; values: string }>;
  /** The last of the scripts that the start script (page/start.js) loads after the first paint has run (or failed). */
  'algodemos-skripte': Event;
}

declare module '@algodemos/programs' {
  export const programs: ReadonlyArray<AlgodemosProgram>;
}

declare module '@algodemos/sources' {
  /** Each program's C++ sources as the build compiles them: the text of each file, by its path in the tree. */
  export const sources: Readonly<Record<string, Readonly<Record<string, string>>>>;
  /** The line (from 1) of the statement that prints each kind of line, by program and kind, as the build found it. */
  export const marks: Readonly<Record<string, Readonly<Record<string, { file: string; line: number }>>>>;
}

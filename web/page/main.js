// @ts-check
// The page of the web edition: a choice of the programs and a terminal in which
// the chosen one runs, unchanged, as on a console. Each run is a Web Worker of
// its own, started from the program's script (which holds its wasm) through a
// Blob, so that the page works from file:// and from any static server alike.
// The page's thread draws the terminal and runs the tty (tty/); it never runs
// program code. Ctrl-C ends the worker at once. The page tells its other
// scripts of each run by events (page_events.js); #diagramm is the place beside
// the terminal for what they show.

import { programs } from '@algodemos/programs';
import { listPrograms } from './choice.js';
import { pageKeys } from './keys.js';
import { ProgramLoader } from './loader.js';
import { PageEvents } from './page_events.js';
import { Run } from './run.js';
import { saveRun } from './saving.js';
import { StatusLine } from './status_line.js';
import { PageTerminal } from './terminal.js';
import { TestHook } from './test_hook.js';

/** @param {string} id */
function element(id) {
  return /** @type {HTMLElement} */ (document.getElementById(id));
}

const choice = element('auswahl');
const again = /** @type {HTMLButtonElement} */ (element('neu'));
const save = /** @type {HTMLButtonElement} */ (element('sichern'));
const reader = /** @type {HTMLInputElement} */ (element('vorlesen'));
const screen = element('terminal');

const view = new PageTerminal(screen);
const terminal = view.terminal;
const loader = new ProgramLoader();
const events = new PageEvents();
const status = new StatusLine(element('meldung'));
/** @type {Run | null} */
let run = null;
/** @type {AlgodemosProgram | null} */
let last = null;
const hook = new TestHook(terminal, programs, () => run);

/** @param {AlgodemosProgram} program */
function start(program) {
  run?.dispose();
  last = program;
  again.hidden = true;
  save.disabled = false;
  view.reset();
  hook.exitStatus = null;
  const current = new Run(program, {
    output: view.output, loader, status, events,
    ended: (exitStatus) => {
      hook.exitStatus = exitStatus;
      again.hidden = false;
      again.focus();
      events.ended(program.name, exitStatus);
    },
  });
  run = current;
  screen.scrollIntoView({ block: 'nearest' });
  terminal.focus();
  events.started(program.name);
  current.start();
}

terminal.onData((data) => run?.input(data));
terminal.attachCustomKeyEventHandler(pageKeys({
  selection: () => terminal.hasSelection(),
  running: () => run !== null && !run.ended,
  leave: () => (again.hidden ? save : again).focus(),
}));
reader.addEventListener('change', () => {
  terminal.options.screenReaderMode = reader.checked;
});
save.addEventListener('click', () => {
  if (run) {
    saveRun(run);
  }
});
listPrograms(choice, programs, start);
status.idle();
again.addEventListener('click', () => {
  if (last) {
    start(last);
  }
});
window.algodemos = hook;

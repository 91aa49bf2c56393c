// @ts-check
// The page of the web edition: a choice of the programs and a terminal in which
// the chosen one runs, unchanged, as on a console. Each run is a Web Worker of
// its own, started from the program's script (which holds its wasm) through a
// Blob, so that the page works from file:// and from any static server alike.
// The page's thread draws the terminal and runs the tty (tty/); it never runs
// program code. Ctrl-C ends the worker at once. The page tells its other
// scripts of each run by events (page_events.js); #diagramm is the place beside
// the terminal for what they show. Opened from a teacher's link (link.js), it
// starts the program the link names at once, gives every run the link's clock
// reading, and says so, and what of the link it ignored, beside the choice.

import { programs } from '@algodemos/programs';
import { byId, element } from '../shared/dom.js';
import { Teardown } from '../shared/teardown.js';
import { PageDialogs } from '../help/dialogs.js';
import { fillHelp } from '../help/help.js';
import { SeriesPanel } from '../series/panel.js';
import { bindPrograms } from './choice.js';
import { clockWords } from './clock_words.js';
import { pageKeys } from './keys.js';
import { TeacherLink } from './link.js';
import { LinkForm } from './link_form.js';
import { ProgramLoader } from './loader.js';
import { PageEvents } from './page_events.js';
import { ReaderSpeech } from './reader_speech.js';
import { ReaderSwitch } from './reader_switch.js';
import { Run } from './run.js';
import { saveRun } from './saving.js';
import { SourceView } from './source_view.js';
import { StartGuard } from './start_guard.js';
import { StatusLine } from './status_line.js';
import { PageTerminal } from './terminal.js';
import { TestHook } from './test_hook.js';
import { TextSize } from './text_size.js';
import { WarmUp } from './warm_up.js';

const choice = byId('auswahl');
const again = /** @type {HTMLButtonElement} */ (byId('neu'));
const save = /** @type {HTMLButtonElement} */ (byId('sichern'));
const readAloud = /** @type {HTMLInputElement} */ (byId('vorlesen'));
const screen = byId('terminal');
/** @param {string} id */
const button = (id) => /** @type {HTMLButtonElement} */ (byId(id));

// The page's units, each registered as a parent registers what it made; the
// page lasts as long as its document, and nothing disposes it.
const page = new Teardown();

// The text size first, so that the terminal is made in it.
page.register(new TextSize({
  smaller: button('textgroesse-kleiner'), larger: button('textgroesse-groesser'), reset: button('textgroesse-zurueck'),
  value: byId('textgroesse-wert'),
}, () => view?.followTextSize()));

/** @type {PageTerminal | null} the page's terminal, made after this script's task (see rest below) */
let view = null;
const loader = page.register(new ProgramLoader());
// The program's writes reach the page's other scripts once the terminal has
// parsed them (run.js hands them to it as they come), all that came meanwhile
// at once: on a slow computer the chart reads after the terminal, not in its way.
// While pieces handed later still wait, they wait too (at most HELD_BACK ms):
// in a flood the chart's reading and drawing took a task in each of the
// terminal's cycles of parsing and a frame (bench/web).
const HELD_BACK = 500;
let announcing = false;
const events = page.register(new PageEvents(() => {
  if (!announcing && view) {
    announcing = true;
    const shown = view;
    const since = performance.now();
    let pieces = shown.pieces;
    const parsed = () => {
      if (shown.pieces !== pieces && performance.now() - since < HELD_BACK) {
        pieces = shown.pieces;
        shown.terminal.write('', parsed);
        return;
      }
      announcing = false;
      events.flush();
    };
    shown.terminal.write('', parsed);
  }
}));
const status = page.register(new StatusLine(byId('meldung'), (waiting) => sourceView.waiting(waiting)));
page.listen(document, 'algodemos-abdeckung', (/** @type {DocumentEventMap['algodemos-abdeckung']} */ event) =>
  status.cover(event.detail.covered));
const guard = page.register(new StartGuard());
/** @type {Run | null} the current run, which the next start replaces */
let run = null;
page.add(() => run?.dispose());
/** @type {AlgodemosProgram | null} */
let last = null;
const link = new TeacherLink(window.location.search, programs.map((program) => program.name));
/** @type {number | null} the clock reading the programs of the next runs get (seconds since 1970), or null for the real clock */
let clock = link.clock;
const hook = new TestHook(() => view?.terminal, programs, () => run, (seconds) => {
  clock = seconds;
});
// The link's clock reading and what of it was ignored, in the place that
// index.html keeps for them below the choice, hidden while there is none.
{
  const note = byId('link-hinweis');
  const said = [...(link.clock === null ? [] : [`Die Programme lesen als Uhrzeit: ${clockWords(link.clock)} (Ortszeit).`]),
    ...link.notes];
  note.append(...said.map((text) => element('p', '', text)));
  note.hidden = said.length === 0;
}
const warmUp = page.register(new WarmUp(loader, screen, () => view?.measureGlyphs() ?? Promise.resolve()));
const quelltext = /** @type {HTMLDetailsElement} */ (byId('quelltext'));
const sourceView = page.register(new SourceView(quelltext, (text) => status.say(text), [quelltext, byId('diagramm')]));

/** @type {ReaderSpeech | null} made with the terminal on the page */
let speech = null;
/** @type {SeriesPanel | null} made then too */
let series = null;

/** @param {AlgodemosProgram} program */
function start(program) {
  finish();
  if (!view || !speech || !series) {
    return; // never: finish() has made them
  }
  const [shown, panel] = [view, series];
  // The terminal in view and focused before anything on the page changes, while
  // its layout is still the one drawn: after a change each would lay it out anew.
  screen.scrollIntoView({ block: 'nearest' });
  shown.terminal.focus();
  warmUp.dispose();
  run?.dispose();
  speech.started();
  last = program;
  sourceView.show(program.name);
  panel.started(program.name);
  again.hidden = true;
  save.disabled = false;
  shown.reset();
  hook.exitStatus = null;
  const current = new Run(program, {
    output: shown.output, fit: () => shown.resize(), loader, status, events, clock: () => clock,
    timed: (bytes, sinceRead) => panel.wrote(bytes, sinceRead),
    ended: (exitStatus) => {
      hook.exitStatus = exitStatus;
      guard.ended();
      again.hidden = false;
      again.focus();
      events.ended(program.name, exitStatus);
    },
  });
  run = current;
  events.started(program.name, link.predicts(program.name), link.stepOf(program.name));
  current.start();
}

// The rest of the page's start in tasks of their own after this script's, so
// that none is long: the terminal is made, then goes on the page (its open()
// is one long call), then what a start needs besides is made. A start before
// that does the rest at once.
/** @type {Array<() => void>} */
const rest = [() => {
  const made = page.register(new PageTerminal(screen));
  const { terminal } = made;
  page.register(terminal.onData((data) => run?.input(data)));
  terminal.attachCustomKeyEventHandler(pageKeys({
    selection: () => terminal.hasSelection(),
    leave: () => (again.hidden ? save : again).focus(),
  }));
  page.register(new ReaderSwitch(readAloud, terminal));
  view = made;
  rest.push(() => made.open(), () => {
    speech = page.register(new ReaderSpeech(terminal, Terminal.strings.tooMuchOutput, () => last?.name ?? ''));
    series = page.register(new SeriesPanel(/** @type {HTMLDetailsElement} */ (byId('messreihe'))));
  });
}];
/** @type {() => void} */
let finished = () => {};
const opened = new Promise((resolve) => {
  finished = () => resolve(undefined);
});
/** The next step of the rest, or every one left. */
const step = (all = false) => {
  for (let next = rest.shift(); next; next = all ? rest.shift() : undefined) {
    next();
  }
  if (rest.length === 0) {
    hook.made = true;
    finished();
  } else {
    page.timeout(() => step(), 0);
  }
};
const finish = () => step(true);
page.timeout(() => step(), 0);
// Until a run has ended (its closing pause included), the browser asks before the page is left.
page.listen(window, 'beforeunload', (event) => {
  if (run && !run.ended) {
    event.preventDefault();
    event.returnValue = '';
  }
});
page.listen(save, 'click', () => {
  if (run) {
    saveRun(run);
  }
});
bindPrograms(choice, programs, (row, program) => guard.bind(row, () => start(program)));
// Once the page has loaded, while it is idle: every program warmed up, and ready to start.
const prepare = async () => {
  await opened;
  await warmUp.start();
  await loader.prepare(programs.map((program) => program.name));
  hook.ready = true;
};
if (document.readyState === 'complete') {
  void prepare();
} else {
  page.listen(window, 'load', () => void prepare(), { once: true });
}
// A program clicked before this script came has been loading since the click.
const early = programs.find((program) => program.name === window.algodemosEarlyClick);
if (early) {
  status.loading(early);
} else {
  status.idle();
}
guard.bind(again, () => {
  if (last) {
    start(last);
  }
});
window.algodemos = hook;
// The teacher notes' form of the links is bound at their first opening: its QR
// code is work that no learner's page needs. The dialogs in a task of their own.
page.timeout(() => new PageDialogs(document, {
  hilfe: () => fillHelp(byId('hilfe-programme'), byId('hilfe-tasten'), programs),
  lehrkraefte: () => page.register(new LinkForm(programs, window.location)),
}), 0);

// A program clicked before this script came (start.js answered the click), or
// else the program of a teacher's link, starts once, when the page's other
// scripts listen too: after the parse where they are inline (the page as one
// file), else after the last of the scripts that start.js loads after the
// first paint.
const first = early ?? programs.find((program) => program.name === link.program);
if (first) {
  const type = document.getElementById('skripte') ? 'algodemos-skripte' : 'DOMContentLoaded';
  document.addEventListener(type, () => start(first), { once: true });
}

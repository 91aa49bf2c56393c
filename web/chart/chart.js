// @ts-check
// The chart beside the terminal: a sorting program's array as bars, state by
// state as its own output describes it (trace/ reads the bytes), with the line
// it printed for each state and controls to replay it at any pace. It may run
// behind the program: it replays what has been read, while the program runs
// and after it ended.
//
//   const chart = create(container, 'swapwatch', terminal);
//   chart.feed(bytes);  // every write of the program, as it wrote it
//   chart.finish();     // the program ended
//   chart.dispose();
import { formOf } from '../forms/forms.js';
import { create as createTrace } from '../trace/trace.js';
import { element } from '../shared/dom.js';
import { Teardown } from '../shared/teardown.js';
import { Replay } from './replay.js';
import { Feeder } from './feeder.js';
import { Drawing } from './drawing.js';
import { Controls } from './controls.js';
import { Player } from './player.js';
import { View } from './view.js';
import { savePicture } from './saving.js';
import { PredictionMode } from './prediction_mode.js';

let chartCount = 0;

export class Chart {
  /**
   * The chart of one run of a program, built inside container.
   * @param {HTMLElement} container
   * @param {string} program twinrun, pickmin, swapwatch or swapclock
   * @param {HTMLElement | null} terminal the page's terminal, which the mode covers; null for none
   * @param {(mark: import('../forms/source_lines.js').Marked) => void} [marked] told what the view "Quelltext"
   *   marks, each time that changes
   */
  constructor(container, program, terminal, marked = () => {}) {
    const teardown = new Teardown();
    const trace = createTrace(program);
    const id = `diagramm-${++chartCount}`;
    this.teardown = teardown;
    this.program = program;
    this.marked = marked;
    /** @private what was marked last, as a key */
    this.markedKey = '';
    /** @private whether a step was chosen (a key, a button, playing, the mode): until then the mark follows the output */
    this.chosen = false;
    /** @private whether the mode's questions lock the chart */
    this.locked = false;
    /** @readonly the trace of the run, with what has been read so far */
    this.trace = trace;
    // The elements that more than one unit works on are the chart's, each handed
    // to those units: its section, the stand (the slider of the states, that
    // holds the bars), the controls' bar and their announcement.
    this.root = element('section', 'diagramm-ansicht');
    const stand = element('div', 'diagramm-stand');
    const bar = element('div', 'diagramm-steuerung');
    const announcement = element('p', 'diagramm-ansage diagramm-unsichtbar');
    this.feeder = teardown.register(new Feeder(trace, () => this.drawing.schedule()));
    this.replay = new Replay(trace, () => this.feeder.flush());
    this.drawing = teardown.register(new Drawing(stand, id, (framed) => this.draw(framed)));
    this.controls = teardown.register(new Controls({ bar, announcement, stand }, this.replay, trace, program, {
      goTo: (k) => this.show(k),
      toggle: () => this.setPlaying(!this.replay.playing),
      save: (format) => this.save(format),
    }));
    this.player = teardown.register(new Player(this.replay, () => this.draw(), () => this.setPlaying(false)));
    this.view = teardown.register(new View(this.root, id, this.replay, trace, program,
      { stand, controls: bar, announcement }));
    container.append(this.root);
    teardown.add(() => this.root.remove());
    /** The mode "Vorhersagen", for the programs whose form has its questions. */
    this.prediction = formOf(program)?.questions ? teardown.register(new PredictionMode(id, program,
      { trace, root: this.root, stand, terminal }, {
        read: () => this.read(),
        shown: () => this.replay.current,
        goTo: (k) => this.goTo(k),
        stop: () => this.setPlaying(false),
        lock: (question, picking) => {
          this.locked = true;
          this.view.lock(question, picking);
          this.controls.lock();
        },
        unlock: () => {
          this.locked = false;
          this.view.unlock();
          this.controls.unlock();
        },
        refresh: () => this.view.refresh(),
      })) : null;
    this.drawing.schedule();
  }

  /** The root element of the chart (class diagramm-ansicht). */
  get element() {
    return this.root;
  }

  /** Reads all that was fed now, not in the slices to come. */
  read() {
    this.feeder.flush();
  }

  /** @param {Uint8Array} bytes the next bytes the program wrote */
  feed(bytes) {
    this.feeder.feed(bytes);
  }

  /** The program ended: its output is complete. */
  finish() {
    this.feeder.flush();
    this.trace.end();
    this.drawing.schedule();
  }

  /**
   * Shows state k (0 is the filled values), its texts at once.
   * @param {number} k
   */
  goTo(k) {
    this.show(k);
    this.update();
  }

  /** @returns {number} the state shown */
  step() {
    return this.replay.current;
  }

  /** @param {boolean} on */
  play(on) {
    this.setPlaying(on);
  }

  /** Starts the mode "Vorhersagen" (pickmin and swapwatch), once there are states. */
  predict() {
    this.chosen = this.prediction !== null || this.chosen;
    this.prediction?.request();
  }

  /**
   * Saves the picture of the state shown; resolves to its file name.
   * @param {'png' | 'svg'} [format]
   */
  save(format = 'png') {
    this.draw(); // the picture of this very state, not of the last frame
    return savePicture(this.trace, this.program, this.replay.current, format);
  }

  /**
   * Draws now (not at the next frame), all that was fed read first; for
   * measurements. A frame draws what has been read: the feeder's slices call
   * for the next frame, and reading the rest within the frame made it a long task.
   * @param {boolean} [framed] called by the frame it waited for
   */
  draw(framed = false) {
    this.drawing.cancel();
    if (this.teardown.disposed) {
      return;
    }
    if (!framed) {
      this.feeder.flush();
    }
    this.update();
    this.drawing.paint(this.trace, this.replay.current, framed);
  }

  dispose() {
    this.teardown.dispose();
  }

  /** @private */
  update() {
    this.view.update();
    this.controls.update();
    this.prediction?.update();
    this.mark();
  }

  /**
   * Tells what the view "Quelltext" marks: the statements that printed the
   * state shown, or, while the run goes on and no step was chosen, the last
   * state read; while a question waits, no values (the chart hides them too).
   * @private
   */
  mark() {
    const trace = this.trace;
    const step = formOf(this.program)?.source.step;
    const count = trace.states.length;
    if (!step || count === 0) {
      return;
    }
    const k = this.chosen || this.locked || trace.ended ? this.replay.current : count - 1;
    const { kinds, values } = step(trace.steps[k]);
    const shown = this.locked ? '' : values;
    const key = `${k} ${kinds.join(' ')} ${shown}`;
    if (key !== this.markedKey) {
      this.markedKey = key;
      this.marked({ kinds, values: shown });
    }
  }

  /**
   * @private
   * @param {number} k
   */
  show(k) {
    const first = !this.chosen;
    this.chosen = true;
    if (this.replay.goTo(k) || first) {
      this.drawing.schedule();
    }
    this.controls.announceSoon();
  }

  /**
   * @private
   * @param {boolean} on
   */
  setPlaying(on) {
    this.chosen = true;
    const playing = this.replay.setPlaying(on);
    this.controls.showPlaying(playing);
    if (playing) {
      this.player.start();
    } else {
      this.controls.announceSoon();
    }
    this.drawing.schedule();
  }
}

/**
 * The chart of one run of a program, built inside container.
 * @param {HTMLElement} container
 * @param {string} program twinrun, pickmin, swapwatch or swapclock
 * @param {HTMLElement | null} [terminal] the page's terminal, which the mode covers while it asks
 * @param {(mark: import('../forms/source_lines.js').Marked) => void} [marked] told what the view "Quelltext" marks
 */
export function create(container, program, terminal = null, marked = undefined) {
  return new Chart(container, program, terminal, marked);
}

export { charted } from '../forms/forms.js';

// @ts-check
// The mode "Vorhersagen" on the chart: the run replayed from its first state,
// a question before each step (predict/), and only once it is answered the
// state drawn with the line the program printed. While it runs, nothing on the
// page gives an answer away: the terminal is covered (terminal_cover.js), the
// chart's printed line, confirmed row, position and its announcement are
// hidden (answer_lock.js), and its keys and buttons do not step.
import { Prediction, summaryText } from '../predict/prediction.js';
import { saveFile, timeStamp } from '../shared/files.js';
import { Teardown } from '../shared/teardown.js';
import { hideAnswers, showAnswers } from './answer_lock.js';
import { BarPicker } from './bar_picker.js';
import { PredictionPanel } from './prediction_panel.js';
import { TerminalCover } from './terminal_cover.js';

/** @typedef {import('../predict/prediction.js').Verdict} Verdict */

/**
 * What the mode needs of the chart.
 * @typedef {Object} ChartParts
 * @property {() => import('../trace/reader.js').Trace} trace the reader, all that was fed read
 * @property {(k: number) => void} goTo shows state k
 * @property {() => void} stop stops playing
 * @property {import('./view.js').View} view
 * @property {import('./controls.js').Controls} controls
 * @property {HTMLElement} stand
 */

const STEPPING = new Set(['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', ' ']);

export class PredictionMode {
  /**
   * @param {string} id the chart's id
   * @param {string} program
   * @param {ChartParts} parts
   */
  constructor(id, program, parts) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.id = id;
    this.program = program;
    this.parts = parts;
    /** @type {Prediction | null} */
    this.prediction = null;
    /** @type {Teardown | null} what lasts while the questions run: the terminal's cover */
    this.session = null;
    /** Whether the mode is to start as soon as the chart has states. */
    this.requested = false;
    /** @private what the panel shows: the question's place, 'waiting', or '' */
    this.asked = '';
    this.panel = teardown.register(new PredictionPanel(id, {
      start: () => this.start(),
      answer: (choice) => this.answer(choice),
      pick: () => this.answer(this.picker.position),
      skip: () => this.act((prediction) => prediction.skip()),
      nextPass: () => this.nextPass(),
      leave: () => this.finish(),
      save: () => this.save(),
      look: (state) => {
        parts.goTo(state);
        parts.stand.focus();
      },
    }));
    parts.stand.after(this.panel.root);
    this.picker = teardown.register(new BarPicker(parts.stand, (position) => this.answer(position)));
    // Before the stand's own keys (controls.js), which step.
    teardown.listen(parts.view.root, 'keydown', (/** @type {KeyboardEvent} */ event) => this.key(event), { capture: true });
  }

  /** Whether questions are being put (or awaited). */
  get running() {
    return this.session !== null;
  }

  /** Starts the mode now if the chart has states, else as soon as it has. */
  request() {
    this.requested = true;
    this.update();
  }

  /** After each update of the chart's texts: the mode's locks, and a question that has come. */
  update() {
    // What has been read: a frame reads no more (chart.js).
    const read = this.parts.view.trace.states.length > 0;
    this.panel.offer(read);
    if (!this.running) {
      if (this.requested && read) {
        this.start();
      }
      return;
    }
    this.lock();
    if (this.place() !== this.asked) {
      this.next([]);
    }
  }

  /** @private */
  start() {
    this.requested = false;
    this.parts.stop();
    this.prediction = new Prediction(this.parts.trace());
    this.beginQuestions();
    this.panel.started();
    this.next([]);
  }

  /** @private */
  beginQuestions() {
    const session = this.teardown.register(new Teardown());
    this.session = session;
    const terminal = document.getElementById('terminal');
    if (terminal) {
      session.register(new TerminalCover(terminal));
    }
    this.lock();
  }

  /**
   * The question now, or what the learner waits for, after the verdicts an
   * answer brought.
   * @private
   * @param {Verdict[]} verdicts
   */
  next(verdicts) {
    const prediction = /** @type {Prediction} */ (this.prediction);
    // Set first: the chart's update after each goTo() asks whether the place changed.
    this.asked = this.place();
    if (verdicts.length > 0) {
      this.panel.judged(verdicts);
      this.parts.goTo(/** @type {Verdict} */ (verdicts.at(-1)).shown);
    }
    const said = verdicts.map((verdict) => verdict.text);
    const state = prediction.state;
    const wasBar = this.picker.count > 0;
    if (state === 'question') {
      const question = /** @type {import('../predict/prediction.js').Question} */ (prediction.question());
      this.parts.goTo(question.shown);
      this.panel.ask(question, prediction.canNextPass);
      if (question.reply === 'bar') {
        const size = prediction.trace.size;
        this.picker.offer(size, question.kind === 'minimum' ? question.positions[0] : 0);
        this.chosen();
      } else {
        this.picker.offer(0, 0);
      }
      said.push(`${question.heading}. ${question.text}`);
    } else if (state === 'waiting') {
      this.picker.offer(0, 0);
      this.panel.wait(prediction.canNextPass);
      said.push(this.panel.waiting.textContent ?? '');
    } else {
      this.finish(said);
      return;
    }
    if (wasBar && this.picker.count === 0) {
      this.parts.view.refresh();
    }
    this.lock();
    this.panel.say(said.join(' '));
    this.keepFocus();
  }

  /**
   * The questions end, at their end or because the learner left: the summary,
   * and the page as it was.
   * @private
   * @param {string[]} [said]
   */
  finish(said = []) {
    const prediction = /** @type {Prediction} */ (this.prediction);
    this.session?.dispose();
    this.session = null;
    this.asked = '';
    this.picker.offer(0, 0);
    const summary = prediction.summary();
    this.panel.summarize(summary, prediction.canNextPass);
    this.unlock();
    said.push(`Zusammenfassung: ${this.panel.figures.textContent}`);
    this.panel.say(said.join(' '));
    this.panel.summaryTitle.focus();
  }

  /** @private */
  nextPass() {
    const prediction = /** @type {Prediction} */ (this.prediction);
    const judged = prediction.nextPass();
    if (!this.running) {
      this.beginQuestions();
      this.panel.started();
    }
    this.next(judged);
  }

  /**
   * @private
   * @param {number | boolean} choice
   */
  answer(choice) {
    const question = this.prediction?.question();
    if (!this.running || !question || (typeof choice === 'boolean') !== (question.reply === 'yesno')) {
      return;
    }
    this.act((prediction) => prediction.answer(choice));
  }

  /**
   * @private
   * @param {(prediction: Prediction) => Verdict[]} step
   */
  act(step) {
    if (this.running && this.prediction?.state === 'question') {
      this.next(step(this.prediction));
    }
  }

  /** @private */
  save() {
    const prediction = /** @type {Prediction} */ (this.prediction);
    const text = summaryText(prediction.summary());
    saveFile(new Blob([text], { type: 'text/plain;charset=utf-8' }),
      `vorhersagen-${this.program}-${timeStamp(new Date())}.txt`);
  }

  /**
   * The keys while questions are put: on the stand the arrows choose a bar and
   * Enter takes it, and nothing steps; J and N anywhere in the chart.
   * @private
   * @param {KeyboardEvent} event
   */
  key(event) {
    if (!this.running || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const question = this.prediction?.question() ?? null;
    const handled = () => {
      event.preventDefault();
      event.stopPropagation();
    };
    if (question?.reply === 'yesno' && /^[jn]$/i.test(event.key)) {
      handled();
      this.answer(event.key.toLowerCase() === 'j');
      return;
    }
    if (event.target !== this.parts.stand) {
      return;
    }
    if (question?.reply === 'bar') {
      const moves = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 };
      const at = this.picker.position;
      if (event.key === 'Enter' || event.key === ' ') {
        handled();
        this.answer(at);
      } else if (Object.hasOwn(moves, event.key) || event.key === 'Home' || event.key === 'End') {
        handled();
        const by = /** @type {Record<string, number>} */ (moves)[event.key];
        this.picker.moveTo(event.key === 'Home' ? 0 : event.key === 'End' ? this.picker.count - 1 : at + by);
        this.chosen();
      }
    } else if (STEPPING.has(event.key)) {
      handled();
    }
  }

  /** @private the bar chosen, in the panel and to a screen reader on the stand */
  chosen() {
    const { position, count } = this.picker;
    const value = this.parts.trace().states[this.parts.view.state.current][position];
    this.panel.choose(position, value);
    const stand = this.parts.stand;
    stand.setAttribute('aria-valuemin', '0');
    stand.setAttribute('aria-valuemax', String(count - 1));
    stand.setAttribute('aria-valuenow', String(position));
    stand.setAttribute('aria-valuetext', `Stelle ${position}, Wert ${value}`);
  }

  /**
   * @private
   * @returns {string} where the questions stand: the question's state and kind, or waiting
   */
  place() {
    const prediction = /** @type {Prediction} */ (this.prediction);
    const question = prediction.question();
    return question ? `${question.kind} ${question.answer}` : prediction.state;
  }

  /** @private hides and disables what would give the answer away */
  lock() {
    hideAnswers(this.parts, this.id, this.picker.count > 0);
    if (this.picker.count > 0) {
      this.chosen();
    }
  }

  /** @private */
  unlock() {
    showAnswers(this.parts, this.id);
  }

  /** @private the focus where the learner answers, if it was on what is now hidden */
  keepFocus() {
    const focused = document.activeElement;
    const lost = !(focused instanceof HTMLElement) || focused === document.body || focused.closest('[inert]') !== null
      || (this.panel.root.contains(focused) && (focused.closest('[hidden]') !== null || focused.hidden));
    if (lost || focused === this.panel.start || focused === this.panel.summaryNextPass) {
      const question = this.prediction?.question();
      (question?.reply === 'yesno' ? this.panel.yes : question ? this.parts.stand : this.panel.leave).focus();
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

// @ts-check
// The mode "Vorhersagen" on the chart: the run replayed from its first state,
// a question before each step (predict/), and only once it is answered the
// state drawn with the line the program printed. While it runs, nothing on the
// page gives an answer away: the terminal is covered (terminal_cover.js), and
// the chart is locked: what of it would give an answer away, its printed line,
// the confirmed row, the position text and its announcement, is hidden (the
// view's and the controls' lock()), the buttons that step are disabled, and
// its keys do not step. The chart is given back as it was when the mode ends.
import { Prediction, summaryText } from '../predict/prediction.js';
import { saveFile, timeStamp } from '../shared/files.js';
import { Teardown } from '../shared/teardown.js';
import { BarPicker } from './bar_picker.js';
import { PredictionPanel } from './prediction_panel.js';
import { TerminalCover } from './terminal_cover.js';

/** @typedef {import('../predict/prediction.js').Verdict} Verdict */

/**
 * The chart's parts that the mode works on.
 * @typedef {Object} ChartParts
 * @property {import('../trace/trace.js').Trace} trace the chart's, with what has been read so far
 * @property {HTMLElement} root the chart's section, where J and N answer
 * @property {HTMLElement} stand the chart's slider of its states, where a bar is picked
 * @property {HTMLElement | null} terminal the page's terminal, covered while questions are put
 */

/**
 * What the mode asks of the chart.
 * @typedef {Object} ChartActions
 * @property {() => void} read reads all that was fed
 * @property {() => number} shown the state shown
 * @property {(k: number) => void} goTo shows state k
 * @property {() => void} stop stops playing
 * @property {(question: string, picking: boolean) => void} lock hides and disables what would give an
 *   answer away, the stand described by the element of id question
 * @property {() => void} unlock the chart as it is without the mode
 * @property {() => void} refresh the chart's texts and the stand's attributes written anew
 */

const STEPPING = new Set(['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', ' ']);

export class PredictionMode {
  /**
   * @param {string} id the chart's id
   * @param {string} program
   * @param {ChartParts} parts
   * @param {ChartActions} chart
   */
  constructor(id, program, { trace, root, stand, terminal }, chart) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.program = program;
    this.trace = trace;
    this.stand = stand;
    this.terminal = terminal;
    this.chart = chart;
    /** @type {Prediction | null} */
    this.prediction = null;
    /** @type {Teardown | null} what lasts while the questions run: the terminal's cover */
    this.session = null;
    /** Whether the mode is to start as soon as the chart has states. */
    this.requested = false;
    /** @private what the panel shows: the question's place, 'waiting', or '' */
    this.asked = '';
    this.panel = teardown.register(new PredictionPanel(id, stand, {
      start: () => this.start(),
      answer: (choice) => this.answer(choice),
      pick: () => this.answer(this.picker.position()),
      move: (by) => this.choose(this.picker.position() + by),
      skip: () => this.act((prediction) => prediction.skip()),
      nextPass: () => this.nextPass(),
      leave: () => this.finish(),
      save: () => this.save(),
      look: (k) => {
        chart.goTo(k);
        stand.focus();
      },
    }));
    this.picker = teardown.register(new BarPicker(stand, (position) => this.choose(position)));
    // Before the stand's own keys (controls.js), which step.
    teardown.listen(root, 'keydown', (/** @type {KeyboardEvent} */ event) => this.key(event), { capture: true });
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
    const read = this.trace.states.length > 0;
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
    this.chart.stop();
    this.chart.read();
    this.prediction = new Prediction(this.trace);
    this.beginQuestions();
    this.panel.started();
    this.next([]);
  }

  /** @private */
  beginQuestions() {
    const session = this.teardown.register(new Teardown());
    this.session = session;
    if (this.terminal) {
      session.register(new TerminalCover(this.terminal));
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
      this.chart.goTo(/** @type {Verdict} */ (verdicts.at(-1)).shown);
    }
    const said = verdicts.map((verdict) => verdict.text);
    const phase = prediction.phase;
    const wasBar = this.picker.count() > 0;
    if (phase === 'question') {
      const question = /** @type {import('../predict/prediction.js').Question} */ (prediction.question());
      this.chart.goTo(question.shown);
      this.panel.ask(question, prediction.canNextPass);
      if (question.reply === 'bar') {
        this.picker.offer(this.trace.size, question.kind === 'minimum' ? question.positions[0] : 0);
        this.chosen();
      } else {
        this.picker.offer(0, 0);
      }
      said.push(`${question.heading}. ${question.text}`);
    } else if (phase === 'waiting') {
      this.picker.offer(0, 0);
      said.push(this.panel.wait(prediction.canNextPass));
    } else {
      this.finish(said);
      return;
    }
    if (wasBar && this.picker.count() === 0) {
      this.chart.refresh();
    }
    this.lock();
    this.panel.say(said.join(' '));
    this.keepFocus();
    this.inView();
  }

  /**
   * A bar chosen by a tap, a click or a button that moves the choice: it is
   * only chosen, the button "Stelle N nehmen" (or Enter) answers.
   * @private
   * @param {number} position
   */
  choose(position) {
    if (this.running && this.picker.count() > 0) {
      this.picker.moveTo(position);
      this.chosen();
    }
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
    const figures = this.panel.summarize(prediction.summary(), prediction.canNextPass);
    this.chart.unlock();
    said.push(`Zusammenfassung: ${figures}`);
    this.panel.say(said.join(' '));
    this.panel.focusSummary();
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
    if (this.running && this.prediction?.phase === 'question') {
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
    if (event.target !== this.stand) {
      return;
    }
    if (question?.reply === 'bar') {
      const moves = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 };
      const at = this.picker.position();
      if (event.key === 'Enter' || event.key === ' ') {
        handled();
        this.answer(at);
      } else if (Object.hasOwn(moves, event.key) || event.key === 'Home' || event.key === 'End') {
        handled();
        const by = /** @type {Record<string, number>} */ (moves)[event.key];
        this.picker.moveTo(event.key === 'Home' ? 0 : event.key === 'End' ? this.picker.count() - 1 : at + by);
        this.chosen();
      }
    } else if (STEPPING.has(event.key)) {
      handled();
    }
  }

  /** @private the bar chosen, in the panel and to a screen reader on the stand */
  chosen() {
    const position = this.picker.position();
    const count = this.picker.count();
    const row = this.trace.states[this.chart.shown()];
    const value = row[position];
    this.panel.choose(position, row);
    const stand = this.stand;
    stand.setAttribute('aria-valuemin', '0');
    stand.setAttribute('aria-valuemax', String(count - 1));
    stand.setAttribute('aria-valuenow', String(position));
    stand.setAttribute('aria-valuetext', `Stelle ${position}, Wert ${value}`);
  }

  /**
   * @private
   * @returns {string} where the questions stand: the question's kind and the state that answers it, or the phase
   */
  place() {
    const prediction = /** @type {Prediction} */ (this.prediction);
    const question = prediction.question();
    return question ? `${question.kind} ${question.answer}` : prediction.phase;
  }

  /** @private hides and disables what would give the answer away */
  lock() {
    this.chart.lock(this.panel.questionId(), this.picker.count() > 0);
    if (this.picker.count() > 0) {
      this.chosen();
    }
  }

  /**
   * @private the bars at the top of the column that scrolls the chart, if one
   * does (beside the terminal), so that the question and its buttons below them
   * are in view too, by whatever path the answer came
   */
  inView() {
    for (let box = this.stand.parentElement; box !== null; box = box.parentElement) {
      const overflow = getComputedStyle(box).overflowY;
      if ((overflow === 'auto' || overflow === 'scroll') && box.scrollHeight > box.clientHeight) {
        box.scrollTop += this.stand.getBoundingClientRect().top - box.getBoundingClientRect().top;
        return;
      }
    }
  }

  /** @private the focus where the learner answers, if it was on what is now hidden */
  keepFocus() {
    const focused = document.activeElement;
    const lost = !(focused instanceof HTMLElement) || focused === document.body || focused.closest('[inert]') !== null
      || this.panel.losesFocus(focused);
    if (lost) {
      if (this.prediction?.question()?.reply === 'bar') {
        this.stand.focus();
      } else {
        this.panel.focusAnswer();
      }
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

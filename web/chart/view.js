// @ts-check
// The chart's section: its title, the stand with the bars, the words for the
// state shown, the line the program printed for it, what has been read, and
// where the reading stopped; the stand's attributes say the state to a screen
// reader and to the browser test. While the learner predicts, lock() hides
// what would give an answer away.
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';
import { describe, hint, legend, progress } from './words.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

export class View {
  /**
   * @param {HTMLElement} root the chart's section, which it fills
   * @param {string} id the chart's id, the prefix of its elements' ids
   * @param {import('./replay.js').Replay} replay
   * @param {Trace} trace
   * @param {string} program
   * @param {{stand: HTMLElement, controls: HTMLElement, announcement: HTMLElement}} parts the chart's elements
   *   that it places: the stand, the controls' bar and their announcement
   */
  constructor(root, id, replay, trace, program, parts) {
    this.teardown = new Teardown();
    this.id = id;
    this.replay = replay;
    this.trace = trace;
    this.program = program;
    this.stand = parts.stand;
    const steps = trace.form === 'steps';
    this.root = root;
    this.root.dataset.programm = program;
    this.root.setAttribute('aria-labelledby', `${id}-titel`);
    const title = element('h2', 'diagramm-titel', `Grafik: ${program}`);
    title.id = `${id}-titel`;
    this.position = element('p', 'diagramm-position', 'Noch keine Ausgabe gelesen.');
    this.position.id = `${id}-position`;
    this.printedLabel = element('p', 'diagramm-zeile-titel', 'Gedruckte Zeile:');
    this.printed = element('pre', 'diagramm-zeile');
    this.confirmedLabel = element('p', 'diagramm-bestaetigt');
    this.confirmedRow = element('pre', 'diagramm-bestaetigt-zeile');
    this.confirmedLabel.hidden = true;
    this.confirmedRow.hidden = true;
    // A long row (1000 values) scrolls within its box, which the keyboard reaches too.
    this.printed.tabIndex = 0;
    this.confirmedRow.tabIndex = 0;
    // Named boxes, so that the name holds whether a line stands in them yet or not.
    this.printed.setAttribute('role', 'group');
    this.confirmedRow.setAttribute('role', 'group');
    this.printed.setAttribute('aria-label', 'Gedruckte Zeile');
    this.confirmedRow.setAttribute('aria-label', 'Bestätigende Zeile');
    this.progress = element('p', 'diagramm-fortschritt', '');
    this.failure = element('p', 'diagramm-fehler');
    this.failure.setAttribute('role', 'alert');
    this.failure.hidden = true;
    // The bars and their controls first: beside the terminal the chart may have to scroll.
    this.root.append(title, this.failure, this.stand, this.position, parts.controls, this.printedLabel, this.printed,
      this.confirmedLabel, this.confirmedRow, element('p', 'diagramm-legende', legend(program, steps)),
      element('p', 'diagramm-hinweis', hint(program, steps)), this.progress, parts.announcement);
    this.teardown.add(() => this.root.replaceChildren());
    /** What the texts show: the state, how many there were, whether reading had stopped. */
    this.shown = { step: -1, states: -1, error: false };
  }

  /**
   * Hides what would give an answer away: the words for the state shown, the
   * printed line and the confirmed row. The stand is described by the question.
   * @param {string} question the id of the element that puts the question
   * @param {boolean} picking whether the learner picks a bar on the stand
   */
  lock(question, picking) {
    for (const part of [this.position, this.printedLabel, this.printed, this.confirmedLabel, this.confirmedRow]) {
      part.hidden = true;
    }
    this.stand.setAttribute('aria-describedby', question);
    this.stand.setAttribute('aria-label', picking ? 'Balken wählen' : 'Stand der Werte');
    this.root.classList.add('diagramm-fragt');
  }

  /** The section as it is without the mode, its texts written anew. */
  unlock() {
    this.root.classList.remove('diagramm-fragt');
    this.position.hidden = false;
    this.printedLabel.hidden = false;
    this.printed.hidden = false;
    this.stand.setAttribute('aria-describedby', `${this.id}-position`);
    this.stand.setAttribute('aria-label', 'Stand der Werte');
    this.refresh();
  }

  /** The texts and attributes for the state shown, all of them written anew. */
  refresh() {
    this.shown = { step: -1, states: -1, error: false };
    this.update();
  }

  /** The texts and attributes for the state shown, where they changed. */
  update() {
    const trace = this.trace;
    const current = this.replay.current;
    const count = trace.states.length;
    const error = trace.error;
    const shown = this.shown;
    if (count !== shown.states || current !== shown.step || (error !== null) !== shown.error) {
      shown.states = count;
      shown.error = error !== null;
      this.stand.setAttribute('aria-valuemax', String(this.replay.lastRead()));
      this.stand.dataset.schritte = String(count);
      this.stand.dataset.fertig = trace.done ? 'ja' : 'nein';
      this.progress.textContent = progress(trace);
      if (error !== null) {
        this.failure.hidden = false;
        this.failure.textContent = `Die Grafik hält an: ${error.message}`;
        this.root.dataset.fehler = error.message;
      }
    }
    if (current === shown.step || count === 0) {
      return;
    }
    shown.step = current;
    const step = trace.steps[current];
    const words = describe(trace, this.program, current);
    this.stand.setAttribute('aria-valuenow', String(current));
    this.stand.setAttribute('aria-valuetext', words);
    Object.assign(this.stand.dataset, {
      schritt: String(current),
      werte: trace.states[current].join(' '),
      stellen: step.positions.join(' '),
      getauscht: step.exchanged ? 'ja' : 'nein',
      endgueltig: `${step.finalFrom} ${step.finalTo}`,
      zeile: String(step.line),
      bestaetigt: step.confirmed ? String(step.confirmed.line) : '',
    });
    this.position.textContent = words;
    this.printedLabel.textContent = `Gedruckte Zeile ${step.line}:`;
    this.printed.textContent = step.text;
    this.confirmedLabel.hidden = step.confirmed === null;
    this.confirmedRow.hidden = step.confirmed === null;
    if (step.confirmed) {
      this.confirmedLabel.textContent = `✓ Bestätigt durch die gedruckte Zeile ${step.confirmed.line}:`;
      this.confirmedRow.textContent = step.confirmed.text;
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

// @ts-check
// The elements of the mode "Vorhersagen" below the bars: the button that starts
// it, the question and the ways to answer it, the verdicts with the printed
// lines that prove them, the summary, and the live region that says each
// question and verdict. What the buttons do is the mode's (prediction_mode.js).
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';
import { COVER_TEXT } from './terminal_cover.js';

/** @typedef {import('../predict/prediction.js').Question} Question */
/** @typedef {import('../predict/prediction.js').Verdict} Verdict */
/** @typedef {import('../predict/prediction.js').Summary} Summary */

/**
 * The kinds of question and the verdicts as the panel's attributes name them
 * (data-art, data-urteil), in the page's words.
 * @type {Record<Question['kind'], string>}
 */
const KINDS = { minimum: 'minimum', rightmost: 'ganz-rechts', exchange: 'tausch' };
/** @type {Record<Verdict['result'], string>} */
const RESULTS = { right: 'richtig', wrong: 'falsch', equal: 'gleich', skipped: 'uebersprungen', noted: 'notiert' };

/**
 * @typedef {Object} PanelActions
 * @property {() => void} start
 * @property {(choice: number | boolean) => void} answer
 * @property {() => void} pick the bar chosen on the stand is the answer
 * @property {(by: number) => void} move moves the choice by so many bars
 * @property {() => void} skip
 * @property {() => void} nextPass
 * @property {() => void} leave
 * @property {() => void} save saves the summary
 * @property {(k: number) => void} look shows state k of the run
 */

/**
 * @param {string} className
 * @param {string} text
 */
function button(className, text) {
  const made = element('button', className, text);
  made.type = 'button';
  return made;
}

/**
 * The lines that prove a verdict; a box that scrolls takes the focus, so that the keys scroll it too.
 * @param {Verdict} verdict
 * @param {boolean} scrolls
 */
function printedLines(verdict, scrolls) {
  return verdict.proof.map(({ line, text }) => {
    const printed = element('pre', 'diagramm-zeile', `Zeile ${line}: ${text}`);
    if (scrolls) {
      printed.tabIndex = 0;
      printed.setAttribute('aria-label', `Gedruckte Zeile ${line}`);
    }
    return printed;
  });
}

export class PredictionPanel {
  /**
   * @param {string} id the chart's id, the prefix of its elements' ids
   * @param {HTMLElement} place the chart's element it goes after (the stand)
   * @param {PanelActions} actions
   */
  constructor(id, place, actions) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.actions = actions;
    this.root = element('section', 'diagramm-vorhersage');
    this.root.dataset.phase = 'aus';
    this.root.setAttribute('aria-labelledby', `${id}-vorhersage-titel`);
    const title = element('h3', 'diagramm-vorhersage-titel', 'Vorhersagen');
    title.id = `${id}-vorhersage-titel`;
    this.invitation = element('p', 'diagramm-vorhersage-einladung', 'Sagen Sie jeden Schritt vorher, bevor die '
      + 'Grafik ihn zeigt; die Zeile, die das Programm gedruckt hat, sagt dann, ob es stimmt. Die Grafik spielt '
      + 'den Lauf dazu von vorn ab.');
    this.start = button('diagramm-vorhersagen', 'Vorhersagen');
    this.start.disabled = true;
    const privacy = element('p', 'diagramm-vorhersage-datenschutz', 'Ihre Antworten bleiben auf diesem Rechner: '
      + 'Die Seite schickt nichts weg und behält nichts über ihre Lebenszeit hinaus; mit dem Neuladen sind sie fort.');
    this.covered = element('p', 'diagramm-vorhersage-verdeckt', COVER_TEXT);
    this.verdicts = element('div', 'diagramm-vorhersage-urteile');

    this.question = element('div', 'diagramm-vorhersage-frage');
    this.where = element('p', 'diagramm-vorhersage-wo');
    this.text = element('p', 'diagramm-vorhersage-text');
    this.text.id = `${id}-frage`;
    this.barHint = element('p', 'diagramm-vorhersage-hilfe', 'Einen Balken antippen oder anklicken, mit ◀ ▶ '
      + '(oder den Pfeiltasten auf der Grafik) die Wahl ändern, dann nehmen (oder Enter).');
    this.chosen = element('p', 'diagramm-vorhersage-gewaehlt');
    this.chosen.setAttribute('aria-live', 'polite');
    // The chosen bar's value and its neighbours', readable where the bars are too narrow to carry them.
    this.neighbours = element('p', 'diagramm-vorhersage-nachbarn');
    this.neighbours.setAttribute('aria-hidden', 'true');
    this.shift = element('div', 'diagramm-vorhersage-schieben');
    this.before = button('diagramm-vorhersage-links', '◀');
    this.before.setAttribute('aria-label', 'Wahl eine Stelle nach links');
    this.after = button('diagramm-vorhersage-rechts', '▶');
    this.after.setAttribute('aria-label', 'Wahl eine Stelle nach rechts');
    this.shift.append(this.before, this.after);
    this.take = button('diagramm-vorhersage-nehmen', '');
    this.yesNo = element('div', 'diagramm-vorhersage-janein');
    this.yesNo.setAttribute('role', 'group');
    this.yesNo.setAttribute('aria-label', 'Antwort');
    this.yes = button('diagramm-vorhersage-ja', 'Ja');
    this.yes.setAttribute('aria-keyshortcuts', 'J');
    this.no = button('diagramm-vorhersage-nein', 'Nein');
    this.no.setAttribute('aria-keyshortcuts', 'N');
    this.yesNo.append(this.yes, this.no, element('span', '', 'Tasten J und N'));
    this.waiting = element('p', 'diagramm-vorhersage-warten', 'Die Zeile, die die nächste Frage beantwortet, hat '
      + 'das Programm noch nicht gedruckt. Die Frage kommt, sobald sie da ist.');
    const moves = element('div', 'diagramm-vorhersage-wege');
    this.skip = button('diagramm-vorhersage-ueberspringen', 'Überspringen');
    this.nextPass = button('diagramm-vorhersage-durchlauf', 'Nächster Durchlauf');
    this.leave = button('diagramm-vorhersage-beenden', 'Vorhersagen beenden');
    moves.append(this.skip, this.nextPass, this.leave);
    this.waiting.tabIndex = -1;
    this.shift.append(this.take);
    this.question.append(this.where, this.text, this.chosen, this.shift, this.yesNo, this.neighbours, this.barHint,
      this.waiting, moves);

    this.summary = element('div', 'diagramm-vorhersage-zusammenfassung');
    this.summaryTitle = element('h4', '', 'Zusammenfassung');
    this.summaryTitle.tabIndex = -1;
    this.figures = element('p', 'diagramm-vorhersage-zahlen');
    this.missedTitle = element('p', '', 'Zum Nachsehen (die Grafik zeigt den Stand nach dem Schritt):');
    this.missed = element('ul', 'diagramm-vorhersage-nachsehen');
    const after = element('div', 'diagramm-vorhersage-wege');
    this.save = button('diagramm-vorhersage-speichern', 'Zusammenfassung speichern');
    this.summaryNextPass = button('diagramm-vorhersage-durchlauf', 'Nächster Durchlauf');
    after.append(this.save, this.summaryNextPass);
    this.summary.append(this.summaryTitle, this.figures, this.missedTitle, this.missed, after);
    this.summary.hidden = true;
    this.verdicts.hidden = true;

    this.announcement = element('p', 'diagramm-vorhersage-ansage diagramm-unsichtbar');
    this.announcement.setAttribute('aria-live', 'polite');
    // The question and its buttons right below the bars, the verdict on the last answer below them.
    this.root.append(title, this.invitation, this.start, this.question, this.verdicts, this.summary, privacy,
      this.covered, this.announcement);
    place.after(this.root);
    teardown.add(() => this.root.remove());

    teardown.listen(this.start, 'click', () => actions.start());
    teardown.listen(this.take, 'click', () => actions.pick());
    teardown.listen(this.before, 'click', () => actions.move(-1));
    teardown.listen(this.after, 'click', () => actions.move(1));
    teardown.listen(this.yes, 'click', () => actions.answer(true));
    teardown.listen(this.no, 'click', () => actions.answer(false));
    teardown.listen(this.skip, 'click', () => actions.skip());
    teardown.listen(this.nextPass, 'click', () => actions.nextPass());
    teardown.listen(this.summaryNextPass, 'click', () => actions.nextPass());
    teardown.listen(this.leave, 'click', () => actions.leave());
    teardown.listen(this.save, 'click', () => actions.save());
    teardown.listen(this.missed, 'click', (/** @type {MouseEvent} */ event) => {
      const look = /** @type {HTMLElement} */ (event.target).closest('button');
      if (look) {
        actions.look(Number(look.dataset.schritt));
      }
    });
    this.off();
  }

  /** The mode is not running: its button, and the summary if there is one. */
  off() {
    this.root.dataset.phase = this.summary.hidden === false ? 'ende' : 'aus';
    this.start.hidden = false;
    this.invitation.hidden = false;
    this.covered.hidden = true;
    this.question.hidden = true;
    if (this.root.dataset.phase === 'aus') {
      this.summary.hidden = true;
      this.verdicts.hidden = true;
    }
  }

  /** @param {boolean} available whether the chart has states to replay */
  offer(available) {
    this.start.disabled = !available;
  }

  /** The mode starts: no verdicts and no summary yet. */
  started() {
    this.start.hidden = true;
    this.invitation.hidden = true;
    this.covered.hidden = false;
    this.summary.hidden = true;
    this.verdicts.replaceChildren();
    this.verdicts.hidden = true;
    this.announcement.textContent = '';
  }

  /**
   * @param {Question} question
   * @param {boolean} canNextPass
   */
  ask(question, canNextPass) {
    this.root.dataset.phase = 'frage';
    this.root.dataset.art = KINDS[question.kind];
    this.question.hidden = false;
    this.covered.hidden = false;
    this.where.hidden = false;
    this.where.textContent = question.heading;
    this.text.textContent = question.text;
    const bar = question.reply === 'bar';
    this.barHint.hidden = !bar;
    this.chosen.hidden = !bar;
    this.neighbours.hidden = !bar;
    this.shift.hidden = !bar;
    this.take.hidden = !bar;
    this.yesNo.hidden = bar;
    this.waiting.hidden = true;
    this.skip.hidden = false;
    this.nextPass.hidden = !canNextPass;
  }

  /** The id of the element that puts the question, which describes the stand while it is put. */
  questionId() {
    return this.text.id;
  }

  /**
   * No question yet: the program has not printed the line that answers the next one.
   * @param {boolean} canNextPass
   * @returns {string} what the panel says of it
   */
  wait(canNextPass) {
    this.root.dataset.phase = 'warten';
    delete this.root.dataset.art;
    this.question.hidden = false;
    for (const part of [this.where, this.barHint, this.neighbours, this.chosen, this.shift, this.take, this.yesNo,
      this.skip]) {
      part.hidden = true;
    }
    this.text.textContent = '';
    this.waiting.hidden = false;
    this.nextPass.hidden = !canNextPass;
    return this.waiting.textContent ?? '';
  }

  /**
   * The bar chosen on the stand, and the values around it.
   * @param {number} position
   * @param {ArrayLike<number>} row the values shown
   */
  choose(position, row) {
    this.chosen.textContent = `Gewählt: Stelle ${position} mit dem Wert ${row[position]}.`;
    this.take.textContent = `Stelle ${position} nehmen`;
    const from = Math.max(0, Math.min(row.length - 5, position - 2));
    this.neighbours.replaceChildren(...Array.from({ length: Math.min(5, row.length) }, (_, i) =>
      element('span', from + i === position ? 'diagramm-vorhersage-nachbar-gewaehlt' : '', `${from + i}: ${row[from + i]}`)));
    this.before.disabled = position === 0;
    this.after.disabled = position === row.length - 1;
  }

  /** @param {Verdict[]} verdicts the verdicts an answer brought */
  judged(verdicts) {
    this.verdicts.hidden = false;
    this.verdicts.replaceChildren(...verdicts.map((verdict) => {
      const part = element('div', 'diagramm-vorhersage-urteil');
      part.dataset.urteil = RESULTS[verdict.result];
      part.append(element('p', '', `${verdict.question.heading}: ${verdict.text}`), ...printedLines(verdict, true));
      return part;
    }));
  }

  /**
   * The end of the questions (or the learner left): the figures and the steps to look at again.
   * @param {Summary} summary
   * @param {boolean} canNextPass
   * @returns {string} the figures
   */
  summarize(summary, canNextPass) {
    this.summary.hidden = false;
    this.question.hidden = true;
    this.covered.hidden = true;
    let figures = `Richtig: ${summary.right} von ${summary.answered} Antworten.`;
    if (summary.equal > 0) {
      figures += ` Gleich groß, aber nicht das erste: ${summary.equal} (zählt nicht als richtig).`;
    }
    figures += ` Übersprungen: ${summary.skipped}.`;
    this.figures.textContent = figures;
    this.missedTitle.hidden = summary.missed.length === 0;
    this.missed.replaceChildren(...summary.missed.map(({ shown, label, verdict }) => {
      const item = element('li', '');
      const look = button('diagramm-vorhersage-hin', `${label}: ${verdict.contrast}`);
      look.dataset.schritt = String(shown);
      item.append(look, ...printedLines(verdict, false));
      return item;
    }));
    this.summaryNextPass.hidden = !canNextPass;
    this.off();
    return figures;
  }

  /** The focus on the summary's title, where a screen reader reads on. */
  focusSummary() {
    this.summaryTitle.focus();
  }

  /**
   * The focus where the learner answers: on Ja while a question of yes or no
   * is put, on the note while the next question is awaited; never on the way out.
   */
  focusAnswer() {
    (this.question.hidden || this.yesNo.hidden ? this.waiting : this.yes).focus();
  }

  /**
   * Whether the focus has to move from where it is: on a part of the panel
   * that is hidden now, or on a button that starts the questions.
   * @param {HTMLElement} focused
   */
  losesFocus(focused) {
    return (this.root.contains(focused) && (focused.closest('[hidden]') !== null || focused.hidden))
      || focused === this.start || focused === this.summaryNextPass;
  }

  /** @param {string} text said by the live region */
  say(text) {
    this.announcement.textContent = text;
  }

  dispose() {
    this.teardown.dispose();
  }
}

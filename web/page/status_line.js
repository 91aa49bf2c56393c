// @ts-check
// The status line (#meldung, a polite live region): what the page says of the
// current run, in plain words, each change once it stands for a moment.
import { Teardown } from '../shared/teardown.js';

/**
 * @param {AlgodemosProgram} program
 * @param {number} status
 */
export function exitText(program, status) {
  return status === 0 ? `${program.name} ist beendet.`
    : `${program.name} ist beendet und meldet einen Fehler (Status ${status}).`;
}

/**
 * @param {AlgodemosProgram} program
 * @param {'SIGINT' | 'SIGQUIT'} signal
 */
export function interruptText(program, signal) {
  return `${program.name} wurde abgebrochen (${signal === 'SIGINT' ? 'Strg+C' : 'Strg+\\'}).`;
}

/**
 * @param {AlgodemosProgram} program
 * @param {string} why
 */
export function failureText(program, why) {
  return `${program.name} ließ sich nicht ausführen (${why}). Laden Sie die Seite neu; `
    + 'hilft das nicht, öffnen Sie sie in einem aktuellen Firefox oder Chromium.';
}

// After its goodbye a program waits for one last key.
const GOODBYE = 'Und Tschuess ...';

// How long a program that was given a line runs before the line says so: one
// that answers at once goes from waiting to running and back within it, and a
// screen reader would read both at every Enter.
export const SETTLED_MS = 1500;

/** @typedef {{program: AlgodemosProgram, waits: boolean}} Stage */

export class StatusLine {
  /**
   * @param {HTMLElement} element
   * @param {(waiting: boolean) => void} [heard] told whether the run waits for input, each time it starts or stops waiting
   */
  constructor(element, heard = () => {}) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.element = element;
    this.heard = heard;
    /** @private what the run says */
    this.said = '';
    /** @private @type {Stage | null} the program that runs or waits for input */
    this.stage = null;
    /** @private whether the mode "Vorhersagen" covers the terminal */
    this.covered = false;
    /** @private the running said late, or 0 */
    this.timer = 0;
    teardown.add(() => clearTimeout(this.timer));
  }

  /** @param {string} text */
  say(text) {
    this.set(text, null);
  }

  /** @param {AlgodemosProgram} program */
  loading(program) {
    this.say(`${program.name} wird geladen …`);
  }

  /** @param {AlgodemosProgram} program */
  running(program) {
    this.heard(false);
    const text = `${program.name} läuft.`;
    const stage = { program, waits: false };
    if (this.stage?.waits !== true) {
      this.set(text, stage);
    } else if (this.timer === 0) {
      this.timer = setTimeout(() => this.set(text, stage), SETTLED_MS);
    }
  }

  /**
   * @param {AlgodemosProgram} program
   * @param {string} tail the end of what it wrote before the read
   */
  waiting(program, tail) {
    this.heard(true);
    if (tail.trimEnd().endsWith(GOODBYE)) {
      this.set(`${program.name} verabschiedet sich: eine Taste (etwa Enter) beendet es.`, { program, waits: true });
      return;
    }
    const end = program.frame ? ': zwei Tasten (etwa zweimal Enter) beenden es' : '';
    this.set(`${program.name} wartet auf Ihre Eingabe${end}.`, { program, waits: true });
  }

  /** In place of the page's own line, which says what to do where the scripts are missing. */
  idle() {
    this.say('Noch läuft kein Programm.');
  }

  /**
   * While the mode "Vorhersagen" covers the terminal, the keys the program
   * waits for do not reach it: the line says that the mode runs instead.
   * @param {boolean} covered
   */
  cover(covered) {
    this.covered = covered;
    this.show();
  }

  /**
   * @private
   * @param {string} text
   * @param {Stage | null} stage
   */
  set(text, stage) {
    clearTimeout(this.timer);
    this.timer = 0;
    if (stage?.waits === true && this.stage?.waits === true && text === this.said) {
      return; // it waits again before the line said that it ran: a live region says each write
    }
    this.said = text;
    this.stage = stage;
    this.show();
  }

  /** @private */
  show() {
    const stage = this.stage;
    this.element.textContent = !this.covered || stage === null ? this.said
      : `Vorhersagen läuft. ${stage.program.name} ${stage.waits ? 'wartet, bis Sie das Vorhersagen beenden' : 'läuft'}.`;
  }

  dispose() {
    this.teardown.dispose();
  }
}

// @ts-check
// The status line (#meldung, a polite live region): what the page says of the
// current run, in plain words.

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

export class StatusLine {
  /**
   * @param {HTMLElement} element
   * @param {(waiting: boolean) => void} [heard] told whether the run waits for input, each time the line says so
   */
  constructor(element, heard = () => {}) {
    this.element = element;
    this.heard = heard;
  }

  /** @param {string} text */
  say(text) {
    this.element.textContent = text;
  }

  /** @param {AlgodemosProgram} program */
  loading(program) {
    this.say(`${program.name} wird geladen …`);
  }

  /** @param {AlgodemosProgram} program */
  running(program) {
    this.heard(false);
    this.say(`${program.name} läuft.`);
  }

  /**
   * @param {AlgodemosProgram} program
   * @param {string} tail the end of what it wrote before the read
   */
  waiting(program, tail) {
    this.heard(true);
    if (tail.trimEnd().endsWith(GOODBYE)) {
      this.say(`${program.name} verabschiedet sich: eine Taste (etwa Enter) beendet es.`);
      return;
    }
    const end = program.frame ? ': zwei Tasten (etwa zweimal Enter) beenden es' : '';
    this.say(`${program.name} wartet auf Ihre Eingabe${end}.`);
  }

  /** In place of the page's own line, which says what to do where the scripts are missing. */
  idle() {
    this.say('Noch läuft kein Programm.');
  }
}

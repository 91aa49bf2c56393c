// @ts-check
// The terminal covered while the learner predicts: it shows the whole output,
// the answers included. It is made inert and hidden from screen readers, and a
// note on it says why; dispose() shows it again as it was. The page hears of
// both (algodemos-abdeckung), for its status line.
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';

export const COVER_TEXT = 'Das Terminal ist verdeckt, solange Sie vorhersagen: Es zeigt die ganze Ausgabe des '
  + 'Programms und damit die Antworten. Wenn Sie das Vorhersagen beenden, ist es wieder da; erst dann nimmt es '
  + 'auch die Tasten an, auf die das Programm am Ende wartet.';

export class TerminalCover {
  /** @param {HTMLElement} terminal the page's terminal (#terminal) */
  constructor(terminal) {
    const teardown = new Teardown();
    this.teardown = teardown;
    const hidden = terminal.getAttribute('aria-hidden');
    const inert = terminal.inert;
    terminal.inert = true;
    terminal.setAttribute('aria-hidden', 'true');
    teardown.add(() => {
      terminal.inert = inert;
      if (hidden === null) {
        terminal.removeAttribute('aria-hidden');
      } else {
        terminal.setAttribute('aria-hidden', hidden);
      }
    });
    const say = (/** @type {boolean} */ covered) =>
      document.dispatchEvent(new CustomEvent('algodemos-abdeckung', { detail: { covered } }));
    say(true);
    teardown.add(() => say(false));
    const note = element('div', 'diagramm-abdeckung');
    note.append(element('p', '', COVER_TEXT));
    terminal.append(note);
    teardown.add(() => note.remove());
  }

  dispose() {
    this.teardown.dispose();
  }
}

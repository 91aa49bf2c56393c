// @ts-check
// The text-size control (#textgroesse): smaller, larger and back, in steps from
// 75 % to 200 % of the browser's own text size, remembered across reloads. The
// factor is the document root's --textgroesse (its font-size follows it, and
// with it every size of the page given in em or rem); the page's other scripts
// hear of a change by the event 'algodemos-textgroesse' {factor}.

import { Teardown } from '../shared/teardown.js';
import { remember, remembered } from './settings.js';

const KEY = 'algodemos-textgroesse';
const STEPS = [0.75, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2];

/**
 * @typedef {object} TextSizeControl
 * @property {HTMLButtonElement} smaller
 * @property {HTMLButtonElement} larger
 * @property {HTMLButtonElement} reset
 * @property {HTMLElement} value where the size is shown, in per cent
 */

export class TextSize {
  /**
   * @param {TextSizeControl} control
   * @param {(factor: number) => void} changed after the page took the new size
   */
  constructor(control, changed) {
    this.teardown = new Teardown();
    this.control = control;
    this.changed = changed;
    const stored = Number(remembered(KEY));
    this.factor = STEPS.includes(stored) ? stored : 1;
    this.apply();
    this.teardown.listen(control.smaller, 'click', () => this.step(-1));
    this.teardown.listen(control.larger, 'click', () => this.step(1));
    this.teardown.listen(control.reset, 'click', () => this.set(1));
  }

  /** @param {number} direction -1 or 1 */
  step(direction) {
    const at = STEPS.indexOf(this.factor);
    this.set(STEPS[Math.min(STEPS.length - 1, Math.max(0, at + direction))]);
  }

  /** @param {number} factor one of the steps */
  set(factor) {
    if (factor === this.factor) {
      return;
    }
    this.factor = factor;
    remember(KEY, String(factor));
    this.apply();
    this.changed(factor);
    /** @type {DocumentEventMap['algodemos-textgroesse']} */
    const event = new CustomEvent('algodemos-textgroesse', { detail: { factor } });
    document.dispatchEvent(event);
  }

  apply() {
    document.documentElement.style.setProperty('--textgroesse', String(this.factor));
    this.control.value.textContent = `${Math.round(this.factor * 100)} %`;
  }

  dispose() {
    this.teardown.dispose();
  }
}

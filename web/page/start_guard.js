// @ts-check
// No start by accident: a key typed for the program that just ended (one Enter
// too many after its closing pause, or a key held down) must not start the next
// run. A click with the mouse always starts; a key starts only when it went down
// on the button itself, not as a repeat, and at least a second after the last
// run ended. Any other activation (a screen reader's, a script's click) starts
// it from that second on.

import { Teardown } from '../shared/teardown.js';

const PAUSE = 1000;

export class StartGuard {
  constructor() {
    this.teardown = new Teardown();
    this.endedAt = -Infinity;
    /** @type {WeakMap<HTMLElement, boolean>} for each button, whether the key that went down on it may start */
    this.pressed = new WeakMap();
  }

  /** A run ended now. */
  ended() {
    this.endedAt = performance.now();
  }

  get early() {
    return performance.now() - this.endedAt < PAUSE;
  }

  /**
   * Calls start on a deliberate activation of the button.
   * @param {HTMLButtonElement} button
   * @param {() => void} start
   */
  bind(button, start) {
    this.teardown.listen(button, 'keydown', (/** @type {KeyboardEvent} */ event) => {
      if (event.key === 'Enter' || event.key === ' ') {
        this.pressed.set(button, !event.repeat && !this.early);
      }
    });
    this.teardown.listen(button, 'click', (/** @type {MouseEvent} */ event) => {
      const pressed = this.pressed.get(button);
      this.pressed.delete(button);
      const deliberate = event.detail > 0 || (pressed ?? !this.early);
      if (deliberate) {
        start();
      }
    });
  }

  dispose() {
    this.teardown.dispose();
  }
}
